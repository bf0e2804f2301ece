/*
 * Tests the toolkit's dialog bar: a table of resize hit codes by bar placement, then fixture tests
 * on a real frame. The fixture docks a dialog bar that hosts an edit window at the left of a
 * frame. The frame's look reports a fixed 22-pixel caption strip, so layout can be checked with
 * exact numbers. The tests cover layout below the caption, hit testing, docked and floating resize
 * limits, the caption popup and close button, size persistence through an ini store, and rebar
 * bands for new toolbars.
 */
#include <gtest/gtest.h>
#include "BarsTestFrame.h"
#include "CTKPCommandBarsStateStore.h"
#include "CTKPDialogBar.h"
#include "CTKPDockContext.h"
#include "CTKPPopupBar.h"
#include "CTKPReBar.h"
#include "FakePaintManager.h"
#include "MessagePump.h"

namespace {

// The edge a point on a dialog bar's window resizes from, by where the bar stands: floating bars
// from every edge and corner, docked ones from the edge that faces the frame's client area.
TEST(DialogBarTest, ResizeEdgesFollowThePlaceOfTheBar)
{
    // The window spans x 100..300 and y 100..400. Each edge point sits 1 or 2 pixels inside its
    // edge (top y 101, bottom y 398, right x 298), while x 103 is 3 pixels in and must give no
    // edge.
    const CRect window(100, 100, 300, 400);
    const CPoint top(200, 101), bottom(200, 398), left(101, 250), right(298, 250), inside(200, 250);
    const CPoint topLeft(101, 101), topRight(298, 101), bottomLeft(101, 398), bottomRight(298, 398);
    // A code of 0 means the point resizes nothing. For a docked bar, wholeRow turns off the edge
    // running along the row: top dock loses its right edge and left dock loses its bottom edge.
    // The edge facing the client area keeps resizing.
    struct Case { const char* name; int position; BOOL wholeRow; CPoint point; int code; } cases[] = {
        {"floating top", CTKPCommandBar::kPositionFloating, FALSE, top, HTTOP},
        {"floating bottom", CTKPCommandBar::kPositionFloating, FALSE, bottom, HTBOTTOM},
        {"floating left", CTKPCommandBar::kPositionFloating, FALSE, left, HTLEFT},
        {"floating right", CTKPCommandBar::kPositionFloating, FALSE, right, HTRIGHT},
        {"floating top left", CTKPCommandBar::kPositionFloating, FALSE, topLeft, HTTOPLEFT},
        {"floating top right", CTKPCommandBar::kPositionFloating, FALSE, topRight, HTTOPRIGHT},
        {"floating bottom left", CTKPCommandBar::kPositionFloating, FALSE, bottomLeft, HTBOTTOMLEFT},
        {"floating bottom right", CTKPCommandBar::kPositionFloating, FALSE, bottomRight, HTBOTTOMRIGHT},
        {"floating inside", CTKPCommandBar::kPositionFloating, FALSE, inside, 0},
        {"3 px in is no edge", CTKPCommandBar::kPositionFloating, FALSE, CPoint(103, 250), 0},
        {"top dock: bottom edge", CTKPCommandBar::kPositionTop, FALSE, bottom, HTBOTTOM},
        {"top dock: right edge", CTKPCommandBar::kPositionTop, FALSE, right, HTRIGHT},
        {"top dock: top edge", CTKPCommandBar::kPositionTop, FALSE, top, 0},
        {"top dock: left edge", CTKPCommandBar::kPositionTop, FALSE, left, 0},
        {"top dock, whole row: right edge", CTKPCommandBar::kPositionTop, TRUE, right, 0},
        {"top dock, whole row: bottom edge", CTKPCommandBar::kPositionTop, TRUE, bottom, HTBOTTOM},
        {"bottom dock: top edge", CTKPCommandBar::kPositionBottom, FALSE, top, HTTOP},
        {"bottom dock: bottom edge", CTKPCommandBar::kPositionBottom, FALSE, bottom, 0},
        {"bottom dock: right edge", CTKPCommandBar::kPositionBottom, FALSE, right, HTRIGHT},
        {"left dock: right edge", CTKPCommandBar::kPositionLeft, FALSE, right, HTRIGHT},
        {"left dock: bottom edge", CTKPCommandBar::kPositionLeft, FALSE, bottom, HTBOTTOM},
        {"left dock, whole row: bottom edge", CTKPCommandBar::kPositionLeft, TRUE, bottom, 0},
        {"left dock, whole row: right edge", CTKPCommandBar::kPositionLeft, TRUE, right, HTRIGHT},
        {"left dock: left edge", CTKPCommandBar::kPositionLeft, FALSE, left, 0},
        {"right dock: left edge", CTKPCommandBar::kPositionRight, FALSE, left, HTLEFT},
        {"right dock: right edge", CTKPCommandBar::kPositionRight, FALSE, right, 0},
        {"right dock: bottom edge", CTKPCommandBar::kPositionRight, FALSE, bottom, HTBOTTOM},
    };
    // Each case's name is streamed into the failure message, so a failing row can be found in the
    // table.
    for (const Case& c : cases)
        EXPECT_EQ(c.code, CTKPDialogBar::ResizeHitCode(window, c.point, c.position, c.wholeRow)) << c.name;
}

// A look whose dialog bars have a caption strip of a known height.
class DialogBarLook : public FakePaintManager {
public:
    // Height of the strip the gripper reports; the layout test expects GetCaptionHeight to equal
    // this plus one kMargin.
    static constexpr int kCaptionStrip = 22;
    CSize DrawDialogBarGripper(CDC*, CTKPCommandBar*, BOOL) override { return CSize(6, kCaptionStrip); }
};

// A dialog bar hosting an edit window, docked in the left dock bar of the test frame.
class DialogBarFrameTest : public ::testing::Test {
protected:
    // The metrics are refreshed before the frame is created with this look. The edit child is
    // created with the bar as its parent, so it comes after AddToolBar. The layout is recalculated
    // and messages pumped so the docked size is applied before any test reads a rectangle.
    void SetUp() override
    {
        m_frame = new BarsTestFrame();
        m_look = new DialogBarLook();
        m_look->RefreshMetrics();
        ASSERT_TRUE(m_frame->CreateWithBars(m_look));
        // The handle is kept so TearDown can check whether the frame window still exists before
        // destroying it.
        m_hwnd = m_frame->GetSafeHwnd();
        m_bar = new CTKPDialogBar();
        m_bar->SetTitle(L"Disks");
        m_bar->SetBarID(kBarId);
        m_bar->SetDockedSize(CSize(150, 220));
        ASSERT_TRUE(m_frame->Bars()->AddToolBar(m_bar, tkpBarLeft));
        m_child.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"hosted", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_bar, 100);
        m_bar->SetChild(&m_child);
        m_frame->RecalcLayout();
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        if (::IsWindow(m_hwnd))
            ::DestroyWindow(m_hwnd);
        testsupport::PumpMessages();
    }
    CRect Window(CWnd* window) const
    {
        CRect rect;
        window->GetWindowRect(&rect);
        return rect;
    }

