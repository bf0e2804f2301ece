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

protected:
    CDiskviewHdd(hvdv::EDeviceType kind, int number);
    hvdv::ChildAnswer SelectedUnallocatedAnswer();
};
