#pragma once
#include "CAppearanceSet.h"

#include <vector>

// CTKPTabRowLayout: the layout of a tab row that most appearance sets share: measures the tabs,
// fits them by the layout option (shrink, multi-row, rotated), places the navigation buttons,
// corrects the scroll offset and gives every tab its rectangle. Works in row coordinates (along
// and across the row) and turns them into the position at the end.
// One object per layout run, on the user-interface thread.
class CTKPTabRowLayout {
public:
    CTKPTabRowLayout(CTKPTabPaintManager::CAppearanceSet* set, CTKPTabManager* manager, CDC* dc);
    CTKPTabRowLayout(const CTKPTabRowLayout&) = delete;
    CTKPTabRowLayout& operator=(const CTKPTabRowLayout&) = delete;

    void Run(CRect rect);

private:
    void MeasureItems();
    void MakeRows(int available);
    void PlaceButtons(CRect header);
    void CorrectScrollOffset(const CRect& header, int total);
    void PlaceItems(const CRect& rect, const CRect& header);
    void StretchRows(int available);
    // A rectangle from along/across coordinates.
    CRect Turn(int along0, int across0, int along1, int across1) const;
    int Along(const CRect& rect) const { return m_horizontal ? rect.Width() : rect.Height(); }
    int AlongStart(const CRect& rect) const { return m_horizontal ? rect.left : rect.top; }

    CTKPTabPaintManager::CAppearanceSet* m_set;
    CTKPTabPaintManager* m_paintManager;
    CTKPTabManager* m_manager;
    CDC* m_dc;
    int m_position;
    BOOL m_horizontal;
    int m_layout;
    int m_headerHeight = 0;
    CRect m_margin;
};
