// The message loop's idle rules and the idle command update.
#include "CFrameworkTestHost.h"
#include "Framework.h"
#include <gtest/gtest.h>

using testsupport::CFrameworkTestHost;

namespace {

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
    int m_nIdleUpdates = 0;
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
    if (message == WM_IDLEUPDATECMDUI)
        ++*reinterpret_cast<int*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

class CCountingThread : public CWinThread
{
public:
    int m_nIdle0 = 0;
    int m_nQuitAfterIdle0 = 0;   // 0: never

    BOOL OnIdle(LONG lCount) override
    {
        const BOOL bMore = CWinThread::OnIdle(lCount);
        if (lCount == 0 && ++m_nIdle0 == m_nQuitAfterIdle0)
            ::PostQuitMessage(0);
        else if (lCount == 0 && m_nQuitAfterIdle0 != 0 && m_pMainWnd != nullptr)
            m_pMainWnd->PostMessage(WM_APP);   // a posted message starts the next idle period
        return bMore;
    }
};

struct IdleFixture
{
    explicit IdleFixture(bool bVisible) : host(400, 300, bVisible ? WS_POPUP | WS_VISIBLE : WS_POPUP)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &CountingProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"FrameworkIdleCountingChild";
        ::RegisterClassW(&wc);

        main.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 1);
        child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 50, 50), &main, 2);
        hWndPlain = ::CreateWindowExW(0, L"FrameworkIdleCountingChild", L"", WS_CHILD | WS_VISIBLE, 60, 0, 20, 20,
                                      main.m_hWnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SetWindowLongPtrW(hWndPlain, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&nPlainUpdates));
        thread.m_pMainWnd = &main;
    }
    ~IdleFixture()
    {
        thread.m_pMainWnd = nullptr;
    }

    CFrameworkTestHost host;
    CIdleCountingWnd main;    // stands for the main window: a child of the host, visible with it
    CIdleCountingWnd child;
    HWND hWndPlain = nullptr;
    int nPlainUpdates = 0;
    CCountingThread thread;
};

TEST(IdleTest, TimerMessagesDriveTheIdleUpdate)
{
    IdleFixture f(true);
    f.main.m_nQuitAt = 5;
    // Nothing but the timer arrives while the loop waits: each tick must start an idle period.
    f.main.SetTimer(1, 10);
    f.main.SetTimer(2, 5000);
    const int nResult = f.thread.Run();
    f.main.KillTimer(1);
    f.main.KillTimer(2);

    EXPECT_EQ(0, nResult) << "the watchdog ended the loop";
    EXPECT_EQ(5, f.main.m_nIdleUpdates);
    EXPECT_GE(f.child.m_nIdleUpdates, 4);
    EXPECT_EQ(0, f.nPlainUpdates) << "only children with permanent objects get the idle update";
}

TEST(IdleTest, HiddenMainWindowGetsNoIdleUpdate)
{
    IdleFixture f(false);
    f.thread.m_nQuitAfterIdle0 = 3;
    f.main.PostMessage(WM_APP);
    f.thread.Run();

    EXPECT_EQ(3, f.thread.m_nIdle0);
    EXPECT_EQ(0, f.main.m_nIdleUpdates);
    EXPECT_EQ(0, f.child.m_nIdleUpdates);
}

} // namespace
