// The main window's panes as the user sizes them with the real pointer: what a splitter was
// dragged to stays while the window changes size, while the other splitter moves and through
// rescans and operations (until the user drags the list's bar, its rows decide its height); and
// the panel's width, the list's height, the groups' collapsed state and the detailed blocks come
// back at the next start.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "AppCommands.h"
#include "CAppOperationDialogs.h"
#include "CChildFrame.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskviewPartGui.h"
#include "CDiskviewUnallocated.h"
#include "CReportView.h"
#include "CTKPTaskPanelGroup.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"
#include "ShellRules.h"

#include <prsht.h>

namespace {

const wchar_t kFewRows[] = L"disk number=0 type=basic capacity=500G\n"
                           L"partition start=1M size=100G fs=NTFS label=\"System\" letter=C used=40G\n"
                           L"partition start=102401M size=200G fs=NTFS label=\"Data\" letter=D used=50G\n"
                           L"disk number=1 type=basic capacity=500G\n"
                           L"partition start=1M size=400G fs=NTFS label=\"Media\" letter=E used=100G\n";

const wchar_t kArrivingDisk[] = L"disk number=2 type=gpt capacity=900G\n"
                                L"partition start=1M size=100G fs=NTFS label=\"P1\" used=1G\n"
                                L"partition start=102401M size=100G fs=NTFS label=\"P2\" used=1G\n"
                                L"partition start=204801M size=100G fs=NTFS label=\"P3\" used=1G\n";

const wchar_t kProfileKey[] = L"HalvarPaneLayoutTest";
const wchar_t kProfilePath[] = L"Software\\HalvarPaneLayoutTest";

// A button press, a move and a release of the real pointer, between two screen points.
void Drag(CPoint from, CPoint to)
{
    ::SetCursorPos(from.x, from.y);
    testsupport::PumpMessages();
    INPUT press = {};
    press.type = INPUT_MOUSE;
    press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    ::SendInput(1, &press, sizeof(INPUT));
    testsupport::PumpMessages();
    const CPoint half((from.x + to.x) / 2, (from.y + to.y) / 2);
    ::SetCursorPos(half.x, half.y);
    testsupport::PumpMessages();
    ::SetCursorPos(to.x, to.y);
    testsupport::PumpMessages();
    INPUT release = {};
    release.type = INPUT_MOUSE;
    release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &release, sizeof(INPUT));
    testsupport::PumpMessages();
}

CRect ScreenRect(HWND window)
{
    CRect rect;
    ::GetWindowRect(window, &rect);
    return rect;
}

class PaneLayoutTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kProfilePath);
        m_app.SetRegistryKey(kProfileKey);
        MainWindowFixture::SetUp();
        m_frame->MoveWindow(0, 0, 1000, 760);
        LoadMapOf(kFewRows);
        ::SetForegroundWindow(m_frame->GetSafeHwnd());
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kProfilePath);
    }
    HWND List() const { return g_reportView->GetListCtrl().GetSafeHwnd(); }
    HWND Panel() const { return m_frame->TaskPanel().GetSafeHwnd(); }
    int ListHeight() const { return ScreenRect(List()).Height(); }
    int PanelWidth() const { return ScreenRect(Panel()).Width(); }
    void Resize(int width, int height)
    {
        m_frame->MoveWindow(0, 0, width, height);
        testsupport::PumpMessages();
    }
    // The bar between the list and the map dragged down by `by` pixels.
    void DragListBar(int by)
    {
        const CRect list = ScreenRect(List());
        const CRect map = ScreenRect(g_diskView->GetSafeHwnd());
        const CPoint bar(list.CenterPoint().x, (list.bottom + map.top) / 2);
        Drag(bar, bar + CPoint(0, by));
    }
    // The bar between the side panel and the right-hand panes dragged right by `by` pixels.
    void DragPanelBar(int by)
    {
        const CRect panel = ScreenRect(Panel());
        const CRect right = ScreenRect(g_childFrame->GetSafeHwnd());
        const CPoint bar((panel.right + right.left) / 2, panel.CenterPoint().y);
        Drag(bar, bar + CPoint(by, 0));
    }
};

} // namespace

TEST_F(PaneLayoutTest, WhatTheSplittersWereDraggedToStaysWhileTheWindowResizesAndTheOtherSplitterMoves)
{
    const int listAtLoad = ListHeight();
    DragListBar(90);
    const int list = ListHeight();
    ASSERT_NEAR(listAtLoad + 90, list, 4);
    const int panelAtLoad = PanelWidth();
    DragPanelBar(70);
    const int panel = PanelWidth();
    ASSERT_NEAR(panelAtLoad + 70, panel, 4);
    EXPECT_EQ(list, ListHeight());

    struct Size {
        int width, height;
    };
    static const Size sizes[] = {{900, 640}, {1200, 900}, {1000, 760}};
    for (const Size& size : sizes) {
        Resize(size.width, size.height);
        EXPECT_EQ(list, ListHeight()) << size.width << " x " << size.height;
        EXPECT_EQ(panel, PanelWidth()) << size.width << " x " << size.height;
    }
    DragListBar(-40);
    EXPECT_EQ(panel, PanelWidth());

    // Rows that come with a rescan leave the list at the height it was dragged to.
    const int dragged = g_childFrame->ListHeight();
    std::wstring error;
    ASSERT_TRUE(NEalControl::QueueDiskArrival(kArrivingDisk, &error));
    m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);
    ASSERT_TRUE(testsupport::PumpUntil([] { return g_reportView->GetListCtrl().GetItemCount() == 6; }, 5000));
    testsupport::PumpMessages();
    ASSERT_NE(dragged, g_reportView->GetWantedSize().cy);
    EXPECT_EQ(dragged, g_childFrame->ListHeight());
}

