// Volumes over several dynamic disks judged in the main window by their members as the disk
// database holds them, also the members a wipe took, which no row shows: a RAID-5 volume whose
// member's disk was wiped reads "Failed Redundancy" everywhere and its Delete says its data is
// still readable, while the next wipe of a member's disk says the volume loses its data; a
// simple volume on an offline disk takes no mirror; a mirror half that was wiped is named as
// such and goes; a returned mirror copy shows its resynchronisation; a copy that missed writes
// reads Out of Date, says it missed writes and is rebuilt only from the current copy; a
// resynchronisation Reactivate starts is followed to its end; a wipe under way shows the volumes
// it takes at once; a new mirror half is followed as it is brought up to date.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CMirrorOnDisk2Dialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewVolume.h"
#include "CReportView.h"
#include "DiskCommandMasks.h"
#include "DiskSetFixtures.h"
#include "DisplayKeys.h"
#include "EngineCalls.h"
#include "HeldStep.h"
#include "InputMessages.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "PartInfo.h"
#include "QuonrsIds.h"
#include "SilentScourSettings.h"

namespace {

const DWORD kFlowTimeoutMs = 20000;
const POINT kDriveHeader = {40, 40};

// Shares (S), RAID-5 over three dynamic disks of 500 GB, 100 GB a member.
const wchar_t kRaid5[] = L"volume id=shares type=raid5 fs=NTFS label=Shares letter=S used=40G\n"
                         L"disk number=1 type=dynamic capacity=500G\n"
                         L"part volume=shares start=1M size=100G\n"
                         L"disk number=2 type=dynamic capacity=500G\n"
                         L"part volume=shares start=1M size=100G\n"
                         L"disk number=3 type=dynamic capacity=500G\n"
                         L"part volume=shares start=1M size=100G\n";

// Papers (P), a simple volume on Disk 1, which is offline; Disk 2 has room for a mirror.
const wchar_t kOffline[] = L"volume id=papers type=simple fs=NTFS label=Papers letter=P used=2G\n"
                           L"disk number=1 type=dynamic capacity=100G state=4\n"
                           L"part volume=papers start=1M size=20G\n"
                           L"disk number=2 type=dynamic capacity=100G\n";

bool Contains(const std::wstring& text, const std::wstring& words) { return text.find(words) != std::wstring::npos; }

class VolumeMembersTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        NEalControl::SetStepDelay(0);
        m_app.m_pMainWnd = m_frame;
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        NEalControl::Reset();
    }

    void SelectHeader(int disk)
    {
        CDiskViewDrive* row = RowOfDisk(disk);
        ASSERT_NE(nullptr, row);
        testsupport::PostClick(row->GetSafeHwnd(), kDriveHeader);
        ASSERT_TRUE(testsupport::PumpUntil([row] { return row->IsSelected(); }));
    }

    // Disk N leaves the machine (an outside change the rescan finds) and reads missing.
    void TakeDiskAway(int disk)
    {
        NEalControl::QueueDriveState(disk, hvdv::eStateHealthy, hvdv::eStateMissing);
        m_frame->PostMessage(WM_COMMAND, ID_RESCAN_DISKS);
        ASSERT_TRUE(testsupport::PumpUntil(
            [disk] { return RowOfDisk(disk) != nullptr && RowOfDisk(disk)->GetDriveState() == hvdv::eStateMissing; },
            kFlowTimeoutMs));
        ASSERT_TRUE(WaitIdle());
    }

    // Reconnect Disk N from the menu bar, as a user brings a disk back: a missing disk is
    // connected again first (an outside change the rescan finds), then reconnected.
    void ReconnectDisk(int disk)
    {
        if (RowOfDisk(disk) != nullptr && RowOfDisk(disk)->GetDriveState() == hvdv::eStateMissing) {
            NEalControl::QueueDriveState(disk, hvdv::eStateOffline, hvdv::eStateHealthy);
            m_frame->PostMessage(WM_COMMAND, ID_RESCAN_DISKS);
            ASSERT_TRUE(testsupport::PumpUntil(
                [disk] {
                    return RowOfDisk(disk) != nullptr && RowOfDisk(disk)->GetDriveState() != hvdv::eStateMissing;
                },
                kFlowTimeoutMs));
            ASSERT_TRUE(WaitIdle());
        }
        SelectHeader(disk);
        ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::Reconnect));
        m_frame->PostMessage(WM_COMMAND, ID_DISK_RECONNECT);
    }

    // Wipe Disk N from the menu bar, answered `answer`: the question's text.
    std::wstring WipeDisk(int disk, int answer)
    {
        testsupport::MessageBoxRecorder boxes(answer);
        SelectHeader(disk);
        m_frame->PostMessage(WM_COMMAND, ID_DYNAMIC_DISK_WIPE);
        EXPECT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        EXPECT_TRUE(WaitIdle());
        const std::vector<std::wstring> texts = boxes.Texts();
        EXPECT_EQ(1u, texts.size());
        return texts.empty() ? std::wstring() : texts[0];
    }

    std::wstring ListStatus(const wchar_t* title)
    {
        const int row = g_reportView->FindRow(IdOfReportRow(title));
        return row < 0 ? L"(no row)" : std::wstring(g_reportView->RowRecord(row)->m_statusText);
    }

    std::wstring DetailHolding(const wchar_t* words)
    {
        for (const std::wstring& line : Captions(m_frame->DetailsGroup()))
            if (Contains(line, words))
                return line;
        return std::wstring();
    }

    // Disk 2 of the missing-mirror set comes back and a device error stops its resynchronisation
    // at step 2: Data's copy there is left out of date, on a disk that serves.
    void LeaveDataOnDisk2OutOfDate();

    CAppOperationDialogs m_dialogs;
};

} // namespace

