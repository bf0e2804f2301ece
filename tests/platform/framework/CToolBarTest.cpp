// The tool bar: buttons and separators, idle command updates, clicks as commands, wrapping.
#include "CCmdUI.h"
#include "CFrameWnd.h"
#include "CToolBar.h"
#include "MessagePump.h"

#include <commctrl.h>

#include <gtest/gtest.h>

namespace {

// idOrphan has no command or update handler in the frame's map, unlike the other three ids.
enum : UINT { idOpen = 40101, idSave = 40102, idView = 40103, idOrphan = 40104 };

class ToolFrame : public CFrameWnd
{
public:
    // Read by the update handlers and the open command; tests set them before an idle update or a
    // click.
    int opened = 0;
    BOOL canSave = FALSE;
    int viewCheck = 1;
    void OnOpen() { ++opened; }
    void OnSave() {}
    void OnView() {}
    void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(canSave); }
    void OnUpdateView(CCmdUI* pCmdUI) { pCmdUI->SetCheck(viewCheck); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ToolFrame, CFrameWnd)
    ON_COMMAND(idOpen, OnOpen)
    ON_COMMAND(idSave, OnSave)
    ON_COMMAND(idView, OnView)
    ON_UPDATE_COMMAND_UI(idSave, OnUpdateSave)
    ON_UPDATE_COMMAND_UI(idView, OnUpdateView)
END_MESSAGE_MAP()

class ToolBarFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new ToolFrame;
        // The frame is shown without activation because, as the idle-update test shows, the bars
        // of a hidden frame are not updated.
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"tools", WS_POPUP, CRect(0, 0, 400, 300)));
        m_hFrame = m_pFrame->GetSafeHwnd();
        m_pFrame->ShowWindow(SW_SHOWNA);
        // CBRS_TOOLTIPS is expected to show up as TBSTYLE_TOOLTIPS in the bar's style.
        ASSERT_TRUE(m_bar.CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
        // Buttons of 23 by 23 with images of 16 by 15: the sizes that the geometry and wrap tests
        // assume.
        m_bar.SetSizes(CSize(23, 23), CSize(16, 15));
        static const UINT ids[] = {idOpen, idSave, ID_SEPARATOR, idView, idOrphan};
        ASSERT_TRUE(m_bar.SetButtons(ids, 5));
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        testsupport::PumpMessages();
    }
    ToolFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    CToolBar m_bar;
};

TEST_F(ToolBarFixture, ButtonsSeparatorsAndSizes)
{
    EXPECT_EQ(5, m_bar.GetCount());
    EXPECT_EQ(3, m_bar.CommandToIndex(idView));
    EXPECT_EQ(-1, m_bar.CommandToIndex(12345));
    EXPECT_EQ(static_cast<UINT>(ID_SEPARATOR), m_bar.GetItemID(2));
    EXPECT_TRUE(m_bar.GetStyle() & TBSTYLE_FLAT);
    EXPECT_TRUE(m_bar.GetStyle() & TBSTYLE_TOOLTIPS);
    CRect rcOpen, rcSep, rcView;
    m_bar.GetItemRect(0, &rcOpen);
    m_bar.GetItemRect(2, &rcSep);
    m_bar.GetItemRect(3, &rcView);
    EXPECT_EQ(CSize(23, 23), rcOpen.Size());
    // The separator is narrower than a button; the wrap test counts it as 8.
    EXPECT_LT(rcSep.Width(), 23);
    EXPECT_EQ(rcOpen.top, rcView.top);

    // The bar sits along the top of the frame, one button row high.
    CRect rcBar;
    m_bar.GetWindowRect(&rcBar);
    m_pFrame->ScreenToClient(&rcBar);
    EXPECT_EQ(0, rcBar.top);
    // One row of 23-pixel buttons plus the bar's top and bottom borders.
    EXPECT_EQ(23 + m_bar.m_cyTopBorder + m_bar.m_cyBottomBorder, rcBar.Height());

    // One image per button from a strip of four.
    HDC hdc = ::GetDC(nullptr);
    // A 64 by 15 strip cut into 16-pixel images gives four, although the bar has five entries.
    HBITMAP hbm = ::CreateCompatibleBitmap(hdc, 64, 15);
    ::ReleaseDC(nullptr, hdc);
    EXPECT_TRUE(m_bar.SetBitmap(hbm));
    HIMAGELIST hImages = reinterpret_cast<HIMAGELIST>(m_bar.SendMessage(TB_GETIMAGELIST));
    ASSERT_NE(nullptr, hImages);
    EXPECT_EQ(4, ::ImageList_GetImageCount(hImages));
    // Loading a bitmap by a name that is absent fails.
    EXPECT_FALSE(m_bar.LoadBitmap(L"NO_SUCH_BITMAP"));
}

