/*
 * Shows an MDI frame's child windows as tabs in one or more groups, drawn on a window created over
 * the MDI client's rectangle and placed beneath it. Attach subclasses the client, and WatchChild
 * subclasses each child, so that creation, destruction, activation, caption changes and maximise
 * or restore requests reach SyncChildren, OnChildCreated, OnChildDestroyed, SyncSelection and the
 * in-group maximise code. LayoutWorkspaces divides this window among the groups through m_split.
 * PlaceMdiClient then fits the MDI client to the active group's page, or, with several groups,
 * spreads it over all of them and clips it to their pages. The m_refreshing and m_placing flags
 * stop reentry, because moving and activating children brings control back into this code.
 */
#include "CTKPTabClientWnd.h"
#include "CCursorSource.h"

#include "AfxFrameIds.h"
#include "CTKPTabClientWorkspace.h"
#include "CTKPTabPaintManager.h"

#include <algorithm>
#include <commctrl.h>

IMPLEMENT_DYNAMIC(CTKPTabClientWnd, CWnd)

namespace {
// Posted to this window when a child got maximised behind our back while several groups show.
const UINT kPlaceChildrenMessage = WM_USER + 0x41;
} // namespace

BEGIN_MESSAGE_MAP(CTKPTabClientWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSELEAVE()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_CAPTURECHANGED()
    ON_MESSAGE(kPlaceChildrenMessage, OnPlaceChildren)
    ON_COMMAND_RANGE(CTKPTabClientWnd::kCommandPreviousGroup, CTKPTabClientWnd::kCommandNewSideBySideGroup,
                     OnWorkspaceCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CTKPTabClientWnd::kCommandPreviousGroup, CTKPTabClientWnd::kCommandNewSideBySideGroup,
                               OnUpdateWorkspaceCommand)
END_MESSAGE_MAP()

namespace {
// Both subclass procedures use this id, and every RemoveWindowSubclass call must pass the same id.
const UINT_PTR kSubclassId = 0x7AB5;
// The MDI client leaves the left-over pane's id to this window while attached.
const int kMdiClientIdWhileAttached = AFX_IDW_PANE_FIRST + 0xFF;
// GetWindowTextW cuts longer titles to 255 characters plus the terminator.
const int kMaxTitle = 256;
// The low four bits of a system command are the system's own.
const WPARAM kSystemCommandMask = 0xFFF0;

// Clears a flag when the scope ends, however it ends.
class FlagGuard {
public:
    // Raising the flag on entry makes a reentrant call see it and return early.
    explicit FlagGuard(BOOL& flag) : m_flag(flag) { m_flag = TRUE; }
    ~FlagGuard() { m_flag = FALSE; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    BOOL& m_flag;
};
} // namespace

// A first group exists from the start, because NewChildWorkspace falls back to
// m_workspaces.front().
CTKPTabClientWnd::CTKPTabClientWnd() : m_paintManager(new CTKPTabPaintManager())
{
    m_workspaces.emplace_back(new CTKPTabClientWorkspace(this));
}

CTKPTabClientWnd::~CTKPTabClientWnd()
{
    // The window is destroyed first, so OnDestroy removes the subclasses and regions while the
    // workspaces still exist. The paint manager is released with InternalRelease, not deleted.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    m_workspaces.clear();
    m_paintManager->InternalRelease();
}

BOOL CTKPTabClientWnd::Attach(CMDIFrameWnd* frame, BOOL grouping)
{
    // Fails when the frame has no MDI client, or when this window already exists, meaning it is
    // already attached.
    if (frame == nullptr || frame->m_hWndMDIClient == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    m_frame = frame;
    m_grouping = grouping;
    m_mdiClient = frame->m_hWndMDIClient;
    // The client's own id is kept so that OnDestroy can give it back.
    m_mdiClientId = ::GetDlgCtrlID(m_mdiClient);
    CRect rect;
    ::GetWindowRect(m_mdiClient, &rect);
    ::MapWindowPoints(nullptr, frame->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW)), L"", style, rect, frame,
                  AFX_IDW_PANE_FIRST)) {
        // The object goes back to its detached state, so a later Attach can try again.
        m_frame = nullptr;
        m_mdiClient = nullptr;
        return FALSE;
    }
    ::SetWindowLongPtrW(m_mdiClient, GWLP_ID, kMdiClientIdWhileAttached);
    ::SetWindowLongPtrW(m_mdiClient, GWL_STYLE, ::GetWindowLongPtrW(m_mdiClient, GWL_STYLE) | WS_CLIPSIBLINGS);
    ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetWindowSubclass(m_mdiClient, ClientSubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // Adopts the children that existed before attaching. RecalcLayout then sizes this window as
    // the frame's pane, and Refresh lays out the groups and places the client.
    SyncChildren();
    m_frame->RecalcLayout(FALSE);
    Refresh(FALSE);
    return TRUE;
}

// All the undoing happens in OnDestroy.
void CTKPTabClientWnd::Detach()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// Undoes Attach: it unhooks the client and each of its current children, gives the client its id
// back and removes every window region this code set.
void CTKPTabClientWnd::OnDestroy()
{
    if (m_mdiClient != nullptr && ::IsWindow(m_mdiClient)) {
        ::RemoveWindowSubclass(m_mdiClient, ClientSubclassProc, kSubclassId);
        for (HWND child = ::GetWindow(m_mdiClient, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
            ::RemoveWindowSubclass(child, ChildSubclassProc, kSubclassId);
        ::SetWindowLongPtrW(m_mdiClient, GWLP_ID, m_mdiClientId);
        // This must run before the items are deleted below, because it finds the children through
        // the workspaces' items.
        ClearChildRegions();
        if (m_mdiClientClipped)
            ::SetWindowRgn(m_mdiClient, nullptr, TRUE);
        m_mdiClientClipped = FALSE;
    }
    // The items are deleted, but the workspaces stay, so the object can be attached again.
    for (auto& workspace : m_workspaces)
        workspace->DeleteAllItems();
    m_activeGroup = nullptr;
    m_maximizedInGroups = FALSE;
    // m_frame is cleared before the base handler runs, so a Refresh reached from here returns at
    // once. The saved pointer is still used afterwards to lay the frame out again.
    CMDIFrameWnd* frame = m_frame;
    m_frame = nullptr;
    m_mdiClient = nullptr;
    CWnd::OnDestroy();
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->RecalcLayout(FALSE);
}

// An index out of range throws instead of returning null.
CTKPTabClientWorkspace* CTKPTabClientWnd::GetWorkspace(int index) const
{
    if (index < 0 || index >= GetWorkspaceCount())
        AfxThrowInvalidArgException();
    return m_workspaces[static_cast<size_t>(index)].get();
}

// Compares pointers only, and returns -1 for a manager that is not one of these groups.
int CTKPTabClientWnd::FindWorkspaceIndex(const CTKPTabManager* workspace) const
{
    for (size_t i = 0; i < m_workspaces.size(); ++i) {
        if (m_workspaces[i].get() == workspace)
            return static_cast<int>(i);
    }
    return -1;
}

// Returns the first group's match, or null for a window that has no tab.
CTKPTabManagerItem* CTKPTabClientWnd::FindItem(HWND window) const
{
    for (const auto& workspace : m_workspaces) {
        if (CTKPTabManagerItem* item = workspace->FindChild(window))
            return item;
    }
    return nullptr;
}

// The new group is appended at the end. LayoutWorkspaces resizes m_split to the new count.
CTKPTabClientWorkspace* CTKPTabClientWnd::AddWorkspace()
{
    m_workspaces.emplace_back(new CTKPTabClientWorkspace(this));
    LayoutWorkspaces();
    return m_workspaces.back().get();
}

CMDIChildWnd* CTKPTabClientWnd::GetActiveChild() const
{
    return m_frame != nullptr ? m_frame->MDIGetActive() : nullptr;
}

// Asks the MDI client directly, and returns null when not attached.
HWND CTKPTabClientWnd::GetActiveChildWindow() const
{
    if (m_mdiClient == nullptr)
        return nullptr;
    return reinterpret_cast<HWND>(::SendMessageW(m_mdiClient, WM_MDIGETACTIVE, 0, 0));
}

void CTKPTabClientWnd::ScreenToWorkspace(CPoint& point) const
{
    // The workspaces have no windows of their own: with or without grouping they share this
    // window's client coordinates.
    if (m_workspaces.empty() || GetSafeHwnd() == nullptr)
        return;
    ::ScreenToClient(m_hWnd, &point);
}

// Does nothing when detached or already refreshing. Otherwise it adopts new children, lays the
// groups out, and replays the cursor position so that each group's hover state matches where the
// mouse now is.
void CTKPTabClientWnd::Refresh(BOOL reposition)
{
    if (m_frame == nullptr || m_refreshing)
        return;
    FlagGuard guard(m_refreshing);
    SyncChildren();
    LayoutWorkspaces();
    if (!m_workspaces.empty()) {
        CPoint cursor = CCursorSource::Current().Position();
        ScreenToWorkspace(cursor);
        for (auto& workspace : m_workspaces)
            workspace->PerformMouseMove(m_hWnd, cursor);
        Invalidate(FALSE);
    }
    // Collapsing the window to zero size makes the RecalcLayout that follows a real size change,
    // so WM_SIZE lays the groups out again.
    if (reposition && m_grouping) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOZORDER);
        m_frame->RecalcLayout(FALSE);
    }
}

// Enabled only with grouping and an active child that has a tab; item gets that tab. For example,
// with 3 groups and the tab in group 0, Previous is off and Next is on.
BOOL CTKPTabClientWnd::IsWorkspaceActionEnabled(UINT command, CTKPTabManagerItem** item) const
{
    if (!m_grouping)
        return FALSE;
    CMDIChildWnd* child = GetActiveChild();
    if (child == nullptr)
        return FALSE;
    CTKPTabManagerItem* tab = FindItem(child->GetSafeHwnd());
    if (tab == nullptr)
        return FALSE;
    if (item != nullptr)
        *item = tab;
    const int index = FindWorkspaceIndex(tab->GetTabManager());
    const int count = GetWorkspaceCount();
    const BOOL severalTabs = tab->GetTabManager()->GetItemCount() > 1;
    switch (command) {
    case kCommandPreviousGroup: return index > 0;
    case kCommandNextGroup: return index < count - 1;
    // A new group needs more than one tab in the current group, so moving one out never leaves it
    // empty. While there are several groups, the new group must also keep the current orientation.
    case kCommandNewStackedGroup: return (count == 1 || m_stackedGroups) && severalTabs;
    case kCommandNewSideBySideGroup: return (count == 1 || !m_stackedGroups) && severalTabs;
    // Commands outside the four group commands report enabled here. ExecuteWorkspaceAction checks
    // the range itself.
    default: return TRUE;
    }
}

BOOL CTKPTabClientWnd::ExecuteWorkspaceAction(UINT command)
{
    CTKPTabManagerItem* item = nullptr;
    if (command < kCommandPreviousGroup || command > kCommandNewSideBySideGroup ||
        !IsWorkspaceActionEnabled(command, &item)) {
        return FALSE;
    }
    const int from = FindWorkspaceIndex(item->GetTabManager());
    switch (command) {
    case kCommandPreviousGroup: return MoveItemToWorkspace(item, from - 1);
    case kCommandNextGroup: return MoveItemToWorkspace(item, from + 1);
    default:
        // Setting the orientation here changes it for every group, which is why
        // IsWorkspaceActionEnabled allows a different orientation only when there is one group.
        m_stackedGroups = command == kCommandNewStackedGroup;
        // The new group goes right after the source, and the tab moves into it.
        InsertWorkspace(from + 1);
        return MoveItemToWorkspace(item, from + 1);
    }
}

// Fails on a null item, a target out of range, an item with no group, or a move to the item's own
// group.
BOOL CTKPTabClientWnd::MoveItemToWorkspace(CTKPTabManagerItem* item, int target)
{
    if (item == nullptr || target < 0 || target >= GetWorkspaceCount())
        return FALSE;
    auto* source = static_cast<CTKPTabClientWorkspace*>(item->GetTabManager());
    const int from = FindWorkspaceIndex(source);
    if (from < 0 || from == target)
        return FALSE;
    // The window is read before DeleteItem, because that call releases the item.
    HWND child = source->GetItemWindow(item);
    source->DeleteItem(item->GetIndex());   // releases the item
    // The target index is still valid here, because the source group is only removed afterwards.
    CTKPTabClientWorkspace* destination = GetWorkspace(target);
    destination->SetSelectedItem(destination->AddChild(child));
    // An emptied source group is dropped unless it is the last group. Otherwise the group gets a
    // selection again if it lost its selected tab.
    if (source->GetItemCount() == 0 && GetWorkspaceCount() > 1)
        RemoveWorkspace(from);
    else
        SelectSomeTab(source);
    LayoutWorkspaces();
    // The child is activated after the layout, so PlaceMdiClient works from the new rectangles.
    ActivateChild(child);
    SyncSelection();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return TRUE;
}

// m_split is first brought to the current count, so index - 1 names an existing part. Example:
// with 2 groups, inserting at 1 splits part 0 and then grows the split to 3 parts.
void CTKPTabClientWnd::InsertWorkspace(int index)
{
    m_split.Resize(GetWorkspaceCount());
    // The new group takes half of the group before it.
    if (index > 0 && index <= GetWorkspaceCount())
        m_split.Split(index - 1);
    m_workspaces.emplace(m_workspaces.begin() + index, new CTKPTabClientWorkspace(this));
    m_split.Resize(GetWorkspaceCount());
}

// m_activeGroup is cleared when it names the removed group, so it never points at a group that is
// gone.
void CTKPTabClientWnd::RemoveWorkspace(int index)
{
    m_split.Resize(GetWorkspaceCount());
    m_split.Remove(index);
    if (m_workspaces[static_cast<size_t>(index)].get() == m_activeGroup)
        m_activeGroup = nullptr;
    m_workspaces.erase(m_workspaces.begin() + index);
}

// Leaves an existing selection alone. Otherwise it selects the last tab, and does nothing when the
// group is empty.
void CTKPTabClientWnd::SelectSomeTab(CTKPTabManager* workspace)
{
    if (workspace->GetSelectedItem() == nullptr && workspace->GetItemCount() > 0)
        workspace->SetSelectedItem(workspace->GetItem(workspace->GetItemCount() - 1));
}

void CTKPTabClientWnd::OnWorkspaceCommand(UINT id)
{
    ExecuteWorkspaceAction(id);
}

void CTKPTabClientWnd::OnUpdateWorkspaceCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsWorkspaceActionEnabled(pCmdUI->m_nID, nullptr));
}