TEST_F(VolumeMembersTest, WipingOneMembersDiskLeavesARaid5VolumeFailedRedundancyAndTheNextWipeSaysItLosesItsData)
{
    LoadMapOf(kRaid5);
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    SilentScourSettings settings(0); // one pass of zeros: the question before the wipe is the only one
    NEalControl::ClearCallLog();
    const std::wstring first = WipeDisk(3, IDOK);
    EXPECT_TRUE(Contains(first, L"Shares (S) stays readable on Disks 1 and 2 without redundancy.")) << first;
    EXPECT_EQ(1, testsupport::EngineCalls(L"ScourDisk"));
    ASSERT_TRUE(testsupport::PumpUntil([] { return VolumeOn(3, L"Shares") == nullptr; }, kFlowTimeoutMs));

    // The list, the blocks, the side panel and Properties read the state the members leave.
    ASSERT_TRUE(
        testsupport::PumpUntil([this] { return ListStatus(L"Shares (S)") == L"Failed Redundancy"; }, kFlowTimeoutMs))
        << testing::PrintToString(ListStatus(L"Shares (S)"));
    for (int disk : {1, 2}) {
        SCOPED_TRACE(disk);
        CDiskviewVolume* part = VolumeOn(disk, L"Shares");
        ASSERT_NE(nullptr, part);
        const std::wstring line = static_cast<LPCWSTR>(part->Line3());
        EXPECT_EQ(L"Failed Redundancy", line.substr(0, line.find(L" ("))) << line;
        ClickBlock(part);
        testsupport::PumpMessages();
        EXPECT_EQ(L"Status: Failed Redundancy", DetailHolding(L"Status:"));
        std::map<int, std::wstring> properties
            = ReadDialogOf(m_frame, ID_PARTITION_PROPERTIES, {IDC_VOLUME_STATUS, IDC_VOLUME_FILE_SYSTEM});
        EXPECT_EQ(L"Failed Redundancy", properties[IDC_VOLUME_STATUS]);
        EXPECT_TRUE(Contains(properties[IDC_VOLUME_FILE_SYSTEM],
                             L"A member of the volume was wiped or lost with its disk; the data is still readable "
                             L"from the other members."))
            << properties[IDC_VOLUME_FILE_SYSTEM];
    }

    // Delete still says that the data it would lose is readable; Cancel keeps it.
    {
        ClickBlock(VolumeOn(1, L"Shares"));
        testsupport::PumpMessages();
        ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::Delete));
        testsupport::MessageBoxRecorder boxes(IDCANCEL);
        m_frame->PostMessage(WM_COMMAND, ID_VOLUME_DELETE);
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        ASSERT_TRUE(WaitIdle());
        const std::vector<std::wstring> texts = boxes.Texts();
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(0u,
                  texts[0].find(L"Shares (S) lost a member that was wiped or lost with its disk, but its data is "
                                L"still readable from the other members: deleting the volume loses that data.\n\n"))
            << testing::PrintToString(texts[0]);
        EXPECT_NE(nullptr, VolumeOn(1, L"Shares"));
    }

    // The second wipe would take the data: the question says so, and Cancel wipes nothing.
    NEalControl::ClearCallLog();
    const std::wstring second = WipeDisk(2, IDCANCEL);
    EXPECT_TRUE(Contains(second, L"Shares (S) on Disks 1 and 2 loses all its data.")) << second;
    EXPECT_FALSE(Contains(second, L"stays readable")) << second;
    EXPECT_EQ(0, testsupport::EngineCalls(L"ScourDisk"));
}

TEST_F(VolumeMembersTest, AddMirrorIsNotOfferedOnAVolumeWhoseDiskIsOffline)
{
    LoadMapOf(kOffline);
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    CDiskviewVolume* papers = VolumeOn(1, L"Papers");
    ASSERT_NE(nullptr, papers);
    ClickBlock(papers);
    testsupport::PumpMessages();
    ASSERT_TRUE(papers->IsSelected());
    EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::AddMirror));
    EXPECT_FALSE(Holds(LinkIds(m_frame->CommandGroup()), IDS_LINK_ADD_MIRROR));
    EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::ExtendVolume));

    // Reached anyway, it says why and asks the engine for nothing.
    testsupport::MessageBoxRecorder boxes(IDOK);
    NEalControl::ClearCallLog();
    g_diskView->AddMirror();
    ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::wstring> texts = boxes.Texts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_TRUE(Contains(texts[0], L"Papers (P)")) << testing::PrintToString(texts[0]);
    EXPECT_TRUE(Contains(texts[0], L"Disk 1")) << testing::PrintToString(texts[0]);
    EXPECT_EQ(0, testsupport::EngineCalls(L"AddMirrorToVolume"));
}

