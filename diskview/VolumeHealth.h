#pragma once
// What is left of a volume over several dynamic disks when some of them are lost: its members
// as the engine's disk database holds them (also those wiped or lost, which no row shows),
// whether a disk still serves its parts, whether the lost members took data no other member
// holds, and which member a failed mirror or RAID-5 volume lost while its data are still
// readable. The rules count as the engine counts when it fails a volume. Any thread.
#include <windows.h>
#include "CEal.h"
#include "EalTypes.h"

#include <vector>

namespace hvdv {

// How the disk of a volume's member stands, as the questions name it: missing, failed (or
// offline, unreadable: every other disk MemberDiskLost counts as lost), foreign (another
// machine's, not imported), online but predicting its failure by its S.M.A.R.T. data, healthy,
// or none at all: the member was wiped or lost with its disk.
enum class MemberDisk { Healthy, FailurePredicted, Missing, Failed, Foreign, Gone };

// One member of a volume over several disks, in the volume's order: the disk that holds it (-1
// when it is gone), its state in the disk database with the progress of a resynchronisation,
// whether it gives a current copy now (healthy, and not on a disk that runs a whole-disk
// operation, MemberDiskBusy), how its disk stands and the bytes of the disk's sector.
struct VolumeMember {
    int diskNumber = -1;
    bool readable = true;
    MemberDisk disk = MemberDisk::Healthy;
    int sectorSize = 512;
    EVolumeMemberState state = eMemberHealthy;
    int resyncPercent = 0;
    // Its disk serves its parts (MemberDiskLost is false), whatever the database says of the
    // member; and whether the disk is offered Reconnect (missing, or offline itself), which
    // brings a member back that its disk took away.
    bool diskServes = false;
    bool reconnectable = false;
    // What the disk database knows of the data the member holds, whatever its disk's state.
    EVolumeMemberRecord record = eRecordCurrent;
    // Its disk runs a whole-disk operation (a wipe that may not have written yet): what it holds
    // is about to go, so no question counts it as kept.
    bool diskBusy = false;
};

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

// The members of the volume of this part as the engine's disk database holds them, each with
// how its disk stands now (read from the engine). Empty for an object that is no volume part.
std::vector<VolumeMember> ReadVolumeMembers(CEal& part);

// Whether the member is lost to its volume: its disk is missing, offline or failed, or the
// member is gone. A member being resynchronised is not lost, though it is no source yet.
bool MemberLost(const VolumeMember& member);

// Whether any member is lost (MemberLost): the volume takes nothing that would build on it.
bool AnyMemberLost(const std::vector<VolumeMember>& members);

// Whether the members that are lost or not yet current took data no other member holds.
bool VolumeDataLost(EDeviceType volumeType, const std::vector<VolumeMember>& members);

// Whether the volume's data are lost for good: its members that hold current data, as their
// records say, would not hold all of it even once every disk away is back (a member wiped, a
// copy that missed writes or was never completed cannot stand in for one that took data).
bool VolumeDataLostForGood(EDeviceType volumeType, const std::vector<VolumeMember>& members);

// Whether the volume's data cannot be read: its lost members took data no other member holds
// (VolumeDataLost), or its one member is lost. Its file system tells nothing then.
bool VolumeUnreadable(EDeviceType volumeType, const std::vector<VolumeMember>& members);

// Whether restarting the failed volume can work: it keeps all its data, and every member it
// lacks lies on a disk that serves (a copy left out of date), so the restart brings it up to
// date. A member on a disk that is missing, offline or failed comes back only with that disk,
// and one that is gone not at all.
bool VolumeRestartable(EDeviceType volumeType, const std::vector<VolumeMember>& members);

// Whether the member holds the volume's current data, as the disk database's record tells: a
// member whose record is current and that is not out of date, being resynchronised or gone; a
// member away (its disk missing, offline, failed or foreign) too when its record is current.
// One that missed writes, was never completed or whose record cannot tell is not.
bool MemberCurrent(const VolumeMember& member);

// Whether the member keeps the volume's current data for a question about another member: it is
// current (MemberCurrent) and its disk runs no whole-disk operation (a wipe that has started).
bool MemberKept(const VolumeMember& member);

// Whether the database cannot tell whether a member of the volume is current (its record is
// unknown): the questions say so instead of naming a copy that keeps the data.
bool AnyRecordUnknown(const std::vector<VolumeMember>& members);

// The member being resynchronised, or null; null too when no current member is left to read from
// (the copy has stopped).
const VolumeMember* ResynchronisingMember(const std::vector<VolumeMember>& members);

// The index of the one member the volume lost (MemberLost) while its data are still readable
// from its other members; -1 when it lost none, lost its data or is no volume of several
// members.
int LostMemberOfReadableVolume(EDeviceType volumeType, const std::vector<VolumeMember>& members);

// The number of a dynamic disk that holds a part of the volume and runs a whole-disk operation
// (MemberDiskBusy); -1 when none does. Asks the engine only (no row is locked), so that a
// space's command facts can be gathered under its row's lock.
int BusyDiskOfVolume(DWORD unique);

} // namespace hvdv
