#include "CDiskviewUnallocated.h"

CDiskviewUnallocated::CDiskviewUnallocated(int driveNumber, hvdv::EDeviceType driveKind, int index, int bindValue)
    : tCUnallocated(hvdv::eUnknown, index, bindValue)
{
    Bind(driveNumber, driveKind, KindOnDrive(driveKind));
}

CDiskviewUnallocated::~CDiskviewUnallocated() = default;

hvdv::EDeviceType CDiskviewUnallocated::KindOnDrive(hvdv::EDeviceType driveKind)
{
    switch (driveKind) {
    case hvdv::eGptDrive:
        return hvdv::eGptUnallocated;
    case hvdv::eDynamicDrive:
    case hvdv::eDynamicGptDrive:
        return hvdv::eDynamicUnallocated;
    default:
        return hvdv::eBasicUnallocated;
    }
}
