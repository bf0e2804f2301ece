// The main window on disk sets written after real machines (bin/fixtures/disksets): what the
// map, the list and the side panel show of a limit a real disk keeps, and what its commands and
// dialogs do there.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CCreateVolumePage2.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CDiskviewUnallocated.h"
#include "CReportView.h"
#include "DialogHelpers.h"
#include "DiskCommandMasks.h"
#include "DiskSetFixtures.h"
#include "EngineCalls.h"
#include "SystemHelpers.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"

namespace {

const DWORD kFlowTimeoutMs = 20000;
const __int64 MiB = 1LL << 20;
const __int64 TiB = 1LL << 40;

std::vector<CDiskviewPartGui*> RegionsOfRow(int row)
{
    std::vector<CDiskviewPartGui*> regions;
    for (CDiskviewPartGui* space : SpacesOfRow(row))
        if (dynamic_cast<CDiskviewUnallocated*>(space) != nullptr)
            regions.push_back(space);
    std::sort(regions.begin(), regions.end(),
              [](CDiskviewPartGui* a, CDiskviewPartGui* b) { return a->GetStart() < b->GetStart(); });
    return regions;
}

// The report row of this title as the list holds it; null when there is none.
const PartInfo* ReportRecord(const wchar_t* title)
{
    for (int row = 0; row < g_reportView->GetListCtrl().GetItemCount(); ++row) {
        const PartInfo* info = g_reportView->RowRecord(row);
        if (info != nullptr && info->m_title == title)
            return info;
    }
    return nullptr;
}

std::wstring ListText(const wchar_t* title, int column)
{
    const DWORD id = IdOfReportRow(title);
    const int row = id != 0 ? g_reportView->FindRow(id) : -1;
    return row >= 0 ? std::wstring(g_reportView->GetListCtrl().GetItemText(row, column)) : L"(no row)";
}

std::wstring Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return static_cast<LPCWSTR>(text);
}

const int kStatusColumn = 5;
const int kFreeColumn = 7;
const int kFreeShareColumn = 8;

class RealDiskSetsTest : public MainWindowFixture {
protected:
    void LoadFixture(const wchar_t* name)
    {
        const std::wstring text = testsupport::DiskSetFixtureText(name);
        ASSERT_FALSE(text.empty()) << "no fixture " << testing::PrintToString(std::wstring(name));
        LoadMapOf(text.c_str());
    }

    std::vector<std::wstring> Details() { return Captions(m_frame->DetailsGroup()); }

    bool DetailsHold(const std::wstring& line)
    {
        const std::vector<std::wstring> details = Details();
        return std::find(details.begin(), details.end(), line) != details.end();
    }
};

} // namespace

TEST_F(RealDiskSetsTest, RawPartitionsShowNoFreeSpaceAndResizeOffersNoShrinking)
{
    LoadFixture(L"real-shared-raw.txt");
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    std::vector<CDiskviewPartGui*> raws;
    for (CDiskviewPartGui* space : SpacesOfRow(0)) {
        PartInfo info;
        space->GetInfo(info);
        if (info.m_fileSystemText == L"RAW" && space->GetType() == hvdv::eBasicPrimary)
            raws.push_back(space);
    }
    ASSERT_EQ(1u, raws.size());
    // In the list: nothing free, 0 %, for every RAW row; the Windows partition keeps its figures.
    int rawRows = 0;
    for (int row = 0; row < g_reportView->GetListCtrl().GetItemCount(); ++row) {
        const PartInfo* info = g_reportView->RowRecord(row);
        if (info == nullptr || info->m_fileSystemText != L"RAW")
            continue;
        ++rawRows;
        EXPECT_EQ(m_shell.SizeText(0), g_reportView->GetListCtrl().GetItemText(row, kFreeColumn)) << row;
        EXPECT_EQ(CString(L"0 %"), g_reportView->GetListCtrl().GetItemText(row, kFreeShareColumn)) << row;
    }
    EXPECT_EQ(3, rawRows);
    EXPECT_EQ(L"53 %", ListText(L"Windows (C)", kFreeShareColumn));

    // Resize offers the whole partition as its smallest size.
    CDiskviewPartGui* raw = raws.front();
    ClickBlock(raw);
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_RESIZE);
    HWND dialog = WaitForWorkerDialog();
    ASSERT_NE(nullptr, dialog);
    wchar_t smallest[64] = {};
    ::GetDlgItemTextW(dialog, IDC_RESIZE_SMALLEST_SIZE, smallest, 64);
    EXPECT_EQ(std::wstring(FormatSizeText(static_cast<ULONGLONG>(raw->GetSize()))), std::wstring(smallest));
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
    testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, 5000);
    ASSERT_TRUE(WaitIdle());
}

TEST_F(RealDiskSetsTest, ARaid5VolumeWithAFailedMemberReadsFailedRedundancyOnEveryRowAndSaysWhyItStays)
{
    LoadFixture(L"real-file-server.txt");
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    // It lost one member and still holds its data: not "Failed", which would read as data gone.
    const std::wstring failed = Text(IDS_STATE_FAILED_REDUNDANCY), healthy = Text(IDS_STATE_HEALTHY);
    // The list: one row per volume.
    EXPECT_EQ(0u, ListText(L"Shares (S)", kStatusColumn).find(failed));
    EXPECT_EQ(0u, ListText(L"System (C)", kStatusColumn).find(healthy));
    EXPECT_EQ(0u, ListText(L"Archive (A)", kStatusColumn).find(healthy));

    // Every part of the RAID-5 volume, in the map and in the side panel, the one on the failed
    // disk as the others.
    const PartInfo* shares = ReportRecord(L"Shares (S)");
    ASSERT_NE(nullptr, shares);
    const DWORD volume = shares->m_volumeUnique;
    int parts = 0;
    CDiskviewPartGui* part = nullptr;
    for (int row = 0; row < g_diskView->RowCount(); ++row)
        for (CDiskviewPartGui* space : SpacesOfRow(row)) {
            PartInfo info;
            space->GetInfo(info);
            if (info.m_volumeUnique != volume)
                continue;
            ++parts;
            part = space;
            EXPECT_EQ(failed, std::wstring(info.m_statusText)) << "disk row " << row;
            ClickBlock(space);
            testsupport::PumpMessages();
            EXPECT_TRUE(DetailsHold(Formatted(IDS_DETAILS_STATUS, failed.c_str())))
                << "disk row " << row << ": " << testing::PrintToString(Details());
        }
    EXPECT_EQ(3, parts);

    // The engine cannot bring the volume back without its disk, and a failed disk offers no
    // Reconnect: Reactivate is not offered, from any part, and nothing was asked of the engine.
    for (int row = 0; row < g_diskView->RowCount(); ++row)
        for (CDiskviewPartGui* space : SpacesOfRow(row)) {
            PartInfo info;
            space->GetInfo(info);
            if (info.m_volumeUnique != volume)
                continue;
            ClickBlock(space);
            testsupport::PumpMessages();
            EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::RestartVolume)) << "disk row " << row;
            const std::vector<std::wstring> links = Captions(m_frame->CommandGroup());
            EXPECT_EQ(links.end(), std::find(links.begin(), links.end(), Text(IDS_LINK_REACTIVATE_VOLUME)))
                << "disk row " << row << ": " << testing::PrintToString(links);
        }
    ASSERT_NE(nullptr, RowOfDisk(4));
    testsupport::PostClick(RowOfDisk(4)->GetSafeHwnd(), POINT{40, 40});
    ASSERT_TRUE(testsupport::PumpUntil([] { return RowOfDisk(4)->IsSelected(); }));
    EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::Reconnect));
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_EQ(0u, ListText(L"Shares (S)", kStatusColumn).find(failed));
}