// Data (V), mirrored over Disks 1 and 2 while Disk 2 is missing (dynamic-mirror-missing.txt):
// Disk 1, its readable half, is wiped, then Disk 2 comes back. The half on Disk 1 is gone: no
// question names a disk for it, and Remove Mirror from the block or from the list takes it.
TEST_F(VolumeMembersTest, AMirrorWhoseReadableHalfWasWipedLosesTheGoneHalfFromItsBlockAndFromTheList)
{
    const std::wstring fixture = testsupport::DiskSetFixtureText(L"dynamic-mirror-missing.txt");
    ASSERT_FALSE(fixture.empty());
    LoadMapOf(fixture.c_str());
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    SilentScourSettings settings(0);
    const std::wstring wipe = WipeDisk(1, IDOK);
    EXPECT_TRUE(Contains(wipe, L"Data (V) on Disks 1 and 2 loses all its data.")) << wipe;
    ASSERT_TRUE(testsupport::PumpUntil([] { return VolumeOn(1, L"Data") == nullptr; }, kFlowTimeoutMs));

    ReconnectDisk(2);
    ASSERT_TRUE(testsupport::PumpUntil(
        [] { return RowOfDisk(2) != nullptr && RowOfDisk(2)->GetDriveState() != hvdv::eStateMissing; },
        kFlowTimeoutMs));
    ASSERT_TRUE(WaitIdle());
    // The copy kept missed the writes the wiped half took while Disk 2 was away: the question says
    // so of it.
    const std::wstring question = L"The half of Data (V) that was wiped or lost with its disk will be removed; the "
                                  L"volume stays on Disk 2 without a mirror. Warning: the copy on Disk 2 is out of "
                                  L"date: it does not hold the writes made while its disk was away.\n\nDo you want "
                                  L"to remove the mirror?";

    // From the block: the question names the half that is gone and the disk that keeps the
    // volume; Cancel keeps the mirror.
    {
        CDiskviewVolume* half = VolumeOn(2, L"Data");
        ASSERT_NE(nullptr, half);
        ClickBlock(half);
        testsupport::PumpMessages();
        ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::RemoveMirror));
        testsupport::MessageBoxRecorder boxes(IDCANCEL);
        NEalControl::ClearCallLog();
        m_frame->PostMessage(WM_COMMAND, ID_MIRROR_REMOVE);
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        ASSERT_TRUE(WaitIdle());
        const std::vector<std::wstring> texts = boxes.Texts();
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(question, texts[0]);
        EXPECT_EQ(0, testsupport::EngineCalls(L"RemoveMirrorFromVolume"));
        EXPECT_EQ(hvdv::eMirroredVolume, VolumeOn(2, L"Data")->GetType());
    }

    // From the list row: the same question, and OK leaves Data (V) a simple volume on Disk 2.
    {
        ClickReportRow(L"Data (V)");
        testsupport::MessageBoxRecorder boxes(IDOK);
        NEalControl::ClearCallLog();
        m_frame->PostMessage(WM_COMMAND, ID_MIRROR_REMOVE);
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        ASSERT_TRUE(testsupport::PumpUntil([] { return testsupport::EngineCalls(L"RemoveMirrorFromVolume") > 0; },
                                           kFlowTimeoutMs));
        ASSERT_TRUE(WaitIdle());
        const std::vector<std::wstring> texts = boxes.Texts();
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(question, texts[0]);
        ASSERT_TRUE(testsupport::PumpUntil(
            [] { return VolumeOn(2, L"Data") != nullptr && VolumeOn(2, L"Data")->GetType() == hvdv::eVolumePart; },
            kFlowTimeoutMs));
        EXPECT_EQ(hvdv::eStateHealthy, VolumeOn(2, L"Data")->GetState());
    }
}

