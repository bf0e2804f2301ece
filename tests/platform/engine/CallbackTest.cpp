/*
 * Runs long engine operations (format, check disk, defragment, wipe, resize, GPT conversion)
 * through a recording object on a small two-disk set and checks the callbacks they make: their
 * order, their thread, stop answers, prompts and injected notices. Each test loads the set afresh
 * with Load, binds an entry through Data or ResetPointer, runs the operation and compares the
 * recorded calls and errors. Step hooks and notices are set through NEalControl before the
 * operation starts, and the step hook is cleared once the operation returns.
 */
#include "EngineFixture.h"

#include <functional>

using namespace hvdv;

namespace {

// Disk 2 holds Data at 1 MiB and a partition at 20 GiB with no file system; disk 5 holds one
// volume, deleted before the GPT conversion.
const wchar_t kSmall[] =
    L"disk number=2 type=basic capacity=40G\n"
    L"partition start=1M size=10G fs=NTFS label=Data letter=D used=2G\n"
    L"partition start=20G size=4G\n"
    L"disk number=5 type=basic capacity=40G\n"
    L"partition start=1M size=10G fs=NTFS label=Other letter=O used=1G\n";

// A label for SCOPED_TRACE, the operation to run on a fresh recording object, and the exact
// callback strings it must record, in order.
struct SSequence {
    const char* name;
    std::function<int(CRecordingEal&)> run;
    std::vector<std::wstring> calls;
};

// Binds e to the first primary partition of disk 2 (Data) and returns it so a row can chain the
// operation; the ResetPointer result is not checked.
CRecordingEal& Data(CRecordingEal& e)
{
    e.ResetPointer(2, eBasicDrive, 0, eBasicPrimary, 0);
    return e;
}

} // namespace

// Every long operation calls its callbacks in this order, all on the calling thread.
TEST_F(EngineTest, LongOperationsReportProgressInOrder)
{
    // The quick format reports four progress steps, its output, four structure steps and two done
    // calls; the three-pass wipe reports four steps per pass, the final one marked last.
    static const SSequence kSequences[] = {
        {"quick format", [](CRecordingEal& e) { return Data(e).Format(L"New", L"FAT32", 0, 1, 0, 1); },
         {L"Progress 25", L"Progress 50", L"Progress 75", L"Progress 100", L"Output", L"StructurProgress 25",
          L"StructurProgress 50", L"StructurProgress 75", L"StructurProgress 100", L"StructurDone", L"Done"}},
        {"check disk", [](CRecordingEal& e) { return Data(e).CheckDisk(); },
         {L"Progress 20", L"Progress 40", L"Progress 60", L"Progress 80", L"Progress 100", L"Done"}},
        {"defragment", [](CRecordingEal& e) { return Data(e).Defrag(); },
         {L"Defrag 0 0", L"Defrag 2 12", L"Defrag 2 25", L"Defrag 2 37", L"Defrag 2 50", L"Defrag 2 62",
          L"Defrag 2 75", L"Defrag 2 87", L"Defrag 2 100", L"Defrag 1 100"}},
        {"three-pass wipe", [](CRecordingEal& e) { return Data(e).ScourPartition(eWipeDoD3, 1); },
         {L"Wipe pass 0/3", L"Wipe pass 0/3", L"Wipe pass 0/3", L"Wipe pass 0/3", L"Wipe pass 1/3", L"Wipe pass 1/3",
          L"Wipe pass 1/3", L"Wipe pass 1/3", L"Wipe pass 2/3", L"Wipe pass 2/3", L"Wipe pass 2/3", L"Wipe pass 2/3 last"}},
        {"resize", [](CRecordingEal& e) { return Data(e).ResizePartition(0, GiB); },
         {L"Moved 10", L"Moved 20", L"Moved 30", L"Moved 40", L"Moved 50", L"Moved 60", L"Moved 70", L"Moved 80",
          L"Moved 90", L"Moved 100"}},
    };
    for (const SSequence& row : kSequences) {
        SCOPED_TRACE(row.name);
        Load(kSmall);
        CRecordingEal eal;
        EXPECT_EQ(1, row.run(eal));
        EXPECT_EQ(row.calls, eal.calls);
        EXPECT_TRUE(eal.errors.empty());
        EXPECT_EQ(GetCurrentThreadId(), eal.callbackThread);
        EXPECT_EQ(eal.lastWipe[0], eal.lastWipe[1]);  // a wipe ends with everything written
    }
}

