// The side panel after an operation ends, in the main window on a small disk set: its links and
// its details follow what is selected then (nothing after a delete; the new entry after a new
// partition, which the list and the map select too; the disk of a new kind after a whole-disk
// operation).
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "AppCommands.h"
#include "AskingScourSettings.h"
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CDiskviewUnallocated.h"
#include "CReportView.h"
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "CTKPTaskPanelGroupItems.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"
#include "DiskCommandMasks.h"

#include <prsht.h>

namespace {

// One basic disk: two formatted partitions and 50 GB left unallocated at its end.
const wchar_t kDiskSet[] =
    L"disk number=1 type=basic capacity=100G\n"
    L"partition start=1M size=20G fs=NTFS label=\"Data\" letter=D used=5G\n"
    L"partition start=20481M size=30G fs=NTFS label=\"Games\" letter=G used=1G\n";

const DWORD kFlowTimeoutMs = 20000;

class SidePanelAfterOperationsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
    }
    std::wstring DetailsTitle()
    {
        const std::vector<std::wstring> details = Captions(m_frame->DetailsGroup());
        return details.empty() ? std::wstring() : details.front();
    }
};

} // namespace

TEST_F(SidePanelAfterOperationsTest, AfterADeleteThePanelShowsTheDrivesAndTheirLinks)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder confirm(IDOK);
    const DWORD games = IdOfReportRow(L"Games (G)");
    ASSERT_NE(0u, games);
    CDiskviewPartGui* block = nullptr;
    for (CDiskviewPartGui* space : Spaces())
        if (space->GetId() == games)
            block = space;
    ASSERT_NE(nullptr, block);
    ClickBlock(block);
    ASSERT_EQ(L"Games (G)", DetailsTitle());

    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_DELETE);
    ASSERT_TRUE(testsupport::PumpUntil([games] { return IdOfReportRow(L"Games (G)") == 0; }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitIdle());
    // The panel is filled again once the operation's worker has ended.
    testsupport::PumpUntil([this] { return Holds(LinkIds(m_frame->CommandGroup()), IDS_LINK_RESCAN_DISKS); }, kFlowTimeoutMs);

    // Nothing is selected any more: every drive's details, and the links of that selection.
    EXPECT_EQ(nullptr, SelectedSpace());
    hvdv::DriveInfo drive;
    g_diskView->Row(0)->GetInfo(drive);
    EXPECT_EQ(std::wstring(drive.m_title), DetailsTitle());
    const std::vector<UINT> links = LinkIds(m_frame->CommandGroup());
    EXPECT_TRUE(Holds(links, IDS_LINK_RESCAN_DISKS));
    EXPECT_FALSE(Holds(links, IDS_LINK_FORMAT));
}

TEST_F(SidePanelAfterOperationsTest, AfterANewPartitionTheListTheMapAndThePanelShowTheNewEntry)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    CDiskviewPartGui* region = LastFreeRegion();
    ASSERT_NE(nullptr, region);
    ClickBlock(region);
    const std::vector<DWORD> before = SpaceIds();
    // The wizard as the user goes through it: Next on each page, Finish on the last.
    ASSERT_TRUE(GoThroughWizard(m_frame, ID_NEW_PARTITION));
    // The wizard's default formats the new partition; the flow ends with it.
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(testsupport::PumpUntil([] {
        const std::vector<CDiskviewPartGui*> spaces = Spaces();
        return std::none_of(spaces.begin(), spaces.end(), [](CDiskviewPartGui* s) { return s->IsBusySpace(); });
    }, kFlowTimeoutMs));
    testsupport::PumpUntil([] { return false; }, 500);

    // The one new entry is selected in the map and in the list.
    CDiskviewPartGui* created = SpaceMadeSince(before);
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(created, SelectedSpace());
    const int row = g_reportView->FindRow(created->GetId());
    ASSERT_GE(row, 0);
    EXPECT_EQ(static_cast<UINT>(LVIS_SELECTED), g_reportView->GetListCtrl().GetItemState(row, LVIS_SELECTED));
    // The panel shows it as a click on its block shows it: the same links and details.
    const std::vector<UINT> links = LinkIds(m_frame->CommandGroup());
    const std::vector<std::wstring> details = Captions(m_frame->DetailsGroup());
    PartInfo info;
    created->GetInfo(info);
    EXPECT_EQ(std::wstring(info.m_title), DetailsTitle());
    m_frame->CommandGroup()->GetItems()->RemoveAll();
    m_frame->DetailsGroup()->GetItems()->RemoveAll();
    ClickBlock(created);
    testsupport::PumpMessages();
    EXPECT_FALSE(links.empty());
    EXPECT_EQ(LinkIds(m_frame->CommandGroup()), links);
    EXPECT_EQ(Captions(m_frame->DetailsGroup()), details);
}

