// The message loop's idle rules and the idle command update.
#include "CFrameworkTestHost.h"
#include "Framework.h"
#include <gtest/gtest.h>

using testsupport::CFrameworkTestHost;

namespace {

// One message handed to IsIdleMessage, the cursor point that the mouse rows compare, and the
// answer expected.
struct IdleRuleStep
{
    const char* pszName;
    UINT message;
    POINT pt;
    BOOL bIdle;
};

// One sequence: the mouse rule depends on the move before.
const IdleRuleStep kIdleRules[] = {
    {"timer", WM_TIMER, {0, 0}, TRUE},
    {"paint", WM_PAINT, {0, 0}, FALSE},
    {"system timer", 0x0118, {0, 0}, FALSE},
    {"posted message", WM_APP, {0, 0}, TRUE},
    {"key", WM_KEYDOWN, {0, 0}, TRUE},
    {"first move", WM_MOUSEMOVE, {5, 5}, TRUE},
    {"move to the same point", WM_MOUSEMOVE, {5, 5}, FALSE},
    {"move elsewhere", WM_MOUSEMOVE, {6, 5}, TRUE},
    {"non-client move at that point", WM_NCMOUSEMOVE, {6, 5}, TRUE},
    {"non-client move again", WM_NCMOUSEMOVE, {6, 5}, FALSE},
};

TEST(IdleTest, WhichMessagesStartAnIdlePeriod)
{
    // One thread object runs through every step, so the "same point" rows answer FALSE only
    // because the row before left the cursor at that point.
    CWinThread thread;
    for (const IdleRuleStep& step : kIdleRules)
    {
        MSG msg = {};
        msg.message = step.message;
        msg.pt = step.pt;
        EXPECT_EQ(step.bIdle, thread.IsIdleMessage(&msg)) << step.pszName;
    }
}

// A window that counts idle updates.
class CIdleCountingWnd : public CWnd
{
public:
    // The number of WM_IDLEUPDATECMDUI messages this window has received.
    int m_nIdleUpdates = 0;
    // The count is raised before it is compared, so the first value checked is 1 and the default
    // of 0 never ends the loop.
    int m_nQuitAt = 0;   // posts WM_QUIT when the count reaches it

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        if (++m_nIdleUpdates == m_nQuitAt)
            ::PostQuitMessage(0);
        return 0;
    }
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        // The quit code 1 lets the test tell the watchdog apart from a normal end, which uses 0.
        if (nIDEvent == 2)
            ::PostQuitMessage(1);   // watchdog: the idle update never came often enough
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleCountingWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// A child without an object: counts what reaches its plain window procedure.
LRESULT CALLBACK CountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The counter is the int whose address the fixture stored in the window's user data.
    if (message == WM_IDLEUPDATECMDUI)
        ++*reinterpret_cast<int*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

class CCountingThread : public CWinThread
{
public:
    // Idle passes with lCount 0, meaning one for each idle period that began.
    int m_nIdle0 = 0;
    int m_nQuitAfterIdle0 = 0;   // 0: never

    BOOL OnIdle(LONG lCount) override
    {
        // The base pass runs first, so the idle update still goes out and its "more idle work"
        // answer is returned unchanged.
        const BOOL bMore = CWinThread::OnIdle(lCount);
        // Once the limit is reached the loop ends; until then the posted WM_APP is the only thing
        // that wakes the loop, since nothing else is queued.
        if (lCount == 0 && ++m_nIdle0 == m_nQuitAfterIdle0)
            ::PostQuitMessage(0);
        else if (lCount == 0 && m_nQuitAfterIdle0 != 0 && m_pMainWnd != nullptr)
            m_pMainWnd->PostMessage(WM_APP);   // a posted message starts the next idle period
        return bMore;
    }
};

// A host popup holds the main window, which has one framework child and one plain Win32 child; the
// thread treats main as its main window.
struct IdleFixture
{
    // Main and its children are WS_VISIBLE, but they are visible on screen only when the host is.
    explicit IdleFixture(bool bVisible) : host(400, 300, bVisible ? WS_POPUP | WS_VISIBLE : WS_POPUP)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &CountingProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"FrameworkIdleCountingChild";
        ::RegisterClassW(&wc);

