/*
 * Tests how the disk view model keeps its objects in step with the engine's entries on disk 7 as
 * entries change. Rows, partition vectors and row containers are built from the engine, then
 * refreshed or reconciled again after a rescan or after entries are deleted through a CEalBridge.
 * Each test checks whether an object is kept, rebound to a new index, skipped, replaced or
 * destroyed. A space or row that is busy, with an operation started or its worker held, must stay
 * in its list or outlive its removal until the work ends. Live counts, CWorkerGraveyard drains and
 * the use-after-free probe check that nothing leaks or is touched after it is freed.
 */
#include "CEalBridge.h"
#include "CFrameworkTestHost.h"
#include "HeldStep.h"
#include "ModelFixture.h"
#include "ModelProbe.h"
#include "ReconcileRows.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using probe::Live;
using probe::OtherPrimary;
using probe::Primary;

// Deletes the engine entry of kind at index on disk 7, as another program would.
void DeleteEntry(hvdv::EDeviceType kind, int index)
{
    CEalBridge entry;
    // ASSERT_TRUE in a void helper returns only from this helper, so a failed delete marks the
    // test failed but the calling test keeps running.
    ASSERT_TRUE(entry.ResetPointer(7, hvdv::eBasicDrive, index, kind, 0));
    ASSERT_TRUE(entry.DeletePartition());
}

// Collects every child pointer in a fixed order: primaries, unallocated spaces, the extended
// partition, then its blocks. Comparing two results shows whether a refresh kept the very same
// objects in the same places.
std::vector<void*> Children(CDiskviewBasic& row)
{
    std::vector<void*> children;
    for (int i = 0; i < row.PrimaryCount(); ++i)
        children.push_back(row.Primary(i));
    for (int i = 0; i < row.UnallocatedCount(); ++i)
        children.push_back(row.Unallocated(i));
    if (CDiskviewExtended* extended = row.Extended()) {
        children.push_back(extended);
        // Blocks below LogicalCount are logical drives and the rest are free spaces. With
        // BlockCount 2 and LogicalCount 1, block 0 is Logical(0) and block 1 is FreeSpace(0). The
        // cast to void* gives both arms of the conditional one type.
        for (int i = 0; i < extended->BlockCount(); ++i)
            children.push_back(i < extended->LogicalCount() ? static_cast<void*>(extended->Logical(i))
                                                            : extended->FreeSpace(i - extended->LogicalCount()));
    }
    return children;
}

// Disk 7 holds three primaries and an extended partition with one logical drive and one free
// space. Partition indexes run over the primaries first, so index 3 is Logical(0), while
// Primary(3) is out of range and gives nullptr.
TEST_F(ModelTest, ARowBuildsItsSpacesFromTheEngine)
{
    CDiskviewBasic row(7, MaplessHost());
    row.Refresh();
    EXPECT_EQ(3, row.PrimaryCount());
    ASSERT_TRUE(row.HasExtended());
    EXPECT_EQ(1, row.LogicalCount());
    EXPECT_EQ(1, row.Extended()->FreeSpaceCount());
    EXPECT_EQ(4, row.PartitionCount()); // primaries, then logical drives
    for (int i = 0; i < row.PrimaryCount(); ++i) {
        EXPECT_EQ(i, row.Primary(i)->GetNumber());
        EXPECT_TRUE(row.Primary(i)->CheckValidity());
    }
    EXPECT_EQ(nullptr, row.Primary(3));
    EXPECT_EQ(row.Logical(0), row.Partition(3));
}

// Equal pointer lists and an unchanged id after Rescan(1) show that the refresh matched every
// entry to its existing object instead of rebuilding it.
TEST_F(ModelTest, ARescanThatFindsTheSameEntriesKeepsEveryObject)
{
    CDiskviewBasic row(7, MaplessHost());
    row.Refresh();
    const std::vector<void*> before = Children(row);
    const DWORD firstId = row.Primary(0)->GetId();
    CEal::Rescan(1);
    row.Refresh();
    EXPECT_EQ(before, Children(row));
    EXPECT_EQ(firstId, row.Primary(0)->GetId());
}

