/*
 * Selects the bitmap into the DC and puts the previous object back on destruction; a null DC or
 * bitmap does nothing.
 */
#include "CTKPBitmapDC.h"

CTKPBitmapDC::CTKPBitmapDC(CDC* dc, CBitmap* bitmap)
{
    if (dc == nullptr || bitmap == nullptr || bitmap->GetSafeHandle() == nullptr)
        return;
    m_dc = dc->GetSafeHdc();
    m_oldObject = ::SelectObject(m_dc, bitmap->GetSafeHandle());
}

CTKPBitmapDC::~CTKPBitmapDC()
{
    if (m_oldObject != nullptr)
        ::SelectObject(m_dc, m_oldObject);
}
