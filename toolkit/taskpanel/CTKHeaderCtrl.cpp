/*
 * Implements a themed header control. Paint, layout, erase and settings messages go to the header
 * theme, which reloads its colours and draws. The control keeps the state that the theme reads
 * when painting: the sort column and direction, the hot item, the pressed state and the image
 * lists attached to columns. Hot tracking runs on a short timer that mouse moves start and that
 * stops once the cursor is off every item. Locked columns refuse width changes and hide the resize
 * cursor at their dividers, and auto-fit spreads a width over the unlocked columns. A right click
 * opens either a menu set by SetMenuID or the toolkit's sort-and-align menu; the toolkit menu's
 * commands come back through OnMenuCommand and act on the column under the stored right-click
 * point.
 */
#include "CTKHeaderCtrl.h"
#include "CTKAuxData.h"
#include "CTKHeaderCtrlTheme.h"
#include "CTKHeaderCtrlThemeFactory.h"
#include "CTKPBufferDC.h"
#include "CCursorSource.h"
#include "CTKPImageManager.h"
#include "CTKPPaintManager.h"
#include "CTKPPopupBar.h"
#include "ContextPopupTracking.h"
#include "CTKPResourceManager.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CTKHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CTKHeaderCtrl, CHeaderCtrl)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(HDM_LAYOUT, OnLayout)
    ON_WM_SETTINGCHANGE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_NOTIFY_REFLECT_EX(HDN_ITEMCHANGINGW, OnItemChanging)
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_RBUTTONDOWN()
    ON_COMMAND_RANGE(CTKHeaderCtrl::kSortAscending, CTKHeaderCtrl::kAlignRight, OnMenuCommand)
END_MESSAGE_MAP()

namespace {

// Polling period of the hot-tracking timer, kept short so the hot item follows the cursor closely.
const UINT kHotIntervalMs = 10;
// A parent list with this style gets no right-click menu from OnRButtonDown.
const DWORD kNoSortHeaderStyle = LVS_NOSORTHEADER;

struct AlignmentCommand {
    UINT command;
    int format;
};
// Maps each alignment command to its list-column format. It is used both to check the current
// alignment in the menu and to turn a chosen command back into a format.
const AlignmentCommand kAlignmentCommands[] = {
    {CTKHeaderCtrl::kAlignLeft, LVCFMT_LEFT},
    {CTKHeaderCtrl::kAlignCenter, LVCFMT_CENTER},
    {CTKHeaderCtrl::kAlignRight, LVCFMT_RIGHT},
};

} // namespace

// Passes the header theme factory's runtime class to the style host.
CTKHeaderCtrl::CTKHeaderCtrl() : CTKThemeManagerStyleHost(RUNTIME_CLASS(CTKHeaderCtrlThemeFactory)) {}

CTKHeaderCtrl::~CTKHeaderCtrl()
{
    // The header owns every image list stored in m_itemImages, so whatever is left is destroyed
    // here.
    for (auto& entry : m_itemImages)
        ImageList_Destroy(entry.second);
}

CTKHeaderCtrlTheme* CTKHeaderCtrl::GetTheme()
{
    // The static fallback keeps GetTheme from returning null when the shared style is missing or
    // is not a header theme. Every header without a header theme uses this same object.
    static CTKHeaderCtrlTheme fallback;
    CTKHeaderCtrlTheme* theme = dynamic_cast<CTKHeaderCtrlTheme*>(GetSharedStyle());
    return theme != nullptr ? theme : &fallback;
}

// When the style changes, the theme's colours are reloaded first; the layout is rerun only once a
// window exists.
void CTKHeaderCtrl::OnThemeChanged()
{
    GetTheme()->RefreshMetrics();
    if (GetSafeHwnd() != nullptr)
        RecalcLayout();
}

void CTKHeaderCtrl::PreSubclassWindow()
{
    CHeaderCtrl::PreSubclassWindow();
    // m_bRTL is set only here, when the window is attached. OnSetCursor uses it to decide which
    // half of an item counts as the near one.
    ReadTextDirection();
    GetTheme()->RefreshMetrics();
    // Decides whether drawing takes the visual-style path. This needs the HWND, so it runs after
    // subclassing.
    GetTheme()->UseWinXPThemes(this);
}