// Stores a count followed by four values for each rectangle, and reads them back in the same
// order.
void CTKPTabClientWnd::SerializeRects(CArchive& ar, std::vector<CRect>& rects)
{
    if (ar.IsStoring()) {
        ar.WriteCount(rects.size());
        for (const CRect& rect : rects)
            ar << rect.left << rect.top << rect.right << rect.bottom;
        return;
    }
    const DWORD_PTR count = ar.ReadCount();
    // The count comes from outside: a damaged file must not make us allocate or loop without end.
    if (count > kMaxSavedRects)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The vector is only cleared after the count passes the check, so a rejected count leaves it
    // unchanged. A read that fails part way leaves it partly filled.
    rects.clear();
    for (DWORD_PTR i = 0; i < count; ++i) {
        CRect rect;
        ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
        rects.push_back(rect);
    }
}

// Without grouping only the first group gets the client area, and the rest get empty rectangles,
// which Draw skips. With several groups each group gets its part of m_split along the split axis.
// For example, a stacked part {104, 200} becomes the rows top + 104 to top + 200 at full width.
void CTKPTabClientWnd::LayoutWorkspaces()
{
    if (GetSafeHwnd() == nullptr || m_workspaces.empty())
        return;
    CRect client;
    GetClientRect(&client);
    const int count = m_grouping ? GetWorkspaceCount() : 1;
    m_split.Resize(count);
    const std::vector<CTKPTabGroupSplit::Part> parts = m_split.Layout(SplitLength());
    for (int i = 0; i < GetWorkspaceCount(); ++i) {
        CRect slice = client;
        if (i >= count) {
            slice.SetRectEmpty();
        } else if (count > 1) {
            const CTKPTabGroupSplit::Part& part = parts[static_cast<size_t>(i)];
            if (m_stackedGroups)
                slice.SetRect(client.left, client.top + part.start, client.right, client.top + part.end);
            else
                slice.SetRect(client.left + part.start, client.top, client.left + part.end, client.bottom);
        }
        m_workspaces[static_cast<size_t>(i)]->SetWorkspaceRect(slice);
        m_workspaces[static_cast<size_t>(i)]->Reposition();
    }
}

