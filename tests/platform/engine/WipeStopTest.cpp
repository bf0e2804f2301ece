// A wipe that ends before its last step: it writes from the start of what it wipes, so once its
// first step is written a disk has lost its partition table and a partition or volume its file
// system, as a finished wipe leaves them, and nothing more; a wipe of free space or of an
// unallocated region loses nothing. The wipe is held at a chosen step by the step hook and then
// stopped by its callback, or its step fails there.
#include "EngineFixture.h"
#include "HeldStep.h"

#include <atomic>
#include <functional>
#include <thread>

using namespace hvdv;

namespace {

// Disk 1 (basic) holds Data (D) and Keep (K); disk 2 (dynamic) the first extent of Span (S) and
// Solo (O); disk 3 the second extent of Span.
const wchar_t kSet[] = L"volume id=span type=spanned fs=NTFS label=Span letter=S used=2G\n"
                       L"volume id=solo type=simple fs=NTFS label=Solo letter=O used=1G\n"
                       L"disk number=1 type=basic capacity=40G\n"
                       L"partition start=1M size=10G fs=NTFS label=Data letter=D used=2G\n"
                       L"partition start=20G size=4G fs=FAT32 label=Keep letter=K used=1G\n"
                       L"disk number=2 type=dynamic capacity=40G\n"
                       L"part volume=span start=1M size=10G\n"
                       L"part volume=solo start=11G size=5G\n"
                       L"disk number=3 type=dynamic capacity=40G\n"
                       L"part volume=span start=1M size=10G\n";

// Answers stop to every wipe report once told to.
class CStoppableWipe : public CRecordingEal {
public:
    std::atomic<bool> stop{false};
    int ScourUserCallback(__int64 a, __int64 b, __int64 c, __int64 d, DWORD e, DWORD f, long error, int last) override
    {
        const int goOn = CRecordingEal::ScourUserCallback(a, b, c, d, e, f, error, last);
        return stop ? 0 : goOn;
    }
};

enum class End { Stop, StepFails };

struct SWipeCase {
    const char* name;
    const wchar_t* operation; // as the step hook names it
    int at; // the step held and stopped, or the step that fails
    End end;
    std::function<int(CEal&)> run; // binds the object and starts the wipe
    bool loses; // leaves what a finished wipe leaves, else the disks as they were
};

int WipeDisk(CEal& e, int drive, EStorageWipeMethode method)
{
    e.ResetPointer(drive, eUnknown);
    return e.ScourDisk(method);
}

int WipeSpace(CEal& e, int drive, EDeviceType kind, int index, EStorageWipeMethode method, int freeOnly)
{
    e.ResetPointer(drive, eUnknown, index, kind, 0);
    return e.ScourPartition(method, freeOnly);
}

const SWipeCase kCases[] = {
    {"disk 1 stopped at its first step", L"ScourDisk", 0, End::Stop,
     [](CEal& e) { return WipeDisk(e, 1, eWipeZeroes); }, true},
    {"disk 1 stopped in the third of seven passes", L"ScourDisk", 9, End::Stop,
     [](CEal& e) { return WipeDisk(e, 1, eWipeDoD7); }, true},
    {"disk 2, whose spanned volume reaches disk 3, stopped", L"ScourDisk", 1, End::Stop,
     [](CEal& e) { return WipeDisk(e, 2, eWipeZeroes); }, true},
    {"disk 1 whose first step fails", L"ScourDisk", 0, End::StepFails,
     [](CEal& e) { return WipeDisk(e, 1, eWipeZeroes); }, false},
    {"disk 1 whose third step fails", L"ScourDisk", 2, End::StepFails,
     [](CEal& e) { return WipeDisk(e, 1, eWipeZeroes); }, true},
    {"partition D stopped at its first step", L"ScourPartition", 0, End::Stop,
     [](CEal& e) { return WipeSpace(e, 1, eBasicPrimary, 0, eWipeZeroes, 0); }, true},
    {"Span from its part on disk 3 stopped in its second pass", L"ScourPartition", 5, End::Stop,
     [](CEal& e) { return WipeSpace(e, 3, eVolumePart, 0, eWipeDoD3, 0); }, true},
    {"free space of D stopped", L"ScourPartition", 1, End::Stop,
     [](CEal& e) { return WipeSpace(e, 1, eBasicPrimary, 0, eWipeZeroes, 1); }, false},
    {"unallocated space of disk 1 stopped", L"ScourRegion", 1, End::Stop,
     [](CEal& e) {
         e.ResetPointer(1, eUnknown, 0, eBasicUnallocated, 0);
         return e.ScourRegion(eWipeZeroes);
     },
     false},
};

struct SFailingStep {
    const wchar_t* operation;
    int step;
};

int FailStep(void* context, const wchar_t* operation, int step, int)
{
    const auto* failing = static_cast<const SFailingStep*>(context);
    return wcscmp(operation, failing->operation) != 0 || step != failing->step;
}

EDeviceState PartState(int drive, int index)
{
    CEal part;
    part.ResetPointer(drive, eUnknown, index, eVolumePart, 0);
    return part.GetState();
}

} // namespace

