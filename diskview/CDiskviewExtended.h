#pragma once
#include "CDiskviewFreespace.h"
#include "CDiskviewLogical.h"
#include "CDiskviewUnusedSpace.h"
#include "tCExtended.h"

// The extended partition of a basic disk (kind 9), owner of its logical drives and free spaces.
// Its children are filled by the owning row's reconciliation (ReconcileChildren), so a candidate
// that a reconciliation throws away never builds children of its own.
class CDiskviewExtended
    : public hvdv::tCExtended<CDiskviewUnusedSpace, CDiskviewLogical, CDiskviewFreespace> {
public:
    CDiskviewExtended(int driveNumber, hvdv::EDeviceType driveKind, int index, int bindValue = 0);
    ~CDiskviewExtended() override;
};
