#pragma once
#include "CAppearanceSet.h"

// CTKPTabPaintManager::CAppearanceSetPropertyPage: the dialog property-sheet tab: light, dark and
// shadow edges; the selected tab stands 2 pixels out of its row and merges into the page.
class CTKPTabPaintManager::CAppearanceSetPropertyPage : public CTKPTabPaintManager::CAppearanceSet {
public:
    CAppearanceSetPropertyPage();
    CRect GetClientMargin() override;
    CRect GetButtonDrawRect(const CTKPTabManagerItem* item) override;
    CRect FillHeader(CTKPTabManager* manager, CDC* dc, CRect rect) override;
    void DrawSingleButton(CDC* dc, CTKPTabManagerItem* item) override;
    int GetSupportedLayouts() override;
};
