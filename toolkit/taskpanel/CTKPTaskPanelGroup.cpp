/*
 * Manages one group of the task panel: its own item collection, its expanded state and where it
 * sits and scrolls. The panel first calls CalcClientHeight, which lays out the visible items with
 * one of three layouts and stores the client height, items per row and caption height.
 * OnCalcClientHeight then reads those values to place the target rectangle; in the non-Explorer
 * behaviours the open group is stretched to the panel's leftover height. OnAnimate moves the shown
 * rectangle toward that target. The scroll offset is an item index kept at a row start, and
 * HitTest, the scroll buttons and EnsureVisibleItem all read it through GetItemScrollY.
 */
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroupItem.h"
#include "CTKPTaskPanelGroupItems.h"
#include "CTKPTaskPanelGroups.h"
#include "CTKPTaskPanelPaintManager.h"
#include "CTKPPropExchange.h"
#include <algorithm>
#include <cstdlib>

// VERSIONABLE_SCHEMA lets MFC serialization load an archive whose stored schema differs from the
// one given here.
IMPLEMENT_SERIAL(CTKPTaskPanelGroup, CTKPTaskPanelItem, VERSIONABLE_SCHEMA | 0x15)

namespace {

// Both margin rectangles start at this value, and it is also their default in ExchangeProperties.
const RECT kDefaultMargins = {TKP_THEME_DEFAULT, TKP_THEME_DEFAULT, TKP_THEME_DEFAULT, TKP_THEME_DEFAULT};
// Smallest client area of the open group in behaviours 1 and 2, before icon and margins.
const int kMinOpenClientHeight = 32;
// Added to the open-group floor in OnCalcClientHeight. With a 16-pixel icon and inner margins of
// 6: max(32, 16 + 6) + 6 + 2 = 40.
const int kOpenClientSlack = 2;

// Locks the panel's layout for the life of the guard, so that adding an item lays out once.
class LockRedrawGuard {
public:
    // A null panel is allowed; then nothing is locked or unlocked.
    explicit LockRedrawGuard(CTKPTaskPanel* panel) : m_panel(panel)
    {
        if (m_panel)
            m_panel->SetLockRedraw(TRUE);
    }
    // Unlocks when the Add method returns, so the item's type, id, icon or caption are all set
    // before the panel lays out again.
    ~LockRedrawGuard()
    {
        if (m_panel)
            m_panel->SetLockRedraw(FALSE);
    }
    LockRedrawGuard(const LockRedrawGuard&) = delete;
    LockRedrawGuard& operator=(const LockRedrawGuard&) = delete;

private:
    CTKPTaskPanel* m_panel;
};

// Closes about 1/step of the remaining distance, at least one pixel, and never overshoots. From 0
// to 100 with step 4 it gives 25, then 43, and so on. From 0 to 3 it moves one pixel at a time.
// Step must be positive.
int MoveToward(int current, int target, int step)
{
    const int distance = target - current;
    if (distance == 0)
        return current;
    const int move = std::max(1, std::abs(distance) / step);
    return distance > 0 ? current + std::min(move, distance) : current - std::min(move, -distance);
}

} // namespace

// The item collection is created with this group as its owner and no panel; the Add methods and
// the layout hand it the panel later.
CTKPTaskPanelGroup::CTKPTaskPanelGroup() : m_rcMarginsOuter(kDefaultMargins), m_rcMarginsInner(kDefaultMargins)
{
    m_nType = tkpItemTypeGroup;
    m_pItems_ = new CTKPTaskPanelGroupItems(nullptr, this);
}

// The group holds the collection by reference count and gives up its reference here.
CTKPTaskPanelGroup::~CTKPTaskPanelGroup()
{
    m_pItems_->InternalRelease();
}

// A group that cannot expand never takes focus, even when the base item would allow it.
BOOL CTKPTaskPanelGroup::IsAcceptFocus() const
{
    return CTKPTaskPanelItem::IsAcceptFocus() && IsExpandable();
}

