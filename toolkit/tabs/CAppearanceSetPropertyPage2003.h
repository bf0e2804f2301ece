#pragma once
#include "CAppearanceSet.h"

#include <initializer_list>

// CTKPTabPaintManager::CAppearanceSetPropertyPage2003: the Office 2003 tab: a polygon with a
// 45-degree slope on the near side that overlaps the previous tab; the header margin grows by the
// row height to leave room for the first slope.
class CTKPTabPaintManager::CAppearanceSetPropertyPage2003 : public CTKPTabPaintManager::CAppearanceSet {
public:
    CAppearanceSetPropertyPage2003();
    CRect GetHeaderMargin() override;
    CRect GetButtonDrawRect(const CTKPTabManagerItem* item) override;
    CRect FillHeader(CTKPTabManager* manager, CDC* dc, CRect rect) override;
    void DrawSingleButton(CDC* dc, CTKPTabManagerItem* item) override;
    int GetSupportedLayouts() override;
    int GetDefaultColorSet() override;

    BOOL m_hotHighlight = FALSE;

protected:
    struct OutlineColors {
        COLORREF outline;
        COLORREF highlight;
        COLORREF secondHighlight;
    };
    OutlineColors GetOutlineColors(CTKPTabManagerItem* item, BOOL hotVariant) const;
    // Fills the polygon with the colour set's property-tab fill; answers the fill colour.
    COLORREF FillPolygon(CDC* dc, CTKPTabManagerItem* item, const class CTKPTabShape& shape,
                         std::initializer_list<POINT> points);
};
