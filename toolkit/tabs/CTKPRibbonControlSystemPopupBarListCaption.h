#pragma once
// CTKPRibbonControlSystemPopupBarListCaption: the caption line over a list in the system popup,
// 300 x 27, with an engraved line under its text.
#include "CTKPControl.h"

class CTKPRibbonControlSystemPopupBarListCaption : public CTKPControl {
    DECLARE_SERIAL(CTKPRibbonControlSystemPopupBarListCaption)
public:
    CTKPRibbonControlSystemPopupBarListCaption();
    CSize GetSize(CDC* dc) override { (void)dc; return CSize(kWidth, kHeight); }
    void Draw(CDC* dc) override;

    static constexpr DWORD kFlags = 154;
    static constexpr int kWidth = 300, kHeight = 27;
};