void CTKHeaderCtrl::ReadTextDirection()
{
    HDC dc = ::GetDC(m_hWnd);
    // TA_RTLREADING on the window's DC marks right-to-left reading order.
    m_bRTL = (::GetTextAlign(dc) & TA_RTLREADING) != 0;
    ::ReleaseDC(m_hWnd, dc);
}

// ---- items, sorting, fonts ----

BOOL CTKHeaderCtrl::IsItemPressed(int item) const
{
    // An item counts as pressed while the left button is down and the last press or move point is
    // still over it. Dragging off the item while holding the button makes it unpressed.
    return m_bLBtnDown && HitTest(m_ptMouse.x, m_ptMouse.y) == item;
}

int CTKHeaderCtrl::HitTest(int x, int y) const
{
    HDHITTESTINFO info = {};
    info.pt.x = x;
    info.pt.y = y;
    const int item = CHeaderCtrl::HitTest(&info);
    // Returns -1 when the base returns a negative index and also when the flags show the point is
    // off the items. For example, a point left of the first item has HHT_TOLEFT set and gives -1.
    if (item < 0 || (info.flags & (HHT_NOWHERE | HHT_ABOVE | HHT_BELOW | HHT_TOLEFT | HHT_TORIGHT)))
        return -1;
    return item;
}

int CTKHeaderCtrl::SetSortImage(int column, BOOL ascending)
{
    // Stores the new column and direction and redraws at once so the arrow moves. Column -1 shows
    // no arrow, since DrawItem matches it against no item.
    const int previous = m_nSortColumn;
    m_nSortColumn = column;
    m_bAscending = ascending;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    return previous;
}

int CTKHeaderCtrl::GetSortImage(BOOL& ascending) const
{
    ascending = m_bAscending;
    return m_nSortColumn;
}

void CTKHeaderCtrl::SetFontBold(BOOL bold)
{
    CTKAuxData& aux = AuxDataInstance();
    // Switches between the shared bold and normal fonts. lParam FALSE leaves the redraw to the
    // caller, as InitializeHeader does.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>((bold ? aux.fontBold : aux.fontNormal).GetSafeHandle()), FALSE);
}

void CTKHeaderCtrl::InitializeHeader(BOOL bold)
{
    SetFontBold(bold);
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CTKHeaderCtrl::SetMenuID(UINT menuId, int subMenu)
{
    m_nMenuID = menuId;
    m_nMenuSubIndex = subMenu;
}

void CTKHeaderCtrl::ShowSortArrow(BOOL show)
{
    CTKHeaderCtrlTheme* theme = GetTheme();
    DWORD style = theme->GetDrawStyle();
    // The sort arrow is a flag in the theme's draw style; SetDrawStyle then re-checks visual
    // styles and redraws this header.
    style = show ? (style | CTKHeaderCtrlTheme::kStyleSortArrows) : (style & ~CTKHeaderCtrlTheme::kStyleSortArrows);
    theme->SetDrawStyle(style, this);
}

void CTKHeaderCtrl::RecalcLayout()
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    CRect client;
    parent->GetClientRect(&client);
    WINDOWPOS pos = {};
    HDLAYOUT layout = {&client, &pos};
    // Asks the header to lay itself out within the parent's client area, then applies the
    // resulting position without changing the z-order.
    Layout(&layout);
    SetWindowPos(CWnd::FromHandle(pos.hwndInsertAfter), pos.x, pos.y, pos.cx, pos.cy, pos.flags | SWP_NOZORDER);
    // The parent lays its children out again on a size change: one pixel taller and back.
    CRect frame;
    parent->GetWindowRect(&frame);
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    parent->SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height() + 1, flags);
    parent->SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height(), flags);
}

// ---- locked columns and fitting ----

