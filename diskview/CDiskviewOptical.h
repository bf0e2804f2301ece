#pragma once
#include "CDiskViewDrive.h"
#include "CDiskviewPrimary.h"
#include "tCOptical.h"

// The row of an optical drive (engine kinds 19 and 20): the medium, if any.
class CDiskviewOptical : public hvdv::tCOptical<CDiskViewDrive, CDiskviewPrimary> {
public:
    CDiskviewOptical(int number, hvdv::EDeviceType kind = hvdv::eOpticalDrive);
    ~CDiskviewOptical() override;

    void ReconcileChildren() override;
    int SpaceCount() override { return PartitionCount(); }
};
