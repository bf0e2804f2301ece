#pragma once
// What is left of a volume over several dynamic disks when some of them are lost: whether a
// disk still serves its parts, whether the lost members took data no other part holds, and
// which disk a failed mirror or RAID-5 volume lost while its data are still readable. The
// rules count as the engine counts when it fails a volume. Any thread.
#include <windows.h>
#include "EalTypes.h"

namespace hvdv {

// Whether a disk in this state and drive state no longer serves the volume parts on it:
// failed, offline, unreadable or of unknown state, or missing, failed, offline or unreadable as
// a member of the dynamic-disk database.
bool MemberDiskLost(EDeviceState state, EDeviceState driveState);

// Whether a disk in this state runs a whole-disk operation (the engine shows it busy while it
// wipes or converts it): it gives no copy of a volume part on it, and no volume with a part on
// it takes an operation until it ends.
bool MemberDiskBusy(EDeviceState state);

// Whether a volume of this kind with `members` parts, `lost` of them on lost disks, still has
// all its data: a mirror while one half is left, a RAID-5 volume while at most one member is
// lost; never a spanned or striped volume that lost a part.
bool DataStillReadable(EDeviceType volumeType, int members, int lost);

// The number of the one disk the volume lost while its data are still readable from its other
// members; -1 when it lost none, lost its data or is no volume of several parts. Asks the
// engine for every dynamic disk and its volume parts.
int LostMemberOfReadableVolume(DWORD unique, EDeviceType volumeType);

// The number of a dynamic disk that holds a part of the volume and runs a whole-disk operation
// (MemberDiskBusy); -1 when none does. Asks the engine only (no row is locked), so that a
// space's command facts can be gathered under its row's lock.
int BusyDiskOfVolume(DWORD unique);

} // namespace hvdv
