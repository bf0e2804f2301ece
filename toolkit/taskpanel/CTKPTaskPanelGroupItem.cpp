/*
 * Implements an item inside a group: a link, a plain text or a hosted child window. Its rectangle
 * m_rcItem is relative to the group's client origin, and GetHitTestRect and GetHostedWindowRect
 * offset it by the group's client rectangle and the item scroll. A hosted window is shown only
 * while its group is settled: visible, expanded, not expanding, with current rectangle equal to
 * target. While the group animates, the window is printed once into a bitmap preview, which
 * OnDrawItem draws in its place. The preview is freed when the group settles, when the window
 * dies, on removal and in the destructor. In single-selection mode, selection is the panel's focus
 * rather than m_bSelected.
 */
#include "CTKPTaskPanelGroupItem.h"
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelItems.h"
#include "CTKPTaskPanelPaintManager.h"
#include "CTKPPropExchange.h"

// 0x15 is 21, which is above each threshold (8, 9 and 17) that ExchangeProperties compares the
// exchange's schema against.
IMPLEMENT_SERIAL(CTKPTaskPanelGroupItem, CTKPTaskPanelItem, VERSIONABLE_SCHEMA | 0x15)

namespace {

// The same constant is the default passed to ExchangePropRect, so a new item and a loaded item
// without stored margins agree.
const RECT kDefaultMargins = {TKP_THEME_DEFAULT, TKP_THEME_DEFAULT, TKP_THEME_DEFAULT, TKP_THEME_DEFAULT};
// A property is exchanged only when the schema is strictly greater than its threshold: at schema 9
// the auto-height flag is exchanged but the drag text is not.
const int kSchemaDragText = 9;
const int kSchemaAutoHeight = 8;
const int kSchemaTextColor = 17;
// Where a hosted window is parked while its picture is taken for the animation.
const int kOffscreen = -32000;

} // namespace

CTKPTaskPanelGroupItem::CTKPTaskPanelGroupItem() : m_rcMargins(kDefaultMargins)
{
    // A new item is plain text until SetControlHandle or the owner changes its type.
    m_nType = tkpItemTypeText;
}

CTKPTaskPanelGroupItem::~CTKPTaskPanelGroupItem()
{
    FreePreview();
}

CTKPTaskPanelGroup* CTKPTaskPanelGroupItem::GetParentGroup() const
{
    // Null while the item is in no collection; the dynamic_cast also gives null when the
    // collection's owner is not a group.
    if (m_pItems == nullptr)
        return nullptr;
    return dynamic_cast<CTKPTaskPanelGroup*>(m_pItems->GetOwner());
}

// Converts the group-relative m_rcItem into panel content coordinates. For example, an item at
// (4,10) in a group whose client starts at (8,100), with items scrolled by 30, gives a top-left of
// (12,80). An empty rectangle is returned when there is no group or it is collapsed, so such items
// never hit.
CRect CTKPTaskPanelGroupItem::GetHitTestRect() const
{
    CTKPTaskPanelGroup* group = GetParentGroup();
    if (group == nullptr || !group->IsExpanded())
        return CRect(0, 0, 0, 0);
    CRect rect = m_rcItem;
    const CRect client = group->GetClientRect();
    rect.OffsetRect(client.left, client.top - group->GetItemScrollY());
    return rect;
}

void CTKPTaskPanelGroupItem::ExchangeProperties(CTKPPropExchange* px)
{
    CTKPTaskPanelItem::ExchangeProperties(px);
    // Margins and size pass through RECT and SIZE locals because the exchange helpers take those
    // plain types.
    RECT margins = m_rcMargins;
    ExchangePropRect(px, L"Margins", margins, kDefaultMargins);
    m_rcMargins = margins;
    ExchangePropBool(px, L"Bold", m_bBold, FALSE);
    // Read into a local so that loading can route the value through SetItemSelected instead of
    // writing the flag directly.
    BOOL selected = m_bSelected;
    ExchangePropBool(px, L"Selected", selected, FALSE);
    SIZE size = m_szItem;
    ExchangePropSize(px, L"ItemSize", size, CSize(0, 0));
    m_szItem = size;
    if (px->GetSchema() > kSchemaDragText)
        ExchangePropString(px, L"DragText", m_strDragText, L"");
    if (px->GetSchema() > kSchemaAutoHeight)
        ExchangePropBool(px, L"AutoHeight", m_bAutoHeight, FALSE);
    if (px->GetSchema() > kSchemaTextColor) {
        // The colour travels as an int; its default of -1 matches the member's initial
        // COLORREF(-1).
        int colour = static_cast<int>(m_clrText);
        ExchangePropInt(px, L"TextColor", colour, -1);
        m_clrText = static_cast<COLORREF>(colour);
    }
    if (px->IsLoading()) {
        // A stored type can only name the kinds a group item has; a hosted window never comes back.
        if (m_nType != tkpItemTypeLink && m_nType != tkpItemTypeText)
            m_nType = tkpItemTypeText;
        // Clearing the flag first makes SetItemSelected(TRUE) see a change and redraw;
        // SetItemSelected(FALSE) is then a no-op.
        m_bSelected = FALSE;
        // In selection-is-focus mode selecting focuses, which tells the owner: an item read
        // outside any collection (a dropped one) keeps the flag until it is in place.
        if (m_pItems == nullptr && m_pPanel != nullptr && m_pPanel->IsSingleSelection())
            m_bSelectionPending = selected;
        else
            SetItemSelected(selected);
    }
}