    static const UINT kBarId = 700;
    BarsTestFrame* m_frame = nullptr;
    DialogBarLook* m_look = nullptr;
    HWND m_hwnd = nullptr;
    CTKPDialogBar* m_bar = nullptr;
    CWnd m_child;
};

TEST_F(DialogBarFrameTest, HostedWindowFillsTheClientBelowTheCaption)
{
    CRect client;
    m_bar->GetClientRect(&client);
    // With the fake look the caption height is kMargin plus the 22-pixel strip, so this difference
    // must be 22.
    const int captionStrip = m_bar->GetCaptionHeight() - CTKPDialogBar::kMargin;
    ASSERT_EQ(+DialogBarLook::kCaptionStrip, captionStrip);
    // Docked size is the hosted window's size; the bar adds margins and the caption strip.
    EXPECT_EQ(150 + 2 * CTKPDialogBar::kMargin, client.Width());
    // For example, a docked size of 150 x 220 gives a client height of 220 + 2 * kMargin + 22.
    EXPECT_EQ(220 + 2 * CTKPDialogBar::kMargin + captionStrip, client.Height());
    CRect child = Window(&m_child);
    m_bar->ScreenToClient(&child);
    // In client coordinates the hosted window starts kMargin in from the left and just below the
    // caption, and keeps the 150 x 220 docked size.
    EXPECT_EQ(CRect(CTKPDialogBar::kMargin, m_bar->GetCaptionHeight(), CTKPDialogBar::kMargin + 150,
                    m_bar->GetCaptionHeight() + 220), child);
    // The caption shows the bar title while the bar has no caption text; the close button sits at
    // the right end of the strip.
    CTKPControl* caption = m_bar->GetControls()->FindControlById(CTKPDialogBar::kIdCaptionPopup);
    ASSERT_NE(nullptr, caption);
    EXPECT_EQ(CString(L"Disks"), caption->GetCaptionRaw());
    CTKPControl* close = m_bar->GetControls()->FindControlById(CTKPToolBar::kIdHideButton);
    ASSERT_NE(nullptr, close);
    EXPECT_EQ(client.right - CTKPDialogBar::kMargin, close->GetRect().right);
    // The mouse manager tells the caption from the hosted window.
    CRect window = Window(m_bar);
    // A point 20 pixels in and 5 down from the window's top-left lies in the caption strip and
    // gives 1; the centre of the hosted window gives -2.
    EXPECT_EQ(1, m_bar->HitTestScreenPoint(window.left + 20, window.top + 5));
    CRect childScreen = Window(&m_child);
    EXPECT_EQ(-2, m_bar->HitTestScreenPoint(childScreen.CenterPoint().x, childScreen.CenterPoint().y));
}