        main.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 1);
        child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 50, 50), &main, 2);
        // The plain child sits at x = 60, beside the framework child.
        hWndPlain = ::CreateWindowExW(0, L"FrameworkIdleCountingChild", L"", WS_CHILD | WS_VISIBLE, 60, 0, 20, 20,
                                      main.m_hWnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SetWindowLongPtrW(hWndPlain, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&nPlainUpdates));
        thread.m_pMainWnd = &main;
    }
    ~IdleFixture()
    {
        // The main-window pointer is cleared before any member is destroyed.
        thread.m_pMainWnd = nullptr;
    }

    CFrameworkTestHost host;
    CIdleCountingWnd main;    // stands for the main window: a child of the host, visible with it
    CIdleCountingWnd child;
    HWND hWndPlain = nullptr;
    int nPlainUpdates = 0;
    // Declared last, the thread is destroyed before the windows.
    CCountingThread thread;
};

TEST(IdleTest, TimerMessagesDriveTheIdleUpdate)
{
    IdleFixture f(true);
    // The loop ends with code 0 on main's fifth idle update.
    f.main.m_nQuitAt = 5;
    // Nothing but the timer arrives while the loop waits: each tick must start an idle period.
    f.main.SetTimer(1, 10);
    // Timer 2 is the watchdog. It fires only if five updates have not come within five seconds.
    f.main.SetTimer(2, 5000);
    // Run returns the WM_QUIT code: 0 when the update count was reached, 1 from the watchdog.
    const int nResult = f.thread.Run();
    f.main.KillTimer(1);
    f.main.KillTimer(2);

    EXPECT_EQ(0, nResult) << "the watchdog ended the loop";
    EXPECT_EQ(5, f.main.m_nIdleUpdates);
    // The child's count is only bounded below, which allows it one update fewer than main.
    EXPECT_GE(f.child.m_nIdleUpdates, 4);
    EXPECT_EQ(0, f.nPlainUpdates) << "only children with permanent objects get the idle update";
}

TEST(IdleTest, HiddenMainWindowGetsNoIdleUpdate)
{
    // The host is created without WS_VISIBLE, so main and its child are hidden.
    IdleFixture f(false);
    f.thread.m_nQuitAfterIdle0 = 3;
    // This first WM_APP starts the first idle period; the thread's OnIdle posts the later ones.
    f.main.PostMessage(WM_APP);
    f.thread.Run();

    EXPECT_EQ(3, f.thread.m_nIdle0);
    // Three idle periods passed, yet the hidden main window and its child received no update.
    EXPECT_EQ(0, f.main.m_nIdleUpdates);
    EXPECT_EQ(0, f.child.m_nIdleUpdates);
}

// ---- a window that keeps the idle update from its children ----

const UINT kPing = WM_APP + 7;

// Counts the idle updates and pings it is given.
class CTreeCountingWnd : public CWnd
{
public:
    int m_nIdleUpdates = 0;
    int m_nPings = 0;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        ++m_nIdleUpdates;
        return 0;
    }
    afx_msg LRESULT OnPing(WPARAM, LPARAM)
    {
        ++m_nPings;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTreeCountingWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(kPing, OnPing)
END_MESSAGE_MAP()

// A child without an object: counts idle updates and pings in its user data (two ints).
LRESULT CALLBACK TreeCountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The user data points to two ints: [0] counts idle updates and [1] counts pings. It is null
    // during creation, because Plain stores it only after CreateWindowExW returns.
    int* pCounts = reinterpret_cast<int*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (pCounts != nullptr && message == WM_IDLEUPDATECMDUI)
        ++pCounts[0];
    if (pCounts != nullptr && message == kPing)
        ++pCounts[1];
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// main -+- quiet (WF_NOIDLECHILDREN) -+- quietChild --- quietGrandChild
//       |                             +- quietPlain (no object)
//       +- sibling --- siblingChild
//       +- plain (no object)
struct QuietTreeFixture
{
    QuietTreeFixture() : host(400, 300, WS_POPUP | WS_VISIBLE)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &TreeCountingProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"FrameworkIdleTreeChild";
        ::RegisterClassW(&wc);

        main.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 1);
        // The flag is set on the object before Create, so it is already in place when the window
        // exists.
        quiet.m_nFlags |= WF_NOIDLECHILDREN;
        quiet.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 100, 100), &main, 2);
        quietChild.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 50, 50), &quiet, 3);
        quietGrandChild.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 20, 20), &quietChild, 4);
        hWndQuietPlain = Plain(quiet.m_hWnd, quietPlainCounts);
        sibling.Create(nullptr, L"", WS_VISIBLE, CRect(100, 0, 200, 100), &main, 5);
        siblingChild.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 50, 50), &sibling, 6);
        hWndPlain = Plain(main.m_hWnd, plainCounts);
        thread.m_pMainWnd = &main;
    }
    ~QuietTreeFixture()
    {
        thread.m_pMainWnd = nullptr;
    }
    // Creates a child with no framework object and then stores its counter pair in the window's
    // user data.
    static HWND Plain(HWND hWndParent, int* pCounts)
    {
        HWND hWnd = ::CreateWindowExW(0, L"FrameworkIdleTreeChild", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                      hWndParent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pCounts));
        return hWnd;
    }

    CFrameworkTestHost host;
    CTreeCountingWnd main, quiet, quietChild, quietGrandChild, sibling, siblingChild;
    HWND hWndQuietPlain = nullptr;
    HWND hWndPlain = nullptr;
    int quietPlainCounts[2] = {};
    int plainCounts[2] = {};
    // A plain CWinThread is used here, because only its idle pass is called, directly.
    CWinThread thread;
};