// A wipe takes as long as its passes make it: every pass has the same steps, and the bytes it
// reports run over the whole wipe, through every pass, to all of them written.
TEST_F(EngineTest, AWipeTakesStepsForEachOfItsPasses)
{
    // Each wipe method with the number of passes it is expected to make.
    struct SRow {
        EStorageWipeMethode method;
        int passes;
    } rows[] = {{eWipeZeroes, 1}, {eWipeDoD3, 3}, {eWipeSchneier, 7}, {eWipeGutmann, 35}};
    // Counts hook calls and keeps the last step total the hook was told.
    struct SSteps {
        int calls = 0;
        int total = 0;
    };
    // Set by the single-pass row, which comes first; if zeroes takes N steps, Gutmann must take 35
    // * N.
    int stepsOfOnePass = 0;
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.passes);
        Load(kSmall);
        SSteps steps;
        // The hook gets &steps back as its context and returns 1 so every step goes on.
        NEalControl::SetStepHook(
            [](void* context, const wchar_t*, int, int total) {
                SSteps& s = *static_cast<SSteps*>(context);
                ++s.calls;
                s.total = total;
                return 1;
            },
            &steps);
        // Keeps the scour callback's first argument as bytes written, its third as the pass index
        // and its second as the total.
        struct SWipe : CRecordingEal {
            std::vector<std::pair<__int64, __int64>> reports; // (written, pass)
            __int64 total = 0;
            int ScourUserCallback(__int64 a, __int64 b, __int64 c, __int64, DWORD, DWORD, long, int) override
            {
                reports.push_back({a, c});
                total = b;
                return 1;
            }
        } wipe;
        // A second argument of 0 wipes the whole partition, not only its free space.
        ASSERT_EQ(1, Data(wipe).ScourPartition(row.method, 0));
        NEalControl::SetStepHook(nullptr, nullptr);
        // The hook runs once per step, so its call count equals the total it was last given.
        EXPECT_EQ(steps.total, steps.calls);
        if (row.passes == 1)
            stepsOfOnePass = steps.calls;
        EXPECT_EQ(stepsOfOnePass * row.passes, steps.calls);
        // The bytes grow at every report; a pass ends where its share of the whole wipe ends.
        ASSERT_FALSE(wipe.reports.empty());
        for (size_t i = 1; i < wipe.reports.size(); ++i) {
            EXPECT_GT(wipe.reports[i].first, wipe.reports[i - 1].first) << i;
            const __int64 pass = wipe.reports[i].second;
            // With total T and three passes, a report in pass 1 may reach at most T / 3 * 2.
            EXPECT_LE(wipe.reports[i].first, wipe.total / row.passes * (pass + 1)) << i;
        }
        EXPECT_EQ(wipe.total, wipe.reports.back().first);
    }
}

// A stop answer at the second progress call ends the operation at once, reports
// eCancelled, and leaves the model as it was (a wipe of free space; a whole wipe keeps what it
// wrote, WipeStopTest.cpp).
TEST_F(EngineTest, AStopAnswerCancelsAndChangesNothing)
{
    // The non-quick format reports in smaller steps (6, 12); each row lists only the two calls
    // made before the stop.
    static const SSequence kStops[] = {
        {"format",
         [](CRecordingEal& e) { return Data(e).Format(L"New", L"FAT32", 0, 0, 0, 1); },
         {L"Progress 6", L"Progress 12"}},
        {"check disk", [](CRecordingEal& e) { return Data(e).CheckDisk(); }, {L"Progress 20", L"Progress 40"}},
        {"defragment", [](CRecordingEal& e) { return Data(e).Defrag(); }, {L"Defrag 0 0", L"Defrag 2 12"}},
        {"wipe of free space",
         [](CRecordingEal& e) { return Data(e).ScourPartition(eWipeZeroes, 1); },
         {L"Wipe pass 0/1", L"Wipe pass 0/1"}},
        {"resize", [](CRecordingEal& e) { return Data(e).ResizePartition(GiB, 0); }, {L"Moved 10", L"Moved 20"}},
    };
    for (const SSequence& row : kStops) {
        SCOPED_TRACE(row.name);
        Load(kSmall);
        // Taken before the run so the model can be compared after the cancelled operation.
        const std::wstring before = Fingerprint();
        CRecordingEal eal;
        // The answer to the progress call at index 1, the second, is stop.
        eal.stopAtProgress = 1;
        EXPECT_EQ(0, row.run(eal));
        EXPECT_EQ(row.calls, eal.calls);
        EXPECT_EQ((std::vector<std::pair<int, long>>{{CEal::eResult, CEal::eCancelled}}), eal.errors);
        EXPECT_EQ(before, Fingerprint());
        // A cancelled operation must not stay counted as running.
        EXPECT_EQ(0, NEalControl::Counters().operationsRunning);
    }
}

TEST_F(EngineTest, FormatSetsTheFileSystemAndLabel)
{
    Load(kSmall);
    CRecordingEal raw;
    // Index 1 is the partition at 20 GiB, which has no file system, so its type reads null.
    raw.ResetPointer(2, eBasicDrive, 1, eBasicPrimary, 0);
    ASSERT_EQ(nullptr, raw.GetFileSystemType());
    // The name is passed with spaces and in lower case and reads back as FAT32; the 8192 cluster
    // size is checked in value[7] of the FAT info.
    ASSERT_EQ(1, raw.Format(L"Fresh", L" fat32 ", 8192, 1, 0, 1));
    EXPECT_STREQ(L"FAT32", raw.GetFileSystemType());
    EXPECT_STREQ(L"Fresh", raw.GetVolumeLabel());
    _SVolumeData data;
    ASSERT_TRUE(raw.FillFatInfos(&data));
    EXPECT_EQ(8192u, data.value[7]);
    EXPECT_GT(raw.GetUsedBytes(), 0);
    EXPECT_LT(raw.GetUsedBytes(), GiB);
}

