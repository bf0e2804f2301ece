#include "MainFrameTestSupport.h"
#include "CTKPToolBar.h"

using namespace mainframetest;

namespace {

// A window that counts the idle updates it is given.
class IdleUpdateCounter : public CWnd {
public:
    int updates = 0;

protected:
    afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++updates;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

} // namespace

namespace {

BEGIN_MESSAGE_MAP(IdleUpdateCounter, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

} // namespace

// The frame's bars and panes are laid out once, when all of them are made: the side panel is
// placed once, already below the menu bar and above the status bar (each pass before moved
// and sized every pane again).
TEST_F(FrameLayoutTest, TheFrameIsLaidOutOnceWhenItsBarsAreIn)
{
    EXPECT_EQ(1, PaneMoves::count);
    CTKPCommandBar* menuBar = m_frame->GetCommandBars()->GetMenuBar();
    ASSERT_NE(nullptr, menuBar);
    CRect menu, status;
    menuBar->GetWindowRect(&menu);
    m_frame->StatusBar().GetWindowRect(&status);
    EXPECT_EQ(menu.bottom, PaneMoves::last.top);
    EXPECT_EQ(status.top, PaneMoves::last.bottom);
    EXPECT_GT(PaneMoves::last.right - PaneMoves::last.left, 0);
}

// The frame is laid out at the end of its creation; its first showing sends WM_SIZE with the
// same client size, and a pass then would ask every bar again and move nothing.
TEST_F(FrameShowTest, ShowingTheFrameAtTheSizeItWasMadeWithLaysItOutNoMore)
{
    ASSERT_FALSE(m_frame->IsWindowVisible());
    CRect made;
    m_frame->GetClientRect(&made);
    const CRect statusMade = StatusBarPlace();
    int passes = -1;
    {
        LayoutPasses counted(m_frame->StatusBar().GetSafeHwnd());
        m_frame->ActivateFrame(-1);
        passes = counted.Count();
    }
    EXPECT_EQ(0, passes);
    EXPECT_TRUE(m_frame->IsWindowVisible());
    CRect shown;
    m_frame->GetClientRect(&shown);
    EXPECT_EQ(made.Size(), shown.Size());
    EXPECT_EQ(statusMade, StatusBarPlace());
    EXPECT_EQ(shown.bottom, StatusBarPlace().bottom);
}

// A showing that changes the frame's size is still laid out: the status bar ends at the new
// bottom, whether the size comes from the showing itself or from the saved placement after it.
TEST_F(FrameShowTest, ShowingTheFrameMaximisedLaysItOutAtThatSize) { ExpectLaidOutAtANewSize(SW_SHOWMAXIMIZED); }

TEST_F(FrameShowTest, ShowingTheFrameAtASavedSizeLaysItOutAtThatSize)
{
    m_app.WriteProfileString(L"Settings", L"Placement", L"0,1,-1,-1,-1,-1,20,20,620,470");
    ExpectLaidOutAtANewSize(-1);
}

namespace {

// Whether `upper` lies above `lower` in the z-order of the top-level windows.
bool Above(HWND upper, HWND lower)
{
    for (HWND below = ::GetWindow(upper, GW_HWNDNEXT); below != nullptr; below = ::GetWindow(below, GW_HWNDNEXT))
        if (below == lower)
            return true;
    return false;
}

CRect WorkArea()
{
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

} // namespace

// A toolbar the user made and left floating comes back at the next start owned by the main
// window and above it, where it was when that lay in the work area and within it otherwise (left
// on a larger screen, say): it can be seen and clicked.
TEST_F(FrameShowTest, AFloatingToolbarComesBackAboveTheWindowWithinTheWorkArea)
{
    const CRect work = WorkArea();
    const UINT kBarId = 0xE810; // among the ids of the toolbars a user makes
    const CRect frameNormal(20, 20, 620, 470); // in workspace coordinates
    struct Row {
        const char* name;
        CPoint left; // where the bar was left
        bool keepsItsPlace;
    };
    const Row rows[] = {
        {"over the window", CPoint(work.left + 120, work.top + 140), true},
        {"beyond the work area", CPoint(work.right + 400, work.bottom + 300), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
        {
            CTKPCommandBars* bars = m_frame->GetCommandBars();
            ASSERT_NE(nullptr, bars);
            // The frame of the row before came back with the bar.
            auto* bar = static_cast<CTKPToolBar*>(bars->GetToolBar(static_cast<int>(kBarId)));
            if (bar == nullptr) {
                bar = static_cast<CTKPToolBar*>(bars->Add(L"Mine", kBarId, tkpBarFloating));
                ASSERT_NE(nullptr, bar);
                bar->SetBuiltIn(FALSE);
                bar->GetControls()->Add(tkpControlButton, ID_VIEW_CUSTOMIZE, L"Customize");
            }
            bar->SetWindowPos(nullptr, row.left.x, row.left.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            bars->SaveBarLayout(L"CommandBars");
        }
        CString placement;
        placement.Format(L"0,%d,-1,-1,-1,-1,%d,%d,%d,%d", SW_SHOWNORMAL, frameNormal.left, frameNormal.top,
                         frameNormal.right, frameNormal.bottom);
        m_app.WriteProfileString(L"Settings", L"Placement", placement);
        m_frame->DestroyWindow(); // as at the last close; the frame deletes itself
        m_frame = new CMainFrame;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_frame->ActivateFrame(-1);
        // As the program's message loop: the messages, the driver's events among them, then an idle
        // pass (the frame is the main window only for it: its end would end a loop of this thread).
        testsupport::PumpMessages();
        m_app.m_pMainWnd = m_frame;
        m_app.OnIdle(0);
        m_app.m_pMainWnd = nullptr;
        testsupport::PumpMessages();
        CTKPCommandBar* bar = m_frame->GetCommandBars()->GetToolBar(static_cast<int>(kBarId));
        ASSERT_NE(nullptr, bar);
        const HWND barWindow = bar->GetSafeHwnd();
        ASSERT_TRUE(::IsWindowVisible(barWindow));
        EXPECT_EQ(m_frame->GetSafeHwnd(), ::GetWindow(barWindow, GW_OWNER));
        EXPECT_TRUE(Above(barWindow, m_frame->GetSafeHwnd())) << "the bar is beneath the main window";
        CRect place;
        ::GetWindowRect(barWindow, &place);
        CRect inside;
        EXPECT_TRUE(inside.IntersectRect(place, work) && inside == place)
            << place.left << "," << place.top << " " << place.right << "," << place.bottom;
        if (row.keepsItsPlace)
            EXPECT_EQ(row.left, place.TopLeft()) << place.left << "," << place.top;
        // What the user sees of it there is the bar: a click there reaches it.
        const HWND hit = ::WindowFromPoint(place.CenterPoint());
        EXPECT_TRUE(hit == barWindow || ::IsChild(barWindow, hit));
    }
}

// A saved placement comes back as the user left the window: maximised when it was closed
// maximised, and fitted to the work area when it was left larger than it or outside it.
TEST_F(FrameShowTest, TheSavedPlacementComesBackMaximisedAsLeftAndWithinTheWorkArea)
{
    const CRect work = WorkArea();
    struct Row {
        const char* name;
        CRect normal; // the saved normal place
        bool maximised; // closed maximised
        CRect expected; // where the window comes back (its normal place when maximised)
    };
    const Row rows[] = {
        {"where it was", CRect(20, 20, 620, 470), false, CRect(20, 20, 620, 470)},
        {"closed maximised", CRect(20, 20, 620, 470), true, CRect(20, 20, 620, 470)},
        {"larger than the work area", CRect(-6, -6, work.Width() + 6, work.Height() + 6), false,
         CRect(0, 0, work.Width(), work.Height())},
        {"beyond its bottom right",
         CRect(work.Width() - 100, work.Height() - 50, work.Width() + 500, work.Height() + 400), false,
         CRect(work.Width() - 600, work.Height() - 450, work.Width(), work.Height())},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CString text;
        text.Format(L"%u,%u,-1,-1,-1,-1,%d,%d,%d,%d", row.maximised ? WPF_RESTORETOMAXIMIZED : 0u,
                    row.maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL, row.normal.left, row.normal.top, row.normal.right,
                    row.normal.bottom);
        m_app.WriteProfileString(L"Settings", L"Placement", text);
        m_frame->ActivateFrame(-1);
        testsupport::PumpMessages();
        EXPECT_EQ(row.maximised, m_frame->IsZoomed() != FALSE);
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof(placement);
        ASSERT_TRUE(m_frame->GetWindowPlacement(&placement));
        EXPECT_EQ(row.expected, CRect(placement.rcNormalPosition))
            << placement.rcNormalPosition.left << "," << placement.rcNormalPosition.top << " "
            << placement.rcNormalPosition.right << "," << placement.rcNormalPosition.bottom;
        m_frame->DestroyWindow();
        m_frame = new CMainFrame;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    }
}

// Maximised, minimised, restored (to maximised) and then restored to its normal size and moved,
// the window was left normal where it stands: it comes back so at the next start.
TEST_F(FrameShowTest, AWindowLeftNormalAfterMaximiseMinimiseAndRestoreComesBackNormalWhereItWas)
{
    m_app.WriteProfileString(L"Settings", L"Placement", L"0,1,-1,-1,-1,-1,20,20,620,470");
    m_frame->ActivateFrame(-1);
    testsupport::PumpMessages();
    for (UINT command : {SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE, SC_RESTORE})
        m_frame->SendMessage(WM_SYSCOMMAND, command);
    testsupport::PumpMessages();
    ASSERT_FALSE(m_frame->IsZoomed());
    ASSERT_FALSE(m_frame->IsIconic());
    const CRect moved(60, 50, 660, 500);
    m_frame->SetWindowPos(nullptr, moved.left, moved.top, moved.Width(), moved.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    testsupport::PumpMessages();
    {
        // The engine never came in this fixture: the close asks, and OK closes.
        testsupport::MessageBoxRecorder ok(IDOK);
        m_frame->SendMessage(WM_CLOSE);
    }
    testsupport::PumpMessages();
    m_frame = new CMainFrame;
    ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    m_frame->ActivateFrame(-1);
    testsupport::PumpMessages();
    EXPECT_FALSE(m_frame->IsZoomed()) << "saved: "
                                      << CStringA(m_app.GetProfileString(L"Settings", L"Placement", L"")).GetString();
    CRect place;
    m_frame->GetWindowRect(&place);
    EXPECT_EQ(moved, place) << place.left << "," << place.top << " " << place.right << "," << place.bottom;
}

// "Rescan disks" with nothing changed: the map, the report list and the side panel keep their
// picture (nothing waits for a paint afterwards) and their items. With a row of the list
// selected, the list keeps its selection and the map its picture, while the panel fills the
// selection's details in again beside the links it keeps.
//
// Whether an item was kept is read from a mark put on it, not from its address: a replaced
// item can be allocated where the freed one was.
TEST_F(MainFrameTest, ARescanThatChangedNothingRepaintsNothingAndKeepsTheSelection)
{
    LoadMap();
    ASSERT_NE(nullptr, g_reportView);
    CListCtrl& list = g_reportView->GetListCtrl();
    ASSERT_GT(list.GetItemCount(), 1);
    const HWND report = g_reportView->GetSafeHwnd();
    const HWND map = g_diskView->GetSafeHwnd();
    const HWND panel = m_frame->TaskPanel().GetSafeHwnd();
    const auto allDrives = Captions(m_frame->DetailsGroup());
    ASSERT_FALSE(allDrives.empty());
    const DWORD_PTR kKept = 0x4B455054;
    // The mark on a group's first item; 0 when the group has none.
    const auto firstMark = [](CTKPTaskPanelGroup* group) {
        return group->GetItemCount() > 0 ? group->GetAt(0)->GetItemData() : DWORD_PTR{0};
    };
    for (const bool selection : {false, true}) {
        if (selection)
            list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        const DWORD selectedId = g_reportView->RowRecord(1)->m_id;
        const auto links = Captions(m_frame->CommandGroup());
        const auto details = Captions(m_frame->DetailsGroup());
        ASSERT_GT(m_frame->CommandGroup()->GetItemCount(), 0);
        ASSERT_GT(m_frame->DetailsGroup()->GetItemCount(), 0);
        m_frame->CommandGroup()->GetAt(0)->SetItemData(kKept);
        m_frame->DetailsGroup()->GetAt(0)->SetItemData(kKept);
        testsupport::PumpMessages();
        m_frame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        for (HWND window : {report, map, panel})
            ASSERT_FALSE(::GetUpdateRect(window, nullptr, FALSE));

        m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);

        EXPECT_FALSE(::GetUpdateRect(report, nullptr, FALSE)) << selection;
        EXPECT_FALSE(::GetUpdateRect(map, nullptr, FALSE)) << selection;
        EXPECT_EQ(selection, ::GetUpdateRect(panel, nullptr, FALSE) != FALSE) << selection;
        EXPECT_EQ(links, Captions(m_frame->CommandGroup())) << selection;
        EXPECT_EQ(kKept, firstMark(m_frame->CommandGroup())) << selection;
        // The selected partition keeps its details beside its links; without one, every drive's.
        EXPECT_EQ(selection ? details : allDrives, Captions(m_frame->DetailsGroup())) << selection;
        EXPECT_EQ(selection, firstMark(m_frame->DetailsGroup()) != kKept) << selection;
        const int selected = list.GetNextItem(-1, LVNI_SELECTED);
        EXPECT_EQ(selection, selected >= 0);
        if (selection && selected >= 0)
            EXPECT_EQ(selectedId, g_reportView->RowRecord(selected)->m_id);
    }
}

// "Rescan disks" after the frame moved (so did every block on the screen) and a partition came
// on one drive: that drive's row is repainted, no other row of the map.
TEST_F(MainFrameTest, ARescanAfterTheFrameMovedRepaintsOnlyTheRowThatChanged)
{
    LoadMap();
    ASSERT_NE(nullptr, g_diskView);
    // The layout after the load resized the rows: the first rescan lays them out at their size.
    m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);
    CDiskviewUnallocated* region = nullptr;
    int changed = -1;
    for (int row = 0; row < g_diskView->RowCount() && region == nullptr; ++row) {
        CDiskViewDrive* drive = g_diskView->Row(row);
        for (int i = 0; i < drive->FlatSpaceCount() && region == nullptr; ++i) {
            auto* free = dynamic_cast<CDiskviewUnallocated*>(drive->SpaceAt(i));
            if (free != nullptr && free->GetSize() > 2LL * 1024 * 1024 * 1024) {
                region = free;
                changed = row;
            }
        }
    }
    ASSERT_NE(nullptr, region) << "the disk set has room for a partition";
    CRect client;
    g_diskView->GetClientRect(&client);
    g_diskView->ClientToScreen(&client);
    std::vector<HWND> shown; // the rows in the map's client area, by row
    for (int row = 0; row < g_diskView->RowCount(); ++row) {
        CRect rect, both;
        g_diskView->Row(row)->GetWindowRect(&rect);
        shown.push_back(both.IntersectRect(&rect, &client) ? g_diskView->Row(row)->GetSafeHwnd() : nullptr);
    }
    ASSERT_NE(nullptr, shown[changed]) << "the changed row is in sight";

    CRect frame;
    m_frame->GetWindowRect(&frame);
    m_frame->SetWindowPos(nullptr, frame.left + 31, frame.top + 17, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    testsupport::PumpMessages();
    m_frame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_FALSE(WaitsForPaint(g_diskView->GetSafeHwnd()));
    int index = -1;
    ASSERT_NE(0, region->CreatePartition(0, 1024LL * 1024 * 1024, hvdv::eBasicPrimary, 0, &index));

    m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);

    for (int row = 0; row < static_cast<int>(shown.size()); ++row)
        if (shown[row] != nullptr)
            EXPECT_EQ(row == changed, WaitsForPaint(shown[row])) << "row " << row;
}

// The idle pass hands its update to the windows of the frame, the child frame included, but to
// nothing inside the disk map, whose rows and blocks are most of the program's windows.
TEST_F(MainFrameTest, TheIdlePassLeavesTheWindowsInsideTheMapOut)
{
    LoadMap();
    ASSERT_NE(nullptr, g_childFrame);
    ASSERT_GT(g_diskView->RowCount(), 0);
    HWND row = g_diskView->Row(0)->GetSafeHwnd();
    ASSERT_NE(nullptr, row);
    IdleUpdateCounter outside, inRow, inView;
    ASSERT_TRUE(outside.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 1, 1), g_childFrame, 1));
    ASSERT_TRUE(inView.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 1, 1), g_diskView, 0x7FF0));
    ASSERT_TRUE(inRow.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 1, 1), CWnd::FromHandle(row), 0x7FF1));
    m_app.m_pMainWnd = m_frame;
    m_app.OnIdle(0);
    m_app.m_pMainWnd = nullptr;
    EXPECT_EQ(1, outside.updates);
    EXPECT_EQ(0, inView.updates);
    EXPECT_EQ(0, inRow.updates);
    for (CWnd* window : {static_cast<CWnd*>(&outside), static_cast<CWnd*>(&inView), static_cast<CWnd*>(&inRow)})
        window->DestroyWindow();
}