// Data (V), mirrored over Disks 1 and 2 while Disk 2 is missing: Disk 2 comes back and its copy
// is brought up to date. Meanwhile the blocks, the list and Properties show it with its
// progress, the mirror is not broken and its current copy stays.
TEST_F(VolumeMembersTest, AReturnedMirrorCopyShowsItsResynchronisationAndKeepsTheCurrentCopyUntilItEnds)
{
    const std::wstring fixture = testsupport::DiskSetFixtureText(L"dynamic-mirror-missing.txt");
    ASSERT_FALSE(fixture.empty());
    LoadMapOf(fixture.c_str());
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    HeldStep resync(L"Resynchronise", 3, 20000);
    ReconnectDisk(2);
    ASSERT_TRUE(resync.WaitHeld(kFlowTimeoutMs));
    ASSERT_TRUE(
        testsupport::PumpUntil([this] { return Contains(ListStatus(L"Data (V)"), L"Resynching: "); }, kFlowTimeoutMs))
        << testing::PrintToString(ListStatus(L"Data (V)"));
    CDiskviewVolume* current = VolumeOn(1, L"Data");
    ASSERT_NE(nullptr, current);
    EXPECT_TRUE(Contains(static_cast<LPCWSTR>(current->Line3()), L"Resynching: "));
    ClickBlock(current);
    testsupport::PumpMessages();
    EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::BreakMirror));
    EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::RemoveMirror));
    std::map<int, std::wstring> properties
        = ReadDialogOf(m_frame, ID_PARTITION_PROPERTIES, {IDC_VOLUME_STATUS, IDC_VOLUME_FILE_SYSTEM});
    EXPECT_TRUE(Contains(properties[IDC_VOLUME_STATUS], L"Resynching: ")) << properties[IDC_VOLUME_STATUS];
    EXPECT_TRUE(Contains(properties[IDC_VOLUME_FILE_SYSTEM], L"The copy on Disk 2 is being resynchronised"))
        << properties[IDC_VOLUME_FILE_SYSTEM];

    // Reached anyway, Remove Mirror of the current copy says why and changes nothing.
    {
        testsupport::MessageBoxRecorder boxes(IDOK);
        NEalControl::ClearCallLog();
        g_diskView->RemoveMirrorFromVolume();
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        ASSERT_TRUE(testsupport::PumpUntil([] { return !RowOfDisk(1)->IsThreadActive(); }, kFlowTimeoutMs));
        const std::vector<std::wstring> texts = boxes.Texts();
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(0u, texts[0].find(L"The copy of Data (V) on Disk 2 is being resynchronised")) << texts[0];
        EXPECT_EQ(0, testsupport::EngineCalls(L"RemoveMirrorFromVolume"));
    }

    // Delete from the block of the copy being resynchronised: its disk is healthy and the copy
    // out of date, and the question says so, not that the disk is lost. Cancel keeps the volume.
    {
        testsupport::MessageBoxRecorder boxes(IDCANCEL);
        NEalControl::ClearCallLog();
        CDiskviewVolume* copy = VolumeOn(2, L"Data");
        ASSERT_NE(nullptr, copy);
        ClickBlock(copy);
        testsupport::PumpMessages();
        m_frame->PostMessage(WM_COMMAND, ID_MIRROR_DELETE);
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        ASSERT_TRUE(testsupport::PumpUntil([] { return !RowOfDisk(2)->IsThreadActive(); }, kFlowTimeoutMs));
        const std::vector<std::wstring> texts = boxes.Texts();
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(0u,
                  texts[0].find(L"This copy of Data (V), on Disk 2, is being resynchronised and not yet current, "
                                L"but deleting it deletes the whole volume: the current copy on Disk 1 is lost "
                                L"too.\n\n"))
            << testing::PrintToString(texts[0]);
        EXPECT_FALSE(Contains(texts[0], L"missing or has failed")) << texts[0];
        EXPECT_EQ(0, testsupport::EngineCalls(L"DeleteVolume"));
    }

    // Once the resynchronisation ends, the list, the blocks of both halves, the side panel and
    // Properties read the mirror healthy again, with no percentage left behind.
    resync.Release();
    ASSERT_TRUE(testsupport::PumpUntil([this] { return ListStatus(L"Data (V)") == L"Healthy"; }, kFlowTimeoutMs))
        << testing::PrintToString(ListStatus(L"Data (V)"));
    for (int disk : {1, 2}) {
        SCOPED_TRACE(disk);
        ASSERT_TRUE(testsupport::PumpUntil(
            [disk] {
                CDiskviewVolume* part = VolumeOn(disk, L"Data");
                return part && !Contains(static_cast<LPCWSTR>(part->Line3()), L"Resynching");
            },
            kFlowTimeoutMs));
        CDiskviewVolume* part = VolumeOn(disk, L"Data");
        ASSERT_NE(nullptr, part);
        const std::wstring line = static_cast<LPCWSTR>(part->Line3());
        EXPECT_EQ(L"Healthy", line.substr(0, line.find(L" ("))) << line;
        ClickBlock(part);
        testsupport::PumpMessages();
        EXPECT_EQ(L"Status: Healthy", DetailHolding(L"Status:"));
        properties = ReadDialogOf(m_frame, ID_PARTITION_PROPERTIES, {IDC_VOLUME_STATUS});
        EXPECT_EQ(L"Healthy", properties[IDC_VOLUME_STATUS]);
    }
    EXPECT_EQ(L"Healthy", ListStatus(L"Data (V)"));
}

namespace {

// Data (V), mirrored over Disks 1 and 2; Disk 1 left first, so its copy missed what was written
// on Disk 2 since.
const wchar_t kFirstHalfAway[] = L"volume id=data type=mirrored fs=NTFS label=Data letter=V used=5G\n"
                                 L"disk number=1 type=dynamic capacity=100G drivestate=7\n"
                                 L"part volume=data start=1M size=20G\n"
                                 L"disk number=2 type=dynamic capacity=100G\n"
                                 L"part volume=data start=1M size=20G\n";

// The status at the start of a block's third line.
std::wstring BlockStatus(int disk, const wchar_t* label)
{
    CDiskviewVolume* part = VolumeOn(disk, label);
    if (part == nullptr)
        return L"(no block)";
    const std::wstring line = static_cast<LPCWSTR>(part->Line3());
    return line.substr(0, line.find(L" ("));
}

int FailResyncAtStep2(void*, const wchar_t* operation, int step, int)
{
    return std::wstring(operation) == L"Resynchronise" && step == 2 ? 0 : 1;
}

} // namespace

void VolumeMembersTest::LeaveDataOnDisk2OutOfDate()
{
    NEalControl::SetStepHook(&FailResyncAtStep2, nullptr);
    ReconnectDisk(2);
    ASSERT_TRUE(testsupport::PumpUntil([] { return BlockStatus(2, L"Data") == L"Out of Date"; }, kFlowTimeoutMs))
        << testing::PrintToString(BlockStatus(2, L"Data"));
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(1, NEalControl::WaitForResyncs(kFlowTimeoutMs));
}