void CTKPTaskPanelGroup::OnDrawImage(CDC* dc, CPoint point)
{
    // Draws only when the image list holds exactly one image, moved up and left by the image
    // offset.
    if (m_hImageList != nullptr && ImageList_GetImageCount(m_hImageList) == 1)
        ImageList_Draw(m_hImageList, 0, dc->GetSafeHdc(), point.x - m_ptImageOffset.x, point.y - m_ptImageOffset.y,
                       ILD_NORMAL);
}

void CTKPTaskPanelGroup::ExchangeProperties(CTKPPropExchange* px)
{
    CTKPTaskPanelItem::ExchangeProperties(px);
    // The collection takes the group's current panel before it exchanges its items.
    m_pItems_->SetPanel(m_pPanel);
    // The margins pass through RECT locals because the exchange helpers take a RECT, and are
    // copied back afterwards.
    RECT outer = m_rcMarginsOuter, inner = m_rcMarginsInner;
    ExchangePropRect(px, L"MarginsOuter", outer, kDefaultMargins);
    ExchangePropRect(px, L"MarginsInner", inner, kDefaultMargins);
    m_rcMarginsOuter = outer;
    m_rcMarginsInner = inner;
    ExchangePropBool(px, L"Special", m_bSpecial, FALSE);
    ExchangePropBool(px, L"Expandable", m_bExpandable, TRUE);
    // The expanded state is read into a local and applied only at the end, once the items are
    // loaded.
    BOOL expanded = IsExpanded();
    // Stored and read with default 0, so an expanded group is always written out.
    ExchangePropBool(px, L"Expanded", expanded, FALSE);
    ExchangePropBool(px, L"CaptionVisible", m_bCaptionVisible, TRUE);
    SIZE iconSize = m_szIcon;
    ExchangePropSize(px, L"IconSize", iconSize, CSize(0, 0));
    m_szIcon = iconSize;
    CTKPPropExchange* items = px->GetSection(L"Items");
    if (items != nullptr) {
        items->SetOwnerContext(m_pPanel);
        // The section is released on every way out, including a throw from the item exchange.
        const CScopeExit releaseItems([items] { ReleasePropExchangeSection(items); });
        m_pItems_->ExchangeProperties(items);
    }
    ExchangePropInt(px, L"Layout", m_nItemLayout, tkpItemLayoutDefault);
    // On load the type is forced back to group, and expansion goes through SetExpanded so that a
    // group inside a panel is opened by the panel.
    if (px->IsLoading()) {
        m_nType = tkpItemTypeGroup;
        SetExpanded(expanded);
    }
}

void CTKPTaskPanelGroup::OnRemoved()
{
    // Empties the collection and detaches it from the panel.
    m_pItems_->RemoveAll(FALSE);
    m_pItems_->SetPanel(nullptr);
}

CTKPTaskPanelGroupItem* CTKPTaskPanelGroup::AddLinkItem(UINT id, int iconIndex)
{
    LockRedrawGuard lock(m_pPanel);
    // The collection gets the panel before the add, in case the group has joined one since it was
    // built.
    m_pItems_->SetPanel(m_pPanel);
    CTKPTaskPanelGroupItem* item = new CTKPTaskPanelGroupItem();
    item->SetType(tkpItemTypeLink);
    m_pItems_->Add(item, id);
    item->SetIconIndex(iconIndex);
    return item;
}

CTKPTaskPanelGroupItem* CTKPTaskPanelGroup::AddTextItem(LPCWSTR text)
{
    LockRedrawGuard lock(m_pPanel);
    m_pItems_->SetPanel(m_pPanel);
    CTKPTaskPanelGroupItem* item = new CTKPTaskPanelGroupItem();
    item->SetType(tkpItemTypeText);
    m_pItems_->Add(item, 0);
    item->SetCaption(text);
    return item;
}

