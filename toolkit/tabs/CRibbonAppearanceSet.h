#pragma once
// CTKPRibbonTheme::CRibbonAppearanceSet: the shape of the ribbon's tabs: the flat property-page
// set with a one-pixel top margin, a header one pixel taller than the ribbon's tab height, and
// each tab drawn by the ribbon look with its caption on top.
#include "CAppearanceSetPropertyPageFlat.h"
#include "CTKPRibbonTheme.h"

class TKPPaintThemes::CTKPRibbonTheme::CRibbonAppearanceSet : public CTKPTabPaintManager::CAppearanceSetPropertyPageFlat {
public:
    explicit CRibbonAppearanceSet(CTKPRibbonTheme* theme);
    int GetHeaderHeight(CTKPTabManager* manager) override;
    CRect FillHeader(CTKPTabManager* manager, CDC* dc, CRect rect) override;
    void DrawSingleButton(CDC* dc, CTKPTabManagerItem* item) override;

private:
    CTKPRibbonTheme* m_pTheme;
};