TEST_F(ToolBarFixture, IdleUpdateEnablesAndChecksButtons)
{
    struct Case { BOOL canSave; int viewCheck; bool saveEnabled; UINT viewBits; };
    // A check of 1 sets TBSTATE_CHECKED, 0 clears both bits, and 2 sets TBSTATE_INDETERMINATE.
    const Case cases[] = {
        {FALSE, 1, false, TBSTATE_CHECKED},
        {TRUE, 0, true, 0},
        {TRUE, 2, true, TBSTATE_INDETERMINATE},
    };
    for (const Case& c : cases)
    {
        m_pFrame->canSave = c.canSave;
        m_pFrame->viewCheck = c.viewCheck;
        m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        EXPECT_EQ(c.saveEnabled, (m_bar.GetButtonState(1) & TBSTATE_ENABLED) != 0) << c.canSave;
        EXPECT_EQ(c.viewBits, m_bar.GetButtonState(3) & (TBSTATE_CHECKED | TBSTATE_INDETERMINATE)) << c.viewCheck;
        // idOpen has a command but no update handler and stays enabled; idOrphan has neither and
        // is disabled.
        EXPECT_TRUE(m_bar.GetButtonState(0) & TBSTATE_ENABLED) << "a handler without update handler";
        EXPECT_FALSE(m_bar.GetButtonState(4) & TBSTATE_ENABLED) << "no handler at all";
    }
    // A hidden frame's bars are not updated.
    m_pFrame->canSave = FALSE;
    // The last case left Save enabled. Once the frame is hidden the update does not run, so the
    // FALSE set above never reaches the button.
    m_pFrame->ShowWindow(SW_HIDE);
    m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(m_bar.GetButtonState(1) & TBSTATE_ENABLED);
}

TEST_F(ToolBarFixture, ClickOnAnEnabledButtonRunsItsCommand)
{
    m_pFrame->canSave = FALSE;
    // Disables Save before the clicks.
    m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    struct Case { int nIndex; int opened; };
    // Two clicks on Open raise the count to 2; the click on the disabled Save between them leaves
    // it at 1.
    const Case cases[] = {{0, 1}, {1, 1} /* disabled */, {0, 2}};
    for (const Case& c : cases)
    {
        CRect rc;
        m_bar.GetItemRect(c.nIndex, &rc);
        const CPoint pt = rc.CenterPoint();
        m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        // Lets any posted command reach the frame before the count is read.
        testsupport::PumpMessages();
        EXPECT_EQ(c.opened, m_pFrame->opened) << c.nIndex;
    }
}

TEST_F(ToolBarFixture, NarrowFrameWrapsTheButtonsOntoMoreRows)
{
    const int cyBorders = m_bar.m_cyTopBorder + m_bar.m_cyBottomBorder;
    const int cxBorders = m_bar.m_cxLeftBorder + m_bar.m_cxRightBorder;
    struct Case { int nWidth; int nRows; };
    // Widths of the bar's inside: buttons 23 wide, separator 8: 23+23+8+23+23 = 100.
    const Case cases[] = {{100, 1}, {99, 2}, {54, 2}, {53, 3}, {23, 5}};
    // Row counts for inside widths. At 54, Open, Save and the separator still fit one row, so two
    // rows suffice; 53 needs three rows, and at 23 each of the five items takes a row.
    for (const Case& c : cases)
        EXPECT_EQ(c.nRows, m_bar.WrapToolBar(c.nWidth)) << c.nWidth;

    CRect rcWindow, rcClient;
    m_pFrame->GetWindowRect(&rcWindow);
    m_pFrame->GetClientRect(&rcClient);
    const int cxFrame = rcWindow.Width() - rcClient.Width();
    // Makes the bar's inside 60 wide: the frame's non-client width plus 60 plus the bar's side
    // borders.
    m_pFrame->SetWindowPos(nullptr, 0, 0, cxFrame + 60 + cxBorders, rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_pFrame->RecalcLayout();
    CRect rcBar;
    m_bar.GetWindowRect(&rcBar);
    // 60 lies between 54 and 100, so the bar wraps after the separator into two rows, as the wrap
    // state on item 2 shows.
    EXPECT_EQ(2 * 23 + cyBorders, rcBar.Height());
    EXPECT_TRUE(m_bar.GetButtonState(2) & TBSTATE_WRAP);
}

} // namespace
