#include "EngineFixture.h"
#include "HeldStep.h"

#include <atomic>
#include <set>
#include <thread>

using namespace hvdv;

namespace {

const wchar_t kTwoDisks[] =
    L"disk number=2 type=basic capacity=40G\n"
    L"partition start=1M size=10G fs=NTFS label=Left letter=L used=2G\n"
    L"partition start=20G size=10G fs=NTFS label=Left2 letter=M used=2G\n"
    L"disk number=5 type=basic capacity=40G\n"
    L"partition start=1M size=10G fs=NTFS label=Right letter=R used=1G\n";

struct SFormatRun {
    int drive;
    int result = -1;
    DWORD thread = 0;
    CRecordingEal eal;
    void Run()
    {
        thread = GetCurrentThreadId();
        eal.ResetPointer(drive, eBasicDrive, 0, eBasicPrimary, 0);
        result = eal.Format(L"New", L"NTFS", 0, 1, 0, 1);
    }
};

} // namespace

TEST_F(EngineTest, OperationsOnTwoDrivesRunTogetherAndABusyEntryRefuses)
{
    Load(kTwoDisks);
    HeldStep latch(L"Format", 0);
    SFormatRun left, right;
    left.drive = 2;
    right.drive = 5;
    std::thread a([&] { left.Run(); });
    std::thread b([&] { right.Run(); });
    // Both formats are inside the engine at the same time.
    EXPECT_TRUE(testsupport::PumpUntil([&latch] { return latch.Holds() == 2; }, 10000));
    EXPECT_EQ(2, NEalControl::Counters().formatsRunning);

    // The entry being formatted refuses a second operation; its neighbour does not.
    CRecordingEal busy, neighbour;
    busy.ResetPointer(2, eBasicDrive, 0, eBasicPrimary, 0);
    EXPECT_EQ(0, busy.SetVolumeLabelW(L"Other"));
    EXPECT_EQ(CEal::eBusy, busy.errors.at(0).second);
    neighbour.ResetPointer(2, eBasicDrive, 1, eBasicPrimary, 0);
    EXPECT_EQ(1, neighbour.SetVolumeLabelW(L"Other"));
    // A whole-disk operation waits for no one: it is refused.
    CRecordingEal disk;
    disk.ResetPointer(5, eBasicDrive);
    EXPECT_EQ(0, disk.ScourDisk(eWipeZeroes));
    EXPECT_EQ(CEal::eBusy, disk.errors.at(0).second);

    latch.Release();
    a.join();
    b.join();
    NEalControl::SetStepHook(nullptr, nullptr);
    EXPECT_EQ(1, left.result);
    EXPECT_EQ(1, right.result);
    EXPECT_EQ(left.thread, left.eal.callbackThread);
    EXPECT_EQ(right.thread, right.eal.callbackThread);
    EXPECT_EQ(2, NEalControl::Counters().maxFormatsRunning);
    EXPECT_EQ(0, NEalControl::Counters().formatsRunning);
    EXPECT_EQ(0, NEalControl::Counters().operationsRunning);
    EXPECT_STREQ(L"New", busy.GetVolumeLabel());
}

TEST_F(EngineTest, AFailedStepFailsTheOperation)
{
    Load(kTwoDisks);
    NEalControl::SetStepHook([](void*, const wchar_t* op, int step, int) -> int { return wcscmp(op, L"Defrag") || step != 3; }, nullptr);
    CRecordingEal eal;
    eal.ResetPointer(2, eBasicDrive, 0, eBasicPrimary, 0);
    EXPECT_EQ(0, eal.Defrag());
    EXPECT_EQ(4u, eal.calls.size());  // start and three steps
    EXPECT_EQ((std::vector<std::pair<int, long>>{{CEal::eResult, CEal::eSystemError}}), eal.errors);
    NEalControl::SetStepHook(nullptr, nullptr);
}

