// A disk that leaves while a long operation runs on it (an outside change that a rescan finds
// part-way): the operation fails, saying that the disk is not healthy, and the disk keeps the
// state the change left it in; what a wipe wrote before stays written.
#include "EngineFixture.h"
#include "HeldStep.h"

#include <functional>
#include <thread>

using namespace hvdv;

namespace {

// Disk 1 (basic) holds Data (D); disk 2 (dynamic) the simple volume Solo (O).
const wchar_t kSet[] = L"volume id=solo type=simple fs=NTFS label=Solo letter=O used=1G\n"
                       L"disk number=1 type=basic capacity=40G\n"
                       L"partition start=1M size=10G fs=NTFS label=Data letter=D used=2G\n"
                       L"disk number=2 type=dynamic capacity=40G\n"
                       L"part volume=solo start=1M size=5G\n";

const int kOffline = eStateOffline;
const int kMissing = eStateMissing;
const int kHealthy = eStateHealthy;

int FormatSpace(CEal& e, int drive, EDeviceType kind)
{
    e.ResetPointer(drive, eUnknown, 0, kind, 0);
    return e.Format(L"New", L"NTFS", 0, 1, 0, 0);
}

std::wstring LabelOf(int drive, EDeviceType kind)
{
    CEal space;
    if (!space.ResetPointer(drive, eUnknown, 0, kind, 0) || !space.CEal::CheckValidity())
        return L"(none)";
    const wchar_t* label = space.GetVolumeLabel();
    return label ? label : L"";
}

} // namespace

TEST_F(EngineTest, AnOperationWhoseDiskLeftPartWayFailsAndTheDiskStaysAsItWasFound)
{
    struct SRow {
        const char* name;
        const wchar_t* operation; // as the step hook names it
        int drive;
        int state, driveState; // the outside change
        std::function<int(CEal&)> run;
        long code;
        EDeviceState diskAfter;
        EDeviceType spaceKind; // the space whose label is read after
        const wchar_t* labelAfter; // once the disk is back
    } rows[] = {
        {"wipe of disk 1, which went offline", L"ScourDisk", 1, kOffline, kHealthy,
         [](CEal& e) {
             e.ResetPointer(1, eUnknown);
             return e.ScourDisk(eWipeZeroes);
         },
         CEal::eNotHealthy, eStateOffline, eBasicPrimary, L"(none)"},
        {"wipe of disk 2, which went missing", L"ScourDisk", 2, kHealthy, kMissing,
         [](CEal& e) {
             e.ResetPointer(2, eUnknown);
             return e.ScourDisk(eWipeZeroes);
         },
         CEal::eNotHealthy, eStateMissing, eVolumePart, L"(none)"},
        {"wipe of Data, whose disk went offline", L"ScourPartition", 1, kOffline, kHealthy,
         [](CEal& e) {
             e.ResetPointer(1, eUnknown, 0, eBasicPrimary, 0);
             return e.ScourPartition(eWipeZeroes, 0);
         },
         CEal::eNotHealthy, eStateOffline, eBasicPrimary, L""},
        {"format of Data, whose disk went offline", L"Format", 1, kOffline, kHealthy,
         [](CEal& e) { return FormatSpace(e, 1, eBasicPrimary); }, CEal::eNotHealthy, eStateOffline, eBasicPrimary,
         L"Data"},
        {"format of Solo, whose disk went missing", L"Format", 2, kHealthy, kMissing,
         [](CEal& e) { return FormatSpace(e, 2, eVolumePart); }, CEal::eNotHealthy, eStateMissing, eVolumePart,
         L"Solo"},
        {"format of Data, whose disk stayed", L"Format", 1, kHealthy, kHealthy,
         [](CEal& e) { return FormatSpace(e, 1, eBasicPrimary); }, 0, eStateHealthy, eBasicPrimary, L"New"},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        Load(kSet);
        CRecordingEal engine;
        int result = -1;
        {
            // Held once its first step is written; the change is found by a rescan meanwhile.
            HeldStep held(row.operation, 1);
            std::thread worker([&] { result = row.run(engine); });
            const bool reached = held.WaitHeld();
            if (reached) {
                NEalControl::QueueDriveState(row.drive, row.state, row.driveState);
                EXPECT_EQ(1, CEal::Rescan(0));
            }
            held.Release();
            worker.join();
            ASSERT_TRUE(reached) << "the operation never reached its step";
        }
        EXPECT_EQ(row.code ? 0 : 1, result);
        if (row.code) {
            ASSERT_EQ(1u, engine.errors.size());
            EXPECT_EQ(row.code, engine.errors[0].second);
        } else {
            EXPECT_TRUE(engine.errors.empty());
        }
        CEal disk;
        ASSERT_TRUE(disk.ResetPointer(row.drive, eUnknown));
        EXPECT_EQ(row.diskAfter, disk.GetState());
        // Back online, the disk shows what the operation left on it.
        NEalControl::QueueDriveState(row.drive, kHealthy, kHealthy);
        ASSERT_EQ(1, CEal::Rescan(0));
        EXPECT_EQ(row.labelAfter, LabelOf(row.drive, row.spaceKind));
        EXPECT_EQ(0, NEalControl::Counters().operationsRunning);
    }
}
