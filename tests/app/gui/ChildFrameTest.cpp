// The child frame closed while its disk map's own worker runs a multi-disk volume operation
// (the user confirmed closing during it): the map outlives the frame until its worker has ended.
#include <gtest/gtest.h>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CWorkerGraveyard.h"
#include "MainWindowFixture.h"
#include "MessagePump.h"
#include "QuonrsIds.h"
#include "DiskCommandMasks.h"

namespace {

const int kDynamicDisk = 3;         // of the built-in disk set, with unallocated room
const POINT kDriveHeader = {40, 40};
const DWORD kWorkerEndMs = 20000;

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
