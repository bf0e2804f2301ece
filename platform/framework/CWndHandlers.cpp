// CWnd's own message handlers. Most pass the message on to the window's original procedure, so a
// derived handler can call the base to get the standard behaviour.
#include "CDC.h"
#include "CWinApp.h"
#include "CWinThread.h"
#include "CWnd.h"

// Handlers that return a value narrow Default's LRESULT to their own return type. The thunk that
// called them widens it back into lResult, so a derived OnCreate that returns the base result
// keeps the original procedure's answer, for example -1 to stop creation.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return static_cast<BOOL>(Default()); }
// Void handlers drop Default's result. Their thunks never write lResult.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
void CWnd::OnPrintClient(CDC*, UINT) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnDeadChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysDeadChar(UINT, UINT, UINT) { Default(); }
// The cursor handle travels through LRESULT, so it is reinterpreted rather than converted. The
// QueryDragIcon thunk casts it back the same way.
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
// The hit-test code is already an LRESULT and passes through unchanged.
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    // While the application shows the wait cursor, windows without a cursor handler of their own
    // keep it instead of resetting their class cursor.
    CWinApp* pApp = AfxGetApp();
    // A null application object or a zero count falls through to the original procedure. Returning
    // TRUE for WM_SETCURSOR tells the system the cursor is set, so Default is skipped and the
    // class cursor cannot replace the wait cursor.
    if (pApp != nullptr && pApp->m_nWaitCursorCount > 0)
    {
        ::SetCursor(CWinApp::WaitCursor());
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The child's reflected colour handler (ON_WM_CTLCOLOR_REFLECT) answers first.
    LRESULT lResult = 0;
    // nCtlColor is the message's offset from WM_CTLCOLORMSGBOX, because the CtlColor thunk
    // subtracts it. Adding it back rebuilds the real message: CTLCOLOR_EDIT (1) gives
    // WM_CTLCOLOREDIT. A null pWnd skips the reflection, and when no child answers, the original
    // procedure supplies the brush.
    if (pWnd != nullptr &&
        ReflectChildMsg(pWnd->m_hWnd, WM_CTLCOLORMSGBOX + nCtlColor, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()),
                        reinterpret_cast<LPARAM>(pWnd->m_hWnd), &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnNcDestroy()
{
    // The main window of a thread ends the thread's loop.
    CWinThread* pThread = AfxGetThread();
    // Only the thread's main window ends the loop. m_pMainWnd is cleared first so it no longer
    // names the dying window. PostQuitMessage(0) only posts WM_QUIT, so the rest of this
    // destruction still runs.
    if (pThread != nullptr && pThread->m_pMainWnd == this)
    {
        pThread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }

    // The original procedure sees WM_NCDESTROY while the object is still attached.
    Default();

    WNDPROC* lplpfn = GetSuperWndProcAddr();
    // A non-null saved procedure means the window was subclassed. It is put back only if the
    // window's procedure is still AfxWndProc, so a procedure installed on top by other code is not
    // replaced. The saved slot is cleared either way.
    if (*lplpfn != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == &AfxWndProc)
    {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*lplpfn));
    }
    *lplpfn = nullptr;
    // PostNcDestroy runs last, after Detach, so this method touches no member once it has been
    // called.
    Detach();
    PostNcDestroy();
}