// Deleting primary 1 shifts the third entry from index 2 to index 1. The same object must now
// report number 1, still carry label C, and compare equal to the engine entry at index 1.
TEST_F(ModelTest, AnEntryThatMovedKeepsItsObjectBoundToTheNewIndex)
{
    CDiskviewBasic row(7, MaplessHost());
    row.Refresh();
    CDiskviewPrimary* third = row.Primary(2);
    DeleteEntry(hvdv::eBasicPrimary, 1);
    row.Refresh();

    ASSERT_EQ(2, row.PrimaryCount());
    EXPECT_EQ(third, row.Primary(1));
    EXPECT_EQ(1, third->GetNumber());
    EXPECT_STREQ(L"C", third->GetVolumeLabel());
    CEalBridge atIndex1;
    ASSERT_TRUE(atIndex1.ResetPointer(7, hvdv::eBasicDrive, 1, hvdv::eBasicPrimary, 0));
    EXPECT_TRUE(atIndex1.Compare(third));
}

// Fixture with three primaries reconciled up front. TearDown clears them, expects the graveyard to
// drain to zero, expects the live count to return to its starting value, and expects no use after
// free.
class VectorTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Taken before Reconcile, so the tests' expectations of m_liveBefore + 3 or + 2 count the
        // vector's own primaries on top of it.
        m_liveBefore = Live();
        m_primaries.Reconcile(7, hvdv::eBasicDrive);
        ASSERT_EQ(3u, m_primaries.size());
    }
    void TearDown() override
    {
        m_primaries.Clear();
        EXPECT_EQ(0u, CWorkerGraveyard::Drain(10000));
        EXPECT_EQ(m_liveBefore, Live()) << "model objects leaked";
        EXPECT_EQ(0, probe::UsedAfterFree());
        ModelTest::TearDown();
    }
    Primary* At(int i) { return m_primaries.At(i); }

    hvdv::tCPartitionVector<Primary> m_primaries{hvdv::eBasicPrimary};
    int m_liveBefore = 0;
};

// A space whose entry vanished during a resize stays in the list after the surviving entries. Here
// the second primary moves to position 0 and the resizing one sits at position 2.
TEST_F(VectorTest, AVanishedSpaceBeingResizedStaysAtTheEnd)
{
    Primary* first = At(0);
    Primary* second = At(1);
    first->OperationStart(hvdv::opcode::Resize);
    DeleteEntry(hvdv::eBasicPrimary, 0);
    m_primaries.Reconcile(7, hvdv::eBasicDrive);
    ASSERT_EQ(3u, m_primaries.size());
    EXPECT_EQ(second, At(0));
    EXPECT_EQ(first, At(2));

    // Once the resize has ended the next rescan lets it go.
    first->OperationEnd();
    // With the resize ended, the vanished space is dropped, leaving the two surviving primaries,
    // and it is destroyed since the live count falls to two above the start.
    m_primaries.Reconcile(7, hvdv::eBasicDrive);
    EXPECT_EQ(2u, m_primaries.size());
    EXPECT_EQ(m_liveBefore + 2, Live());
}

// Any other operation does not keep a vanished space in the list; the object itself lives on
// until its worker thread has ended.
TEST_F(VectorTest, AVanishedSpaceBusyWithAnotherOperationLeavesTheListButOutlivesItsThread)
{
    Primary* first = At(0);
    // HoldNextRun followed by WaitEntered keeps the format's worker inside its run until Release,
    // so the space is provably busy when its entry is deleted.
    first->HoldNextRun();
    ASSERT_NE(nullptr, first->StartWith(hvdv::opcode::Format));
    ASSERT_TRUE(first->WaitEntered());
    DeleteEntry(hvdv::eBasicPrimary, 0);
    // The baseline is read before the reconcile, so the later + 1 counts only this space being
    // handed to the graveyard.
    const size_t buried = CWorkerGraveyard::Count();

    m_primaries.Reconcile(7, hvdv::eBasicDrive);
    ASSERT_EQ(2u, m_primaries.size());
    EXPECT_NE(first, At(0));
    EXPECT_NE(first, At(1));
    EXPECT_EQ(m_liveBefore + 3, Live()) << "destroyed while its worker runs";
    EXPECT_EQ(buried + 1, CWorkerGraveyard::Count());
    EXPECT_TRUE(first->Alive());

    // Releasing the held worker lets it finish. Drain then leaves nothing and the buried space is
    // destroyed, bringing the live count to two above the start.
    first->Release();
    EXPECT_EQ(0u, CWorkerGraveyard::Drain(10000));
    EXPECT_EQ(m_liveBefore + 2, Live());
}

// Counts the children it builds (the class stays the vector's own).
class CountingVector : public hvdv::tCPartitionVector<Primary> {
public:
    CountingVector() : tCPartitionVector(hvdv::eBasicPrimary) {}
    Primary* CreateChild(int number, hvdv::EDeviceType kind, int index) override
    {
        ++built;
        return tCPartitionVector::CreateChild(number, kind, index);
    }
    int built = 0;
};

