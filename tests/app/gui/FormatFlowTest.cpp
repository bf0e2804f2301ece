// A format as the user runs it in the main window: started from a block's context menu, from
// the menu bar or from the side panel's link, each with posted mouse messages; the format
// dialog answered through its controls; the progress watched on the block while the engine is
// held half-way; the result read from the report list and the map.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "AppGuiScratch.h"
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CReportView.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPPopupBar.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "InputMessages.h"
#include "MainWindowFixture.h"
#include "MessageBoxRecorder.h"
#include "MapPopups.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "NEalControl.h"
#include "ResourceLoader.h"
#include "WindowProbe.h"
#include "QuonrsIds.h"
#include "DiskCommandMasks.h"

namespace {

// One basic disk with two formatted partitions, neither in use nor holding the system.
const wchar_t kDiskSet[] =
    L"disk number=1 type=basic capacity=100G\n"
    L"partition start=1M size=20G fs=NTFS label=\"Data\" letter=D used=5G\n"
    L"partition start=20481M size=30G fs=NTFS label=\"Games\" letter=G used=1G\n";

const int kPartitionMenu = 2;  // Action, Drives, Partition
const int kColumnTitle = 1;
const int kColumnFileSystem = 4;
const int kColumnStatus = 5;
const int kHoldAtStep = 8;  // of the sixteen surface steps of a full format
const DWORD kFlowTimeoutMs = 20000;

// The two steps that pick Format from an open popup: wait until it shows the command, then click it.
void PickFormatFromPopup(testsupport::ModalScript& script, const std::string& whoseMenu)
{
    script
        .Then(whoseMenu + " shows Format", [] {
            HWND popup = nullptr;
            return MapPopupCommand(ID_PARTITION_FORMAT, &popup) != nullptr;
        })
        .Then("Format is picked", [] {
            HWND popup = nullptr;
            CTKPControl* format = MapPopupCommand(ID_PARTITION_FORMAT, &popup);
            EXPECT_TRUE(format->GetEnabled());
            PostPointAndClick(popup, format->GetRect().CenterPoint());
            return true;
        });
}

CDiskviewPartGui* SpaceWithId(DWORD id)
{
    for (int row = 0; g_diskView != nullptr && row < g_diskView->RowCount(); ++row) {
        CDiskViewDrive* drive = g_diskView->Row(row);
        for (int flat = 0; drive != nullptr && flat < drive->FlatSpaceCount(); ++flat) {
            CDiskviewPartGui* space = drive->SpaceAt(flat);
            if (space != nullptr && space->GetId() == id)
                return space;
        }
    }
    return nullptr;
}

CPoint CentreOf(HWND window)
{
    CRect client;
    ::GetClientRect(window, &client);
    return client.CenterPoint();
}

int DifferentPixels(const testsupport::WindowProbe& a, const testsupport::WindowProbe& b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
        for (int x = 0; x < std::min(a.Width(), b.Width()); ++x)
            count += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
    return count;
}

class FormatFlowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
        m_data = IdOfReportRow(L"Data (D)");
        ASSERT_NE(0u, m_data);
        ASSERT_NE(nullptr, SpaceWithId(m_data));
    }

    // Selects the data partition as the user does: a click on its block.
    void ClickDataBlock()
    {
        HWND block = SpaceWithId(m_data)->GetSafeHwnd();
        PostPointAndClick(block, CentreOf(block));
        ASSERT_TRUE(testsupport::PumpUntil([this] { return g_diskView->IsCommandEnabled(hvdv::mask::Format); }));
    }

    // Answers the format dialog through its controls: label, file system, full format, OK.
    void AnswerFormatDialog(const wchar_t* label, const wchar_t* fileSystem)
    {
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog);
        HWND fsBox = ::GetDlgItem(dialog, IDC_FORMAT_FILE_SYSTEM);
        ASSERT_NE(nullptr, fsBox) << "not the format dialog";
        ::SetDlgItemTextW(dialog, IDC_FORMAT_VOLUME_LABEL, label);
        const LRESULT index = ::SendMessageW(fsBox, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(fileSystem));
        ASSERT_NE(CB_ERR, index) << "file system not offered";
        testsupport::ChooseListEntry(dialog, IDC_FORMAT_FILE_SYSTEM, static_cast<int>(index));
        SetDialogCheck(dialog, IDC_FORMAT_QUICK, false);
        ASSERT_EQ(static_cast<UINT>(BST_UNCHECKED), ::IsDlgButtonChecked(dialog, IDC_FORMAT_QUICK));
        PressDialogButton(dialog, IDOK);
        EXPECT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }));
    }

    // Runs a full format started by `start`, watches it half-way and checks its result.
    void RunFormat(const std::function<void()>& start, const wchar_t* label, const wchar_t* fileSystem)
    {
        CAppOperationDialogs dialogs;
        hvdv::CDiskMapDialogs::Scoped scope(dialogs);
        testsupport::MessageBoxRecorder boxes(IDOK);
        CDiskviewPartGui* space = SpaceWithId(m_data);
        const testsupport::WindowProbe idle(space->GetSafeHwnd());
        NEalControl::ClearCallLog();
        FormatLatch latch(kHoldAtStep);

        start();
        AnswerFormatDialog(label, fileSystem);
        ASSERT_TRUE(latch.WaitHeld(kFlowTimeoutMs))
            << "the format never reached its middle; boxes: " << boxes.Count();

        // Half-way: the block shows the percentage the engine reported, in its text and picture.
        const int percent = space->GetPercent();
        EXPECT_GT(percent, 0);
        EXPECT_LT(percent, 100);
        CString progress;
        progress.Format(MAKECSTRRESOURCE(IDS_PROGRESS_FORMATTING), percent);
        EXPECT_STREQ(progress, space->StatusText());
        testsupport::PumpMessages();
        const testsupport::WindowProbe busy(space->GetSafeHwnd());
        EXPECT_GT(DifferentPixels(idle, busy), 0);
        // The report row's status column shows the same progress. The status bar carries no
        // progress of its own: it keeps no waiting text of the start (empty, or the menu's idle
        // prompt after a menu was used).
        const int row = g_reportView->FindRow(m_data);
        ASSERT_GE(row, 0);
        const std::wstring status = static_cast<LPCWSTR>(g_reportView->GetListCtrl().GetItemText(row, kColumnStatus));
        EXPECT_EQ(0u, status.find(static_cast<LPCWSTR>(progress))) << status;
        EXPECT_STRNE(MAKECSTRRESOURCE(IDS_WAITING_FOR_ENGINE), StatusText());
        // While it runs, closing would ask, and the map offers cancelling.
        EXPECT_TRUE(m_app.IsCommandEnabled(hvdv::mask::Cancel, true));

        latch.Release();
        ASSERT_TRUE(
            testsupport::PumpUntil([] { return !g_diskView->IsCommandEnabled(hvdv::mask::Cancel); }, kFlowTimeoutMs));
        // The worker's last refresh of the row is posted; under load it can come after the map
        // already stopped offering the cancel.
        const std::wstring title = std::wstring(label) + L" (D)";
        testsupport::PumpUntil([&] {
            const int row = g_reportView->FindRow(m_data);
            return row >= 0 && title == static_cast<LPCWSTR>(g_reportView->GetListCtrl().GetItemText(row, kColumnTitle));
        }, kFlowTimeoutMs);

        // The engine formatted once, as answered; the list and the map show the new volume.
        int formats = 0;
        for (const auto& call : NEalControl::CallLog()) {
            if (call.method != L"Format")
                continue;
            ++formats;
            EXPECT_NE(std::wstring::npos, call.arguments.find(std::wstring(L"label=") + label));
            EXPECT_NE(std::wstring::npos, call.arguments.find(std::wstring(L"fs=") + fileSystem));
            EXPECT_NE(std::wstring::npos, call.arguments.find(L"quick=0"));
        }
        EXPECT_EQ(1, formats);
        const int after = g_reportView->FindRow(m_data);
        ASSERT_GE(after, 0);
        EXPECT_STREQ(title.c_str(), g_reportView->GetListCtrl().GetItemText(after, kColumnTitle));
        EXPECT_STREQ(fileSystem, g_reportView->GetListCtrl().GetItemText(after, kColumnFileSystem));
        CDiskviewPartGui* formatted = SpaceWithId(m_data);
        ASSERT_NE(nullptr, formatted);
        PartInfo info;
        formatted->GetInfo(info);
        EXPECT_STREQ(title.c_str(), info.m_title);
        EXPECT_STREQ(fileSystem, info.m_fileSystemText);
        EXPECT_FALSE(formatted->IsBusySpace());
    }

    DWORD m_data = 0;
};

} // namespace

