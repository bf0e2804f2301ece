#include "CEalBridge.h"
#include "MapViewFixture.h"
#include "ModelFixture.h"
#include "ModelProbe.h"
#include "ReconcileRows.h"

#include "DiskCommandMasks.h"
#include "MessagePump.h"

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
    StressRow(int number, std::shared_ptr<IDiskMapHost> host) : Probe(hvdv::eBasicDrive, number)
    {
        SetHost(std::move(host));
    }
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

// The rows of the basic disks, with the host.
CDiskViewDrive* MakeStressRow(int index, const std::shared_ptr<IDiskMapHost>& host)
{
    if (CEal::GetDriveTypeW(index, 0) != hvdv::eBasicDrive)
        return nullptr;
    return new StressRow(CEal::GetDriveNumber(index, 0), host);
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
        const std::shared_ptr<IDiskMapHost> host = MaplessHost();
        const auto makeRow = [&host](int index) { return MakeStressRow(index, host); };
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
            hvdv::ReconcileRows(rows, CEal::GetDriveCount(), makeRow, [](CDiskViewDrive* row) { row->Refresh(); });
            // Start some workers: rows and their partitions.
            for (CDiskViewDrive* row : rows) {
                StressRow* stress = static_cast<StressRow*>(row);
                if (random() % 3 == 0) {
                    stress->StartWith(hvdv::opcode::WipeDisk);
                }
                for (int i = 0; i < stress->PrimaryCount(); ++i) {
                    FormattingPrimary* primary = stress->Primary(i);
                    if (random() % 4 == 0 && !primary->IsThreadActive()) {
                        primary->StartWith(hvdv::opcode::Format);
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

// The map as the program runs it: row and view workers act on the selection (set active,
// delete, switches, whole-disk wipe, new partition, eject, the multi-disk wizards) while the
// user-interface thread rescans and reconciles every row under them. A worker that reads a
// row's lists without the row's child lock stops the program (a broken invariant).
class MapStressTest : public MapViewTest {};

TEST_F(MapStressTest, RowAndViewWorkersActWhileRowsReconcile)
{
    NEalControl::SetStepDelay(1);
    m_shell.answer = IDOK;
    std::mt19937 random(20261213);
    const hvdv::OperationCode kRowCodes[] = {hvdv::opcode::SetActive,
                                             hvdv::opcode::Delete,
                                             hvdv::opcode::LogicalToPrimary,
                                             hvdv::opcode::PrimaryToLogical,
                                             hvdv::opcode::WipeDisk,
                                             hvdv::opcode::NewPartition,
                                             hvdv::opcode::Eject};
    const DWORD kViewCommands[] = {hvdv::mask::AddMirror, hvdv::mask::ExtendVolume, hvdv::mask::NewSpannedVolume};
    int started = 0;
    // Eighty rounds, and more while the run has not yet reached a view command or a new
    // partition: on a loaded machine the workers stay busy longer and refuse more of them.
    const auto reachedAll = [&] { return started > 0 && !m_dialogs.NewPartitionRequests().empty(); };
    for (int round = 0; round < 80 || (round < 400 && !reachedAll()); ++round) {
        hvdv::NewPartitionAnswer created;
        created.finished = true;
        created.type = hvdv::NewPartitionType::Logical;
        created.size = 1LL << 30;
        created.noLetter = true;
        m_dialogs.AnswerNewPartition(created);
        switch (random() % 3) {
        case 0: { // a partition of disk 7 goes away behind the map's back
            CEalBridge entry;
            if (entry.ResetPointer(7, hvdv::eBasicDrive, static_cast<int>(random() % 3), hvdv::eBasicPrimary, 0))
                entry.DeletePartition();
            break;
        }
        case 1: { // a new primary in the first unallocated region of disk 7
            CEalBridge region;
            int index = -1;
            if (region.ResetPointer(7, hvdv::eBasicDrive, 0, hvdv::eBasicUnallocated, 0))
                region.CreatePartition(0, 1LL << 30, hvdv::eBasicPrimary, 0, &index);
            break;
        }
        default:
            break;
        }
        // Select a random block (or a whole row) and hand the rows a code.
        CDiskViewDrive* row = m_view->Row(static_cast<int>(random() % m_view->RowCount()));
        const int spaces = row->FlatSpaceCount();
        CDiskviewPartGui* space = spaces > 0 ? row->SpaceAt(static_cast<int>(random() % spaces)) : nullptr;
        if (space && random() % 4 != 0)
            m_view->SelectEntry(space->GetId());
        else
            m_view->SelectDrive(row->GetId());
        m_view->Forward(kRowCodes[random() % (sizeof kRowCodes / sizeof kRowCodes[0])]);
        if (m_view->StartViewCommand(kViewCommands[random() % 3]))
            ++started;
        // Reconcile while they run: every row, and the whole view now and then.
        for (int i = 0; i < 3; ++i) {
            testsupport::PumpMessages();
            for (int r = 0; r < m_view->RowCount(); ++r)
                m_view->Row(r)->Refresh();
        }
        if (round % 4 == 0)
            m_view->Rebuild();
    }
    ASSERT_TRUE(WaitAllIdle());
    EXPECT_GT(started, 0);
    EXPECT_GT(m_dialogs.NewPartitionRequests().size(), 0u);
    std::lock_guard<std::mutex> hold(m_shell.lock);
    EXPECT_TRUE(m_shell.bugs.empty());
    EXPECT_EQ(0, NEalControl::Counters().operationsRunning);
}

} // namespace
