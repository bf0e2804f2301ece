#pragma once
#include "CAppearanceSetPropertyPage2003.h"

// CTKPTabPaintManager::CAppearanceSetVisualStudio2005: tabs that slope on both sides with rounded
// top corners; rows are drawn left to right so each tab overlaps its left neighbour.
class CTKPTabPaintManager::CAppearanceSetVisualStudio2005 : public CTKPTabPaintManager::CAppearanceSetPropertyPage2003 {
public:
    CAppearanceSetVisualStudio2005();
    CRect GetHeaderMargin() override;
    CRect GetButtonDrawRect(const CTKPTabManagerItem* item) override;
    void DrawSingleButton(CDC* dc, CTKPTabManagerItem* item) override;
};
