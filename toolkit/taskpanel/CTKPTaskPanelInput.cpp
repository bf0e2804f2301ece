// Mouse, keyboard, focus, hit testing, tooltips and accessibility of the task panel.
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "CTKPTaskPanelGroups.h"
#include "CTKPTaskPanelGroupItems.h"
#include "CTKPTaskPanelPaintManager.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMouseManager.h"
#include "CTKPToolTipContext.h"
#include "TKWindowHelpers.h"
#include <algorithm>

namespace {

// Asking for arrows, Tab and characters keeps dialog navigation from consuming these keys, so
// HandleKey receives Tab and the arrow keys.
const UINT kDlgCode = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS; // 0x83
// ScrollButtonLoop scrolls once at once, again after this delay, then at every repeat delay.
const UINT kScrollFirstDelay = 500;
const UINT kScrollRepeatDelay = 50;

BOOL IsHookCounterRaised()
{
    // A raised counter means a keyboard hook is active: hover tracking and tooltip relay are then
    // skipped.
    CTKPKeyboardManager* keyboard = GetThreadKeyboardManager();
    return keyboard != nullptr && keyboard->GetHookCounter() > 0;
}

// The child argument that makes an item answer for itself (the panel forwards a child's
// question to the item).
VARIANT ItemItself()
{
    // The item's own accessible methods are called with this self id, so each answers for itself.
    VARIANT self = {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

} // namespace

BOOL CTKPTaskPanel::IsMenuTracking()
{
    // True while the mouse manager tracks any bar, that is, while a menu is open.
    return !GetThreadMouseManager()->GetTrackedBars().empty();
}

LRESULT CTKPTaskPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every message is shown to the tooltip context before normal processing, so tooltips see
    // mouse activity.
    if (m_pToolTipContext != nullptr && m_hWnd != nullptr && !IsHookCounterRaised())
        m_pToolTipContext->RelayWindowMessage(this, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- hit testing ----

CTKPTaskPanelItem* CTKPTaskPanel::HitTestItem(CPoint point, BOOL captionOnly) const
{
    // Converts window coordinates to content coordinates; a scroll button over the point hides any
    // item beneath it. The client rectangle is tested before the caption. A point in an open
    // group's client area that hits no item returns the group itself, or null when captionOnly is
    // set.
    point.y += GetScrollOffset();
    if (ScrollButtonAt(point) != nullptr)
        return nullptr;
    for (int i = 0; i < GetGroupCount(); ++i) {
        CTKPTaskPanelGroup* group = GetAt(i);
        if (!group->IsVisible())
            continue;
        if (group->GetClientRect().PtInRect(point)) {
            if (CTKPTaskPanelGroupItem* item = group->IsExpanded() ? group->HitTest(point) : nullptr)
                return item;
            return captionOnly ? nullptr : group;
        }
        if (group->IsCaptionVisible() && group->GetCaptionRect().PtInRect(point))
            return group;
    }
    return nullptr;
}

// Flat order: each group followed by its items. This order drives Tab navigation, and position
// plus one is the accessible child id used by GetAccessibleItem.
void CTKPTaskPanel::CollectItems(std::vector<CTKPTaskPanelItem*>& items) const
{
    for (int i = 0; i < GetGroupCount(); ++i) {
        CTKPTaskPanelGroup* group = GetAt(i);
        items.push_back(group);
        for (int j = 0; j < group->GetItemCount(); ++j)
            items.push_back(group->GetAt(j));
    }
}

// ---- hot, focused and visible items ----

void CTKPTaskPanel::SetHotItem(CTKPTaskPanelItem* item)
{
    // Asking for a leave notice makes OnMouseLeave clear the hot item when the mouse exits the
    // window.
    if (m_pItemHot == item)
        return;
    ReplaceReference(m_pItemHot, item);
    if (item != nullptr && m_hWnd != nullptr) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
    }
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    NotifyOwner(TKPTPN_HOTITEMCHANGED, 0);
}

void CTKPTaskPanel::SetFocusedItem(CTKPTaskPanelItem* item, BOOL drawFocusRect)
{
    // Focus cues are turned on only when the panel accepts focus. Window focus is taken even when
    // the item is unchanged, and m_bGrabbingFocus stops OnSetFocus from choosing an item of its
    // own.
    if (drawFocusRect)
        m_bDrawFocusRect = m_bAcceptFocus;
    if (m_bAcceptFocus && m_hWnd != nullptr && ::GetFocus() != m_hWnd) {
        m_bGrabbingFocus = TRUE;
        SetFocus();
        m_bGrabbingFocus = FALSE;
    }
    if (m_pItemFocused == item)
        return;
    // With select-on-focus in multi-selection mode, focusing a link also makes it its group's
    // selected item.
    if (m_bSelectItemOnFocus && !m_bSingleSelection && item != nullptr && item->GetType() == tkpItemTypeLink) {
        if (CTKPTaskPanelGroup* group = item->GetParentGroup())
            group->SetSelectedItem(static_cast<CTKPTaskPanelGroupItem*>(item));
    }
    ReplaceReference(m_pItemFocused, item);
    if (item != nullptr)
        EnsureVisible(item);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    // Taken before the owner hears of the change: it may remove the item in its answer.
    const long childId = item != nullptr ? item->GetAccessibleIndex() : 0;
    NotifyOwner(TKPTPN_FOCUSEDITEMCHANGED, 0);
    if (childId != 0 && m_hWnd != nullptr)
        NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, childId);
}

BOOL CTKPTaskPanel::HasFocusCues() const
{
    return m_bDrawFocusRect && m_hWnd != nullptr && ::GetFocus() == m_hWnd;
}

// Scrolls the panel so the item's target rectangle is in view. If the bottom is below the view, it
// aligns the bottom without passing the top; if the top is above the view, it aligns the top. For
// example, offset 0, view height 300, rect 250..400 gives min(250, 100) = 100.
void CTKPTaskPanel::EnsureVisible(CTKPTaskPanelItem* item)
{
    if (item == nullptr || m_hWnd == nullptr)
        return;
    CRect rect;
    if (item->IsGroup()) {
        rect = static_cast<CTKPTaskPanelGroup*>(item)->GetTargetCaptionRect();
    } else {
        CTKPTaskPanelGroup* group = item->GetParentGroup();
        if (group == nullptr)
            return;
        if (!group->IsExpanded()) {
            // Opening the group asks the owner, which may remove the item meanwhile.
            item->InternalAddRef();
            NotifyGroupExpanding(group, TRUE);
            group = item->GetParentGroup(); // none once the item was removed
            const BOOL removed = group == nullptr;
            item->InternalRelease();
            if (removed)
                return;
        }
        // In explorer behaviour the item's own rectangle is brought into view. Otherwise the whole
        // group client is used, and the item is scrolled into view inside the group.
        if (m_nBehaviour == tkpBehaviourExplorer) {
            rect = static_cast<CTKPTaskPanelGroupItem*>(item)->GetItemRect();
            rect.OffsetRect(group->GetTargetClientRect().left, group->GetTargetClientRect().top);
        } else {
            rect = group->GetTargetClientRect();
            group->EnsureVisibleItem(static_cast<CTKPTaskPanelGroupItem*>(item));
        }
    }
    CRect client;
    CWnd::GetClientRect(&client);
    const int offset = GetScrollOffset();
    int position = offset;
    if (rect.bottom > offset + client.Height())
        position = std::min(static_cast<int>(rect.top), static_cast<int>(rect.bottom - client.Height()));
    if (rect.top < position)
        position = rect.top;
    ScrollTo(position);
}

// ---- mouse ----

void CTKPTaskPanel::OnMouseMove(UINT flags, CPoint point)
{
    CWnd::OnMouseMove(flags, point);
    // Hover is ignored while a menu is open or a hook is active.
    if (IsMenuTracking() || IsHookCounterRaised())
        return;
    CTKPTaskPanelItem* item = HitTestItem(point);
    // An item turns hot only when focusable, the top-level window is active, and no other item is
    // pressed, so a press keeps its own item hot.
    const BOOL hoverable = item != nullptr && item->IsAcceptFocus() && IsTopLevelWindowActive(m_hWnd) &&
                           (m_pItemPressed == nullptr || m_pItemPressed == item);
    SetHotItem(hoverable ? item : nullptr);
    if (m_pItemPressed != nullptr) {
        // Drag starts when the Manhattan distance from the press point passes the threshold. The
        // watch catches the panel being destroyed while the drag runs.
        const int distance = std::abs(point.x - m_ptPressed.x) + std::abs(point.y - m_ptPressed.y);
        if (distance > kDragThreshold) {
            CTKPTaskPanelItem* pressed = m_pItemPressed;
            CDeletionWatch watch(this);
            if (pressed->IsGroup())
                StartGroupDrag(static_cast<CTKPTaskPanelGroup*>(pressed));
            else
                StartItemDrag(static_cast<CTKPTaskPanelGroupItem*>(pressed));
            if (watch.IsDeleted() || m_hWnd == nullptr)
                return;
        }
    }
    point.y += GetScrollOffset();
    // Hot state of the scroll buttons, tested in content coordinates; repainting happens only on a
    // change.
    for (CTKPTaskPanelScrollButton* button : {m_pScrollButtonUp, m_pScrollButtonDown}) {
        const BOOL hot = button->IsVisible() && button->rcButton.PtInRect(point);
        if (hot != button->bHot) {
            button->bHot = hot;
            Invalidate(FALSE);
        }
    }
}

void CTKPTaskPanel::OnMouseLeave()
{
    SetHotItem(nullptr);
    m_pScrollButtonUp->bHot = m_pScrollButtonDown->bHot = FALSE;
    Invalidate(FALSE);
}

BOOL CTKPTaskPanel::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // The hand cursor is shown only over a hot item in the client area.
    if (m_pItemHot != nullptr && hitTest == HTCLIENT && m_hHandCursor != nullptr) {
        ::SetCursor(m_hHandCursor);
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

void CTKPTaskPanel::OnLButtonDown(UINT, CPoint point)
{
    CPoint content(point.x, point.y + GetScrollOffset());
    // A press on an enabled scroll button runs the modal scroll loop; a disabled one swallows the
    // click.
    if (CTKPTaskPanelScrollButton* button = ScrollButtonAt(content)) {
        if (button->bEnabled)
            ScrollButtonLoop(button);
        return;
    }
    CTKPTaskPanelItem* item = HitTestItem(point);
    // A click on empty space or an unfocusable item still gives the panel window focus, but
    // focuses no item.
    if (item == nullptr || !item->IsAcceptFocus()) {
        if (m_bAcceptFocus) {
            m_bGrabbingFocus = TRUE;
            SetFocus();
            m_bGrabbingFocus = FALSE;
        }
        return;
    }
    item->InternalAddRef();
    SetFocusedItem(item, FALSE);
    // The focus notification may have removed the item.
    const BOOL alive = item->GetParentItems() != nullptr;
    if (alive) {
        m_pItemPressed = item;
        m_ptPressed = point;
        SetCapture();
        Invalidate(FALSE);
    }
    item->InternalRelease();
}

void CTKPTaskPanel::OnLButtonUp(UINT, CPoint)
{
    CTKPTaskPanelItem* pressed = m_pItemPressed;
    m_pItemPressed = nullptr;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Acts only when released over the item that was pressed. Since hover stays on the pressed
    // item, this means the pointer never left it.
    if (pressed == nullptr || pressed != m_pItemHot)
        return;
    pressed->InternalAddRef();
    if (pressed->IsGroup()) {
        CTKPTaskPanelGroup* group = static_cast<CTKPTaskPanelGroup*>(pressed);
        // A group caption toggles expansion through the owner; any other item is reported as a
        // click.
        NotifyGroupExpanding(group, !group->IsExpanded());
    } else {
        NotifyItemClick(pressed);
    }
    pressed->InternalRelease();
    Invalidate(FALSE);
}

void CTKPTaskPanel::OnCaptureChanged(CWnd* wnd)
{
    // Losing capture cancels the press, so a later button-up does nothing.
    m_pItemPressed = nullptr;
    CWnd::OnCaptureChanged(wnd);
}

void CTKPTaskPanel::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The second press is handled like a single press. The double-click is reported only for a
    // non-group item that is still pressed and hot.
    OnLButtonDown(flags, point);
    CTKPTaskPanelItem* item = m_pItemPressed;
    if (item != nullptr && item == m_pItemHot && !item->IsGroup())
        NotifyOwner(TKPTPN_DBLCLICK, reinterpret_cast<LPARAM>(item));
}

void CTKPTaskPanel::OnRButtonDown(UINT, CPoint point)
{
    CTKPTaskPanelItem* item = HitTestItem(point);
    if (item == nullptr || !item->IsAcceptFocus())
        return;
    // The reference keeps the item alive across the focus notification; the right click is
    // reported only if it is still in a collection.
    item->InternalAddRef();
    SetFocusedItem(item, FALSE);
    if (item->GetParentItems() != nullptr)
        NotifyOwner(TKPTPN_RCLICK, reinterpret_cast<LPARAM>(item));
    item->InternalRelease();
}

// Runs a modal loop until capture is lost, the button is released, or Escape is pressed. The group
// scrolls one row at once, then after 500 ms, then every 50 ms. Mouse moves are swallowed, timer
// ticks of this panel scroll, and all else is dispatched normally.
void CTKPTaskPanel::ScrollButtonLoop(CTKPTaskPanelScrollButton* button)
{
    CTKPTaskPanelGroup* group = button->pGroupScroll;
    if (group == nullptr)
        return;
    const int direction = button->bScrollUp ? -1 : +1;
    button->bPressed = TRUE;
    SetCapture();
    group->Scroll(direction);
    Invalidate(FALSE);
    SetTimer(kScrollTimer, kScrollFirstDelay);
    BOOL firstRepeat = TRUE;
    const HWND hwnd = m_hWnd;
    CDeletionWatch watch(this);
    MSG msg;
    while (!watch.IsDeleted() && ::GetCapture() == hwnd) {
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            // The quit belongs to the thread's own loop: hand it on.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        if (msg.message == WM_MOUSEMOVE)
            continue;
        if (msg.message == WM_TIMER && msg.hwnd == m_hWnd && msg.wParam == kScrollTimer) {
            // The group may have gone while the loop ran (removed by its owner).
            if (button->pGroupScroll == nullptr)
                break;
            button->pGroupScroll->Scroll(direction);
            if (firstRepeat)
                SetTimer(kScrollTimer, kScrollRepeatDelay);
            firstRepeat = FALSE;
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // A deleted panel took the button record with it.
    if (watch.IsDeleted())
        return;
    // The button is released even if the window is gone; timer and capture are cleaned up only
    // while the window exists.
    button->bPressed = FALSE;
    if (m_hWnd == nullptr)
        return;
    KillTimer(kScrollTimer);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Invalidate(FALSE);
}

// ---- keyboard and focus ----

UINT CTKPTaskPanel::OnGetDlgCode()
{
    return kDlgCode;
}

// Finds the item's place in the flat list. An absent or null item starts before the first entry
// going forward, or after the last going back. Entries that refuse focus, or whose parent group is
// collapsed or hidden, are skipped. For example, with [G0, a, b, G1, c], forward from b gives G1
// if focusable.
CTKPTaskPanelItem* CTKPTaskPanel::GetNextFocusableItem(CTKPTaskPanelItem* item, BOOL forward) const
{
    std::vector<CTKPTaskPanelItem*> items;
    CollectItems(items);
    const int count = static_cast<int>(items.size());
    int index = -1;
    for (int i = 0; i < count; ++i) {
        if (items[i] == item)
            index = i;
    }
    if (index < 0)
        index = forward ? -1 : count;
    for (int i = index + (forward ? 1 : -1); i >= 0 && i < count; i += forward ? 1 : -1) {
        CTKPTaskPanelItem* candidate = items[i];
        if (!candidate->IsAcceptFocus())
            continue;
        CTKPTaskPanelGroup* group = candidate->GetParentGroup();
        if (group != nullptr && (!group->IsExpanded() || !group->IsVisible()))
            continue;
        return candidate;
    }
    return nullptr;
}

void CTKPTaskPanel::MoveFocusOutOfPanel(BOOL forward)
{
    HWND parent = ::GetParent(m_hWnd);
    if (parent == nullptr)
        return;
    // A control-parent child dialog tabs within its own parent's order.
    HWND dialog = parent;
    // A child dialog with the control-parent style shares its parent's tab order, so the search
    // runs in that outer dialog.
    if ((::GetWindowLongW(parent, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0 &&
        (::GetWindowLongW(parent, GWL_STYLE) & WS_CHILD) != 0 && ::GetParent(parent) != nullptr)
        dialog = ::GetParent(parent);
    // The third argument asks for the previous control, hence !forward. With no other stop, the
    // owner is told, with the direction as the parameter.
    HWND next = ::GetNextDlgTabItem(dialog, m_hWnd, !forward);
    if (next != nullptr && next != m_hWnd)
        ::SetFocus(next);
    else
        NotifyOwner(TKPTPN_LEAVEFOCUS, forward);
}

void CTKPTaskPanel::ActivateItem(CTKPTaskPanelItem* item)
{
    // Disabled items are ignored. A group toggles, a link clicks, and a text item does nothing.
    if (item == nullptr || !item->IsEnabled())
        return;
    if (item->IsGroup()) {
        CTKPTaskPanelGroup* group = static_cast<CTKPTaskPanelGroup*>(item);
        NotifyGroupExpanding(group, !group->IsExpanded());
    } else if (item->GetType() == tkpItemTypeLink) {
        NotifyItemClick(item);
    }
}

CTKPTaskPanelItem* CTKPTaskPanel::GetNavigationTarget(UINT key, BOOL control) const
{
    CTKPTaskPanelItem* focused = m_pItemFocused;
    // Down, Right and End move forward; Up, Left and Home move back.
    const BOOL forward = key == VK_DOWN || key == VK_RIGHT || key == VK_END;
    if (key == VK_HOME || key == VK_END) {
        // Home and End pick the first or last focusable sibling of the focused entry: an item's
        // group items, or the groups when a group or nothing is focused.
        CTKPTaskPanelItems* items = focused != nullptr ? focused->GetParentItems() : m_pGroups;
        if (items == nullptr)
            return nullptr;
        for (int i = forward ? items->GetCount() - 1 : 0; i >= 0 && i < items->GetCount(); i += forward ? -1 : 1) {
            if (items->GetAt(i)->IsAcceptFocus())
                return items->GetAt(i);
        }
        return nullptr;
    }
    // Outside explorer behaviour, Ctrl with an arrow jumps to the next or previous focusable
    // group, counted from the focused group or the focused item's group.
    if (control && m_nBehaviour != tkpBehaviourExplorer) {
        const int from =
            focused == nullptr ? -1 : m_pGroups->IndexOf(focused->IsGroup() ? focused : focused->GetParentGroup());
        for (int i = from + (forward ? 1 : -1); i >= 0 && i < GetGroupCount(); i += forward ? 1 : -1) {
            if (GetAt(i)->IsAcceptFocus())
                return GetAt(i);
        }
        return nullptr;
    }
    CTKPTaskPanelItem* target = GetNextFocusableItem(focused, forward);
    // Up and Down take items-in-row steps in total, stopping at the group's end. For example, with
    // 3 per row, Down from item 1 moves to item 4.
    if ((key == VK_UP || key == VK_DOWN) && focused != nullptr && !focused->IsGroup()) {
        // Up and down move by a whole row of the group's grid.
        CTKPTaskPanelGroup* group = focused->GetParentGroup();
        for (int step = 1; group != nullptr && step < group->GetItemsInRow() && target != nullptr &&
                           target->GetParentGroup() == group;
             ++step)
            target = GetNextFocusableItem(target, forward);
    }
    return target;
}

BOOL CTKPTaskPanel::HandleKey(UINT key)
{
    const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
    const BOOL control = ::GetKeyState(VK_CONTROL) < 0;
    switch (key) {
    case VK_TAB: {
        CTKPTaskPanelItem* next = GetNextFocusableItem(m_pItemFocused, !shift);
        // Tab walks every focusable entry and leaves the panel past either end; Shift reverses
        // direction.
        if (next != nullptr)
            SetFocusedItem(next, TRUE);
        else
            MoveFocusOutOfPanel(!shift);
        return TRUE;
    }
    case VK_RETURN:
    case VK_SPACE:
        ActivateItem(m_pItemFocused);
        return TRUE;
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT: {
        CTKPTaskPanelItem* target = GetNavigationTarget(key, control);
        // Navigation keys are consumed even when there is nowhere to go.
        if (target == nullptr)
            return TRUE;
        // Reaching a group by Ctrl-navigation also asks to open it.
        if (target->IsGroup() && control && m_nBehaviour != tkpBehaviourExplorer)
            NotifyGroupExpanding(static_cast<CTKPTaskPanelGroup*>(target), TRUE);
        SetFocusedItem(target, TRUE);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CTKPTaskPanel::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    CWnd::OnKeyDown(key, repeat, flags);
    // In right-to-left layout Left and Right are swapped before handling.
    SwapArrowKeyForRtl(m_hWnd, key);
    HandleKey(key);
}

void CTKPTaskPanel::OnSetFocus(CWnd* oldWnd)
{
    CWnd::OnSetFocus(oldWnd);
    // Only focus that arrives from the tab stop just before or after the panel picks an item: the
    // first one, or the last one with Shift. Focus taken by the panel itself, or from another
    // window, selects nothing.
    if (m_bGrabbingFocus || oldWnd == nullptr || m_hWnd == nullptr)
        return;
    HWND parent = ::GetParent(m_hWnd);
    if (parent == nullptr)
        return;
    const HWND before = ::GetNextDlgTabItem(parent, m_hWnd, TRUE);
    const HWND after = ::GetNextDlgTabItem(parent, m_hWnd, FALSE);
    const HWND old = oldWnd->GetSafeHwnd();
    const BOOL backwards = ::GetKeyState(VK_SHIFT) < 0;
    if (old != before && old != after)
        return;
    CTKPTaskPanelItem* item = GetNextFocusableItem(nullptr, !backwards);
    if (item != nullptr)
        SetFocusedItem(item, TRUE);
}

void CTKPTaskPanel::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    // Focus cues are hidden until focus is given again with cues requested.
    m_bDrawFocusRect = FALSE;
    Invalidate(FALSE);
}

// ---- tooltips ----

INT_PTR CTKPTaskPanel::OnToolHitTest(CPoint point, TOOLINFO* toolInfo) const
{
    // The base hit test wins when it finds a tool. Otherwise the hot item's id is the tool, and
    // its info is filled only when it has tooltip text.
    const INT_PTR base = CWnd::OnToolHitTest(point, toolInfo);
    if (base != -1)
        return base;
    if (IsMenuTracking() || m_pItemHot == nullptr)
        return -1;
    const INT_PTR id = static_cast<INT_PTR>(m_pItemHot->GetID());
    if (m_pItemHot->GetTooltip().IsEmpty() || toolInfo == nullptr)
        return id;
    CRect rect = m_pItemHot->GetHitTestRect();
    // Converts the hot item's content rectangle back to window coordinates.
    rect.OffsetRect(0, -GetScrollOffset());
    // The extended structure is recognised by its size and gets caption and image manager as well.
    if (toolInfo->cbSize == sizeof(TKP_TOOLINFO_EX))
        FillToolInfoEx(reinterpret_cast<TKP_TOOLINFO_EX*>(toolInfo), m_hWnd, id, rect, 0, m_pItemHot->GetTooltip(),
                       m_pItemHot->GetCaption(), m_pItemHot->GetTooltip(), GetImageManager());
    else
        FillToolInfo(toolInfo, m_hWnd, id, rect, 0, m_pItemHot->GetTooltip());
    return id;
}

// ---- accessibility ----

LRESULT CTKPTaskPanel::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // Only client-object requests are answered with the panel's accessible object.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return Default();
    return LresultFromObject(__uuidof(IAccessible), wParam, GetAccessible());
}

// Child ids are 1-based positions in the flat list, which is rebuilt on each call. For example,
// with G0 holding two items: id 1 is G0, ids 2 and 3 its items, and id 4 the next group.
// Out-of-range ids give null.
CTKPTaskPanelItem* CTKPTaskPanel::GetAccessibleItem(long childId) const
{
    std::vector<CTKPTaskPanelItem*> items;
    CollectItems(items);
    if (childId < 1 || childId > static_cast<long>(items.size()))
        return nullptr;
    return items[childId - 1];
}

HRESULT CTKPTaskPanel::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    *parent = nullptr;
    // The parent is the panel's own window object.
    return AccessibleObjectFromWindow(m_hWnd, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
}

HRESULT CTKPTaskPanel::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    std::vector<CTKPTaskPanelItem*> items;
    CollectItems(items);
    *count = static_cast<long>(items.size());
    return S_OK;
}

HRESULT CTKPTaskPanel::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_INVALIDARG;
    *dispatch = nullptr;
    CTKPTaskPanelItem* item = GetAccessibleItem(GetChildIdFromVariant(&child));
    if (item == nullptr)
        return E_INVALIDARG;
    // The caller receives its own reference to the item's accessible object.
    item->GetAccessible()->AddRef();
    *dispatch = item->GetAccessible();
    return S_OK;
}

HRESULT CTKPTaskPanel::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    const long id = GetChildIdFromVariant(&child);
    if (id != CHILDID_SELF) {
        CTKPTaskPanelItem* item = GetAccessibleItem(id);
        // A child question is forwarded to the item with the self id; the panel's own name is its
        // window text.
        return item != nullptr ? item->get_accName(ItemItself(), name) : E_INVALIDARG;
    }
    CString text;
    GetWindowText(text);
    *name = ::SysAllocString(text);
    return S_OK;
}

HRESULT CTKPTaskPanel::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr)
        return E_INVALIDARG;
    const long id = GetChildIdFromVariant(&child);
    role->vt = VT_I4;
    // The role is written before the id is checked, so an unknown id still fills role but returns
    // E_INVALIDARG; groups and items are all list items.
    role->lVal = id == CHILDID_SELF ? ROLE_SYSTEM_OUTLINE : ROLE_SYSTEM_LISTITEM;
    return id == CHILDID_SELF || GetAccessibleItem(id) != nullptr ? S_OK : E_INVALIDARG;
}

