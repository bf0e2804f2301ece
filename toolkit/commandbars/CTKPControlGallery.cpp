/*
 * Implements a gallery control: a grid of items laid out in rows inside the control's rectangle,
 * scrolled vertically, selected by mouse, keyboard or accessibility clients, and drawn through the
 * gallery paint manager. When an effective style is set, it behaves instead as its popup-button
 * base class. RepositionItems turns the item list into m_positions (one unscrolled rectangle per
 * item, with row starts marked) and m_nTotalHeight. Hit testing, navigation, drawing and scrolling
 * all read those positions offset by m_nScrollPos, so the methods that change items, rectangle,
 * action or loaded properties re-run it. The selection fields m_nSelectedItem, m_bHideSelection,
 * m_bKeyboardSelected and m_bPressed are shared by the mouse, keyboard, drawing and accessibility
 * code.
 */
#include "CTKPControlGallery.h"
#include <algorithm>
#include "CTKPCommandBar.h"
#include "CTKPControlAction.h"
#include "CTKPControlComboBox.h"
#include "CTKPControlComboBoxGalleryPopupBar.h"
#include "CTKPControlGalleryItem.h"
#include "CTKPControlGalleryItems.h"
#include "CTKPControlGalleryPaintManager.h"
#include "CTKPControls.h"
#include "CTKPPaintManager.h"
#include "CTKPPropExchange.h"

// Registered for serialization under the popup base class with a versionable schema.
IMPLEMENT_SERIAL(CTKPControlGallery, CTKPControlPopup, VERSIONABLE_SCHEMA | 0x15)

namespace {

const DWORD kGalleryFlags = 0x40;
// Pixels kept free under the items when visible controls follow the gallery on a popup bar.
const int kControlsBelowGap = 2;
// Item heights scrolled per wheel notch.
const int kWheelLines = 3;
// Used only by GetScrollBarRect to place the bottom edge of the scroll column.
const int kScrollBarBottomInset = 3;
const int kScrollBarBottomExtra = 2;

}  // namespace

// Starts with the class's default width and height; items come later through SetItems or the
// action.
CTKPControlGallery::CTKPControlGallery()
{
    m_controlType = tkpControlGallery;
    m_nWidth = kDefaultWidth;
    m_nHeight = kDefaultHeight;
    m_dwFlags = kGalleryFlags;
}

CTKPControlGallery::~CTKPControlGallery()
{
    // Going through SetItems(nullptr) drops the reference this control holds on its own list; a
    // list borrowed from the action is not touched.
    SetItems(nullptr);
}

// ---- items ----

void CTKPControlGallery::SetItems(CTKPControlGalleryItems* items)
{
    // The same list again returns early, which keeps the reference count unchanged and skips a
    // re-layout.
    if (items == m_pItems)
        return;
    // The new list is referenced before the old one is released. The control holds exactly one
    // reference on whatever m_pItems points to, and none when it is null.
    if (items != nullptr)
        items->InternalAddRef();
    if (m_pItems != nullptr)
        m_pItems->InternalRelease();
    m_pItems = items;
    // Positions depend on the items, so they are rebuilt at once; this does nothing while there is
    // no parent or the gallery shows as a button.
    RepositionItems();
}

CTKPControlGalleryItems* CTKPControlGallery::GetItems() const
{
    // An own list wins. Otherwise an action whose held object is a gallery item list supplies it,
    // and no reference is taken on it here.
    if (m_pItems != nullptr)
        return m_pItems;
    CCmdTarget* held = m_pAction != nullptr ? m_pAction->GetHeldObject() : nullptr;
    if (held != nullptr && held->IsKindOf(RUNTIME_CLASS(CTKPControlGalleryItems)))
        return static_cast<CTKPControlGalleryItems*>(held);
    return nullptr;
}

int CTKPControlGallery::GetItemCount() const
{
    CTKPControlGalleryItems* items = GetItems();
    return items != nullptr ? items->GetItemCount() : 0;
}

CTKPControlGalleryItem* CTKPControlGallery::GetItem(int index) const
{
    CTKPControlGalleryItems* items = GetItems();
    return items != nullptr ? items->GetItem(index) : nullptr;
}

// Any non-zero effective style switches to the popup-button form, and most handlers below then
// forward to CTKPControlPopup.
BOOL CTKPControlGallery::IsShownAsButton() const
{
    return GetEffectiveStyle() != 0;
}

// ---- geometry ----

CTKPControlGalleryPaintManager* CTKPControlGallery::GetGalleryPaintManager() const
{
    CTKPPaintManager* paintManager = GetPaintManager();
    return paintManager != nullptr ? paintManager->GetGalleryPaintManager() : nullptr;
}

int CTKPControlGallery::GetScrollColumnWidth() const
{
    CTKPControlGalleryPaintManager* galleryPaint = GetGalleryPaintManager();
    // On a command bar the column uses the paint manager's popup width, elsewhere its
    // vertical-scroll width. Without a gallery paint manager both fall back to the system
    // scroll-bar width.
    if (m_pCommandBar != nullptr)
        return galleryPaint != nullptr ? galleryPaint->m_cxPopup : ::GetSystemMetrics(SM_CXVSCROLL);
    return galleryPaint != nullptr ? galleryPaint->m_cxVScroll : ::GetSystemMetrics(SM_CXVSCROLL);
}

int CTKPControlGallery::GetItemHeight() const
{
    CTKPControlGalleryItems* items = GetItems();
    // With a list the height is never below 1 pixel, so line and wheel scrolling always move;
    // without a list the class default is used.
    return items != nullptr ? std::max(1, static_cast<int>(items->GetItemSize().cy))
                            : CTKPControlGalleryItems::kDefaultItemSize;
}

