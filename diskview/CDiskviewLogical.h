#pragma once
#include "CDiskviewPartition.h"
#include "tCLogical.h"

// A logical drive inside the extended partition of a basic disk (kind 3).
class CDiskviewLogical : public hvdv::tCLogical<CDiskviewPartition> {
public:
    CDiskviewLogical(int driveNumber, hvdv::EDeviceType driveKind, int index);
    ~CDiskviewLogical() override;

    int BitmapId1() override;
    int BitmapId2() override;
    int BitmapId3() override;
    hvdv::MenuObject MenuKind() const override { return hvdv::MenuObject::Logical; }
};