HRESULT CTKPTaskPanel::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    const long id = GetChildIdFromVariant(&child);
    if (id != CHILDID_SELF) {
        CTKPTaskPanelItem* item = GetAccessibleItem(id);
        return item != nullptr ? item->get_accState(ItemItself(), state) : E_INVALIDARG;
    }
    state->vt = VT_I4;
    state->lVal = STATE_SYSTEM_FOCUSABLE;
    return S_OK;
}

HRESULT CTKPTaskPanel::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    const long id = GetChildIdFromVariant(&child);
    if (id != CHILDID_SELF) {
        CTKPTaskPanelItem* item = GetAccessibleItem(id);
        return item != nullptr ? item->accLocation(left, top, width, height, ItemItself()) : E_INVALIDARG;
    }
    CRect rect;
    // The panel's own location is its window rectangle in screen coordinates.
    CWnd::GetWindowRect(&rect);
    *left = rect.left;
    *top = rect.top;
    *width = rect.Width();
    *height = rect.Height();
    return S_OK;
}

HRESULT CTKPTaskPanel::accHitTest(long left, long top, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    CPoint point(left, top);
    // Screen coordinates are made client-relative before hit testing. A hit returns the item's
    // object, with a reference; a miss returns the panel itself.
    ScreenToClient(&point);
    CTKPTaskPanelItem* item = HitTestItem(point);
    if (item == nullptr) {
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
        return S_OK;
    }
    child->vt = VT_DISPATCH;
    item->GetAccessible()->AddRef();
    child->pdispVal = item->GetAccessible();
    return S_OK;
}