TEST_F(FormatFlowTest, FromTheBlocksContextMenu)
{
    testsupport::ModalScript script;
    script.OnAbort([] {
        for (HWND popup : VisibleMapPopups())
            ::PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    PickFormatFromPopup(script, "the block's menu");
    RunFormat(
        [&] {
            HWND block = SpaceWithId(m_data)->GetSafeHwnd();
            script.Start();
            PostPointAndClick(block, CentreOf(block), testsupport::MouseButton::Right);
            testsupport::PumpUntil([&script] { return script.Finished() && VisibleMapPopups().empty(); });
            script.Stop();
            EXPECT_EQ("", script.TimedOut());
        },
        L"Backup", L"FAT32");
}

TEST_F(FormatFlowTest, FromTheMenuBar)
{
    ClickDataBlock();
    CTKPCommandBar* menuBar = m_frame->GetCommandBars()->GetMenuBar();
    ASSERT_NE(nullptr, menuBar);
    CTKPControl* partition = menuBar->GetControls()->GetControlAt(kPartitionMenu);
    ASSERT_NE(nullptr, partition);
    testsupport::ModalScript script;
    script.OnAbort([menuBar] { menuBar->GetCommandBars()->ClosePopups(); });
    PickFormatFromPopup(script, "the Partition menu");
    RunFormat(
        [&] {
            script.Start();
            PostPointAndClick(menuBar->GetSafeHwnd(), partition->GetRect().CenterPoint());
            testsupport::PumpUntil([&script] { return script.Finished() && VisibleMapPopups().empty(); });
            script.Stop();
            EXPECT_EQ("", script.TimedOut());
        },
        L"Archive", L"NTFS");
}

TEST_F(FormatFlowTest, FromTheSidePanelsLink)
{
    ClickDataBlock();
    RunFormat(
        [&] {
            CTKPTaskPanelGroupItem* link = CommandLink(IDS_LINK_FORMAT);
            ASSERT_NE(nullptr, link);
            ClickSidePanelLink(link);
        },
        L"Spare", L"FAT32");
}
