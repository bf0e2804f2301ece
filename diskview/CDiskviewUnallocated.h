#pragma once
#include "CDiskviewUnusedSpace.h"
#include "tCUnallocated.h"
#include "QuonrsIds.h"

// An unallocated region of a disk: kind 10 on a basic disk, 13 on a GPT disk, 12 on a dynamic
// one, 22 (not known) on a raw disk.
class CDiskviewUnallocated : public hvdv::tCUnallocated<CDiskviewUnusedSpace> {
public:
    CDiskviewUnallocated(int driveNumber, hvdv::EDeviceType driveKind, int index, int bindValue = 0);
    ~CDiskviewUnallocated() override;

    static hvdv::EDeviceType KindOnDrive(hvdv::EDeviceType driveKind);
    // The kind the region is bound to the engine with (the engine's region of a raw disk).
    static hvdv::EDeviceType EngineKindOnDrive(hvdv::EDeviceType driveKind);
    void Rebind(int index) override;
    // Unallocated room has one colour whatever its kind.
    DWORD Colour() override;
    hvdv::MenuObject MenuKind() const override { return hvdv::MenuObject::Unallocated; }
    CString Line1() override { return hvdv::CDiskMapShell::Current().LoadText(IDS_UNALLOCATED); }
    bool IsPastTableReach() override;
    // Idle room past the MBR table's reach says so.
    CString StatusText() override;
};
