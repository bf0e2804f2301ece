/*
 * Checks CFrameWnd layout, idle updates, status prompts, command routing, closing and menu
 * updates. The fixture makes a heap frame and bars of fixed thickness. RecalcLayout is expected to
 * take the bars in z-order, each one cutting its edge from the space left, and to give the rest to
 * the pane. The routing tests send WM_COMMAND to frames with their own message maps and count
 * which handler ran. The close test runs a whole application through AfxWinMain and records the
 * messages the main frame receives.
 */
#include "CControlBar.h"
#include "CCmdUI.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"
#include "MessagePump.h"
#include "MessageRecorder.h"
#include "TestStringIds.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A bar of fixed thickness: the full length of its edge, as the dock bars and the status bar.
class EdgeBar : public CControlBar
{
public:
    explicit EdgeBar(int thickness) : m_thickness(thickness) {}
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        // With bStretch the bar asks for 32767 along its edge, more than any client, and the test
        // expects it to span the whole edge; otherwise its length is zero.
        const int length = bStretch ? 32767 : 0;
        return bHorz ? CSize(length, m_thickness) : CSize(m_thickness, length);
    }
    // Counts idle updates, so a test can see whether the frame's idle pass reached this bar.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override { ++updates; }
    int m_thickness;
    int updates = 0;
};

// GetWindowRect gives screen coordinates; mapping both corners from the desktop (nullptr) into the
// parent turns them into the parent's client coordinates.
CRect ChildRect(HWND hParent, UINT nID)
{
    HWND hChild = ::GetDlgItem(hParent, nID);
    RECT rect = {};
    ::GetWindowRect(hChild, &rect);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rect), 2);
    return CRect(rect);
}

// The frame is a heap object: it deletes itself when its window goes.
class FrameFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        m_hFrame = m_pFrame->GetSafeHwnd();
    }
    void TearDown() override
    {
        // A test may already have destroyed the frame. The pump then runs the posted cleanup
        // before the next test.
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        testsupport::PumpMessages();
    }

    // Creates a bar in z-order after the ones made before it (layout order is z-order).
    void AddBar(EdgeBar& bar, DWORD dwAlign, UINT nID)
    {
        // The alignment is set in m_dwStyle before Create, so the bar already holds its edge when
        // the layout reads it.
        bar.m_dwStyle = dwAlign;
        // After creation the bar moves to the bottom of the z-order, so each new bar comes last in
        // layout order.
        ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame, nID));
        ::SetWindowPos(bar.GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    CFrameWnd* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

TEST_F(FrameFixture, RecalcLayoutGivesEachEdgeItsBarAndThePaneTheRest)
{
    EdgeBar top(20), bottom(10), left(15), right(25);
    AddBar(top, CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP);
    AddBar(bottom, CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM);
    AddBar(left, CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT);
    AddBar(right, CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT);
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame, AFX_IDW_PANE_FIRST));

    m_pFrame->RecalcLayout();

    CRect client;
    ::GetClientRect(m_hFrame, &client);
    const int w = client.Width(), h = client.Height();
    struct Expected
    {
        UINT id;
        CRect rect;
    };
    // Top takes the full width and 20 rows and bottom the last 10 rows; left and right take 15 and
    // 25 columns between y=20 and h-10. For a client 384 wide, the right bar spans x 359 to 384
    // and the pane x 15 to 359.
    const Expected expected[] = {
        {AFX_IDW_DOCKBAR_TOP, CRect(0, 0, w, 20)},
        {AFX_IDW_DOCKBAR_BOTTOM, CRect(0, h - 10, w, h)},
        {AFX_IDW_DOCKBAR_LEFT, CRect(0, 20, 15, h - 10)},
        {AFX_IDW_DOCKBAR_RIGHT, CRect(w - 25, 20, w, h - 10)},
        {AFX_IDW_PANE_FIRST, CRect(15, 20, w - 25, h - 10)},
    };
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(testing::Message() << "child " << std::hex << e.id);
        EXPECT_EQ(e.rect, ChildRect(m_hFrame, e.id));
    }
    pane.DestroyWindow();
}