void CTKHeaderCtrl::LockColumn(int column, BOOL lock)
{
    // Locking a column twice or unlocking an unknown column does nothing, so the vector holds each
    // column at most once.
    auto found = std::find(m_lockedColumns.begin(), m_lockedColumns.end(), column);
    if (lock && found == m_lockedColumns.end())
        m_lockedColumns.push_back(column);
    else if (!lock && found != m_lockedColumns.end())
        m_lockedColumns.erase(found);
}

BOOL CTKHeaderCtrl::IsColumnLocked(int column) const
{
    return std::find(m_lockedColumns.begin(), m_lockedColumns.end(), column) != m_lockedColumns.end();
}

int CTKHeaderCtrl::GetLockedWidth() const
{
    int width = 0;
    // Sums the current widths of the locked columns. A locked index with no item makes GetItemRect
    // fail and adds nothing.
    for (int column : m_lockedColumns) {
        CRect rect;
        if (GetItemRect(column, &rect))
            width += rect.Width();
    }
    return width;
}

void CTKHeaderCtrl::ResizeColumnsToFit(int width)
{
    const int count = GetItemCount();
    const int unlocked = count - GetLockedCount();
    if (unlocked <= 0)
        return;
    // Every unlocked column gets the same share and the rest of the integer division is dropped.
    // For example, width 305 with 5 items of which 2 are locked gives each = 101 and leaves 2
    // pixels unused.
    const int each = width / unlocked;
    // A share at or below m_nMinWidth leaves every width unchanged rather than pushing columns
    // down to the minimum.
    if (each <= m_nMinWidth)
        return;
    for (int column = 0; column < count; ++column) {
        if (IsColumnLocked(column))
            continue;
        HDITEM item = {};
        item.mask = HDI_WIDTH;
        item.cxy = each;
        SetItem(column, &item);
    }
}

void CTKHeaderCtrl::FitFieldWidths(int width)
{
    // A width of zero or less means the header's own window width is used.
    if (width <= 0) {
        CRect window;
        GetWindowRect(&window);
        width = window.Width();
    }
    HWND parent = ::GetParent(m_hWnd);
    // When the parent shows a vertical scroll bar, its width is taken off so the columns end
    // before it.
    if (parent != nullptr && (::GetWindowLongW(parent, GWL_STYLE) & WS_VSCROLL))
        width -= ::GetSystemMetrics(SM_CXVSCROLL);
    // Locked columns keep their widths, and the unlocked ones share what remains.
    ResizeColumnsToFit(width - GetLockedWidth());
}

void CTKHeaderCtrl::OnWindowPosChanging(WINDOWPOS* pos)
{
    CHeaderCtrl::OnWindowPosChanging(pos);
    // Auto-fit reacts to the header's own size change, and only when a size is actually being set.
    if (!m_bAutoFit || (pos->flags & SWP_NOSIZE))
        return;
    CRect window;
    GetWindowRect(&window);
    HWND parent = ::GetParent(m_hWnd);
    // Fitting runs only when the width really changes, and it is skipped while the parent holds
    // mouse capture.
    if (pos->cx != window.Width() && (parent == nullptr || ::GetCapture() != parent))
        FitFieldWidths(pos->cx);
}

BOOL CTKHeaderCtrl::OnItemChanging(NMHDR* header, LRESULT* result)
{
    // This is a reflected notification. Returning TRUE with *result TRUE vetoes the change and
    // keeps it from the parent; returning FALSE lets it through.
    const NMHEADERW* change = reinterpret_cast<const NMHEADERW*>(header);
    // Only width changes are checked; any other item change passes.
    if (change->pitem == nullptr || !(change->pitem->mask & HDI_WIDTH))
        return FALSE;
    // Widths are refused for locked columns and below the minimum. For example, with a minimum of
    // 20, a drag to 15 is blocked.
    if (IsColumnLocked(change->iItem) || change->pitem->cxy < m_nMinWidth) {
        *result = TRUE;
        return TRUE;
    }
    return FALSE;
}