TEST_F(PaneLayoutTest, RowsThatComeAfterARescanGiveTheListTheirHeightUntilTheUserDragsItsBar)
{
    std::wstring error;
    ASSERT_TRUE(NEalControl::QueueDiskArrival(kArrivingDisk, &error));
    m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);
    ASSERT_TRUE(testsupport::PumpUntil([] { return g_reportView->GetListCtrl().GetItemCount() == 6; }, 5000));
    const int wanted = g_reportView->GetWantedSize().cy;
    EXPECT_TRUE(testsupport::PumpUntil([wanted] { return g_childFrame->ListHeight() == wanted; }, 3000))
        << g_childFrame->ListHeight() << " for rows wanting " << wanted;
}

// Through a new partition and its delete, made in the main window as the user makes them, the
// list fits its rows until the user has dragged its bar; from then on it keeps what it was
// dragged to.
TEST_F(PaneLayoutTest, TheListFitsItsRowsThroughOperationsUntilItsBarIsDraggedThenKeepsItsHeight)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    struct Case {
        const char* name;
        int dragBy; // 0: the bar is not moved
    };
    // In this order: a drag is kept from then on.
    static const Case cases[] = {{"bar not moved", 0}, {"bar dragged", 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dragBy != 0)
            DragListBar(c.dragBy);
        const int heightBefore = g_childFrame->ListHeight();
        // The list's height expected after an operation: its rows' own, or what it was dragged to.
        const auto expected = [&c, heightBefore] {
            return c.dragBy != 0 ? heightBefore : static_cast<int>(g_reportView->GetWantedSize().cy);
        };
        const int rows = g_reportView->GetListCtrl().GetItemCount();
        CDiskviewPartGui* region = LastFreeRegion();
        ASSERT_NE(nullptr, region);
        ClickBlock(region);
        const std::vector<DWORD> before = SpaceIds();
        ASSERT_TRUE(GoThroughWizard(m_frame, ID_NEW_PARTITION));
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(
            testsupport::PumpUntil([rows] { return g_reportView->GetListCtrl().GetItemCount() == rows + 1; }, 20000));
        ASSERT_TRUE(testsupport::PumpUntil(
            [] {
                const std::vector<CDiskviewPartGui*> spaces = Spaces();
                return std::none_of(spaces.begin(), spaces.end(), [](CDiskviewPartGui* s) { return s->IsBusySpace(); });
            },
            20000));
        testsupport::PumpMessages();
        EXPECT_EQ(expected(), g_childFrame->ListHeight()) << "after the new partition";

        CDiskviewPartGui* created = SpaceMadeSince(before);
        ASSERT_NE(nullptr, created);
        ClickBlock(created);
        m_frame->PostMessage(WM_COMMAND, ID_PARTITION_DELETE);
        ASSERT_TRUE(
            testsupport::PumpUntil([rows] { return g_reportView->GetListCtrl().GetItemCount() == rows; }, 20000));
        ASSERT_TRUE(WaitIdle());
        testsupport::PumpMessages();
        EXPECT_EQ(expected(), g_childFrame->ListHeight()) << "after its delete";
    }
}

TEST_F(PaneLayoutTest, ThePanesTheGroupsAndTheDetailedBlocksComeBackAtTheNextStart)
{
    DragListBar(80);
    DragPanelBar(60);
    const int list = ListHeight();
    const int panel = PanelWidth();
    m_frame->DetailsGroup()->SetExpanded(FALSE);
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_DETAILED_BLOCKS);
    ASSERT_EQ(1, m_frame->ViewOption());

    // Closed as the user closes it (nothing runs: nothing is asked), then made again.
    m_frame->SendMessage(WM_CLOSE);
    testsupport::PumpMessages();
    m_frame = new CMainFrame;
    ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    m_frame->ShowWindow(SW_SHOW);
    m_frame->MoveWindow(0, 0, 1000, 760);
    LoadMap();
    testsupport::PumpMessages();

    EXPECT_EQ(list, ListHeight());
    EXPECT_EQ(panel, PanelWidth());
    EXPECT_TRUE(m_frame->CommandGroup()->IsExpanded());
    EXPECT_FALSE(m_frame->DetailsGroup()->IsExpanded());
    EXPECT_EQ(1, m_frame->ViewOption());
}

TEST_F(PaneLayoutTest, APanelWidthSavedOnALargerScreenLeavesTheListAndTheMapTheirRoom)
{
    struct Saved {
        int width;
        int expected;
    };
    // The window's client is the frame's 1000 pixels less its borders: a width that fits stays,
    // one from a larger screen leaves the list and the map their room.
    static const Saved saved[] = {{320, 320}, {1700, -1}};
    for (const Saved& row : saved) {
        SCOPED_TRACE(row.width);
        m_frame->SendMessage(WM_CLOSE);
        testsupport::PumpMessages();
        ASSERT_TRUE(m_app.WriteProfileInt(L"Layout", L"SidePanelWidth", row.width));
        m_frame = new CMainFrame;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_frame->ShowWindow(SW_SHOW);
        m_frame->MoveWindow(0, 0, 1000, 760);
        LoadMap();
        testsupport::PumpMessages();

        CRect client;
        m_frame->GetClientRect(&client);
        const int right = ScreenRect(g_childFrame->GetSafeHwnd()).Width();
        if (row.expected > 0)
            EXPECT_EQ(row.expected, PanelWidth());
        else
            EXPECT_GE(right, shell::kListAndMapRoom - 8) << "panel " << PanelWidth() << " of " << client.Width();
        EXPECT_TRUE(::IsWindowVisible(g_reportView->GetListCtrl().GetSafeHwnd()));
    }
}