// One-shot: the flag is cleared before selecting, so a nested call made while the owner handles
// the focus change returns early.
void CTKPTaskPanelGroupItem::ApplyPendingSelection()
{
    if (!m_bSelectionPending)
        return;
    m_bSelectionPending = FALSE;
    SetItemSelected(TRUE);
}

// Hides the hosted window and forgets its handle without destroying it, so later placement calls
// no longer move it.
void CTKPTaskPanelGroupItem::OnRemoved()
{
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        ::ShowWindow(m_hWnd, SW_HIDE);
    m_hWnd = nullptr;
    FreePreview();
}

// Three paths. In the images layout the cell is taken as given. A fixed size or a hosted window
// uses cx, or the full deflated width when cx is 0, and cy as height. Otherwise the paint manager
// measures the item by calling DrawGroupItem with drawing off. Example: rect (0,0,200,…), margins
// (4,2,4,…), size (0,24) gives (4,2,196,26).
CRect CTKPTaskPanelGroupItem::OnReposition(CDC* dc, CRect rect)
{
    CTKPTaskPanelGroup* group = GetParentGroup();
    if (group != nullptr && group->GetItemLayout() == tkpItemLayoutImages) {
        m_rcItem = rect;
        return m_rcItem;
    }
    CTKPTaskPanelPaintManager* paint = m_pPanel != nullptr ? m_pPanel->GetPaintManager() : nullptr;
    const CRect margins = paint != nullptr ? paint->GetItemOuterMargins(this) : CRect(0, 0, 0, 0);
    // The bottom is not deflated because the item's own height decides where the next item starts.
    rect.DeflateRect(margins.left, margins.top, margins.right, 0);
    if (m_szItem.cx != 0 || m_szItem.cy != 0 || m_nType == tkpItemTypeControl) {
        const int width = m_szItem.cx != 0 ? m_szItem.cx : rect.Width();
        m_rcItem = CRect(rect.left, rect.top, rect.left + width, rect.top + m_szItem.cy);
        return m_rcItem;
    }
    // With no paint manager the item gets zero height at the current top.
    m_rcItem = paint != nullptr ? paint->DrawGroupItem(dc, this, rect, FALSE)
                                : CRect(rect.left, rect.top, rect.right, rect.top);
    return m_rcItem;
}

void CTKPTaskPanelGroupItem::OnDrawItem(CDC* dc, CRect rect)
{
    // A hosted window paints itself; here only its preview is drawn, while the group animates.
    if (m_nType == tkpItemTypeControl) {
        if (m_hPreview != nullptr)
            DrawPreview(dc, rect);
        return;
    }
    if (m_pPanel != nullptr && m_pPanel->GetPaintManager() != nullptr)
        m_pPanel->GetPaintManager()->DrawGroupItem(dc, this, rect, TRUE);
}

void CTKPTaskPanelGroupItem::SetBold(BOOL bold)
{
    // A change of weight can change the measured size, so the whole panel is repositioned, not
    // just redrawn.
    if (m_bBold == bold)
        return;
    m_bBold = bold;
    RepositionPanel();
}

BOOL CTKPTaskPanelGroupItem::IsItemSelected() const
{
    // In single-selection mode the selection is the panel's focus, so m_bSelected is ignored.
    if (m_pPanel != nullptr && m_pPanel->IsSingleSelection())
        return IsItemFocused();
    return m_bSelected;
}