BOOL CTKPControlGallery::HasControlsBelow() const
{
    // Only an unbordered gallery on a popup bar can have controls below it.
    if (m_pParent == nullptr || m_pParent->GetType() != CTKPCommandBar::kTypePopup || m_bShowBorders)
        return FALSE;
    // The first visible control after this one decides. With a bottom of 120, a next control at
    // top 120 counts as below and gives TRUE, while one beside it at top 80 gives FALSE.
    for (int i = m_nIndex + 1; i < m_pParent->GetControlCount(); ++i) {
        CTKPControl* next = m_pParent->GetControlAt(i);
        if (next != nullptr && next->IsVisible())
            return next->GetRect().top >= m_rcControl.bottom;
    }
    return FALSE;
}

CRect CTKPControlGallery::GetItemsRect() const
{
    // Trims are applied in order: one pixel of border on each side, the scroll column from the
    // right, the gap at the bottom, then the saved margins. For example, control 0,0,200,100 with
    // borders, a 17-pixel column and no margins gives 1,1,182,99.
    CRect rect = m_rcControl;
    if (m_bShowBorders)
        rect.DeflateRect(1, 1);
    if (m_bShowScrollBar)
        rect.right -= GetScrollColumnWidth();
    if (HasControlsBelow())
        rect.bottom -= kControlsBelowGap;
    rect.DeflateRect(m_rcMargin.left, m_rcMargin.top, m_rcMargin.right, m_rcMargin.bottom);
    return rect;
}

CRect CTKPControlGallery::GetScrollBarRect()
{
    if (!m_bShowScrollBar)
        return CRect();
    // The column sits flush right inside the border. With a control bottom of 100: bordered gives
    // 99 (HasControlsBelow is always FALSE with borders); unbordered gives 98 with controls below
    // and 100 without.
    const int border = m_bShowBorders ? 1 : 0;
    const int width = GetScrollColumnWidth();
    return CRect(m_rcControl.right - width - border, m_rcControl.top + border, m_rcControl.right - border,
                 m_rcControl.bottom - kScrollBarBottomInset + (1 - border) +
                     (HasControlsBelow() ? 0 : kScrollBarBottomExtra));
}

BOOL CTKPControlGallery::IsLabelAt(int index) const
{
    CTKPControlGalleryItem* item = GetItem(index);
    return item != nullptr && item->IsLabel();
}

CRect CTKPControlGallery::PositionRect(int index) const
{
    // Out-of-range indexes, including -1 for no selection, give an empty rectangle, which callers
    // read as an item that is not placed.
    if (index < 0 || index >= static_cast<int>(m_positions.size()))
        return CRect();
    return CRect(m_positions[static_cast<size_t>(index)].rcItem);
}

void CTKPControlGallery::RepositionItems()
{
    // Without a parent, or in button form, the old positions are left as they are.
    if (m_pParent == nullptr || IsShownAsButton())
        return;
    const CRect items = GetItemsRect();
    const int count = GetItemCount();
    // Every item gets a fresh entry with an empty rectangle. Hidden labels keep it empty, and
    // selection, navigation and drawing skip entries with empty rectangles.
    m_positions.assign(static_cast<size_t>(count), GALLERYITEM_POSITION());
    int y = items.top;
    int x = items.left;
    int rowHeight = 0;
    bool rowOpen = false;
    for (int i = 0; i < count; ++i) {
        GALLERYITEM_POSITION& position = m_positions[static_cast<size_t>(i)];
        CTKPControlGalleryItem* item = GetItem(i);
        position.pItem = item;
        position.bBeginRow = FALSE;
        position.rcItem = CRect();
        // A shown label closes any open row and spans the full items width for kLabelHeight-1
        // pixels. The next item then starts a new row below it.
        if (item->IsLabel()) {
            if (!m_bShowLabels)
                continue;
            if (rowOpen)
                y += rowHeight;
            position.rcItem = CRect(items.left, y, items.right, y + kLabelHeight - 1);
            position.bBeginRow = TRUE;
            y += kLabelHeight;
            x = items.left;
            rowHeight = 0;
            rowOpen = false;
            continue;
        }
        CSize size = item->GetSize();
        // An item of zero width fills the whole row.
        if (size.cx == 0)
            size.cx = items.Width();
        if (!rowOpen) {
            position.bBeginRow = TRUE;
            x = items.left;
            rowHeight = 0;
            rowOpen = true;
        } else if (x + size.cx > items.right) {
            y += rowHeight;
            x = items.left;
            rowHeight = 0;
            position.bBeginRow = TRUE;
        }
        position.rcItem = CRect(x, y, x + size.cx, y + size.cy);
        // A row is as tall as its tallest item.
        rowHeight = std::max(rowHeight, static_cast<int>(size.cy));
        x += size.cx;
    }
    if (rowOpen)
        y += rowHeight;
    // The total is measured from the items top in unscrolled coordinates; UpdateScrollBar turns it
    // into the scroll range.
    m_nTotalHeight = y - items.top;
    UpdateScrollBar();
}

int CTKPControlGallery::HitTestItem(CPoint point) const
{
    // A disabled gallery, or one in button form, has no hit item.
    if (!GetEnabled() || IsShownAsButton())
        return -1;
    const CRect items = GetItemsRect();
    if (!items.PtInRect(point))
        return -1;
    // Positions are in row order, so the scan stops at the first one starting below the view.
    // Labels and points between items give -1.
    for (size_t i = 0; i < m_positions.size(); ++i) {
        CRect rect(m_positions[i].rcItem);
        rect.OffsetRect(0, -m_nScrollPos);
        if (rect.top >= items.bottom)
            break;
        if (rect.PtInRect(point))
            return m_positions[i].pItem->IsLabel() ? -1 : static_cast<int>(i);
    }
    return -1;
}