TEST_F(RealDiskSetsTest, TheRoomPastAnMbrTablesReachIsShownButTakesNoPartition)
{
    LoadFixture(L"real-mbr-3tb.txt");
    const std::vector<CDiskviewPartGui*> regions = RegionsOfRow(0);
    ASSERT_EQ(2u, regions.size());
    CDiskviewPartGui* reachable = regions[0];
    CDiskviewPartGui* past = regions[1];
    EXPECT_EQ(2 * TiB, reachable->GetStart() + reachable->GetSize());
    EXPECT_EQ(2 * TiB, past->GetStart());
    EXPECT_EQ(3000592982016LL - 2 * TiB, past->GetSize());

    // The block past the reach says why; its new-partition command is off, the other's on.
    PartInfo info;
    past->GetInfo(info);
    EXPECT_EQ(Text(IDS_STATE_PAST_MBR_REACH), std::wstring(info.m_statusText));
    reachable->GetInfo(info);
    EXPECT_EQ(L"", std::wstring(info.m_statusText));
    ClickBlock(past);
    EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::NewPartition));
    ClickBlock(reachable);
    EXPECT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::NewPartition));

    // The wizard on the reachable room says why it offers no more.
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    m_frame->PostMessage(WM_COMMAND, ID_NEW_PARTITION);
    HWND wizard = WaitForWorkerDialog();
    ASSERT_NE(nullptr, wizard);
    const int kNextButton = 0x3024;
    HWND sizePage = nullptr;
    for (int page = 0; page < 3 && sizePage == nullptr; ++page) {
        HWND current = PropSheet_GetCurrentPageHwnd(wizard);
        if (::GetDlgItem(current, IDC_PARTITION_REACH_NOTE) != nullptr)
            sizePage = current;
        else
            ::SendDlgItemMessageW(wizard, kNextButton, BM_CLICK, 0, 0);
        testsupport::PumpUntil([] { return false; }, 200);
    }
    ASSERT_NE(nullptr, sizePage);
    wchar_t note[256] = {}, largest[64] = {};
    ::GetDlgItemTextW(sizePage, IDC_PARTITION_REACH_NOTE, note, 256);
    ::GetDlgItemTextW(sizePage, IDC_PARTITION_LARGEST_SIZE, largest, 64);
    EXPECT_EQ(Formatted(IDS_NEW_PARTITION_MBR_REACH, m_shell.SizeText(2 * TiB)), std::wstring(note));
    // Shown as it is taken when typed back: not rounded up past the room.
    EXPECT_GE(reachable->GetSize(), ParseSizeText(largest)) << testing::PrintToString(std::wstring(largest));
    EXPECT_LT(reachable->GetSize() - (1LL << 30) / 100, ParseSizeText(largest));
    ::PostMessageW(wizard, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(wizard, IDCANCEL)));
    testsupport::PumpUntil([wizard] { return !::IsWindow(wizard); }, 5000);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(RealDiskSetsTest, ADiskLargerThanAnMbrTableReachesIsInitialisedAsMbr)
{
    LoadFixture(L"real-mbr-3tb.txt");
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    CDiskViewDrive* raw = g_diskView->Row(1);
    ASSERT_NE(nullptr, raw);
    testsupport::PostClick(raw->GetSafeHwnd(), POINT{40, 40});
    ASSERT_TRUE(testsupport::PumpUntil([raw] { return raw->IsSelected(); }));
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::InitBasicMbr));
    m_frame->PostMessage(WM_COMMAND, ID_DISK_INIT_BASIC_MBR);
    ASSERT_TRUE(testsupport::PumpUntil([] { return CEal::GetDriveTypeW(1, 0) == hvdv::eBasicDrive; }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(testsupport::PumpUntil([] { return RegionsOfRow(1).size() == 2; }, kFlowTimeoutMs));
    EXPECT_TRUE(boxes.Texts().empty()) << testing::PrintToString(boxes.Texts());
    const std::vector<CDiskviewPartGui*> regions = RegionsOfRow(1);
    EXPECT_EQ(MiB, regions[0]->GetStart());
    EXPECT_EQ(2 * TiB, regions[1]->GetStart());
}

TEST_F(RealDiskSetsTest, AGptDisksTailShowsAllTheRoomAfterItsLastPartition)
{
    LoadFixture(L"real-uefi-gpt.txt");
    const std::vector<CDiskviewPartGui*> regions = RegionsOfRow(0);
    ASSERT_EQ(1u, regions.size());
    const __int64 lastEnd = 471757 * MiB;
    const __int64 capacity = 512110190592LL;
    EXPECT_EQ(lastEnd, regions[0]->GetStart());
    EXPECT_EQ(capacity - lastEnd, regions[0]->GetSize());
    PartInfo info;
    regions[0]->GetInfo(info);
    EXPECT_EQ(m_shell.SizeText(capacity - lastEnd), info.m_sizeText);
}

namespace {

std::vector<std::wstring> ComboTexts(HWND dialog, int id)
{
    std::vector<std::wstring> texts;
    const int count = static_cast<int>(::SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        ::SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

std::wstring ComboSelection(HWND dialog, int id)
{
    const int selection = static_cast<int>(::SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
    wchar_t text[128] = {};
    if (selection >= 0)
        ::SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, selection, reinterpret_cast<LPARAM>(text));
    return text;
}

// Each file system the dialog offers chosen as the user chooses it, with the cluster sizes then
// listed and the one selected.
struct ClusterOffer {
    std::wstring fileSystem;
    std::vector<std::wstring> clusters;
    std::wstring selected;
};
std::vector<ClusterOffer> ClusterOffers(HWND dialog, int fileSystemCombo, int clusterCombo)
{
    std::vector<ClusterOffer> offers;
    const std::vector<std::wstring> fileSystems = ComboTexts(dialog, fileSystemCombo);
    for (size_t i = 0; i < fileSystems.size(); ++i) {
        testsupport::ChooseListEntry(dialog, fileSystemCombo, static_cast<int>(i));
        testsupport::PumpMessages();
        offers.push_back({fileSystems[i], ComboTexts(dialog, clusterCombo), ComboSelection(dialog, clusterCombo)});
    }
    return offers;
}

// Cluster texts of sizes below a 4096-byte sector, as the dialogs write them.
bool NamesASmallerCluster(const std::wstring& text)
{
    for (int size : {512, 1024, 2048})
        if (text == static_cast<LPCWSTR>(ClusterSizeText(size)))
            return true;
    return false;
}

const int kNextButton = 0x3024;

// Next on the wizard until the page holding this control is current; null when none came.
HWND WizardPageWith(HWND wizard, int control)
{
    for (int page = 0; page < 4; ++page) {
        HWND current = PropSheet_GetCurrentPageHwnd(wizard);
        if (::GetDlgItem(current, control) != nullptr)
            return current;
        ::SendDlgItemMessageW(wizard, kNextButton, BM_CLICK, 0, 0);
        testsupport::PumpUntil([] { return false; }, 200);
    }
    return nullptr;
}

// Next until the last page, then Finish; waits until the wizard has gone.
void PressFinishThroughTheWizard(HWND wizard)
{
    const int kFinishButton = 0x3025;
    for (int page = 0; page < 4 && ::IsWindow(wizard); ++page) {
        HWND finish = ::GetDlgItem(wizard, kFinishButton);
        if (finish != nullptr && ::IsWindowVisible(finish) && ::IsWindowEnabled(finish))
            break;
        ::SendDlgItemMessageW(wizard, kNextButton, BM_CLICK, 0, 0);
        testsupport::PumpUntil([] { return false; }, 200);
    }
    ::PostMessageW(wizard, WM_COMMAND, MAKEWPARAM(kFinishButton, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(wizard, kFinishButton)));
    testsupport::PumpUntil([wizard] { return !::IsWindow(wizard); }, 5000);
}

void CancelWizard(HWND wizard)
{
    ::PostMessageW(wizard, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(wizard, IDCANCEL)));
    testsupport::PumpUntil([wizard] { return !::IsWindow(wizard); }, 5000);
}

CDiskviewPartGui* BlockTitled(const wchar_t* title)
{
    for (CDiskviewPartGui* space : Spaces()) {
        PartInfo info;
        space->GetInfo(info);
        if (info.m_title == title)
            return space;
    }
    return nullptr;
}

std::wstring VolumeWizardReachNote(int disk, __int64 reach, const std::wstring& reachText)
{
    (void)reach;
    wchar_t line[512] = {};
    _snwprintf(line, 511, Text(IDS_VOLUME_WIZARD_MBR_REACH).c_str(), disk, reachText.c_str());
    return line;
}

} // namespace

TEST_F(RealDiskSetsTest, TheRoomPastTheReachOfADynamicMbrDiskTakesNoVolume)
{
    LoadFixture(L"real-dynamic-mbr-3tb.txt");
    const std::vector<CDiskviewPartGui*> regions = RegionsOfRow(0);
    ASSERT_EQ(2u, regions.size());
    CDiskviewPartGui* reachable = regions[0];
    CDiskviewPartGui* past = regions[1];
    EXPECT_EQ(2 * TiB, reachable->GetStart() + reachable->GetSize());
    EXPECT_EQ(2 * TiB, past->GetStart());

    // The block past the reach says why, as on a basic disk; no volume is offered there.
    PartInfo info;
    past->GetInfo(info);
    EXPECT_EQ(Text(IDS_STATE_PAST_MBR_REACH), std::wstring(info.m_statusText));
    ClickBlock(past);
    for (DWORD command : {hvdv::mask::NewSimpleVolume, hvdv::mask::NewSpannedVolume, hvdv::mask::NewStripedVolume,
                          hvdv::mask::NewMirroredVolume})
        EXPECT_FALSE(g_diskView->IsCommandEnabled(command)) << command;
    ClickBlock(reachable);
    EXPECT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::NewSimpleVolume));

    // The new-simple-volume wizard on the reachable room offers it all and says why no more.
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    m_frame->PostMessage(WM_COMMAND, ID_NEW_SIMPLE_VOLUME);
    HWND wizard = WaitForWorkerDialog();
    ASSERT_NE(nullptr, wizard);
    HWND sizePage = WizardPageWith(wizard, IDC_PARTITION_REACH_NOTE);
    ASSERT_NE(nullptr, sizePage);
    wchar_t note[256] = {}, largest[64] = {};
    ::GetDlgItemTextW(sizePage, IDC_PARTITION_REACH_NOTE, note, 256);
    ::GetDlgItemTextW(sizePage, IDC_PARTITION_LARGEST_SIZE, largest, 64);
    EXPECT_EQ(Formatted(IDS_NEW_VOLUME_MBR_REACH, m_shell.SizeText(2 * TiB)), std::wstring(note));
    // Shown as it is taken when typed back: not rounded up past the room.
    EXPECT_GE(reachable->GetSize(), ParseSizeText(largest)) << testing::PrintToString(std::wstring(largest));
    EXPECT_LT(reachable->GetSize() - (1LL << 30) / 100, ParseSizeText(largest));
    CancelWizard(wizard);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(boxes.Texts().empty()) << testing::PrintToString(boxes.Texts());
}

