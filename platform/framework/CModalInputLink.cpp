#include "CModalInputLink.h"

namespace {

// The joins this thread holds, one entry per other thread, with the number of links that use
// it. Joining is not counted by the system: a dialog opened from a linked dialog (or a box over
// it) joins the same two threads again, and separating them when that inner one ends would cut
// the outer dialog off from its keys while it still runs.
struct LinkCount
{
    DWORD dwOwnerThread;
    int nLinks;
};
const int kMaxJoinedThreads = 8;
thread_local LinkCount t_links[kMaxJoinedThreads];

LinkCount* FindLink(DWORD dwOwnerThread)
{
    for (LinkCount& link : t_links)
    {
        if (link.nLinks > 0 && link.dwOwnerThread == dwOwnerThread)
            return &link;
    }
    return nullptr;
}

LinkCount* FreeLink()
{
    for (LinkCount& link : t_links)
    {
        if (link.nLinks == 0)
            return &link;
    }
    return nullptr;
}

// The keyboard state of the window's thread: its active and its focused window.
GUITHREADINFO WindowThreadInfo(HWND hWnd)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(hWnd, nullptr), &info))
        info = GUITHREADINFO{};
    return info;
}

// Whether the window inside the owner that had the focus can have it again.
bool CanTakeFocusBack(HWND hWndOwner, HWND hWndFocus)
{
    return hWndFocus != nullptr && ::IsWindow(hWndFocus) && ::IsChild(hWndOwner, hWndFocus) &&
        ::IsWindowVisible(hWndFocus) && ::IsWindowEnabled(hWndFocus);
}

// The owner whose display focus is given again once the modal window's thread has ended (this
// thread's), that thread, and the timer that watches for its end.
thread_local HWND t_hWndFocusAgain = nullptr;
thread_local HANDLE t_hModalThread = nullptr;
thread_local UINT_PTR t_idFocusAgainTimer = 0;
thread_local int t_nTicksAfterEnd = 0;
const UINT kFocusAgainMs = 300;
// Ticks after the thread's end at which the focus is given again: its windows go with it, and the
// display hears of that a moment after the thread is gone.
const int kTicksAfterEnd = 2;

// Gives the display's focus to the owner again while it is in front: the focus inside it leaves
// and comes back, which has the display focus the owner's window anew.
void GiveDisplayFocusAgain(HWND hWndOwner)
{
    if (::GetForegroundWindow() != hWndOwner)
        return;
    const HWND hWndNow = ::GetFocus();
    if (hWndNow == hWndOwner || (hWndNow != nullptr && ::IsChild(hWndOwner, hWndNow)))
    {
        ::SetFocus(nullptr);
        ::SetFocus(hWndNow);
    }
}

void StopWatchingModalThread()
{
    if (t_idFocusAgainTimer != 0)
        ::KillTimer(nullptr, t_idFocusAgainTimer);
    t_idFocusAgainTimer = 0;
    if (t_hModalThread != nullptr)
        ::CloseHandle(t_hModalThread);
    t_hModalThread = nullptr;
    t_hWndFocusAgain = nullptr;
}

void CALLBACK GiveDisplayFocusAgainLater(HWND, UINT, UINT_PTR, DWORD)
{
    // The modal window's thread may run on (a worker goes on with its operation) and take the
    // display's focus away whenever it ends: the owner waits for that end however late it comes.
    if (t_hModalThread != nullptr && ::WaitForSingleObject(t_hModalThread, 0) == WAIT_TIMEOUT)
        return;
    const HWND hWndOwner = t_hWndFocusAgain;
    const bool bLast = ++t_nTicksAfterEnd >= kTicksAfterEnd;
    if (bLast)
        StopWatchingModalThread();
    if (hWndOwner != nullptr && ::IsWindow(hWndOwner) && ::IsWindowEnabled(hWndOwner))
        GiveDisplayFocusAgain(hWndOwner);
}

// Gives the owner the display's focus again once the modal window's thread has ended, and a tick
// after (or a tick and two from now when that thread cannot be watched).
void GiveDisplayFocusAfterThread(HWND hWndOwner, DWORD dwModalThread)
{
    StopWatchingModalThread();
    t_hWndFocusAgain = hWndOwner;
    t_nTicksAfterEnd = 0;
    if (dwModalThread != 0 && dwModalThread != ::GetCurrentThreadId())
        t_hModalThread = ::OpenThread(SYNCHRONIZE, FALSE, dwModalThread);
    t_idFocusAgainTimer = ::SetTimer(nullptr, 0, kFocusAgainMs, &GiveDisplayFocusAgainLater);
}

} // namespace