CRect CTKPControlGallery::GetItemRect(int index) const
{
    // The result is the visible part of the item in the parent's client coordinates: scrolled,
    // then clipped to the items area. An item scrolled fully out of view gives an empty rectangle.
    CRect rect = PositionRect(index);
    if (rect.IsRectEmpty())
        return CRect();
    rect.OffsetRect(0, -m_nScrollPos);
    CRect visible;
    visible.IntersectRect(rect, GetItemsRect());
    return visible;
}

int CTKPControlGallery::FindItem(int start, const CString& text, BOOL exact) const
{
    const int count = GetItemCount();
    if (count == 0)
        return -1;
    // The search starts after `start` and wraps, so each item is tested once; a start of -1, or
    // one at or past the last item, begins at item 0.
    int first = start + 1;
    if (first < 0 || first >= count)
        first = 0;
    for (int n = 0; n < count; ++n) {
        const int i = (first + n) % count;
        CTKPControlGalleryItem* item = GetItem(i);
        const CString caption = item->GetCaption();
        // Exact mode compares whole captions without case. Otherwise the caption must begin with
        // the text, compared without case in the system locale, so "Bl" finds "Blue".
        if (exact) {
            if (caption.CompareNoCase(text) == 0)
                return i;
        } else if (caption.GetLength() >= text.GetLength() &&
                   ::CompareStringW(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, caption, text.GetLength(), text,
                                    text.GetLength()) == CSTR_EQUAL) {
            return i;
        }
    }
    return -1;
}

// ---- scrolling ----

void CTKPControlGallery::GetScrollInfo(SCROLLINFO* info)
{
    // Range 0..total-1 with a page of the visible height, the usual Windows scroll-bar convention;
    // position and track position are both the current offset.
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = SIF_ALL;
    info->nMin = 0;
    info->nMax = std::max(0, m_nTotalHeight - 1);
    info->nPage = static_cast<UINT>(std::max(0, GetVisibleHeight()));
    info->nPos = m_nScrollPos;
    info->nTrackPos = m_nScrollPos;
}

void CTKPControlGallery::UpdateScrollBar()
{
    // CalcScrollBarInfo fills m_spi (arrow and thumb positions) from the range and the column
    // rectangle, and DrawScrollColumn reads m_spi.
    if (!m_bShowScrollBar)
        return;
    SCROLLINFO info = {};
    GetScrollInfo(&info);
    CRect rect = GetScrollBarRect();
    CalcScrollBarInfo(&rect, &m_spi, &info);
}

void CTKPControlGallery::SetScrollPos(int position)
{
    // The position is clamped to 0..total-visible. Total 300 and visible 100 allow 0..200, so a
    // request of 250 becomes 200; when the content fits, 0 is the only position. An unchanged
    // position skips the redraw.
    const int maximum = std::max(0, m_nTotalHeight - GetVisibleHeight());
    position = std::max(0, std::min(position, maximum));
    if (position == m_nScrollPos)
        return;
    m_nScrollPos = position;
    UpdateScrollBar();
    RedrawParent(FALSE);
}

void CTKPControlGallery::DoScroll(int code, int position)
{
    // Lines scroll by one item height and pages by the visible height. Bottom asks for the whole
    // total height and relies on SetScrollPos's clamp.
    switch (code) {
    case kScrollLineUp: SetScrollPos(m_nScrollPos - GetItemHeight()); break;
    case kScrollLineDown: SetScrollPos(m_nScrollPos + GetItemHeight()); break;
    case kScrollPageUp: SetScrollPos(m_nScrollPos - GetVisibleHeight()); break;
    case kScrollPageDown: SetScrollPos(m_nScrollPos + GetVisibleHeight()); break;
    case kScrollThumb: SetScrollPos(position); break;
    case kScrollTop: SetScrollPos(0); break;
    case kScrollBottom: SetScrollPos(m_nTotalHeight); break;
    default: break;
    }
}

void CTKPControlGallery::RedrawScrollBar()
{
    RedrawParent(FALSE);
}

CTKPPaintManager* CTKPControlGallery::GetScrollBarPaintManager() const
{
    return GetPaintManager();
}

BOOL CTKPControlGallery::IsScrollPartEnabled(int part) const
{
    // Off a command bar, every part is enabled while the gallery is. On one, the up part is
    // enabled only when scrolled down, and the down part only before the last position.
    if (!GetEnabled())
        return FALSE;
    if (m_pCommandBar == nullptr)
        return TRUE;
    if (part == kPartUp)
        return m_nScrollPos > 0;
    if (part == kPartDown)
        return m_nScrollPos < m_nTotalHeight - GetVisibleHeight();
    return TRUE;
}

BOOL CTKPControlGallery::OnHookMouseWheel(UINT, short delta, CPoint)
{
    if (IsShownAsButton())
        return FALSE;
    // Only the sign of delta is used. A positive delta scrolls up by kWheelLines item heights (60
    // pixels for 20-pixel items), and TRUE consumes the wheel message.
    SetScrollPos(m_nScrollPos + (delta >= 0 ? -1 : 1) * kWheelLines * GetItemHeight());
    return TRUE;
}

