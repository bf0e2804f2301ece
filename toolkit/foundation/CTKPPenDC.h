#pragma once
#include "Framework.h"

// CTKPPenDC: selects a solid one-pixel pen of a colour into a DC for the guard's scope and puts
// the previous pen back (deleting its own) on destruction. Same thread as the DC.
class CTKPPenDC {
public:
    CTKPPenDC(HDC dc, COLORREF colour);
    virtual ~CTKPPenDC();
    CTKPPenDC(const CTKPPenDC&) = delete;
    CTKPPenDC& operator=(const CTKPPenDC&) = delete;

    void SetColor(COLORREF colour);

private:
    CPen m_pen;
    HDC m_dc;
    HGDIOBJ m_oldPen = nullptr;
};
