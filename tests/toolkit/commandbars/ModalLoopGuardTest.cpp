#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CTKPKeyboardManager.h"
#include "CTKPModalLoopGuard.h"
#include "MessagePump.h"

namespace {

// Every modal loop of the command bars stands on the guard: it must end when the capture goes
// elsewhere, hand a WM_QUIT back to the outer loop, and leave the keyboard manager's counter as
// it found it however it ends.
TEST(ModalLoopGuardTest, EndsOnLostCaptureAndOnQuitKeepingTheCounterBalanced)
{
    testsupport::CFrameworkTestHost host;
    testsupport::PumpMessages();
    CTKPKeyboardManager* keyboard = GetThreadKeyboardManager();
    const int before = keyboard->GetHookCounter();

    ::SetCapture(host.GetSafeHwnd());
    int loops = 0;
    {
        CTKPModalLoopGuard guard(host.GetSafeHwnd(), host.GetSafeHwnd());
        EXPECT_EQ(before + 1, keyboard->GetHookCounter());
        ::PostMessageW(host.GetSafeHwnd(), WM_NULL, 0, 0);
        MSG msg;
        while (guard.Pump(msg)) {
            ++loops;
            ::ReleaseCapture();   // someone else takes the mouse while the loop runs
            ::PostMessageW(host.GetSafeHwnd(), WM_NULL, 0, 0);
        }
        EXPECT_FALSE(guard.QuitSeen());
    }
    EXPECT_EQ(1, loops);
    EXPECT_EQ(before, keyboard->GetHookCounter());

    {
        CTKPModalLoopGuard guard(nullptr, host.GetSafeHwnd());
        ::PostQuitMessage(7);
        MSG msg;
        while (guard.Pump(msg))
            ::DispatchMessageW(&msg);
        EXPECT_TRUE(guard.QuitSeen());
        EXPECT_EQ(before + 1, keyboard->GetHookCounter());
    }
    EXPECT_EQ(before, keyboard->GetHookCounter());
    MSG quit;
    ASSERT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, quit.wParam);

    {
        // The watched window dies: the loop ends at once.
        testsupport::CFrameworkTestHost other;
        const HWND watched = other.GetSafeHwnd();
        CTKPModalLoopGuard guard(nullptr, watched);
        ::DestroyWindow(watched);
        MSG msg;
        EXPECT_FALSE(guard.Pump(msg));
    }
    EXPECT_EQ(before, keyboard->GetHookCounter());
}

} // namespace
