#include "CDiskviewUnallocated.h"

#include "NewPartitionRules.h"
#include "SpaceKindTables.h"

CDiskviewUnallocated::CDiskviewUnallocated(int driveNumber, hvdv::EDeviceType driveKind, int index, int bindValue)
    : tCUnallocated(hvdv::eUnknown, index, bindValue)
{
    Bind(driveNumber, driveKind, EngineKindOnDrive(driveKind));
    SetType(KindOnDrive(driveKind));
}

CDiskviewUnallocated::~CDiskviewUnallocated() = default;

hvdv::EDeviceType CDiskviewUnallocated::KindOnDrive(hvdv::EDeviceType driveKind)
{
    switch (driveKind) {
    case hvdv::eBasicDrive:
        return hvdv::eBasicUnallocated;
    case hvdv::eGptDrive:
        return hvdv::eGptUnallocated;
    case hvdv::eDynamicDrive:
    case hvdv::eDynamicGptDrive:
        return hvdv::eDynamicUnallocated;
    default:
        // A disk without a partition table (or of no known kind): what its room will become
        // is not known until the disk is initialised.
        return hvdv::eUnknown;
    }
}

hvdv::EDeviceType CDiskviewUnallocated::EngineKindOnDrive(hvdv::EDeviceType driveKind)
{
    const hvdv::EDeviceType kind = KindOnDrive(driveKind);
    // The engine lists the room of an uninitialised disk among the basic regions.
    return kind == hvdv::eUnknown ? hvdv::eBasicUnallocated : kind;
}

void CDiskviewUnallocated::Rebind(int index)
{
    SetNumber(index);
    ResetPointer(DriveNumber(), DriveKind(), index, EngineKindOnDrive(DriveKind()), BindValue());
}

DWORD CDiskviewUnallocated::Colour() { return hvdv::kUnallocatedColour; }

bool CDiskviewUnallocated::IsPastTableReach()
{
    // A dynamic disk in the MBR layout addresses its sectors through the same table.
    const hvdv::EDeviceType drive = DriveKind();
    return (drive == hvdv::eBasicDrive || drive == hvdv::eDynamicDrive)
        && GetStart() >= hvdv::MbrTableReach(GetGeometry(3));
}

CString CDiskviewUnallocated::StatusText()
{
    if (!IsBusyNow() && !IsCancelRequested() && IsPastTableReach())
        return hvdv::CDiskMapShell::Current().LoadText(IDS_STATE_PAST_MBR_REACH);
    return CDiskviewUnusedSpace::StatusText();
}
