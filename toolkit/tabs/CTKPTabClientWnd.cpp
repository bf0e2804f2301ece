#include "CTKPTabClientWnd.h"

#include "AfxFrameIds.h"
#include "CTKPTabClientWorkspace.h"
#include "CTKPTabPaintManager.h"

#include <algorithm>
#include <commctrl.h>

IMPLEMENT_DYNAMIC(CTKPTabClientWnd, CWnd)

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
END_MESSAGE_MAP()

namespace {
const UINT_PTR kSubclassId = 0x7AB5;
// The MDI client leaves the left-over pane's id to this window while attached.
const int kMdiClientIdWhileAttached = AFX_IDW_PANE_FIRST + 0xFF;
const int kMaxTitle = 256;

// Clears a flag when the scope ends, however it ends.
class FlagGuard {
public:
    explicit FlagGuard(BOOL& flag) : m_flag(flag) { m_flag = TRUE; }
    ~FlagGuard() { m_flag = FALSE; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    BOOL& m_flag;
};
} // namespace

CTKPTabClientWnd::CTKPTabClientWnd() : m_paintManager(new CTKPTabPaintManager())
{
    m_workspaces.emplace_back(new CTKPTabClientWorkspace(this));
}

CTKPTabClientWnd::~CTKPTabClientWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    m_workspaces.clear();
    m_paintManager->InternalRelease();
}

BOOL CTKPTabClientWnd::Attach(CMDIFrameWnd* frame, BOOL grouping)
{
    if (frame == nullptr || frame->m_hWndMDIClient == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    m_frame = frame;
    m_grouping = grouping;
    m_mdiClient = frame->m_hWndMDIClient;
    m_mdiClientId = ::GetDlgCtrlID(m_mdiClient);
    CRect rect;
    ::GetWindowRect(m_mdiClient, &rect);
    ::MapWindowPoints(nullptr, frame->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW)), L"", style, rect, frame,
                  AFX_IDW_PANE_FIRST)) {
        m_frame = nullptr;
        m_mdiClient = nullptr;
        return FALSE;
    }
    ::SetWindowLongPtrW(m_mdiClient, GWLP_ID, kMdiClientIdWhileAttached);
    ::SetWindowLongPtrW(m_mdiClient, GWL_STYLE, ::GetWindowLongPtrW(m_mdiClient, GWL_STYLE) | WS_CLIPSIBLINGS);
    ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetWindowSubclass(m_mdiClient, ClientSubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    SyncChildren();
    m_frame->RecalcLayout(FALSE);
    Refresh(FALSE);
    return TRUE;
}

void CTKPTabClientWnd::Detach()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CTKPTabClientWnd::OnDestroy()
{
    if (m_mdiClient != nullptr && ::IsWindow(m_mdiClient)) {
        ::RemoveWindowSubclass(m_mdiClient, ClientSubclassProc, kSubclassId);
        for (HWND child = ::GetWindow(m_mdiClient, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
            ::RemoveWindowSubclass(child, ChildSubclassProc, kSubclassId);
        ::SetWindowLongPtrW(m_mdiClient, GWLP_ID, m_mdiClientId);
    }
    for (auto& workspace : m_workspaces)
        workspace->DeleteAllItems();
    CMDIFrameWnd* frame = m_frame;
    m_frame = nullptr;
    m_mdiClient = nullptr;
    CWnd::OnDestroy();
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->RecalcLayout(FALSE);
}

CTKPTabClientWorkspace* CTKPTabClientWnd::GetWorkspace(int index) const
{
    if (index < 0 || index >= GetWorkspaceCount())
        AfxThrowInvalidArgException();
    return m_workspaces[static_cast<size_t>(index)].get();
}

int CTKPTabClientWnd::FindWorkspaceIndex(const CTKPTabManager* workspace) const
{
    for (size_t i = 0; i < m_workspaces.size(); ++i) {
        if (m_workspaces[i].get() == workspace)
            return static_cast<int>(i);
    }
    return -1;
}

CTKPTabManagerItem* CTKPTabClientWnd::FindItem(HWND window) const
{
    for (const auto& workspace : m_workspaces) {
        if (CTKPTabManagerItem* item = workspace->FindChild(window))
            return item;
    }
    return nullptr;
}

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

void CTKPTabClientWnd::Refresh(BOOL reposition)
{
    if (m_frame == nullptr || m_refreshing)
        return;
    FlagGuard guard(m_refreshing);
    SyncChildren();
    LayoutWorkspaces();
    if (!m_workspaces.empty()) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToWorkspace(cursor);
        for (auto& workspace : m_workspaces)
            workspace->PerformMouseMove(m_hWnd, cursor);
        Invalidate(FALSE);
    }
    if (reposition && m_grouping) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOZORDER);
        m_frame->RecalcLayout(FALSE);
    }
}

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
    case kCommandNewStackedGroup: return (count == 1 || m_stackedGroups) && severalTabs;
    case kCommandNewSideBySideGroup: return (count == 1 || !m_stackedGroups) && severalTabs;
    default: return TRUE;
    }
}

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
    rects.clear();
    for (DWORD_PTR i = 0; i < count; ++i) {
        CRect rect;
        ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
        rects.push_back(rect);
    }
}

