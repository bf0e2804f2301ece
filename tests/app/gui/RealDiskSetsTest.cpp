// The main window on disk sets written after real machines (bin/fixtures/disksets): what the
// map, the list and the side panel show of a limit a real disk keeps, and what its commands and
// dialogs do there.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CDiskviewUnallocated.h"
#include "CReportView.h"
#include "DiskCommandMasks.h"
#include "DiskSetFixtures.h"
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

TEST_F(RealDiskSetsTest, ARaid5VolumeWithAFailedMemberIsFailedOnEveryRowAndSaysWhyItStays)
{
    LoadFixture(L"real-file-server.txt");
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDOK);
    const std::wstring failed = Text(IDS_STATE_FAILED), healthy = Text(IDS_STATE_HEALTHY);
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

    // Reactivate is offered; the engine cannot bring the volume back without its disk and says so.
    ASSERT_NE(nullptr, part);
    ClickBlock(part);
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::RestartVolume));
    m_frame->PostMessage(WM_COMMAND, ID_VOLUME_REACTIVATE);
    ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::wstring> texts = boxes.Texts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_NE(std::wstring::npos, texts[0].find(Text(IDS_RESULT_NOT_HEALTHY))) << testing::PrintToString(texts[0]);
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
    EXPECT_EQ(std::wstring(FormatSizeText(static_cast<ULONGLONG>(reachable->GetSize()))), std::wstring(largest));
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
