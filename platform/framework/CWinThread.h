// A thread that runs the frame work's message loop. The application object is the one CWinThread
// of this program (worker threads are plain CreateThread threads without one).
//
// Run pumps messages and calls OnIdle when the queue empties after an idle message: input, posted
// messages and WM_TIMER count as idle triggers; WM_PAINT, the system timer (0x0118) and a mouse move
// to the point of the last one do not. OnIdle(0) sends WM_IDLEUPDATECMDUI to the main window, when
// it is visible, and to its descendants that have permanent objects (not below a window flagged
// WF_NOIDLECHILDREN), then frees the thread's temporary wrappers. Destroying the main window posts
// WM_QUIT, which ends Run with ExitInstance.
#pragma once

#include "CCmdTarget.h"

class CWnd;

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd();

    CWnd* m_pMainWnd;
    CWnd* m_pActiveWnd;
    BOOL m_bAutoDelete;
    HANDLE m_hThread;
    DWORD m_nThreadID;
    MSG m_msgCur;
};

// The calling thread's CWinThread; threads without one see the application object.
CWinThread* AFXAPI AfxGetThread();
// The main window of AfxGetThread(): worker threads see the application's main window.
CWnd* AFXAPI AfxGetMainWnd();
// The calling thread's pre-translation: its CWinThread's, or the walk from the message's window up
// to the last window of this thread.
BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg);
// The idle rule of the calling thread (see CWinThread::IsIdleMessage).
BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg);