TEST_F(FrameFixture, HiddenBarTakesNoSpace)
{
    EdgeBar top(20);
    AddBar(top, CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP);
    top.ShowWindow(SW_HIDE);
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame, AFX_IDW_PANE_FIRST));
    m_pFrame->RecalcLayout();
    // The layout skips the hidden bar, so the pane starts at the top of the client instead of at
    // 20.
    EXPECT_EQ(0, ChildRect(m_hFrame, AFX_IDW_PANE_FIRST).top);
    pane.DestroyWindow();
}

TEST_F(FrameFixture, DelayedLayoutRunsOnceAtTheIdleUpdate)
{
    EdgeBar top(20);
    AddBar(top, CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP);
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame, AFX_IDW_PANE_FIRST));
    m_pFrame->RecalcLayout();
    ASSERT_EQ(20, ChildRect(m_hFrame, AFX_IDW_PANE_FIRST).top);

    top.m_thickness = 40;
    // DelayRecalcLayout only sets idleLayout; bars and pane keep their places until the idle pass.
    m_pFrame->DelayRecalcLayout();
    EXPECT_TRUE(m_pFrame->m_nIdleFlags & CFrameWnd::idleLayout);
    EXPECT_EQ(20, ChildRect(m_hFrame, AFX_IDW_PANE_FIRST).top); // nothing moves before idle

    // The idle update runs the pending layout with the new 40-pixel bar and clears the flag.
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(40, ChildRect(m_hFrame, AFX_IDW_PANE_FIRST).top);
    EXPECT_FALSE(m_pFrame->m_nIdleFlags & CFrameWnd::idleLayout);
    pane.DestroyWindow();
}

TEST_F(FrameFixture, IdleUpdateReachesVisibleBarsOfAVisibleFrame)
{
    EdgeBar top(20);
    AddBar(top, CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP);
    // The idle update reaches a bar only while its frame is visible; SW_SHOWNA shows the frame
    // without activating it.
    top.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(0, top.updates); // the frame is not shown yet
    m_pFrame->ShowWindow(SW_SHOWNA);
    top.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(1, top.updates);
}

TEST_F(FrameFixture, StatusPromptsGoToTheStatusBar)
{
    CWnd status;
    ASSERT_TRUE(status.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), m_pFrame, AFX_IDW_STATUS_BAR));
    // SetMessageText writes the text into the child with the status bar id and leaves
    // m_nIDLastMessage at zero.
    m_pFrame->SetMessageText(L"Scanning drives");
    CString text;
    status.GetWindowText(text);
    EXPECT_STREQ(L"Scanning drives", text.GetString());
    EXPECT_EQ(0u, m_pFrame->m_nIDLastMessage);

    // An id without a string clears the prompt and is remembered as the last message.
    m_pFrame->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    status.GetWindowText(text);
    EXPECT_EQ(static_cast<UINT>(AFX_IDS_IDLEMESSAGE), m_pFrame->m_nIDLastMessage);
    status.DestroyWindow();
}

// Routing: the active view first, then the frame, then the application.
class RoutedView : public CView
{
public:
    int handled = 0;
    void OnShared() { ++handled; }
    void OnDraw(CDC*) override {}
    void PostNcDestroy() override {} // a member of the test, not a heap view
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RoutedView, CView)
    ON_COMMAND(40001, OnShared)
END_MESSAGE_MAP()

