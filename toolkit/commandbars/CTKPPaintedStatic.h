#pragma once
// CTKPPaintedStatic: a static control whose class draws the whole client area itself, both for
// the screen (WM_PAINT) and for a print into another device context (WM_PRINTCLIENT). The image
// editor's cells derive from it. User-interface thread only.
#include "Framework.h"
#include "CStatic.h"

class CTKPPaintedStatic : public CStatic {
public:
    CTKPPaintedStatic() = default;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void Paint(CDC* dc) = 0;
};
