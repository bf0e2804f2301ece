/*
 * A logical drive's space binds to its drive's entry as a logical kind. It takes the roles it
 * finds plus the logical role, and draws its caption from the alternate bitmap strip.
 */
#include "CDiskviewLogical.h"

#include "CLibConfig.h"

CDiskviewLogical::CDiskviewLogical(int driveNumber, hvdv::EDeviceType driveKind, int index)
    : tCLogical(hvdv::eUnknown, index)
{
    Bind(driveNumber, driveKind, hvdv::eLogical);
    FindRoles();
    AddRoles(static_cast<int>(hvdv::role::Logical));
}

CDiskviewLogical::~CDiskviewLogical() = default;

int CDiskviewLogical::BitmapId1() { return hvdv::CLibConfig::Current()->AltCaptionBitmapLeft(); }
int CDiskviewLogical::BitmapId2() { return hvdv::CLibConfig::Current()->AltCaptionBitmapMiddle(); }
int CDiskviewLogical::BitmapId3() { return hvdv::CLibConfig::Current()->AltCaptionBitmapRight(); }
