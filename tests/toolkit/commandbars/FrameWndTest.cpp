/*
 * Tests a toolkit frame window with command bars attached: WM_CLOSE while a customise sheet is
 * set, preview mode turning shortcuts off, which keys count as going to a toolkit edit field, and
 * shortcut translation through the bars' shortcut manager. Frames are made on the heap and the
 * bars are detached with SetSite(nullptr) before the final close or destroy.
 */
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CTKPCommandBars.h"
#include "CTKPFrameWnd.h"
#include "CTKPShortcutManager.h"
#include <vector>

namespace {

TEST(FrameWndTest, CommandBarsSeeFrameMessagesFirst)
{
    CTKPFrameWnd* frame = new CTKPFrameWnd();
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW));
    const HWND hwnd = frame->GetSafeHwnd();
    CTKPCommandBars bars;
    bars.SetSite(frame);
    frame->SetCommandBars(&bars);
    // Any window will do as the customise sheet; only whether one is set matters to the close
    // check.
    testsupport::CFrameworkTestHost sheet;
    bars.SetCustomizeSheet(&sheet);
    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(hwnd));  // closing is refused while customising
    bars.SetCustomizeSheet(nullptr);
    frame->SetPreviewMode(TRUE);
    // Preview mode is seen by the bars' shortcut manager as shortcuts being disabled.
    EXPECT_TRUE(bars.GetShortcutManager()->IsShortcutsDisabled());
    frame->SetPreviewMode(FALSE);
    bars.SetSite(nullptr);  // the frame deletes itself when it is destroyed
    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hwnd));
}

// 'A' aimed at a plain window, Tab, and a null window all give FALSE.
TEST(FrameWndTest, KeysStayWithEditFieldsOnlyForToolkitEdits)
{
    testsupport::CFrameworkTestHost host;
    MSG key = {};
    key.message = WM_KEYDOWN;
    key.wParam = 'A';
    // A plain window is no toolkit edit field, and Tab, Enter and Escape always pass.
    EXPECT_FALSE(CTKPFrameWnd::IsKeyForEditField(&key, host.GetSafeHwnd()));
    key.wParam = VK_TAB;
    EXPECT_FALSE(CTKPFrameWnd::IsKeyForEditField(&key, host.GetSafeHwnd()));
    EXPECT_FALSE(CTKPFrameWnd::IsKeyForEditField(&key, nullptr));
}

} // namespace

namespace {

// Records the command id, the low word of wParam, of each WM_COMMAND before the frame handles it.
class RecordingFrame : public CTKPFrameWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return CTKPFrameWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<int> commands;
};

TEST(FrameWndTest, ShortcutsAreTranslatedUnlessSuspended)
{
    RecordingFrame* frame = new RecordingFrame();
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW));
    CTKPCommandBars bars;
    bars.SetSite(frame);
    frame->SetCommandBars(&bars);
    // A table of one entry: F2 as a virtual key gives command 11.
    ACCEL entry = {};
    entry.fVirt = FVIRTKEY;
    entry.key = VK_F2;
    entry.cmd = 11;
    ASSERT_TRUE(bars.GetShortcutManager()->SetAccelerators(&entry, 1));
    MSG key = {};
    key.hwnd = frame->GetSafeHwnd();
    key.message = WM_KEYDOWN;
    key.wParam = VK_F2;
    key.lParam = 1;
    // TRUE means the key was used up, and the frame has already received command 11 by the time
    // the call returns.
    EXPECT_TRUE(frame->PreTranslateMessage(&key));
    EXPECT_EQ(std::vector<int>{11}, frame->commands);
    frame->SetPreviewMode(TRUE);
    // In preview mode the key is left alone and no second command arrives.
    EXPECT_FALSE(frame->PreTranslateMessage(&key));
    EXPECT_EQ(1u, frame->commands.size());
    frame->SetPreviewMode(FALSE);
    bars.SetSite(nullptr);
    frame->DestroyWindow();
}

} // namespace
