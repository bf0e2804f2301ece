/*
 * Tests that CTKPCommandBars::ContextMenu sends TKP_CBN_TOOLBARSCONTEXTMENU to its site so the
 * site can fill a popup bar, shows that bar until Escape closes it, and shows nothing when the
 * site adds no control or customize mode is on. ToolbarSite counts the requests and adds one
 * button. A ModalScript runs checks while ContextMenu blocks.
 */
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMouseManager.h"
#include "CTKPPopupBar.h"
#include "FakePaintManager.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include <vector>

namespace {

class RowPaintManager : public FakePaintManager {
public:
    CSize DrawControlPopupParent(CDC*, CTKPControl*, BOOL) override { return CSize(120, 20); }
};

// A site that fills the toolbar context menu when asked, as a frame lists its toolbars.
class ToolbarSite : public testsupport::CFrameworkTestHost {
public:
    ToolbarSite() : CFrameworkTestHost(300, 200, WS_POPUP | WS_VISIBLE) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // lParam is the popup bar being built; the site adds its entries to its controls.
        if (message == TKP_CBN_TOOLBARSCONTEXTMENU) {
            ++asked;
            if (fill)
                reinterpret_cast<CTKPPopupBar*>(lParam)->GetControls()->Add(tkpControlButton, 700, L"&Standard");
            return 0;
        }
        return CFrameworkTestHost::WindowProc(message, wParam, lParam);
    }
    int asked = 0;
    bool fill = true;
};

// Counts visible top-level windows of class TKPPopupBar; hidden ones are not counted.
size_t VisiblePopups()
{
    size_t count = 0;
    for (HWND hwnd = FindWindowExW(nullptr, nullptr, L"TKPPopupBar", nullptr); hwnd;
         hwnd = FindWindowExW(nullptr, hwnd, L"TKPPopupBar", nullptr))
        count += IsWindowVisible(hwnd) ? 1 : 0;
    return count;
}

TEST(ToolbarContextMenuTest, SiteFillsTheListAndTheMenuOpensUntilEscape)
{
    ToolbarSite site;
    CTKPCommandBars bars;
    bars.SetPaintManager(new RowPaintManager());
    bars.SetSite(&site);
    testsupport::ModalScript script;
    // If the script fails, closing the tracked bars lets the blocking ContextMenu return.
    script.OnAbort([] { GetThreadMouseManager()->CloseTrackedBars(); });
    bool seen = false;
    // These steps run while ContextMenu blocks: the first stores whether exactly one popup is
    // visible, the second sends Escape through the keyboard hook procedure.
    script.Then("menu shows", [&] { return (seen = VisiblePopups() == 1); })
        .Then("escape", [] {
            CTKPKeyboardManager::KeyboardHookProc(HC_ACTION, VK_ESCAPE, 1);
            return true;
        });
    script.Start();
    bars.ContextMenu(0, CPoint(50, 50));
    script.Stop();
    testsupport::PumpMessages();
    EXPECT_EQ(1, site.asked);
    EXPECT_TRUE(seen);
    // An empty string means no step timed out.
    EXPECT_EQ("", script.TimedOut());
    EXPECT_EQ(0u, VisiblePopups());
    bars.SetSite(nullptr);
}

TEST(ToolbarContextMenuTest, NothingOpensEmptyOrInCustomizeMode)
{
    ToolbarSite site;
    site.fill = false;
    CTKPCommandBars bars;
    bars.SetPaintManager(new RowPaintManager());
    bars.SetSite(&site);
    bars.ContextMenu(0, CPoint(50, 50));  // an empty list opens nothing (and does not block)
    EXPECT_EQ(1, site.asked);
    bars.SetCustomizeMode(TRUE);
    site.fill = true;
    bars.ContextMenu(0, CPoint(50, 50));
    // Customize mode opens nothing without asking the site, so the count stays at 1.
    EXPECT_EQ(1, site.asked);
    EXPECT_EQ(0u, VisiblePopups());
    bars.SetSite(nullptr);
}

} // namespace