TEST_F(SidePanelAfterOperationsTest, ANewPartitionTakesItsPlaceInTheListSortedBySize)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    // Largest first: the new partition, which takes the whole 50 GB left, belongs at the top.
    const int kSizeColumn = 6;
    g_reportView->SetSortColumn(kSizeColumn, FALSE);
    g_reportView->SortByCurrentColumn();
    testsupport::PumpMessages();
    CDiskviewPartGui* region = nullptr;
    for (CDiskviewPartGui* space : Spaces())
        if (dynamic_cast<CDiskviewUnallocated*>(space) != nullptr)
            region = space;
    ASSERT_NE(nullptr, region);
    ClickBlock(region);

    m_frame->PostMessage(WM_COMMAND, ID_NEW_PARTITION);
    HWND wizard = WaitForWorkerDialog();
    ASSERT_NE(nullptr, wizard);
    const int kNextButton = 0x3024;
    const int kFinishButton = 0x3025;
    for (int page = 0; page < 8 && ::IsWindow(wizard); ++page) {
        HWND finish = ::GetDlgItem(wizard, kFinishButton);
        const bool last = finish != nullptr && ::IsWindowVisible(finish) && ::IsWindowEnabled(finish);
        ::SendDlgItemMessageW(wizard, last ? kFinishButton : kNextButton, BM_CLICK, 0, 0);
        testsupport::PumpUntil([] { return false; }, 200);
    }
    testsupport::PumpUntil([wizard] { return !::IsWindow(wizard); }, 3000);
    ASSERT_FALSE(::IsWindow(wizard));
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(testsupport::PumpUntil([] {
        const std::vector<CDiskviewPartGui*> spaces = Spaces();
        return std::none_of(spaces.begin(), spaces.end(), [](CDiskviewPartGui* s) { return s->IsBusySpace(); });
    }, kFlowTimeoutMs));
    testsupport::PumpUntil([] { return false; }, 500);

    CListCtrl& list = g_reportView->GetListCtrl();
    ASSERT_GE(list.GetItemCount(), 3);
    std::vector<__int64> sizes;
    for (int row = 0; row < list.GetItemCount(); ++row)
        sizes.push_back(g_reportView->RowRecord(row)->m_size);
    EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend())) << testing::PrintToString(sizes);
    EXPECT_GT(sizes.front(), 40LL << 30);
}

// Whole-disk operations change the disk's kind: the map puts a row of the new kind in place of
// the old one. The side panel then shows the disk as it is now, with the commands it has now,
// and a click on one of them runs it.
namespace {

// Disk 0 holds a partition (to wipe), disk 1 is not initialised, disk 2 is an empty basic disk.
const wchar_t kWholeDiskSet[] = L"disk number=0 type=basic capacity=40G\n"
                                L"partition start=1M size=10G fs=NTFS label=\"Old\" letter=O used=1G\n"
                                L"disk number=1 type=raw capacity=40G\n"
                                L"disk number=2 type=basic capacity=40G\n";

class SidePanelAfterDiskOperationsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kWholeDiskSet);
        // The wipe dialog's owner, as in the program.
        m_app.m_pMainWnd = m_frame;
    }
    void SelectDisk(int number)
    {
        CDiskViewDrive* row = RowOfDisk(number);
        ASSERT_NE(nullptr, row);
        const LPARAM header = MAKELPARAM(40, 40);
        row->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, header);
        row->SendMessage(WM_LBUTTONUP, 0, header);
        testsupport::PumpMessages();
        ASSERT_TRUE(row->IsSelected());
    }
    // The links as the application answers each mask now.
    std::vector<UINT> LinksAskedNow()
    {
        std::vector<UINT> ids;
        for (const TaskPanelLink& link :
             CollectTaskPanelLinks([this](DWORD mask) { return m_app.IsCommandEnabled(mask, true) != FALSE; }))
            ids.push_back(link.itemId);
        return ids;
    }
    // A click on the side panel's link, as the user makes it.
    bool ClickLink(UINT id)
    {
        CTKPTaskPanelGroupItem* link = CommandLink(id);
        if (link == nullptr)
            return false;
        ClickSidePanelLink(link);
        return true;
    }
    // Answers the wipe-method dialog with OK when one comes up.
    static void OkTheDialog()
    {
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog);
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }
};

} // namespace