// The length that the groups divide among themselves: the height when stacked, the width when side
// by side.
int CTKPTabClientWnd::SplitLength() const
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    return m_stackedGroups ? client.Height() : client.Width();
}

// A bar is the gap between two neighbouring groups' rectangles. Example: side by side, with group
// 0 ending at x 300 and group 1 starting at 304, bar 0 is x 300 to 304 at group 0's height. It is
// empty when one group shows.
CRect CTKPTabClientWnd::GetSplitterRect(int index) const
{
    if (GetSafeHwnd() == nullptr || !ShowsSeveralGroups() || index < 0 || index + 1 >= GetWorkspaceCount())
        return CRect();
    const CRect before = m_workspaces[static_cast<size_t>(index)]->GetWorkspaceRect();
    const CRect after = m_workspaces[static_cast<size_t>(index) + 1]->GetWorkspaceRect();
    if (m_stackedGroups)
        return CRect(before.left, before.bottom, before.right, after.top);
    return CRect(before.right, before.top, after.left, before.bottom);
}

// Returns -1 when only one group shows or the point is outside the client area. Otherwise
// m_split.BarAt gives the bar index at the point's coordinate along the split axis.
int CTKPTabClientWnd::SplitterAt(CPoint point) const
{
    if (!ShowsSeveralGroups())
        return -1;
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    if (!client.PtInRect(point))
        return -1;
    return m_split.BarAt(SplitCoordinate(point), SplitLength());
}

