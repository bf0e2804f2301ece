#pragma once
#include "Framework.h"

// CTKPBitmapDC: selects a bitmap into a DC for the guard's scope; the previous object goes back
// on destruction. Same thread as the DC.
class CTKPBitmapDC {
public:
    CTKPBitmapDC(CDC* dc, CBitmap* bitmap);
    virtual ~CTKPBitmapDC();
    CTKPBitmapDC(const CTKPBitmapDC&) = delete;
    CTKPBitmapDC& operator=(const CTKPBitmapDC&) = delete;

private:
    HDC m_dc = nullptr;
    HGDIOBJ m_oldObject = nullptr;
};