TEST_F(SidePanelAfterDiskOperationsTest, ThePanelShowsTheDiskAsItIsAfterItsKindChanged)
{
    struct Row {
        const char* what;
        int disk;
        UINT command;
        bool dialog; // the wipe-method dialog is answered
        const wchar_t* typeLine; // the details' type line afterwards
        hvdv::EDeviceType kindAfter;
        UINT nextLink; // a link the disk offers afterwards
        hvdv::EDeviceType kindAfterNext;
    };
    const Row rows[] = {
        {"initialise as basic MBR", 1, ID_DISK_INIT_BASIC_MBR, false, L"Type: Basic", hvdv::eBasicDrive,
         IDS_LINK_TO_GPT, hvdv::eGptDrive},
        {"convert to GPT", 2, ID_DISK_TO_GPT, false, L"Type: Basic", hvdv::eGptDrive, IDS_LINK_TO_MBR,
         hvdv::eBasicDrive},
        {"wipe the disk", 0, ID_DISK_WIPE, true, L"Type: Not initialized", hvdv::eRawDrive, IDS_LINK_INIT_BASIC_GPT,
         hvdv::eGptDrive},
    };
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    AskingScourSettings scour;
    testsupport::MessageBoxRecorder boxes(IDOK);
    for (const Row& row : rows) {
        SelectDisk(row.disk);
        m_frame->PostMessage(WM_COMMAND, row.command);
        if (row.dialog)
            OkTheDialog();
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return RowOfDisk(row.disk) != nullptr && RowOfDisk(row.disk)->GetType() == row.kindAfter; },
            kFlowTimeoutMs))
            << row.what;
        ASSERT_TRUE(WaitIdle()) << row.what;
        testsupport::PumpUntil([] { return false; }, 500);

        // The disk, still selected, with its new kind and the commands it offers now.
        EXPECT_TRUE(RowOfDisk(row.disk)->IsSelected()) << row.what;
        const std::vector<std::wstring> details = Captions(m_frame->DetailsGroup());
        ASSERT_FALSE(details.empty()) << row.what;
        EXPECT_EQ(L"Disk " + std::to_wstring(row.disk), details.front()) << row.what;
        EXPECT_TRUE(std::find(details.begin(), details.end(), row.typeLine) != details.end()) << row.what;
        const std::vector<UINT> links = LinkIds(m_frame->CommandGroup());
        EXPECT_EQ(LinksAskedNow(), links) << row.what;
        EXPECT_FALSE(Holds(links, IDS_LINK_CANCEL_OPERATIONS)) << row.what;

        // And a click on one of them does what it says.
        ASSERT_TRUE(ClickLink(row.nextLink)) << row.what;
        EXPECT_TRUE(testsupport::PumpUntil(
            [&] { return RowOfDisk(row.disk) != nullptr && RowOfDisk(row.disk)->GetType() == row.kindAfterNext; },
            kFlowTimeoutMs))
            << row.what << "; boxes: " << testing::PrintToString(boxes.Texts());
        ASSERT_TRUE(WaitIdle()) << row.what;
    }
}

// A rescan keeps the selected partition selected: the panel keeps showing it with its links,
// not its links beside the overview of every drive.
TEST_F(SidePanelAfterOperationsTest, ARescanKeepsThePanelOnTheSelectedPartition)
{
    CDiskviewPartGui* data = nullptr;
    for (CDiskviewPartGui* space : Spaces())
        if (space->GetId() == IdOfReportRow(L"Data (D)"))
            data = space;
    ASSERT_NE(nullptr, data);
    ClickBlock(data);
    ASSERT_EQ(L"Data (D)", DetailsTitle());
    const std::vector<UINT> links = LinkIds(m_frame->CommandGroup());
    ASSERT_TRUE(Holds(links, IDS_LINK_FORMAT));

    m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);
    testsupport::PumpUntil([] { return false; }, 300);

    EXPECT_TRUE(data->IsSelected());
    EXPECT_EQ(L"Data (D)", DetailsTitle());
    EXPECT_EQ(links, LinkIds(m_frame->CommandGroup()));
}
