#pragma once
#include "CDiskViewDrive.h"
#include "CDiskviewUnallocated.h"
#include "DiskCommandRules.h"
#include "tCHdd.h"

// A hard disk row: the common drive row with its unallocated regions. Its flat list of spaces
// is its partitions, then its regions; it answers the hard-disk row tests.
class CDiskviewHdd : public hvdv::tCHdd<CDiskViewDrive, CDiskviewUnallocated> {
public:
    ~CDiskviewHdd() override;

    void ReconcileChildren() override;
    int SpaceCount() override { return PartitionCount() + UnallocatedCount(); }
    int FlatSpaceCount() override { return PartitionCount() + UnallocatedCount(); }
    CDiskviewPartGui* SpaceAt(int flat) override;

    // The facts of the hard-disk row tests, gathered once.
    hvdv::HddFacts HddFactsNow();
    bool HasPartitionWithRole(unsigned flags);
    CDiskviewPartGui* FirstSelectedUnallocated();

    // The operation codes a hard-disk row runs itself (those that need no dialog); others
    // belong to the row kinds or come with the dialogs.
    void Run() override;
    void OperationEnd() override;
    virtual void SetActive();
    virtual void DeleteSelected() {}
    // After a change of the disk's layout the row asks the view to rebuild when it ends.
    void WantRebuild() { m_rebuildWanted = true; }
    // Reconciles the row on the user-interface thread (sent) and refreshes its details.
    void RefreshAfterChange();

protected:
    CDiskviewHdd(hvdv::EDeviceType kind, int number);
    hvdv::ChildAnswer SelectedUnallocatedAnswer();
    // Codes of the row kind, run before the shared ones; true when handled.
    virtual bool RunOwnCode(int code) { (void)code; return false; }

private:
    std::atomic<bool> m_rebuildWanted{false};
};
