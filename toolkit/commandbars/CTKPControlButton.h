#pragma once
// CTKPControlButton: the plain command button of every bar (control type 1). A click on a bar
// that is not a popup starts press tracking (the command runs when the button is released over
// the control); on popups the button runs on release; from the keyboard it runs at once.
#include "CTKPControl.h"

class CTKPControlButton : public CTKPControl {
    DECLARE_SERIAL(CTKPControlButton)
public:
    CTKPControlButton();

    void OnClick(BOOL keyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    void OnLButtonUp(CPoint point) override;
    void Copy(CTKPControl* source, BOOL recursive = FALSE) override;
};
