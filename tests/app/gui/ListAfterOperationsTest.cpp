// The report list after an operation that replaces a space with one of another kind: one row per
// volume, without a rescan asked for by the user; the list's height as the user left it and the
// space that changed kind still selected.
#include <gtest/gtest.h>
#include <string>
#include "AppCommands.h"
#include "CAppOperationDialogs.h"
#include "CChildFrame.h"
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
    // The title of the list's selected row, empty when none is selected.
    static std::wstring SelectedRowTitle()
    {
        CListCtrl& list = g_reportView->GetListCtrl();
        const int row = list.GetNextItem(-1, LVNI_SELECTED);
        return row >= 0 ? std::wstring(list.GetItemText(row, kNameColumn).GetString()) : std::wstring();
    }
    // Runs the command on the selection until the space with this id is gone (replaced by one of
    // another kind) and the map is idle again.
    static bool ReplacedByCommand(CFrameWnd* frame, UINT command, DWORD id)
    {
        frame->PostMessage(WM_COMMAND, command);
        const bool replaced = testsupport::PumpUntil(
            [id] {
                for (CDiskviewPartGui* space : Spaces())
                    if (space->GetId() == id)
                        return false;
                return true;
            },
            20000);
        if (!replaced || !WaitIdle())
            return false;
        testsupport::PumpMessages();
        return true;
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

// The user's list height and the selection stay through a change of kind, which keeps the number
// of rows; the row and the block selected are those of the partition that changed kind.
TEST_F(ListAfterOperationsTest, AChangeOfKindKeepsTheListsHeightAndThePartitionSelected)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    struct Change {
        const char* name;
        const wchar_t* title;
        UINT command;
    };
    static const Change changes[] = {{"to a logical drive", L"Data (D)", ID_PARTITION_TO_LOGICAL},
                                     {"to a primary partition", L"Media (E)", ID_LOGICAL_TO_PRIMARY}};
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const DWORD id = IdOfReportRow(change.title);
        ASSERT_NE(0u, id);
        const int rowsBefore = g_reportView->GetListCtrl().GetItemCount();
        // The bar between the list and the map where the user dragged it: lower than the rows need.
        const int userHeight = g_reportView->GetWantedSize().cy + 57;
        g_childFrame->SetListHeight(userHeight);
        CDiskviewPartGui* block = nullptr;
        for (CDiskviewPartGui* space : Spaces())
            if (space->GetId() == id)
                block = space;
        ASSERT_NE(nullptr, block);
        ClickBlock(block);
        ASSERT_TRUE(testsupport::PumpUntil([&change] { return SelectedRowTitle() == change.title; }, 5000));

        ASSERT_TRUE(ReplacedByCommand(m_frame, change.command, id));

        EXPECT_EQ(rowsBefore, g_reportView->GetListCtrl().GetItemCount());
        EXPECT_EQ(userHeight, g_childFrame->ListHeight());
        EXPECT_EQ(change.title, SelectedRowTitle());
        CDiskviewPartGui* selected = SelectedSpace();
        EXPECT_TRUE(selected != nullptr && selected->GetId() == IdOfReportRow(change.title));
    }
}
