/*
 * Checks the status bar on a frame whose update handler writes fixed text and applies the enable
 * and check values held in the frame's public fields. Each test sets indicators first. It then
 * checks which panes are kept when an id fails, that frame prompts reach the free-text pane, where
 * the bar sits in the frame, and which pane styles a command update sets. The frame is made on the
 * heap and destroyed through its saved handle.
 */
#include "CCmdUI.h"
#include "CFrameWnd.h"
#include "CStatusBar.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

namespace {

const UINT ID_TEST_PANE = 40010;

class StatusFrame : public CFrameWnd
{
public:
    // Read by OnUpdatePane on each update, so a test sets them before triggering one.
    BOOL enable = TRUE;
    int check = 0;

protected:
    void OnUpdatePane(CCmdUI* pCmdUI)
    {
        pCmdUI->SetText(L"busy");
        pCmdUI->Enable(enable);
        pCmdUI->SetCheck(check);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(StatusFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(ID_TEST_PANE, OnUpdatePane)
END_MESSAGE_MAP()

class StatusBarFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new StatusFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"status", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        m_hFrame = m_pFrame->GetSafeHwnd();
        ASSERT_TRUE(m_bar.Create(m_pFrame));
    }
    void TearDown() override
    {
        ::DestroyWindow(m_hFrame);
        testsupport::PumpMessages();
    }
    StatusFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    CStatusBar m_bar;
};

TEST_F(StatusBarFixture, IndicatorsStopAtTheFirstIdWithoutAString)
{
    static const UINT ids[] = {ID_SEPARATOR, 4711, ID_SEPARATOR};
    // Setting stops at 4711, and the call fails. Only the leading separator stays, styled to
    // stretch without borders, and the failed id maps to no index.
    EXPECT_FALSE(m_bar.SetIndicators(ids, 3));
    ASSERT_EQ(1, m_bar.GetCount());
    EXPECT_EQ(static_cast<UINT>(SBPS_STRETCH | SBPS_NOBORDERS), m_bar.GetPaneStyle(0));
    EXPECT_EQ(-1, m_bar.CommandToIndex(4711));
}

TEST_F(StatusBarFixture, FramePromptsLandInTheFreeTextPane)
{
    static const UINT ids[] = {ID_SEPARATOR};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 1));
    // The frame's prompt goes to pane 0 and, as SB_GETTEXTW shows, also into the bar window's own
    // text.
    m_pFrame->SetMessageText(L"Waiting for the engine");
    EXPECT_STREQ(L"Waiting for the engine", m_bar.GetPaneText(0).GetString());
    wchar_t text[64] = {};
    m_bar.SendMessage(SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(L"Waiting for the engine", text);
}

TEST_F(StatusBarFixture, BarTakesTheBottomOfTheFrame)
{
    static const UINT ids[] = {ID_SEPARATOR};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 1));
    CWnd pane;
    // A child with the first pane id is the frame's main pane; after layout it must fill from the
    // top down to where the bar begins.
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame, AFX_IDW_PANE_FIRST));
    m_pFrame->RecalcLayout();
    CRect client, bar, paneRect;
    m_pFrame->GetClientRect(&client);
    m_bar.GetWindowRect(&bar);
    m_pFrame->ScreenToClient(&bar);
    pane.GetWindowRect(&paneRect);
    m_pFrame->ScreenToClient(&paneRect);
    EXPECT_GT(bar.Height(), 0);
    EXPECT_EQ(client.bottom, bar.bottom);
    EXPECT_EQ(bar.top, paneRect.bottom);
    EXPECT_EQ(0, paneRect.top);
    // The local pane is destroyed before it leaves scope.
    pane.DestroyWindow();
}

TEST_F(StatusBarFixture, CommandUpdateSetsTextDisabledAndPopOut)
{
    static const UINT ids[] = {ID_SEPARATOR};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 1));
    // Gives pane 0 the id that the frame's update handler is mapped to.
    m_bar.SetPaneInfo(0, ID_TEST_PANE, SBPS_NORMAL, 50);
    struct Case
    {
        BOOL enable;
        int check;
        UINT style;
    };
    // The style follows the latest update only: after the disabled case, enabling with check 1
    // gives SBPS_POPOUT without SBPS_DISABLED.
    static const Case cases[] = {
        {TRUE, 0, SBPS_NORMAL},
        {FALSE, 0, SBPS_DISABLED},
        {TRUE, 1, SBPS_POPOUT},
    };
    for (const Case& c : cases)
    {
        m_pFrame->enable = c.enable;
        m_pFrame->check = c.check;
        // Routes the pane's update through the frame, whose handler sets the text, the enable
        // state and the check state.
        m_bar.OnUpdateCmdUI(m_pFrame, TRUE);
        EXPECT_STREQ(L"busy", m_bar.GetPaneText(0).GetString());
        EXPECT_EQ(c.style, m_bar.GetPaneStyle(0));
    }
}

} // namespace
