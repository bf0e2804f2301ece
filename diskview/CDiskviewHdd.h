#pragma once
#include "CDiskViewDrive.h"
#include "CDiskviewUnallocated.h"
#include "DiskCommandRules.h"
#include "DiskMapTexts.h"
#include "WipeDiskReach.h"
#include "tCHdd.h"

#include <cstddef>

// A hard disk row: the common drive row with its unallocated regions. Its flat list of spaces
// is its partitions, then its regions; it answers the hard-disk row tests.
//
// The run routine dispatches the pending operation code through tables keyed by the named
// codes: first the row kind's own table, then the table every hard-disk row shares. A code no
// table knows is a fault of the caller and is reported as one.
class CDiskviewHdd : public hvdv::tCHdd<CDiskViewDrive, CDiskviewUnallocated> {
public:
    bool WipeHasWritten() const override { return m_wipeWritten.load(); }
    ~CDiskviewHdd() override;

    void ReconcileChildren() override;
    int SpaceCount() override { return PartitionCount() + UnallocatedCount(); }
    int FlatSpaceCount() override { return PartitionCount() + UnallocatedCount(); }
    CDiskviewPartGui* SpaceAt(int flat) override;

    // The facts of the hard-disk row tests, gathered once.
    hvdv::HddFacts HddFactsNow();
    bool HasPartitionWithRole(unsigned flags);
    // Whether the computer starts from a partition of this disk (IDiskMapHost::StartingEntries).
    bool HoldsStartingPartition();
    // The paragraph that names the partitions of this disk another operating system may start
    // from or keep its data on (a file system Windows cannot read or the engine names none of,
    // or an active mark the computer does not start from), each with its size, and says that
    // other systems can no longer start from or read them once the disk is dynamic; empty when
    // there are none.
    std::wstring OtherSystemsText();
    CDiskviewPartGui* FirstSelectedUnallocated();

    void Run() override;
    void OperationEnd() override;
    virtual void SetActive();
    virtual void DeleteSelected() {}
    virtual void NewPartition() {}
    // Code 8: each selected unallocated region, last first, wipes itself on its own worker.
    virtual void WipeSelectedRegions();
    // Whole-disk wipe: asks once (naming the disk when the computer starts from a partition on
    // it, else the wipe-method question), then wipes and rescans; a decline marks the row's code 34.
    // Each question, the method dialog's warning too, names every volume on the disk and says
    // what becomes of those that reach other disks, and of those mounted in folders on it.
    void WipeDisk();
    // The disk as the wipe's questions name it: "Disk 2, <model>" (the number alone without a
    // model).
    std::wstring WipeDiskName(const hvdv::TextLoader& texts);
    // Before the disk becomes dynamic: a disk that holds the running system, the partition the
    // computer starts from, its boot files or the Windows folder, or partitions of another
    // operating system (named: OtherSystemsText), is asked for once, naming the disk (going back
    // to basic needs every volume deleted). True when the conversion may go on.
    bool ConfirmDynamicConversion();
    // The volumes on other disks mounted in folders on the volumes a wipe of the whole disk takes
    // (all but a mirror or RAID-5 volume, which keeps its file system on its other disks), as
    // the wipe's questions name them (hvdv::FoldersLostText); empty when none.
    std::wstring FoldersLostWithDisk();
    // The volumes a wipe of the whole disk destroys or leaves on other disks, in disk order:
    // every partition with a label or letter (on this disk alone); a dynamic row's volumes.
    virtual std::vector<hvdv::SpreadVolume> SpreadVolumesNow();
    // Progress of a whole-disk wipe, shown on the row; a cancel request of the row stops it.
    int ScourUserCallback(__int64 a, __int64 b, __int64 c, __int64 d, DWORD e, DWORD f, long error,
                          int last) override;
    // The cancel of a whole-disk wipe that had written anything says what the disk lost (its
    // table went with the first step); every other report goes the common way.
    void ReportError(EErrorType type, long code, long extra, int* answer) override;
    // After a change of the disk's layout the row asks the view to rebuild when it ends.
    void WantRebuild() { m_rebuildWanted = true; }
    // The same after an operation that may have started bringing a copy of a volume up to date
    // (a reconnected disk's): the view's rescan may wait for the copy, off the view's thread.
    void WantRebuildAfterCopyStart()
    {
        m_copyMayRun = true;
        m_rebuildWanted = true;
    }
    bool IsRebuildWanted() const { return m_rebuildWanted.load(); }
    // Reconciles the row on the user-interface thread (sent) and refreshes its details.
    void RefreshAfterChange();

    // One entry of a dispatch table: the operation code and the row's routine for it.
    template <class Row>
    struct Operation {
        hvdv::OperationCode code;
        void (Row::*run)();
    };

protected:
    CDiskviewHdd(hvdv::EDeviceType kind, int number);
    hvdv::ChildAnswer SelectedUnallocatedAnswer();
    // Codes of the row kind, run before the shared ones; true when handled.
    virtual bool RunOwnCode(hvdv::OperationCode code)
    {
        (void)code;
        return false;
    }
    // The codes every hard-disk row runs; true when handled.
    bool RunSharedCode(hvdv::OperationCode code);

    template <class Row, size_t N>
    static bool RunFromTable(Row& row, const Operation<Row> (&table)[N], hvdv::OperationCode code)
    {
        for (const Operation<Row>& entry : table) {
            if (entry.code == code) {
                (row.*entry.run)();
                return true;
            }
        }
        return false;
    }

    // The selected used spaces and the selected unallocated regions, last first, pinned.
    hvdv::CSpaceSnapshot SelectedUsedSpaces();
    hvdv::CSpaceSnapshot SelectedRegions();
    // Hands the code to each space of the snapshot and starts its worker.
    static void StartSpaces(const hvdv::CSpaceSnapshot& spaces, hvdv::OperationCode code);

private:
    void RunLetters();
    void RunResize();
    void RunSetActive() { SetActive(); }
    void RunDelete() { DeleteSelected(); }
    void RunNewPartition() { NewPartition(); }
    void RunWipeFreeSpace();
    void RunWipePartition();
    void RunWipeRegion() { WipeSelectedRegions(); }
    void RunFormat();
    void RunToMbr();
    void RunToGpt();
    void RunCancel() { RequestCancel(); }

    static const Operation<CDiskviewHdd> kSharedOperations[];
    static const size_t kSharedOperationCount;

    std::atomic<bool> m_rebuildWanted{false};
    std::atomic<bool> m_copyMayRun{false};
    // The running whole-disk wipe has written to the disk (its callback heard of a step).
    std::atomic<bool> m_wipeWritten{false};
    // What the wipe's question said becomes of each volume on the disk; the worker that wipes
    // sets it before the wipe and reads it in the wipe's reports, on its own thread.
    std::wstring m_wipeReach;
};