// Disk 2 leaves too while Disk 1, which left first, is away. Disk 1 comes back first: its copy is
// out of date, the mirror stays failed and nothing is copied from it. Once Disk 2 is back, Disk 1
// is brought up to date from it, never the other way.
TEST_F(VolumeMembersTest, TheCopyThatLeftFirstReadsOutOfDateAndIsRebuiltOnlyFromTheNewerOne)
{
    LoadMapOf(kFirstHalfAway);
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    HeldStep resync(L"Resynchronise", 3, 20000);
    ASSERT_NO_FATAL_FAILURE(TakeDiskAway(2));

    ReconnectDisk(1);
    ASSERT_TRUE(testsupport::PumpUntil([] { return BlockStatus(1, L"Data") == L"Out of Date"; }, kFlowTimeoutMs))
        << testing::PrintToString(BlockStatus(1, L"Data"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(resync.Reached());
    EXPECT_EQ(L"Failed", ListStatus(L"Data (V)"));

    ReconnectDisk(2);
    ASSERT_TRUE(resync.WaitHeld(kFlowTimeoutMs));
    ASSERT_TRUE(testsupport::PumpUntil([] { return BlockStatus(1, L"Data") == L"Resynching: 30%"; }, kFlowTimeoutMs))
        << testing::PrintToString(BlockStatus(1, L"Data"));
    std::vector<SVolumeMember> members;
    ASSERT_TRUE(VolumeOn(2, L"Data")->GetVolumeMembers(&members));
    ASSERT_EQ(2u, members.size());
    EXPECT_EQ(hvdv::eMemberResynchronising, members[0].state);
    EXPECT_EQ(hvdv::eMemberHealthy, members[1].state);
    resync.Release();
    ASSERT_TRUE(testsupport::PumpUntil([this] { return ListStatus(L"Data (V)") == L"Healthy"; }, kFlowTimeoutMs))
        << testing::PrintToString(ListStatus(L"Data (V)"));
}

// Disk 2 leaves while Disk 1, which left first, is away; Disk 1 comes back out of date. Remove
// Mirror on the block of the current copy, on the missing Disk 2, asks first: the copy there is
// the only current one, the writes Disk 1 missed are lost, Reconnect Disk 2 keeps them, and Cancel
// is the default. Cancel keeps the mirror; only OK removes the copy, leaving the older data.
TEST_F(VolumeMembersTest, RemoveMirrorOfTheOnlyCurrentCopyAsksFirstNamingTheWritesLost)
{
    LoadMapOf(kFirstHalfAway);
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    ASSERT_NO_FATAL_FAILURE(TakeDiskAway(2));
    ASSERT_NO_FATAL_FAILURE(ReconnectDisk(1));
    ASSERT_TRUE(testsupport::PumpUntil([] { return BlockStatus(1, L"Data") == L"Out of Date"; }, kFlowTimeoutMs))
        << testing::PrintToString(BlockStatus(1, L"Data"));
    ASSERT_TRUE(WaitIdle());

    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        CDiskviewVolume* current = VolumeOn(2, L"Data");
        ASSERT_NE(nullptr, current);
        ClickBlock(current);
        testsupport::PumpMessages();
        ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::RemoveMirror));
        testsupport::MessageBoxRecorder boxes(answer);
        NEalControl::ClearCallLog();
        m_frame->PostMessage(WM_COMMAND, ID_MIRROR_REMOVE);
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        if (answer == IDOK) {
            ASSERT_TRUE(testsupport::PumpUntil([] { return testsupport::EngineCalls(L"RemoveMirrorFromVolume") > 0; },
                                               kFlowTimeoutMs));
        }
        ASSERT_TRUE(WaitIdle());
        const std::vector<std::wstring> texts = boxes.Texts();
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(0u,
                  texts[0].find(L"The copy of Data (V) on Disk 2 is the only current one: the copy on Disk 1 "
                                L"missed the writes made while its disk was away. If the copy on Disk 2 is "
                                L"removed, those writes are lost"))
            << testing::PrintToString(texts[0]);
        EXPECT_TRUE(Contains(texts[0], L"Connect Disk 2 again and then reconnect it instead to keep them."))
            << texts[0];
        const UINT type = boxes.Types()[0];
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), type & MB_TYPEMASK);
        EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), type & MB_DEFMASK);
        EXPECT_EQ(answer == IDOK ? 1 : 0, testsupport::EngineCalls(L"RemoveMirrorFromVolume"));
    }
    ASSERT_TRUE(testsupport::PumpUntil(
        [] { return VolumeOn(1, L"Data") != nullptr && VolumeOn(1, L"Data")->GetType() == hvdv::eVolumePart; },
        kFlowTimeoutMs));
    EXPECT_EQ(nullptr, VolumeOn(2, L"Data"));
}