TEST_F(RealDiskSetsTest, ExtendVolumeOffersNoRoomPastTheReachOfADynamicMbrDisk)
{
    LoadFixture(L"real-dynamic-mbr-3tb.txt");
    const std::vector<CDiskviewPartGui*> regions = RegionsOfRow(0);
    ASSERT_EQ(2u, regions.size());
    const __int64 reachable = regions[0]->GetSize();
    CDiskviewPartGui* data = BlockTitled(L"Data (D)");
    ASSERT_NE(nullptr, data);
    ClickBlock(data);
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::ExtendVolume));

    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    m_frame->PostMessage(WM_COMMAND, ID_VOLUME_EXTEND);
    HWND wizard = WaitForWorkerDialog();
    ASSERT_NE(nullptr, wizard);
    HWND disksPage = WizardPageWith(wizard, IDC_SELECTED_DISKS);
    ASSERT_NE(nullptr, disksPage);
    // Disk 0 is the member: the room it offers ends at the reach, and the page says why.
    HWND members = ::GetDlgItem(disksPage, IDC_SELECTED_DISKS);
    const int count = static_cast<int>(::SendMessageW(members, LB_GETCOUNT, 0, 0));
    int line = -1;
    for (int i = 0; i < count; ++i)
        if (::SendMessageW(members, LB_GETITEMDATA, i, 0) == 0)
            line = i;
    ASSERT_GE(line, 0);
    testsupport::ChooseListEntry(disksPage, IDC_SELECTED_DISKS, line);
    testsupport::PumpMessages();
    wchar_t largest[64] = {}, note[512] = {};
    ::GetDlgItemTextW(disksPage, IDC_LARGEST_AVAILABLE_SPACE, largest, 64);
    ::GetDlgItemTextW(disksPage, IDC_VOLUME_REACH_NOTE, note, 512);
    wchar_t expected[64] = {};
    _snwprintf(expected, 63, L"%.2f", static_cast<double>(reachable) / (1 << 20));
    EXPECT_EQ(std::wstring(expected), std::wstring(largest));
    EXPECT_EQ(VolumeWizardReachNote(0, 2 * TiB, static_cast<LPCWSTR>(m_shell.SizeText(2 * TiB))), std::wstring(note));
    CancelWizard(wizard);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(boxes.Texts().empty()) << testing::PrintToString(boxes.Texts());
}

TEST_F(RealDiskSetsTest, AVolumeOfUnknownContentsIsAllUsedAndKeepsItsSizeInTheVolumeSizeWizard)
{
    LoadFixture(L"real-dynamic-mbr-3tb.txt");
    // Every part of a RAW volume is all used in the map, as its list row says (nothing free).
    int rawParts = 0;
    for (CDiskviewPartGui* space : Spaces()) {
        PartInfo info;
        space->GetInfo(info);
        if (info.m_fileSystemText != L"RAW")
            continue;
        ++rawParts;
        EXPECT_EQ(space->GetSize(), space->UsedSize()) << std::wstring(info.m_title);
    }
    EXPECT_EQ(3, rawParts);
    for (int row = 0; row < g_reportView->GetListCtrl().GetItemCount(); ++row) {
        const PartInfo* info = g_reportView->RowRecord(row);
        if (info != nullptr && info->m_fileSystemText == L"RAW")
            EXPECT_EQ(CString(L"0 %"), g_reportView->GetListCtrl().GetItemText(row, kFreeShareColumn)) << row;
    }

    // The volume-size wizard on the spanned RAW volume: no member becomes smaller or leaves.
    CDiskviewPartGui* shared = nullptr;
    for (CDiskviewPartGui* space : SpacesOfRow(2)) {
        PartInfo info;
        space->GetInfo(info);
        if (info.m_fileSystemText == L"RAW")
            shared = space;
    }
    ASSERT_NE(nullptr, shared);
    ClickBlock(shared);
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::ResizeVolume2));
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    m_frame->PostMessage(WM_COMMAND, ID_VOLUME_RESIZE);
    HWND wizard = WaitForWorkerDialog();
    ASSERT_NE(nullptr, wizard);
    HWND page = WizardPageWith(wizard, IDC_SELECTED_DISKS);
    ASSERT_NE(nullptr, page);
    HWND members = ::GetDlgItem(page, IDC_SELECTED_DISKS);
    ASSERT_EQ(2, static_cast<int>(::SendMessageW(members, LB_GETCOUNT, 0, 0)));
    testsupport::ChooseListEntry(page, IDC_SELECTED_DISKS, 0);
    testsupport::PumpMessages();
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_REMOVE_DISK)));
    // A smaller size typed for the member is refused, naming the size it keeps at least, when
    // the arrows are taken; typed back as shown, a step down with the arrows changes nothing.
    const auto field = [page] {
        wchar_t text[64] = {};
        ::GetDlgItemTextW(page, IDC_SPACE_TO_USE, text, 64);
        return std::wstring(text);
    };
    const std::wstring shown = field();
    NMUPDOWN step{};
    step.hdr.hwndFrom = ::GetDlgItem(page, IDC_SPACE_TO_USE_SPIN);
    step.hdr.idFrom = IDC_SPACE_TO_USE_SPIN;
    step.hdr.code = UDN_DELTAPOS;
    step.iDelta = 1;
    for (const std::wstring& typed : {std::wstring(L"1"), shown}) {
        ::SetDlgItemTextW(page, IDC_SPACE_TO_USE, typed.c_str());
        ::SendMessageW(page, WM_NOTIFY, IDC_SPACE_TO_USE_SPIN, reinterpret_cast<LPARAM>(&step));
        testsupport::PumpMessages();
        EXPECT_EQ(typed, field());
    }
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_NE(std::wstring::npos, boxes.Texts()[0].find(shown)) << testing::PrintToString(boxes.Texts());
    PressFinishThroughTheWizard(wizard);
    ASSERT_TRUE(WaitIdle());
    for (const auto& call : NEalControl::CallLog())
        EXPECT_NE(L"GrowVolume", call.method) << testing::PrintToString(call.arguments);
    CEal part;
    part.ResetPointer(2, hvdv::eDynamicDrive, 0, hvdv::eVolumePart, 0);
    EXPECT_EQ(30LL << 30, part.GetRegionSize());
    // The Finish that changes nothing says so.
    ASSERT_EQ(2u, boxes.Texts().size()) << testing::PrintToString(boxes.Texts());
    EXPECT_EQ(Text(IDS_VOLUME_SIZE_UNCHANGED), boxes.Texts()[1]);
}