// The map and the report list are filled and laid out again at their restored layout while the
// child frame is shown: nothing of it is erased or painted before it is complete, and afterwards
// it is shown again and everything in it waits for one paint, which leaves nothing unpainted.
TEST_F(MainFrameTest, TheLoadedMapIsDrawnOnceAtItsRestoredLayout)
{
    ASSERT_NE(nullptr, g_childFrame);
    ASSERT_NE(nullptr, g_reportView);
    const HWND child = g_childFrame->GetSafeHwnd();
    m_frame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_TRUE(::IsWindowVisible(child));
    {
        MessageCounter drawing(child, {WM_ERASEBKGND, WM_NCPAINT, WM_PAINT});
        ASSERT_TRUE(drawing.Hooked());
        LoadMap();
        EXPECT_EQ(0, MessageCounter::Count());
    }
    ASSERT_GT(g_diskView->RowCount(), 0);
    const HWND map = g_diskView->GetSafeHwnd();
    const HWND report = g_reportView->GetSafeHwnd();
    const HWND row = g_diskView->Row(0)->GetSafeHwnd();
    for (HWND window : {child, map, report, row}) {
        EXPECT_TRUE(::IsWindowVisible(window));
        EXPECT_TRUE(::GetUpdateRect(window, nullptr, FALSE));
    }
    // The layout restored: the report list takes the height its rows need, the map the rest.
    CRect listRect, mapRect;
    ::GetWindowRect(report, &listRect);
    ::GetWindowRect(map, &mapRect);
    EXPECT_GT(listRect.Height(), 0);
    EXPECT_GT(mapRect.Height(), 0);
    EXPECT_LT(listRect.bottom, mapRect.bottom);
    // The report list is laid out before it is drawn: its first paint lays out no header (each
    // layout moved the header and redrew the list's frame on screen).
    ASSERT_NE(nullptr, g_reportView->GetListCtrl().GetHeaderCtrlHandle());
    {
        MessageCounter layouts(report, {HDM_LAYOUT});
        ASSERT_TRUE(layouts.Hooked());
        m_frame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_EQ(0, MessageCounter::Count());
    }
    for (HWND window : {child, map, report, row})
        EXPECT_FALSE(::GetUpdateRect(window, nullptr, FALSE));
}
