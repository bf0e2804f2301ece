#pragma once
#include "CAppearanceSet.h"

// CTKPTabPaintManager::CAppearanceSetVisio: full-width bars stacked down the control; the page
// opens below the selected bar and the bars after it gather at the bottom. It has its own layout,
// page rectangle and drawing, and no header strip.
class CTKPTabPaintManager::CAppearanceSetVisio : public CTKPTabPaintManager::CAppearanceSet {
public:
    CRect GetHeaderRect(CRect rect, CTKPTabManager* manager) override;
    CRect GetClientRect(CRect rect, CTKPTabManager* manager) override;
    void RepositionTabControl(CTKPTabManager* manager, CDC* dc, CRect rect) override;
    void AdjustClientRect(CTKPTabManager* manager, CRect& rect) override;
    void DrawTabControl(CTKPTabManager* manager, CDC* dc, CRect rect) override;
    void DrawSingleButton(CDC* dc, CTKPTabManagerItem* item) override;
    int GetSupportedLayouts() override;

private:
    // The bars keep one pixel off the sides unless the page has no frame.
    int SideInset() const;
};