CTKPTaskPanelGroupItem* CTKPTaskPanelGroup::AddControlItem(HWND hwnd)
{
    LockRedrawGuard lock(m_pPanel);
    m_pItems_->SetPanel(m_pPanel);
    CTKPTaskPanelGroupItem* item = new CTKPTaskPanelGroupItem();
    item->SetControlHandle(hwnd);
    m_pItems_->Add(item, 0);
    return item;
}

int CTKPTaskPanelGroup::GetItemCount() const
{
    return m_pItems_->GetCount();
}

CTKPTaskPanelGroupItem* CTKPTaskPanelGroup::GetAt(int index) const
{
    return static_cast<CTKPTaskPanelGroupItem*>(m_pItems_->GetAt(index));
}

void CTKPTaskPanelGroup::SetSelectedItem(CTKPTaskPanelGroupItem* selected)
{
    // Every item is updated, and a null argument clears the selection of all of them.
    for (int i = 0; i < GetItemCount(); ++i) {
        CTKPTaskPanelGroupItem* item = GetAt(i);
        item->SetItemSelected(item == selected);
    }
}

BOOL CTKPTaskPanelGroup::IsChildItemDragOver() const
{
    // True only when the panel's current drop target is an item whose parent group is this group.
    if (m_pPanel == nullptr || m_pPanel->GetDropTarget() == nullptr)
        return FALSE;
    return m_pPanel->GetDropTarget()->GetParentGroup() == this;
}

// ---- expansion ----

void CTKPTaskPanelGroup::SetExpanded(BOOL expanded)
{
    // In a panel the change is left to NotifyGroupExpanding. A group outside any panel stores the
    // flag directly.
    if (m_pPanel != nullptr)
        m_pPanel->NotifyGroupExpanding(this, expanded);
    else
        m_bExpanded = expanded;
}

BOOL CTKPTaskPanelGroup::IsExpanded() const
{
    // In the Explorer behaviour the stored flag rules. Otherwise the group is open when it is the
    // active group, or when it cannot be toggled but is flagged expanded.
    if (m_pPanel == nullptr || m_pPanel->GetBehaviour() == tkpBehaviourExplorer)
        return m_bExpanded;
    return m_pPanel->GetActiveGroup() == this || (!m_bExpandable && m_bExpanded);
}

BOOL CTKPTaskPanelGroup::IsExpandable() const
{
    // A disabled group, or a panel that forbids expanding, makes the group non-expandable whatever
    // its own flag says.
    return m_bExpandable && m_bEnabled && (m_pPanel == nullptr || m_pPanel->IsExpandable());
}

void CTKPTaskPanelGroup::SetSpecialGroup(BOOL special)
{
    m_bSpecial = special;
    RedrawPanel();
}

void CTKPTaskPanelGroup::ShowCaption(BOOL show)
{
    if (m_bCaptionVisible == show)
        return;
    m_bCaptionVisible = show;
    RepositionPanel();
}

// ---- geometry ----

CRect CTKPTaskPanelGroup::GetCaptionRect() const
{
    // Built from the current rectangle, which may still be animating, rather than from the target.
    CRect rect(m_rcGroupCurrent.left, m_rcGroupCurrent.top, m_rcGroupCurrent.right,
               m_rcGroupCurrent.top + m_nCaptionHeight);
    if (m_pPanel != nullptr) {
        for (BOOL up : {TRUE, FALSE}) {
            const CTKPTaskPanelScrollButton* button = m_pPanel->GetScrollButton(up);
            // A visible scroll button placed in this caption pulls the caption's right edge to the
            // group spacing plus one pixel left of the button.
            if (button != nullptr && button->pGroupCaption == this && button->IsVisible())
                rect.right = button->rcButton.left - m_pPanel->GetPaintManager()->GetGroupSpacing(m_pPanel) - 1;
        }
    }
    return rect;
}

