#include "CDiskviewVolume.h"

CDiskviewVolume::CDiskviewVolume(int driveNumber, hvdv::EDeviceType driveKind, int index)
    : tCVolume(hvdv::eUnknown, index)
{
    Bind(driveNumber, driveKind, hvdv::eVolumePart);
    ReadVolumeKind();
}

CDiskviewVolume::~CDiskviewVolume() = default;

void CDiskviewVolume::ReadVolumeKind()
{
    if (DriveKind() == hvdv::eDynamicDrive || DriveKind() == hvdv::eDynamicGptDrive) {
        const hvdv::EDeviceType kind = GetDVolumeType();
        if (kind >= hvdv::eVolumePart && kind <= hvdv::eRaid5Volume)
            SetType(kind);
    }
    m_unique.store(GetPolyVolumeUnique());
}

void CDiskviewVolume::Rebind(int index)
{
    CDiskviewPartition::Rebind(index);
    ReadVolumeKind();
}

DWORD CDiskviewVolume::GetId() { return m_unique.load() + tCDevice::GetId(); }

// Free bytes of this part's region, not of the whole volume.
__int64 CDiskviewVolume::FreeBytes()
{
    const __int64 free = GetRegionSize() - GetVolumeRegionUsedBytes();
    return free > 0 ? free : 0;
}
