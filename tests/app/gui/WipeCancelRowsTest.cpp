// Cancelling a wipe in the main window, as the user does it: the wipe is started from the menu
// bar's command, one of the method dialog's rows is picked, and while the engine is in the
// middle of the wipe Cancel Operations is chosen from the menu or from the side panel. Whatever
// the row, the way and the target (a partition, a volume's free space, a whole disk), the engine
// runs no pass after the cancel and the user is told once. What the wipe had overwritten stays
// overwritten, and the map and the list show it: the partition has lost its file system, the
// disk its table with every partition on it; a wipe of free space takes nothing the volume holds.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CDiskviewPartition.h"
#include "CReportView.h"
#include "CScourSecurity.h"
#include "PartInfo.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "CTKPTaskPanel.h"
#include "AppGuiScratch.h"
#include "AskingScourSettings.h"
#include "HeldStep.h"
#include "InputMessages.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "ResourceLoader.h"
#include "QuonrsIds.h"
#include "DiskCommandMasks.h"
#include "FakeCursor.h"
#include "EngineCalls.h"

namespace {

// Disk 1 holds the partition that is wiped (or whose free space is); disk 2 is wiped whole.
const wchar_t kDiskSet[] = L"disk number=1 type=gpt capacity=100G\n"
                           L"partition start=1M size=30G fs=NTFS label=\"Projects\" letter=G used=10G\n"
                           L"disk number=2 type=basic capacity=50G\n"
                           L"partition start=1M size=20G fs=NTFS label=\"Photos\" letter=P used=5G\n";

const DWORD kFlowTimeoutMs = 20000;
const POINT kDriveHeader = {40, 40};
const int kHoldAtStep = 1;

std::wstring Str(UINT id) { return static_cast<LPCWSTR>(MAKECSTRRESOURCE(id)); }

CDiskviewPartition* PartitionWithLetter(wchar_t letter)
{
    for (CDiskviewPartGui* space : Spaces())
        if (auto* partition = dynamic_cast<CDiskviewPartition*>(space))
            if (partition->GetDriveLetter() == letter)
                return partition;
    return nullptr;
}

enum class Target { Partition, FreeSpace, Disk };
enum class Route { Menu, SidePanel };

struct TargetCase {
    const char* name;
    Target target;
    UINT command;
    const wchar_t* operation; // the engine's method, as its call log names it
    const wchar_t* after; // what the target holds once stopped, as Contents reads it
    const wchar_t* listed; // the file system its row in the list shows then
    const wchar_t* loss; // what the box says was overwritten; null: nothing
};

const TargetCase kTargets[] = {
    {"partition", Target::Partition, ID_PARTITION_WIPE, L"ScourPartition", L"G:  0", L"",
     L"Projects (G) on Disk 1 has lost its file system and must be formatted before it can hold files again."},
    {"free space", Target::FreeSpace, ID_PARTITION_WIPE_FREE_SPACE, L"ScourPartition", L"G: NTFS 21474836480", L"NTFS",
     nullptr},
    {"disk", Target::Disk, ID_DISK_WIPE, L"ScourDisk", L"no P:", L"(no row)",
     L"the partition table of Disk 2 is gone, and with it every partition and volume part on the disk."},
};

class WipeCancelRowsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // Wiping a volume's free space is offered once the profile enables it.
        m_app.SetRegistryKey(kScratchCompany);
        m_app.WriteProfileInt(L"Settings", L"EnableWiping", 1);
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
        NEalControl::SetStepDelay(0);
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        NEalControl::Reset(); // the step time of the environment again
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarWipeCancelRowsTest");
    }
    static constexpr const wchar_t* kScratchCompany = L"HalvarWipeCancelRowsTest";

    bool SelectTarget(Target target)
    {
        if (target == Target::Disk) {
            CDiskViewDrive* row = RowOfDisk(2);
            if (row == nullptr)
                return false;
            MoveAndClick(row->GetSafeHwnd(), CPoint(kDriveHeader));
            return testsupport::PumpUntil([row] { return row->IsSelected(); });
        }
        CDiskviewPartition* partition = PartitionWithLetter(L'G');
        return partition != nullptr && MoveAndClickBlock(partition);
    }

    void ClickCancelLink()
    {
        // The links follow the operation's start through posted notices: they settle first, as
        // they have by the time a user's pointer reaches them.
        testsupport::PumpMessages();
        CTKPTaskPanelGroupItem* link = nullptr;
        ASSERT_TRUE(testsupport::PumpUntil([&] { return (link = CommandLink(IDS_LINK_CANCEL_OPERATIONS)) != nullptr; }))
            << "the side panel offers no cancel";
        const CPoint center = LinkCenter(link);
        // The pointer rests on the link, as a user's does while the panel follows the wipe.
        CPoint onScreen = center;
        m_frame->TaskPanel().ClientToScreen(&onScreen);
        // A real click activates the window it lands on; a posted one does not.
        m_frame->SetForegroundWindow();
        ASSERT_TRUE(testsupport::PumpUntil([this] { return ::GetForegroundWindow() == m_frame->GetSafeHwnd(); }));
        testsupport::FakeCursor pointer;
        pointer.at = onScreen;
        MoveAndClick(m_frame->TaskPanel().GetSafeHwnd(), center);
    }

    // The file system the list shows for the target's letter; "(no row)" when no row has it.
    std::wstring ListFileSystem(Target target)
    {
        const wchar_t letter = target == Target::Disk ? L'P' : L'G';
        CListCtrl& list = g_reportView->GetListCtrl();
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const PartInfo* info = g_reportView->RowRecord(row);
            if (info != nullptr && !info->m_letterText.IsEmpty() && info->m_letterText[0] == letter)
                return static_cast<LPCWSTR>(info->m_fileSystemText);
        }
        return L"(no row)";
    }

    // What the target holds, as the map shows it.
    std::wstring Contents(Target target)
    {
        if (target == Target::Disk) {
            CDiskviewPartition* photos = PartitionWithLetter(L'P');
            return photos != nullptr ? std::wstring(L"P: ") + static_cast<LPCWSTR>(photos->FileSystemName()) : L"no P:";
        }
        CDiskviewPartition* projects = PartitionWithLetter(L'G');
        return projects != nullptr ? std::wstring(L"G: ") + static_cast<LPCWSTR>(projects->FileSystemName()) + L" "
                + std::to_wstring(projects->GetSizeFree())
                                   : L"no G:";
    }
};

} // namespace

