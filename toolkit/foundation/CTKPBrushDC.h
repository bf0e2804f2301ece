#pragma once
#include "Framework.h"

// CTKPBrushDC: selects a solid brush of a colour into a DC for the guard's scope and puts the
// previous brush back (deleting its own) on destruction. Same thread as the DC.
class CTKPBrushDC {
public:
    CTKPBrushDC(HDC dc, COLORREF colour);
    virtual ~CTKPBrushDC();
    CTKPBrushDC(const CTKPBrushDC&) = delete;
    CTKPBrushDC& operator=(const CTKPBrushDC&) = delete;

private:
    CBrush m_brush;
    HDC m_dc;
    HGDIOBJ m_oldBrush = nullptr;
};