// A rescan builds an object (which reads the engine and probes the volume) only for an entry
// that has none yet; kept objects are matched in place.
TEST_F(ModelTest, ARescanBuildsNoObjectForAnEntryThatKeptOne)
{
    CountingVector spaces;
    spaces.Reconcile(7, hvdv::eBasicDrive);
    ASSERT_EQ(3u, spaces.size());
    EXPECT_EQ(3, spaces.built);
    const std::vector<Primary*> first(spaces.begin(), spaces.end());

    spaces.built = 0;
    CEal::Rescan(1);
    spaces.Reconcile(7, hvdv::eBasicDrive);
    EXPECT_EQ(0, spaces.built);
    EXPECT_EQ(first, std::vector<Primary*>(spaces.begin(), spaces.end()));

    // The first one goes: the others move up, still without a new object.
    DeleteEntry(hvdv::eBasicPrimary, 0);
    spaces.Reconcile(7, hvdv::eBasicDrive);
    EXPECT_EQ(0, spaces.built);
    ASSERT_EQ(2u, spaces.size());
    EXPECT_EQ(first[1], spaces.At(0));
    EXPECT_EQ(first[2], spaces.At(1));
    for (int i = 0; i < 2; ++i) {
        CEalBridge atIndex;
        ASSERT_TRUE(atIndex.ResetPointer(7, hvdv::eBasicDrive, i, hvdv::eBasicPrimary, 0));
        EXPECT_TRUE(atIndex.Compare(spaces.At(i))) << i;
    }
}

// CreateChild returns nullptr for the refused index, an OtherPrimary while other is set, and a
// plain Primary otherwise.
class SwitchingVector : public hvdv::tCPartitionVector<CDiskviewPrimary> {
public:
    SwitchingVector() : tCPartitionVector(hvdv::eBasicPrimary) {}
    CDiskviewPrimary* CreateChild(int number, hvdv::EDeviceType kind, int index) override
    {
        if (refuse == index)
            return nullptr;
        if (other)
            return new OtherPrimary(number, kind, index);
        return new Primary(number, kind, index);
    }
    // It builds other classes and skips entries: every entry goes through a built candidate.
    bool MatchesWithoutCandidate(CDiskviewPrimary*, int, hvdv::EDeviceType, int) override { return false; }
    bool other = false;
    // -1 matches none of the indexes the tests enumerate, so by default nothing is refused.
    int refuse = -1;
};

// Setting other makes every new candidate a different class, so all three objects are replaced,
// the busy one included. The busy one lives on as a fourth object until its operation ends and
// Reap runs. Leaving the scope destroys the vector and brings the count back to the start.
TEST_F(ModelTest, AClassChangeReplacesEvenABusySpace)
{
    const int liveBefore = Live();
    {
        SwitchingVector spaces;
        spaces.Reconcile(7, hvdv::eBasicDrive);
        ASSERT_EQ(3u, spaces.size());
        CDiskviewPrimary* busy = spaces.At(1);
        busy->OperationStart(hvdv::opcode::Format);
        const std::vector<CDiskviewPrimary*> before(spaces.begin(), spaces.end());

        spaces.other = true;
        spaces.Reconcile(7, hvdv::eBasicDrive);
        ASSERT_EQ(3u, spaces.size());
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NE(before[i], spaces.At(static_cast<int>(i)));
            EXPECT_NE(nullptr, dynamic_cast<OtherPrimary*>(spaces.At(static_cast<int>(i))));
        }
        EXPECT_EQ(liveBefore + 4, Live()) << "the busy space must outlive its operation";
        busy->OperationEnd();
        CWorkerGraveyard::Reap();
        EXPECT_EQ(liveBefore + 3, Live());
    }
    EXPECT_EQ(liveBefore, Live());
}

// With index 1 refused the list holds two spaces. Their numbers stay the engine indexes 0 and 2
// rather than their positions, and the second one carries index 2's label C.
TEST_F(ModelTest, AnIndexWhoseChildCannotBeBuiltIsSkipped)
{
    SwitchingVector spaces;
    spaces.refuse = 1;
    spaces.Reconcile(7, hvdv::eBasicDrive);
    ASSERT_EQ(2u, spaces.size());
    EXPECT_EQ(0, spaces.At(0)->GetNumber());
    EXPECT_EQ(2, spaces.At(1)->GetNumber());
    EXPECT_STREQ(L"C", spaces.At(1)->GetVolumeLabel());
}