TEST_F(WipeCancelRowsTest, NoPassRunsAfterTheCancelWhateverTheRowTheWayAndTheTarget)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    AskingScourSettings settings;
    for (const TargetCase& target : kTargets) {
        for (int row = 0; row < CScourSecurity::kRowCount; ++row) {
            for (Route route : {Route::SidePanel, Route::Menu}) {
                SCOPED_TRACE(std::string(target.name) + ", row " + std::to_string(row)
                             + (route == Route::Menu ? ", menu" : ", side panel"));
                // The set as it was: the last stop took what it had overwritten.
                LoadMapOf(kDiskSet);
                ASSERT_TRUE(WaitIdle());
                ASSERT_TRUE(SelectTarget(target.target));
                testsupport::MessageBoxRecorder boxes(IDOK);
                NEalControl::ClearCallLog();
                std::vector<int> steps;
                {
                    HeldStep held(target.operation, kHoldAtStep, kFlowTimeoutMs);
                    m_frame->PostMessage(WM_COMMAND, target.command);
                    HWND dialog = WaitForWorkerDialog();
                    ASSERT_NE(nullptr, dialog);
                    ASSERT_NE(nullptr, testsupport::ChooseListEntry(dialog, IDC_WIPE_METHOD, row))
                        << "not the wipe-method dialog";
                    PressDialogButton(dialog, IDOK);
                    ASSERT_TRUE(held.WaitHeld(kFlowTimeoutMs));
                    if (route == Route::Menu)
                        m_frame->PostMessage(WM_COMMAND, ID_CANCEL_OPERATIONS);
                    else
                        ClickCancelLink();
                    // The cancel is taken at once: the map offers no second one.
                    EXPECT_TRUE(
                        testsupport::PumpUntil([] { return !g_diskView->IsCommandEnabled(hvdv::mask::Cancel); }, 3000));
                    held.Release();
                    ASSERT_TRUE(WaitIdle());
                    steps = held.Steps();
                }
                testsupport::PumpMessages();
                EXPECT_EQ(1, testsupport::EngineCalls(target.operation));
                EXPECT_EQ((std::vector<int>{0, kHoldAtStep}), steps) << "passes ran after the cancel";
                ASSERT_TRUE(
                    testsupport::PumpUntil([&] { return Contents(target.target) == target.after; }, kFlowTimeoutMs))
                    << testing::PrintToString(Contents(target.target));
                EXPECT_EQ(target.listed, ListFileSystem(target.target));
                const std::vector<testsupport::RecordedBox> shown = boxes.Boxes();
                ASSERT_EQ(1u, shown.size());
                EXPECT_EQ(0u, shown[0].text.find(Str(IDS_RESULT_CANCELLED))) << shown[0].text;
                if (target.loss == nullptr)
                    EXPECT_EQ(Str(IDS_RESULT_CANCELLED), shown[0].text);
                else
                    EXPECT_NE(std::wstring::npos, shown[0].text.find(target.loss)) << shown[0].text;
            }
        }
    }
}

