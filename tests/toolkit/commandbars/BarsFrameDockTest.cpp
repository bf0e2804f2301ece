#include "BarsFrameTestSupport.h"

using namespace barsframetest;

TEST_F(BarsFrameTest, ToolbarDragsToEachEdgeFloatsAndDocksBack)
{
    CTKPToolBar* bar = m_frame->toolBar;
    CTKPDockContext* context = bar->GetDockContext();
    CRect frameRect;
    m_frame->GetWindowRect(&frameRect);
    CRect client;
    m_frame->GetClientRect(&client);
    m_frame->ClientToScreen(&client);
    CRect window;
    bar->GetWindowRect(&window);
    context->m_rectDragStart = context->m_rectDragFrame = window;
    context->m_ptLast = window.CenterPoint();
    // Over the middle of the client area no dock bar is near: the bar floats.
    context->Move(client.CenterPoint());
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_EQ(nullptr, bar->GetDockBar());
    // To each edge: the dock bar there takes it (the point lies on the dock bar's edge strip).
    auto edgeOf = [&](int position) {
        CRect rect;
        m_frame->Bars()->GetDockBar(position)->GetWindowRect(&rect);
        return rect.CenterPoint();
    };
    const struct {
        CPoint point;
        int position;
    } edges[] = {
        {edgeOf(tkpBarLeft), tkpBarLeft},
        {edgeOf(tkpBarRight), tkpBarRight},
        {edgeOf(tkpBarBottom), tkpBarBottom},
        {CPoint(client.CenterPoint().x + 50, client.top + 30), tkpBarTop},
    };
    for (const auto& edge : edges) {
        context->Move(client.CenterPoint());
        context->Move(edge.point);
        m_frame->RecalcLayout();
        ASSERT_NE(nullptr, bar->GetDockBar()) << edge.position;
        EXPECT_EQ(edge.position, bar->GetDockBar()->GetPosition());
        EXPECT_EQ(edge.position, bar->GetPosition());
    }
}

// The same trip driven as the mouse drives it: a button press on the bar starts the drag, posted
// mouse moves carry it to the middle (it floats) and to each edge (it docks there, floating in
// between), and the button release ends it docked at the top again.
TEST_F(BarsFrameTest, PostedMouseDragFloatsAndDocksAtEachEdge)
{
    CTKPToolBar* bar = m_frame->toolBar;
    const HWND barWindow = bar->GetSafeHwnd();
    CRect client;
    m_frame->GetClientRect(&client);
    m_frame->ClientToScreen(&client);
    auto edgeOf = [&](int position) {
        CRect rect;
        m_frame->Bars()->GetDockBar(position)->GetWindowRect(&rect);
        return rect.CenterPoint();
    };
    // The real cursor goes along, so a move the system makes up agrees with the posted ones (the
    // test runs serially).
    auto moveTo = [&](CPoint screen) {
        ::SetCursorPos(screen.x, screen.y);
        CPoint local = screen;
        ::ScreenToClient(barWindow, &local);
        testsupport::PostMouse(barWindow, WM_MOUSEMOVE, MK_LBUTTON, local);
        return true;
    };
    auto dockedAt = [&](int position) {
        return bar->GetDockBar() != nullptr && bar->GetDockBar()->GetPosition() == position
            && bar->GetPosition() == position;
    };
    testsupport::ModalScript script;
    script.Then("drag holds the mouse", [&] { return ::GetCapture() == barWindow; });
    const struct {
        const char* name;
        CPoint point;
        int position;
    } edges[] = {
        {"left", edgeOf(tkpBarLeft), tkpBarLeft},
        {"right", edgeOf(tkpBarRight), tkpBarRight},
        {"bottom", edgeOf(tkpBarBottom), tkpBarBottom},
        {"top", CPoint(client.CenterPoint().x + 50, client.top + 30), tkpBarTop},
    };
    std::vector<std::string> reached;
    for (const auto& edge : edges) {
        script.Then(std::string("to the middle before ") + edge.name, [&] { return moveTo(client.CenterPoint()); })
            .Then(std::string("floating before ") + edge.name, [&] { return bar->IsFloating() != FALSE; })
            .Then(std::string("to ") + edge.name, [&, edge] { return moveTo(edge.point); })
            .Then(std::string("docked ") + edge.name, [&, edge] {
                if (!dockedAt(edge.position))
                    return false;
                reached.push_back(edge.name);
                return true;
            });
    }
    script.Then("release", [&] {
        testsupport::PostMouse(barWindow, WM_LBUTTONUP, 0, POINT{1, 1});
        return true;
    });
    script.OnAbort([&] { testsupport::PostMouse(barWindow, WM_LBUTTONUP, 0, POINT{0, 0}); });
    CRect start;
    bar->GetWindowRect(&start);
    ::SetCursorPos(start.left + 1, start.top + 1); // the real cursor starts where the press is
    script.Start();
    testsupport::PostMouse(barWindow, WM_LBUTTONDOWN, MK_LBUTTON, POINT{1, 1});
    testsupport::PumpUntil([&] { return script.Finished() && ::GetCapture() == nullptr; }, 20000);
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    EXPECT_EQ((std::vector<std::string>{"left", "right", "bottom", "top"}), reached);
    EXPECT_TRUE(dockedAt(tkpBarTop));
    EXPECT_EQ(nullptr, ::GetCapture());
}

