/*
 * Builds a primary partition: it binds to the engine under the partition kind that its drive's
 * kind calls for, then finds its roles and adds the primary role.
 */
#include "CDiskviewPrimary.h"

CDiskviewPrimary::CDiskviewPrimary(int driveNumber, hvdv::EDeviceType driveKind, int index)
    : tCPrimary(hvdv::eUnknown, index)
{
    Bind(driveNumber, driveKind, KindOnDrive(driveKind));
    FindRoles();
    AddRoles(static_cast<int>(hvdv::role::Primary));
}

CDiskviewPrimary::~CDiskviewPrimary() = default;

// Any drive that is neither GPT nor optical gets a basic primary partition.
hvdv::EDeviceType CDiskviewPrimary::KindOnDrive(hvdv::EDeviceType driveKind)
{
    switch (driveKind) {
    case hvdv::eGptDrive:
        return hvdv::eGptPrimary;
    case hvdv::eOpticalDrive:
    case hvdv::eOpticalWriter:
        return hvdv::eOpticalPrimary;
    default:
        return hvdv::eBasicPrimary;
    }
}
