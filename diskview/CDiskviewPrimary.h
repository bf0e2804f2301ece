#pragma once
#include "CDiskviewPartition.h"
#include "tCPrimary.h"

// A primary partition: of a basic disk (kind 0), a GPT disk (kind 2) or the medium of an optical
// drive (kind 1).
class CDiskviewPrimary : public hvdv::tCPrimary<CDiskviewPartition> {
public:
    CDiskviewPrimary(int driveNumber, hvdv::EDeviceType driveKind, int index);
    ~CDiskviewPrimary() override;

    static hvdv::EDeviceType KindOnDrive(hvdv::EDeviceType driveKind);
    hvdv::MenuObject MenuKind() const override { return hvdv::MenuObject::Primary; }
};