void CTKPControlGallery::EnsureVisible(int index)
{
    const CRect rect = PositionRect(index);
    // Nothing to scroll without a window, or for an item with no placed rectangle.
    if (rect.IsRectEmpty() || m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return;
    // Works in offsets from the items top. An item below the view scrolls until its bottom meets
    // the view's bottom. An item above the view scrolls to its own top, or to the nearest earlier
    // label when label and item fit together: with visible 100, label at 200 and item 250..290, 90
    // fits, so the target is 200.
    const CRect items = GetItemsRect();
    const int visible = items.Height();
    const int top = rect.top - items.top;
    const int bottom = rect.bottom - items.top;
    if (bottom > m_nScrollPos + visible) {
        SetScrollPos(bottom - visible);
        return;
    }
    if (top >= m_nScrollPos)
        return;
    int target = top;
    if (m_bShowLabels) {
        for (int i = index - 1; i >= 0; --i) {
            if (!IsLabelAt(i))
                continue;
            const int labelTop = PositionRect(i).top - items.top;
            if (bottom - labelTop <= visible)
                target = labelTop;
            break;
        }
    }
    SetScrollPos(target);
}

// ---- selection ----

void CTKPControlGallery::RedrawItem(int index)
{
    CTKPControlGalleryItems* items = GetItems();
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return;
    // With clipping items only the item's visible rectangle is invalidated, and an index of -1 or
    // an item out of view redraws nothing. Otherwise the whole parent is redrawn.
    if (items != nullptr && items->IsClipItems()) {
        const CRect rect = GetItemRect(index);
        if (!rect.IsRectEmpty())
            m_pParent->Redraw(&rect);
        return;
    }
    RedrawParent(FALSE);
}

void CTKPControlGallery::SetSelectedItem(int index)
{
    // Selecting this way counts as a keyboard selection. It shows the selection, drops the pressed
    // look, repaints the old and new items and scrolls the new one into view.
    const int old = m_nSelectedItem;
    m_nSelectedItem = index;
    m_bHideSelection = FALSE;
    m_bPressed = FALSE;
    m_bKeyboardSelected = TRUE;
    RedrawItem(old);
    RedrawItem(index);
    EnsureVisible(index);
    // Focus is reported to accessibility clients with child id index+1, because id 0 stands for
    // the control itself.
    if (index >= 0 && index < GetItemCount() && m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr)
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_pParent->GetSafeHwnd(), GetID(), index + 1);
}

void CTKPControlGallery::SetSelected(int selected)
{
    if (IsShownAsButton()) {
        CTKPControlPopup::SetSelected(selected);
        return;
    }
    // 0 hides the item selection but keeps its index. tkpSelectedKeyboard selects the first
    // selectable item and the next value selects the last; other values change only the base
    // state.
    if (selected == 0) {
        m_bHideSelection = TRUE;
        m_nHotScrollPart = kPartNone;
    } else if (selected == tkpSelectedKeyboard) {
        SetSelectedItem(FindNextSelectable(-1, 1));
    } else if (selected == tkpSelectedKeyboard + 1) {
        SetSelectedItem(FindNextSelectable(-1, -1));
    }
    // The base state is set in every case, so IsFocused follows m_nSelected.
    CTKPControl::SetSelected(selected);
}

BOOL CTKPControlGallery::IsFocused() const
{
    return !IsShownAsButton() && m_nSelected != 0;
}

// Steps from `from` in `direction` to the next item that is not a label and has a placed
// rectangle, returning -1 when none is found. With from -1 the search starts at the first
// (forward) or last (backward) item and does not wrap. Otherwise it wraps once and sets *wrapped:
// with 5 items, from 4 going forward, index 5 is out of range, so the search wraps to 0.
int CTKPControlGallery::FindNextSelectable(int from, int direction, bool* wrapped) const
{
    if (wrapped != nullptr)
        *wrapped = false;
    const int count = GetItemCount();
    if (count == 0)
        return -1;
    int i = from == -1 && direction < 0 ? count - 1 : from + direction;
    bool turned = false;
    for (int steps = 0; steps <= count; ++steps) {
        if (i < 0 || i >= count) {
            if (from == -1 || turned)
                return -1;
            turned = true;
            if (wrapped != nullptr)
                *wrapped = true;
            i = direction > 0 ? 0 : count - 1;
        }
        if (!IsLabelAt(i) && !PositionRect(i).IsRectEmpty())
            return i;
        i += direction;
    }
    return -1;
}

// Moves left or right inside a row; index must be a valid position. Left from a row start goes to
// the row's last item, and right from a row end goes back to its first. For a row of items 3..6,
// left from 3 gives 6 and right from 6 gives 3. Other left moves take the nearest earlier placed
// item.
int CTKPControlGallery::FindInRow(int index, int direction) const
{
    const int count = static_cast<int>(m_positions.size());
    if (direction < 0) {
        if (!m_positions[static_cast<size_t>(index)].bBeginRow) {
            for (int j = index - 1; j >= 0; --j) {
                if (!PositionRect(j).IsRectEmpty())
                    return j;
            }
            return index;
        }
        int last = index;
        while (last + 1 < count && !m_positions[static_cast<size_t>(last + 1)].bBeginRow && !IsLabelAt(last + 1))
            ++last;
        return last;
    }
    if (index + 1 < count && !m_positions[static_cast<size_t>(index + 1)].bBeginRow && !IsLabelAt(index + 1))
        return index + 1;
    int first = index;
    while (first > 0 && !m_positions[static_cast<size_t>(first)].bBeginRow)
        --first;
    return first;
}