TEST_F(DialogBarFrameTest, ResizingKeepsTheMinimumAndFollowsTheDockSide)
{
    // The fixture docked the bar with tkpBarLeft.
    ASSERT_EQ(tkpBarLeft, m_bar->GetPosition());
    const CRect window = Window(m_bar);
    // Left dock: the right edge sizes it, the left edge does not.
    EXPECT_EQ(HTRIGHT, m_bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.right - 1, window.CenterPoint().y)));
    // Only checks that the left edge is not HTLEFT, whatever else it returns.
    EXPECT_NE(HTLEFT, m_bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 1, window.CenterPoint().y)));
    // Widening through the right edge stores the docked width only, and the frame follows.
    m_bar->Resize(CRect(window.left, window.top, window.right + 40, window.bottom), HTRIGHT);
    EXPECT_EQ(CSize(190, 220), m_bar->GetDockedSize());
    m_frame->RecalcLayout();
    EXPECT_EQ(window.Width() + 40, Window(m_bar).Width());
    // Below 50 x 50 nothing changes.
    m_bar->Resize(CRect(window.left, window.top, window.left + 49, window.bottom), HTRIGHT);
    EXPECT_EQ(CSize(190, 220), m_bar->GetDockedSize());
}

TEST_F(DialogBarFrameTest, FloatingCornerDragBelowTheMinimumDoesNothing)
{
    // After floating, the bar's layout is recomputed and messages pumped so the window has its
    // floating geometry before it is measured.
    ASSERT_TRUE(m_frame->Bars()->FloatCommandBar(m_bar));
    m_bar->OnRecalcLayout();
    testsupport::PumpMessages();
    const CRect before = Window(m_bar);
    const CSize floating = m_bar->GetFloatingSize();
    EXPECT_EQ(HTBOTTOMRIGHT, m_bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(before.right - 1, before.bottom - 1)));
    // The dock context's free resize by the bottom-right corner, as the mouse would drive it.
    CTKPDockContext* context = m_bar->GetDockContext();
    // The mode and drag frame are set directly, standing in for the mouse-down that would normally
    // set them.
    context->m_nMode = HTBOTTOMRIGHT;
    context->m_rectDragFrame = before;
    // Moving the bottom-right corner to 40,40 from the top-left would leave a 40 x 40 window,
    // below the minimum, so neither the window nor the floating size may change.
    context->ResizeFree(CPoint(before.left + 40, before.top + 40));
    EXPECT_EQ(before, Window(m_bar));
    EXPECT_EQ(floating, m_bar->GetFloatingSize());
    // The drag frame is set back to the starting rectangle so the second drag measures from the
    // same frame.
    context->m_rectDragFrame = before;
    context->ResizeFree(CPoint(before.right + 30, before.bottom + 20));
    // The floating size grows by the same 30 x 20 that the corner moved, and so does the window.
    EXPECT_EQ(CSize(floating.cx + 30, floating.cy + 20), m_bar->GetFloatingSize());
    EXPECT_EQ(CSize(before.Width() + 30, before.Height() + 20), Window(m_bar).Size());
}

