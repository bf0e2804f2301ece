// Cancelling the wipe of a spanned volume in the main window, as the user does it: the wipe is
// started on one part of the volume, the other part (on the other disk) is selected while the
// wipe runs, and Cancel Operations is chosen from the menu or from the side panel. The wipe
// stops; it had already overwritten the start of the volume, so the volume has lost its file
// system in the map and in the list, and the one box says that this cannot be recovered.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CDiskviewPartition.h"
#include "CReportView.h"
#include "CScourSettings.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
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

namespace {

const wchar_t kDiskSet[] =
    L"volume id=v type=spanned fs=NTFS label=\"Span\" letter=S used=2G\n"
    L"disk number=1 type=dynamic capacity=40G\n"
    L"part volume=v start=1M size=10G\n"
    L"disk number=2 type=dynamic capacity=40G\n"
    L"part volume=v start=1M size=10G\n";

const DWORD kFlowTimeoutMs = 20000;

std::wstring Str(UINT id) { return static_cast<LPCWSTR>(MAKECSTRRESOURCE(id)); }

class SpannedWipeCancelTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
    }
    void ClickCancelLink()
    {
        CTKPTaskPanelGroupItem* link = nullptr;
        ASSERT_TRUE(testsupport::PumpUntil([&] { return (link = CommandLink(IDS_LINK_CANCEL_OPERATIONS)) != nullptr; }))
            << "the side panel offers no cancel";
        ClickSidePanelLink(link);
    }
};

} // namespace

TEST_F(SpannedWipeCancelTest, TheWipeStopsWhicheverPartIsSelectedAndTheBoxSaysWhatItOverwrote)
{
    enum Route { kMenu, kSidePanel };
    struct Case {
        const char* name;
        int startedOn;
        int selectedOn;
        Route route;
    } cases[] = {
        {"started on disk 1, disk 2 selected, menu", 1, 2, kMenu},
        {"started on disk 1, disk 2 selected, side panel", 1, 2, kSidePanel},
        {"started on disk 2, disk 1 selected, side panel", 2, 1, kSidePanel},
        {"started and selected on disk 2, menu", 2, 2, kMenu},
    };
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    AskingScourSettings settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadMapOf(kDiskSet);
        testsupport::MessageBoxRecorder boxes(IDOK);
        NEalControl::ClearCallLog();
        CDiskviewPartition* started = FirstPartitionOn(c.startedOn);
        ASSERT_NE(nullptr, started);
        ASSERT_TRUE(MoveAndClickBlock(started));
        {
            HeldStep held(L"ScourPartition", 2, kFlowTimeoutMs);
            m_frame->PostMessage(WM_COMMAND, ID_VOLUME_WIPE);
            HWND dialog = WaitForWorkerDialog();
            ASSERT_NE(nullptr, dialog);
            ASSERT_NE(nullptr, ::GetDlgItem(dialog, IDC_WIPE_METHOD)) << "not the wipe-method dialog";
            PressDialogButton(dialog, IDOK);
            ASSERT_TRUE(held.WaitHeld(kFlowTimeoutMs));

            CDiskviewPartition* selected = FirstPartitionOn(c.selectedOn);
            ASSERT_NE(nullptr, selected);
            if (selected != started)
                ASSERT_TRUE(MoveAndClickBlock(selected));
            if (c.route == kMenu)
                m_frame->PostMessage(WM_COMMAND, ID_CANCEL_OPERATIONS);
            else
                ClickCancelLink();
            // The cancel is taken at once: the map offers no second one.
            EXPECT_TRUE(testsupport::PumpUntil([] { return !g_diskView->IsCommandEnabled(hvdv::mask::Cancel); }, 3000));
            held.Release();
            ASSERT_TRUE(testsupport::PumpUntil(
                [] {
                    return !FirstPartitionOn(1)->IsThreadActive() && !FirstPartitionOn(2)->IsThreadActive()
                        && !FirstPartitionOn(1)->IsBusySpace() && !FirstPartitionOn(2)->IsBusySpace();
                },
                kFlowTimeoutMs));
        }
        testsupport::PumpMessages();
        EXPECT_EQ(1, [] {
            int n = 0;
            for (const NEalControl::SCall& call : NEalControl::CallLog())
                n += call.method == L"ScourPartition" ? 1 : 0;
            return n;
        }());
        // The volume has lost its file system on both disks, in the map and in the list; it keeps
        // its letter.
        for (int disk = 1; disk <= 2; ++disk) {
            EXPECT_STREQ(L"", FirstPartitionOn(disk)->FileSystemName()) << "disk " << disk;
            PartInfo info;
            FirstPartitionOn(disk)->GetInfo(info);
            EXPECT_EQ(CString(), info.m_fileSystemText) << "disk " << disk;
        }
        CListCtrl& list = g_reportView->GetListCtrl();
        ASSERT_EQ(1, list.GetItemCount());
        EXPECT_EQ(CString(), g_reportView->RowRecord(0)->m_fileSystemText);
        EXPECT_EQ(CString(L"S:\\"), g_reportView->RowRecord(0)->m_letterText);
        // One box: the cancel, and what the wipe had overwritten.
        const std::vector<testsupport::RecordedBox> shown = boxes.Boxes();
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ(L"The operation was cancelled.\n\nThe wipe stopped before its end. What it had overwritten cannot be "
                  L"recovered: Span (S) on Disks 1 and 2 has lost its file system and must be formatted before it can "
                  L"hold files again.",
                  shown[0].text);
        EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), shown[0].type & MB_ICONMASK);
    }
}

