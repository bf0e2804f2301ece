#include "VolumeHealth.h"
#include "CEal.h"

namespace hvdv {

bool MemberDiskLost(EDeviceState state, EDeviceState driveState)
{
    return state == eStateFailed || state == eStateOffline || state == eStateUnknown || state == eStateUnreadable
        || driveState == eStateMissing || driveState == eStateFailed || driveState == eStateOffline
        || driveState == eStateUnreadable;
}

bool MemberDiskBusy(EDeviceState state) { return state == eStateBusy; }

bool DataStillReadable(EDeviceType volumeType, int members, int lost)
{
    if (members < 2 || lost == 0)
        return true;
    switch (volumeType) {
    case eMirroredVolume: return lost < members;
    case eRaid5Volume: return lost == 1;
    default: return false;
    }
}

int LostMemberOfReadableVolume(DWORD unique, EDeviceType volumeType)
{
    if (unique == 0)
        return -1;
    int members = 0, lost = 0, lostDisk = -1;
    const int drives = CEal::GetDriveCount();
    for (int i = 0; i < drives; ++i) {
        const EDeviceType type = CEal::GetDriveTypeW(i, 0);
        if (type != eDynamicDrive && type != eDynamicGptDrive)
            continue;
        const int number = CEal::GetDriveNumber(i, 0);
        CEal disk;
        if (!disk.ResetPointer(number, type))
            continue;
        const bool diskLost = MemberDiskLost(disk.GetState(), disk.GetDriveState());
        for (int index = 0; CEal::CheckValidity(number, type, index, eVolumePart); ++index) {
            CEal part;
            if (!part.ResetPointer(number, type, index, eVolumePart, 0) || part.GetPolyVolumeUnique() != unique)
                continue;
            ++members;
            if (diskLost) {
                ++lost;
                lostDisk = number;
            }
        }
    }
    return lost == 1 && members >= 2 && DataStillReadable(volumeType, members, lost) ? lostDisk : -1;
}

int BusyDiskOfVolume(DWORD unique)
{
    if (unique == 0)
        return -1;
    const int drives = CEal::GetDriveCount();
    for (int i = 0; i < drives; ++i) {
        const EDeviceType type = CEal::GetDriveTypeW(i, 0);
        if (type != eDynamicDrive && type != eDynamicGptDrive)
            continue;
        const int number = CEal::GetDriveNumber(i, 0);
        CEal disk;
        // Most of the time no disk is busy: the parts are read only on one that is.
        if (!disk.ResetPointer(number, type) || !MemberDiskBusy(disk.GetState()))
            continue;
        for (int index = 0; CEal::CheckValidity(number, type, index, eVolumePart); ++index) {
            CEal part;
            if (part.ResetPointer(number, type, index, eVolumePart, 0) && part.GetPolyVolumeUnique() == unique)
                return number;
        }
    }
    return -1;
}

} // namespace hvdv