// The lines of a list box of the volume wizard's disk page.
std::vector<std::wstring> ListLines(HWND page, int list)
{
    std::vector<std::wstring> lines;
    const int count = static_cast<int>(::SendDlgItemMessageW(page, list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        ::SendDlgItemMessageW(page, list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        lines.push_back(text);
    }
    return lines;
}

// Chooses the line of this disk in a list of the disk page; false when it has none.
bool ChooseDiskLine(HWND page, int list, int disk)
{
    const int count = static_cast<int>(::SendDlgItemMessageW(page, list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (static_cast<int>(::SendDlgItemMessageW(page, list, LB_GETITEMDATA, i, 0)) == disk) {
            testsupport::ChooseListEntry(page, list, i);
            testsupport::PumpMessages();
            return true;
        }
    return false;
}

// A member size typed on the disk page, taken as the page takes it when the typing pause ends.
void TypeMemberSize(HWND page, const wchar_t* text)
{
    ::SetDlgItemTextW(page, IDC_SPACE_TO_USE, text);
    ::SendMessageW(page, WM_TIMER, CCreateVolumePage2::kTypingTimer, 0);
    testsupport::PumpMessages();
}

std::wstring ItemText(HWND page, int id)
{
    wchar_t text[64] = {};
    ::GetDlgItemTextW(page, id, text, 64);
    return text;
}

// The engine's size of the volume with this label that has a part on the disk (0: none).
__int64 DynamicVolumeSize(int disk, const wchar_t* label)
{
    for (int index = 0; index < 8; ++index) {
        CEal part;
        if (!part.ResetPointer(disk, hvdv::eDynamicDrive, index, hvdv::eVolumePart, 0))
            break;
        const wchar_t* own = part.GetVolumeLabel();
        if (own != nullptr && std::wstring(own) == label)
            return part.GetVolumeSize();
    }
    return 0;
}

// The sizes of the extents of the volume with this label on the disk, in the disk's order, as
// the engine holds them.
std::vector<__int64> DynamicExtentSizes(int disk, const wchar_t* label)
{
    std::vector<__int64> sizes;
    for (int index = 0; index < 8; ++index) {
        CEal part;
        if (!part.ResetPointer(disk, hvdv::eDynamicDrive, index, hvdv::eVolumePart, 0))
            break;
        const wchar_t* own = part.GetVolumeLabel();
        if (own != nullptr && std::wstring(own) == label)
            sizes.push_back(part.GetRegionSize());
    }
    return sizes;
}

// The sizes of the map's blocks with this title on the disk's row, left to right.
std::vector<__int64> BlockSizesOn(int disk, const wchar_t* title)
{
    std::vector<__int64> sizes;
    CDiskViewDrive* row = RowOfDisk(disk);
    for (int flat = 0; row != nullptr && flat < row->FlatSpaceCount(); ++flat)
        if (CDiskviewPartGui* space = row->SpaceAt(flat)) {
            PartInfo info;
            space->GetInfo(info);
            if (info.m_title == title)
                sizes.push_back(space->GetSize());
        }
    return sizes;
}

// Scratch (T) of the built-in set, 100 GiB on disk 3, is extended by 50 GiB on disk 2; then
// its share of disk 3, where the room right after its first extent is free, is raised to
// 150 GiB. The first extent keeps its size: the 50 GiB more on disk 3 are a new extent at the
// volume's end, and the wizard says so before it goes ahead.
TEST_F(RealDiskSetsTest, ExtendingScratchTwiceKeepsItsFirstExtentAndAddsTheGrowthAtItsEnd)
{
    LoadMapOf(NEalControl::DefaultDiskSet().c_str());
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    std::vector<std::wstring> summary;
    const auto extend = [this, &summary](const std::function<void(HWND page)>& choose) {
        CDiskviewPartGui* scratch = BlockTitled(L"Scratch (T)");
        ASSERT_NE(nullptr, scratch);
        ClickBlock(scratch);
        ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::ExtendVolume));
        m_frame->PostMessage(WM_COMMAND, ID_VOLUME_EXTEND);
        HWND wizard = WaitForWorkerDialog();
        ASSERT_NE(nullptr, wizard);
        HWND page = WizardPageWith(wizard, IDC_SELECTED_DISKS);
        ASSERT_NE(nullptr, page);
        choose(page);
        HWND last = WizardPageWith(wizard, IDC_SUMMARY);
        ASSERT_NE(nullptr, last);
        summary = ListLines(last, IDC_SUMMARY);
        PressFinishThroughTheWizard(wizard);
        ASSERT_TRUE(WaitIdle());
    };
    extend([](HWND page) {
        ASSERT_TRUE(ChooseDiskLine(page, IDC_AVAILABLE_DISKS, 2));
        ::SendDlgItemMessageW(page, IDC_ADD, BM_CLICK, 0, 0);
        testsupport::PumpMessages();
        ASSERT_TRUE(ChooseDiskLine(page, IDC_SELECTED_DISKS, 2));
        TypeMemberSize(page, L"51200");
    });
    EXPECT_EQ(std::vector<__int64>{100LL << 30}, DynamicExtentSizes(3, L"Scratch"));
    EXPECT_EQ(std::vector<__int64>{50LL << 30}, DynamicExtentSizes(2, L"Scratch"));

    extend([](HWND page) {
        ASSERT_TRUE(ChooseDiskLine(page, IDC_SELECTED_DISKS, 3));
        TypeMemberSize(page, L"153600");
        EXPECT_EQ(L"204800.00", ItemText(page, IDC_TOTAL_VOLUME_SIZE));
    });
    // The summary shows the 50 GiB more on disk 3 as a new extent after the one on disk 2.
    const auto extentLine = [](UINT id, int disk, double megabytes) {
        wchar_t line[256] = {};
        _snwprintf(line, 255, Text(id).c_str(), disk, megabytes);
        return std::wstring(line);
    };
    const std::vector<std::wstring> extents
        = {Text(IDS_SUMMARY_EXTENTS), extentLine(IDS_SUMMARY_EXTENT, 3, 102400.0),
           extentLine(IDS_SUMMARY_EXTENT, 2, 51200.0), extentLine(IDS_SUMMARY_NEW_EXTENT, 3, 51200.0)};
    EXPECT_NE(summary.end(), std::search(summary.begin(), summary.end(), extents.begin(), extents.end()))
        << testing::PrintToString(summary);
    EXPECT_TRUE(boxes.Texts().empty()) << testing::PrintToString(boxes.Texts());
    EXPECT_EQ((std::vector<__int64>{100LL << 30, 50LL << 30}), DynamicExtentSizes(3, L"Scratch"));
    EXPECT_EQ(200LL << 30, DynamicVolumeSize(3, L"Scratch"));
    EXPECT_EQ((std::vector<__int64>{100LL << 30, 50LL << 30}), BlockSizesOn(3, L"Scratch (T)"));
}

// Archive (S) of the built-in set spans 300 GiB on disk 2 and 600 GiB on disk 3, its last
// extent; Mirror (M) follows that extent on disk 3. Its share of disk 3 raised to 700,000 MB
// cannot grow that extent in place: the summary shows the 600 GiB extent as it stays and the
// 85,600 MB more as a new extent at the volume's end, as Finish then makes them.
TEST_F(RealDiskSetsTest, ExtendingArchiveWhereAnotherVolumeFollowsItsLastExtentShowsTheGrowthAsANewExtent)
{
    LoadMapOf(NEalControl::DefaultDiskSet().c_str());
    NEalControl::SetStepDelay(0);
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    CDiskviewVolume* archive = VolumeOn(3, L"Archive");
    ASSERT_NE(nullptr, archive);
    ClickBlock(archive);
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::ExtendVolume));
    m_frame->PostMessage(WM_COMMAND, ID_VOLUME_EXTEND);
    HWND wizard = WaitForWorkerDialog();
    ASSERT_NE(nullptr, wizard);
    HWND page = WizardPageWith(wizard, IDC_SELECTED_DISKS);
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(ChooseDiskLine(page, IDC_SELECTED_DISKS, 3));
    TypeMemberSize(page, L"700000");
    HWND last = WizardPageWith(wizard, IDC_SUMMARY);
    ASSERT_NE(nullptr, last);
    const std::vector<std::wstring> summary = ListLines(last, IDC_SUMMARY);
    PressFinishThroughTheWizard(wizard);
    ASSERT_TRUE(WaitIdle());

    const auto extentLine = [](UINT id, int disk, double megabytes) {
        wchar_t line[256] = {};
        _snwprintf(line, 255, Text(id).c_str(), disk, megabytes);
        return std::wstring(line);
    };
    const std::vector<std::wstring> extents
        = {Text(IDS_SUMMARY_EXTENTS), extentLine(IDS_SUMMARY_EXTENT, 2, 307200.0),
           extentLine(IDS_SUMMARY_EXTENT, 3, 614400.0), extentLine(IDS_SUMMARY_NEW_EXTENT, 3, 85600.0)};
    EXPECT_NE(summary.end(), std::search(summary.begin(), summary.end(), extents.begin(), extents.end()))
        << testing::PrintToString(summary);
    EXPECT_TRUE(boxes.Texts().empty()) << testing::PrintToString(boxes.Texts());
    EXPECT_EQ((std::vector<__int64>{600LL << 30, 85600 * MiB}), DynamicExtentSizes(3, L"Archive"));
    EXPECT_EQ(std::vector<__int64>{300LL << 30}, DynamicExtentSizes(2, L"Archive"));
}

