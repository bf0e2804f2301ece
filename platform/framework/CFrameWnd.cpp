/*
 * Implements the frame window: creation from one resource id (title, menu, icon class,
 * accelerators), a self-deleting lifetime, a layout pass that lets each bar claim an edge and
 * gives the rest to the pane, command routing through the active view, and status prompts. Layout
 * runs at once through RecalcLayout, or later when DelayRecalcLayout sets idleLayout and
 * WM_IDLEUPDATECMDUI arrives. Menu tracking and the status bar share m_nIDTracking and
 * m_nIDLastMessage, so a prompt is only re-sent when its id changes. Popups owned by the frame
 * learn of activation and enabling through WM_FLOATSTATUS.
 */
#include "CFrameWnd.h"

#include "CMenu.h"

#include "CCmdUI.h"
#include "CControlBar.h"
#include "CView.h"
#include "CWinApp.h"
#include "FrameworkResources.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// The status-bar menu item gets its check mark from the bar's visibility and toggles that
// visibility.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_MENUSELECT()
    ON_WM_INITMENUPOPUP()
    ON_WM_ACTIVATE()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    // The system's own handling runs before the items are updated.
    Default();
    if (bSysMenu || pPopupMenu == nullptr)
        return;
    // One CCmdUI is reused for every item: m_nIndex walks the items, and DoUpdate asks the command
    // route whether each item is enabled and checked.
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const UINT id = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        // Separators and submenus (id -1) are left as they are.
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        state.m_nID = id;
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, m_bAutoMenuEnable);
    }
}

CFrameWnd::~CFrameWnd()
{
    // A menu still attached to a live window is destroyed along with that window, so only a
    // detached default menu is freed here.
    if (m_hMenuDefault != nullptr && (m_hWnd == nullptr || ::GetMenu(m_hWnd) != m_hMenuDefault))
        ::DestroyMenu(m_hMenuDefault);
    if (m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxDefaultFrameOrViewClass();
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

// The frame's class carries the icon of its resource, unless PreCreateWindow chose a class itself.
LPCTSTR CFrameWnd::FrameClassWithIcon(UINT nIDResource, DWORD dwDefaultStyle)
{
    CREATESTRUCT cs = {};
    cs.style = dwDefaultStyle;
    // The virtual PreCreateWindow runs on a scratch CREATESTRUCT only to learn whether a derived
    // frame picks its own class; if it does, that class is used as is.
    PreCreateWindow(cs);
    if (cs.lpszClass != nullptr && ::lstrcmpW(cs.lpszClass, AfxDefaultFrameOrViewClass()) != 0)
        return cs.lpszClass;
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_GROUP_ICON);
    HICON hIcon = ::LoadIconW(hInst, MAKEINTRESOURCEW(nIDResource));
    if (hIcon == nullptr)
        return cs.lpszClass;
    // The registered class name is kept in m_strIconClass so the returned pointer stays valid
    // while Create uses it.
    m_strIconClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                         reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
    return m_strIconClass;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFullString;
    if (strFullString.LoadString(nIDResource))
    {
        const int nBreak = strFullString.Find(L'\n');
        // A title string "Viewer\nDocument" gives the title "Viewer".
        m_strTitle = nBreak < 0 ? strFullString : strFullString.Left(nBreak);
    }
    LPCTSTR lpszClass = FrameClassWithIcon(nIDResource, dwDefaultStyle);
    if (!Create(lpszClass, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd,
                MAKEINTRESOURCE(nIDResource), 0, pContext))
        return FALSE;
    // An accelerator table that is already set is kept; LoadAccelTable would refuse to replace it
    // anyway.
    if (m_hAccelTable == nullptr)
        LoadAccelTable(MAKEINTRESOURCE(nIDResource));
    // No initial update here: views made with a context get none (the disk map must not rebuild
    // before the engine is ready); the splitter sends it to panes made without a context.
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    // Child windows cannot carry a menu bar, so no menu is loaded for them.
    if (lpszMenuName != nullptr && !(dwStyle & WS_CHILD))
    {
        HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, RT_MENU);
        hMenu = ::LoadMenuW(hInst, lpszMenuName);
    }
    // LoadFrame passes the title it keeps: assigning it to itself would free the text the window
    // is then created with.
    if (lpszWindowName != m_strTitle.GetString())
        m_strTitle = lpszWindowName;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName != nullptr ? m_strTitle.GetString() : nullptr, dwStyle,
                  rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top,
                  pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr, hMenu, pContext))
    {
        // On failure the loaded menu is freed here, because m_hMenuDefault never took it.
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    // The menu is recorded only on success; the destructor frees it if it is no longer attached to
    // the window.
    m_hMenuDefault = hMenu;
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    // A second call leaves the first table in place and reports FALSE.
    if (m_hAccelTable != nullptr)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR);
    m_hAccelTable = ::LoadAcceleratorsW(hInst, lpszResourceName);
    return m_hAccelTable != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // The status bar does not exist yet; the idle prompt reaches it once it does.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    // The first layout runs once the client pane exists.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    // The context's runtime class creates the object; anything that is not a CWnd is deleted and
    // creation fails.
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    CWnd* pView = dynamic_cast<CWnd*>(pObject);
    if (pView == nullptr)
    {
        delete pObject;
        return nullptr;
    }
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr; // a view that failed creation has deleted itself in PostNcDestroy
    return pView;
}

