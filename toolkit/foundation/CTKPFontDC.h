#pragma once
#include "Framework.h"

// CTKPFontDC: selects fonts (and a text colour) into a DC for the guard's scope. Only the font
// that was selected before the guard's first one is remembered, and put back on destruction; the
// text colour is put back when the guard changed it. Same thread as the DC.
class CTKPFontDC {
public:
    CTKPFontDC(CDC* dc, CFont* font);
    virtual ~CTKPFontDC();
    CTKPFontDC(const CTKPFontDC&) = delete;
    CTKPFontDC& operator=(const CTKPFontDC&) = delete;

    void SetFont(CFont* font);
    void SetColor(COLORREF colour);

private:
    CDC* m_dc;
    HGDIOBJ m_firstOldFont = nullptr;
    COLORREF m_oldTextColour = CLR_INVALID;
};