BOOL CTKHeaderCtrl::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // The check is needed only when some column is locked; otherwise the header's own cursor
    // handling applies.
    if (!m_lockedColumns.empty() && hitTest == HTCLIENT) {
        POINT cursor = CCursorSource::Current().Position();
        ::ScreenToClient(m_hWnd, &cursor);
        const int count = GetItemCount();
        // Items are walked in display order, because a divider's neighbour is the previous visible
        // item, not the previous index.
        for (int order = 0; order < count; ++order) {
            const int column = OrderToIndex(order);
            CRect rect;
            if (!GetItemRect(column, &rect) || !rect.PtInRect(cursor))
                continue;
            // The divider at the near edge belongs to the neighbour before this item.
            const bool nearHalf = m_bRTL ? cursor.x >= rect.CenterPoint().x : cursor.x < rect.CenterPoint().x;
            const int neighbour = order > 0 ? OrderToIndex(order - 1) : -1;
            // An arrow cursor replaces the resize cursor over a locked item, and over the near
            // half of an item whose previous neighbour is locked.
            if (IsColumnLocked(column) || (nearHalf && neighbour >= 0 && IsColumnLocked(neighbour))) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
                return TRUE;
            }
            // Only the item under the cursor is tested; the loop stops after it.
            break;
        }
    }
    return CHeaderCtrl::OnSetCursor(wnd, hitTest, message);
}

// ---- painting and layout ----

void CTKHeaderCtrl::Draw(CDC* dc)
{
    GetTheme()->DrawHeader(dc, this);
}

void CTKHeaderCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Draws into a CTKPBufferDC over the client rectangle rather than straight into the paint DC.
    CTKPBufferDC buffer(paint.GetSafeHdc(), client);
    Draw(&buffer);
}

void CTKHeaderCtrl::OnPrintClient(CDC* dc, UINT flags)
{
    (void)flags;
    // WM_PRINTCLIENT draws straight into the given DC, whatever the flags are.
    Draw(dc);
}

BOOL CTKHeaderCtrl::OnEraseBkgnd(CDC* dc)
{
    (void)dc;
    return TRUE;   // the paint fills the whole header
}

LRESULT CTKHeaderCtrl::OnLayout(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    // The theme may take over HDM_LAYOUT by returning TRUE. The base theme returns FALSE, so the
    // default header layout runs.
    if (GetTheme()->Layout(reinterpret_cast<LPHDLAYOUT>(lParam), this))
        return TRUE;
    return Default();
}

void CTKHeaderCtrl::OnSettingChange(UINT flags, LPCTSTR section)
{
    // Colours are reloaded before the base handler so that later painting uses the new system
    // values.
    GetTheme()->RefreshMetrics();
    CHeaderCtrl::OnSettingChange(flags, section);
}

void CTKHeaderCtrl::OnSysColorChange()
{
    GetTheme()->RefreshMetrics();
    CHeaderCtrl::OnSysColorChange();
}

void CTKHeaderCtrl::OnDestroy()
{
    // Stops hot tracking, then lets the theme release the column image lists while the window and
    // its items still exist, before the base handler runs.
    KillTimer(kHotTimer);
    GetTheme()->CleanUp(this);
    CHeaderCtrl::OnDestroy();
}

HIMAGELIST CTKHeaderCtrl::GetItemImageList(int column) const
{
    auto found = m_itemImages.find(column);
    return found != m_itemImages.end() ? found->second : nullptr;
}

void CTKHeaderCtrl::SetItemImageList(int column, HIMAGELIST images)
{
    // Replaces a column's image list. The old one is destroyed unless it is the same handle, and
    // passing nullptr just removes the entry. The header owns the list it is given.
    auto found = m_itemImages.find(column);
    if (found != m_itemImages.end()) {
        if (found->second != images)
            ImageList_Destroy(found->second);
        m_itemImages.erase(found);
    }
    if (images != nullptr)
        m_itemImages[column] = images;
}

// ---- mouse ----

void CTKHeaderCtrl::OnMouseMove(UINT flags, CPoint point)
{
    m_ptMouse = point;
    // Each move re-arms the timer, since SetTimer with the same id restarts it. OnTimer stops the
    // timer once the cursor is off every item.
    if (GetTheme()->GetDrawStyle() & CTKHeaderCtrlTheme::kStyleHotTracking)
        SetTimer(kHotTimer, kHotIntervalMs, nullptr);
    CHeaderCtrl::OnMouseMove(flags, point);
}

