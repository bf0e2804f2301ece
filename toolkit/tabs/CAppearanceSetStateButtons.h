#pragma once
#include "CAppearanceSet.h"

// CTKPTabPaintManager::CAppearanceSetStateButtons: each tab is a flat button whose face the colour
// set fills by its state; rows lie without overlap.
class CTKPTabPaintManager::CAppearanceSetStateButtons : public CTKPTabPaintManager::CAppearanceSet {
public:
    CAppearanceSetStateButtons();
    void DrawSingleButton(CDC* dc, CTKPTabManagerItem* item) override;
    int GetDefaultColorSet() override;
};