CModalInputLink::CModalInputLink(HWND hWndOwner)
{
    if (hWndOwner == nullptr || !::IsWindow(hWndOwner))
        return;
    m_hWndOwner = hWndOwner;
    const HWND hWndFocus = WindowThreadInfo(hWndOwner).hwndFocus;
    if (hWndFocus != nullptr && ::IsChild(hWndOwner, hWndFocus))
        m_hWndOwnerFocus = hWndFocus;
    const DWORD dwOwnerThread = ::GetWindowThreadProcessId(hWndOwner, nullptr);
    const DWORD dwThread = ::GetCurrentThreadId();
    if (dwOwnerThread == 0 || dwOwnerThread == dwThread)
        return;
    if (LinkCount* pLink = FindLink(dwOwnerThread))
    {
        ++pLink->nLinks;
        m_dwOwnerThread = dwOwnerThread;
        return;
    }
    LinkCount* pFree = FreeLink();
    if (pFree == nullptr)
        return;
    // Joining needs a message queue on both sides; a raw worker may not have made its own yet.
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    if (::AttachThreadInput(dwThread, dwOwnerThread, TRUE))
    {
        pFree->dwOwnerThread = dwOwnerThread;
        pFree->nLinks = 1;
        m_dwOwnerThread = dwOwnerThread;
    }
}

CModalInputLink::~CModalInputLink()
{
    // While the threads are still joined: the focus can then be set on the owner's thread.
    RestoreOwnerFocus();
    if (m_hWndOwner != nullptr && ::IsWindow(m_hWndOwner) &&
        ::GetWindowThreadProcessId(m_hWndOwner, nullptr) != ::GetCurrentThreadId())
        ::PostMessageW(m_hWndOwner, AfxModalEndedMessage(), reinterpret_cast<WPARAM>(m_hWndOwnerFocus),
                       static_cast<LPARAM>(::GetCurrentThreadId()));
    if (m_dwOwnerThread == 0)
        return;
    LinkCount* pLink = FindLink(m_dwOwnerThread);
    if (pLink == nullptr || --pLink->nLinks > 0)
        return;
    ::AttachThreadInput(::GetCurrentThreadId(), m_dwOwnerThread, FALSE);
}

void AfxReactivateModalOwner(HWND hWndOwner, HWND hWndModal)
{
    const HWND hWndActive = ::GetActiveWindow();
    const HWND hWndFront = ::GetForegroundWindow();
    if (hWndActive == hWndModal || hWndActive == nullptr)
        ::SetActiveWindow(hWndOwner);
    if (hWndFront == hWndModal || hWndFront == nullptr || hWndFront == ::GetDesktopWindow())
        ::SetForegroundWindow(hWndOwner);
}

UINT AfxModalEndedMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"AfxModalEnded");
    return message;
}

void AfxTakeForegroundAfterModal(HWND hWndOwner, HWND hWndFocus, DWORD dwModalThread)
{
    // Read what the display queued for this thread first: a late note that the owner lost the
    // focus to the dialog would otherwise undo what is done here.
    ::MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (!::IsWindow(hWndOwner) || !::IsWindowVisible(hWndOwner) || !::IsWindowEnabled(hWndOwner))
        return;
    const HWND hWndFront = ::GetForegroundWindow();
    if (hWndFront == hWndOwner)
    {
        // In front already: the display's own focus is given to the owner again all the same.
        // The modal window's thread handed it over when the window went, through this thread's
        // link to the display; had the display then taken the modal window away after that, its
        // focus would have fallen back to the screen's root, where no key reaches the program.
        // Asked from this thread, the request comes after everything the other thread sent; and
        // once more when that thread has ended, for a window it takes away late (as it ends).
        GiveDisplayFocusAgain(hWndOwner);
        GiveDisplayFocusAfterThread(hWndOwner, dwModalThread);
        return;
    }
    if (hWndFront != nullptr && hWndFront != ::GetDesktopWindow())
        return;
    ::SetForegroundWindow(hWndOwner);
    const HWND hWndNow = ::GetFocus();
    if (CanTakeFocusBack(hWndOwner, hWndFocus) && (hWndNow == nullptr || hWndNow == hWndOwner))
        ::SetFocus(hWndFocus);
    GiveDisplayFocusAfterThread(hWndOwner, dwModalThread);
}

void CModalInputLink::RestoreOwnerFocus() const
{
    const HWND hWndFocus = m_hWndOwnerFocus;
    if (!CanTakeFocusBack(m_hWndOwner, hWndFocus) || !::IsWindowEnabled(m_hWndOwner))
        return;
    // Activating the owner gave the focus to the owner itself; a window inside it that took the
    // focus since keeps it.
    const GUITHREADINFO info = WindowThreadInfo(m_hWndOwner);
    if (info.hwndActive != m_hWndOwner || (info.hwndFocus != nullptr && info.hwndFocus != m_hWndOwner))
        return;
    const DWORD dwOwnerThread = ::GetWindowThreadProcessId(m_hWndOwner, nullptr);
    if (dwOwnerThread == ::GetCurrentThreadId() || m_dwOwnerThread != 0)
        ::SetFocus(hWndFocus);
}
