/*
 * Keeps a tab's groups in order, each holding one reference, and lays them out across the groups
 * area. RepositionGroups measures every visible group, lets Reduce narrow them until they fit,
 * clamps the scroll offset the scrollable bar requests, and then places the groups left to right
 * with kGroupGap between them. OnBeforeSize and OnAfterSize bracket each pass. InsertAt and
 * RemoveAll keep every group's back-pointers and index current and send OnAdded and OnRemoved.
 */
#include "CTKPRibbonGroups.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonScrollableBar.h"
#include "CTKPRibbonTab.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CTKPRibbonGroups, CCmdTarget)

CTKPRibbonGroups::CTKPRibbonGroups() = default;

CTKPRibbonGroups::~CTKPRibbonGroups()
{
    RemoveAll();
}

CTKPRibbonGroup* CTKPRibbonGroups::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_groups[static_cast<size_t>(index)];
}

CTKPRibbonGroup* CTKPRibbonGroups::InsertAt(int index, CTKPRibbonGroup* group)
{
    if (group == nullptr)
        return nullptr;
    // Out-of-range indexes are clamped: a negative index inserts at the front, and one past the
    // count appends.
    index = std::max(0, std::min(index, GetCount()));
    m_groups.insert(m_groups.begin() + index, group);
    group->SetGroups(this);
    CTKPRibbonBar* ribbon = m_pParentTab != nullptr ? m_pParentTab->GetRibbonBar() : nullptr;
    group->SetRibbonBar(ribbon);
    CTKPCommandBar* shownBy = m_pParentTab != nullptr ? m_pParentTab->GetPopupBar() : nullptr;
    // The parent is the tab's popup bar while the tab is shown in one, otherwise the ribbon
    // itself.
    group->SetParent(shownBy != nullptr ? shownBy : ribbon);
    RefreshIndexes();
    group->OnAdded();
    return group;
}

void CTKPRibbonGroups::RemoveAll()
{
    std::vector<CTKPRibbonGroup*> groups;
    // Swapping first leaves the collection empty while the groups are notified and released.
    groups.swap(m_groups);
    for (CTKPRibbonGroup* group : groups) {
        group->OnRemoved();
        group->InternalRelease();
    }
}

void CTKPRibbonGroups::Copy(CTKPRibbonGroups* source)
{
    RemoveAll();
    if (source == nullptr)
        return;
    for (int i = 0; i < source->GetCount(); ++i) {
        CTKPRibbonGroup* original = source->GetAt(i);
        // Each copy is a new object of the original's own class. A class that cannot be created is
        // skipped, and the clamped index still appends the later copies in order.
        CTKPRibbonGroup* copy = static_cast<CTKPRibbonGroup*>(original->GetRuntimeClass()->CreateObject());
        if (copy == nullptr)
            continue;
        InsertAt(i, copy);
        // Inserted before copying, so the copy already has its collection, ribbon and parent while
        // Copy runs.
        copy->Copy(original);
    }
}

CTKPRibbonGroup* CTKPRibbonGroups::HitTest(CPoint point) const
{
    for (CTKPRibbonGroup* group : m_groups) {
        if (group->IsVisible() && group->GetRect().PtInRect(point))
            return group;
    }
    return nullptr;
}

void CTKPRibbonGroups::RefreshIndexes()
{
    for (size_t i = 0; i < m_groups.size(); ++i)
        m_groups[i]->SetIndex(static_cast<int>(i));
}

int CTKPRibbonGroups::TotalWidth(const std::vector<int>& widths)
{
    int total = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        total += widths[i];
        // Hidden groups carry width 0 and add no gap; for example, widths {100, 0, 50} give 100 +
        // 7 + 0 + 50 = 157.
        if (widths[i] != 0 && i + 1 < widths.size())
            total += kGroupGap;
    }
    return total;
}

void CTKPRibbonGroups::Reduce(CDC* dc, std::vector<int>& widths, int available)
{
    if (TotalWidth(widths) <= available)
        return;
    const int count = std::min(GetCount(), static_cast<int>(widths.size()));
    // Each success narrows one group strictly, so the widths bound the number of passes; the cap
    // guards against a group that claims success forever.
    const int maxPasses = 1 + count * kReduceLevels * 64;
    int passes = 0;
    int level = 0;
    // The walk runs from the last group to the first at level 0, then again at each higher level.
    // Any real narrowing restarts it at level 0 from the last group, so the rightmost groups
    // shrink first.
    int index = count - 1;
    while (level < kReduceLevels && passes++ < maxPasses) {
        if (index < 0) {
            ++level;
            index = count - 1;
            continue;
        }
        CTKPRibbonGroup* group = m_groups[static_cast<size_t>(index)];
        const int before = widths[static_cast<size_t>(index)];
        // A group that reports success without getting narrower has its width stored but does not
        // restart the walk.
        if (group->IsVisible() && group->Reduce(level)) {
            const int after = group->CalcWidth(dc);
            widths[static_cast<size_t>(index)] = after;
            if (after < before) {
                if (TotalWidth(widths) < available)
                    return;
                level = 0;
                index = count - 1;
                continue;
            }
        }
        --index;
    }
}

void CTKPRibbonGroups::RepositionGroups(CDC* dc, int width, CRect margins, CTKPRibbonScrollableBar* scrollable)
{
    if (m_groups.empty()) {
        if (scrollable != nullptr)
            scrollable->ShowScrollButtons(FALSE, FALSE);
        return;
    }
    for (CTKPRibbonGroup* group : m_groups) {
        if (group->IsVisible())
            group->OnBeforeSize();
    }
    std::vector<int> widths;
    for (CTKPRibbonGroup* group : m_groups)
        widths.push_back(group->IsVisible() ? group->CalcWidth(dc) : 0);
    // The available width leaves out the left start and the right reserve.
    const int available = width - (margins.left + margins.right);
    Reduce(dc, widths, available);

    int needed = 0;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i]->IsVisible())
            needed += widths[i] + kGroupGap;
    }
    // The gap counted after the last visible group is taken back off.
    needed = std::max(0, needed - kGroupGap);
    int offset = 0;
    // The requested offset is used only when the groups overflow, clamped to 0..needed -
    // available; for example, needed 900 and available 700 allow 0..200.
    if (needed > available) {
        offset = scrollable != nullptr ? scrollable->GetRequestedScrollOffset() : 0;
        offset = std::max(0, std::min(offset, needed - available));
    }
    m_nScrollOffset = offset;
    if (scrollable != nullptr) {
        scrollable->SetScrollOffset(offset);
        // The left button shows once scrolled at all; the right one shows while part of the groups
        // still lies past the right edge.
        scrollable->ShowScrollButtons(offset > 0, needed - offset - available > 0);
    }
    // Groups start at the left margin shifted left by the offset.
    int x = margins.left - offset;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        CTKPRibbonGroup* group = m_groups[i];
        if (!group->IsVisible())
            continue;
        group->RepositionControls(widths[i], x, margins.top);
        x += widths[i] + kGroupGap;
    }
    for (CTKPRibbonGroup* group : m_groups) {
        if (group->IsVisible())
            group->OnAfterSize();
    }
}
