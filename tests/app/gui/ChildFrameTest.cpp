// The child frame closed while its disk map's own worker runs a multi-disk volume operation
// (the user confirmed closing during it): the map outlives the frame until its worker has ended.
// Its two rows as the window and the list change size.
#include <gtest/gtest.h>
#include <string>
#include "AppGuiScratch.h"
#include "AskingScourSettings.h"
#include "CAppOperationDialogs.h"
#include "CChildFrame.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartition.h"
#include "CReportView.h"
#include "CWorkerGraveyard.h"
#include "HeldStep.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"
#include "DiskCommandMasks.h"

namespace {

const int kDynamicDisk = 3;         // of the built-in disk set, with unallocated room
const POINT kDriveHeader = {40, 40};
const DWORD kWorkerEndMs = 20000;

// A spanned volume over two dynamic disks: an operation on one part makes both busy.
const wchar_t kSpannedSet[] = L"volume id=v type=spanned fs=NTFS label=\"Span\" letter=S used=2G\n"
                              L"disk number=1 type=dynamic capacity=40G\n"
                              L"part volume=v start=1M size=10G\n"
                              L"disk number=2 type=dynamic capacity=40G\n"
                              L"part volume=v start=1M size=10G\n";

} // namespace

using ChildFrameTest = MainWindowFixture;

TEST_F(ChildFrameTest, ClosingDuringAMultiDiskVolumeOperationKeepsTheMapUntilItsWorkerEnds)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    LoadMap();
    CDiskView* view = g_diskView;
    ASSERT_NE(nullptr, view);
    CDiskViewDrive* dynamic = nullptr;
    for (int i = 0; i < view->RowCount(); ++i)
        if (view->Row(i)->GetNumber() == kDynamicDisk)
            dynamic = view->Row(i);
    ASSERT_NE(nullptr, dynamic);
    const LPARAM header = MAKELPARAM(kDriveHeader.x, kDriveHeader.y);
    dynamic->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, header);
    dynamic->SendMessage(WM_LBUTTONUP, 0, header);
    ASSERT_TRUE(view->IsCommandEnabled(hvdv::mask::NewSpannedVolume));

    // The map's own worker asks through the create-volume wizard and waits there.
    m_frame->PostMessage(WM_COMMAND, ID_NEW_SPANNED_VOLUME);
    HWND wizard = WaitForWorkerDialog();
    ASSERT_NE(nullptr, wizard);
    ASSERT_TRUE(view->IsInUse());

    m_frame->DestroyWindow();   // the frame deletes itself
    m_frame = nullptr;
    testsupport::PumpMessages();
    // The frame is gone; its map is kept while the worker holds it.
    EXPECT_EQ(view, g_diskView);
    EXPECT_LE(1u, CWorkerGraveyard::Count());

    ::PostMessageW(wizard, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(0u, CWorkerGraveyard::Drain(kWorkerEndMs));
    EXPECT_EQ(nullptr, g_diskView);
}

// The frame closed while one part of a spanned volume is wiped (the user confirmed closing during
// it): the map goes at once (its own worker is idle), both rows stay with the graveyard, and when
// the wipe ends it ends on both parts, so nothing is kept.
TEST_F(ChildFrameTest, ClosingWhileAPartOfAVolumeOverTwoDisksWorksEndsTheOperationOnEveryPart)
{
    LoadMapOf(kSpannedSet);
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    AskingScourSettings settings;
    testsupport::MessageBoxRecorder boxes(IDOK);
    CDiskviewPartition* started = FirstPartitionOn(1);
    CDiskviewPartition* sibling = FirstPartitionOn(2);
    ASSERT_NE(nullptr, started);
    ASSERT_NE(nullptr, sibling);
    ASSERT_TRUE(MoveAndClickBlock(started));
    HeldStep held(L"ScourPartition", 2, kWorkerEndMs);
    m_frame->PostMessage(WM_COMMAND, ID_VOLUME_WIPE);
    HWND dialog = WaitForWorkerDialog();
    ASSERT_NE(nullptr, dialog);
    PressDialogButton(dialog, IDOK);
    ASSERT_TRUE(held.WaitHeld(kWorkerEndMs));
    ASSERT_TRUE(sibling->IsBusySpace()) << "the other part is not busy with the wipe";

    m_frame->DestroyWindow(); // the frame deletes itself
    m_frame = nullptr;
    testsupport::PumpMessages();
    EXPECT_EQ(nullptr, g_diskView);
    EXPECT_LE(2u, CWorkerGraveyard::Count());

    held.Release();
    EXPECT_EQ(0u, CWorkerGraveyard::Drain(kWorkerEndMs)) << "a part of the volume stayed busy";
}