// A screen DC is used for measuring while the tab control is laid out. The MDI client is only
// placed again when the changed group's page matters: with several groups, or when it is the group
// on show.
void CTKPTabClientWnd::RepositionWorkspace(CTKPTabClientWorkspace* workspace)
{
    if (GetSafeHwnd() == nullptr)
        return;
    HDC screen = ::GetDC(m_hWnd);
    m_paintManager->RepositionTabControl(workspace, CDC::FromHandle(screen), workspace->GetWorkspaceRect());
    ::ReleaseDC(m_hWnd, screen);
    if (ShowsSeveralGroups() || workspace == PageWorkspace())
        PlaceMdiClient();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// The group that holds the active child, else the first group, or null when there are no groups.
CTKPTabClientWorkspace* CTKPTabClientWnd::PageWorkspace() const
{
    CTKPTabManagerItem* active = FindItem(GetActiveChildWindow());
    if (active != nullptr)
        return static_cast<CTKPTabClientWorkspace*>(active->GetTabManager());
    return m_workspaces.empty() ? nullptr : m_workspaces.front().get();
}

void CTKPTabClientWnd::PlaceMdiClient()
{
    // Moving and restoring children activates them, which selects tabs and lays out again.
    if (m_placing)
        return;
    FlagGuard guard(m_placing);
    if (ShowsSeveralGroups()) {
        PlaceGroupedChildren();
        return;
    }
    // With one group showing, the client is simply moved onto the page of the group on show.
    CTKPTabClientWorkspace* workspace = PageWorkspace();
    if (m_mdiClient == nullptr || workspace == nullptr || m_frame == nullptr)
        return;
    // Removes the clipping left over from grouped mode, on the client and on its children.
    if (m_mdiClientClipped) {
        ::SetWindowRgn(m_mdiClient, nullptr, TRUE);
        m_mdiClientClipped = FALSE;
        ClearChildRegions();
    }
    // The page is in this window's coordinates. The MDI client is a child of the frame, so the
    // page is mapped into the frame's coordinates.
    CRect page = workspace->GetClientRect();
    ::MapWindowPoints(m_hWnd, m_frame->GetSafeHwnd(), reinterpret_cast<POINT*>(&page), 2);
    ::SetWindowPos(m_mdiClient, nullptr, page.left, page.top, std::max(0, page.Width()), std::max(0, page.Height()),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    // Children maximised within their groups are maximised again in the one group left.
    // Their frames, hidden above and around the pages, come back inside the client for a later
    // restore.
    if (m_maximizedInGroups) {
        // The new size makes the frames reach past the client area, and WM_MDIMAXIMIZE on the
        // active child then maximises it within the single client.
        m_maximizedInGroups = FALSE;
        CRect inside;
        ::GetClientRect(m_mdiClient, &inside);
        for (const auto& group : m_workspaces) {
            for (int i = 0; i < group->GetItemCount(); ++i) {
                ::SetWindowPos(group->GetItemWindow(group->GetItem(i)), nullptr, 0, 0, inside.Width(), inside.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        if (HWND active = GetActiveChildWindow())
            ::SendMessageW(m_mdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(active), 0);
    }
}

void CTKPTabClientWnd::PlaceGroupedChildren()
{
    // Spreads the MDI client over this window's whole client area. The client's origin then
    // matches this window's, so the page rectangles can be used as its region without mapping.
    if (m_mdiClient == nullptr || m_frame == nullptr)
        return;
    // The MDI client spans every group but shows only through their pages, so the tabs and the
    // splitter bars of this window stay visible between them.
    CRect all;
    GetClientRect(&all);
    ::MapWindowPoints(m_hWnd, m_frame->GetSafeHwnd(), reinterpret_cast<POINT*>(&all), 2);
    ::SetWindowPos(m_mdiClient, nullptr, all.left, all.top, all.Width(), all.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The region starts empty and gathers every page that is not empty, so groups laid out to
    // nothing add no area.
    HRGN pages = ::CreateRectRgn(0, 0, 0, 0);
    for (const auto& workspace : m_workspaces) {
        const CRect page = workspace->GetClientRect();
        if (page.IsRectEmpty())
            continue;
        HRGN part = ::CreateRectRgnIndirect(&page);
        ::CombineRgn(pages, pages, part, RGN_OR);
        ::DeleteObject(part);
    }
    ::SetWindowRgn(m_mdiClient, pages, TRUE);   // the window owns the region now
    // Records that the client has a region, so PlaceMdiClient and OnDestroy know to remove it.
    m_mdiClientClipped = TRUE;

    // A child maximised by the MDI client would cover every group: it is restored, and the
    // children count as maximised within their groups instead.
    BOOL maximized = FALSE;
    // With an lParam pointer, WM_MDIGETACTIVE also reports whether the active child is maximised.
    HWND active = reinterpret_cast<HWND>(
        ::SendMessageW(m_mdiClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    if (active != nullptr && maximized) {
        m_maximizedInGroups = TRUE;
        ::SendMessageW(m_mdiClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(active), 0);
    }
    // Children are positioned in the MDI client's coordinates, so each page is mapped into them.
    for (const auto& workspace : m_workspaces) {
        CRect page = workspace->GetClientRect();
        ::MapWindowPoints(m_hWnd, m_mdiClient, reinterpret_cast<POINT*>(&page), 2);
        for (int i = 0; i < workspace->GetItemCount(); ++i) {
            HWND child = workspace->GetItemWindow(workspace->GetItem(i));
            // A minimised child is shown again without being activated, so it can fill its page.
            if (::IsIconic(child))
                ::ShowWindow(child, SW_SHOWNOACTIVATE);
            PlaceChildOnPage(child, page);
        }
        // The selected tab's child is raised above the others of its group, so it is the one seen
        // on the page.
        if (HWND shown = workspace->GetItemWindow(workspace->GetSelectedItem()))
            ::SetWindowPos(shown, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// Normally the whole child window fills the page. When maximised within groups, the frame is
// pushed outside the page. Example: with a 4 pixel border and a 23 pixel caption, frame is (4, 27,
// 4, 4), so the window goes to page.left - 4, page.top - 27 with size width + 8, height + 31, and
// its region starts at (4, 27).
void CTKPTabClientWnd::PlaceChildOnPage(HWND child, const CRect& page)
{
    const int width = std::max(0, static_cast<int>(page.Width()));
    const int height = std::max(0, static_cast<int>(page.Height()));
    if (!m_maximizedInGroups) {
        ClearChildRegion(child);
        ::SetWindowPos(child, nullptr, page.left, page.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // Maximised within the group: the client area covers the page, and the window shows only
    // through it, so neither its frame nor its caption reaches into the tabs or another group.
    CRect window;
    CRect client;
    ::GetWindowRect(child, &window);
    ::GetClientRect(child, &client);
    ::MapWindowPoints(child, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const CRect frame(client.left - window.left, client.top - window.top, window.right - client.right,
                      window.bottom - client.bottom);
    ::SetWindowPos(child, nullptr, page.left - frame.left, page.top - frame.top, width + frame.left + frame.right,
                   height + frame.top + frame.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowRgn(child, ::CreateRectRgn(frame.left, frame.top, frame.left + width, frame.top + height), TRUE);
}

// Skips tabs whose windows no longer exist.
void CTKPTabClientWnd::ClearChildRegions()
{
    for (const auto& workspace : m_workspaces) {
        for (int i = 0; i < workspace->GetItemCount(); ++i) {
            HWND child = workspace->GetItemWindow(workspace->GetItem(i));
            if (::IsWindow(child))
                ClearChildRegion(child);
        }
    }
}

// Only a child that has a region is touched: setting none redraws the window.
void CTKPTabClientWnd::ClearChildRegion(HWND child)
{
    // The probe region only receives a copy. ERROR means the child has no region.
    HRGN probe = ::CreateRectRgn(0, 0, 0, 0);
    if (::GetWindowRgn(child, probe) != ERROR)
        ::SetWindowRgn(child, nullptr, TRUE);
    ::DeleteObject(probe);
}

// Ignores windows that have no tab. The flag makes the placement started by ActivateChild stretch
// the frames over the pages.
void CTKPTabClientWnd::MaximizeInGroups(HWND child)
{
    if (FindItem(child) == nullptr)
        return;
    m_maximizedInGroups = TRUE;
    ActivateChild(child);   // lays the children out again
}

// Clearing the flag first makes the placement put each child's whole window back on its page.
void CTKPTabClientWnd::RestoreInGroups()
{
    m_maximizedInGroups = FALSE;
    PlaceMdiClient();
}

// Posted from a child's maximised WM_SIZE, so the placement runs after the MDI client has finished
// its own maximise.
LRESULT CTKPTabClientWnd::OnPlaceChildren(WPARAM, LPARAM)
{
    PlaceMdiClient();
    return 0;
}

// New children join the group of the last active child, while that group still exists, or else the
// first group.
CTKPTabClientWorkspace* CTKPTabClientWnd::NewChildWorkspace() const
{
    if (m_activeGroup != nullptr && FindWorkspaceIndex(m_activeGroup) >= 0)
        return m_activeGroup;
    return m_workspaces.front().get();
}

// The first group whose rectangle holds the point. Returns null over splitter bars and empty
// space.
CTKPTabClientWorkspace* CTKPTabClientWnd::WorkspaceAt(CPoint point) const
{
    for (const auto& workspace : m_workspaces) {
        if (workspace->GetWorkspaceRect().PtInRect(point))
            return workspace.get();
    }
    return nullptr;
}

// Adopts each child of the client that is not owned and has no tab yet.
void CTKPTabClientWnd::SyncChildren()
{
    if (m_mdiClient == nullptr || m_workspaces.empty())
        return;
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(m_mdiClient, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Icon titles of minimised children are windows of the client too.
        if (::GetWindow(child, GW_OWNER) == nullptr && FindItem(child) == nullptr)
            children.push_back(child);
    }
    // The client numbers its children in the order they were made; the windows list runs by
    // activation.
    std::sort(children.begin(), children.end(),
              [](HWND a, HWND b) { return ::GetDlgCtrlID(a) < ::GetDlgCtrlID(b); });
    // Each child is subclassed before it gets a tab, so its later destruction and activation are
    // seen. Sorting by id means children with ids 3, 1 and 2 get tabs in the order 1, 2, 3.
    for (HWND child : children) {
        WatchChild(child);
        NewChildWorkspace()->AddChild(child);
    }
    SyncSelection();
}

// Makes the active child's group the active group and selects its tab. It does nothing when the
// active child has no tab.
void CTKPTabClientWnd::SyncSelection()
{
    HWND active = GetActiveChildWindow();
    CTKPTabManagerItem* item = FindItem(active);
    if (item == nullptr)
        return;   // a child still being made keeps the group of the one active before it
    m_activeGroup = static_cast<CTKPTabClientWorkspace*>(item->GetTabManager());
    item->GetTabManager()->SetSelectedItem(item);
}

// WM_MDIACTIVATE is sent only when the child is not already active, but the client is placed again
// either way.
void CTKPTabClientWnd::ActivateChild(HWND child)
{
    if (m_mdiClient != nullptr && child != nullptr && GetActiveChildWindow() != child)
        ::SendMessageW(m_mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    PlaceMdiClient();
}

// SetWindowSubclass with a procedure and id already installed only updates the reference data, so
// calling this twice does no harm.
void CTKPTabClientWnd::WatchChild(HWND child)
{
    ::SetWindowSubclass(child, ChildSubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

// A child may be reported both by WM_MDICREATE and by SyncChildren, so a child that already has a
// tab is skipped.
void CTKPTabClientWnd::OnChildCreated(HWND child)
{
    if (m_workspaces.empty() || FindItem(child) != nullptr)
        return;
    WatchChild(child);
    NewChildWorkspace()->AddChild(child);
    SyncSelection();
}

// Returns right after the first match, because RemoveWorkspace may erase from m_workspaces, which
// this loop is walking through.
void CTKPTabClientWnd::OnChildDestroyed(HWND child)
{
    for (auto& workspace : m_workspaces) {
        if (CTKPTabManagerItem* item = workspace->FindChild(child)) {
            workspace->DeleteItem(item->GetIndex());
            const int index = FindWorkspaceIndex(workspace.get());
            // A group emptied while several show is removed. Otherwise the group gets a selection
            // again if its selected tab was the one deleted.
            if (workspace->GetItemCount() == 0 && ShowsSeveralGroups()) {
                RemoveWorkspace(index);
                LayoutWorkspaces();
            } else {
                SelectSomeTab(workspace.get());
            }
            return;
        }
    }
}

// Copies the new title into the tab and lays that group out again, since the tab's width can
// change.
void CTKPTabClientWnd::OnChildTextChanged(HWND child)
{
    CTKPTabManagerItem* item = FindItem(child);
    if (item == nullptr)
        return;
    WCHAR title[kMaxTitle] = {};
    ::GetWindowTextW(child, title, kMaxTitle);
    item->SetCaption(title);
    item->GetTabManager()->Reposition();
}

// Exceptions are caught and traced in every branch, so that none leaves through the window
// procedure.
LRESULT CALLBACK CTKPTabClientWnd::ChildSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                                      UINT_PTR, DWORD_PTR data)
{
    auto* self = reinterpret_cast<CTKPTabClientWnd*>(data);
    // The subclass is removed on WM_NCDESTROY, before the tab is dropped and before default
    // processing finishes the window.
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hwnd, ChildSubclassProc, kSubclassId);
        try {
            self->OnChildDestroyed(hwnd);
        } catch (...) {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    }
    // While m_placing is set, this code is moving children itself, so maximise and restore
    // messages pass through unchanged.
    const bool grouped = self->ShowsSeveralGroups() && !self->m_placing;
    // The maximise request is swallowed here, so the MDI client never maximises the child over
    // every group.
    if (grouped && message == WM_SYSCOMMAND && (wParam & kSystemCommandMask) == SC_MAXIMIZE) {
        try {
            self->MaximizeInGroups(hwnd);
        } catch (...) {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
        return 0;
    }
    // Default processing runs first, so the reactions below see the new state, such as which child
    // is now active.
    const LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
    try {
        // In WM_MDIACTIVATE, lParam is the child being activated and wParam the one being
        // deactivated.
        if (message == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) == hwnd)
            self->SyncSelection();
        else if (message == WM_MDIACTIVATE && reinterpret_cast<HWND>(wParam) == hwnd && lParam == 0)
            self->m_activeGroup = nullptr;   // the last active child went and no other took over
        else if (message == WM_SETTEXT)
            self->OnChildTextChanged(hwnd);
        else if (grouped && message == WM_SYSCOMMAND && (wParam & kSystemCommandMask) == SC_RESTORE)
            self->RestoreInGroups();
        else if (grouped && message == WM_SIZE && wParam == SIZE_MAXIMIZED)
            ::PostMessageW(self->m_hWnd, kPlaceChildrenMessage, 0, 0);
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return result;
}

// Catches maximise requests made to the client itself, which otherwise would cover every group.
LRESULT CALLBACK CTKPTabClientWnd::ClientSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                                       UINT_PTR, DWORD_PTR data)
{
    auto* self = reinterpret_cast<CTKPTabClientWnd*>(data);
    const bool grouped = self->ShowsSeveralGroups() && !self->m_placing;
    if (grouped && message == WM_MDIMAXIMIZE) {
        try {
            self->MaximizeInGroups(reinterpret_cast<HWND>(wParam));
        } catch (...) {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
        return 0;
    }
    // The default runs first, so the result of WM_MDICREATE is the new child's handle.
    const LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
    try {
        if (grouped && message == WM_MDIRESTORE)
            self->RestoreInGroups();
        else if (message == WM_MDICREATE && result != 0)
            self->OnChildCreated(reinterpret_cast<HWND>(result));
        // A child made with CreateWindowEx (WS_EX_MDICHILD) announces itself to the client only
        // through these.
        else if ((message == WM_PARENTNOTIFY && LOWORD(wParam) == WM_CREATE) || message == WM_MDIREFRESHMENU)
            self->SyncChildren();
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return result;
}

// Fills with the workspace colour, draws every group that has a rectangle, then draws each
// splitter bar with raised edges on its long sides.
void CTKPTabClientWnd::Draw(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_APPWORKSPACE));
    for (auto& workspace : m_workspaces) {
        if (!workspace->GetWorkspaceRect().IsRectEmpty())
            workspace->DrawControl(&dc, workspace->GetWorkspaceRect());
    }
    for (int i = 0; i + 1 < GetWorkspaceCount(); ++i) {
        CRect bar = GetSplitterRect(i);
        if (bar.IsRectEmpty())
            continue;
        dc.FillSolidRect(&bar, ::GetSysColor(COLOR_BTNFACE));
        dc.DrawEdge(&bar, BDR_RAISEDINNER, m_stackedGroups ? (BF_TOP | BF_BOTTOM) : (BF_LEFT | BF_RIGHT));
    }
}

// Draws into a memory bitmap and copies it in one step to avoid flicker. Each side of the bitmap
// is at least 1 pixel, so a zero-size window still gets a valid bitmap.
void CTKPTabClientWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&paint, std::max(1, client.Width()), std::max(1, client.Height()));
    CBitmap* old = memory.SelectObject(&bitmap);
    Draw(memory);
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The old bitmap is selected back before the memory DC and the bitmap are destroyed.
    memory.SelectObject(old);
}

void CTKPTabClientWnd::OnPrintClient(CDC* pDC, UINT)
{
    Draw(*pDC);
}

// Erasing is left to OnPaint, which covers the whole client area.
BOOL CTKPTabClientWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CTKPTabClientWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    LayoutWorkspaces();
}

// While dragging, the bar keeps the grip offset under the cursor. Example: with a grip of 2 and
// the mouse at 302, the bar moves to 300.
void CTKPTabClientWnd::OnMouseMove(UINT, CPoint point)
{
    if (m_draggedBar >= 0) {
        m_split.MoveBar(m_draggedBar, SplitCoordinate(point) - m_dragGrip, SplitLength());
        LayoutWorkspaces();
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    // The workspaces share this window, so each one hears of every move.
    for (auto& workspace : m_workspaces)
        workspace->PerformMouseMove(m_hWnd, point);
    // Outside a drag, each group updates its hover state from the move.
    Default();
}

void CTKPTabClientWnd::OnMouseLeave()
{
    // A point outside every group clears their hover state.
    const CPoint nowhere(-1, -1);
    for (auto& workspace : m_workspaces)
        workspace->PerformMouseMove(m_hWnd, nowhere);
    Default();
}

// A press on a bar starts a drag and captures the mouse. The grip is the press's offset into the
// bar: with a bar at 300 and a press at 302, the grip is 2.
void CTKPTabClientWnd::OnLButtonDown(UINT, CPoint point)
{
    const int bar = SplitterAt(point);
    if (bar >= 0) {
        const CRect rect = GetSplitterRect(bar);
        m_dragGrip = SplitCoordinate(point) - (m_stackedGroups ? rect.top : rect.left);
        m_draggedBar = bar;
        SetCapture();
        return;
    }
    // Other presses go to the group under the point. Presses that miss every group are ignored.
    if (CTKPTabClientWorkspace* workspace = WorkspaceAt(point))
        workspace->PerformClick(m_hWnd, point);
}

// Keys go to the group on show. Keys it does not handle fall through to default processing.
void CTKPTabClientWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    CTKPTabClientWorkspace* workspace = PageWorkspace();
    if (workspace == nullptr || !workspace->HandleKeyDown(m_hWnd, nChar))
        Default();
}

void CTKPTabClientWnd::OnLButtonUp(UINT, CPoint)
{
    if (m_draggedBar >= 0 && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Ending the drag here, and in OnCaptureChanged when capture is lost, keeps m_draggedBar from
    // staying set.
    m_draggedBar = -1;
}

void CTKPTabClientWnd::OnCaptureChanged(CWnd*)
{
    m_draggedBar = -1;
}

// Shows a sizing cursor over a bar and during a drag, pointing along the split axis.
BOOL CTKPTabClientWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point = CCursorSource::Current().Position();
    ::ScreenToClient(m_hWnd, &point);
    if (nHitTest == HTCLIENT && (m_draggedBar >= 0 || SplitterAt(point) >= 0)) {
        ::SetCursor(::LoadCursorW(nullptr, m_stackedGroups ? IDC_SIZENS : IDC_SIZEWE));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// Asks for arrow keys, so in dialog navigation they reach OnKeyDown.
UINT CTKPTabClientWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS;
}
