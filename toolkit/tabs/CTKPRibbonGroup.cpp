/*
 * Lays out and paints one ribbon group. RepositionControls takes the groups height and the caption
 * height from the ribbon bar. PlaceItems then offsets each visible layout item, optionally centres
 * columns vertically, pushes the final rectangles to the controls and records the group rectangle.
 * Draw paints the group through a ribbon theme, then every visible control that meets the clip.
 * PlaceControlTip picks where a control's tip goes from where the control lies relative to the
 * caption band and the client area.
 */
#include "CTKPRibbonGroup.h"
#include "CTKPCommandBar.h"
#include "CTKPControl.h"
#include "CTKPPaintManager.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonGroups.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonTheme.h"
#include <map>

IMPLEMENT_DYNCREATE(CTKPRibbonGroup, CCmdTarget)

CTKPRibbonGroup::CTKPRibbonGroup() = default;

CTKPRibbonGroup::~CTKPRibbonGroup() = default;

// Copies the caption, the id and the display flags only; layout items, parents and rectangles stay
// as they are.
void CTKPRibbonGroup::Copy(CTKPRibbonGroup* source)
{
    if (source == nullptr)
        return;
    m_strCaption = source->m_strCaption;
    m_nId = source->m_nId;
    m_bReduced = source->m_bReduced;
    m_bShowOptionButton = source->m_bShowOptionButton;
    m_bVisible = source->m_bVisible;
    m_bControlsCentering = source->m_bControlsCentering;
    m_bNoCentering = source->m_bNoCentering;
    m_bControlsGrouping = source->m_bControlsGrouping;
}

// The group's frame and caption through the ribbon look, then its visible controls.
void CTKPRibbonGroup::Draw(CDC* dc, CRect clip)
{
    CTKPPaintManager* paintManager = m_pParent != nullptr ? m_pParent->GetPaintManager() : nullptr;
    if (paintManager == nullptr)
        return;
    if (auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(paintManager))
        theme->DrawGroup(dc, this);
    for (const LayoutItem& item : m_items) {
        CRect meets;
        if (item.hidden || item.control == nullptr || !item.control->IsVisible() ||
            !meets.IntersectRect(&clip, &item.placed))
            continue;
        // Each control is drawn with the paint manager's font for default or normal items, and the
        // previous font is restored afterwards.
        CFont* old = dc->SelectObject(paintManager->GetControlFont(m_pParent, item.control->IsDefaultItem()));
        item.control->Draw(dc);
        dc->SelectObject(old);
    }
}

int CTKPRibbonGroup::CalcWidth(CDC*)
{
    return 0;
}

BOOL CTKPRibbonGroup::Reduce(int)
{
    return FALSE;
}

CTKPRibbonTab* CTKPRibbonGroup::GetParentTab() const
{
    return m_pGroups != nullptr ? m_pGroups->GetParentTab() : nullptr;
}

BOOL CTKPRibbonGroup::IsHighlighted() const
{
    return m_pRibbonBar != nullptr && m_pRibbonBar->GetHighlightedGroup() == this;
}

BOOL CTKPRibbonGroup::IsVisible() const
{
    // A group shown in a popup follows its own flag; on the ribbon its tab must be the selected one.
    if (m_pParent != nullptr && m_pRibbonBar != nullptr && m_pParent != m_pRibbonBar)
        return m_bVisible;
    if (!m_bVisible)
        return FALSE;
    // Without a ribbon bar, only the flag decides.
    if (m_pRibbonBar == nullptr)
        return TRUE;
    CTKPRibbonTab* tab = GetParentTab();
    // On the ribbon, a group with no tab, or on an unselected tab, is hidden.
    return tab != nullptr && tab == m_pRibbonBar->GetSelectedTab();
}

void CTKPRibbonGroup::RepositionControls(int width, int x, int y)
{
    const int groupsHeight = m_pRibbonBar != nullptr ? m_pRibbonBar->CalcGroupsHeight() : 0;
    const int captionHeight = m_pRibbonBar != nullptr ? m_pRibbonBar->GetMetrics().groupCaptionHeight : 0;
    PlaceItems(width, x, y, groupsHeight, captionHeight);
}

