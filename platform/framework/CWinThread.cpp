/*
 * Runs the message loop of a CWinThread and answers the thread-wide questions of which thread
 * object, main window and pre-translation apply to the calling thread. Run marks itself as the
 * thread's current CWinThread in the per-thread window state. It calls OnIdle while the queue is
 * empty and PumpMessage while it is not, and on WM_QUIT it ends with ExitInstance and restores the
 * previous current thread. PumpMessage lets PreTranslateMessage walk the window tree before each
 * dispatch. IsIdleMessage decides which dispatched messages start a new idle sequence.
 * AfxGetThread falls back to the application object when no CWinThread is current.
 */
#include "CWinThread.h"
#include "CWinApp.h"
#include "CWnd.h"
#include "CWndThreadState.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {

const UINT WM_SYSTIMER = 0x0118;   // caret blink and other system timers

// Compares with the last mouse move kept in the thread state: WM_MOUSEMOVE at (10,20) after
// WM_MOUSEMOVE at (10,20) is not idle, but after WM_NCMOUSEMOVE at (10,20) it is, because the
// message kinds differ.
BOOL IsIdleMessageOfThread(const MSG* pMsg)
{
    CWndThreadState* pState = AfxGetWndThreadState();
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
    {
        // Some systems repeat the last mouse move; only real movement is input.
        if (pMsg->message == pState->m_nMsgLast && pMsg->pt.x == pState->m_ptCursorLast.x &&
            pMsg->pt.y == pState->m_ptCursorLast.y)
            return FALSE;
        pState->m_ptCursorLast = pMsg->pt;
        pState->m_nMsgLast = pMsg->message;
        return TRUE;
    }
    // Every other message, including WM_TIMER and posted messages, starts a new idle sequence.
    return pMsg->message != WM_PAINT && pMsg->message != WM_SYSTIMER;
}

} // namespace

CWinThread::CWinThread()
    : m_pMainWnd(nullptr), m_pActiveWnd(nullptr), m_bAutoDelete(FALSE), m_hThread(nullptr),
      m_nThreadID(::GetCurrentThreadId()), m_msgCur()
{
}

CWinThread::~CWinThread()
{
    CWndThreadState* pState = AfxGetWndThreadState();
    // Cleared only when it still points here, so AfxGetThread never returns this object after it
    // is gone.
    if (pState->m_pCurrentWinThread == this)
        pState->m_pCurrentWinThread = nullptr;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    // After WM_QUIT this is the code given to PostQuitMessage, because GetMessage left it in
    // m_msgCur.
    return static_cast<int>(m_msgCur.wParam);
}

CWnd* CWinThread::GetMainWnd()
{
    // A window set as active takes precedence over the main window.
    return m_pActiveWnd != nullptr ? m_pActiveWnd : m_pMainWnd;
}

int CWinThread::Run()
{
    CWndThreadState* pState = AfxGetWndThreadState();
    // Saved so the previous current thread is restored when Run returns, even when Run is entered
    // while another object is current.
    CWinThread* pOldThread = pState->m_pCurrentWinThread;
    pState->m_pCurrentWinThread = this;

    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    int nResult = 0;
    for (;;)
    {
        // PM_NOREMOVE only looks. lIdleCount goes 0, 1, 2 for as long as OnIdle returns TRUE, and
        // the first FALSE stops idle calls until an idle message is dispatched.
        while (bIdle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }

        bool bQuit = false;
        do
        {
            // FALSE means WM_QUIT. The inner loop drains everything already queued before idle
            // processing may start again.
            if (!PumpMessage())
            {
                bQuit = true;
                break;
            }
            if (IsIdleMessage(&m_msgCur))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
        if (bQuit)
        {
            nResult = ExitInstance();
            break;
        }
    }
    pState->m_pCurrentWinThread = pOldThread;
    return nResult;
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    // WM_KICKIDLE is neither pre-translated nor dispatched. It only wakes the loop, and as an idle
    // message it restarts OnIdle at count 0.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur))
    {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // Thread messages have no window and so no window tree to walk.
    if (pMsg->hwnd == nullptr)
        return FALSE;
    CWnd* pMainWnd = AfxGetMainWnd();
    HWND hWndMain = pMainWnd->GetSafeHwnd();
    // Walks from the message's window up to the main window, stopping early at a window of another
    // thread.
    if (CWnd::WalkPreTranslateTree(hWndMain, pMsg))
        return TRUE;

    // A message for another top-level window of this thread (a modeless popup) still gets the
    // main window's keyboard handling; the main window of another thread never does.
    if (hWndMain != nullptr && ::GetWindowThreadProcessId(hWndMain, nullptr) == ::GetCurrentThreadId())
    {
        HWND hWndTop = pMsg->hwnd;
        // Climbs child windows to their top-level window; the WS_CHILD test stops the climb before
        // a popup's owner.
        while (::GetParent(hWndTop) != nullptr && (::GetWindowLongW(hWndTop, GWL_STYLE) & WS_CHILD))
            hWndTop = ::GetParent(hWndTop);
        if (hWndTop != hWndMain)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    return IsIdleMessageOfThread(pMsg);
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    // Only the first call of each idle sequence does work, and returning FALSE means Run makes one
    // call per idle period.
    if (lCount <= 0)
    {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMainWnd->IsWindowVisible())
        {
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        // Temporary wrappers made during the update live until here.
        AfxGetWndThreadState()->DeleteTempMaps();
    }
    return FALSE;
}

CWinThread* AFXAPI AfxGetThread()
{
    CWinThread* pThread = AfxGetWndThreadState()->m_pCurrentWinThread;
    return pThread != nullptr ? pThread : AfxGetApp();
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg)
{
    // With no current CWinThread, a null stop lets the walk go up to the top window or to the
    // thread edge.
    if (CWinThread* pThread = AfxGetWndThreadState()->m_pCurrentWinThread)
        return pThread->PreTranslateMessage(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetWndThreadState()->m_pCurrentWinThread)
        return pThread->IsIdleMessage(pMsg);
    return IsIdleMessageOfThread(pMsg);
}