void CTKHeaderCtrl::OnTimer(UINT_PTR id)
{
    if (id != kHotTimer) {
        CHeaderCtrl::OnTimer(id);
        return;
    }
    // The cursor is read here instead of using m_ptMouse, because no mouse move arrives once the
    // cursor has left the header.
    POINT cursor = CCursorSource::Current().Position();
    ::ScreenToClient(m_hWnd, &cursor);
    CRect client;
    GetClientRect(&client);
    // A point outside the client rectangle counts as no item, so leaving the header clears the hot
    // item and stops the timer.
    const int item = client.PtInRect(cursor) ? HitTest(cursor.x, cursor.y) : -1;
    if (item == -1) {
        KillTimer(kHotTimer);
        if (m_nHotItem != -1) {
            m_nHotItem = -1;
            Invalidate(FALSE);
        }
    } else if (item != m_nHotItem) {
        m_nHotItem = item;
        Invalidate(FALSE);
    }
}

void CTKHeaderCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    m_bLBtnDown = TRUE;
    // The press point is stored so that IsItemPressed tests it until the next mouse move.
    m_ptMouse = point;
    CHeaderCtrl::OnLButtonDown(flags, point);
}

void CTKHeaderCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    m_bLBtnDown = FALSE;
    CHeaderCtrl::OnLButtonUp(flags, point);
}

// ---- context menu ----

BOOL CTKHeaderCtrl::ParentIsList() const
{
    // FromHandlePermanent finds only parents that have an MFC object attached, so a plain Win32
    // list is not recognised and gets no alignment marks.
    CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    return parent != nullptr && (parent->IsKindOf(RUNTIME_CLASS(CListCtrl)) || parent->IsKindOf(RUNTIME_CLASS(CListView)));
}

int CTKHeaderCtrl::ColumnAlignment(int column) const
{
    LVCOLUMNW info = {};
    info.mask = LVCF_FMT;
    ::SendMessageW(::GetParent(m_hWnd), LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&info));
    // Asks the parent list for the column format and keeps only the justification bits, so the
    // result can be compared with kAlignmentCommands.
    return info.fmt & LVCFMT_JUSTIFYMASK;
}

void CTKHeaderCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    // Stored first so that the menu commands, which are handled later, act on the column that was
    // clicked.
    m_ptRClick = point;
    HWND parent = ::GetParent(m_hWnd);
    // When menus are off, or the parent list has LVS_NOSORTHEADER, the default right-click
    // handling runs instead.
    if (!m_bEnableMenus || (parent != nullptr && (::GetWindowLongW(parent, GWL_STYLE) & kNoSortHeaderStyle))) {
        CHeaderCtrl::OnRButtonDown(flags, point);
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    // A menu set by SetMenuID takes priority over the toolkit menu. Its commands go to the owner,
    // or to the parent when there is no owner. If the menu fails to load, the click is dropped.
    if (m_nMenuID != 0) {
        CMenu menu;
        if (!menu.LoadMenu(m_nMenuID))
            return;
        CMenu* popup = menu.GetSubMenu(m_nMenuSubIndex);
        CWnd* target = GetOwner();
        if (popup != nullptr)
            TrackContextMenu(popup, screen, target != nullptr ? target : GetParent());
        return;
    }
    // The toolkit menu needs a column under the point, so a click past the last item shows
    // nothing.
    const int item = HitTest(point.x, point.y);
    if (item != -1)
        ShowToolkitMenu(item, screen);
}