void CTKPRibbonGroup::PlaceItems(int width, int x, int y, int groupsHeight, int captionHeight)
{
    const int height = groupsHeight - kGroupsHeightReserve;
    // The client rectangle leaves out the caption row at the bottom of the group.
    const CRect client(x, y, x + width, y + height - captionHeight);
    for (LayoutItem& item : m_items) {
        if (item.hidden)
            continue;
        item.placed = item.rect;
        item.placed.OffsetRect(x + kItemInset, y + kItemInset);
        item.client = client;
    }
    // Centring works on the placed rectangles before the controls receive them, so the controls
    // get the shifted positions.
    if (m_bControlsCentering && !m_bNoCentering)
        CentreColumns(height - captionHeight - kColumnReserve);
    for (LayoutItem& item : m_items) {
        if (!item.hidden && item.control != nullptr)
            item.control->SetRect(item.placed);
    }
    m_rcGroup = CRect(x, y, x + width + kRectExtraWidth, y + height);
}

// Items sharing a left edge form a column; a column shorter than the height gets the free space
// split into (items + 1) equal gaps, the k-th item moving down by k gaps.
void CTKPRibbonGroup::CentreColumns(int height)
{
    std::map<int, std::vector<LayoutItem*>> columns;
    for (LayoutItem& item : m_items) {
        if (!item.hidden)
            columns[item.placed.left].push_back(&item);
    }
    for (auto& column : columns) {
        int total = 0;
        for (const LayoutItem* item : column.second)
            total += item->placed.Height();
        if (total >= height)
            continue;
        // With height 60 and items 20 and 16 high, the total is 36 and the gap is 24 / 3 = 8, so
        // the items move down 8 and 16. Integer division drops any remainder.
        const int gap = (height - total) / static_cast<int>(column.second.size() + 1);
        int k = 1;
        for (LayoutItem* item : column.second)
            item->placed.OffsetRect(0, gap * k++);
    }
}

CTKPRibbonGroup::TipPlace CTKPRibbonGroup::PlaceControlTip(CRect control, CRect group, CRect client, CRect groupsArea,
                                                           int captionHeight, int style, int type)
{
    const int kAlignBelow = 1, kAlignCentre = 5, kAlignLeft = 4;
    const int kBandReserve = 2, kAreaBottomInset = 6, kLeftInset = 11, kTopInset = 2, kThirds = 3;
    const int kLargeStyle = 4, kGalleryType = 10;
    const CRect band(group.left, group.bottom - (captionHeight - kBandReserve), group.right, group.bottom);
    CRect meets;
    // A control touching the caption band gets its tip centred horizontally, just above the bottom
    // of the groups area.
    if (meets.IntersectRect(&control, &band))
        return {CPoint(control.CenterPoint().x, groupsArea.bottom - kAreaBottomInset), kAlignBelow};
    // A large-style control taller than half the client area gets its tip centred on itself.
    if (style == kLargeStyle && control.Height() > client.Height() / 2)
        return {control.CenterPoint(), kAlignCentre};
    // Gallery-type controls put the tip at their right edge, on the client bottom.
    if (type == kGalleryType)
        return {CPoint(control.right, client.bottom), kAlignCentre};
    // Otherwise the tip's height follows which third of the client area holds the control's
    // centre. With client top 0 and height 90, a centre at 20 gives y 2, a centre at 50 gives the
    // client centre 45, and a centre at 70 gives the bottom 90.
    const int third = client.Height() / kThirds;
    const int centre = control.CenterPoint().y;
    int y = client.bottom;
    if (centre < client.top + third)
        y = client.top + kTopInset;
    else if (centre < client.top + 2 * third)
        y = client.CenterPoint().y;
    return {CPoint(control.left + kLeftInset, y), kAlignLeft};
}
