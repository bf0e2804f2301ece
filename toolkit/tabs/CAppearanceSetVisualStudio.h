#pragma once
#include "CAppearanceSet.h"

// CTKPTabPaintManager::CAppearanceSetVisualStudio: only the selected tab is framed and filled;
// the others are separated by one-pixel lines.
class CTKPTabPaintManager::CAppearanceSetVisualStudio : public CTKPTabPaintManager::CAppearanceSet {
public:
    CAppearanceSetVisualStudio();
    CRect FillHeader(CTKPTabManager* manager, CDC* dc, CRect rect) override;
    void DrawSingleButton(CDC* dc, CTKPTabManagerItem* item) override;
    int GetSupportedLayouts() override;
    int GetDefaultColorSet() override;
};