class RoutedFrame : public CFrameWnd
{
public:
    int shared = 0, own = 0;
    void OnShared() { ++shared; }
    void OnOwn() { ++own; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RoutedFrame, CFrameWnd)
    ON_COMMAND(40001, OnShared)
    ON_COMMAND(40002, OnOwn)
END_MESSAGE_MAP()

TEST(CFrameWndRoutingTest, ActiveViewComesBeforeTheFrame)
{
    auto* pFrame = new RoutedFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, L"routing", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200)));
    HWND hFrame = pFrame->GetSafeHwnd();

    struct Case
    {
        bool viewActive;
        UINT id;
        int viewCount, frameShared, frameOwn;
    };
    // Counts add up across rows. With no active view, 40001 reaches the frame. Once the view is
    // active it takes 40001 and the frame's count stays 1. 40002 has no entry in the view, so it
    // passes on to the frame.
    static const Case cases[] = {
        {false, 40001, 0, 1, 0},
        {true, 40001, 1, 1, 0},
        {true, 40002, 1, 1, 1},
    };
    RoutedView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST));
    for (const Case& c : cases)
    {
        pFrame->SetActiveView(c.viewActive ? &view : nullptr, FALSE);
        ::SendMessageW(hFrame, WM_COMMAND, c.id, 0);
        EXPECT_EQ(c.viewCount, view.handled);
        EXPECT_EQ(c.frameShared, pFrame->shared);
        EXPECT_EQ(c.frameOwn, pFrame->own);
    }
    // The active view is cleared before this stack view is destroyed, so the frame keeps no
    // pointer to it.
    pFrame->SetActiveView(nullptr, FALSE);
    view.DestroyWindow();
    ::DestroyWindow(hFrame);
}

TEST(CFrameWndRoutingTest, ClickInAViewMakesItTheActiveView)
{
    auto* pFrame = new RoutedFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, L"activation", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
    HWND hFrame = pFrame->GetSafeHwnd();
    RoutedView left, right;
    ASSERT_TRUE(left.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), pFrame, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(right.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(100, 0, 200, 100), pFrame, AFX_IDW_PANE_FIRST + 1));
    pFrame->SetActiveView(&left, FALSE);

    // WM_MOUSEACTIVATE is what a click sends to the window under the pointer.
    struct Case { CView* pClicked; CView* pExpected; int leftHandled, rightHandled; };
    // Clicking a view makes it active, and clicking the active view keeps it. The command lands on
    // whichever view is active, so right counts once and left twice.
    const Case cases[] = {{&right, &right, 0, 1}, {&left, &left, 1, 1}, {&left, &left, 2, 1}};
    for (const Case& c : cases)
    {
        // wParam names the top-level window being activated; the low and high words of lParam
        // carry the hit-test code and the mouse message.
        c.pClicked->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(hFrame), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        EXPECT_EQ(c.pExpected, pFrame->GetActiveView());
        ::SendMessageW(hFrame, WM_COMMAND, 40001, 0);
        EXPECT_EQ(c.leftHandled, left.handled);
        EXPECT_EQ(c.rightHandled, right.handled);
    }
    pFrame->SetActiveView(nullptr, FALSE);
    left.DestroyWindow();
    right.DestroyWindow();
    ::DestroyWindow(hFrame);
}

} // namespace

namespace {

// Closing the main frame hides it, destroys it, and the application's loop ends.
class ClosingApp : public CWinApp
{
public:
    ClosingApp() : CWinApp(L"Closing") {}
    bool frameDeleted = false;
    std::unique_ptr<testsupport::MessageRecorder> recorder;

