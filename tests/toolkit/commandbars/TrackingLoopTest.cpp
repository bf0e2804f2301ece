/*
 * Checks that the command bars' tracking loop runs only while the bar is tracking and leaves the
 * thread's keyboard hook counter as it found it. LoopHost turns tracking off when kStopTracking
 * reaches it, so the order of the two posted messages decides where the loop stops. A second run
 * checks that a quit message ends the loop and stays in the queue with its exit code.
 */
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPKeyboardManager.h"
#include "MessagePump.h"

namespace {

// A bar whose tracking state the test sets directly.
class TrackedBar : public CTKPCommandBar {
public:
    void SetTracking(int mode) { m_bTracking = mode; }
};

// Ids at and above WM_APP are free for a program's own use, so these cannot clash with system or
// control messages.
const UINT kStopTracking = WM_APP + 1;
const UINT kAfterStop = WM_APP + 2;

// A window that ends the bar's tracking when told to and counts what reaches it.
class LoopHost : public testsupport::CFrameworkTestHost {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kStopTracking) {
            ++stops;
            // The loop only sees tracking end through a message it dispatched itself, so the stop
            // has to come from inside the window procedure.
            bar->SetTracking(CTKPCommandBar::kTrackingOff);
            return 0;
        }
        if (message == kAfterStop) {
            ++afters;
            return 0;
        }
        return CFrameworkTestHost::WindowProc(message, wParam, lParam);
    }
    TrackedBar* bar = nullptr;
    int stops = 0;
    int afters = 0;
};

TEST(TrackingLoopTest, EndsWhenTheBarStopsTrackingAndHandsBackTheNextMessage)
{
    LoopHost host;
    testsupport::PumpMessages();
    TrackedBar* bar = new TrackedBar();
    host.bar = bar;
    CTKPCommandBars bars;
    // Taken before either run so that both runs can be checked to leave the hook count exactly as
    // it was.
    const int counter = GetThreadKeyboardManager()->GetHookCounter();

    bar->SetTracking(CTKPCommandBar::kTrackingKeyboard);
    ::PostMessageW(host.GetSafeHwnd(), kStopTracking, 0, 0);
    ::PostMessageW(host.GetSafeHwnd(), kAfterStop, 0, 0);
    bars.RunTrackingLoop(bar);
    EXPECT_EQ(1, host.stops);
    EXPECT_EQ(0, host.afters);  // not dispatched by the loop ...
    testsupport::PumpMessages();
    EXPECT_EQ(1, host.afters);  // ... but posted again for the outer loop
    EXPECT_EQ(counter, GetThreadKeyboardManager()->GetHookCounter());

    bar->SetTracking(CTKPCommandBar::kTrackingKeyboard);
    ::PostQuitMessage(3);
    bars.RunTrackingLoop(bar);
    MSG quit;
    ASSERT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, quit.wParam);
    EXPECT_EQ(counter, GetThreadKeyboardManager()->GetHookCounter());
    bar->SetTracking(CTKPCommandBar::kTrackingOff);
    bar->InternalRelease();
}

} // namespace