void CTKPTabClientWnd::LayoutWorkspaces()
{
    if (GetSafeHwnd() == nullptr || m_workspaces.empty())
        return;
    CRect client;
    GetClientRect(&client);
    const int count = m_grouping ? GetWorkspaceCount() : 1;
    const BOOL stacked = m_stackedGroups;
    const int total = stacked ? client.Height() : client.Width();
    for (int i = 0; i < GetWorkspaceCount(); ++i) {
        CRect slice = client;
        if (i < count && count > 1) {
            const int start = total * i / count;
            const int end = total * (i + 1) / count;
            if (stacked)
                slice.SetRect(client.left, client.top + start, client.right, client.top + end);
            else
                slice.SetRect(client.left + start, client.top, client.left + end, client.bottom);
        } else if (i >= count) {
            slice.SetRectEmpty();
        }
        m_workspaces[static_cast<size_t>(i)]->SetWorkspaceRect(slice);
        m_workspaces[static_cast<size_t>(i)]->Reposition();
    }
}

void CTKPTabClientWnd::RepositionWorkspace(CTKPTabClientWorkspace* workspace)
{
    if (GetSafeHwnd() == nullptr)
        return;
    HDC screen = ::GetDC(m_hWnd);
    m_paintManager->RepositionTabControl(workspace, CDC::FromHandle(screen), workspace->GetWorkspaceRect());
    ::ReleaseDC(m_hWnd, screen);
    if (workspace == PageWorkspace())
        PlaceMdiClient();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

CTKPTabClientWorkspace* CTKPTabClientWnd::PageWorkspace() const
{
    CTKPTabManagerItem* active = FindItem(GetActiveChildWindow());
    if (active != nullptr)
        return static_cast<CTKPTabClientWorkspace*>(active->GetTabManager());
    return m_workspaces.empty() ? nullptr : m_workspaces.front().get();
}

void CTKPTabClientWnd::PlaceMdiClient()
{
    CTKPTabClientWorkspace* workspace = PageWorkspace();
    if (m_mdiClient == nullptr || workspace == nullptr || m_frame == nullptr)
        return;
    CRect page = workspace->GetClientRect();
    ::MapWindowPoints(m_hWnd, m_frame->GetSafeHwnd(), reinterpret_cast<POINT*>(&page), 2);
    ::SetWindowPos(m_mdiClient, nullptr, page.left, page.top, std::max(0, page.Width()), std::max(0, page.Height()),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

CTKPTabClientWorkspace* CTKPTabClientWnd::WorkspaceAt(CPoint point) const
{
    for (const auto& workspace : m_workspaces) {
        if (workspace->GetWorkspaceRect().PtInRect(point))
            return workspace.get();
    }
    return nullptr;
}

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
    for (HWND child : children) {
        WatchChild(child);
        m_workspaces.front()->AddChild(child);
    }
    SyncSelection();
}

void CTKPTabClientWnd::SyncSelection()
{
    HWND active = GetActiveChildWindow();
    CTKPTabManagerItem* item = FindItem(active);
    if (item != nullptr)
        item->GetTabManager()->SetSelectedItem(item);
}

void CTKPTabClientWnd::ActivateChild(HWND child)
{
    if (m_mdiClient != nullptr && child != nullptr && GetActiveChildWindow() != child)
        ::SendMessageW(m_mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    PlaceMdiClient();
}

void CTKPTabClientWnd::WatchChild(HWND child)
{
    ::SetWindowSubclass(child, ChildSubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void CTKPTabClientWnd::OnChildCreated(HWND child)
{
    if (m_workspaces.empty() || FindItem(child) != nullptr)
        return;
    WatchChild(child);
    m_workspaces.front()->AddChild(child);
    SyncSelection();
}

void CTKPTabClientWnd::OnChildDestroyed(HWND child)
{
    for (auto& workspace : m_workspaces) {
        if (CTKPTabManagerItem* item = workspace->FindChild(child)) {
            workspace->DeleteItem(item->GetIndex());
            return;
        }
    }
}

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

LRESULT CALLBACK CTKPTabClientWnd::ChildSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                                      UINT_PTR, DWORD_PTR data)
{
    auto* self = reinterpret_cast<CTKPTabClientWnd*>(data);
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hwnd, ChildSubclassProc, kSubclassId);
        try {
            self->OnChildDestroyed(hwnd);
        } catch (...) {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    }
    const LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
    try {
        if (message == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) == hwnd)
            self->SyncSelection();
        else if (message == WM_SETTEXT)
            self->OnChildTextChanged(hwnd);
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return result;
}

LRESULT CALLBACK CTKPTabClientWnd::ClientSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                                       UINT_PTR, DWORD_PTR data)
{
    auto* self = reinterpret_cast<CTKPTabClientWnd*>(data);
    const LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
    try {
        if (message == WM_MDICREATE && result != 0)
            self->OnChildCreated(reinterpret_cast<HWND>(result));
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return result;
}

void CTKPTabClientWnd::Draw(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_APPWORKSPACE));
    for (auto& workspace : m_workspaces) {
        if (!workspace->GetWorkspaceRect().IsRectEmpty())
            workspace->DrawControl(&dc, workspace->GetWorkspaceRect());
    }
}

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
    memory.SelectObject(old);
}

void CTKPTabClientWnd::OnPrintClient(CDC* pDC, UINT)
{
    Draw(*pDC);
}

BOOL CTKPTabClientWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CTKPTabClientWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    LayoutWorkspaces();
}

void CTKPTabClientWnd::OnMouseMove(UINT, CPoint point)
{
    // The workspaces share this window, so each one hears of every move.
    for (auto& workspace : m_workspaces)
        workspace->PerformMouseMove(m_hWnd, point);
    Default();
}

void CTKPTabClientWnd::OnMouseLeave()
{
    const CPoint nowhere(-1, -1);
    for (auto& workspace : m_workspaces)
        workspace->PerformMouseMove(m_hWnd, nowhere);
    Default();
}

void CTKPTabClientWnd::OnLButtonDown(UINT, CPoint point)
{
    if (CTKPTabClientWorkspace* workspace = WorkspaceAt(point))
        workspace->PerformClick(m_hWnd, point);
}

void CTKPTabClientWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    CTKPTabClientWorkspace* workspace = PageWorkspace();
    if (workspace == nullptr || !workspace->HandleKeyDown(m_hWnd, nChar))
        Default();
}

UINT CTKPTabClientWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS;
}
