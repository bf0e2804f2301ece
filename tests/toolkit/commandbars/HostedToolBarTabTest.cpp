/*
 * Tests Tab handling for a toolbar placed straight in a plain window between two edits, with keys
 * fed through the keyboard manager's hook. Without a dock bar, Tab and Shift+Tab move the focus to
 * the next or previous tab stop of the parent and end tracking; with a dock bar set, Tab stays in
 * the toolbar and selects its next button. Shift is faked in the thread's keyboard state and
 * released in TearDown so later tests do not see it held.
 */
#include <gtest/gtest.h>
#include "CTKPDockBar.h"
#include "CTKPKeyboardManager.h"
#include "CTKPToolBar.h"
#include "CTKPControls.h"
#include "InputMessages.h"
#include "MessagePump.h"

namespace {

void SetShift(bool down)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    // Only the high bit of the Shift entry is set or cleared, so key-state queries on this thread
    // report Shift down or up.
    keys[VK_SHIFT] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// A dialog-like window: an edit before the toolbar and one after it in the tab order, and a
// three-button toolbar hosted directly in the window (no command bars, no dock bar).
class HostedToolBarTabTest : public testing::Test {
protected:
    void SetUp() override
    {
        // WS_EX_CONTROLPARENT lets dialog-style tab navigation search this window's children for
        // tab stops.
        m_host = ::CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                   400, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, m_host);
        m_before = MakeEdit(10);
        ASSERT_TRUE(m_toolBar.Create(CWnd::FromHandle(m_host), FALSE));
        ::SetWindowPos(m_toolBar.GetSafeHwnd(), m_before, 10, 40, 200, 26, SWP_SHOWWINDOW | SWP_NOACTIVATE);
        for (int id : {101, 102, 103})
            m_toolBar.GetControls()->Add(tkpControlButton, id, L"Button");
        // Made after the toolbar so it comes after it in the tab order.
        m_after = MakeEdit(80);
        ::SetForegroundWindow(m_host);
        // Taking the focus enters keyboard tracking.
        ::SetFocus(m_toolBar.GetSafeHwnd());
        ASSERT_EQ(CTKPCommandBar::kTrackingKeyboard, m_toolBar.GetTrackingMode());
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        SetShift(false);
        m_toolBar.SetTrackingMode(CTKPCommandBar::kTrackingOff);
        // The second test's dock bar is a local that is gone by now, so the pointer is cleared
        // before the host is destroyed.
        m_toolBar.SetDockBar(nullptr);
        ::DestroyWindow(m_host);
        testsupport::PumpMessages();
    }
    HWND MakeEdit(int y)
    {
        return ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 220, y, 100, 20,
                                 m_host, nullptr, nullptr, nullptr);
    }
    static void Key(UINT key) { testsupport::HookKey(&CTKPKeyboardManager::KeyboardHookProc, key); }

    HWND m_host = nullptr;
    HWND m_before = nullptr;
    HWND m_after = nullptr;
    CTKPToolBar m_toolBar;
};

TEST_F(HostedToolBarTabTest, TabAndShiftTabMoveTheFocusAlongTheParentsTabOrderAndEndTracking)
{
    struct Case {
        const char* name;
        bool shift;
        HWND expected;
    };
    // The expected windows are read from members SetUp has already filled.
    const Case kCases[] = {
        {"Tab goes to the next tab stop", false, m_after},
        {"Shift+Tab goes to the previous one", true, m_before},
    };
    for (const Case& c : kCases) {
        ::SetFocus(m_toolBar.GetSafeHwnd());
        // Each case enters keyboard tracking again, since the case before ended it.
        m_toolBar.SetTrackingMode(CTKPCommandBar::kTrackingKeyboard, TRUE, TRUE);
        ASSERT_EQ(CTKPCommandBar::kTrackingKeyboard, m_toolBar.GetTrackingMode()) << c.name;
        SetShift(c.shift);
        Key(VK_TAB);
        testsupport::PumpMessages();
        EXPECT_EQ(c.expected, ::GetFocus()) << c.name;
        EXPECT_EQ(CTKPCommandBar::kTrackingOff, m_toolBar.GetTrackingMode()) << c.name;
    }
}

TEST_F(HostedToolBarTabTest, ADockedToolbarKeepsTabForItsOwnButtons)
{
    // Only the presence of a dock bar matters here, so it has no parent.
    CTKPDockBar dockBar(nullptr);
    m_toolBar.SetDockBar(&dockBar);
    const int selected = m_toolBar.GetSelectedIndex();
    Key(VK_TAB);
    testsupport::PumpMessages();
    EXPECT_EQ(m_toolBar.GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(CTKPCommandBar::kTrackingKeyboard, m_toolBar.GetTrackingMode());
    // Tab moves the selection one button on instead of leaving the bar.
    EXPECT_EQ(selected + 1, m_toolBar.GetSelectedIndex());
}

} // namespace