// The logical drive and the extended partition are deleted first, then the primaries from index 2
// down, so each earlier delete does not shift the index a later one uses. Afterwards the disk
// holds only one unallocated space.
TEST_F(ModelTest, AnEmptyEnumerationDestroysEveryChild)
{
    CDiskviewBasic row(7, MaplessHost());
    row.Refresh();
    DeleteEntry(hvdv::eLogical, 0);
    DeleteEntry(hvdv::eExtended, 0);
    for (int i = 2; i >= 0; --i)
        DeleteEntry(hvdv::eBasicPrimary, i);
    row.Refresh();
    EXPECT_EQ(0, row.PrimaryCount());
    EXPECT_FALSE(row.HasExtended());
    EXPECT_EQ(1, row.UnallocatedCount()); // the whole disk
}

// Reconcile clears laidOut, then passes a layout callback that records each row and refreshes it.
// laidOut therefore lists the rows in the order ReconcileRows laid them out.
class RowsTest : public ModelTest {
protected:
    void Reconcile()
    {
        laidOut.clear();
        hvdv::ReconcileRows(rows, CEal::GetDriveCount(), MakeWithHost(), [this](CDiskViewDrive* row) {
            laidOut.push_back(row);
            row->Refresh();
        });
    }
    // The rows the view would make, all with one host.
    std::function<CDiskViewDrive*(int)> MakeWithHost()
    {
        // The lambda copies the shared_ptr, so each row it makes shares the fixture's host.
        return [host = host](int index) { return MakeRow(index, host); };
    }
    std::shared_ptr<IDiskMapHost> host = MaplessHost();
    hvdv::tCEntryContainer<CDiskViewDrive> rows;
    std::vector<CDiskViewDrive*> laidOut;
};

// The engine lists four drives numbered 7, 3, 2 and 5, and the last is an optical drive with
// media. After a rescan the same row objects come back in the same order and are laid out in that
// order again.
TEST_F(RowsTest, TheSameDrivesKeepTheirRows)
{
    Reconcile();
    ASSERT_EQ(4u, rows.size());
    const std::vector<CDiskViewDrive*> first(rows.begin(), rows.end());
    EXPECT_EQ(first, laidOut);
    const int numbers[] = {7, 3, 2, 5};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(numbers[i], rows[i]->GetNumber());
    EXPECT_NE(nullptr, dynamic_cast<CDiskviewOptical*>(rows[3]));
    EXPECT_FALSE(static_cast<CDiskviewOptical*>(rows[3])->IsEmpty());

    CEal::Rescan(1);
    Reconcile();
    EXPECT_EQ(first, std::vector<CDiskViewDrive*>(rows.begin(), rows.end()));
    EXPECT_EQ(first, laidOut);
}