void CTKHeaderCtrl::ShowToolkitMenu(int item, CPoint screenPoint)
{
    CMenu menu;
    if (!GetThreadResourceManager()->LoadMenu(&menu, kMenuId))
        return;
    CMenu* popup = menu.GetSubMenu(kMenuSubIndex);
    if (popup == nullptr)
        return;
    // The current direction is checked only when the clicked column is the sort column.
    if (item == m_nSortColumn)
        popup->CheckMenuItem(m_bAscending ? kSortAscending : kSortDescending, MF_BYCOMMAND | MF_CHECKED);
    // Alignment marks need LVM_GETCOLUMNW, so they are shown only when the parent is a list.
    if (ParentIsList()) {
        const int alignment = ColumnAlignment(item);
        for (const AlignmentCommand& entry : kAlignmentCommands) {
            if (entry.format == alignment)
                popup->CheckMenuItem(entry.command, MF_BYCOMMAND | MF_CHECKED);
        }
    }
    TrackToolkitPopup(popup, screenPoint);
}

void CTKHeaderCtrl::TrackToolkitPopup(CMenu* menu, CPoint screenPoint)
{
    // The popup bar needs a command-bar look; without one the Windows menu shows.
    if (GetGlobalPaintManager() == nullptr) {
        // The plain menu sends its command to this header, where OnMenuCommand handles it.
        TrackContextMenu(menu, screenPoint, this);
        return;
    }
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(nullptr);
    CTKPImageManager* images = new CTKPImageManager();
    // The popup bar gets a new image manager loaded with that toolbar's icons; its commands go
    // back to this header.
    images->SetIconsFromToolBar(kMenuImagesId);
    popup->SetImageManager(images);
    if (popup->LoadMenu(menu, TRUE))
        TrackPopupBar(popup, kTrackRightButton | kTrackNoNotify, screenPoint.x, screenPoint.y, this, nullptr, this);
    // The bar is released at the end whether or not the menu loaded.
    popup->InternalRelease();
}

void CTKHeaderCtrl::TrackContextMenu(CMenu* popup, CPoint screenPoint, CWnd* target)
{
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, target);
}

void CTKHeaderCtrl::OnMenuCommand(UINT id)
{
    // Ids in the command range are either one of the two sort commands or one of the alignment
    // commands.
    if (id == kSortAscending || id == kSortDescending) {
        SortFromMenu(id == kSortAscending);
        return;
    }
    for (const AlignmentCommand& entry : kAlignmentCommands) {
        if (entry.command == id)
            SetAlignment(entry.format);
    }
}

void CTKHeaderCtrl::SortFromMenu(BOOL ascending)
{
    const int item = HitTest(m_ptRClick.x, m_ptRClick.y);
    // Choosing the direction already in force on the sort column does nothing, so no extra sort
    // notification is sent.
    if (item == -1 || (item == m_nSortColumn && m_bAscending == ascending))
        return;
    // The state is set before notifying, so anything that answers the click and calls GetSortImage
    // sees the new column and direction.
    m_nSortColumn = item;
    m_bAscending = ascending;
    NMHEADERW notify = {};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    notify.hdr.code = HDN_ITEMCLICKW;
    notify.iItem = item;
    // kClickFromMenu in iButton lets receivers tell this menu click apart from a real click on the
    // item.
    notify.iButton = kClickFromMenu;
    HWND parent = ::GetParent(m_hWnd);
    if (parent == nullptr)
        return;
    ::SendMessageW(parent, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
    // The same notification then goes to every descendant of the parent, at any depth, that has an
    // MFC object attached.
    CWnd::SendMessageToDescendants(parent, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify), TRUE, TRUE);
}

void CTKHeaderCtrl::SetAlignment(int format)
{
    const int item = HitTest(m_ptRClick.x, m_ptRClick.y);
    HWND parent = ::GetParent(m_hWnd);
    if (item == -1 || parent == nullptr)
        return;
    LVCOLUMNW info = {};
    info.mask = LVCF_FMT;
    ::SendMessageW(parent, LVM_GETCOLUMNW, item, reinterpret_cast<LPARAM>(&info));
    // Only the justification bits are replaced; every other format flag of the column is kept.
    info.fmt = (info.fmt & ~LVCFMT_JUSTIFYMASK) | (format & LVCFMT_JUSTIFYMASK);
    ::SendMessageW(parent, LVM_SETCOLUMNW, item, reinterpret_cast<LPARAM>(&info));
    ::InvalidateRect(parent, nullptr, TRUE);
}