CRect CTKPTaskPanelGroup::GetTargetCaptionRect() const
{
    return CRect(m_rcGroupTarget.left, m_rcGroupTarget.top, m_rcGroupTarget.right,
                 m_rcGroupTarget.top + m_nCaptionHeight);
}

CRect CTKPTaskPanelGroup::GetClientRect() const
{
    CRect rect = m_rcGroupCurrent;
    // The top is clamped to the bottom so that a rectangle shorter than the caption, as while
    // collapsing, gives an empty client area and never an inverted one.
    rect.top = std::min(rect.bottom, rect.top + m_nCaptionHeight);
    return rect;
}

CRect CTKPTaskPanelGroup::GetTargetClientRect() const
{
    CRect rect = m_rcGroupTarget;
    rect.top = std::min(rect.bottom, rect.top + m_nCaptionHeight);
    return rect;
}

CSize CTKPTaskPanelGroup::GetIconSize() const
{
    // Uses the group's own size only when both sides are nonzero; otherwise the panel's size, or
    // 16 by 16 without a panel.
    if (m_szIcon.cx != 0 && m_szIcon.cy != 0)
        return m_szIcon;
    return m_pPanel != nullptr ? m_pPanel->GetItemIconSize() : CSize(16, 16);
}

int CTKPTaskPanelGroup::GetItemLayout() const
{
    if (m_nItemLayout != tkpItemLayoutDefault)
        return m_nItemLayout;
    return m_pPanel != nullptr ? m_pPanel->GetDefaultItemLayout() : tkpItemLayoutImagesWithText;
}

// ---- measuring ----

int CTKPTaskPanelGroup::CalcClientHeight(CDC* dc, const CRect& rect)
{
    // Requires a panel; m_pPanel is used without a null check below.
    m_pItems_->SetPanel(m_pPanel);
    CTKPTaskPanelPaintManager* paint = m_pPanel->GetPaintManager();
    const CRect outer = paint->GetGroupOuterMargins(this);
    const CRect inner = paint->GetGroupClientMargins(this);
    const int width = rect.Width() - outer.left - outer.right;
    // Item rectangles are relative to the group's client origin.
    const CRect content(inner.left, inner.top, width - inner.right, inner.top);
    m_nItemsInRow = 1;
    int end;
    if (GetItemLayout() == tkpItemLayoutImages)
        end = LayoutImagesOnly(content);
    else if (m_pPanel->IsMultiColumn())
        end = LayoutColumns(dc, content);
    else
        end = LayoutRows(dc, content);
    end += inner.bottom;
    // The stored height is at least the group's and the panel's minimum client heights.
    m_nExpandedClientHeight = std::max({end, m_nMinClientHeight, m_pPanel->GetMinimumGroupClientHeight()});
    // The caption height comes from the paint manager's DrawGroupCaption, called with FALSE.
    m_nCaptionHeight = paint->DrawGroupCaption(dc, this, FALSE);
    return m_nExpandedClientHeight;
}

int CTKPTaskPanelGroup::LayoutImagesOnly(const CRect& content)
{
    const CRect padding = m_pPanel->GetPaintManager()->m_rcImageLinkSpacing;
    const CSize icon = GetIconSize();
    // Every item gets the same cell. With a 16-pixel icon and 4 pixels of padding on each side, a
    // cell is 24 wide, so content 180 wide holds 7 columns.
    const CSize cell(icon.cx + padding.left + padding.right, icon.cy + padding.top + padding.bottom);
    const int columns = std::max(1, content.Width() / std::max(1, static_cast<int>(cell.cx)));
    int column = 0, row = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        CTKPTaskPanelGroupItem* item = GetAt(i);
        // Hidden items take no cell, so later items close the gap.
        if (!item->IsVisible())
            continue;
        const int x = content.left + column * cell.cx, y = content.top + row * cell.cy;
        item->OnReposition(nullptr, CRect(x, y, x + cell.cx, y + cell.cy));
        if (++column == columns) {
            column = 0;
            ++row;
        }
    }
    m_nItemsInRow = columns;
    // Re-aligns the scroll offset to a row start for the new row width, without touching the
    // scroll buttons.
    SetOffsetItem(m_nScrollOffset, FALSE);
    // A partly filled last row counts as a whole row.
    const int rows = row + (column > 0 ? 1 : 0);
    return content.top + rows * cell.cy;
}

