#pragma once
#include "CAppearanceSetPropertyPage.h"

// CTKPTabPaintManager::CAppearanceSetPropertyPageSelected: only the selected and the hot tab take
// the property-page shape; the others show icon and caption alone.
class CTKPTabPaintManager::CAppearanceSetPropertyPageSelected : public CTKPTabPaintManager::CAppearanceSetPropertyPage {
public:
    void DrawSingleButton(CDC* dc, CTKPTabManagerItem* item) override;
};
