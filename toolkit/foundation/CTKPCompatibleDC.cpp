/*
 * Makes a memory DC and selects the given bitmap in Make; the destructor puts the earlier bitmap
 * back before it deletes the DC.
 */
#include "CTKPCompatibleDC.h"

CTKPCompatibleDC::CTKPCompatibleDC(CDC* reference, CBitmap* bitmap)
{
    Make(reference, bitmap != nullptr ? static_cast<HBITMAP>(bitmap->GetSafeHandle()) : nullptr);
}

CTKPCompatibleDC::CTKPCompatibleDC(CDC* reference, HBITMAP bitmap)
{
    Make(reference, bitmap);
}

void CTKPCompatibleDC::Make(CDC* reference, HBITMAP bitmap)
{
    // On failure there is no DC and m_oldBitmap stays null, so the destructor does nothing.
    if (!CreateCompatibleDC(reference))
        return;
    if (bitmap != nullptr)
        m_oldBitmap = ::SelectObject(m_hDC, bitmap);
}

CTKPCompatibleDC::~CTKPCompatibleDC()
{
    if (m_oldBitmap != nullptr)
        ::SelectObject(m_hDC, m_oldBitmap);
    if (m_hDC != nullptr)
        DeleteDC();
}