TEST_F(RealDiskSetsTest, ExtendingASpannedVolumeKeepsItsOwnDisksAndTotalsTheGrownVolume)
{
    // Archive spans disks 1 and 3 (300 GiB each); disks 0 and 2 have room for it to grow.
    LoadFixture(L"real-file-server.txt");
    CDiskviewPartGui* archive = BlockTitled(L"Archive (A)");
    ASSERT_NE(nullptr, archive);
    ClickBlock(archive);
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::ExtendVolume));
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    m_frame->PostMessage(WM_COMMAND, ID_VOLUME_EXTEND);
    HWND wizard = WaitForWorkerDialog();
    ASSERT_NE(nullptr, wizard);
    HWND page = WizardPageWith(wizard, IDC_SELECTED_DISKS);
    ASSERT_NE(nullptr, page);
    const std::vector<std::wstring> own = {static_cast<LPCWSTR>(CCreateVolumePage2::DiskLine(1, 300LL << 30)),
                                           static_cast<LPCWSTR>(CCreateVolumePage2::DiskLine(3, 300LL << 30))};
    EXPECT_EQ(own, ListLines(page, IDC_SELECTED_DISKS));
    EXPECT_EQ(L"614400.00", ItemText(page, IDC_TOTAL_VOLUME_SIZE));

    // Neither of the volume's own disks leaves it, by the buttons or a command sent anyway.
    for (int disk : {1, 3}) {
        ASSERT_TRUE(ChooseDiskLine(page, IDC_SELECTED_DISKS, disk));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_REMOVE_DISK))) << disk;
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_REMOVE_ALL_DISKS))) << disk;
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_REMOVE_DISK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_REMOVE_DISK)));
        testsupport::PumpMessages();
    }
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_REMOVE_ALL_DISKS, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_REMOVE_ALL_DISKS)));
    testsupport::PumpMessages();
    EXPECT_EQ(own, ListLines(page, IDC_SELECTED_DISKS));
    for (const std::wstring& line : ListLines(page, IDC_AVAILABLE_DISKS))
        EXPECT_TRUE(line.find(L"Disk 1:") == std::wstring::npos && line.find(L"Disk 3:") == std::wstring::npos)
            << testing::PrintToString(line);

    // 10 GiB more on disk 0: the total is the grown volume, and the disk added may go back.
    ASSERT_TRUE(ChooseDiskLine(page, IDC_AVAILABLE_DISKS, 0));
    ::SendDlgItemMessageW(page, IDC_ADD, BM_CLICK, 0, 0);
    testsupport::PumpMessages();
    ASSERT_TRUE(ChooseDiskLine(page, IDC_SELECTED_DISKS, 0));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, IDC_REMOVE_DISK)));
    TypeMemberSize(page, L"10240");
    EXPECT_EQ(L"624640.00", ItemText(page, IDC_TOTAL_VOLUME_SIZE));
    PressFinishThroughTheWizard(wizard);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(boxes.Texts().empty()) << testing::PrintToString(boxes.Texts());
    EXPECT_EQ(610LL << 30, DynamicVolumeSize(3, L"Archive"));
}

TEST_F(RealDiskSetsTest, ExtendingASpannedVolumeCountsTheDiskItFills)
{
    // Span fills disk 1 (all but the MiB before it and the database's last MiB) and has 20 GiB
    // of disk 2, which has room for it to grow.
    LoadMapOf(L"volume id=span type=spanned fs=NTFS label=Span letter=P used=10G\n"
              L"disk number=1 type=dynamic capacity=100G\npart volume=span start=1M size=102398M\n"
              L"disk number=2 type=dynamic capacity=100G\npart volume=span start=1M size=20G\n");
    CDiskviewPartGui* span = BlockTitled(L"Span (P)");
    ASSERT_NE(nullptr, span);
    ClickBlock(span);
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::ExtendVolume));
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    m_frame->PostMessage(WM_COMMAND, ID_VOLUME_EXTEND);
    HWND wizard = WaitForWorkerDialog();
    ASSERT_NE(nullptr, wizard);
    HWND page = WizardPageWith(wizard, IDC_SELECTED_DISKS);
    ASSERT_NE(nullptr, page);
    const std::vector<std::wstring> own = {static_cast<LPCWSTR>(CCreateVolumePage2::DiskLine(1, 102398LL << 20)),
                                           static_cast<LPCWSTR>(CCreateVolumePage2::DiskLine(2, 20LL << 30))};
    EXPECT_EQ(own, ListLines(page, IDC_SELECTED_DISKS));
    EXPECT_EQ(L"122878.00", ItemText(page, IDC_TOTAL_VOLUME_SIZE));
    ASSERT_TRUE(ChooseDiskLine(page, IDC_SELECTED_DISKS, 2));
    TypeMemberSize(page, L"25600");
    EXPECT_EQ(L"127998.00", ItemText(page, IDC_TOTAL_VOLUME_SIZE));
    PressFinishThroughTheWizard(wizard);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(boxes.Texts().empty()) << testing::PrintToString(boxes.Texts());
    EXPECT_EQ(127998LL << 20, DynamicVolumeSize(2, L"Span"));
}

TEST_F(RealDiskSetsTest, ASpannedVolumeBecomesSmallerOnlyOnTheDiskOfItsLastExtent)
{
    // Archive's first extent is on disk 1, its last on disk 3; 420 GiB of it are used.
    LoadFixture(L"real-file-server.txt");
    CDiskviewPartGui* archive = BlockTitled(L"Archive (A)");
    ASSERT_NE(nullptr, archive);
    ClickBlock(archive);
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::ResizeVolume2));
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    NEalControl::ClearCallLog();
    m_frame->PostMessage(WM_COMMAND, ID_VOLUME_RESIZE);
    HWND wizard = WaitForWorkerDialog();
    ASSERT_NE(nullptr, wizard);
    HWND page = WizardPageWith(wizard, IDC_SELECTED_DISKS);
    ASSERT_NE(nullptr, page);

    // The first extent's disk gives up nothing, typed or stepped, and stays a member: a smaller
    // size typed is refused naming what it keeps (once the arrows are taken), never put back.
    ASSERT_TRUE(ChooseDiskLine(page, IDC_SELECTED_DISKS, 1));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_REMOVE_DISK)));
    TypeMemberSize(page, L"1");
    EXPECT_EQ(L"1", ItemText(page, IDC_SPACE_TO_USE));
    EXPECT_EQ(L"614400.00", ItemText(page, IDC_TOTAL_VOLUME_SIZE));
    NMUPDOWN step{};
    step.hdr.hwndFrom = ::GetDlgItem(page, IDC_SPACE_TO_USE_SPIN);
    step.hdr.idFrom = IDC_SPACE_TO_USE_SPIN;
    step.hdr.code = UDN_DELTAPOS;
    step.iDelta = 1;
    ::SendMessageW(page, WM_NOTIFY, IDC_SPACE_TO_USE_SPIN, reinterpret_cast<LPARAM>(&step));
    testsupport::PumpMessages();
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_NE(std::wstring::npos, boxes.Texts()[0].find(L"307200.00")) << testing::PrintToString(boxes.Texts());
    EXPECT_EQ(L"1", ItemText(page, IDC_SPACE_TO_USE));
    TypeMemberSize(page, L"307200.00");
    ::SendMessageW(page, WM_NOTIFY, IDC_SPACE_TO_USE_SPIN, reinterpret_cast<LPARAM>(&step));
    testsupport::PumpMessages();
    EXPECT_EQ(L"307200.00", ItemText(page, IDC_SPACE_TO_USE));
    EXPECT_EQ(L"614400.00", ItemText(page, IDC_TOTAL_VOLUME_SIZE));

    // The last extent's disk gives up room down to what the file system needs (its data and a
    // twentieth: 441 GiB); less is not taken, that smallest typed back is.
    ASSERT_TRUE(ChooseDiskLine(page, IDC_SELECTED_DISKS, 3));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_REMOVE_DISK)));
    TypeMemberSize(page, L"1");
    EXPECT_EQ(L"614400.00", ItemText(page, IDC_TOTAL_VOLUME_SIZE));
    TypeMemberSize(page, L"144384.00");
    EXPECT_EQ(L"144384.00", ItemText(page, IDC_SPACE_TO_USE));
    EXPECT_EQ(L"451584.00", ItemText(page, IDC_TOTAL_VOLUME_SIZE));
    PressFinishThroughTheWizard(wizard);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(1u, boxes.Texts().size()) << testing::PrintToString(boxes.Texts());
    EXPECT_EQ(441LL << 30, DynamicVolumeSize(3, L"Archive"));
    int grows = 0;
    for (const auto& call : NEalControl::CallLog())
        if (call.method == L"GrowVolume")
            ++grows;
    EXPECT_EQ(1, grows);
}