// While the wipe of the volume runs, whichever part is selected: the side panel, the list and
// both parts of the volume in the map read the same percentage.
TEST_F(SpannedWipeCancelTest, TheWipesProgressReadsTheSameEverywhere)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    AskingScourSettings settings;
    testsupport::MessageBoxRecorder boxes(IDOK);
    for (int selectedOn = 1; selectedOn <= 2; ++selectedOn) {
        SCOPED_TRACE(selectedOn == 1 ? "the started part selected" : "the other part selected");
        LoadMapOf(kDiskSet); // the volume as it was before the stopped wipe took its file system
        CDiskviewPartition* started = FirstPartitionOn(1);
        ASSERT_NE(nullptr, started);
        ASSERT_TRUE(MoveAndClickBlock(started));
        HeldStep held(L"ScourPartition", 6, kFlowTimeoutMs);
        m_frame->PostMessage(WM_COMMAND, ID_VOLUME_WIPE);
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog);
        PressDialogButton(dialog, IDOK);
        ASSERT_TRUE(held.WaitHeld(kFlowTimeoutMs));
        if (selectedOn == 2)
            ASSERT_TRUE(MoveAndClickBlock(FirstPartitionOn(2)));
        testsupport::PumpUntil([] { return false; }, 600);

        std::vector<std::wstring> readings;
        for (int disk = 1; disk <= 2; ++disk) {
            PartInfo info;
            FirstPartitionOn(disk)->GetInfo(info);
            readings.push_back(static_cast<LPCWSTR>(info.m_statusText));
        }
        for (const std::wstring& line : Captions(m_frame->DetailsGroup()))
            if (line.find(L"Status: ") == 0)
                readings.push_back(line.substr(8));
        CListCtrl& list = g_reportView->GetListCtrl();
        for (int row = 0; row < list.GetItemCount(); ++row)
            readings.push_back(static_cast<LPCWSTR>(g_reportView->RowRecord(row)->m_statusText));
        ASSERT_EQ(4u, readings.size()) << testing::PrintToString(readings);
        EXPECT_EQ(0u, readings[0].find(L"Wiping: ")) << testing::PrintToString(readings);
        for (const std::wstring& reading : readings)
            EXPECT_EQ(readings[0], reading) << testing::PrintToString(readings);

        m_frame->PostMessage(WM_COMMAND, ID_CANCEL_OPERATIONS);
        testsupport::PumpUntil([] { return false; }, 200);
        held.Release();
        ASSERT_TRUE(testsupport::PumpUntil(
            [] {
                return !FirstPartitionOn(1)->IsThreadActive() && !FirstPartitionOn(2)->IsThreadActive()
                    && !FirstPartitionOn(1)->IsBusySpace() && !FirstPartitionOn(2)->IsBusySpace();
            },
            kFlowTimeoutMs));
        testsupport::PumpMessages();
    }
}
