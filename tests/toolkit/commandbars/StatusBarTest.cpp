#include <gtest/gtest.h>
#include "CFrameWnd.h"
#include "CTKPStatusBar.h"
#include "CTKPStatusBarPane.h"
#include "CTKPToolTipContext.h"
#include "CTKPToolTipContextToolTip.h"
#include "MessagePump.h"

#include <vector>

namespace {

const UINT kNumPane = 41001;
const UINT kCapsPane = 41002;
const UINT kMissingString = 41999;

class TKPStatusBarFixture : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, L"status", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
        m_hFrame = m_frame->GetSafeHwnd();
        ASSERT_TRUE(m_bar.Create(m_frame));
    }
    void TearDown() override
    {
        ::DestroyWindow(m_hFrame);
        testsupport::PumpMessages();
    }
    CFrameWnd* m_frame = nullptr;
    HWND m_hFrame = nullptr;
    CTKPStatusBar m_bar;
};

TEST_F(TKPStatusBarFixture, IndicatorsTable)
{
    struct Case { std::vector<UINT> ids; BOOL result; int panes; UINT firstStyle; } cases[] = {
        {{0, kNumPane, kCapsPane}, TRUE, 3, SBPS_STRETCH | SBPS_NOBORDERS},
        {{kNumPane, 0}, TRUE, 2, 0},                         // only a first free pane stretches
        {{0, kNumPane, kMissingString, kCapsPane}, FALSE, 2, SBPS_STRETCH | SBPS_NOBORDERS},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, m_bar.SetIndicators(c.ids.data(), static_cast<int>(c.ids.size())));
        EXPECT_EQ(c.panes, m_bar.GetPaneCount());
        EXPECT_EQ(c.firstStyle, m_bar.GetPaneStyle(0));
    }
    m_bar.SetIndicators(cases[0].ids.data(), 3);
    EXPECT_EQ(CString(L"CAPS LOCK"), m_bar.GetPaneText(2));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN) / 4, m_bar.GetPane(0)->m_cxText);
    EXPECT_EQ(nullptr, m_bar.GetPane(3));
    EXPECT_EQ(-1, m_bar.PaneIndexOf(kMissingString));
}

// WM_GETTEXT never writes past the caller's buffer; a buffer of 0 is left alone.
TEST_F(TKPStatusBarFixture, GetTextHonoursTheBufferSize)
{
    const UINT ids[] = {0, kNumPane};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 2));
    ASSERT_EQ(0, ::SendMessageW(m_bar.GetSafeHwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ready now")));
    struct Case { int size; const wchar_t* expected; LRESULT result; } cases[] = {
        {0, L"######", 0},
        {1, L"", 1},
        {4, L"Rea", 4},
        {64, L"Ready now", 10},
    };
    for (const Case& c : cases) {
        WCHAR buffer[64];
        for (WCHAR& ch : buffer)
            ch = L'#';
        buffer[6] = 0;
        const LRESULT result = ::SendMessageW(m_bar.GetSafeHwnd(), WM_GETTEXT, c.size, reinterpret_cast<LPARAM>(buffer));
        EXPECT_EQ(c.result, result) << c.size;
        EXPECT_STREQ(c.expected, buffer) << c.size;
        if (c.size > 0 && c.size < 64)
            EXPECT_EQ(L'#', buffer[c.size]) << c.size;
    }
    EXPECT_EQ(9, ::SendMessageW(m_bar.GetSafeHwnd(), WM_GETTEXTLENGTH, 0, 0));
}

TEST_F(TKPStatusBarFixture, HiddenPaneStoresTextAndDisabledPaneShowsNone)
{
    const UINT ids[] = {0, kNumPane};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 2));
    m_bar.SetPaneVisible(1, FALSE);
    EXPECT_FALSE(m_bar.SetPaneText(1, L"hidden"));
    EXPECT_EQ(CString(L"hidden"), m_bar.GetPaneText(1));
    m_bar.SetPaneText(0, L"shown");
    WCHAR shown[32] = {};
    ::SendMessageW(m_bar.GetSafeHwnd(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(L"shown", shown);
    m_bar.SetPaneStyle(0, m_bar.GetPaneStyle(0) | SBPS_DISABLED);
    WCHAR disabled[32] = {};
    ::SendMessageW(m_bar.GetSafeHwnd(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(disabled));
    EXPECT_STREQ(L"", disabled);
    EXPECT_EQ(CString(L"shown"), m_bar.GetPaneText(0));
}

TEST(TKPStatusBarLayoutTest, StretchingPanesShareTheSpareWidthInTurn)
{
    // 10 spare pixels over three stretching panes: 3, 3, then the leftover 4.
    const std::vector<int> edges =
        CTKPStatusBar::CalcRightEdges({10, 20, 30, 40}, {true, false, true, true}, 10, 0, 2);
    const std::vector<int> expected = {10 + 6 + 3, 19 + 2 + 20 + 6, 47 + 2 + 30 + 6 + 3, 88 + 2 + 40 + 6 + 4};
    EXPECT_EQ(expected, edges);
    const std::vector<int> none = CTKPStatusBar::CalcRightEdges({10}, {true}, -5, 3, 2);
    EXPECT_EQ(std::vector<int>{19}, none);
}


// A window hosted in a pane sits over the pane, inside its border; the pane that owns it hides and
// destroys it with itself.
TEST_F(TKPStatusBarFixture, HostedWindowFollowsItsPane)
{
    const UINT ids[] = {0, kNumPane, kCapsPane};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 3));
    m_frame->ShowWindow(SW_SHOWNA);
    m_frame->RecalcLayout();
    CWnd* progress = new CWnd();
    ASSERT_TRUE(progress->CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &m_bar, 300));
    const HWND hosted = progress->GetSafeHwnd();
    m_bar.SetPaneWindow(1, progress, TRUE);
    CRect pane = m_bar.GetPaneRect(1);
    ASSERT_GT(pane.Width(), 0);
    ASSERT_GT(pane.Height(), 0);
    pane.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CXEDGE));
    CRect placed;
    ::GetWindowRect(hosted, &placed);
    m_bar.ScreenToClient(&placed);
    EXPECT_EQ(pane, placed);
    // The frame grows: the window follows its pane.
    m_frame->SetWindowPos(nullptr, 0, 0, 700, 300, SWP_NOZORDER | SWP_NOMOVE);
    m_frame->RecalcLayout();
    CRect moved = m_bar.GetPaneRect(1);
    moved.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CXEDGE));
    ::GetWindowRect(hosted, &placed);
    m_bar.ScreenToClient(&placed);
    EXPECT_EQ(moved, placed);
    // New indicators release the panes: the owning pane destroys the window.
    m_bar.SetIndicators(ids, 1);
    EXPECT_FALSE(::IsWindow(hosted));
    delete progress;
}