// The result is the first item past the row boundary whose left edge equals the current item's
// left edge, so only exactly aligned columns match. Once the boundary is passed, the search may go
// beyond the adjacent row. It returns -1 when nothing lines up.
int CTKPControlGallery::FindInOtherRow(int index, int direction) const
{
    const int count = static_cast<int>(m_positions.size());
    const LONG left = m_positions[static_cast<size_t>(index)].rcItem.left;
    bool leftRow = false;
    for (int j = index + direction; j >= 0 && j < count; j += direction) {
        const GALLERYITEM_POSITION& position = m_positions[static_cast<size_t>(j)];
        // Moving down the row ends at the next row start; moving up at the current row's start.
        if (direction > 0 && position.bBeginRow)
            leftRow = true;
        if (direction < 0 && m_positions[static_cast<size_t>(j + 1)].bBeginRow)
            leftRow = true;
        if (leftRow && !IsLabelAt(j) && !CRect(position.rcItem).IsRectEmpty() && position.rcItem.left == left)
            return j;
    }
    return -1;
}

// Picks the farthest selectable item whose matching edge lies less than one visible height from
// the current item's, and stays on the current item when there is none. With visible 100 and
// 40-pixel rows going down, rows at +40 and +80 qualify and +120 stops the scan.
int CTKPControlGallery::FindPageAway(int index, int direction) const
{
    const int visible = GetVisibleHeight();
    const int count = static_cast<int>(m_positions.size());
    const CRect current = PositionRect(index);
    int candidate = index;
    for (int j = index + direction; j >= 0 && j < count; j += direction) {
        const CRect rect = PositionRect(j);
        const int distance = direction > 0 ? rect.bottom - current.bottom : current.top - rect.top;
        if (distance >= visible)
            break;
        if (!IsLabelAt(j) && !rect.IsRectEmpty())
            candidate = j;
    }
    return candidate;
}

