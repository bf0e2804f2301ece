// The report list after an operation that replaces a space with one of another kind: one row per
// volume, without a rescan asked for by the user.
#include <gtest/gtest.h>
#include <string>
#include "AppCommands.h"
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CReportView.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "QuonrsIds.h"

namespace {

// A primary partition beside an extended one, as on the built-in set's system disk.
const wchar_t kDiskSet[] = L"disk number=1 type=basic capacity=100G\n"
                           L"partition start=1M size=20G fs=NTFS label=\"Data\" letter=D used=5G\n"
                           L"extended start=20481M size=30G\n"
                           L"logical start=20482M size=10G fs=NTFS label=\"Media\" letter=E used=1G\n";

const int kNameColumn = 1;

class ListAfterOperationsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
        ASSERT_NE(nullptr, g_reportView);
    }
    // How many rows of the list carry this name.
    static int RowsNamed(const wchar_t* name)
    {
        CListCtrl& list = g_reportView->GetListCtrl();
        int count = 0;
        for (int row = 0; row < list.GetItemCount(); ++row)
            count += list.GetItemText(row, kNameColumn) == name ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(ListAfterOperationsTest, AfterConvertingToALogicalDriveTheListHoldsOneRowOfThatVolume)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    const DWORD data = IdOfReportRow(L"Data (D)");
    ASSERT_NE(0u, data);
    ASSERT_EQ(1, RowsNamed(L"Data (D)"));
    const int rowsBefore = g_reportView->GetListCtrl().GetItemCount();
    g_diskView->SelectEntry(data);
    testsupport::PumpMessages();

    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_TO_LOGICAL);
    // The operation replaces the primary partition with a logical drive of another id.
    ASSERT_TRUE(testsupport::PumpUntil(
        [data] {
            for (CDiskviewPartGui* space : Spaces())
                if (space->GetId() == data)
                    return false;
            return true;
        },
        20000));
    ASSERT_TRUE(WaitIdle());
    testsupport::PumpMessages();

    EXPECT_EQ(1, RowsNamed(L"Data (D)"));
    EXPECT_EQ(1, RowsNamed(L"Media (E)"));
    EXPECT_EQ(rowsBefore, g_reportView->GetListCtrl().GetItemCount());
}