void CTKPTaskPanelGroupItem::SetItemSelected(BOOL selected)
{
    // In single-selection mode, deselecting does nothing, and selecting moves the panel's focus,
    // which notifies the owner.
    if (m_pPanel != nullptr && m_pPanel->IsSingleSelection()) {
        if (selected)
            m_pPanel->SetFocusedItem(this);
        return;
    }
    if (m_bSelected == selected)
        return;
    m_bSelected = selected;
    RedrawPanel();
}

// Marks the item as hosting a window and takes the window's current height; the width stays as
// set, and 0 means the full content width in OnReposition.
void CTKPTaskPanelGroupItem::SetControlHandle(HWND hwnd)
{
    m_hWnd = hwnd;
    m_nType = tkpItemTypeControl;
    if (hwnd != nullptr && ::IsWindow(hwnd)) {
        RECT rect;
        ::GetWindowRect(hwnd, &rect);
        m_szItem.cy = rect.bottom - rect.top;
    }
}

// Falls back to the system window colour when no group or paint manager is present. A transparent
// client yields the end colour of the panel background gradient, matching what shows through the
// group.
COLORREF CTKPTaskPanelGroupItem::GetBackColor() const
{
    CTKPTaskPanelGroup* group = GetParentGroup();
    if (group == nullptr || m_pPanel == nullptr || m_pPanel->GetPaintManager() == nullptr)
        return ::GetSysColor(COLOR_WINDOW);
    CTKPTaskPanelPaintManager* paint = m_pPanel->GetPaintManager();
    CTKPTaskPanelGroupColors* colours = paint->GetGroupColors(group);
    if (colours->IsClientTransparent())
        return paint->m_clrBackground.End().Effective();
    return colours->clrClient.Start().Effective();
}

// Gives panel window coordinates: both the group's item scroll and the panel's scroll are
// subtracted. Width is the client width less the group's client margins and the item margins,
// capped by cx and never negative. For example, 200 − 8 − 8 − 4 − 4 = 176, and cx 100 gives 100.
// Callers must have checked that the group and paint manager exist.
CRect CTKPTaskPanelGroupItem::GetHostedWindowRect() const
{
    CTKPTaskPanelGroup* group = GetParentGroup();
    CTKPTaskPanelPaintManager* paint = m_pPanel->GetPaintManager();
    const CRect client = group->GetClientRect();
    const CRect inner = paint->GetGroupClientMargins(group);
    const CRect margins = paint->GetItemOuterMargins(this);
    CRect rect = m_rcItem;
    rect.OffsetRect(client.left, client.top - group->GetItemScrollY() - m_pPanel->GetScrollOffset());
    int width = client.Width() - inner.left - inner.right - margins.left - margins.right;
    if (m_szItem.cx != 0)
        width = std::min(width, static_cast<int>(m_szItem.cx));
    rect.right = rect.left + std::max(0, width);
    rect.bottom = rect.top + m_szItem.cy;
    return rect;
}

void CTKPTaskPanelGroupItem::PlaceHostedWindow()
{
    if (m_nType != tkpItemTypeControl || m_hWnd == nullptr)
        return;
    // The window may have been destroyed before its item: never move or print a dead handle.
    if (!::IsWindow(m_hWnd)) {
        m_hWnd = nullptr;
        FreePreview();
        return;
    }
    CTKPTaskPanelGroup* group = GetParentGroup();
    if (group == nullptr || m_pPanel == nullptr || m_pPanel->GetPaintManager() == nullptr)
        return;
    // Settled means the animation is over and the group is open, so the live window can stand in
    // its final place.
    const BOOL settled = group->IsVisible() && group->IsExpanded() && !group->IsExpanding() &&
                         group->GetCurrentRect().EqualRect(group->GetTargetRect());
    const CRect rect = GetHostedWindowRect();
    if (settled) {
        FreePreview();
        const CRect client = group->GetClientRect();
        const int top = client.top - m_pPanel->GetScrollOffset();
        // Partly outside the visible client height, with one pixel of slack; in explorer behaviour
        // the window stays shown anyway.
        const BOOL scrolledOut = rect.top < top || rect.bottom > top + client.Height() + 1;
        if (scrolledOut && m_pPanel->GetBehaviour() != tkpBehaviourExplorer) {
            ::ShowWindow(m_hWnd, SW_HIDE);
            return;
        }
        ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
        return;
    }
    // The preview is captured only once per animation, while the group is or becomes open; a
    // collapsed group just hides the window.
    if (group->IsVisible() && (group->IsExpanded() || group->IsExpanding()) && m_hPreview == nullptr)
        CapturePreview(rect);
    ::ShowWindow(m_hWnd, SW_HIDE);
}