int CTKPTaskPanelGroup::LayoutColumns(CDC* dc, const CRect& content)
{
    CTKPTaskPanelPaintManager* paint = m_pPanel->GetPaintManager();
    const int cellWidth = std::max(1, m_pPanel->GetColumnWidth());
    const int columns = std::max(1, content.Width() / cellWidth);
    int y = content.top, column = 0, rowHeight = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        CTKPTaskPanelGroupItem* item = GetAt(i);
        if (!item->IsVisible())
            continue;
        const int x = content.left + column * cellWidth;
        const CRect rect = item->OnReposition(dc, CRect(x, y, x + cellWidth, y));
        // A row is as tall as its tallest item plus that item's bottom outer margin.
        rowHeight = std::max(rowHeight, static_cast<int>(rect.bottom - y + paint->GetItemOuterMargins(item).bottom));
        if (++column == columns) {
            column = 0;
            y += rowHeight;
            rowHeight = 0;
        }
    }
    m_nItemsInRow = columns;
    // Adds the height of an unfinished last row.
    return y + rowHeight;
}

int CTKPTaskPanelGroup::LayoutRows(CDC* dc, const CRect& content)
{
    CTKPTaskPanelPaintManager* paint = m_pPanel->GetPaintManager();
    int y = content.top;
    for (int i = 0; i < GetItemCount(); ++i) {
        CTKPTaskPanelGroupItem* item = GetAt(i);
        if (!item->IsVisible())
            continue;
        const CRect rect = item->OnReposition(dc, CRect(content.left, y, content.right, y));
        // Each item starts below the previous item plus its bottom outer margin.
        y = rect.bottom + paint->GetItemOuterMargins(item).bottom;
    }
    return y;
}

// ---- placing ----

int CTKPTaskPanelGroup::CalcLeftOverHeight() const
{
    CTKPTaskPanelPaintManager* paint = m_pPanel->GetPaintManager();
    CRect client;
    m_pPanel->CWnd::GetClientRect(&client);
    const CRect margins = paint->GetPanelMargins(m_pPanel);
    const int spacing = paint->GetGroupSpacing(m_pPanel);
    // Starts from the panel client height less the panel margins. For example, 400 - 12 - 12, then
    // two visible groups with 25-pixel captions, no outer margins and spacing 15 give 376 - 25 -
    // 25 - 15 = 311 for this group.
    int height = client.Height() - margins.top - margins.bottom;
    int visible = 0;
    for (int i = 0; i < m_pPanel->GetGroupCount(); ++i) {
        CTKPTaskPanelGroup* group = m_pPanel->GetAt(i);
        if (!group->IsVisible())
            continue;
        const CRect outer = paint->GetGroupOuterMargins(group);
        height -= group->m_nCaptionHeight + outer.top + outer.bottom;
        // Only other open groups take their client heights; this group's own height is what is
        // being worked out.
        if (group != this && group->IsExpanded())
            height -= group->m_nExpandedClientHeight;
        // Spacing counts only between visible groups, so n groups take n - 1 gaps.
        if (visible++ > 0)
            height -= spacing;
    }
    return height;
}