// Disk 2 leaves while Disk 1, which left first, is still missing: both disks are away. Remove
// Mirror on the block of the only current copy, on Disk 2, asks the question of the writes lost,
// and Enter, typed through the display as the user presses it, takes its default, Cancel: the
// mirror stays. The keys go to the main window (the display's focus), which passes them to the
// box, so the main window is brought to the front first.
TEST_F(VolumeMembersTest, EnterOnTheQuestionOfTheOnlyCurrentCopyWhileBothDisksAreAwayKeepsTheMirror)
{
    LoadMapOf(kFirstHalfAway);
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    ASSERT_NO_FATAL_FAILURE(TakeDiskAway(2));
    CDiskviewVolume* current = VolumeOn(2, L"Data");
    ASSERT_NE(nullptr, current);
    ClickBlock(current);
    testsupport::PumpMessages();
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::RemoveMirror));
    const HWND frame = m_frame->GetSafeHwnd();
    ::SetForegroundWindow(frame);
    testsupport::PumpMessages();
    NEalControl::ClearCallLog();
    m_frame->PostMessage(WM_COMMAND, ID_MIRROR_REMOVE);
    const HWND box = WaitForWorkerDialog();
    ASSERT_NE(nullptr, box);
    wchar_t text[2048] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 2048);
    EXPECT_EQ(0u,
              std::wstring(text).find(L"The copy of Data (V) on Disk 2 is the only current one: the copy on Disk 1 "
                                      L"missed the writes made while its disk was away. If the copy on Disk 2 is "
                                      L"removed, those writes are lost"))
        << testing::PrintToString(std::wstring(text));
    EXPECT_TRUE(Contains(text, L"Warning: Disk 1 is missing; the copy kept there cannot be read.")) << text;
    testsupport::PressKeysAt(frame, {VK_RETURN});
    // A box the keys never reached is closed by hand, so the test ends; the checks below fail.
    if (!testsupport::PumpUntil([box] { return !::IsWindow(box); }, 5000))
        ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(testsupport::PumpUntil([box] { return !::IsWindow(box); }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(0, testsupport::EngineCalls(L"RemoveMirrorFromVolume"));
    ASSERT_NE(nullptr, VolumeOn(2, L"Data"));
    EXPECT_EQ(hvdv::eMirroredVolume, VolumeOn(2, L"Data")->GetType());
    ASSERT_NE(nullptr, VolumeOn(1, L"Data"));
    EXPECT_EQ(hvdv::eMirroredVolume, VolumeOn(1, L"Data")->GetType());
}

// A resynchronisation that a device error stopped leaves its copy out of date; Reactivate starts
// it anew, and the blocks and the list show it and follow it to its end.
TEST_F(VolumeMembersTest, ReactivatingAStoppedResynchronisationShowsItAndFollowsItToItsEnd)
{
    const std::wstring fixture = testsupport::DiskSetFixtureText(L"dynamic-mirror-missing.txt");
    ASSERT_FALSE(fixture.empty());
    LoadMapOf(fixture.c_str());
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    ASSERT_NO_FATAL_FAILURE(LeaveDataOnDisk2OutOfDate());
    EXPECT_EQ(L"Failed Redundancy", ListStatus(L"Data (V)"));

    HeldStep resync(L"Resynchronise", 3, 20000);
    ClickBlock(VolumeOn(1, L"Data"));
    testsupport::PumpMessages();
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::RestartVolume));
    m_frame->PostMessage(WM_COMMAND, ID_VOLUME_REACTIVATE);
    ASSERT_TRUE(resync.WaitHeld(kFlowTimeoutMs));
    ASSERT_TRUE(
        testsupport::PumpUntil([this] { return Contains(ListStatus(L"Data (V)"), L"Resynching: "); }, kFlowTimeoutMs))
        << testing::PrintToString(ListStatus(L"Data (V)"));
    for (int disk : {1, 2})
        EXPECT_EQ(L"Resynching: 30%", BlockStatus(disk, L"Data")) << disk;
    resync.Release();
    ASSERT_TRUE(testsupport::PumpUntil([this] { return ListStatus(L"Data (V)") == L"Healthy"; }, kFlowTimeoutMs))
        << testing::PrintToString(ListStatus(L"Data (V)"));
    for (int disk : {1, 2}) {
        ASSERT_TRUE(testsupport::PumpUntil([disk] { return BlockStatus(disk, L"Data") == L"Healthy"; }, kFlowTimeoutMs))
            << disk << " " << testing::PrintToString(BlockStatus(disk, L"Data"));
    }
}