// Does nothing for an empty rectangle. The bitmap is first filled with the item's background, so
// unpainted parts match the group. The window is then shown at the preview size far off screen and
// printed: non-client area first, then client with background and children. The bitmap is kept in
// m_hPreview until FreePreview.
void CTKPTaskPanelGroupItem::CapturePreview(const CRect& rect)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    m_hPreview = ::CreateCompatibleBitmap(screen, rect.Width(), rect.Height());
    ::ReleaseDC(nullptr, screen);
    m_szPreview = rect.Size();
    HGDIOBJ old = ::SelectObject(memory, m_hPreview);
    HBRUSH brush = ::CreateSolidBrush(GetBackColor());
    RECT fill = {0, 0, rect.Width(), rect.Height()};
    ::FillRect(memory, &fill, brush);
    ::DeleteObject(brush);
    // Laid out at its size out of view, printed, and hidden again.
    ::SetWindowPos(m_hWnd, nullptr, kOffscreen, kOffscreen, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
    ::SendMessageW(m_hWnd, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_NONCLIENT);
    ::SendMessageW(m_hWnd, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    ::ShowWindow(m_hWnd, SW_HIDE);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

void CTKPTaskPanelGroupItem::DrawPreview(CDC* dc, const CRect& rect)
{
    if (m_hPreview == nullptr)
        return;
    ::DrawStateW(dc->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(m_hPreview), 0, rect.left, rect.top,
                 m_szPreview.cx, m_szPreview.cy, DST_BITMAP | DSS_NORMAL);
}

void CTKPTaskPanelGroupItem::FreePreview()
{
    // Safe to call repeatedly; the handle is cleared either way.
    if (m_hPreview != nullptr)
        ::DeleteObject(m_hPreview);
    m_hPreview = nullptr;
}

// ---- accessibility ----

long CTKPTaskPanelGroupItem::GetAccessibleState() const
{
    // Group items are always selectable. Outside explorer behaviour, an item in an open group is
    // reported invisible when it lies before the group's scroll offset or its bottom falls below
    // the group's client area.
    long state = CTKPTaskPanelItem::GetAccessibleState() | STATE_SYSTEM_SELECTABLE;
    if (IsItemSelected())
        state |= STATE_SYSTEM_SELECTED;
    CTKPTaskPanelGroup* group = GetParentGroup();
    if (group != nullptr && group->IsExpanded() && m_pPanel != nullptr &&
        m_pPanel->GetBehaviour() != tkpBehaviourExplorer) {
        const int index = m_pItems->IndexOf(this);
        if (index < group->GetOffsetItem() || GetHitTestRect().bottom > group->GetClientRect().bottom)
            state |= STATE_SYSTEM_INVISIBLE;
    }
    return state;
}

HRESULT CTKPTaskPanelGroupItem::get_accState(VARIANT child, VARIANT* state)
{
    return CTKPTaskPanelItem::get_accState(child, state);
}

HRESULT CTKPTaskPanelGroupItem::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (GetChildIdFromVariant(&child) != CHILDID_SELF || action == nullptr)
        return E_INVALIDARG;
    *action = ::SysAllocString(L"Click");
    return S_OK;
}

HRESULT CTKPTaskPanelGroupItem::accDoDefaultAction(VARIANT child)
{
    if (GetChildIdFromVariant(&child) != CHILDID_SELF)
        return E_INVALIDARG;
    // The extra reference keeps this item alive while the owner handles the focus change. The
    // click is sent only if the item is still in a collection.
    if (m_pPanel == nullptr)
        return S_FALSE;
    // The owner may remove the item when told of the focus change.
    InternalAddRef();
    CTKPTaskPanel* panel = m_pPanel;
    if (IsAcceptFocus())
        panel->SetFocusedItem(this);
    if (m_pItems != nullptr)
        panel->NotifyItemClick(this);
    InternalRelease();
    return S_OK;
}

HRESULT CTKPTaskPanelGroupItem::accSelect(long flags, VARIANT child)
{
    if (GetChildIdFromVariant(&child) != CHILDID_SELF)
        return E_INVALIDARG;
    // Taking the selection makes this the group's selected item before the base class handles the
    // remaining flags.
    if ((flags & SELFLAG_TAKESELECTION) != 0) {
        CTKPTaskPanelGroup* group = GetParentGroup();
        if (group != nullptr)
            group->SetSelectedItem(this);
    }
    return CTKPTaskPanelItem::accSelect(flags, child);
}