TEST_F(RowsTest, ALayoutThatFailsHalfWayLeavesEveryRowOwnedAndTheNextPassWorks)
{
    Reconcile();
    ASSERT_EQ(4u, rows.size());
    const std::vector<CDiskViewDrive*> first(rows.begin(), rows.end());

    // The third row's layout fails: the rows already kept and the ones not yet reached all stay
    // in the container (none destroyed, none lost), in the order they were met.
    CEal::Rescan(1);
    int laidOutBeforeFailure = 0;
    EXPECT_THROW(hvdv::ReconcileRows(rows, CEal::GetDriveCount(), MakeWithHost(),
                                     [&laidOutBeforeFailure](CDiskViewDrive*) {
                                         // The counter is incremented before the test, so the
                                         // callback throws on the third row, index 2, after two
                                         // rows were laid out.
                                         if (++laidOutBeforeFailure == 3)
                                             throw std::runtime_error("layout failed");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(first, std::vector<CDiskViewDrive*>(rows.begin(), rows.end()));

    // The pass after the failure must rebuild nothing and lay out all four rows in their order.
    Reconcile();
    EXPECT_EQ(first, std::vector<CDiskViewDrive*>(rows.begin(), rows.end()));
    EXPECT_EQ(first, laidOut);
}

// The basic row is busy with ToDynamic while disk 7 is converted and rescanned, so drive 0 now
// reads as dynamic. The busy row still keeps its place and the row count stays four. Once idle, it
// is replaced by a CDiskviewDynamic row.
TEST_F(RowsTest, ABusyRowSurvivesTheConversionOfItsOwnDisk)
{
    Reconcile();
    CDiskViewDrive* basic = rows[0];
    basic->OperationStart(hvdv::opcode::ToDynamic);
    CEalBridge disk;
    ASSERT_TRUE(disk.ResetPointer(7, hvdv::eBasicDrive));
    ASSERT_TRUE(disk.ToDynamic());
    CEal::Rescan(1);
    ASSERT_EQ(hvdv::eDynamicDrive, CEal::GetDriveTypeW(0, 0));

    Reconcile();
    EXPECT_EQ(basic, rows[0]);
    EXPECT_EQ(4u, rows.size());

    // Idle again, the next rebuild replaces it by a dynamic row.
    basic->OperationEnd();
    Reconcile();
    EXPECT_NE(basic, rows[0]);
    EXPECT_NE(nullptr, dynamic_cast<CDiskviewDynamic*>(rows[0]));
}

// Removing disk 7 leaves three rows, with the former second row now first. Removing the remaining
// disks leaves no rows, and the layout callback is never called.
TEST_F(RowsTest, AVanishedDriveLosesItsRowAndAnEmptyEnumerationLeavesNone)
{
    Reconcile();
    CDiskViewDrive* second = rows[1];
    NEalControl::QueueDiskRemoval(7);
    CEal::Rescan(1);
    Reconcile();
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(second, rows[0]);

    for (int number : {3, 2, 5})
        NEalControl::QueueDiskRemoval(number);
    CEal::Rescan(1);
    Reconcile();
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(laidOut.empty());
}

} // namespace

namespace {

// Work formats its entry with label NEW and file system NTFS and stores the call's result, which
// starts at -1.
class LabellingPrimary : public probe::Probe<CDiskviewPrimary> {
public:
    LabellingPrimary(int number, hvdv::EDeviceType kind, int index) : Probe(number, kind, index) {}
    int result = -1;

protected:
    void Work() override { result = Format(L"NEW", L"NTFS", 0, 1, 0, 1); }
};

// A rescan re-binds a space whose format is running; the format still ends on its own entry.
TEST_F(ModelTest, ABusySpaceReboundMidOperationKeepsWorkingOnItsEntry)
{
    HeldStep latch(L"Format", 1);   // the format's second step
    hvdv::tCPartitionVector<LabellingPrimary> primaries(hvdv::eBasicPrimary);
    primaries.Reconcile(7, hvdv::eBasicDrive);
    ASSERT_EQ(3u, primaries.size());
    LabellingPrimary* third = primaries.At(2);
    ASSERT_NE(nullptr, third->StartWith(hvdv::opcode::Format));
    ASSERT_TRUE(latch.WaitHeld());

    // Deleting entry 1 while the format is held rebinds the third space to index 1 in the middle
    // of its operation.
    DeleteEntry(hvdv::eBasicPrimary, 1);
    primaries.Reconcile(7, hvdv::eBasicDrive);
    ASSERT_EQ(2u, primaries.size());
    EXPECT_EQ(third, primaries.At(1));
    EXPECT_EQ(1, third->GetNumber());

    latch.Release();
    ASSERT_TRUE(WaitUntilIdle(*third));
    // Once released, the format must land on the entry at index 1, the space's new binding, and
    // leave index 0's label A untouched.
    EXPECT_NE(0, third->result);
    CEalBridge formatted, untouched;
    ASSERT_TRUE(formatted.ResetPointer(7, hvdv::eBasicDrive, 1, hvdv::eBasicPrimary, 0));
    ASSERT_TRUE(untouched.ResetPointer(7, hvdv::eBasicDrive, 0, hvdv::eBasicPrimary, 0));
    EXPECT_STREQ(L"NEW", formatted.GetVolumeLabel());
    EXPECT_STREQ(L"NTFS", formatted.GetFileSystemType());
    EXPECT_STREQ(L"A", untouched.GetVolumeLabel());
}

} // namespace

namespace {

// A basic row whose primaries can be held inside their worker.
class ProbeRow : public probe::Probe<hvdv::tCBasic<CDiskviewHdd, probe::Primary, CDiskviewExtended>> {
public:
    // Refreshing this row reconciles only its partitions and unallocated spaces.
    ProbeRow(int number, std::shared_ptr<IDiskMapHost> host) : Probe(hvdv::eBasicDrive, number)
    {
        SetHost(std::move(host));
    }
    void ReconcileChildren() override
    {
        ReconcilePartitions();
        ReconcileUnallocated();
    }
};

// A space's worker reports to its row, so a row that goes away lives on until its spaces'
// workers have ended, and the space with it.
TEST_F(ModelTest, ARowThatVanishesOutlivesTheWorkersOfItsSpaces)
{
    const int liveBefore = Live();
    auto* row = new ProbeRow(7, MaplessHost());
    row->Refresh();
    probe::Primary* space = row->Primary(1);
    space->HoldNextRun();
    ASSERT_NE(nullptr, space->StartWith(hvdv::opcode::WipePartition));
    ASSERT_TRUE(space->WaitEntered());
    EXPECT_TRUE(row->IsInUse());
    {
        hvdv::tCEntryContainer<CDiskViewDrive> rows;
        rows.Append(row);
    }
    EXPECT_EQ(liveBefore + 4, Live()) << "the row or its spaces went while a space's worker runs";
    EXPECT_TRUE(row->Alive());
    EXPECT_TRUE(space->Alive());

    // After the worker is released and the graveyard drains, every object is gone and none was
    // used after being freed.
    space->Release();
    EXPECT_EQ(0u, CWorkerGraveyard::Drain(10000));
    EXPECT_EQ(liveBefore, Live());
    EXPECT_EQ(0, probe::UsedAfterFree());
}

} // namespace

namespace {

// The deleter takes the window down at once, even when the object itself must wait for its
// worker.
TEST_F(ModelTest, TheDeleterDestroysTheWindowFirstAndKeepsABusyObject)
{
    const int liveBefore = Live();
    testsupport::CFrameworkTestHost parent;
    hvdv::tCPartitionVector<probe::Primary> spaces(hvdv::eBasicPrimary);
    spaces.Reconcile(7, hvdv::eBasicDrive);
    ASSERT_EQ(3u, spaces.size());
    std::vector<HWND> windows;
    for (probe::Primary* space : spaces) {
        // Each of the three spaces gets a real child window under the test host, so Clear can be
        // checked for destroying every window.
        ASSERT_TRUE(space->Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 1));
        windows.push_back(space->GetSafeHwnd());
    }
    probe::Primary* busy = spaces.At(1);
    busy->HoldNextRun();
    ASSERT_NE(nullptr, busy->Start());
    ASSERT_TRUE(busy->WaitEntered());

    // Clear destroys all three windows at once, the busy space's among them. Only the busy object
    // stays alive, one above the start, until its worker is released and drained.
    spaces.Clear();
    for (HWND window : windows)
        EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(nullptr, busy->GetSafeHwnd());
    EXPECT_TRUE(busy->HasNoWindow());
    EXPECT_EQ(liveBefore + 1, Live());

    busy->Release();
    EXPECT_EQ(0u, CWorkerGraveyard::Drain(10000));
    EXPECT_EQ(liveBefore, Live());
}

} // namespace

namespace {

using ProbeLogical = probe::Probe<CDiskviewLogical>;

class ProbeExtended
    : public probe::Probe<hvdv::tCExtended<CDiskviewUnusedSpace, ProbeLogical, CDiskviewFreespace>> {
public:
    // Constructed with an unknown kind and then bound to the disk number, the drive kind and
    // eExtended.
    ProbeExtended(int number, hvdv::EDeviceType driveKind, int index) : Probe(hvdv::eUnknown, index, 0)
    {
        Bind(number, driveKind, hvdv::eExtended);
    }
};

// The extended vector goes out of scope while its logical drive's worker is held. Both the
// extended partition and the logical drive stay alive, two above the start, until Release and
// Drain bring the count back.
TEST_F(ModelTest, AnExtendedPartitionOutlivesTheWorkersOfItsLogicalDrives)
{
    const int liveBefore = Live();
    ProbeExtended* extended = nullptr;
    ProbeLogical* logical = nullptr;
    {
        hvdv::tCPartitionVector<ProbeExtended> extendeds(hvdv::eExtended);
        extendeds.Reconcile(7, hvdv::eBasicDrive);
        ASSERT_EQ(1u, extendeds.size());
        extended = extendeds.At(0);
        extended->ReconcileChildren();
        ASSERT_EQ(1, extended->LogicalCount());
        logical = extended->Logical(0);
        logical->HoldNextRun();
        ASSERT_NE(nullptr, logical->Start());
        ASSERT_TRUE(logical->WaitEntered());
    }
    EXPECT_EQ(liveBefore + 2, Live());
    EXPECT_TRUE(extended->Alive());
    logical->Release();
    EXPECT_EQ(0u, CWorkerGraveyard::Drain(10000));
    EXPECT_EQ(liveBefore, Live());
}

} // namespace