TEST_F(EngineTest, LetterPoolHandsEachLetterToOneThread)
{
    Load(kTwoDisks);
    const std::vector<wchar_t> free = CEal::GetUnusedDriveLetter();
    ASSERT_EQ(21u, free.size());  // C..Z less L, M and R
    std::vector<wchar_t> got[2];
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto grab = [&](int slot) {
        WaitForSingleObject(go, 10000);
        for (int round = 0; round < 3; ++round)
            for (wchar_t c = L'C'; c <= L'Z'; ++c)
                if (CEal::PreSaveUnusedDriveLetter(c)) got[slot].push_back(c);
    };
    std::thread a(grab, 0), b(grab, 1);
    SetEvent(go);
    a.join();
    b.join();
    CloseHandle(go);
    std::multiset<wchar_t> all(got[0].begin(), got[0].end());
    all.insert(got[1].begin(), got[1].end());
    EXPECT_EQ(std::multiset<wchar_t>(free.begin(), free.end()), all);
    EXPECT_TRUE(CEal::GetUnusedDriveLetter().empty());
    EXPECT_EQ(21, NEalControl::Counters().reservedLetters);
    // A reserved letter is refused to others' pre-save but can be given by its holder.
    CRecordingEal left;
    left.ResetPointer(2, eBasicDrive, 0, eBasicPrimary, 0);
    EXPECT_EQ(1, left.AssignDriveLetter(free[0]));
    for (wchar_t c : free) CEal::FreePreSaveUnusedDriveLetter(c);
    EXPECT_EQ(0, NEalControl::Counters().reservedLetters);
    EXPECT_EQ(0, CEal::FreePreSaveUnusedDriveLetter(free[1]));
    // C went to the left volume, whose L came free.
    std::vector<wchar_t> now = CEal::GetUnusedDriveLetter();
    EXPECT_EQ(now.end(), std::find(now.begin(), now.end(), free[0]));
    EXPECT_NE(now.end(), std::find(now.begin(), now.end(), L'L'));
    EXPECT_EQ(21u, now.size());
}

TEST_F(EngineTest, RescanAppliesQueuedChangesAndKeepsIdentities)
{
    Load(kTwoDisks);
    CEal right, rightPart, leftPart, leftGap;
    right.ResetPointer(5, eBasicDrive);
    rightPart.ResetPointer(5, eBasicDrive, 0, eBasicPrimary, 0);
    leftPart.ResetPointer(2, eBasicDrive, 1, eBasicPrimary, 0);
    leftGap.ResetPointer(2, eBasicDrive, 0, eBasicUnallocated, 0);

    std::wstring error;
    ASSERT_TRUE(NEalControl::QueueDiskArrival(L"disk number=1 type=gpt capacity=8G\npartition start=1M size=1G letter=L\n", &error));
    NEalControl::QueueDiskRemoval(5);
    EXPECT_EQ(2, CEal::GetDriveCount());  // nothing happens before the rescan
    ASSERT_EQ(1, CEal::Rescan(0));
    EXPECT_EQ(1, NEalControl::Counters().rescans);
    ASSERT_EQ(2, CEal::GetDriveCount());
    EXPECT_EQ(2, CEal::GetDriveNumber(0, 0));
    EXPECT_EQ(1, CEal::GetDriveNumber(1, 0));
    EXPECT_EQ(eGptDrive, CEal::GetDriveTypeW(1, 0));
    EXPECT_FALSE(right.CheckValidity());
    EXPECT_FALSE(rightPart.CheckValidity());
    CEal arrivedPart;
    ASSERT_TRUE(arrivedPart.ResetPointer(1, eGptDrive, 0, eGptPrimary, 0));
    EXPECT_EQ(0, arrivedPart.GetDriveLetter());  // L belongs to a volume that was here first

    // Delete the first partition: the second moves from index 1 to index 0 and a fresh
    // object bound by the new index means the same entry as the old one.
    CRecordingEal first;
    first.ResetPointer(2, eBasicDrive, 0, eBasicPrimary, 0);
    ASSERT_EQ(1, first.DeletePartition());
    ASSERT_EQ(1, CEal::Rescan(0));
    CEal moved;
    ASSERT_TRUE(moved.ResetPointer(2, eBasicDrive, 0, eBasicPrimary, 0));
    EXPECT_TRUE(moved.Compare(&leftPart));
    EXPECT_STREQ(L"Left2", leftPart.GetVolumeLabel());
    // The unallocated region that grew over the deleted partition kept its identity.
    CEal grown;
    ASSERT_TRUE(grown.ResetPointer(2, eBasicDrive, 0, eBasicUnallocated, 0));
    EXPECT_TRUE(grown.Compare(&leftGap));
    EXPECT_EQ(1LL << 20, grown.GetRegionStart());
    EXPECT_FALSE(grown.Compare(&moved));
    EXPECT_FALSE(grown.Compare(nullptr));
}

TEST_F(EngineTest, StopWhileAnOperationRunsIsSafe)
{
    Load(kTwoDisks);
    HeldStep latch(L"Format", 0);
    SFormatRun run;
    run.drive = 2;
    std::thread worker([&] { run.Run(); });
    ASSERT_TRUE(latch.WaitHeld());
    NEal::DeinitHVDIEngine();
    latch.Release();
    worker.join();
    NEalControl::SetStepHook(nullptr, nullptr);
    EXPECT_EQ(0, run.result);
    EXPECT_EQ(CEal::eNoEntry, run.eal.errors.at(0).second);
    EXPECT_EQ(0, CEal::GetDriveCount());
    EXPECT_EQ(0, NEalControl::Counters().operationsRunning);
}

