#pragma once
// CTKPRibbonControlSystemPopupBarButton: a button in the bottom band of the system popup (for
// example "Options" or "Exit"), 22 x 22 with a 16-pixel icon, placed by the popup.
#include "CTKPControlButton.h"

class CTKPRibbonControlSystemPopupBarButton : public CTKPControlButton {
    DECLARE_SERIAL(CTKPRibbonControlSystemPopupBarButton)
public:
    CTKPRibbonControlSystemPopupBarButton();
    CSize GetSize(CDC* dc) override;
    void Draw(CDC* dc) override;
    CSize GetButtonSize() const override { return CSize(kButtonSize, kButtonSize); }
    CSize GetIconSize() const override { return CSize(kIconSize, kIconSize); }

    static constexpr int kButtonSize = 22;
    static constexpr int kIconSize = 16;
};