// A volume with open files is never formatted: the caller hears of it once and the format
// fails with the volume as it was, whatever the caller answers.
TEST_F(EngineTest, VolumeInUseIsToldOnceAndTheFormatFailsWhateverTheAnswer)
{
    // inuse=1 gives the volume open files.
    const wchar_t set[] =
        L"disk number=2 type=basic capacity=40G\n"
        L"partition start=1M size=10G fs=NTFS label=Busy letter=D used=2G inuse=1\n";
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        Load(set);
        CRecordingEal e;
        // The answer the recording object gives to the VolumeInUse callback; both values must end
        // the same way.
        e.inUseAnswer = answer;
        Data(e);
        EXPECT_EQ(0, e.Format(L"x", L"FAT32", 0, 1, 0, 1));
        EXPECT_EQ(std::vector<std::wstring>{L"VolumeInUse"}, e.calls);
        ASSERT_EQ(1u, e.errors.size());
        EXPECT_EQ(CEal::eBusy, e.errors[0].second);
        CRecordingEal after;
        Data(after);
        EXPECT_STREQ(L"NTFS", after.GetFileSystemType());
        EXPECT_STREQ(L"Busy", after.GetVolumeLabel());
        EXPECT_EQ(2 * GiB, after.GetUsedBytes());
        EXPECT_EQ(0, NEalControl::Counters().formatsRunning);
    }
}

TEST_F(EngineTest, ResizePromptsAreAnswered)
{
    // Retry and continue succeed with eleven calls (ten Moved reports and the prompt); cancel and
    // abort fail after two, the prompt being the second.
    struct SRow {
        const wchar_t* notice;
        NDiskEditor::EPromptAnswer answer;
        int result;
        const wchar_t* prompt;
    } rows[] = {
        {L"PromptReadError", NDiskEditor::eRetry, 1, L"Prompt 0"},
        {L"PromptLocked", NDiskEditor::eContinue, 1, L"Prompt 1"},
        {L"PromptReadError", NDiskEditor::eCancel, 0, L"Prompt 0"},
        {L"PromptLocked", NDiskEditor::eAbort, 0, L"Prompt 1"},
    };
    for (const SRow& row : rows) {
        Load(kSmall);
        NEalControl::InjectNotice(row.notice);
        CRecordingEal eal;
        eal.promptAnswer = row.answer;
        EXPECT_EQ(row.result, Data(eal).ResizePartition(0, GiB));
        ASSERT_GE(eal.calls.size(), 2u);
        EXPECT_EQ(row.prompt, eal.calls[1]);  // asked at the second step
        EXPECT_EQ(row.result ? 11u : 2u, eal.calls.size());
    }
}

TEST_F(EngineTest, WipeErrorsAreToldAndTheAnswerDecides)
{
    Load(kSmall);
    // The engine reports the injected error as the second call and the wipe still returns 1.
    NEalControl::InjectNotice(L"WipeError");
    CRecordingEal eal;
    EXPECT_EQ(1, Data(eal).ScourPartition(eWipeZeroes, 1));
    ASSERT_GE(eal.calls.size(), 3u);
    EXPECT_EQ(L"WipeError 21", eal.calls[1]);
}

TEST_F(EngineTest, StopWaitingForTheDeviceKeepsTheConversion)
{
    Load(kSmall);
    CRecordingEal drive;
    drive.ResetPointer(5, eBasicDrive);
    CRecordingEal part;
    part.ResetPointer(5, eBasicDrive, 0, eBasicPrimary, 0);
    // Disk 5 is emptied first, then converted.
    ASSERT_EQ(1, part.DeletePartition());
    // Stops the wait for the device; the conversion is kept and the disk at index 1 reads as GPT.
    drive.waitAnswer = 1;
    EXPECT_EQ(1, drive.ToGpt());
    EXPECT_EQ(std::vector<std::wstring>{L"Wait 25"}, drive.calls);
    EXPECT_EQ(eGptDrive, CEal::GetDriveTypeW(1, 0));
}

TEST_F(EngineTest, ACheckCanNeverReportItsEnd)
{
    Load(kSmall);
    // Only the next check ends at Progress 100 without Done; the check after it reports Done
    // again.
    NEalControl::InjectNotice(L"CheckDiskSilent");
    CRecordingEal eal;
    EXPECT_EQ(1, Data(eal).CheckDisk());
    EXPECT_EQ(L"Progress 100", eal.calls.back());
    CRecordingEal again;
    EXPECT_EQ(1, Data(again).CheckDisk());
    EXPECT_EQ(L"Done", again.calls.back());
}