// A pane with a tool tip gives it for points inside the pane only.
TEST_F(TKPStatusBarFixture, PaneToolTipsCoverTheirPane)
{
    const UINT ids[] = {0, kNumPane, kCapsPane};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 3));
    m_frame->ShowWindow(SW_SHOWNA);
    m_frame->RecalcLayout();
    m_bar.SetPaneToolTip(2, L"Caps Lock is on");
    const CRect caps = m_bar.GetPaneRect(2);
    ASSERT_GT(caps.Height(), 0);
    TOOLINFOW info = {};
    info.cbSize = sizeof(info);
    EXPECT_EQ(static_cast<INT_PTR>(kCapsPane), m_bar.OnToolHitTest(caps.CenterPoint(), &info));
    ASSERT_NE(nullptr, info.lpszText);
    EXPECT_STREQ(L"Caps Lock is on", info.lpszText);
    EXPECT_EQ(caps, CRect(info.rect));
    free(info.lpszText);
    const CRect num = m_bar.GetPaneRect(1);
    EXPECT_EQ(-1, m_bar.OnToolHitTest(num.CenterPoint(), nullptr)) << "a pane without a tip gives none";
    // The bar's own mouse messages reach its tip context, which takes the pane's tip.
    m_bar.GetToolTipContext()->SetStyle(CTKPToolTipContext::stylePlain);
    CPoint screen = caps.CenterPoint();
    m_bar.ClientToScreen(&screen);
    // The real pointer: the tip context checks where it is (GetCursorPos) before it shows a tip.
    ::SetCursorPos(screen.x, screen.y);
    m_bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(caps.CenterPoint().x, caps.CenterPoint().y));
    auto* tip = dynamic_cast<CTKPToolTipContextToolTip*>(m_bar.GetToolTipContext()->GetToolTip());
    ASSERT_NE(nullptr, tip);
    ASSERT_EQ(1, tip->GetToolCount());
    EXPECT_STREQ(L"Caps Lock is on", tip->GetTool(0).text);
    // The cursor goes back off every window, as the other tests expect to find it.
    ::SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    m_bar.SetPaneVisible(2, FALSE);
    EXPECT_TRUE(m_bar.GetPaneRect(2).IsRectEmpty());
}

}  // namespace