int CTKPControlGallery::OnHookKeyDown(UINT key, LPARAM)
{
    // Returns 0 for keys left to the bar and kKeyHandled for keys used here.
    if (IsShownAsButton())
        return 0;
    // In right-to-left layout, left and right are swapped first, so the row moves below follow the
    // visual order.
    if (m_pParent != nullptr && m_pParent->IsLayoutRTL() && (key == VK_LEFT || key == VK_RIGHT))
        key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
    const int current = m_nSelectedItem;
    const bool valid = current >= 0 && current < static_cast<int>(m_positions.size());
    int next = -1;
    switch (key) {
    case VK_TAB: {
        bool wrapped = false;
        // Tab moves among items, but it gives the key back at either end (no item found, or a
        // wrap), so the bar can take it.
        next = FindNextSelectable(current, (::GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1, &wrapped);
        if (next == -1 || wrapped)
            return 0;
        break;
    }
    case VK_RETURN:
        // Enter is consumed even when nothing valid is selected.
        if (valid)
            OnExecute();
        return CTKPCommandBar::kKeyHandled;
    case VK_PRIOR:
    case VK_NEXT:
        next = valid ? FindPageAway(current, key == VK_NEXT ? 1 : -1) : FindNextSelectable(-1, 1);
        break;
    case VK_HOME:
        next = FindNextSelectable(-1, 1);
        break;
    case VK_END:
        next = FindNextSelectable(-1, -1);
        break;
    case VK_LEFT:
    case VK_RIGHT: {
        CTKPControlGalleryItems* items = GetItems();
        const int itemWidth = items != nullptr ? items->GetItemSize().cx : 0;
        if (!valid) {
            next = FindNextSelectable(-1, 1);
            break;
        }
        // Left and right are consumed without moving when the items area is narrower than two
        // items of the list's width, for example 60 pixels with 40-pixel items.
        if (itemWidth == 0 || GetItemsRect().Width() < 2 * itemWidth)
            return CTKPCommandBar::kKeyHandled;
        next = FindInRow(current, key == VK_LEFT ? -1 : 1);
        break;
    }
    case VK_UP:
    case VK_DOWN:
        // Up with no selection is left to the bar, as is any up or down move with no aligned item
        // in another row.
        next = valid ? FindInOtherRow(current, key == VK_DOWN ? 1 : -1)
                     : (key == VK_DOWN ? FindNextSelectable(-1, 1) : -1);
        if (next == -1)
            return 0;
        break;
    default:
        return 0;
    }
    if (next != -1 && next != current)
        SetSelectedItem(next);
    return CTKPCommandBar::kKeyHandled;
}

// ---- mouse ----

void CTKPControlGallery::OnMouseMove(CPoint point)
{
    if (IsShownAsButton()) {
        CTKPControlPopup::OnMouseMove(point);
        return;
    }
    const int item = HitTestItem(point);
    // Hover changes the selection, except that leaving all items keeps a keyboard selection.
    // Hovering the current item still refreshes it when the selection was hidden. A hover
    // selection clears the keyboard and pressed flags.
    if (!(item == -1 && m_bKeyboardSelected) && (item != m_nSelectedItem || m_bHideSelection)) {
        const int old = m_nSelectedItem;
        m_nSelectedItem = item;
        m_bHideSelection = FALSE;
        m_bKeyboardSelected = FALSE;
        m_bPressed = FALSE;
        RedrawItem(old);
        RedrawItem(item);
    }
    // The hot scroll part is tracked apart from the item selection and repainted only when it
    // changes.
    const int part = m_bShowScrollBar ? HitTest(point) : kPartNone;
    if (part != m_nHotScrollPart) {
        m_nHotScrollPart = part;
        RedrawParent(FALSE);
    }
}

void CTKPControlGallery::OnClick(BOOL keyboard, CPoint point)
{
    // Button form and customize mode take the base popup click.
    if (IsShownAsButton() || (m_pParent != nullptr && m_pParent->IsCustomizeMode())) {
        CTKPControlPopup::OnClick(keyboard, point);
        return;
    }
    if (!GetEnabled())
        return;
    // A keyboard click runs the selected item directly.
    if (keyboard) {
        if (m_nSelectedItem >= 0)
            OnExecute();
        return;
    }
    const int part = m_bShowScrollBar ? HitTest(point) : kPartNone;
    // On a command bar, the More part of the scroll column opens this control's popup through the
    // parent bar.
    if (part == kPartMore && m_pCommandBar != nullptr && m_pParent != nullptr) {
        m_pParent->SetSelected(m_nIndex);
        m_pParent->SetPopuped(m_nIndex);
        return;
    }
    // Any other scroll part starts scroll-bar tracking with the current Shift state.
    if (part != kPartNone && m_pParent != nullptr) {
        PerformTrackInit(m_pParent->GetSafeHwnd(), point, &m_spi, (::GetKeyState(VK_SHIFT) & 0x8000) != 0);
        return;
    }
    // A mouse press on the item that hover already selected marks it pressed, and the command runs
    // on button up. An item selected by keyboard is not pressed here.
    if (m_nSelectedItem >= 0 && !m_bKeyboardSelected && HitTestItem(point) == m_nSelectedItem) {
        m_bPressed = TRUE;
        RedrawItem(m_nSelectedItem);
    }
}

void CTKPControlGallery::OnLButtonUp(CPoint point)
{
    if (IsShownAsButton()) {
        CTKPControlPopup::OnLButtonUp(point);
        return;
    }
    // OnMouseMove clears the press when the pointer moves to another item or off all items, so the
    // release runs the command only if the pointer stayed on the pressed item.
    if (!m_bPressed)
        return;
    m_bPressed = FALSE;
    RedrawItem(m_nSelectedItem);
    OnExecute();
}

void CTKPControlGallery::OnExecute()
{
    // Inside a combo box's gallery popup, the selected item is picked into the combo box instead.
    // With no combo box or no selection, the base command runs.
    if (m_pParent != nullptr && m_pParent->IsKindOf(RUNTIME_CLASS(CTKPControlComboBoxGalleryPopupBar))) {
        CTKPControlComboBox* combo = static_cast<CTKPControlComboBoxGalleryPopupBar*>(m_pParent)->GetComboBox();
        if (combo != nullptr && m_nSelectedItem >= 0) {
            combo->PickFromList(m_nSelectedItem);
            return;
        }
    }
    CTKPControlPopup::OnExecute();
}

void CTKPControlGallery::AdjustExcludeRect(CRect& rect, BOOL vertical)
{
    if (IsShownAsButton()) {
        CTKPControlPopup::AdjustExcludeRect(rect, vertical);
        return;
    }
    // In grid form the exclusion collapses to an empty rectangle one pixel left of the control's
    // screen top-left corner, so none of the gallery's area is excluded.
    const CRect screen = GetScreenRect();
    rect = CRect(screen.left - 1, screen.top, screen.left - 1, screen.top);
}

// ---- layout and drawing ----

CSize CTKPControlGallery::GetSize(CDC* dc)
{
    // Grid form returns the stored size as it is. Button form zeroes width and height around the
    // base call, so the base sees zeros instead of the gallery size; both values are then
    // restored.
    if (!IsShownAsButton())
        return CSize(m_nWidth, m_nHeight);
    const int width = m_nWidth;
    const int height = m_nHeight;
    m_nWidth = 0;
    m_nHeight = 0;
    const CSize size = CTKPControlPopup::GetSize(dc);
    m_nWidth = width;
    m_nHeight = height;
    return size;
}

void CTKPControlGallery::SetRect(CRect rect)
{
    // An unchanged rectangle skips the re-layout. Any change re-flows the rows, because wrapping
    // depends on the width.
    if (rect == m_rcControl)
        return;
    m_rcControl = rect;
    RepositionItems();
}

void CTKPControlGallery::SetAction(CTKPControlAction* action)
{
    CTKPControlPopup::SetAction(action);
    // The action may supply the item list (see GetItems), so positions are rebuilt.
    RepositionItems();
}

void CTKPControlGallery::Draw(CDC* dc)
{
    if (IsShownAsButton()) {
        CTKPControlPopup::Draw(dc);
        return;
    }
    CTKPControlGalleryPaintManager* galleryPaint = GetGalleryPaintManager();
    // Nothing is drawn without a gallery paint manager.
    if (galleryPaint == nullptr)
        return;
    CTKPControlGalleryPaintManager::FillState state;
    state.showBorders = m_bShowBorders;
    state.controlsBelow = HasControlsBelow();
    state.enabled = GetEnabled();
    state.checked = GetChecked() != 0;
    state.onPopupBar = m_pParent != nullptr && m_pParent->GetPosition() == CTKPPaintManager::barPopup;
    galleryPaint->FillControl(dc, m_rcControl, state);
    DrawItems(dc);
    if (m_bShowScrollBar)
        DrawScrollColumn(dc);
}

void CTKPControlGallery::DrawItems(CDC* dc)
{
    CTKPControlGalleryPaintManager* galleryPaint = GetGalleryPaintManager();
    CTKPControlGalleryItems* items = GetItems();
    const CRect visible = GetItemsRect();
    // Clipping to the items area cuts partly scrolled rows at its edges; SaveDC and RestoreDC undo
    // the clip.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(visible);
    for (size_t i = 0; i < m_positions.size(); ++i) {
        CRect rect(m_positions[i].rcItem);
        if (rect.IsRectEmpty())
            continue;
        rect.OffsetRect(0, -m_nScrollPos);
        if (rect.top >= visible.bottom)
            break;
        // Rows wholly above the view are skipped, and the first row below it ends the loop.
        if (rect.bottom <= visible.top)
            continue;
        CTKPControlGalleryItem* item = m_positions[i].pItem;
        if (item->IsLabel()) {
            galleryPaint->DrawLabel(dc, rect, item->GetCaption());
            continue;
        }
        const BOOL selected = static_cast<int>(i) == m_nSelectedItem && !m_bHideSelection;
        const BOOL pressed = selected && m_bPressed;
        // Checked is matched by command id, so every item sharing m_nCheckedId shows checked; an
        // id of 0 never checks.
        const BOOL checked = m_nCheckedId != 0 && item->GetID() == m_nCheckedId;
        // The item list may draw the item itself. The item draws only when the list returns FALSE
        // or there is no list.
        if (items == nullptr || !items->OnDrawItem(dc, this, item, rect, GetEnabled(), selected, pressed, checked))
            item->Draw(dc, this, rect, GetEnabled(), selected, pressed, checked);
    }
    dc->RestoreDC(saved);
}

void CTKPControlGallery::DrawScrollColumn(CDC* dc)
{
    CTKPControlGalleryPaintManager* galleryPaint = GetGalleryPaintManager();
    const CRect column = GetScrollBarRect();
    // The pressed part is the one being tracked, if any.
    const int pressed = m_pSBTrack != nullptr ? m_pSBTrack->hitTest : kPartNone;
    // On a command bar a popup-style column is drawn with the up and down enabled states.
    // Elsewhere a full scroll bar is built from m_spi, so UpdateScrollBar must have run for the
    // current rectangle.
    if (m_pCommandBar != nullptr) {
        galleryPaint->DrawPopupScrollBar(dc, column, pressed, m_nHotScrollPart, IsScrollPartEnabled(kPartUp),
                                         IsScrollPartEnabled(kPartDown), GetEnabled());
        return;
    }
    CTKPControlGalleryPaintManager::ScrollBarInfo info;
    SCROLLINFO scroll = {};
    GetScrollInfo(&scroll);
    info.rect = column;
    info.upArrow = CRect(column.left, column.top, column.right, m_spi.pxUpArrow);
    info.downArrow = CRect(column.left, m_spi.pxDownArrow, column.right, column.bottom);
    // A thumb is drawn only when it has height.
    if (m_spi.pxThumbBottom > m_spi.pxThumbTop)
        info.thumb = CRect(column.left, m_spi.pxThumbTop, column.right, m_spi.pxThumbBottom);
    info.minimum = scroll.nMin;
    info.maximum = scroll.nMax;
    info.page = static_cast<int>(scroll.nPage);
    info.pressedPart = pressed;
    info.hotPart = m_nHotScrollPart;
    info.style = GetScrollBarStyle();
    info.window = m_pParent != nullptr ? m_pParent->GetSafeHwnd() : nullptr;
    galleryPaint->DrawScrollBar(dc, info, GetEnabled());
}

// ---- saved state and copies ----

void CTKPControlGallery::ExchangeProperties(CTKPPropExchange* px)
{
    CTKPControlPopup::ExchangeProperties(px);
    // All three flags default to TRUE and the margin to zero.
    ExchangePropBool(px, L"ShowLabels", m_bShowLabels, TRUE);
    ExchangePropBool(px, L"ShowBorders", m_bShowBorders, TRUE);
    ExchangePropBool(px, L"ShowScrollBar", m_bShowScrollBar, TRUE);
    RECT margin = m_rcMargin;
    ExchangePropRect(px, L"GalleryMargin", margin, CRect(0, 0, 0, 0));
    // On load, each margin side is passed to RequireSavedLength before the margins are stored.
    if (px->IsLoading()) {
        for (LONG side : {margin.left, margin.top, margin.right, margin.bottom})
            RequireSavedLength(static_cast<int>(side));
    }
    m_rcMargin = margin;
    // Loaded flags and margins change the layout, so positions are rebuilt after loading.
    if (px->IsLoading())
        RepositionItems();
}

void CTKPControlGallery::Copy(CTKPControl* source, BOOL recursive)
{
    CTKPControlPopup::Copy(source, recursive);
    // The base part is copied for any source, but only another gallery supplies the gallery
    // fields.
    if (source == nullptr || source == this || !source->IsKindOf(RUNTIME_CLASS(CTKPControlGallery)))
        return;
    CTKPControlGallery* gallery = static_cast<CTKPControlGallery*>(source);
    m_bShowLabels = gallery->m_bShowLabels;
    m_bShowBorders = gallery->m_bShowBorders;
    m_bShowScrollBar = gallery->m_bShowScrollBar;
    m_rcMargin = gallery->m_rcMargin;
    m_nWidth = gallery->m_nWidth;
    m_nHeight = gallery->m_nHeight;
    // The source's own list is shared, with this control taking its own reference. A list the
    // source only borrows from its action is not copied here, because m_pItems is read directly.
    SetItems(gallery->m_pItems);
}

// ---- accessibility ----

int CTKPControlGallery::ItemOfChild(const VARIANT& child, bool* valid) const
{
    *valid = child.vt == VT_I4 && child.lVal >= CHILDID_SELF && child.lVal <= GetItemCount();
    // Child ids 0..count are valid. Id 0 (CHILDID_SELF) maps to -1, the gallery itself, and id n
    // maps to item n-1; with 5 items, id 5 is item 4 and id 6 is invalid.
    return *valid ? child.lVal - 1 : -1;
}

CString CTKPControlGallery::GetItemAccessibleName(int index) const
{
    CTKPControlGalleryItem* item = GetItem(index);
    if (item == nullptr)
        return CString();
    CString name = item->GetCaption();
    // Mnemonic ampersands are removed, and an empty caption falls back to the tooltip.
    name.Remove(L'&');
    return name.IsEmpty() ? item->GetToolTip() : name;
}

long CTKPControlGallery::GetItemAccessibleState(int index) const
{
    CTKPControlGalleryItem* item = GetItem(index);
    if (item == nullptr)
        return 0;
    // Every item is focusable and selectable. It is focused when it is the current selection and
    // selected when its id is the checked id.
    long state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (index == m_nSelectedItem)
        state |= STATE_SYSTEM_FOCUSED;
    if (m_nCheckedId != 0 && item->GetID() == m_nCheckedId)
        state |= STATE_SYSTEM_SELECTED;
    return state;
}

HRESULT CTKPControlGallery::get_accChildCount(long* count)
{
    if (IsShownAsButton())
        return CTKPControlPopup::get_accChildCount(count);
    if (count == nullptr)
        return E_POINTER;
    *count = GetItemCount();
    return S_OK;
}

HRESULT CTKPControlGallery::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    bool valid = false;
    const int index = ItemOfChild(child, &valid);
    // Index -1 (the gallery itself or an invalid id) and button form go to the base.
    if (index < 0 || IsShownAsButton())
        return CTKPControlPopup::accLocation(left, top, width, height, child);
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_POINTER;
    CRect rect = GetItemRect(index);
    // Item rectangles are in the parent's client coordinates and are converted to screen
    // coordinates.
    if (m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr)
        m_pParent->ClientToScreen(&rect);
    *left = rect.left;
    *top = rect.top;
    *width = rect.Width();
    *height = rect.Height();
    return S_OK;
}