TEST_F(RealDiskSetsTest, A4096ByteSectorDiskOffersNoSmallerClusterAndSaysItsSectorSize)
{
    LoadFixture(L"real-4k-sectors.txt");
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    m_app.m_pMainWnd = m_frame;

    // The partition past 2 TiB is there: the table of a 4096-byte-sector disk reaches 16 TiB.
    CDiskviewPartGui* archive = BlockTitled(L"Archive (N)");
    ASSERT_NE(nullptr, archive);
    EXPECT_LT(2 * TiB, archive->GetStart());

    // Volume Properties give the disk's sector size.
    g_diskView->SelectEntry(IdOfReportRow(L"Media (M)"));
    const std::wstring sector
        = ReadDialogOf(m_frame, ID_PARTITION_PROPERTIES, {IDC_VOLUME_EXTRA_FOURTH})[IDC_VOLUME_EXTRA_FOURTH];
    EXPECT_EQ(Formatted(IDS_VOLUME_SECTOR_SIZE, m_shell.SizeText(4096)), sector);

    // The format dialog on the partition not yet formatted lists no cluster below a sector.
    CDiskviewPartGui* blank = nullptr;
    for (CDiskviewPartGui* space : SpacesOfRow(0))
        if (space->GetType() == hvdv::eBasicPrimary && space->GetSize() == (1LL << 30))
            blank = space;
    ASSERT_NE(nullptr, blank);
    ClickBlock(blank);
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_FORMAT);
    HWND dialog = WaitForWorkerDialog();
    ASSERT_NE(nullptr, dialog);
    const std::vector<ClusterOffer> offers = ClusterOffers(dialog, IDC_FORMAT_FILE_SYSTEM, IDC_FORMAT_CLUSTER_SIZE);
    EXPECT_EQ(3u, offers.size());
    for (const ClusterOffer& offer : offers) {
        EXPECT_FALSE(offer.clusters.empty()) << testing::PrintToString(offer.fileSystem);
        for (const std::wstring& text : offer.clusters)
            EXPECT_FALSE(NamesASmallerCluster(text))
                << testing::PrintToString(offer.fileSystem) << " " << testing::PrintToString(text);
        EXPECT_FALSE(offer.selected.empty()) << testing::PrintToString(offer.fileSystem);
    }
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
    testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, 5000);
    ASSERT_TRUE(WaitIdle());

    // The new-partition wizard's format page does the same.
    const std::vector<CDiskviewPartGui*> regions = RegionsOfRow(0);
    ASSERT_FALSE(regions.empty());
    ClickBlock(regions[0]);
    m_frame->PostMessage(WM_COMMAND, ID_NEW_PARTITION);
    HWND wizard = WaitForWorkerDialog();
    ASSERT_NE(nullptr, wizard);
    HWND formatPage = WizardPageWith(wizard, IDC_PAGE_CLUSTER_SIZE);
    ASSERT_NE(nullptr, formatPage);
    for (const ClusterOffer& offer : ClusterOffers(formatPage, IDC_PAGE_FILE_SYSTEM, IDC_PAGE_CLUSTER_SIZE)) {
        EXPECT_FALSE(offer.clusters.empty()) << testing::PrintToString(offer.fileSystem);
        for (const std::wstring& text : offer.clusters)
            EXPECT_FALSE(NamesASmallerCluster(text))
                << testing::PrintToString(offer.fileSystem) << " " << testing::PrintToString(text);
    }
    CancelWizard(wizard);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(boxes.Texts().empty()) << testing::PrintToString(boxes.Texts());
}

namespace {

// The disk of real-xp-cylinders.txt, partitioned by Windows XP on cylinders of 8,225,280 bytes.
const __int64 kXpCylinder = 255 * 63 * 512;
const __int64 kXpCapacity = 80026361856LL;
const __int64 kXpExtendedEnd = 6305 * kXpCylinder;
const __int64 kXpDataEnd = 3805 * kXpCylinder;
const int kSizeColumn = 6;

CDiskviewPartGui* BlockOfKind(int row, hvdv::EDeviceType kind)
{
    for (CDiskviewPartGui* space : SpacesOfRow(row))
        if (space->GetType() == kind)
            return space;
    return nullptr;
}

// Waits until no block of the map shows an operation.
bool WaitUntilNoBlockIsBusy()
{
    return testsupport::PumpUntil(
        [] {
            const std::vector<CDiskviewPartGui*> spaces = Spaces();
            return std::none_of(spaces.begin(), spaces.end(), [](CDiskviewPartGui* s) { return s->IsBusySpace(); });
        },
        kFlowTimeoutMs);
}

} // namespace

TEST_F(RealDiskSetsTest, ADiskPartitionedOnCylindersIsShownAndTakesAResizeANewPartitionAndADelete)
{
    LoadFixture(L"real-xp-cylinders.txt");
    NEalControl::SetStepDelay(0);
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    auto SizeOf = [this](__int64 bytes) { return std::wstring(static_cast<LPCWSTR>(m_shell.SizeText(bytes))); };

    // The map and the list: the three drives with their sizes, the room after the extended
    // partition to the disk's last byte as the one region.
    CDiskviewPartGui* system = BlockTitled(L"System (G)");
    CDiskviewPartGui* data = BlockTitled(L"Data (H)");
    ASSERT_NE(nullptr, system);
    ASSERT_NE(nullptr, data);
    ASSERT_NE(nullptr, BlockTitled(L"Music (I)"));
    EXPECT_EQ(63 * 512, system->GetStart());
    EXPECT_EQ(SizeOf(1305 * kXpCylinder - 63 * 512), ListText(L"System (G)", kSizeColumn));
    EXPECT_EQ(SizeOf(1305 * kXpCylinder - 63 * 512 - (6LL << 30)), ListText(L"System (G)", kFreeColumn));
    EXPECT_EQ(SizeOf(2500 * kXpCylinder - 63 * 512), ListText(L"Data (H)", kSizeColumn));
    const std::vector<CDiskviewPartGui*> regions = RegionsOfRow(0);
    ASSERT_EQ(1u, regions.size());
    EXPECT_EQ(kXpExtendedEnd, regions[0]->GetStart());
    EXPECT_EQ(kXpCapacity - kXpExtendedEnd, regions[0]->GetSize());
    EXPECT_EQ(nullptr, BlockOfKind(0, hvdv::eExtendedFree));

    // The system partition made smaller in the resize dialog: it stays at sector 63, and the room
    // it gave up, up to the extended partition's cylinder, is a region.
    {
        testsupport::MessageBoxRecorder boxes(IDYES);
        ClickBlock(system);
        m_frame->PostMessage(WM_COMMAND, ID_PARTITION_RESIZE);
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog);
        ::SetDlgItemTextW(dialog, IDC_RESIZE_NEW_SIZE, FormatSizeText(8ULL << 30));
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        ASSERT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, 5000));
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(WaitUntilNoBlockIsBusy());
    }
    CEal systemEntry;
    ASSERT_TRUE(systemEntry.ResetPointer(0, hvdv::eBasicDrive, 0, hvdv::eBasicPrimary, 0));
    EXPECT_EQ(63 * 512, systemEntry.GetRegionStart());
    EXPECT_EQ(8LL << 30, systemEntry.GetRegionSize());
    EXPECT_EQ(SizeOf(8LL << 30), ListText(L"System (G)", kSizeColumn));
    EXPECT_EQ(SizeOf((8LL << 30) - (6LL << 30)), ListText(L"System (G)", kFreeColumn));
    ASSERT_TRUE(testsupport::PumpUntil([] { return RegionsOfRow(0).size() == 2; }, kFlowTimeoutMs));
    const __int64 systemEnd = 63 * 512 + (8LL << 30);
    EXPECT_EQ(systemEnd, RegionsOfRow(0)[0]->GetStart());
    EXPECT_EQ(1305 * kXpCylinder - systemEnd, RegionsOfRow(0)[0]->GetSize());

    // A new partition in the room at the end, as the wizard offers it: on a MiB boundary, within
    // the disk.
    {
        testsupport::MessageBoxRecorder boxes(IDOK);
        ClickBlock(RegionsOfRow(0).back());
        m_frame->PostMessage(WM_COMMAND, ID_NEW_PARTITION);
        HWND wizard = WaitForWorkerDialog();
        ASSERT_NE(nullptr, wizard);
        PressFinishThroughTheWizard(wizard);
        ASSERT_FALSE(::IsWindow(wizard));
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(WaitUntilNoBlockIsBusy());
        EXPECT_TRUE(boxes.Texts().empty()) << testing::PrintToString(boxes.Texts());
    }
    CEal created;
    ASSERT_TRUE(created.ResetPointer(0, hvdv::eBasicDrive, 1, hvdv::eBasicPrimary, 0));
    EXPECT_EQ(0, created.GetRegionStart() % (1 << 20));
    EXPECT_LT(kXpExtendedEnd, created.GetRegionStart());
    EXPECT_GE(kXpCapacity, created.GetRegionStart() + created.GetRegionSize());
    EXPECT_LT(kXpCapacity - kXpExtendedEnd - 2 * MiB, created.GetRegionSize());

    // The second logical drive deleted: the room after the first one, to the end of the extended
    // partition, is one free space, less the track of the boot record a new drive there takes.
    {
        testsupport::MessageBoxRecorder boxes(IDOK);
        ClickBlock(BlockTitled(L"Music (I)"));
        m_frame->PostMessage(WM_COMMAND, ID_PARTITION_DELETE);
        ASSERT_TRUE(testsupport::PumpUntil([] { return IdOfReportRow(L"Music (I)") == 0; }, kFlowTimeoutMs));
        ASSERT_TRUE(WaitIdle());
    }
    ASSERT_TRUE(testsupport::PumpUntil([] { return BlockOfKind(0, hvdv::eExtendedFree) != nullptr; }, kFlowTimeoutMs));
    CDiskviewPartGui* freed = BlockOfKind(0, hvdv::eExtendedFree);
    EXPECT_EQ(kXpDataEnd + 63 * 512, freed->GetStart());
    EXPECT_EQ(kXpExtendedEnd - kXpDataEnd - 63 * 512, freed->GetSize());
}