    BOOL InitInstance() override
    {
        // The frame deletes itself when its window goes; its destructor sets frameDeleted so the
        // test can see the deletion.
        auto* pFrame = new RecordingFrame(this);
        if (!pFrame->Create(nullptr, L"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150)))
            return FALSE;
        m_pMainWnd = pFrame;
        pFrame->ShowWindow(SW_SHOWNA);
        // The recorder keeps only the four close messages, so showing the frame and other traffic
        // leave no trace.
        recorder = std::make_unique<testsupport::MessageRecorder>(pFrame->m_hWnd, nullptr);
        recorder->RecordOnly({WM_CLOSE, WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY});
        // The loop takes this posted close first and ends once the main frame is destroyed.
        pFrame->PostMessage(WM_CLOSE);
        return TRUE;
    }

private:
    class RecordingFrame : public CFrameWnd
    {
    public:
        explicit RecordingFrame(ClosingApp* pApp) : m_pApp(pApp) {}
        ~RecordingFrame() override { m_pApp->frameDeleted = true; }

    private:
        ClosingApp* m_pApp;
    };
};

// A posted WM_CLOSE, then a sent WM_SHOWWINDOW with wParam FALSE as the frame hides, then the two
// destroy messages.
const testsupport::ExpectedMessage kCloseMainFrame[] = {
    {WM_CLOSE, testsupport::kPosted},
    {WM_SHOWWINDOW, testsupport::kSent | testsupport::kWParam, FALSE},
    {WM_DESTROY, testsupport::kSent},
    {WM_NCDESTROY, testsupport::kSent},
};

TEST(CFrameWndCloseTest, ClosingTheMainFrameEndsTheLoop)
{
    ClosingApp app;
    // AfxWinMain calls InitInstance and runs the loop. It returns after the main frame is gone, by
    // which point m_pMainWnd is expected to be null.
    AfxWinMain(::GetModuleHandleW(nullptr), nullptr, const_cast<LPWSTR>(L""), SW_HIDE);
    ASSERT_NE(nullptr, app.recorder);
    EXPECT_TRUE(app.recorder->Matches(kCloseMainFrame));
    EXPECT_TRUE(app.frameDeleted);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
}

} // namespace

TEST(FrameTitle, LoadFrameTitlesTheWindowWithItsString)
{
    CFrameWnd* frame = new CFrameWnd;
    // LoadFrame titles the frame with the string that has the same id; this id is expected to give
    // the text checked below.
    ASSERT_TRUE(frame->LoadFrame(IDS_ONLY_IN_EXE, WS_OVERLAPPEDWINDOW));
    wchar_t text[64] = {};
    ::GetWindowTextW(frame->GetSafeHwnd(), text, 64);
    EXPECT_STREQ(L"executable only", text);
    frame->DestroyWindow();
}

namespace {

// A frame with three commands: one whose update handler disables it, one with only a handler,
// and one nobody handles.
class MenuUpdateFrame : public CFrameWnd
{
public:
    enum { kDisabledByUpdate = 5001, kHandled = 5002, kUnhandled = 5003 };

protected:
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI)
    {
        // Both the disabled and the checked state are read back from the menu after the update
        // pass.
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(1);
    }
    afx_msg void OnHandled() {}
    afx_msg void OnDisabled() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuUpdateFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(kDisabledByUpdate, OnUpdateDisabled)
    ON_COMMAND(kDisabledByUpdate, OnDisabled)
    ON_COMMAND(kHandled, OnHandled)
END_MESSAGE_MAP()

} // namespace

TEST(FrameMenu, PopupItemsFollowTheirUpdateHandlers)
{
    MenuUpdateFrame* frame = new MenuUpdateFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"menu", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuW(popup, MF_STRING, MenuUpdateFrame::kDisabledByUpdate, L"a");
    ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(popup, MF_STRING | MF_GRAYED, MenuUpdateFrame::kHandled, L"b");
    ::AppendMenuW(popup, MF_STRING, MenuUpdateFrame::kUnhandled, L"c");
    // The popup's update pass decides each item's state. An item with an update handler takes the
    // state that handler sets. One with only a command handler is enabled even though it was
    // appended grayed. One with no handler comes out grayed.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    struct Row { UINT id; bool enabled; bool checked; };
    const Row rows[] = {
        {MenuUpdateFrame::kDisabledByUpdate, false, true},
        {MenuUpdateFrame::kHandled, true, false},
        {MenuUpdateFrame::kUnhandled, false, false},
    };
    for (const Row& row : rows) {
        const UINT state = ::GetMenuState(popup, row.id, MF_BYCOMMAND);
        EXPECT_EQ(row.enabled, (state & MF_GRAYED) == 0) << row.id;
        EXPECT_EQ(row.checked, (state & MF_CHECKED) != 0) << row.id;
    }
    ::DestroyMenu(popup);
    frame->DestroyWindow();
}