HRESULT CTKPControlGallery::accHitTest(long left, long top, VARIANT* child)
{
    if (IsShownAsButton() || child == nullptr || m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return CTKPControlPopup::accHitTest(left, top, child);
    CPoint point(left, top);
    m_pParent->ScreenToClient(&point);
    // Points outside the control report nothing, with VT_EMPTY and S_FALSE.
    if (!m_rcControl.PtInRect(point)) {
        child->vt = VT_EMPTY;
        return S_FALSE;
    }
    child->vt = VT_I4;
    child->lVal = HitTestItem(point) + 1;   // -1 (none) gives the gallery itself
    return S_OK;
}

HRESULT CTKPControlGallery::accSelect(long flags, VARIANT child)
{
    bool valid = false;
    const int index = ItemOfChild(child, &valid);
    if (index < 0 || IsShownAsButton())
        return CTKPControlPopup::accSelect(flags, child);
    // Any selection flag selects the item the keyboard way.
    SetSelectedItem(index);
    return S_OK;
}

HRESULT CTKPControlGallery::get_accName(VARIANT child, BSTR* name)
{
    bool valid = false;
    const int index = ItemOfChild(child, &valid);
    if (index < 0 || IsShownAsButton())
        return CTKPControlPopup::get_accName(child, name);
    *name = ::SysAllocString(GetItemAccessibleName(index));
    return S_OK;
}

HRESULT CTKPControlGallery::get_accRole(VARIANT child, VARIANT* role)
{
    if (IsShownAsButton())
        return CTKPControlPopup::get_accRole(child, role);
    bool valid = false;
    const int index = ItemOfChild(child, &valid);
    // The gallery itself is a list and each item a list item. Invalid ids give E_INVALIDARG
    // instead of going to the base.
    if (!valid)
        return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = index < 0 ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

HRESULT CTKPControlGallery::get_accState(VARIANT child, VARIANT* state)
{
    bool valid = false;
    const int index = ItemOfChild(child, &valid);
    if (index < 0 || IsShownAsButton())
        return CTKPControlPopup::get_accState(child, state);
    state->vt = VT_I4;
    state->lVal = GetItemAccessibleState(index);
    return S_OK;
}

HRESULT CTKPControlGallery::get_accDefaultAction(VARIANT child, BSTR* action)
{
    bool valid = false;
    const int index = ItemOfChild(child, &valid);
    if (index < 0 || IsShownAsButton())
        return CTKPControlPopup::get_accDefaultAction(child, action);
    *action = ::SysAllocString(L"Click");
    return S_OK;
}

HRESULT CTKPControlGallery::accDoDefaultAction(VARIANT child)
{
    bool valid = false;
    const int index = ItemOfChild(child, &valid);
    if (index < 0 || IsShownAsButton())
        return CTKPControlPopup::accDoDefaultAction(child);
    // The default action only selects the item; it does not execute it.
    SetSelectedItem(index);
    return S_OK;
}

int CTKPControlGallery::GetToolTipAt(CPoint point, CRect& rect, CString& text) const
{
    // Each item has its own tooltip, made of its visible rectangle and its tooltip text. The tool
    // id is the item id plus 1, so id 0 gives 1. Points off items use the base.
    const int index = IsShownAsButton() ? -1 : HitTestItem(point);
    CTKPControlGalleryItem* item = index >= 0 ? GetItem(index) : nullptr;
    if (item == nullptr)
        return CTKPControlPopup::GetToolTipAt(point, rect, text);
    rect = GetItemRect(index);
    text = item->GetToolTip();
    return item->GetID() + 1;
}