namespace {

// The older PC of real-xp-full-table.txt: its extended partition and the room around Music.
const __int64 kOldExtendedStart = 2805 * kXpCylinder;
const __int64 kOldMusicStart = 5205 * kXpCylinder + 63 * 512;
const __int64 kOldRoomBeforeMusic = 4805 * kXpCylinder;
const __int64 kOldRoomAfterMusicEnd = 22910 * kXpCylinder + 63 * 512;

__int64 NextMiBBoundary(__int64 offset) { return (offset + MiB - 1) / MiB * MiB; }

// A logical drive of the disk with this label, as the engine holds it; false when none.
bool LogicalDriveLabelled(const wchar_t* label, __int64* start, __int64* size)
{
    for (int index = 0; index < 8; ++index) {
        CEal drive;
        if (!drive.ResetPointer(0, hvdv::eBasicDrive, index, hvdv::eLogical, 0))
            break;
        const wchar_t* own = drive.GetVolumeLabel();
        if (own != nullptr && std::wstring(own) == label) {
            *start = drive.GetRegionStart();
            *size = drive.GetRegionSize();
            return true;
        }
    }
    return false;
}

} // namespace

// An older PC partitioned on cylinders, its MBR table full: the largest size the new-partition
// wizard shows for a logical drive, typed as shown, is the largest, and the resize dialog's
// largest size, typed without moving the start, is refused naming the move and the one start
// that holds it, which typed back is taken and moves the drive there.
TEST_F(RealDiskSetsTest, OnAnOlderPcTheLargestSizesShownAreTakenWhenTyped)
{
    LoadFixture(L"real-xp-full-table.txt");
    NEalControl::SetStepDelay(0);
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);

    // A new logical drive in the room after Music, its size typed as the page shows the largest.
    std::wstring largest;
    {
        testsupport::MessageBoxRecorder boxes(IDOK);
        CDiskviewPartGui* room = nullptr;
        for (CDiskviewPartGui* space : SpacesOfRow(0))
            if (space->GetType() == hvdv::eExtendedFree && (room == nullptr || space->GetSize() > room->GetSize()))
                room = space;
        ASSERT_NE(nullptr, room);
        // From a track after Music's end (the new drive's boot record) to Photos' slot.
        ASSERT_EQ(13705 * kXpCylinder - 63 * 512, room->GetSize());
        ClickBlock(room);
        m_frame->PostMessage(WM_COMMAND, ID_NEW_PARTITION);
        HWND wizard = WaitForWorkerDialog();
        ASSERT_NE(nullptr, wizard);
        HWND page = WizardPageWith(wizard, IDC_PARTITION_LARGEST_SIZE);
        ASSERT_NE(nullptr, page);
        largest = ItemText(page, IDC_PARTITION_LARGEST_SIZE);
        ::SetDlgItemTextW(page, IDC_PARTITION_SIZE, largest.c_str());
        ::SendDlgItemMessageW(wizard, kNextButton, BM_CLICK, 0, 0);
        testsupport::PumpMessages();
        const bool taken = PropSheet_GetCurrentPageHwnd(wizard) != page;
        EXPECT_TRUE(taken) << testing::PrintToString(largest) << testing::PrintToString(boxes.Texts());
        if (!taken) {
            CancelWizard(wizard);
            ASSERT_TRUE(WaitIdle());
            return;
        }
        PressFinishThroughTheWizard(wizard);
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(WaitUntilNoBlockIsBusy());
        EXPECT_TRUE(boxes.Texts().empty()) << testing::PrintToString(boxes.Texts());
    }
    // Made as large as offered, on a MiB boundary in the room after Music.
    const __int64 typed = ParseSizeText(largest.c_str());
    bool made = false;
    for (int index = 0; index < 8; ++index) {
        CEal drive;
        if (!drive.ResetPointer(0, hvdv::eBasicDrive, index, hvdv::eLogical, 0))
            break;
        if (drive.GetRegionStart() > kOldMusicStart && drive.GetRegionStart() < kOldRoomAfterMusicEnd) {
            made = true;
            // The largest typed back is the largest: the drive fills its room, no sliver of
            // megabytes is left after it.
            EXPECT_LE(typed / 512 * 512, drive.GetRegionSize());
            EXPECT_GT(MiB, kOldRoomAfterMusicEnd - (drive.GetRegionStart() + drive.GetRegionSize()));
            EXPECT_EQ(0, drive.GetRegionStart() % MiB);
        }
    }
    EXPECT_TRUE(made);

    // Music made as large as the resize dialog shows: the room before it starts on a cylinder,
    // so the largest size is that from the room's first MiB boundary.
    __int64 start = 0, size = 0;
    ASSERT_TRUE(LogicalDriveLabelled(L"Music", &start, &size));
    ASSERT_EQ(kOldMusicStart, start);
    const __int64 first = NextMiBBoundary(kOldRoomBeforeMusic);
    {
        testsupport::MessageBoxRecorder boxes(IDYES);
        ClickBlock(BlockTitled(L"Music (K)"));
        m_frame->PostMessage(WM_COMMAND, ID_PARTITION_RESIZE);
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog);
        // The room after Music is the new drive's now: what is left before it, if anything.
        CDiskviewPartGui* after = nullptr;
        for (CDiskviewPartGui* space : SpacesOfRow(0))
            if (space->GetType() == hvdv::eExtendedFree && space->GetStart() == kOldMusicStart + size)
                after = space;
        const __int64 end = after != nullptr ? after->GetStart() + after->GetSize() : kOldMusicStart + size;
        const __int64 largest = end - first;
        const __int64 shownLargest = ParseSizeText(ItemText(dialog, IDC_RESIZE_LARGEST_SIZE).c_str());
        EXPECT_GE(largest, shownLargest);
        EXPECT_LT(largest - (1LL << 30) / 100, shownLargest);
        ::SetDlgItemTextW(dialog, IDC_RESIZE_NEW_SIZE, ItemText(dialog, IDC_RESIZE_LARGEST_SIZE).c_str());
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        testsupport::PumpUntil([&boxes] { return !boxes.Texts().empty(); }, 5000);
        testsupport::PumpMessages();
        ASSERT_TRUE(::IsWindow(dialog));
        // The largest typed back is the largest itself, which fits only from the room's first MiB
        // boundary: the box names that one start, from the disk's start as the user sees it.
        CString low, high;
        FormatSizeRange(static_cast<ULONGLONG>(first), static_cast<ULONGLONG>(first), &low, &high);
        const __int64 here = end - kOldMusicStart;
        CString move;
        move.Format(
            Text(IDS_RESIZE_MOVE_TO_START).c_str(),
            static_cast<LPCWSTR>(FormatSizeText(static_cast<ULONGLONG>(largest))), static_cast<LPCWSTR>(low),
            static_cast<LPCWSTR>(FormatSizeWithin(static_cast<ULONGLONG>(here), 0, static_cast<ULONGLONG>(here))));
        ASSERT_EQ(1u, boxes.Texts().size());
        EXPECT_EQ(std::wstring(move), boxes.Texts()[0]);
        ::SetDlgItemTextW(dialog, IDC_RESIZE_START, low);
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        ASSERT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, 5000));
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(WaitUntilNoBlockIsBusy());
        ASSERT_LE(2u, boxes.Texts().size()); // the question, the report that the resize is done
        // On the disk's first MiB boundary at or after the start typed, the size as typed.
        ASSERT_TRUE(LogicalDriveLabelled(L"Music", &start, &size));
        EXPECT_EQ(NextMiBBoundary(ParseSizeText(low)), start);
        EXPECT_EQ(first, start);
        EXPECT_EQ(largest, size);
    }
}

