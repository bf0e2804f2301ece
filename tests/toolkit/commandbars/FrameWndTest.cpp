#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CTKPCommandBars.h"
#include "CTKPFrameWnd.h"
#include "CTKPShortcutManager.h"

namespace {

TEST(FrameWndTest, CommandBarsSeeFrameMessagesFirst)
{
    CTKPFrameWnd* frame = new CTKPFrameWnd();
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW));
    const HWND hwnd = frame->GetSafeHwnd();
    CTKPCommandBars bars;
    bars.SetSite(frame);
    frame->SetCommandBars(&bars);
    testsupport::CFrameworkTestHost sheet;
    bars.SetCustomizeSheet(&sheet);
    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(hwnd));  // closing is refused while customising
    bars.SetCustomizeSheet(nullptr);
    frame->SetPreviewMode(TRUE);
    EXPECT_TRUE(bars.GetShortcutManager()->IsShortcutsDisabled());
    frame->SetPreviewMode(FALSE);
    bars.SetSite(nullptr);  // the frame deletes itself when it is destroyed
    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hwnd));
}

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
