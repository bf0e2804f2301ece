/*
 * Holds the tab items, three navigation buttons and the selected, hot and pressed tab, and turns
 * mouse and key input into selection changes. Input arrives through PerformMouseMove, PerformClick
 * and HandleKeyDown, and hits are found by HitTest and HitTestNavigateButton. A pressed tab runs a
 * modal capture loop (TrackClick or ReOrderItem over RunCaptureLoop and DispatchCaptureMessage).
 * Clicks and keys end in the overridable OnItemClick, then SetSelectedItem, Reposition and
 * EnsureVisible. Options, position and drawing come from the host's paint manager, and the readers
 * here fall back to defaults when it is null.
 */
#include "CTKPTabManager.h"

#include "CAppearanceSet.h"
#include "CNavigateButtonArrowLeft.h"
#include "CNavigateButtonArrowRight.h"
#include "CNavigateButtonClose.h"
#include "CTKPTabManagerNavigateButton.h"
#include "CTKPTabPaintManager.h"

#include <algorithm>
#include <windowsx.h>

namespace {

// Indexed by a colour code minus kPredefinedColorFirst; see MapPredefinedColor.
const COLORREF kPredefinedColors[CTKPTabManager::kPredefinedColorCount] = {
    RGB(138, 168, 228), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
    RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131), RGB(216, 171, 192),
};

void RequestMouseLeave(HWND window)
{
    if (window == nullptr)
        return;
    // TME_LEAVE makes the system post WM_MOUSELEAVE once the pointer leaves the window; the
    // request ends after that message, so it is renewed for each new hot tab.
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, window, 0};
    ::TrackMouseEvent(&track);
}

} // namespace

CTKPTabManager::CTKPTabManager()
{
    // This order fixes each button's index for HitTestNavigateButton and the tooltips, and
    // RepositionNavigateButtons places the buttons starting from the last one.
    m_buttons.emplace_back(new CNavigateButtonArrowLeft(this));
    m_buttons.emplace_back(new CNavigateButtonArrowRight(this));
    m_buttons.emplace_back(new CNavigateButtonClose(this));
    // One row spanning every item; with no items yet it is {0, -1}.
    SetRowCount(1);
}

CTKPTabManager::~CTKPTabManager()
{
    for (CTKPTabManagerItem* item : m_items) {
        // Each item is told of its removal before its reference is dropped, as in DeleteItem.
        item->OnRemoved();
        item->InternalRelease();
    }
}

COLORREF CTKPTabManager::MapPredefinedColor(COLORREF colour)
{
    // Example: kPredefinedColorFirst + 3 maps to table entry 3; kPredefinedColorFirst + 8 and
    // ordinary RGB values come back unchanged.
    if (colour >= kPredefinedColorFirst && colour < kPredefinedColorFirst + kPredefinedColorCount)
        return kPredefinedColors[colour - kPredefinedColorFirst];
    return colour;
}

CString CTKPTabManager::GetItemCaption(const CTKPTabManagerItem* item) const
{
    return item->GetCaptionText();
}

int CTKPTabManager::GetItemValue(const CTKPTabManagerItem* item) const
{
    return item->GetValue();
}

COLORREF CTKPTabManager::GetItemColor(const CTKPTabManagerItem* item) const
{
    // Predefined codes are resolved here, so callers get an RGB value even for a predefined code.
    return MapPredefinedColor(item->GetColorValue());
}

CString CTKPTabManager::GetItemTooltip(const CTKPTabManagerItem* item) const
{
    return item->GetTooltipText();
}

void CTKPTabManager::OnItemsChanged()
{
    // Renumbering comes before Reposition; HandleKeyDown and the reorder drag find items by
    // GetIndex.
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->SetIndex(static_cast<int>(i));
    Reposition();
}

void CTKPTabManager::SetSelectedItem(CTKPTabManagerItem* item)
{
    if (m_selected == item)
        return;
    // The selection is stored before the layout runs: the compressed layout and the bold font
    // measure the selected tab differently, and EnsureVisible needs the new rectangles.
    m_selected = item;
    Reposition();
    EnsureVisible(item);
}

