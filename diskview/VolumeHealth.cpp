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

namespace {

// Calls visit(number, type, disk) for every dynamic disk the engine has, until it answers false.
template <class Visit> void ForEachDynamicDisk(Visit visit)
{
    const int drives = CEal::GetDriveCount();
    for (int i = 0; i < drives; ++i) {
        const EDeviceType type = CEal::GetDriveTypeW(i, 0);
        if (type != eDynamicDrive && type != eDynamicGptDrive)
            continue;
        const int number = CEal::GetDriveNumber(i, 0);
        CEal disk;
        if (disk.ResetPointer(number, type) && !visit(number, type, disk))
            return;
    }
}

// How many parts of the volume the disk holds.
int PartsOfVolumeOn(int number, EDeviceType type, DWORD unique)
{
    int parts = 0;
    for (int index = 0; CEal::CheckValidity(number, type, index, eVolumePart); ++index) {
        CEal part;
        if (part.ResetPointer(number, type, index, eVolumePart, 0) && part.GetPolyVolumeUnique() == unique)
            ++parts;
    }
    return parts;
}

} // namespace

int LostMemberOfReadableVolume(DWORD unique, EDeviceType volumeType)
{
    if (unique == 0)
        return -1;
    int members = 0, lost = 0, lostDisk = -1;
    ForEachDynamicDisk([&](int number, EDeviceType type, CEal& disk) {
        const int parts = PartsOfVolumeOn(number, type, unique);
        members += parts;
        if (parts > 0 && MemberDiskLost(disk.GetState(), disk.GetDriveState())) {
            lost += parts;
            lostDisk = number;
        }
        return true;
    });
    return lost == 1 && members >= 2 && DataStillReadable(volumeType, members, lost) ? lostDisk : -1;
}

int BusyDiskOfVolume(DWORD unique)
{
    if (unique == 0)
        return -1;
    int busy = -1;
    ForEachDynamicDisk([&](int number, EDeviceType type, CEal& disk) {
        // Most of the time no disk is busy: the parts are read only on one that is.
        if (MemberDiskBusy(disk.GetState()) && PartsOfVolumeOn(number, type, unique) > 0)
            busy = number;
        return busy < 0;
    });
    return busy;
}

} // namespace hvdv
