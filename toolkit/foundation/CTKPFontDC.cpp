/*
 * Guard that selects fonts and a text colour into a DC and, on destruction, puts back only the
 * font and colour that were there before its first change of each.
 */
#include "CTKPFontDC.h"

CTKPFontDC::CTKPFontDC(CDC* dc, CFont* font) : m_dc(dc)
{
    if (font != nullptr)
        SetFont(font);
}

CTKPFontDC::~CTKPFontDC()
{
    // Nothing to put back when no font was ever selected.
    if (m_firstOldFont != nullptr)
        ::SelectObject(m_dc->GetSafeHdc(), m_firstOldFont);
    if (m_oldTextColour != CLR_INVALID)
        m_dc->SetTextColor(m_oldTextColour);
}

void CTKPFontDC::SetFont(CFont* font)
{
    if (m_dc == nullptr || font == nullptr || font->GetSafeHandle() == nullptr)
        return;
    const HGDIOBJ previous = ::SelectObject(m_dc->GetSafeHdc(), font->GetSafeHandle());
    // After several SetFont calls the destructor restores the font from before the guard, not one
    // in between.
    if (m_firstOldFont == nullptr)
        m_firstOldFont = previous;
}

void CTKPFontDC::SetColor(COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    const COLORREF previous = m_dc->SetTextColor(colour);
    if (m_oldTextColour == CLR_INVALID)
        m_oldTextColour = previous;
}