void CTKPTabManager::SetCurSel(CTKPTabManagerItem* item)
{
    // Goes through OnItemClick rather than SetSelectedItem, so an override (such as one that
    // activates a window) also runs; null and disallowed items are ignored.
    if (item != nullptr && IsItemAllowed(item))
        OnItemClick(item);
}

void CTKPTabManager::GetItemMetrics(CSize* fixed, CSize* minimum, CSize* maximum) const
{
    const CTKPTabPaintManager* paintManager = GetPaintManager();
    if (paintManager == nullptr)
        return;
    const CTKPTabPaintManager::Options& options = paintManager->GetOptions();
    // Only lengths along the row are set, with cy 0; without a paint manager the outputs keep
    // whatever the caller put there.
    if (fixed != nullptr)
        *fixed = CSize(options.fixedTabLength, 0);
    if (minimum != nullptr)
        *minimum = CSize(options.minTabLength, 0);
    if (maximum != nullptr)
        *maximum = CSize(options.maxTabLength, 0);
}

BOOL CTKPTabManager::IsDrawStaticFrame() const
{
    const CTKPTabPaintManager* paintManager = GetPaintManager();
    return paintManager != nullptr && paintManager->GetOptions().staticFrame;
}

int CTKPTabManager::GetPosition() const
{
    const CTKPTabPaintManager* paintManager = GetPaintManager();
    return paintManager != nullptr ? paintManager->GetPosition() : kPositionTop;
}

int CTKPTabManager::GetLayout() const
{
    const CTKPTabPaintManager* paintManager = GetPaintManager();
    return paintManager != nullptr ? paintManager->GetLayout() : CTKPTabPaintManager::kLayoutNatural;
}

BOOL CTKPTabManager::IsHorizontal() const
{
    return CTKPTabPaintManager::IsHorizontalPosition(GetPosition());
}

CRect CTKPTabManager::GetHeaderMargin() const
{
    const CTKPTabPaintManager* paintManager = GetPaintManager();
    return paintManager != nullptr ? paintManager->GetAppearanceSet()->GetHeaderMargin() : CRect(0, 0, 0, 0);
}

void CTKPTabManager::OnScroll(BOOL forward)
{
    // The offset is zero or negative, so forward moves it further down. Example: with step 20 and
    // offset 0, forward gives -20 and backward then gives 0; a second backward clamps +20 to 0 and
    // changes nothing.
    SetScrollOffset(forward ? m_scrollOffset - m_scrollStep : m_scrollOffset + m_scrollStep);
}

void CTKPTabManager::SetScrollOffset(int offset)
{
    // Positive offsets are clamped to 0, and an unchanged offset skips the layout pass.
    offset = std::min(offset, 0);
    if (offset == m_scrollOffset)
        return;
    m_scrollOffset = offset;
    Reposition();
}

int CTKPTabManager::GetItemsLength() const
{
    const CTKPTabPaintManager* paintManager = GetPaintManager();
    // Rotated tabs each take the header height along the row: 5 tabs of height 22 give 110.
    if (paintManager != nullptr && paintManager->GetLayout() == CTKPTabPaintManager::kLayoutRotated)
        return GetItemCount() * paintManager->GetAppearanceSet()->GetHeaderHeight(const_cast<CTKPTabManager*>(this));
    // Otherwise the lengths stored by the last layout are summed.
    int total = 0;
    for (const CTKPTabManagerItem* item : m_items)
        total += item->GetLength();
    return total;
}

void CTKPTabManager::EnsureVisible(CTKPTabManagerItem* item)
{
    CTKPTabPaintManager* paintManager = GetPaintManager();
    if (paintManager != nullptr && item != nullptr)
        paintManager->EnsureVisible(this, item);
}

CTKPTabManagerItem* CTKPTabManager::HitTest(CPoint point) const
{
    if (!m_controlRect.PtInRect(point))
        return nullptr;
    // An empty header rectangle means no header limit; only the control rectangle applies.
    if (!m_headerRect.IsRectEmpty() && !m_headerRect.PtInRect(point))
        return nullptr;
    for (CTKPTabManagerItem* item : m_items) {
        // The first visible, enabled tab containing the point wins.
        if (item->GetRect().PtInRect(point) && item->IsVisible() && item->IsEnabled())
            return item;
    }
    return nullptr;
}

