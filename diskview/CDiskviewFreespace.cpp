/*
 * Free-space block inside an extended partition, bound to the extended-free type, whose caption
 * bitmaps come from the library configuration's alternative set.
 */
#include "CDiskviewFreespace.h"

#include "CLibConfig.h"

CDiskviewFreespace::CDiskviewFreespace(int driveNumber, hvdv::EDeviceType driveKind, int index, int bindValue)
    : tCFreeSpace(hvdv::eUnknown, index, bindValue)
{
    Bind(driveNumber, driveKind, hvdv::eExtendedFree);
}

CDiskviewFreespace::~CDiskviewFreespace() = default;

// Each caption bitmap id is read from the current configuration on every call.
int CDiskviewFreespace::BitmapId1() { return hvdv::CLibConfig::Current()->AltCaptionBitmapLeft(); }
int CDiskviewFreespace::BitmapId2() { return hvdv::CLibConfig::Current()->AltCaptionBitmapMiddle(); }
int CDiskviewFreespace::BitmapId3() { return hvdv::CLibConfig::Current()->AltCaptionBitmapRight(); }
