#pragma once
#include "CDiskviewHdd.h"
#include "CDiskviewPrimary.h"
#include "tCGpt.h"

// The row of a basic GPT disk (engine kind 16): partitions and unallocated regions.
class CDiskviewGpt : public hvdv::tCGpt<CDiskviewHdd, CDiskviewPrimary> {
public:
    explicit CDiskviewGpt(int number);
    ~CDiskviewGpt() override;

    void ReconcileChildren() override;
};