// An operation on a volume holds all of it, whichever part it was started on: while it runs, a
// format started from another part of the same volume is refused as busy; once it has ended,
// the same format goes through.
TEST_F(EngineTest, AnOperationOnAVolumeHoldsEveryPartOfIt)
{
    struct SRow {
        const wchar_t* operation;
        std::function<int(CRecordingEal&)> run;
    } rows[] = {
        {L"CheckDisk", [](CRecordingEal& e) { return e.CheckDisk(); }},
        {L"Defrag", [](CRecordingEal& e) { return e.Defrag(); }},
        {L"Format", [](CRecordingEal& e) { return e.Format(L"Span", L"NTFS", 0, 1, 0, 1); }},
        {L"ScourPartition", [](CRecordingEal& e) { return e.ScourPartition(eWipeZeroes, 1); }},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(Narrow(row.operation));
        Load(L"volume id=v type=spanned fs=NTFS label=Span letter=S used=1G\n"
             L"disk number=2 type=dynamic capacity=40G\npart volume=v start=1M size=10G\n"
             L"disk number=3 type=dynamic capacity=40G\npart volume=v start=1M size=10G\n");
        int result = -1;
        {
            HeldStep latch(row.operation, 0);
            CRecordingEal holder;
            holder.ResetPointer(2, eDynamicDrive, 0, eVolumePart, 0);
            std::thread worker([&] { result = row.run(holder); });
            const bool held = latch.WaitHeld();
            CRecordingEal other;
            other.ResetPointer(3, eDynamicDrive, 0, eVolumePart, 0);
            if (held)
                ExpectOutcome(
                    other, [](CRecordingEal& e) { return e.Format(L"Other", L"NTFS", 0, 1, 0, 1); }, CEal::eBusy);
            latch.Release();
            worker.join();
            ASSERT_TRUE(held);
        }
        EXPECT_EQ(1, result);
        CRecordingEal other;
        other.ResetPointer(3, eDynamicDrive, 0, eVolumePart, 0);
        EXPECT_EQ(1, other.Format(L"Other", L"NTFS", 0, 1, 0, 1));
        EXPECT_EQ(0, NEalControl::Counters().operationsRunning);
    }
}

// The first written step of a partition's wipe overwrites the start of the volume, where its file
// system begins: from then on, while the wipe still runs, the volume reads as having none (no
// file system, no label), as it does once the wipe has ended. A wipe of the free space writes
// through the file system and takes nothing it holds.
TEST_F(EngineTest, AWipeOfAPartitionTakesItsFileSystemAtItsFirstWrittenStep)
{
    struct SRow {
        const char* name;
        int freeSpaceOnly;
        const wchar_t* fileSystem; // while the wipe is held after its first step; null: none
        const wchar_t* label;
    } rows[] = {
        {"the partition", 0, nullptr, nullptr},
        {"its free space", 1, L"NTFS", L"Left"},
    };
    const auto text = [](const wchar_t* value) { return std::wstring(value ? value : L"(none)"); };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kTwoDisks);
        CRecordingEal shown;
        ASSERT_TRUE(shown.ResetPointer(2, eBasicDrive, 0, eBasicPrimary, 0));
        ASSERT_EQ(L"NTFS", text(shown.GetFileSystemType()));
        int result = -1;
        {
            HeldStep latch(L"ScourPartition", 1);
            CRecordingEal wiping;
            ASSERT_TRUE(wiping.ResetPointer(2, eBasicDrive, 0, eBasicPrimary, 0));
            std::thread wipe([&] { result = wiping.ScourPartition(eWipeDoD3, row.freeSpaceOnly); });
            ASSERT_TRUE(latch.WaitHeld());
            EXPECT_EQ(1, NEalControl::Counters().operationsRunning) << "the wipe is still held";
            ASSERT_TRUE(shown.ResetPointer(2, eBasicDrive, 0, eBasicPrimary, 0));
            EXPECT_EQ(text(row.fileSystem), text(shown.GetFileSystemType()));
            EXPECT_EQ(text(row.label), text(shown.GetVolumeLabel()));
            latch.Release();
            wipe.join();
        }
        EXPECT_EQ(1, result);
        ASSERT_TRUE(shown.ResetPointer(2, eBasicDrive, 0, eBasicPrimary, 0));
        EXPECT_EQ(text(row.fileSystem), text(shown.GetFileSystemType()));
    }
}