// Clicking a docked bar does not take the activation (and the focus) while the user types in a
// floating tool frame of the application; elsewhere the click activates as usual.
TEST_F(BarsFrameTest, ABarLeavesTheFocusInAFloatingToolFrame)
{
    CTKPToolBar* bar = m_frame->toolBar;
    auto* tool = new CMiniFrameWnd();
    // The frame deletes itself when its window goes.
    ASSERT_TRUE(tool->Create(nullptr, L"tool frame", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(500, 100, 700, 200),
                             m_frame, nullptr, WS_EX_TOOLWINDOW));
    HWND toolEdit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, tool->GetSafeHwnd(),
                                      nullptr, nullptr, nullptr);
    HWND frameEdit
        = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 200, 100, 20, m_hwnd, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, toolEdit);
    ASSERT_NE(nullptr, frameEdit);
    const struct {
        const char* what;
        HWND focus;
        int answer;
    } cases[] = {
        {"focus in the tool frame", toolEdit, MA_NOACTIVATE},
        {"focus in the frame", frameEdit, MA_ACTIVATE},
    };
    for (const auto& c : cases) {
        ::SetForegroundWindow(m_hwnd);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return ::GetForegroundWindow() == m_hwnd; })) << c.what;
        ::SetFocus(c.focus);
        ASSERT_EQ(c.focus, ::GetFocus()) << c.what;
        const LRESULT answer = bar->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_hwnd),
                                                MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        EXPECT_EQ(c.answer, answer) << c.what;
    }
    ::DestroyWindow(frameEdit);
    tool->DestroyWindow();
}

// A floating toolbar follows the floating-status messages of its frame.
TEST_F(BarsFrameTest, FloatingToolbarFollowsItsFramesFloatStatus)
{
    CTKPToolBar* bar = m_frame->toolBar;
    ASSERT_TRUE(m_frame->Bars()->FloatCommandBar(bar));
    testsupport::PumpMessages();
    ASSERT_TRUE(bar->IsWindowVisible());
    bar->SendMessage(WM_FLOATSTATUS, FS_HIDE);
    EXPECT_FALSE(bar->IsWindowVisible());
    bar->SendMessage(WM_FLOATSTATUS, FS_SHOW);
    EXPECT_TRUE(bar->IsWindowVisible());
    bar->SendMessage(WM_FLOATSTATUS, FS_DISABLE);
    EXPECT_FALSE(bar->IsWindowEnabled());
    bar->SendMessage(WM_FLOATSTATUS, FS_ENABLE);
    EXPECT_TRUE(bar->IsWindowEnabled());
    EXPECT_TRUE(bar->IsVisible()) << "the bar's own visibility is not the message's business";

    // Another window in front: deactivating the frame hides the bar, activating shows it again.
    HWND other = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 700, 500, 50, 50, nullptr, nullptr,
                                   nullptr, nullptr);
    ::SetForegroundWindow(other);
    testsupport::PumpMessages();
    if (::GetForegroundWindow() == other) {
        bar->SendMessage(WM_FLOATSTATUS, FS_DEACTIVATE);
        EXPECT_FALSE(bar->IsWindowVisible());
        bar->SendMessage(WM_FLOATSTATUS, FS_ACTIVATE);
        EXPECT_TRUE(bar->IsWindowVisible());
        m_frame->Bars()->GetCommandBarsOptions()->bSyncFloatingBars = FALSE;
        bar->SendMessage(WM_FLOATSTATUS, FS_DEACTIVATE);
        EXPECT_TRUE(bar->IsWindowVisible()) << "without the option the bar stays";
    } else {
        ADD_FAILURE() << "the other window did not come to the front";
    }
    ::DestroyWindow(other);
}

TEST_F(BarsFrameTest, DoubleClickFloatsADockedToolbarOnlyWhenTheOptionsSaySo)
{
    CTKPToolBar* bar = m_frame->toolBar;
    // A point of the bar that no control covers.
    CRect client;
    bar->GetClientRect(&client);
    CPoint empty(-1, -1);
    for (int x = client.left; x < client.right && empty.x < 0; ++x) {
        for (int y = client.top; y < client.bottom && empty.x < 0; ++y) {
            bool covered = false;
            for (int i = 0; i < bar->GetControlCount(); ++i)
                covered = covered
                    || (bar->GetControlAt(i)->IsVisible() && bar->GetControlAt(i)->GetRect().PtInRect(CPoint(x, y)));
            if (!covered)
                empty = CPoint(x, y);
        }
    }
    ASSERT_GE(empty.x, 0);
    const CPoint gripper = empty;
    for (BOOL floats : {FALSE, TRUE}) {
        m_frame->Bars()->GetCommandBarsOptions()->bDblClickFloat = floats;
        bar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(gripper.x, gripper.y));
        testsupport::PumpMessages();
        EXPECT_EQ(floats, bar->IsFloating()) << "option " << floats;
    }
}

