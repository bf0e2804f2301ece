#pragma once
#include "CDiskviewUnusedSpace.h"
#include "tCUnallocated.h"

// An unallocated region of a disk: kind 10 on a basic disk, 13 on a GPT disk, 12 on a dynamic one.
class CDiskviewUnallocated : public hvdv::tCUnallocated<CDiskviewUnusedSpace> {
public:
    CDiskviewUnallocated(int driveNumber, hvdv::EDeviceType driveKind, int index, int bindValue = 0);
    ~CDiskviewUnallocated() override;

    static hvdv::EDeviceType KindOnDrive(hvdv::EDeviceType driveKind);
    hvdv::MenuObject MenuKind() const override { return hvdv::MenuObject::Unallocated; }
    CString Line1() override { return hvdv::CDiskMapShell::Current().LoadText(162); }
};