// From its first written step a wipe has taken what it overwrites: while it still runs, the list
// shows the wiped partition without its file system, and the close question says what is gone
// already and that a stop keeps only what the wipe has not reached, so "stopped" is not read as
// "kept".
TEST_F(WipeCancelRowsTest, AWipeUnderWayShowsWhatItTookAndTheCloseQuestionSaysAStopDoesNotGiveItBack)
{
    struct Row {
        const char* name;
        Target target;
        UINT command;
        const wchar_t* operation;
        UINT taken;
        const wchar_t* named;
        const wchar_t* listed; // the list's file system for the target while the wipe is held
    };
    static const Row rows[] = {
        {"partition", Target::Partition, ID_PARTITION_WIPE, L"ScourPartition", IDS_CLOSE_WIPE_TOOK_FILE_SYSTEM,
         L"Projects (G) on Disk 1", L""},
        {"disk", Target::Disk, ID_DISK_WIPE, L"ScourDisk", IDS_CLOSE_WIPE_TOOK_LAYOUT, L"Disk 2", nullptr},
    };
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    AskingScourSettings settings;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LoadMapOf(kDiskSet);
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(SelectTarget(row.target));
        {
            // Held far longer than the views are waited for: they show it while the wipe runs.
            HeldStep held(row.operation, kHoldAtStep, 60000);
            m_frame->PostMessage(WM_COMMAND, row.command);
            HWND dialog = WaitForWorkerDialog();
            ASSERT_NE(nullptr, dialog);
            ASSERT_NE(nullptr, testsupport::ChooseListEntry(dialog, IDC_WIPE_METHOD, 0))
                << "not the wipe-method dialog";
            PressDialogButton(dialog, IDOK);
            ASSERT_TRUE(held.WaitHeld(kFlowTimeoutMs));
            if (row.listed != nullptr) {
                EXPECT_TRUE(testsupport::PumpUntil([&] { return ListFileSystem(row.target) == row.listed; }, 10000))
                    << testing::PrintToString(ListFileSystem(row.target));
                EXPECT_EQ(1, NEalControl::Counters().operationsRunning) << "the wipe is still held";
            }
            CString taken;
            taken.Format(MAKECSTRRESOURCE(row.taken), row.named);
            {
                testsupport::MessageBoxRecorder cancel(IDCANCEL);
                m_frame->SendMessage(WM_CLOSE);
                ASSERT_EQ(1u, cancel.Count());
                const std::wstring question = cancel.Texts()[0];
                const size_t takenAt = question.find(static_cast<LPCWSTR>(taken));
                EXPECT_NE(std::wstring::npos, takenAt) << question;
                // Said before the question that it answers.
                EXPECT_LT(takenAt, question.rfind(L"Stop it and close")) << question;
            }
            ASSERT_TRUE(::IsWindow(m_frame->GetSafeHwnd()));
            testsupport::MessageBoxRecorder ok(IDOK);
            held.Release();
            ASSERT_TRUE(WaitIdle());
        }
        testsupport::PumpMessages();
    }
}
