#pragma once
#include "CAppearanceSetFlat.h"

// CTKPTabPaintManager::CAppearanceSetExcel: worksheet tabs: trapezoids wider at the page side,
// outlined in the colour set's button colours.
class CTKPTabPaintManager::CAppearanceSetExcel : public CTKPTabPaintManager::CAppearanceSetFlat {
public:
    CAppearanceSetExcel();
    CRect GetHeaderMargin() override;
    CRect GetButtonDrawRect(const CTKPTabManagerItem* item) override;
    void DrawSingleButton(CDC* dc, CTKPTabManagerItem* item) override;
};