TEST_F(DialogBarFrameTest, CaptionPopupOpensOnlyWithEntries)
{
    CTKPControlPopup* caption =
        static_cast<CTKPControlPopup*>(m_bar->GetControls()->FindControlById(CTKPDialogBar::kIdCaptionPopup));
    ASSERT_NE(nullptr, caption);
    // With no entries the caption popup refuses to open.
    EXPECT_FALSE(caption->OnSetPopup(TRUE)) << "an empty caption popup opens nothing";
    // HasMenu holds only while the caption popup is enabled and has an entry; turning it off hides
    // the menu even though the Refresh entry stays.
    m_bar->EnableCaptionPopup(TRUE);
    m_bar->GetCaptionPopupBar()->GetControls()->Add(tkpControlButton, 41000, L"&Refresh");
    EXPECT_TRUE(static_cast<CTKPDialogBar::CControlCaptionPopup*>(caption)->HasMenu());
    m_bar->EnableCaptionPopup(FALSE);
    EXPECT_FALSE(static_cast<CTKPDialogBar::CControlCaptionPopup*>(caption)->HasMenu());
    // The close button hides the bar.
    m_bar->GetControls()->FindControlById(CTKPToolBar::kIdHideButton)->OnExecute();
    EXPECT_FALSE(m_bar->IsVisible());
}

TEST_F(DialogBarFrameTest, SizesSurviveSaveAndLoad)
{
    // The ini file lives in the temp folder and carries the process id, so each test process
    // writes its own file.
    WCHAR folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    CString ini;
    ini.Format(L"%sdialogbar-%lu.ini", folder, ::GetCurrentProcessId());
    const CTKPCommandBarsStateStore store = CTKPCommandBarsStateStore::IniFile(ini);
    m_frame->Bars()->SetStateStore(store);
    m_bar->SetDockedSize(CSize(170, 240));
    m_bar->SetFloatingSize(CSize(260, 180));
    m_frame->Bars()->SaveBarLayout(L"D");
    // The sizes are overwritten before loading, so the checks below can only pass if LoadBarLayout
    // restores the saved values.
    m_bar->SetDockedSize(CSize(90, 90));
    m_bar->SetFloatingSize(CSize(90, 90));
    m_frame->Bars()->LoadBarLayout(L"D", TRUE);
    EXPECT_EQ(CSize(170, 240), m_bar->GetDockedSize());
    EXPECT_EQ(CSize(260, 180), m_bar->GetFloatingSize());
    ::DeleteFileW(ini);
}

// A rebar child of the frame (id 59396) takes new toolbars as bands whose id is the bar id.
TEST_F(DialogBarFrameTest, ReBarTakesNewToolBarsAsBands)
{
    // The rebar must exist before the toolbar is added, so the new bar becomes a band instead of
    // docking.
    CTKPReBar* reBar = new CTKPReBar();
    ASSERT_TRUE(reBar->Create(m_frame));
    CTKPCommandBar* added = m_frame->Bars()->Add(L"Banded", 7300, tkpBarTop);
    ASSERT_NE(nullptr, added);
    CTKPToolBar* toolBar = static_cast<CTKPToolBar*>(added);
    toolBar->GetControls()->Add(tkpControlButton, 57600, L"New");
    // The new toolbar is band 0, band 1 does not exist, and the frame's own toolbar is not a band.
    EXPECT_EQ(1, reBar->GetBandCount());
    EXPECT_EQ(0, reBar->FindBand(toolBar));
    EXPECT_EQ(toolBar, reBar->GetToolBar(0));
    EXPECT_EQ(nullptr, reBar->GetToolBar(1));
    EXPECT_EQ(-1, reBar->FindBand(m_frame->toolBar));
    // A banded toolbar has no dock bar, no flags and no gripper, and its window is parented to the
    // rebar.
    EXPECT_EQ(nullptr, toolBar->GetDockBar());
    EXPECT_EQ(0u, toolBar->GetFlags());
    EXPECT_FALSE(toolBar->IsGripperVisible());
    EXPECT_EQ(reBar->GetSafeHwnd(), ::GetParent(toolBar->GetSafeHwnd()));
    // Only the id is requested for band 0; it must equal the 7300 passed to Add.
    REBARBANDINFOW band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_ID;
    ASSERT_TRUE(reBar->SendMessage(RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&band)));
    EXPECT_EQ(7300u, band.wID);
    // Removing the command bar also drops its band.
    m_frame->Bars()->Remove(added);
    EXPECT_EQ(0, reBar->GetBandCount());
    // The test created the rebar itself, so it destroys the window and deletes the object.
    reBar->DestroyWindow();
    delete reBar;
}

}  // namespace