// The two rows of the child frame as the window changes: the report list gets the height its
// rows need when there is room when the map is first laid out and when a rescan adds rows, and
// keeps the height it has while the window changes size.
namespace {

// Two disks with few partitions: the map fits any of the windows below.
const wchar_t kFewRows[] = L"disk number=0 type=basic capacity=500G\n"
                           L"partition start=1M size=100G fs=NTFS label=\"System\" letter=C used=40G\n"
                           L"partition start=102401M size=200G fs=NTFS label=\"Data\" letter=D used=50G\n"
                           L"disk number=1 type=basic capacity=500G\n"
                           L"partition start=1M size=400G fs=NTFS label=\"Media\" letter=E used=100G\n";

// A disk that comes along later, with eight more partitions.
const wchar_t kArrivingDisk[] = L"disk number=2 type=gpt capacity=900G\n"
                                L"partition start=1M size=100G fs=NTFS label=\"P1\" used=1G\n"
                                L"partition start=102401M size=100G fs=NTFS label=\"P2\" used=1G\n"
                                L"partition start=204801M size=100G fs=NTFS label=\"P3\" used=1G\n"
                                L"partition start=307201M size=100G fs=NTFS label=\"P4\" used=1G\n"
                                L"partition start=409601M size=100G fs=NTFS label=\"P5\" used=1G\n"
                                L"partition start=512001M size=100G fs=NTFS label=\"P6\" used=1G\n"
                                L"partition start=614401M size=100G fs=NTFS label=\"P7\" used=1G\n"
                                L"partition start=716801M size=100G fs=NTFS label=\"P8\" used=1G\n";

class ChildFrameRowsTest : public MainWindowFixture {
protected:
    HWND List() { return g_reportView->GetListCtrl().GetSafeHwnd(); }
    int ListRows() { return static_cast<int>(::SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0)); }
    // Whether the list's last row lies wholly inside its client area (above a horizontal
    // scroll bar, which the client area leaves out).
    bool ListShowsEveryRow()
    {
        const int rows = ListRows();
        if (rows == 0)
            return false;
        RECT client = {};
        ::GetClientRect(List(), &client);
        RECT first = {LVIR_BOUNDS, 0, 0, 0};
        RECT last = {LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(List(), LVM_ENSUREVISIBLE, 0, FALSE);
        ::SendMessageW(List(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
        ::SendMessageW(List(), LVM_GETITEMRECT, static_cast<WPARAM>(rows - 1), reinterpret_cast<LPARAM>(&last));
        return first.top >= 0 && last.bottom <= client.bottom;
    }
    int ListPaneHeight()
    {
        RECT window = {};
        ::GetWindowRect(List(), &window);
        return window.bottom - window.top;
    }
    int ChildFrameHeight()
    {
        RECT client = {};
        ::GetClientRect(g_childFrame->GetSafeHwnd(), &client);
        return client.bottom;
    }
    void Resize(int width, int height)
    {
        m_frame->MoveWindow(0, 0, width, height);
        testsupport::PumpMessages();
    }
};

} // namespace

TEST_F(ChildFrameRowsTest, TheListShowsEveryRowWhenTheWindowHasRoomForIt)
{
    struct Row {
        const char* what;
        SIZE atLoad; // the window when the map is first laid out
        SIZE after; // and afterwards
        bool diskArrives; // a rescan then finds another disk
    };
    const Row rows[] = {
        {"laid out in a large window", {1200, 900}, {1200, 900}, false},
        {"laid out in a narrow window, then widened", {500, 768}, {1200, 900}, false},
        {"a rescan finds a disk with more partitions", {960, 768}, {960, 768}, true},
    };
    for (const Row& row : rows) {
        Resize(row.atLoad.cx, row.atLoad.cy);
        LoadMapOf(kFewRows);
        testsupport::PumpMessages();
        const int laidOut = ListPaneHeight();
        Resize(row.after.cx, row.after.cy);
        if (!row.diskArrives)
            EXPECT_EQ(laidOut, ListPaneHeight()) << row.what << ": the new size changes the map's share only";
        if (row.diskArrives) {
            std::wstring error;
            ASSERT_TRUE(NEalControl::QueueDiskArrival(kArrivingDisk, &error)) << row.what;
            m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);
            testsupport::PumpMessages();
            ASSERT_EQ(11, ListRows()) << row.what;
        }
        EXPECT_TRUE(ListShowsEveryRow()) << row.what << ": " << ListPaneHeight() << " of " << ChildFrameHeight();
        // The map takes the rest: the list is no taller than its rows need.
        EXPECT_LT(ListPaneHeight(), ChildFrameHeight() / 2) << row.what;
    }
}

// Laid out in a low window, the list wants more than half of it and the map does not fit
// either, so each gets half; the window made tall keeps that share for the list (the map takes
// the room), and rows that come then give the list their height.
TEST_F(ChildFrameRowsTest, ALowWindowSharesItsHeightAndRowsThatComeLaterGiveTheListItsRows)
{
    Resize(1200, 300);
    LoadMapOf(kFewRows);
    std::wstring error;
    ASSERT_TRUE(NEalControl::QueueDiskArrival(kArrivingDisk, &error));
    m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);
    testsupport::PumpMessages();
    const int half = ChildFrameHeight() / 2;
    EXPECT_NEAR(half, ListPaneHeight(), 4);

    Resize(1200, 900);
    EXPECT_NEAR(half, ListPaneHeight(), 4);
    EXPECT_FALSE(ListShowsEveryRow());

    ASSERT_TRUE(NEalControl::QueueDiskArrival(
        L"disk number=3 type=basic capacity=100G\npartition start=1M size=10G fs=NTFS label=\"Q\" used=1G\n", &error));
    m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);
    testsupport::PumpMessages();
    ASSERT_EQ(12, ListRows());
    EXPECT_TRUE(testsupport::PumpUntil([this] { return ListShowsEveryRow(); }, 3000));
}
