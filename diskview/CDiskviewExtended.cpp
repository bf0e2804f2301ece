#include "CDiskviewExtended.h"

CDiskviewExtended::CDiskviewExtended(int driveNumber, hvdv::EDeviceType driveKind, int index, int bindValue)
    : tCExtended(hvdv::eUnknown, index, bindValue)
{
    Bind(driveNumber, driveKind, hvdv::eExtended);
}

CDiskviewExtended::~CDiskviewExtended() = default;
