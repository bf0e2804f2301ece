#pragma once
#include "CDiskviewExtended.h"
#include "CDiskviewHdd.h"
#include "CDiskviewPrimary.h"
#include "tCBasic.h"

// The row of a basic MBR disk (engine kind 15).
class CDiskviewBasic : public hvdv::tCBasic<CDiskviewHdd, CDiskviewPrimary, CDiskviewExtended> {
public:
    explicit CDiskviewBasic(int number);
    ~CDiskviewBasic() override;

    void ReconcileChildren() override;
};
