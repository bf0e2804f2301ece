#pragma once
#include "CDiskViewDrive.h"
#include "CDiskviewUnallocated.h"
#include "tCHdd.h"

// A hard disk row: the common drive row with its unallocated regions.
class CDiskviewHdd : public hvdv::tCHdd<CDiskViewDrive, CDiskviewUnallocated> {
public:
    ~CDiskviewHdd() override;

    void ReconcileChildren() override;
    int SpaceCount() override { return PartitionCount() + UnallocatedCount(); }

protected:
    CDiskviewHdd(hvdv::EDeviceType kind, int number);
};
