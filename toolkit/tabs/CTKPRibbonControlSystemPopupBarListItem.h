#pragma once
// CTKPRibbonControlSystemPopupBarListItem: one line of a list in the system popup (a recent
// file), 300 x 21, its caption drawn 7 pixels in on one line.
#include "CTKPControlButton.h"

class CTKPRibbonControlSystemPopupBarListItem : public CTKPControlButton {
    DECLARE_SERIAL(CTKPRibbonControlSystemPopupBarListItem)
public:
    CTKPRibbonControlSystemPopupBarListItem();
    CSize GetSize(CDC* dc) override { (void)dc; return CSize(kWidth, kHeight); }
    void Draw(CDC* dc) override;

    static constexpr int kWidth = 300, kHeight = 21;
    static constexpr int kTextInset = 7;
};