TEST_F(EngineTest, AWipeThatEndsEarlyKeepsOnlyWhatItHadNotReached)
{
    for (const SWipeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // What a finished wipe of the same target leaves.
        Load(kSet);
        {
            CRecordingEal finishing;
            ASSERT_EQ(1, c.run(finishing));
        }
        const std::wstring finished = Fingerprint();
        Load(kSet);
        const std::wstring before = Fingerprint();
        CStoppableWipe wipe;
        std::atomic<int> result{-1};
        std::vector<int> steps;
        if (c.end == End::Stop) {
            HeldStep held(c.operation, c.at);
            std::thread worker([&] { result = c.run(wipe); });
            const bool reached = held.WaitHeld();
            EXPECT_TRUE(reached) << "the wipe never reached its step";
            EXPECT_EQ(-1, result.load());
            wipe.stop = true;
            held.Release();
            worker.join();
            if (!reached)
                continue;
            steps = held.Steps();
        } else {
            SFailingStep failing{c.operation, c.at};
            NEalControl::SetStepHook(&FailStep, &failing);
            result = c.run(wipe);
            NEalControl::SetStepHook(nullptr, nullptr);
        }
        EXPECT_EQ(0, result.load());
        ASSERT_EQ(1u, wipe.errors.size());
        EXPECT_EQ(c.end == End::Stop ? CEal::eCancelled : CEal::eSystemError, wipe.errors[0].second);
        EXPECT_EQ(c.loses ? finished : before, Fingerprint());
        EXPECT_EQ(0, NEalControl::Counters().operationsRunning);
        if (c.end == End::Stop) {
            // No step after the stop.
            std::vector<int> expected;
            for (int step = 0; step <= c.at; ++step)
                expected.push_back(step);
            EXPECT_EQ(expected, steps);
        }
    }
}

// What the stops leave, as the program reads it: a disk without a table, idle and healthy; a
// partition or volume without its file system that keeps its letter; a spanned volume that lost
// its part on the wiped disk, failed on the other; the other entries as they were.
TEST_F(EngineTest, AStoppedWipeLeavesTheDiskOrVolumeAsAFinishedOneDoes)
{
    auto stopAtFirstStep = [](const wchar_t* operation, const std::function<int(CEal&)>& run) {
        CStoppableWipe wipe;
        wipe.stop = true;
        HeldStep held(operation, -1); // holds no step: records them
        EXPECT_EQ(0, run(wipe));
        EXPECT_EQ((std::vector<std::pair<int, long>>{{CEal::eResult, CEal::eCancelled}}), wipe.errors);
        EXPECT_EQ((std::vector<int>{0}), held.Steps());
    };

    Load(kSet);
    stopAtFirstStep(L"ScourDisk", [](CEal& e) { return WipeDisk(e, 2, eWipeZeroes); });
    CEal disk2;
    disk2.ResetPointer(2, eUnknown);
    EXPECT_EQ(eRawDrive, CEal::GetDriveTypeW(1, 0)); // disk 2 is the second in the set
    EXPECT_EQ(eStateHealthy, disk2.GetState());
    EXPECT_EQ(nullptr, disk2.GetDriveLayout());
    EXPECT_EQ(0, CountOf(2, eVolumePart));
    ASSERT_EQ(1, CountOf(3, eVolumePart));
    EXPECT_EQ(eStateFailed, PartState(3, 0));

    Load(kSet);
    stopAtFirstStep(L"ScourPartition", [](CEal& e) { return WipeSpace(e, 2, eVolumePart, 0, eWipeRandom, 0); });
    for (int drive : {2, 3}) {
        CEal span;
        span.ResetPointer(drive, eUnknown, 0, eVolumePart, 0);
        EXPECT_EQ(nullptr, span.GetFileSystemType()) << drive;
        EXPECT_EQ(nullptr, span.GetVolumeLabel()) << drive;
        EXPECT_EQ(L'S', span.GetDriveLetter()) << drive;
        EXPECT_EQ(20 * GiB, span.GetVolumeSize()) << drive;
    }
    CEal solo;
    solo.ResetPointer(2, eUnknown, 1, eVolumePart, 0);
    EXPECT_STREQ(L"NTFS", solo.GetFileSystemType());
    EXPECT_STREQ(L"Solo", solo.GetVolumeLabel());
}