void CFrameWnd::PostNcDestroy()
{
    // This runs after the window's last message, so the C++ object ends with its window; frames
    // must therefore be heap-allocated.
    delete this;
}

void CFrameWnd::OnDestroy()
{
    // The active view is cleared first so commands arriving during destruction are not routed to a
    // view being torn down.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // A pass that triggers another pass, through size messages, returns at once, and nothing is
    // done before the window exists.
    if (m_bInRecalcLayout || m_hWnd == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    // A delayed layout that was pending is satisfied by this pass.
    m_nIdleFlags &= ~idleLayout;
    // Every child with an id from 0 through 0xFFFF may claim an edge, the pane gets the rest, and
    // m_rectBorder is taken off as extra insets.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder, nullptr, TRUE);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    // This only marks the work; OnIdleUpdateCmdUI performs it at the next idle update, so several
    // requests cost one layout.
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

// Every child with an id in [nIDFirst, nIDLast] (other than the left-over pane) gets WM_SIZEPARENT in
// z-order and takes its strip off the remaining rectangle; the left-over pane gets the rest. All
// moves go out in one deferred batch.
void CFrameWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                               LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    if (lpRectClient != nullptr)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // reposNoPosLeftOver is masked off, so reposQuery | reposNoPosLeftOver still counts as a
    // query.
    const bool query = (nFlags & ~reposNoPosLeftOver) == reposQuery;
    int nChildren = 0;
    for (HWND h = ::GetTopWindow(m_hWnd); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        ++nChildren;
    // A query allocates no batch; the extra slot is for the left-over pane.
    if (!query)
        layout.hDWP = ::BeginDeferWindowPos(nChildren + 1);

    HWND hWndLeftOver = nullptr;
    for (HWND h = ::GetTopWindow(m_hWnd); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        const UINT nID = static_cast<UINT>(::GetDlgCtrlID(h));
        if (nID == nIDLeftOver)
            hWndLeftOver = h;
        else if (nID >= nIDFirst && nID <= nIDLast)
            ::SendMessageW(h, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }

    const UINT kind = nFlags & ~reposNoPosLeftOver;
    if (kind == reposQuery)
    {
        // lpRectParam must not be null for a query. With bStretch it receives what is left for the
        // pane; otherwise it receives a rectangle at 0,0 of size sizeTotal.
        if (bStretch)
            ::CopyRect(lpRectParam, &layout.rect);
        else
        {
            lpRectParam->left = lpRectParam->top = 0;
            lpRectParam->right = layout.sizeTotal.cx;
            lpRectParam->bottom = layout.sizeTotal.cy;
        }
        return;
    }
    if (kind == reposExtra && lpRectParam != nullptr)
    {
        // Example: a client of 0,0,800,600 with bars taking 30 at the top and 20 at the bottom
        // leaves 0,30,800,580; insets of 2 on every side make it 2,32,798,578.
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }
    if (hWndLeftOver != nullptr && !(nFlags & reposNoPosLeftOver))
    {
        RECT rect = layout.rect;
        // A pane squeezed to a negative size is clamped to zero width or height.
        if (rect.right < rect.left)
            rect.right = rect.left;
        if (rect.bottom < rect.top)
            rect.bottom = rect.top;
        AfxRepositionWindow(&layout, hWndLeftOver, &rect);
    }
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    CWnd::Default();
    // A minimized frame has no client area to lay out.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The pane covers the client area; erasing under it only flickers.
    if (::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST) != nullptr)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // Focus given to the frame is passed on to its active view.
    if (m_pViewActive != nullptr)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = nullptr; // no routing to a view in the middle of a change
    // The old view hears of the deactivation before the new view is told it is active; both calls
    // receive the new and the old view.
    if (pViewOld != nullptr && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew != nullptr && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
    // Focus moves only when it is neither in the new view nor in one of its children.
    if (pViewNew != nullptr && bNotify && ::GetFocus() != pViewNew->GetSafeHwnd()
        && !::IsChild(pViewNew->GetSafeHwnd(), ::GetFocus()))
        pViewNew->SetFocus();
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // Example: a minimized, visible frame gets SW_RESTORE, while a visible frame of normal size
    // keeps -1 and is left alone.
    if (nCmdShow == -1)
    {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
    {
        ShowWindow(nCmdShow);
        // A top-level frame that is shown is also brought to the foreground.
        if (nCmdShow != SW_HIDE && !(GetStyle() & WS_CHILD))
            ::SetForegroundWindow(m_hWnd);
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The route runs from the active view to the frame's own map and then to the application; the
    // first handler that accepts the command stops the search.
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Accelerators are tried only for keyboard messages; TRUE means the key became a command and
    // must not be dispatched.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != nullptr)
        return ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg) != 0;
    return FALSE;
}

void CFrameWnd::OnClose()
{
    CWinApp* pApp = AfxGetApp();
    // The main window disappears at once; destruction (and the end of the loop) follows.
    if (pApp != nullptr && pApp->m_pMainWnd == this)
        ShowWindow(SW_HIDE);
    // DestroyWindow ends in PostNcDestroy, which deletes this object.
    DestroyWindow();
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    // A missing string leaves rMessage empty; otherwise only the part before the first '\n'
    // becomes the prompt.
    rMessage.Empty();
    CString strFull;
    if (!strFull.LoadString(nID))
        return;
    const int nBreak = strFull.Find(L'\n');
    rMessage = nBreak < 0 ? strFull : strFull.Left(nBreak);
}

CWnd* CFrameWnd::GetMessageBar()
{
    HWND hBar = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR);
    return hBar != nullptr ? CWnd::FromHandle(hBar) : nullptr;
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // The previous id is returned so a caller can restore the prompt it replaced.
    const UINT nIDLast = m_nIDLastMessage;
    m_nIDLastMessage = static_cast<UINT>(wParam);
    m_nIDTracking = static_cast<UINT>(wParam);
    CWnd* pMessageBar = GetMessageBar();
    if (pMessageBar != nullptr)
    {
        CString strMessage;
        LPCTSTR lpsz = nullptr;
        // Text in lParam wins over an id, and with both zero the bar is cleared. Example:
        // SetMessageText(L"Copying") sends id 0, so m_nIDLastMessage becomes 0.
        if (lParam != 0)
            lpsz = reinterpret_cast<LPCTSTR>(lParam);
        else if (wParam != 0)
        {
            GetMessageString(static_cast<UINT>(wParam), strMessage);
            lpsz = strMessage;
        }
        pMessageBar->SetWindowText(lpsz != nullptr ? lpsz : L"");
    }
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID, 0);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU)
{
    if (nFlags == 0xFFFF)
    {
        // The menu closed: back to the idle prompt.
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        return;
    }
    // Separators and submenu titles show an empty prompt through id 0.
    if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
        m_nIDTracking = 0;
    else
        m_nIDTracking = nItemID;
    // The prompt is sent only when the id differs from the one shown, so the same text is not sent
    // again.
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Work postponed by DelayRecalcLayout runs here, along with a pending title update; the flags
    // are cleared afterwards.
    if (m_nIdleFlags & idleLayout)
        RecalcLayout(m_nIdleFlags & idleNotify);
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    m_nIdleFlags &= ~(idleLayout | idleNotify | idleTitle);
    return 0;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL)
{
    // An empty title leaves the window text untouched.
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
}

LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM lParam)
{
    // Without an explicit id, the frame's resource id offset by HID_BASE_RESOURCE is used.
    if (lParam == 0)
        lParam = HID_BASE_RESOURCE + m_nIDHelp;
    if (lParam == 0)
        return FALSE;
    CWnd* pMainWnd = AfxGetMainWnd();
    // Help opens through the main window when there is one.
    CWnd* pTarget = pMainWnd != nullptr ? pMainWnd : this;
    pTarget->WinHelp(static_cast<DWORD_PTR>(lParam));
    return TRUE;
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    NotifyFloatingWindows(nState != WA_INACTIVE ? FS_ACTIVATE : FS_DEACTIVATE);
}

void CFrameWnd::OnEnable(BOOL bEnable)
{
    NotifyFloatingWindows(bEnable ? FS_ENABLE : FS_DISABLE);
}

namespace {
struct FloatingNotice
{
    HWND hWndFrame;
    DWORD dwFlags;
};

BOOL CALLBACK NotifyOwnedPopup(HWND hWnd, LPARAM lParam)
{
    const auto* pNotice = reinterpret_cast<const FloatingNotice*>(lParam);
    // Walking the whole owner chain also reaches popups owned through another popup of this frame.
    for (HWND hOwner = ::GetWindow(hWnd, GW_OWNER); hOwner != nullptr; hOwner = ::GetWindow(hOwner, GW_OWNER))
    {
        if (hOwner == pNotice->hWndFrame)
        {
            ::SendMessageW(hWnd, WM_FLOATSTATUS, pNotice->dwFlags, 0);
            break;
        }
    }
    // Returning TRUE keeps the enumeration going over all of the thread's windows.
    return TRUE;
}
} // namespace

void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags)
{
    if (m_hWnd == nullptr || (GetStyle() & WS_CHILD))
        return;
    // Owned popups are top-level windows, so enumerating this thread's windows finds them.
    FloatingNotice notice = {m_hWnd, dwFlags};
    ::EnumThreadWindows(::GetCurrentThreadId(), NotifyOwnedPopup, reinterpret_cast<LPARAM>(&notice));
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    // The bar is looked up using the command's id as its child id.
    HWND hBar = ::GetDlgItem(m_hWnd, pCmdUI->m_nID);
    if (hBar == nullptr)
    {
        // With no such child, other update handlers on the route get to decide.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck((::GetWindowLongW(hBar, GWL_STYLE) & WS_VISIBLE) != 0);
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    HWND hBar = ::GetDlgItem(m_hWnd, nID);
    if (hBar == nullptr)
        return FALSE;
    const bool visible = (::GetWindowLongW(hBar, GWL_STYLE) & WS_VISIBLE) != 0;
    ::ShowWindow(hBar, visible ? SW_HIDE : SW_SHOWNA);
    RecalcLayout();
    return TRUE;
}
