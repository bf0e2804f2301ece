#pragma once
// CTKPRibbonGroups: the ordered groups of one ribbon tab, with the horizontal layout of the groups
// area: the width reduction (Reduce) and the placement with scrolling (RepositionGroups). Holds
// one reference on each group and keeps each group's index, collection, ribbon and showing bar in
// step with its position. The reduction always ends: a group counts as reduced only when its
// width really shrank, and the number of passes is bounded. User-interface thread only.
#include "Framework.h"
#include <vector>

class CTKPRibbonGroup;
class CTKPRibbonScrollableBar;
class CTKPRibbonTab;

class CTKPRibbonGroups : public CCmdTarget {
    DECLARE_DYNCREATE(CTKPRibbonGroups)
public:
    CTKPRibbonGroups();
    ~CTKPRibbonGroups() override;

    // Takes over the caller's reference.
    CTKPRibbonGroup* InsertAt(int index, CTKPRibbonGroup* group);
    CTKPRibbonGroup* Add(CTKPRibbonGroup* group) { return InsertAt(GetCount(), group); }
    void RemoveAll();
    void Copy(CTKPRibbonGroups* source);
    CTKPRibbonGroup* HitTest(CPoint point) const;
    int GetCount() const { return static_cast<int>(m_groups.size()); }
    CTKPRibbonGroup* GetAt(int index) const;

    // Narrows the groups until their total width is strictly below the available width, or none
    // can narrow further; widths holds each group's width and is kept up to date.
    void Reduce(CDC* dc, std::vector<int>& widths, int available);
    // Lays the groups out in a bar of the given width: margins are (left start, top start,
    // right reserve, bottom reserve); the scrollable bar supplies the requested scroll offset and
    // shows the scroll buttons.
    void RepositionGroups(CDC* dc, int width, CRect margins, CTKPRibbonScrollableBar* scrollable);

    // Sum of the widths plus the gap after every non-zero width except the last one.
    static int TotalWidth(const std::vector<int>& widths);

    CTKPRibbonTab* GetParentTab() const { return m_pParentTab; }
    void SetParentTab(CTKPRibbonTab* tab) { m_pParentTab = tab; }
    int GetScrollOffset() const { return m_nScrollOffset; }

    static constexpr int kGroupGap = 7;
    static constexpr int kReduceLevels = 4;

private:
    void RefreshIndexes();

    std::vector<CTKPRibbonGroup*> m_groups;
    CTKPRibbonTab* m_pParentTab = nullptr;
    int m_nScrollOffset = 0;
};