void CTKPTaskPanelGroup::GrowAutoHeightItems(int extra)
{
    int total = 0, count = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        CTKPTaskPanelGroupItem* item = GetAt(i);
        if (item->IsVisible() && item->IsAutoHeight()) {
            total += std::max(1, static_cast<int>(item->GetItemRect().Height()));
            ++count;
        }
    }
    // No auto-height item: nothing takes the extra pixels (and nothing divides by zero).
    if (count == 0 || total <= 0)
        return;
    int shift = 0, given = 0, seen = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        CTKPTaskPanelGroupItem* item = GetAt(i);
        if (!item->IsVisible())
            continue;
        CRect rect = item->GetItemRect();
        rect.OffsetRect(0, shift);
        if (item->IsAutoHeight()) {
            const int weight = std::max(1, static_cast<int>(item->GetItemRect().Height()));
            // Extra pixels are shared in proportion to each item's current height, at least 1. The
            // last auto-height item takes what is left, so the shares add up to exactly extra
            // despite MulDiv rounding. For extra 10 and heights 20 and 40, the first gets 3 and
            // the last 7.
            const int share = ++seen == count ? extra - given : MulDiv(extra, weight, total);
            given += share;
            rect.bottom += share;
            // Later items, auto-height or not, are shifted down by the growth above them.
            shift += share;
            // A hosted control's stored size follows its grown rectangle.
            if (item->GetType() == tkpItemTypeControl)
                item->SetSize(CSize(item->GetSize().cx, rect.Height()));
        }
        item->SetItemRect(rect);
    }
}

void CTKPTaskPanelGroup::ClampOffsetToFill()
{
    // Steps the offset back a row at a time while the content from that earlier row still fits the
    // client height, so no blank space is left below the last item after the group grows.
    const int step = std::max(1, m_nItemsInRow);
    CTKPTaskPanelItem* last = m_pItems_->GetLastVisibleItem();
    // With no visible item there is nothing to scroll, so the offset is reset.
    if (last == nullptr) {
        m_nScrollOffset = 0;
        return;
    }
    const int bottom = static_cast<CTKPTaskPanelGroupItem*>(last)->GetItemRect().bottom;
    const int innerBottom = m_pPanel->GetPaintManager()->GetGroupClientMargins(this).bottom;
    while (m_nScrollOffset > 0) {
        const int candidate = std::max(0, m_nScrollOffset - step);
        CTKPTaskPanelGroupItem* first = GetAt(candidate);
        const int innerTop = m_pPanel->GetPaintManager()->GetGroupClientMargins(this).top;
        const int scrollY = candidate > 0 && first != nullptr ? first->GetItemRect().top - innerTop : 0;
        if (bottom - scrollY + innerBottom > m_nExpandedClientHeight)
            break;
        m_nScrollOffset = candidate;
    }
}

int CTKPTaskPanelGroup::OnCalcClientHeight(int left, int y, int right, BOOL animate)
{
    CTKPTaskPanelPaintManager* paint = m_pPanel->GetPaintManager();
    const CRect outer = paint->GetGroupOuterMargins(this);
    const CRect inner = paint->GetGroupClientMargins(this);
    const int behaviour = m_pPanel->GetBehaviour();
    if (behaviour == tkpBehaviourExplorer)
        m_nScrollOffset = 0;
    m_rcGroupTarget = CRect(left + outer.left, y + outer.top, right - outer.right, y + outer.top);
    // In the non-Explorer behaviours the open or opening group fills the panel's leftover height,
    // but is never lower than the icon-based floor or its own minimum.
    if (behaviour != tkpBehaviourExplorer && (m_pPanel->GetActiveGroup() == this || m_bExpanding)) {
        const int measured = m_nExpandedClientHeight;
        const int floor = std::max(kMinOpenClientHeight, static_cast<int>(GetIconSize().cy + inner.bottom)) +
                          inner.top + kOpenClientSlack;
        m_nExpandedClientHeight = std::max({CalcLeftOverHeight(), floor, m_nMinClientHeight});
        // Only layouts that can stretch items get the pixels beyond the measured height; the
        // images-only grid keeps fixed cells.
        if (m_nExpandedClientHeight > measured && GetItemLayout() != tkpItemLayoutImages)
            GrowAutoHeightItems(m_nExpandedClientHeight - measured);
        ClampOffsetToFill();
        CTKPTaskPanelItem* focus = m_pPanel->GetFocusedItem();
        // Keeps the focused item in view after the height changes.
        if (focus != nullptr && focus->GetParentGroup() == this)
            EnsureVisibleItem(static_cast<CTKPTaskPanelGroupItem*>(focus));
    }
    // A closed group's target rectangle is just its caption.
    m_rcGroupTarget.bottom = m_rcGroupTarget.top + m_nCaptionHeight + (IsExpanded() ? m_nExpandedClientHeight : 0);
    m_rcGroupCurrent.left = m_rcGroupTarget.left;
    m_rcGroupCurrent.right = m_rcGroupTarget.right;
    // Left and right follow at once; top and bottom jump only when there is no animation or
    // nothing to animate, and are left for OnAnimate otherwise.
    if (!animate || !m_pPanel->IsAnimationEnabled() || m_rcGroupCurrent.EqualRect(m_rcGroupTarget))
        m_rcGroupCurrent = m_rcGroupTarget;
    // Returned so that the panel can place the next group below it.
    return m_rcGroupTarget.bottom;
}

