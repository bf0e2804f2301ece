#pragma once
// CTKPRibbonControlSystemPopupBarListCaption: the caption line over a list in the system popup,
// 300 x 27, with an engraved line under its text.
#include "CTKPControl.h"

class CTKPPaintManager;

class CTKPRibbonControlSystemPopupBarListCaption : public CTKPControl {
    DECLARE_SERIAL(CTKPRibbonControlSystemPopupBarListCaption)
public:
    CTKPRibbonControlSystemPopupBarListCaption();
    CSize GetSize(CDC* dc) override { (void)dc; return CSize(kWidth, kHeight); }
    void Draw(CDC* dc) override;

    // The paint manager's caption font: the Office looks' own, else the small-caption font.
    static CFont* CaptionFont(CTKPPaintManager* paintManager);

    static constexpr DWORD kFlags = 154;
    static constexpr int kTextInset = 7;
    static constexpr int kWidth = 300, kHeight = 27;
};
