// The posted input: each helper delivers the messages the system gives a window for that input,
// through the queue, with the buttons, points and key flags in their parameters.
#include "InputMessages.h"
#include "MessagePump.h"
#include "MessageRecorder.h"

#include <gtest/gtest.h>
#include <vector>

using namespace testsupport;

namespace {

// Each test gets a fresh popup STATIC window, created without WS_VISIBLE and destroyed afterwards.
// The messages the tests expect reach it through the posting helpers.
class InputMessagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, m_window);
    }
    void TearDown() override { DestroyWindow(m_window); }

    HWND m_window = nullptr;
};

TEST_F(InputMessagesTest, ClicksArePostedDownAndUpWithTheButtonAndThePoint)
{
    MessageRecorder recorder(m_window, nullptr);
    // Keeping only mouse messages leaves out whatever else the window receives while the queue is
    // pumped.
    recorder.RecordOnly({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
                         WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MOUSEMOVE});
    PostClick(m_window, POINT{10, 20});
    PostClick(m_window, POINT{30, 5}, MouseButton::Right);
    PostClick(m_window, POINT{1, 2}, MouseButton::Middle);
    PostMouseMove(m_window, POINT{7, 8}, MK_LBUTTON);
    // A double-click is expected as down, up, double-click, up: the second press arrives as
    // WM_LBUTTONDBLCLK, not as a second WM_LBUTTONDOWN.
    PostDoubleClick(m_window, POINT{40, 41});
    // PostMouse posts exactly the message, key flags and point it is given, here a right-button up
    // that carries MK_SHIFT.
    PostMouse(m_window, WM_RBUTTONUP, MK_SHIFT, POINT{3, 4});
    // Posted messages wait in the queue and are recorded only once they are pumped.
    PumpMessages();
    // Every entry must have been posted, and both wParam and lParam must match exactly.
    const unsigned kExact = kPosted | kWParam | kLParam;
    const ExpectedMessage kExpected[] = {
        {WM_LBUTTONDOWN, kExact, MK_LBUTTON, MAKELPARAM(10, 20)},
        {WM_LBUTTONUP, kExact, 0, MAKELPARAM(10, 20)},
        {WM_RBUTTONDOWN, kExact, MK_RBUTTON, MAKELPARAM(30, 5)},
        {WM_RBUTTONUP, kExact, 0, MAKELPARAM(30, 5)},
        {WM_MBUTTONDOWN, kExact, MK_MBUTTON, MAKELPARAM(1, 2)},
        {WM_MBUTTONUP, kExact, 0, MAKELPARAM(1, 2)},
        {WM_MOUSEMOVE, kExact, MK_LBUTTON, MAKELPARAM(7, 8)},
        {WM_LBUTTONDOWN, kExact, MK_LBUTTON, MAKELPARAM(40, 41)},
        {WM_LBUTTONUP, kExact, 0, MAKELPARAM(40, 41)},
        {WM_LBUTTONDBLCLK, kExact, MK_LBUTTON, MAKELPARAM(40, 41)},
        {WM_LBUTTONUP, kExact, 0, MAKELPARAM(40, 41)},
        {WM_RBUTTONUP, kExact, MK_SHIFT, MAKELPARAM(3, 4)},
    };
    EXPECT_TRUE(recorder.Matches(kExpected));
}

TEST_F(InputMessagesTest, KeysArePostedDownAndUpWithTheirFlags)
{
    MessageRecorder recorder(m_window, nullptr);
    recorder.RecordOnly({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP});
    PostKey(m_window, VK_DOWN);
    // The true argument makes the helper post WM_SYSKEYDOWN and WM_SYSKEYUP, the pair the system
    // gives a key pressed with Alt.
    PostKey(m_window, 'P', true);
    PumpMessages();
    const ExpectedMessage kExpected[] = {
        {WM_KEYDOWN, kPosted | kWParam, VK_DOWN},
        {WM_KEYUP, kPosted | kWParam, VK_DOWN},
        {WM_SYSKEYDOWN, kPosted | kWParam, 'P'},
        {WM_SYSKEYUP, kPosted | kWParam, 'P'},
    };
    ASSERT_TRUE(recorder.Matches(kExpected));
    const std::vector<RecordedMessage>& keys = recorder.Messages();
    // Repeat count 1; the up keys carry the previous-state and transition bits; alt sets the
    // context bit of both.
    EXPECT_EQ(1, LOWORD(keys[0].lParam));
    // Bits 30 and 31 are the previous-state and transition bits. They are clear on the down key
    // and both set on the up key.
    EXPECT_EQ(0u, static_cast<DWORD>(keys[0].lParam) & 0xC0000000u);
    EXPECT_EQ(0xC0000000u, static_cast<DWORD>(keys[1].lParam) & 0xC0000000u);
    // Bit 29 is the context code. It is set on both system-key messages and clear on the plain
    // key.
    EXPECT_EQ(0x20000000u, static_cast<DWORD>(keys[2].lParam) & 0x20000000u);
    EXPECT_EQ(0x20000000u, static_cast<DWORD>(keys[3].lParam) & 0x20000000u);
    EXPECT_EQ(0u, static_cast<DWORD>(keys[0].lParam) & 0x20000000u);
}

// The virtual keys the hook saw, in order; the test that uses it empties it first.
std::vector<WPARAM> g_hookedKeys;

LRESULT CALLBACK RecordingHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Only HC_ACTION calls with lParam 1 are kept, the call the test expects for a key going down;
    // every call is answered with 0.
    if (code == HC_ACTION && lParam == 1)
        g_hookedKeys.push_back(wParam);
    return 0;
}

TEST(InputMessagesHookTest, AHookedKeyReachesTheHookGoingDown)
{
    g_hookedKeys.clear();
    HookKey(&RecordingHook, VK_ESCAPE);
    HookKey(&RecordingHook, VK_RETURN);
    // Both keys must arrive once each, in the order they were hooked.
    EXPECT_EQ((std::vector<WPARAM>{VK_ESCAPE, VK_RETURN}), g_hookedKeys);
}

} // namespace