// What each window of the tree was given: idle updates, or pings for the ping row.
struct QuietTreeCase
{
    const char* pszName;
    // Runs one delivery on a fresh fixture.
    void (*pfnRun)(QuietTreeFixture& f);
    // Chooses which counter each window reports: pings when true, idle updates when false.
    bool bPing;
    int nMain, nQuiet, nQuietChild, nQuietGrandChild, nQuietPlain, nSibling, nSiblingChild, nPlain;
};

// The thread's pass reaches main and the windows below it, except those under quiet.
// SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm) skips main itself. The deep
// run also reaches the plain child, the shallow run that takes only permanent objects stops at
// main's direct framework children, and a ping also goes below quiet.
const QuietTreeCase kQuietTreeCases[] = {
    {"the thread's idle pass", [](QuietTreeFixture& f) { f.thread.OnIdle(0); }, false,
     1, 1, 0, 0, 0, 1, 1, 0},
    {"an idle update to every window",
     [](QuietTreeFixture& f) { f.main.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, FALSE); }, false,
     0, 1, 0, 0, 0, 1, 1, 1},
    {"an idle update to the children only",
     [](QuietTreeFixture& f) { f.main.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, FALSE, TRUE); }, false,
     0, 1, 0, 0, 0, 1, 0, 0},
    {"any other message goes below the window",
     [](QuietTreeFixture& f) { f.main.SendMessageToDescendants(kPing, 0, 0, TRUE, FALSE); }, true,
     0, 1, 1, 1, 1, 1, 1, 1},
};

TEST(IdleTest, AWindowFlaggedNoIdleChildrenKeepsTheIdleUpdateFromItsChildren)
{
    for (const QuietTreeCase& c : kQuietTreeCases)
    {
        // Each case builds its own tree, so every count starts at zero.
        QuietTreeFixture f;
        c.pfnRun(f);
        auto got = [&c](const CTreeCountingWnd& wnd) { return c.bPing ? wnd.m_nPings : wnd.m_nIdleUpdates; };
        // Selects the same counter in the plain windows' int pairs.
        const int nSlot = c.bPing ? 1 : 0;
        EXPECT_EQ(c.nMain, got(f.main)) << c.pszName;
        EXPECT_EQ(c.nQuiet, got(f.quiet)) << c.pszName;
        EXPECT_EQ(c.nQuietChild, got(f.quietChild)) << c.pszName;
        EXPECT_EQ(c.nQuietGrandChild, got(f.quietGrandChild)) << c.pszName;
        EXPECT_EQ(c.nQuietPlain, f.quietPlainCounts[nSlot]) << c.pszName;
        EXPECT_EQ(c.nSibling, got(f.sibling)) << c.pszName;
        EXPECT_EQ(c.nSiblingChild, got(f.siblingChild)) << c.pszName;
        EXPECT_EQ(c.nPlain, f.plainCounts[nSlot]) << c.pszName;
    }
}

} // namespace
