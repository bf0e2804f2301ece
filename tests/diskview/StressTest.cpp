#include "CEalBridge.h"
#include "ModelFixture.h"
#include "ModelProbe.h"
#include "ReconcileRows.h"

#include <algorithm>
#include <random>

namespace {

using probe::Live;
using probe::Probe;

// A partition whose worker formats it through the engine, checking on every progress step
// that it is still alive.
class FormattingPrimary : public Probe<CDiskviewPrimary> {
public:
    FormattingPrimary(int number, hvdv::EDeviceType kind, int index) : Probe<CDiskviewPrimary>(number, kind, index) {}
    int Progress(int percent) override
    {
        SetPercent(percent);
        if (!Alive())
            ++probe::UsedAfterFree();
        return IsCancelRequested() ? 0 : 1;
    }

protected:
    void Work() override { Format(L"", L"NTFS", 0, 1, 0, 1); }
};

// A basic row whose primaries format themselves, and whose own worker reads its drive.
class StressRow : public Probe<hvdv::tCBasic<CDiskviewHdd, FormattingPrimary, CDiskviewExtended>> {
public:
    explicit StressRow(int number) : Probe(hvdv::eBasicDrive, number) {}
    void ReconcileChildren() override
    {
        ReconcilePartitions();
        ReconcileUnallocated();
    }

protected:
    void Work() override
    {
        for (int i = 0; i < 200 && !IsCancelRequested(); ++i)
            if (GetMediaCapacity() < 0 || !Alive())
                ++probe::UsedAfterFree();
    }
};

CDiskViewDrive* MakeStressRow(int index)
{
    if (CEal::GetDriveTypeW(index, 0) != hvdv::eBasicDrive)
        return nullptr;
    return new StressRow(CEal::GetDriveNumber(index, 0));
}

const wchar_t kArrivingDisk[] =
    L"disk number=9 type=basic capacity=20G\n"
    L"partition start=1M size=2G fs=NTFS label=\"N1\"\n"
    L"partition start=4G size=2G fs=NTFS label=\"N2\"\n";

TEST_F(ModelTest, ManyRescansWhileWorkersRunLeaveNoLeakAndNoUseAfterFree)
{
    NEalControl::SetStepDelay(1);
    const int liveBefore = Live();
    std::mt19937 random(20261212);
    {
        hvdv::tCEntryContainer<CDiskViewDrive> rows;
        bool arrived = false;
        size_t keptAlive = 0;
        for (int round = 0; round < 120; ++round) {
            switch (random() % 4) {
            case 0: { // disk 9 comes and goes with its partitions, busy or not
                std::wstring error;
                if (arrived)
                    NEalControl::QueueDiskRemoval(9);
                else
                    ASSERT_TRUE(NEalControl::QueueDiskArrival(kArrivingDisk, &error));
                arrived = !arrived;
                break;
            }
            case 1: { // a partition of disk 7 goes away
                CEalBridge entry;
                if (entry.ResetPointer(7, hvdv::eBasicDrive, static_cast<int>(random() % 3), hvdv::eBasicPrimary, 0))
                    entry.DeletePartition();
                break;
            }
            case 2: { // a new partition in the first unallocated region of disk 7
                CEalBridge region;
                int index = -1;
                if (region.ResetPointer(7, hvdv::eBasicDrive, 0, hvdv::eBasicUnallocated, 0))
                    region.CreatePartition(0, 1LL << 30, hvdv::eBasicPrimary, 0, &index);
                break;
            }
            default:
                break;
            }
            CEal::Rescan(1);
            hvdv::ReconcileRows(rows, CEal::GetDriveCount(), &MakeStressRow,
                                [](CDiskViewDrive* row) { row->Refresh(); });
            // Start some workers: rows and their partitions.
            for (CDiskViewDrive* row : rows) {
                StressRow* stress = static_cast<StressRow*>(row);
                if (random() % 3 == 0) {
                    stress->SetOperationCode(7);
                    stress->Start();
                }
                for (int i = 0; i < stress->PrimaryCount(); ++i) {
                    FormattingPrimary* primary = stress->Primary(i);
                    if (random() % 4 == 0 && !primary->IsThreadActive()) {
                        primary->SetOperationCode(14);
                        primary->Start();
                    }
                }
            }
            keptAlive = std::max(keptAlive, CWorkerGraveyard::Reap());
        }
        // The run must have dropped objects whose workers were still running.
        EXPECT_GT(keptAlive, 0u);
        // Program end: the rows go while some workers still run.
        for (CDiskViewDrive* row : rows) {
            row->SetCancelRequest(true);
            StressRow* stress = static_cast<StressRow*>(row);
            for (int i = 0; i < stress->PrimaryCount(); ++i)
                stress->Primary(i)->SetCancelRequest(true);
        }
    }
    EXPECT_EQ(0u, CWorkerGraveyard::Drain(30000));
    EXPECT_EQ(liveBefore, Live()) << "model objects leaked";
    EXPECT_EQ(0, probe::UsedAfterFree());
    EXPECT_EQ(0, NEalControl::Counters().operationsRunning);
}

} // namespace
