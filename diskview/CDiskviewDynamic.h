#pragma once
#include "CDiskviewHdd.h"
#include "CDiskviewVolume.h"
#include "tCDynamic.h"

// The row of a dynamic MBR disk (engine kind 17): volume parts and unallocated regions.
class CDiskviewDynamic : public hvdv::tCDynamic<CDiskviewHdd, CDiskviewVolume> {
public:
    explicit CDiskviewDynamic(int number);
    ~CDiskviewDynamic() override;

    void ReconcileChildren() override;

protected:
    CDiskviewDynamic(hvdv::EDeviceType kind, int number);
};
