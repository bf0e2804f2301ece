#pragma once
// CTKPRibbonSystemPopupBarPage: a popup that an item of the system popup opens beside the items,
// level with them and at least as tall as the item area.
#include "CTKPPopupBar.h"

class CTKPRibbonSystemPopupBarPage : public CTKPPopupBar {
    DECLARE_SERIAL(CTKPRibbonSystemPopupBarPage)
public:
    CTKPRibbonSystemPopupBarPage();
    void AdjustExcludeRect(CRect& rect, BOOL vertical) override;
    CSize CalcLayout(int maxHeight = 32767) override;

    // The page's height for its own height and the system popup's client height.
    static int PageHeight(int ownHeight, int systemClientHeight);
    static constexpr int kHeightReserve = 2;
};