BOOL CTKPTaskPanelGroup::OnAnimate(int step)
{
    const CRect before = m_rcGroupCurrent;
    // A zero step snaps to the target at once.
    if (step > 0) {
        m_rcGroupCurrent.top = MoveToward(m_rcGroupCurrent.top, m_rcGroupTarget.top, step);
        m_rcGroupCurrent.bottom = MoveToward(m_rcGroupCurrent.bottom, m_rcGroupTarget.bottom, step);
    } else {
        m_rcGroupCurrent = m_rcGroupTarget;
    }
    const BOOL moved = !before.EqualRect(m_rcGroupCurrent);
    // TKPTPN_GROUPEXPANDED is sent once, on the call that reaches the target while the group is
    // expanding, because m_bExpanding is cleared before the notice.
    if (m_rcGroupCurrent.EqualRect(m_rcGroupTarget) && m_bExpanding) {
        m_bExpanding = FALSE;
        if (m_pPanel != nullptr)
            m_pPanel->NotifyOwner(TKPTPN_GROUPEXPANDED, reinterpret_cast<LPARAM>(this));
    }
    // Hosted windows are placed on every call so that they follow each animation frame.
    PlaceHostedWindows();
    return moved;
}

void CTKPTaskPanelGroup::PlaceHostedWindows()
{
    for (int i = 0; i < GetItemCount(); ++i)
        GetAt(i)->PlaceHostedWindow();
}

// ---- item scrolling ----

void CTKPTaskPanelGroup::SetOffsetItem(int index, BOOL updateScrollButtons)
{
    const int step = std::max(1, m_nItemsInRow);
    // Clamps to the item range and rounds down to a row start. With 10 items and 3 per row, index
    // 8 becomes 6. With no items the index becomes 0.
    index = std::max(0, std::min(index, GetItemCount() - 1));
    index -= index % step;
    m_nScrollOffset = index;
    if (!updateScrollButtons || m_pPanel == nullptr)
        return;
    // OnAnimate(0) snaps the rectangle before the scroll buttons are recomputed.
    OnAnimate(0);
    m_pPanel->UpdateScrollButtons();
    m_pPanel->Invalidate(FALSE);
}

void CTKPTaskPanelGroup::Scroll(int rows)
{
    // A negative row count scrolls up. A scroll is ignored while the button for that direction
    // would be disabled.
    if (rows < 0 && !IsScrollButtonEnabled(TRUE))
        return;
    if (rows > 0 && !IsScrollButtonEnabled(FALSE))
        return;
    SetOffsetItem(m_nScrollOffset + rows * std::max(1, m_nItemsInRow));
}