// A virtualisation host: disk 3's free room lies in two regions (500 GB and 948 GB, each less a
// MiB). A new striped volume over disks 3, 4 and 5 is offered per disk what one member takes
// there, the larger region of disk 3, and Finish makes it.
TEST_F(RealDiskSetsTest, ANewStripedVolumeTakesPerDiskWhatOneRegionHolds)
{
    LoadFixture(L"real-virtualisation-host.txt");
    NEalControl::SetStepDelay(0);
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    CDiskviewPartGui* region = nullptr;
    for (CDiskviewPartGui* space : Spaces())
        if (space->DriveNumber() == 3 && dynamic_cast<CDiskviewUnallocated*>(space) != nullptr)
            region = space;
    ASSERT_NE(nullptr, region);
    ClickBlock(region);
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::NewStripedVolume));
    m_frame->PostMessage(WM_COMMAND, ID_NEW_STRIPED_VOLUME);
    HWND wizard = WaitForWorkerDialog();
    ASSERT_NE(nullptr, wizard);
    HWND page = WizardPageWith(wizard, IDC_SELECTED_DISKS);
    ASSERT_NE(nullptr, page);
    for (int disk : {3, 4, 5})
        if (ChooseDiskLine(page, IDC_AVAILABLE_DISKS, disk)) {
            ::SendDlgItemMessageW(page, IDC_ADD, BM_CLICK, 0, 0);
            testsupport::PumpMessages();
        }
    ASSERT_EQ(3u, ListLines(page, IDC_SELECTED_DISKS).size());
    const __int64 member = 948LL * (1LL << 30) - MiB;
    wchar_t expected[64] = {};
    _snwprintf(expected, 63, L"%.2f", static_cast<double>(member) / MiB);
    EXPECT_EQ(std::wstring(expected), ItemText(page, IDC_SPACE_TO_USE));
    PressFinishThroughTheWizard(wizard);
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(WaitUntilNoBlockIsBusy());
    EXPECT_TRUE(boxes.Texts().empty()) << testing::PrintToString(boxes.Texts());
    // One member on each disk, disk 3's in its larger region.
    for (int disk : {3, 4, 5}) {
        bool found = false;
        for (CDiskviewPartGui* space : Spaces())
            if (space->DriveNumber() == disk && dynamic_cast<CDiskviewVolume*>(space) != nullptr
                && space->GetSize() == member)
                found = true;
        EXPECT_TRUE(found) << disk;
    }
}

namespace {

// The clusters a FAT (fat16) or FAT32 file system of `bytes` holds as it lays itself out on
// 512-byte sectors: after its reserved sectors, its two FATs and FAT's root directory.
__int64 FatClustersLaidOut(bool fat16, __int64 bytes, __int64 cluster)
{
    const __int64 sector = 512, reserved = (fat16 ? 1 : 32) * sector, root = fat16 ? 512 * 32 : 0;
    for (__int64 n = bytes / cluster; n > 0; --n) {
        const __int64 fat = ((n + 2) * (fat16 ? 2 : 4) + sector - 1) / sector * sector;
        if (reserved + 2 * fat + root + n * cluster <= bytes)
            return n;
    }
    return 0;
}

// A note's whole text (ItemText reads a size's).
std::wstring NoteText(HWND dialog, int id)
{
    wchar_t text[512] = {};
    ::GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

// Opens Resize or Move on the block with this title; null when no dialog came.
HWND OpenResize(CFrameWnd* frame, const wchar_t* title)
{
    CDiskviewPartGui* block = BlockTitled(title);
    if (block == nullptr)
        return nullptr;
    ClickBlock(block);
    frame->PostMessage(WM_COMMAND, ID_PARTITION_RESIZE);
    return WaitForWorkerDialog();
}

void CancelDialog(HWND dialog)
{
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
    testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, 5000);
}

} // namespace

// A home server's 3 TB disk an earlier owner left MBR: Resize or Move offers no largest size past
// the 2 TiB the table reaches, for a partition that ends there and for one with room up to it,
// and says why.
TEST_F(RealDiskSetsTest, ResizeOffersNothingPastAnMbrTablesReachAndSaysWhy)
{
    const struct {
        const char* name;
        const wchar_t* partition;
        __int64 largest; // the largest the engine takes
    } cases[] = {
        {"ending at the reach", L"partition start=1M size=2097151M fs=NTFS label=Media letter=M used=1T\n",
         2 * TiB - MiB},
        {"with room up to the reach", L"partition start=1M size=1000G fs=NTFS label=Media letter=M used=900G\n",
         2 * TiB - MiB},
    };
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring set = std::wstring(L"disk number=0 type=basic capacity=3000592982016\n") + c.partition;
        LoadMapOf(set.c_str());
        testsupport::MessageBoxRecorder boxes(IDCANCEL);
        HWND dialog = OpenResize(m_frame, L"Media (M)");
        ASSERT_NE(nullptr, dialog);
        const __int64 shown = ParseSizeText(ItemText(dialog, IDC_RESIZE_LARGEST_SIZE).c_str());
        EXPECT_GE(c.largest, shown);
        EXPECT_LT(c.largest - (1LL << 30) / 100, shown);
        EXPECT_EQ(Formatted(IDS_RESIZE_LIMIT_MBR_REACH, m_shell.SizeText(2 * TiB)),
                  NoteText(dialog, IDC_RESIZE_LIMIT_NOTE));
        CancelDialog(dialog);
        ASSERT_TRUE(WaitIdle());
        EXPECT_TRUE(boxes.Texts().empty()) << testing::PrintToString(boxes.Texts());
    }
}

// The school lab's FAT16 drive of 32 KB clusters: Resize or Move names FAT's 65,524 clusters as
// what caps its largest size, and the smallest it offers, typed back, leaves it 4,085 clusters as
// the file system lays them out (fewer would read as FAT12).
TEST_F(RealDiskSetsTest, AFatPartitionsLargestIsNamedAndItsSmallestKeepsItsType)
{
    LoadMapOf(L"disk number=1 type=basic capacity=10G\n"
              L"partition start=1M size=1G fs=FAT16 cluster=32768 label=Lab letter=L used=10M\n");
    NEalControl::SetStepDelay(0);
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDYES);
    NEalControl::ClearCallLog();
    HWND dialog = OpenResize(m_frame, L"Lab (L)");
    ASSERT_NE(nullptr, dialog);
    const std::wstring largest = ItemText(dialog, IDC_RESIZE_LARGEST_SIZE);
    EXPECT_EQ(L"2047.62 MB", largest);
    CString note;
    note.Format(Text(IDS_SIZE_LIMIT_FILE_SYSTEM).c_str(), L"FAT", L"65,524", L"32 KB", largest.c_str());
    EXPECT_EQ(std::wstring(note), NoteText(dialog, IDC_RESIZE_LIMIT_NOTE));

    ::SetDlgItemTextW(dialog, IDC_RESIZE_NEW_SIZE, ItemText(dialog, IDC_RESIZE_SMALLEST_SIZE).c_str());
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
    ASSERT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitIdle());
    CEal lab;
    ASSERT_TRUE(lab.ResetPointer(1, hvdv::eBasicDrive, 0, hvdv::eBasicPrimary, 0));
    EXPECT_EQ(1, testsupport::EngineCalls(L"ResizePartition")) << testing::PrintToString(boxes.Texts());
    EXPECT_GT(1LL << 30, lab.GetRegionSize());
    EXPECT_EQ(4085, FatClustersLaidOut(true, lab.GetRegionSize(), 32768));
}

// A scanner's archive, a FAT32 volume of 32 KB clusters on a 5 TB dynamic disk: the volume-size
// wizard takes no size past FAT32's 4,177,918 clusters (about 127.5 GB), refusing a larger one
// typed, and says why.
TEST_F(RealDiskSetsTest, TheVolumeSizeWizardOffersAFat32VolumeNoMoreThanItsMostClusters)
{
    LoadMapOf(L"volume id=v type=simple fs=FAT32 cluster=32768 label=Scans letter=S used=50G\n"
              L"disk number=1 type=dynamic-gpt capacity=5T\n"
              L"part volume=v start=1M size=100G\n");
    CDiskviewPartGui* scans = BlockTitled(L"Scans (S)");
    ASSERT_NE(nullptr, scans);
    ClickBlock(scans);
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::ResizeVolume2));
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    NEalControl::ClearCallLog();
    m_frame->PostMessage(WM_COMMAND, ID_VOLUME_RESIZE);
    HWND wizard = WaitForWorkerDialog();
    ASSERT_NE(nullptr, wizard);
    HWND page = WizardPageWith(wizard, IDC_SELECTED_DISKS);
    ASSERT_NE(nullptr, page);
    const __int64 mostBytes = 4177918LL * 32768;
    CString note;
    note.Format(Text(IDS_SIZE_LIMIT_FILE_SYSTEM).c_str(), L"FAT32", L"4,177,918", L"32 KB",
                static_cast<LPCWSTR>(FormatSizeText(static_cast<ULONGLONG>(mostBytes))));
    EXPECT_EQ(std::wstring(note), NoteText(page, IDC_VOLUME_REACH_NOTE));
    testsupport::ChooseListEntry(page, IDC_SELECTED_DISKS, 0);
    testsupport::PumpMessages();
    ::SetDlgItemTextW(page, IDC_SPACE_TO_USE, L"4000000");
    ::SendDlgItemMessageW(wizard, kNextButton, BM_CLICK, 0, 0);
    testsupport::PumpMessages();
    EXPECT_EQ(page, PropSheet_GetCurrentPageHwnd(wizard));
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_NE(std::wstring::npos, boxes.Texts()[0].find(L"130559.94")) << testing::PrintToString(boxes.Texts());
    CancelWizard(wizard);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(0, testsupport::EngineCalls(L"GrowVolume"));
}
