#pragma once
#include "CAppearanceSet.h"

// CTKPTabPaintManager::CAppearanceSetFlat: filled tabs outlined in the frame colour on a filled
// header strip.
class CTKPTabPaintManager::CAppearanceSetFlat : public CTKPTabPaintManager::CAppearanceSet {
public:
    CAppearanceSetFlat();
    CRect FillHeader(CTKPTabManager* manager, CDC* dc, CRect rect) override;
    void DrawSingleButton(CDC* dc, CTKPTabManagerItem* item) override;
    int GetSupportedLayouts() override;
    int GetDefaultColorSet() override;

protected:
    // The tab rectangle grown one pixel at its far end (and towards the page when selected).
    CRect GetFlatTabRect(CTKPTabManagerItem* item) const;
};
