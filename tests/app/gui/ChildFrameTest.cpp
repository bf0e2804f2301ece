// The child frame closed while its disk map's own worker runs a multi-disk volume operation
// (the user confirmed closing during it): the map outlives the frame until its worker has ended.
#include <gtest/gtest.h>
#include "AppGuiScratch.h"
#include "AskingScourSettings.h"
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartition.h"
#include "CWorkerGraveyard.h"
#include "HeldStep.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "QuonrsIds.h"
#include "DiskCommandMasks.h"

namespace {

const int kDynamicDisk = 3;         // of the built-in disk set, with unallocated room
const POINT kDriveHeader = {40, 40};
const DWORD kWorkerEndMs = 20000;

// A spanned volume over two dynamic disks: an operation on one part makes both busy.
const wchar_t kSpannedSet[] =
    L"volume id=v type=spanned fs=NTFS label=\"Span\" letter=S used=2G\n"
    L"disk number=1 type=dynamic capacity=40G\n"
    L"part volume=v start=1M size=10G\n"
    L"disk number=2 type=dynamic capacity=40G\n"
    L"part volume=v start=1M size=10G\n";

// The part of the volume on disk `disk`.
CDiskviewPartition* PartOn(int disk)
{
    for (int row = 0; g_diskView != nullptr && row < g_diskView->RowCount(); ++row) {
        CDiskViewDrive* drive = g_diskView->Row(row);
        for (int flat = 0; drive->GetNumber() == disk && flat < drive->FlatSpaceCount(); ++flat)
            if (auto* part = dynamic_cast<CDiskviewPartition*>(drive->SpaceAt(flat)))
                return part;
    }
    return nullptr;
}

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
    CDiskviewPartition* started = PartOn(1);
    CDiskviewPartition* sibling = PartOn(2);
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

    m_frame->DestroyWindow();   // the frame deletes itself
    m_frame = nullptr;
    testsupport::PumpMessages();
    EXPECT_EQ(nullptr, g_diskView);
    EXPECT_LE(2u, CWorkerGraveyard::Count());

    held.Release();
    EXPECT_EQ(0u, CWorkerGraveyard::Drain(kWorkerEndMs)) << "a part of the volume stayed busy";
}