// The copy a stopped resynchronisation left out of date is on a disk that serves: its block's
// Properties and the side panel say it missed writes and that Reactivate brings it up to date, not
// that it is lost, and Reactivate from that block does so.
TEST_F(VolumeMembersTest, AnOutOfDateCopySaysItMissedWritesAndReactivateFromItsBlockBringsItUpToDate)
{
    const std::wstring fixture = testsupport::DiskSetFixtureText(L"dynamic-mirror-missing.txt");
    ASSERT_FALSE(fixture.empty());
    LoadMapOf(fixture.c_str());
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    ASSERT_NO_FATAL_FAILURE(LeaveDataOnDisk2OutOfDate());
    NEalControl::SetStepHook(nullptr, nullptr);

    ClickBlock(VolumeOn(2, L"Data"));
    testsupport::PumpMessages();
    const std::wstring note = L"The copy on Disk 2 is out of date: it missed writes";
    EXPECT_TRUE(Contains(DetailHolding(L"Disk 2"), note)) << testing::PrintToString(DetailHolding(L"Disk 2"));
    std::map<int, std::wstring> properties
        = ReadDialogOf(m_frame, ID_PARTITION_PROPERTIES, {IDC_VOLUME_STATUS, IDC_VOLUME_FILE_SYSTEM});
    EXPECT_TRUE(Contains(properties[IDC_VOLUME_FILE_SYSTEM], note)) << properties[IDC_VOLUME_FILE_SYSTEM];
    EXPECT_TRUE(Contains(properties[IDC_VOLUME_FILE_SYSTEM], L"Reactivate")) << properties[IDC_VOLUME_FILE_SYSTEM];
    EXPECT_FALSE(Contains(properties[IDC_VOLUME_FILE_SYSTEM], L"is lost")) << properties[IDC_VOLUME_FILE_SYSTEM];

    ClickBlock(VolumeOn(2, L"Data"));
    testsupport::PumpMessages();
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::RestartVolume));
    // The block's menu offers what the side panel tells, on either half.
    for (int disk : {2, 1}) {
        SCOPED_TRACE(disk);
        ClickBlock(VolumeOn(disk, L"Data"));
        testsupport::PumpMessages();
        EXPECT_TRUE(Holds(LinkIds(m_frame->CommandGroup()), IDS_LINK_REACTIVATE_VOLUME));
        HMENU menu = g_diskView->LoadContextMenu();
        ASSERT_NE(nullptr, menu);
        const UINT state = ::GetMenuState(::GetSubMenu(menu, 0), ID_VOLUME_REACTIVATE, MF_BYCOMMAND);
        ::DestroyMenu(menu);
        EXPECT_TRUE(state != static_cast<UINT>(-1) && (state & MF_GRAYED) == 0) << state;
    }
    ClickBlock(VolumeOn(2, L"Data"));
    testsupport::PumpMessages();
    m_frame->PostMessage(WM_COMMAND, ID_VOLUME_REACTIVATE);
    ASSERT_TRUE(testsupport::PumpUntil([this] { return ListStatus(L"Data (V)") == L"Healthy"; }, kFlowTimeoutMs))
        << testing::PrintToString(ListStatus(L"Data (V)"));
    ASSERT_TRUE(testsupport::PumpUntil([] { return BlockStatus(2, L"Data") == L"Healthy"; }, kFlowTimeoutMs))
        << testing::PrintToString(BlockStatus(2, L"Data"));
}

// From the wipe's first written step, the RAID-5 volume it takes a member of reads as the question
// said, everywhere, while the wipe still runs.
TEST_F(VolumeMembersTest, AWipeUnderWayShowsTheVolumeItTakesAMemberOfAtOnce)
{
    LoadMapOf(kRaid5);
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    SilentScourSettings settings(0);
    // Held far longer than the views are waited for: they show it while the wipe still runs.
    const DWORD kShownWithinMs = 10000;
    HeldStep wipe(L"ScourDisk", 1, 60000);
    testsupport::MessageBoxRecorder boxes(IDOK);
    SelectHeader(3);
    m_frame->PostMessage(WM_COMMAND, ID_DYNAMIC_DISK_WIPE);
    ASSERT_TRUE(wipe.WaitHeld(kFlowTimeoutMs));
    ASSERT_TRUE(
        testsupport::PumpUntil([this] { return ListStatus(L"Shares (S)") == L"Failed Redundancy"; }, kShownWithinMs))
        << testing::PrintToString(ListStatus(L"Shares (S)"));
    for (int disk : {1, 2})
        ASSERT_TRUE(testsupport::PumpUntil([disk] { return BlockStatus(disk, L"Shares") == L"Failed Redundancy"; },
                                           kShownWithinMs))
            << disk << " " << testing::PrintToString(BlockStatus(disk, L"Shares"));
    EXPECT_EQ(1, NEalControl::Counters().operationsRunning); // the wipe is still held
    wipe.Release();
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(testsupport::PumpUntil([] { return VolumeOn(3, L"Shares") == nullptr; }, kFlowTimeoutMs));
    EXPECT_EQ(L"Failed Redundancy", ListStatus(L"Shares (S)"));
}

namespace {

// Scratch (T), a simple volume with 12 GB of data on Disk 1, beside an empty Disk 2.
const wchar_t kScratchAlone[] = L"volume id=t type=simple fs=NTFS label=Scratch letter=T used=12G\n"
                                L"disk number=1 type=dynamic capacity=100G\npart volume=t start=1M size=20G\n"
                                L"disk number=2 type=dynamic capacity=100G\n";

} // namespace

