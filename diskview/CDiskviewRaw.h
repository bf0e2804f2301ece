#pragma once
#include "CDiskviewHdd.h"
#include "tCRaw.h"

// The row of a disk without a partition table (engine kind 14).
class CDiskviewRaw : public hvdv::tCRaw<CDiskviewHdd> {
public:
    explicit CDiskviewRaw(int number);
    ~CDiskviewRaw() override;
};
