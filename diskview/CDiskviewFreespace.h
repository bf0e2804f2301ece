/*
 * Free-space block of an extended partition, built from drive number, kind and index, supplying
 * its own caption bitmaps and menu kind.
 */
#pragma once
#include "CDiskviewUnusedSpace.h"
#include "tCFreeSpace.h"
#include "QuonrsIds.h"

// Free space inside the extended partition (kind 11).
class CDiskviewFreespace : public hvdv::tCFreeSpace<CDiskviewUnusedSpace> {
public:
    CDiskviewFreespace(int driveNumber, hvdv::EDeviceType driveKind, int index, int bindValue = 0);
    ~CDiskviewFreespace() override;

    int BitmapId1() override;
    int BitmapId2() override;
    int BitmapId3() override;
    hvdv::MenuObject MenuKind() const override { return hvdv::MenuObject::FreeSpace; }
    // The first caption line is the loaded free-space text.
    CString Line1() override { return hvdv::CDiskMapShell::Current().LoadText(IDS_FREE_SPACE); }
};