// A mirror added to Scratch (T) holds none of its data yet: its new half on Disk 2 is brought up to
// date from Disk 1, and the blocks and the list follow it to its end. Meanwhile Break Mirror and
// Remove Mirror of the source are not offered and, reached anyway, Break Mirror says why; Wipe
// Disk of the source says the volume loses its data. Once the copy is current the mirror breaks.
TEST_F(VolumeMembersTest, ANewMirrorHalfIsFollowedToTheEndOfItsResynchronisationBeforeTheMirrorBreaks)
{
    LoadMapOf(kScratchAlone);
    CMirrorOnDisk2Dialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    SilentScourSettings settings(0); // one pass of zeros: the question before the wipe is the only one
    HeldStep resync(L"Resynchronise", 3, 20000);
    ClickBlock(VolumeOn(1, L"Scratch"));
    testsupport::PumpMessages();
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::AddMirror));
    m_frame->PostMessage(WM_COMMAND, ID_VOLUME_ADD_MIRROR);
    ASSERT_TRUE(resync.WaitHeld(kFlowTimeoutMs));
    for (int disk : {1, 2})
        ASSERT_TRUE(testsupport::PumpUntil([disk] { return BlockStatus(disk, L"Scratch") == L"Resynching: 30%"; },
                                           kFlowTimeoutMs))
            << disk << " " << testing::PrintToString(BlockStatus(disk, L"Scratch"));
    ASSERT_TRUE(testsupport::PumpUntil([this] { return Contains(ListStatus(L"Scratch (T)"), L"Resynching: "); },
                                       kFlowTimeoutMs))
        << testing::PrintToString(ListStatus(L"Scratch (T)"));
    ASSERT_TRUE(WaitIdle());

    ClickBlock(VolumeOn(1, L"Scratch"));
    testsupport::PumpMessages();
    EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::BreakMirror));
    EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::RemoveMirror));
    {
        testsupport::MessageBoxRecorder boxes(IDOK);
        NEalControl::ClearCallLog();
        g_diskView->BreakMirroredVolume();
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        ASSERT_TRUE(testsupport::PumpUntil([] { return !RowOfDisk(1)->IsThreadActive(); }, kFlowTimeoutMs));
        const std::vector<std::wstring> texts = boxes.Texts();
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(0u, texts[0].find(L"The copy of Scratch (T) on Disk 2 is being resynchronised (30% done)"))
            << testing::PrintToString(texts[0]);
        EXPECT_EQ(0, testsupport::EngineCalls(L"BreakMirroredVolume"));
    }
    NEalControl::ClearCallLog();
    const std::wstring wipe = WipeDisk(1, IDCANCEL);
    EXPECT_TRUE(Contains(wipe, L"Scratch (T) on Disks 1 and 2 loses all its data.")) << wipe;
    EXPECT_FALSE(Contains(wipe, L"stays readable")) << wipe;
    EXPECT_EQ(0, testsupport::EngineCalls(L"ScourDisk"));

    resync.Release();
    ASSERT_TRUE(testsupport::PumpUntil([this] { return ListStatus(L"Scratch (T)") == L"Healthy"; }, kFlowTimeoutMs))
        << testing::PrintToString(ListStatus(L"Scratch (T)"));
    for (int disk : {1, 2})
        ASSERT_TRUE(
            testsupport::PumpUntil([disk] { return BlockStatus(disk, L"Scratch") == L"Healthy"; }, kFlowTimeoutMs))
            << disk << " " << testing::PrintToString(BlockStatus(disk, L"Scratch"));
    ClickBlock(VolumeOn(1, L"Scratch"));
    testsupport::PumpMessages();
    EXPECT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::BreakMirror));
}

namespace {

// Shares (S), RAID-5 over four dynamic disks; Disk 4 left first, so its member missed what was
// written on the others since.
const wchar_t kRaid5FourthAway[] = L"volume id=shares type=raid5 fs=NTFS label=Shares letter=S used=40G\n"
                                   L"disk number=1 type=dynamic capacity=500G\n"
                                   L"part volume=shares start=1M size=100G\n"
                                   L"disk number=2 type=dynamic capacity=500G\n"
                                   L"part volume=shares start=1M size=100G\n"
                                   L"disk number=3 type=dynamic capacity=500G\n"
                                   L"part volume=shares start=1M size=100G\n"
                                   L"disk number=4 type=dynamic capacity=500G drivestate=7\n"
                                   L"part volume=shares start=1M size=100G\n";

size_t Occurrences(const std::wstring& text, const std::wstring& words)
{
    size_t count = 0;
    for (size_t at = text.find(words); at != std::wstring::npos; at = text.find(words, at + words.size()))
        ++count;
    return count;
}

} // namespace

// Disk 3 leaves while Disk 4 is away, then Disk 4 comes back: its member is out of date and waits
// for Disk 3's. The volume says once that its data cannot be read, and for each member what
// brings it back: Disk 3 connected again and reconnected, Disk 4's member brought up to date once
// Disk 3 is back (no Reconnect of Disk 4, which is already there).
TEST_F(VolumeMembersTest, AnUnreadableRaid5SaysOnceThatItCannotBeReadAndWhatHelpsEachMember)
{
    LoadMapOf(kRaid5FourthAway);
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    ASSERT_NO_FATAL_FAILURE(TakeDiskAway(3));
    ReconnectDisk(4);
    ASSERT_TRUE(testsupport::PumpUntil([] { return BlockStatus(4, L"Shares") == L"Out of Date"; }, kFlowTimeoutMs))
        << testing::PrintToString(BlockStatus(4, L"Shares"));
    ASSERT_TRUE(WaitIdle());

    ClickBlock(VolumeOn(1, L"Shares"));
    testsupport::PumpMessages();
    const std::map<int, std::wstring> properties
        = ReadDialogOf(m_frame, ID_PARTITION_PROPERTIES, {IDC_VOLUME_FILE_SYSTEM});
    const std::wstring note = properties.at(IDC_VOLUME_FILE_SYSTEM);
    EXPECT_EQ(1u, Occurrences(note, L"The volume's data cannot be read")) << note;
    EXPECT_TRUE(Contains(note,
                         L"Its member on Disk 3 is missing. Once Disk 3 is connected again, reconnect it to "
                         L"bring it back."))
        << note;
    EXPECT_TRUE(Contains(note,
                         L"Its member on Disk 4 is out of date (it missed writes the other members took): it is "
                         L"brought up to date from the other members once Disk 3 is back."))
        << note;
    EXPECT_FALSE(Contains(note, L"Reconnect Disk 4")) << note;
}