int CTKPTaskPanelGroup::GetItemScrollY() const
{
    // Converts the item offset into pixels: the top of the first shown item less the inner top
    // margin, so that item lands at the margin.
    if (m_nScrollOffset <= 0 || m_pPanel == nullptr)
        return 0;
    CTKPTaskPanelGroupItem* first = GetAt(m_nScrollOffset);
    if (first == nullptr)
        return 0;
    return first->GetItemRect().top - m_pPanel->GetPaintManager()->GetGroupClientMargins(this).top;
}

BOOL CTKPTaskPanelGroup::IsScrollButtonEnabled(BOOL up) const
{
    if (up)
        return m_nScrollOffset > 0;
    CTKPTaskPanelItem* last = m_pItems_->GetLastVisibleItem();
    if (last == nullptr)
        return FALSE;
    // Down is enabled while the last visible item's bottom, after scrolling, lies below the client
    // height.
    return static_cast<CTKPTaskPanelGroupItem*>(last)->GetItemRect().bottom - GetItemScrollY() >
           m_nExpandedClientHeight;
}

void CTKPTaskPanelGroup::EnsureVisibleItem(CTKPTaskPanelGroupItem* item)
{
    const int index = m_pItems_->IndexOf(item);
    // The Explorer behaviour never scrolls items, so nothing is done there.
    if (index < 0 || m_pPanel == nullptr || m_pPanel->GetBehaviour() == tkpBehaviourExplorer)
        return;
    if (index < m_nScrollOffset) {
        SetOffsetItem(index, FALSE);
        return;
    }
    const int step = std::max(1, m_nItemsInRow);
    // Advances whole rows until the item's bottom fits or the item's row becomes the first shown.
    while (m_nScrollOffset + step <= index && item->GetItemRect().bottom - GetItemScrollY() > m_nExpandedClientHeight)
        m_nScrollOffset += step;
}

CTKPTaskPanelGroupItem* CTKPTaskPanelGroup::HitTest(CPoint point, CRect* itemRect) const
{
    if (!IsExpanded())
        return nullptr;
    const CRect client = GetClientRect();
    if (!client.PtInRect(point))
        return nullptr;
    const int scrollY = GetItemScrollY();
    // Item rectangles are relative to the client origin, so each is moved by that origin and the
    // scroll; items above the offset are skipped.
    for (int i = m_nScrollOffset; i < GetItemCount(); ++i) {
        CTKPTaskPanelGroupItem* item = GetAt(i);
        if (!item->IsVisible())
            continue;
        CRect rect = item->GetItemRect();
        rect.OffsetRect(client.left, client.top - scrollY);
        if (rect.PtInRect(point)) {
            if (itemRect != nullptr)
                *itemRect = rect;
            return item;
        }
    }
    return nullptr;
}

// ---- accessibility ----

long CTKPTaskPanelGroup::GetAccessibleState() const
{
    // Expanded or collapsed is added to the base item's state.
    return CTKPTaskPanelItem::GetAccessibleState() | (IsExpanded() ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED);
}

HRESULT CTKPTaskPanelGroup::get_accState(VARIANT child, VARIANT* state)
{
    return CTKPTaskPanelItem::get_accState(child, state);
}

HRESULT CTKPTaskPanelGroup::get_accDefaultAction(VARIANT child, BSTR* action)
{
    // Only the group itself has a default action, and its name is the same whether the group is
    // open or closed.
    if (GetChildIdFromVariant(&child) != CHILDID_SELF || action == nullptr)
        return E_INVALIDARG;
    *action = ::SysAllocString(L"Expand");
    return S_OK;
}

HRESULT CTKPTaskPanelGroup::accDoDefaultAction(VARIANT child)
{
    if (GetChildIdFromVariant(&child) != CHILDID_SELF)
        return E_INVALIDARG;
    // Toggles through SetExpanded, so in a panel the panel still decides.
    SetExpanded(!IsExpanded());
    return S_OK;
}
