// The command bars' refresh after a change of system colours or settings: every control of every
// bar (shown or not) is told, and the tabbed workspace of an MDI site is refreshed with them.
#include <gtest/gtest.h>
#include "CMDIFrameWnd.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPToolBar.h"
#include "CTKPWorkspaceActionTarget.h"
#include "MessagePump.h"
#include "ModelFixtures.h"

namespace {

// Counts theme-change notices so the test can see which controls the refresh reached.
class ThemeCountingControl : public CTKPControl {
public:
    void OnThemeChanged() override { ++refreshes; }
    int refreshes = 0;
};

// Stands for the tab client: a child window of the frame that offers the workspace interface.
class FakeWorkspace : public CWnd, public CTKPWorkspaceActionTarget {
public:
    // Answers only the refresh; every workspace action reports disabled.
    BOOL IsWorkspaceActionEnabled(UINT) const override { return FALSE; }
    void RefreshWorkspace() override { ++refreshes; }
    int refreshes = 0;
};

class PlainTestFrame : public CFrameWnd {};
class MdiRefreshFrame : public CMDIFrameWnd {};

// Expected workspace refreshes per RefreshAll: 1 on an MDI site and 0 on a plain frame.
struct RefreshCase {
    const char* name;
    BOOL mdi;
    int workspaceRefreshes;
};

class CommandBarsRefreshTest : public ::testing::TestWithParam<RefreshCase> {
protected:
    void SetUp() override
    {
        m_frame = GetParam().mdi ? static_cast<CFrameWnd*>(new MdiRefreshFrame()) : new PlainTestFrame();
        ASSERT_TRUE(m_frame->Create(nullptr, L"Refresh frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        m_frame->ShowWindow(SW_SHOWNA);
        // The fake workspace is a visible child of the frame below the dock area, whichever frame
        // kind is used.
        ASSERT_TRUE(m_workspace.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 40, 600, 400), m_frame, 0xE900));
        m_bars = new CTKPCommandBars();
        m_bars->SetPaintManager(new LayoutPaintManager());
        m_bars->SetSite(m_frame);
        ASSERT_TRUE(m_bars->CreateDockBars());
        m_shown = static_cast<CTKPToolBar*>(m_bars->Add(L"Shown", 7301, tkpBarTop));
        m_hidden = static_cast<CTKPToolBar*>(m_bars->Add(L"Hidden", 7302, tkpBarTop));
        ASSERT_NE(nullptr, m_shown);
        ASSERT_NE(nullptr, m_hidden);
        // Each toolbar gets one counting control, and the second bar is hidden only after its
        // control is added, so that control belongs to a hidden bar.
        m_shownControl = Count(m_shown, 101);
        m_hiddenControl = Count(m_hidden, 102);
        m_hidden->SetVisible(FALSE);
        // Pending messages are pumped so creation and layout finish before the test runs.
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        // The bars are deleted while the frame and workspace windows still exist.
        delete m_bars;
        m_workspace.DestroyWindow();
        ::DestroyWindow(m_frame->GetSafeHwnd());
        testsupport::PumpMessages();
    }
    // The toolbar's control list takes the new control, and the returned pointer is used only to
    // read its count.
    static ThemeCountingControl* Count(CTKPToolBar* bar, int id)
    {
        auto* control = new ThemeCountingControl();
        bar->GetControls()->AddControl(control, id, L"Counted");
        return control;
    }

    CFrameWnd* m_frame = nullptr;
    FakeWorkspace m_workspace;
    CTKPCommandBars* m_bars = nullptr;
    CTKPToolBar* m_shown = nullptr;
    CTKPToolBar* m_hidden = nullptr;
    ThemeCountingControl* m_shownControl = nullptr;
    ThemeCountingControl* m_hiddenControl = nullptr;
};

TEST_P(CommandBarsRefreshTest, RefreshReachesEveryControlAndTheWorkspaceOfAnMdiSite)
{
    m_bars->RefreshAll();
    EXPECT_EQ(1, m_shownControl->refreshes);
    EXPECT_EQ(1, m_hiddenControl->refreshes) << "a hidden bar's controls are told as well";
    EXPECT_EQ(GetParam().workspaceRefreshes, m_workspace.refreshes);
    // A settings change reaches the frame and runs the same refresh.
    LRESULT result = 0;
    m_bars->OnFrameWndMsg(WM_SETTINGCHANGE, 0, 0, &result);
    EXPECT_EQ(2, m_shownControl->refreshes);
    EXPECT_EQ(2 * GetParam().workspaceRefreshes, m_workspace.refreshes);
}

// The lambda names each instance after its case, as MdiFrame and PlainFrame.
INSTANTIATE_TEST_SUITE_P(Sites, CommandBarsRefreshTest,
                         ::testing::Values(RefreshCase{"MdiFrame", TRUE, 1}, RefreshCase{"PlainFrame", FALSE, 0}),
                         [](const ::testing::TestParamInfo<RefreshCase>& info) { return info.param.name; });

}  // namespace