// A bar with the fill flag takes the rest of its row after the bar before it.
TEST_F(BarsFrameTest, FillingBarTakesTheRestOfItsRow)
{
    CTKPToolBar* standard = m_frame->toolBar;
    auto* filling = static_cast<CTKPToolBar*>(m_frame->Bars()->Add(L"Address", 7260, tkpBarBottom));
    ASSERT_NE(nullptr, filling);
    filling->GetControls()->Add(tkpControlButton, 57600, L"Go");
    filling->SetFlags(CTKPToolBar::kFlagFill);
    CRect target;
    standard->GetWindowRect(&target);
    target.OffsetRect(target.Width() + 20, 0);
    CTKPDockBar* top = m_frame->Bars()->GetDockBar(tkpBarTop);
    ASSERT_TRUE(m_frame->Bars()->DockCommandBar(filling, &target, top));
    m_frame->RecalcLayout();
    ASSERT_EQ(top->GetRowOf(standard), top->GetRowOf(filling));
    const CRect standardRect = ClientRectOf(standard);
    const CRect fillingRect = ClientRectOf(filling);
    const CRect topRect = ClientRectOf(top);
    EXPECT_EQ(standardRect.right, fillingRect.left);
    EXPECT_EQ(topRect.right, fillingRect.right);
}

TEST_F(BarsFrameTest, BarWithoutTheFloatFlagStaysDocked)
{
    CTKPToolBar* bar = m_frame->toolBar;
    bar->SetFlags(0, CTKPToolBar::kFlagFloat);
    CTKPDockContext* context = bar->GetDockContext();
    CRect window;
    bar->GetWindowRect(&window);
    context->m_rectDragStart = context->m_rectDragFrame = window;
    context->m_ptLast = window.CenterPoint();
    CRect client;
    m_frame->GetClientRect(&client);
    m_frame->ClientToScreen(&client);
    context->Move(client.CenterPoint());
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_NE(nullptr, bar->GetDockBar());
}

TEST_F(BarsFrameTest, ToggleReturnsAFloatedBarToWhereTheDragStarted)
{
    CTKPToolBar* bar = m_frame->toolBar;
    CTKPDockBar* top = bar->GetDockBar();
    ASSERT_NE(nullptr, top);
    const int row = top->GetRowOf(bar);
    EXPECT_TRUE(bar->GetDockContext()->ToggleDocking());
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_TRUE(bar->GetDockContext()->ToggleDocking());
    EXPECT_EQ(top, bar->GetDockBar());
    EXPECT_EQ(row, top->GetRowOf(bar));
}

// Save at close and load at open restore where the toolbar stood, whether it was shown and the
// status bar's visibility, with the INI and with the registry back end.
TEST(BarsLayoutRoundTripTest, SaveCloseOpenRestoresTheLayout)
{
    WCHAR temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    CString ini;
    ini.Format(L"%sbars-roundtrip-%lu.ini", temp, GetCurrentProcessId());
    RegistryRoot registry;
    const CTKPCommandBarsStateStore stores[]
        = {CTKPCommandBarsStateStore::IniFile(ini), CTKPCommandBarsStateStore::RegistryKey(registry.Key())};
    for (const CTKPCommandBarsStateStore& store : stores) {
        SCOPED_TRACE(store.GetKind());
        BarsTestFrame* first = OpenFrame(store);
        ASSERT_NE(nullptr, first);
        CTKPCommandBars* bars = first->Bars();
        ASSERT_TRUE(bars->DockCommandBar(first->toolBar, nullptr, bars->GetDockBar(tkpBarLeft)));
        first->RecalcLayout();
        first->statusBar.ShowWindow(SW_HIDE);
        bars->SaveBarLayout(L"RoundTrip");
        ::DestroyWindow(first->GetSafeHwnd());
        testsupport::PumpMessages();

        BarsTestFrame* second = OpenFrame(store);
        ASSERT_NE(nullptr, second);
        EXPECT_EQ(tkpBarTop, second->toolBar->GetPosition());
        second->Bars()->LoadBarLayout(L"RoundTrip", TRUE);
        ASSERT_NE(nullptr, second->toolBar->GetDockBar());
        EXPECT_EQ(tkpBarLeft, second->toolBar->GetDockBar()->GetPosition());
        EXPECT_EQ(tkpBarLeft, second->toolBar->GetPosition());
        EXPECT_TRUE(second->toolBar->IsVisible());
        EXPECT_EQ(0, second->Bars()->GetDockBar(tkpBarTop)->GetRowOf(second->menuBar));
        EXPECT_FALSE(second->statusBar.IsWindowVisible());
        // The saved controls came back as well.
        EXPECT_EQ(4,
                  second->toolBar->GetControls()->GetCount() - (second->toolBar->GetExpandButton() != nullptr ? 1 : 0));
        ::DestroyWindow(second->GetSafeHwnd());
        testsupport::PumpMessages();
    }
    ::DeleteFileW(ini);
}
