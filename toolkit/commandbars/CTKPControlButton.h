#pragma once
// CTKPControlButton: the plain command button of every bar (control type 1). A click on a bar
// that is not a popup starts press tracking (the command runs when the button is released over
// the control); on popups the button runs on release; from the keyboard it runs at once.
#include "CTKPControl.h"

class CTKPControlButton : public CTKPControl {
    DECLARE_DYNCREATE(CTKPControlButton)
public:
    CTKPControlButton();

    void OnClick(BOOL keyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    void OnLButtonUp(CPoint point) override;
    void Copy(CTKPControl* source, BOOL recursive = FALSE) override;
    void ExchangeProperties(CTKPPropExchange* px) override;

    // Press tracking: the control shows pressed while the mouse holds it inside the rectangle
    // (empty: the control's) and runs its command on release there; with an execute-on-press
    // interval the command repeats while held instead.
    void TrackPress(CRect rect);

protected:
    bool IsOnPopupBar() const;
    void RunRepeat();
    bool PressLoop(CTKPCommandBar* bar, const CRect& rect, bool repeat);
};