CTKPTabManagerNavigateButton* CTKPTabManager::HitTestNavigateButton(CPoint point, int* index) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->GetRect().PtInRect(point)) {
            if (index != nullptr)
                *index = static_cast<int>(i);
            return m_buttons[i].get();
        }
    }
    if (index != nullptr)
        *index = -1;
    return nullptr;
}

CTKPTabManagerItem* CTKPTabManager::FindNextItem(int index, int step) const
{
    const int count = GetItemCount();
    // The search starts one step past index, so FindNextItem(count, -1) gives the last usable tab
    // and FindNextItem(-1, +1) gives the first.
    for (index += step; index >= 0 && index < count; index += step) {
        CTKPTabManagerItem* item = m_items[index];
        if (item == nullptr)
            return nullptr;
        if (item->IsVisible() && item->IsEnabled())
            return item;
    }
    return nullptr;
}

BOOL CTKPTabManager::HandleKeyDown(HWND window, UINT key)
{
    const int count = GetItemCount();
    if (count == 0)
        return FALSE;
    // In a mirrored window the arrows are swapped, so Left still moves toward the visual left.
    if (window != nullptr && (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0) {
        if (key == VK_LEFT)
            key = VK_RIGHT;
        else if (key == VK_RIGHT)
            key = VK_LEFT;
    }
    const int selected = m_selected != nullptr ? m_selected->GetIndex() : -1;
    const BOOL horizontal = IsHorizontal();
    switch (key) {
    case VK_END:
        // Returns TRUE even when no usable tab exists, because SetCurSel ignores null.
        SetCurSel(FindNextItem(count, -1));
        return TRUE;
    case VK_HOME:
        SetCurSel(FindNextItem(-1, +1));
        return TRUE;
    case VK_LEFT:
    case VK_UP:
        // Only the arrow pair along the row moves the selection; the other pair is still consumed.
        // Example: in a horizontal row, VK_UP makes false == true fail, so nothing moves and TRUE
        // is returned.
        if ((key == VK_LEFT) == (horizontal != FALSE) && m_selected != nullptr && selected > 0)
            SetCurSel(FindNextItem(selected, -1));
        return TRUE;
    case VK_RIGHT:
    case VK_DOWN:
        if ((key == VK_RIGHT) == (horizontal != FALSE) && m_selected != nullptr && selected < count - 1)
            SetCurSel(FindNextItem(selected, +1));
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CTKPTabManager::DrawParentBackground(CDC*, CRect)
{
    return FALSE;
}

BOOL CTKPTabManager::IsNavigateButtonVisible(const CTKPTabManagerNavigateButton* button) const
{
    if (button->GetId() != kButtonClose)
        return TRUE;
    return m_selected != nullptr && m_selected->IsClosable();
}

void CTKPTabManager::OnItemClick(CTKPTabManagerItem* item)
{
    SetSelectedItem(item);
}

BOOL CTKPTabManager::IsItemAllowed(CTKPTabManagerItem*) const
{
    return TRUE;
}

void CTKPTabManager::OnNavigateButtonClick(UINT)
{
}

INT_PTR CTKPTabManager::OnToolHitTest(CPoint point, TOOLINFOW* info) const
{
    if (IsMouseLocked())
        return -1;
    CRect rect;
    CString text;
    INT_PTR index = -1;
    int buttonIndex = -1;
    // A button under the point hides any tab tooltip there, even when the button has no tooltip.
    if (CTKPTabManagerNavigateButton* button = HitTestNavigateButton(point, &buttonIndex)) {
        if (button->GetTooltip().IsEmpty())
            return -1;
        rect = button->GetRect();
        text = button->GetTooltip();
        index = buttonIndex;
    } else if (CTKPTabManagerItem* item = HitTest(point)) {
        const CTKPTabPaintManager* paintManager = GetPaintManager();
        const int mode = paintManager != nullptr ? paintManager->GetOptions().tooltipMode
                                                 : CTKPTabPaintManager::kTooltipNone;
        // Cut-caption mode shows the tooltip only on tabs the layout shrank.
        const BOOL wanted = mode == CTKPTabPaintManager::kTooltipAlways ||
                            (mode == CTKPTabPaintManager::kTooltipCutCaption && item->IsItemShrinked());
        if (!wanted)
            return -1;
        rect = item->GetRect();
        text = GetItemTooltip(item);
        index = item->GetIndex();
    }
    // Tool ids are the button index or the item index; an empty text means no tooltip.
    if (index == -1 || text.IsEmpty())
        return -1;
    if (info != nullptr) {
        info->uId = static_cast<UINT_PTR>(index);
        info->rect = rect;
        // Clearing TTF_IDISHWND makes uId read as an id rather than a window handle.
        info->uFlags &= ~TTF_IDISHWND;
        // The caller frees the text, as for every tool hit test of the toolkit.
        info->lpszText = static_cast<LPWSTR>(::malloc((text.GetLength() + 1) * sizeof(WCHAR)));
        if (info->lpszText != nullptr)
            ::lstrcpyW(info->lpszText, text);
    }
    return index;
}

BOOL CTKPTabManager::IsHotTracking() const
{
    const CTKPTabPaintManager* paintManager = GetPaintManager();
    return paintManager != nullptr && paintManager->GetOptions().hotTracking;
}

void CTKPTabManager::SetHotItem(CTKPTabManagerItem* item, HWND window)
{
    if (item == m_hot)
        return;
    if (m_hot != nullptr)
        RedrawControl(m_hot->GetRect(), TRUE);
    m_hot = item;
    if (m_hot != nullptr) {
        RedrawControl(m_hot->GetRect(), FALSE);
        // A new hot tab needs a fresh leave request; clearing the hot tab needs none.
        RequestMouseLeave(window);
    }
}

void CTKPTabManager::PerformMouseMove(HWND window, CPoint point)
{
    HWND topLevel = window != nullptr ? ::GetAncestor(window, GA_ROOT) : nullptr;
    // A null window counts as active; otherwise only a window whose top-level ancestor is active
    // gets hover effects.
    const BOOL active = topLevel == nullptr || ::GetActiveWindow() == topLevel;
    if (!active || IsMouseLocked()) {
        // The hot tab is cleared directly rather than through SetHotItem, so no leave request is
        // made, and the buttons get no move while inactive or locked.
        if (m_hot != nullptr) {
            CTKPTabManagerItem* old = m_hot;
            m_hot = nullptr;
            RedrawControl(old->GetRect(), TRUE);
        }
        return;
    }
    if (IsHotTracking())
        SetHotItem(HitTest(point), window);
    for (auto& button : m_buttons)
        button->PerformMouseMove(window, point);
}

BOOL CTKPTabManager::PerformClick(HWND window, CPoint point, BOOL noItemClick)
{
    // Buttons win over tabs and are handled even when noItemClick is set.
    if (CTKPTabManagerNavigateButton* button = HitTestNavigateButton(point)) {
        button->PerformClick(window, point);
        return TRUE;
    }
    if (noItemClick)
        return FALSE;
    CTKPTabManagerItem* item = HitTest(point);
    if (item == nullptr || !IsItemAllowed(item))
        return FALSE;
    const CTKPTabPaintManager* paintManager = GetPaintManager();
    // Reordering comes first. Otherwise the tab is selected on button down when there is no paint
    // manager or selectOnButtonDown is set, and on release through TrackClick when it is not.
    if (IsAllowReorder())
        ReOrderItem(window, point, item);
    else if (paintManager == nullptr || paintManager->GetOptions().selectOnButtonDown)
        OnItemClick(item);
    else
        TrackClick(window, point, item);
    return TRUE;
}

CTKPTabManager::LoopEnd CTKPTabManager::RunCaptureLoop(HWND window, CPoint& point,
                                                       const std::function<void(CPoint)>& onMove)
{
    ::SetCapture(window);
    for (;;) {
        // Capture is checked before and after GetMessageW because any dispatched message can move
        // it elsewhere; losing capture ends the loop as a cancel.
        if (::GetCapture() != window)
            return kLoopCancel;
        MSG msg;
        // WM_QUIT is posted again so that the outer message loop also ends.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return kLoopCancel;
        }
        if (::GetCapture() != window)
            return kLoopCancel;
        // point is updated by DispatchCaptureMessage before onMove sees it, and it holds the last
        // position on return.
        switch (DispatchCaptureMessage(msg, point)) {
        case kCaptureMove: onMove(point); break;
        case kCaptureRelease: return kLoopClick;
        case kCaptureCancel: return kLoopCancel;
        case kCaptureOther: break;
        }
    }
}

CTKPTabManager::CaptureMessage CTKPTabManager::DispatchCaptureMessage(const MSG& msg, CPoint& point)
{
    // Mouse move, release and the cancel messages are consumed without dispatch. All others,
    // including keys other than Escape, are translated and dispatched, so the rest of the
    // application keeps running during the loop.
    switch (msg.message) {
    case WM_MOUSEMOVE:
        // GET_X_LPARAM keeps negative coordinates, which LOWORD would turn into large positive
        // values.
        point = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
        return kCaptureMove;
    case WM_LBUTTONUP:
        point = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
        return kCaptureRelease;
    case WM_CANCELMODE:
    case WM_RBUTTONDOWN:
        return kCaptureCancel;
    case WM_KEYDOWN:
        if (msg.wParam == VK_ESCAPE)
            return kCaptureCancel;
        break;
    default:
        break;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    return kCaptureOther;
}

void CTKPTabManager::TrackClick(HWND window, CPoint point, CTKPTabManagerItem* item)
{
    // Pressed (and hot, with hot tracking) are set before the layout pass so that the tab is drawn
    // pressed during the loop.
    const BOOL hotTracking = IsHotTracking();
    if (hotTracking)
        m_hot = item;
    m_pressed = item;
    Reposition();
    // The rectangle is taken once; every move and the final release are tested against it.
    const CRect itemRect = item->GetRect();
    BOOL inside = TRUE;
    const LoopEnd end = RunCaptureLoop(window, point, [&](CPoint p) {
        const BOOL nowInside = itemRect.PtInRect(p);
        // Redraws only when the pointer crosses the tab's edge, not on every move.
        if (nowInside == inside)
            return;
        inside = nowInside;
        if (hotTracking)
            m_hot = inside ? item : nullptr;
        RedrawControl(itemRect, FALSE);
    });
    if (::GetCapture() == window)
        ::ReleaseCapture();
    m_pressed = nullptr;
    // Recomputes the hot tab from the release point after the pressed state has been cleared.
    PerformMouseMove(window, point);
    RedrawControl(nullptr, FALSE);
    // Only a release inside the tab selects it; a cancel or a release outside does nothing.
    if (end == kLoopClick && itemRect.PtInRect(point))
        OnItemClick(item);
}

void CTKPTabManager::ReOrderItem(HWND window, CPoint point, CTKPTabManagerItem* item)
{
    CTKPTabManagerItem* previous = m_selected;
    // The dragged tab is drawn as selected during the drag without going through SetSelectedItem.
    m_selected = item;
    if (IsHotTracking())
        m_hot = item;
    Reposition();
    // Slot rectangles are taken once after the layout, so the drop targets stay fixed while the
    // tabs move.
    std::vector<CRect> rects;
    for (const CTKPTabManagerItem* each : m_items)
        rects.push_back(each->GetRect());

    RunCaptureLoop(window, point, [&](CPoint p) {
        const int current = item->GetIndex();
        ASSERT_INVARIANT(current >= 0 && current < GetItemCount() && m_items[current] == item,
                         "a dragged tab keeps its index in the row while it moves");
        for (size_t i = 0; i < rects.size() && i < m_items.size(); ++i) {
            if (static_cast<int>(i) == current || !rects[i].PtInRect(p))
                continue;
            // Swaps rather than shifts. Example: dragging the first of A, B, C into the third slot
            // gives C, B, A.
            SwapItems(current, static_cast<int>(i));
            break;
        }
    });
    if (::GetCapture() == window)
        ::ReleaseCapture();
    // The loop's outcome is not checked, so a cancelled drag keeps its swaps and still selects the
    // tab.
    PerformMouseMove(window, point);
    // The host hears of the new selection through the normal path.
    m_selected = previous;
    OnItemClick(item);
}

void CTKPTabManager::SwapItems(int first, int second)
{
    const int count = GetItemCount();
    if (first < 0 || first >= count || second < 0 || second >= count)
        AfxThrowInvalidArgException();
    std::swap(m_items[first], m_items[second]);
    // Reindexes and lays out again, so the dragged tab's GetIndex follows it.
    OnItemsChanged();
}

void CTKPTabManager::DeleteAllItems()
{
    for (CTKPTabManagerItem* item : m_items) {
        item->OnRemoved();
        item->InternalRelease();
    }
    m_items.clear();
    // Cleared before OnItemsChanged, so the layout pass sees no stale selected, hot or pressed
    // tab.
    m_pressed = m_selected = m_hot = nullptr;
    OnItemsChanged();
}

void CTKPTabManager::SetCurSelByIndex(int index)
{
    if (m_items.empty()) {
        SetSelectedItem(nullptr);
        return;
    }
    // Example: with 3 items, index 10 selects item 2 and -5 selects item 0; IsItemAllowed and
    // OnItemClick are bypassed.
    index = std::max(0, std::min(index, GetItemCount() - 1));
    SetSelectedItem(m_items[index]);
}

CTKPTabManagerItem* CTKPTabManager::AddItem(int index, CTKPTabManagerItem* item)
{
    if (item == nullptr)
        item = new CTKPTabManagerItem();
    item->SetTabManager(this);
    // Example: index -1, or any index above the count, appends.
    if (index < 0 || index > GetItemCount())
        index = GetItemCount();
    m_items.insert(m_items.begin() + index, item);
    OnItemsChanged();
    return item;
}

void CTKPTabManager::DeleteItem(int index)
{
    // GetItem throws on a bad index before the array changes.
    CTKPTabManagerItem* item = GetItem(index);
    m_items.erase(m_items.begin() + index);
    // State pointers are cleared before the release, so none is left pointing at a released item.
    if (m_selected == item)
        m_selected = nullptr;
    if (m_hot == item)
        m_hot = nullptr;
    if (m_pressed == item)
        m_pressed = nullptr;
    item->OnRemoved();
    item->InternalRelease();
    OnItemsChanged();
}

CTKPTabManagerItem* CTKPTabManager::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        AfxThrowInvalidArgException();
    return m_items[index];
}

CTKPTabManagerNavigateButton* CTKPTabManager::GetNavigateButton(UINT id) const
{
    for (const auto& button : m_buttons) {
        if (button->GetId() == id)
            return button.get();
    }
    return nullptr;
}

void CTKPTabManager::RepositionNavigateButtons(CRect& header)
{
    const CRect fullHeader = header;
    // The reverse order places the close button first, and the arrows get the header already
    // shrunk by it; fullHeader keeps the original.
    for (auto it = m_buttons.rbegin(); it != m_buttons.rend(); ++it)
        (*it)->Reposition(header, fullHeader);
}

int CTKPTabManager::GetNavigateButtonsRoom() const
{
    int room = 0;
    const BOOL horizontal = IsHorizontal();
    for (const auto& button : m_buttons) {
        // Each button that claims room adds its width in a horizontal row and its height in a
        // vertical one.
        if (button->TakesRoomBeforeFitting())
            room += horizontal ? CTKPTabManagerNavigateButton::kWidth : CTKPTabManagerNavigateButton::kHeight;
    }
    return room;
}

void CTKPTabManager::SetRowCount(int count)
{
    // Every row starts as {0, 0}; a count of zero or below leaves no rows.
    m_rows.assign(static_cast<size_t>(std::max(count, 0)), Row{0, 0});
    if (count >= 1)
        m_rows[0] = Row{0, GetItemCount() - 1};
}

void CTKPTabManager::DrawControl(CDC* dc, CRect rect)
{
    // Nothing is drawn without a paint manager.
    if (CTKPTabPaintManager* paintManager = GetPaintManager())
        paintManager->DrawTabControl(this, dc, rect);
}
