#include "VolumeHealth.h"
#include "CEal.h"
#include "DiskMapTexts.h"
#include "MirrorMembers.h"

#include <algorithm>

namespace hvdv {

bool MemberDiskLost(EDeviceState state, EDeviceState driveState)
{
    // A foreign disk belongs to another machine's database until it is imported: its parts are
    // away, as on a missing disk.
    return state == eStateFailed || state == eStateOffline || state == eStateUnknown || state == eStateUnreadable
        || driveState == eStateMissing || driveState == eStateFailed || driveState == eStateOffline
        || driveState == eStateUnreadable || driveState == eStateForeign;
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

std::vector<VolumeMember> ReadVolumeMembers(CEal& part)
{
    std::vector<SVolumeMember> held;
    if (!part.GetVolumeMembers(&held) || held.empty())
        return {};
    std::vector<VolumeMember> members;
    for (const SVolumeMember& m : held) {
        VolumeMember member;
        member.diskNumber = m.state == eMemberGone ? -1 : m.driveNumber;
        member.state = m.state;
        member.record = m.record;
        member.resyncPercent = m.state == eMemberResynchronising ? m.resyncPercent : 0;
        member.disk = MemberDisk::Gone;
        member.readable = false;
        members.push_back(member);
    }
    // How each member's disk stands: one walk over the disks, whatever the number of members.
    ForEachDynamicDisk([&members](int number, EDeviceType, CEal& disk) {
        bool read = false;
        EDeviceState state = eStateUnknown, driveState = eStateUnknown;
        MemberDisk judged = MemberDisk::Healthy;
        int sectorSize = 512;
        for (VolumeMember& member : members) {
            if (member.diskNumber != number)
                continue;
            if (!read) {
                read = true;
                state = disk.GetState();
                driveState = disk.GetDriveState();
                judged = JudgeMemberDisk(state, driveState, FailurePredicted(disk.GetSMART()));
                const __int64 sector = disk.GetGeometry(3);
                sectorSize = sector > 0 ? static_cast<int>(sector) : 512;
            }
            member.disk = judged;
            member.sectorSize = sectorSize;
            member.readable = member.state == eMemberHealthy && member.record == eRecordCurrent
                && !MemberDiskBusy(state) && !MemberDiskLost(state, driveState);
            member.diskServes = !MemberDiskLost(state, driveState);
            member.diskBusy = MemberDiskBusy(state);
            member.reconnectable = driveState == eStateMissing || state == eStateOffline;
        }
        return true;
    });
    // The database's word goes over the disk's: a copy it counts as lost is lost.
    for (VolumeMember& member : members) {
        if (member.disk != MemberDisk::Healthy && member.disk != MemberDisk::FailurePredicted)
            continue;
        if (member.state == eMemberMissing)
            member.disk = MemberDisk::Missing;
        else if (member.state == eMemberForeign)
            member.disk = MemberDisk::Foreign;
        else if (member.state == eMemberOffline || member.state == eMemberFailed)
            member.disk = MemberDisk::Failed;
    }
    return members;
}

bool MemberLost(const VolumeMember& member)
{
    return member.state != eMemberHealthy && member.state != eMemberResynchronising;
}

bool AnyMemberLost(const std::vector<VolumeMember>& members)
{
    for (const VolumeMember& m : members)
        if (MemberLost(m))
            return true;
    return false;
}

namespace {

// Whether the members that do not hold the data (`lacks`) took data no other member holds.
template <class Lacks>
bool DataLostWithout(EDeviceType volumeType, const std::vector<VolumeMember>& members, Lacks lacks)
{
    const auto notHolding = std::count_if(members.begin(), members.end(), lacks);
    return !DataStillReadable(volumeType, static_cast<int>(members.size()), static_cast<int>(notHolding));
}

} // namespace

bool VolumeDataLost(EDeviceType volumeType, const std::vector<VolumeMember>& members)
{
    return DataLostWithout(volumeType, members, [](const VolumeMember& m) {
        return m.state != eMemberHealthy || m.record != eRecordCurrent;
    });
}

bool VolumeDataLostForGood(EDeviceType volumeType, const std::vector<VolumeMember>& members)
{
    return DataLostWithout(volumeType, members, [](const VolumeMember& m) { return !MemberCurrent(m); });
}

bool VolumeUnreadable(EDeviceType volumeType, const std::vector<VolumeMember>& members)
{
    if (members.size() == 1)
        return MemberLost(members[0]);
    return VolumeDataLost(volumeType, members);
}

bool VolumeRestartable(EDeviceType volumeType, const std::vector<VolumeMember>& members)
{
    if (VolumeDataLost(volumeType, members))
        return false;
    for (const VolumeMember& m : members)
        if (MemberLost(m) && !m.diskServes)
            return false;
    return true;
}

bool MemberCurrent(const VolumeMember& member)
{
    switch (member.state) {
    case eMemberGone:
    case eMemberOutOfDate:
    case eMemberResynchronising: return false;
    default: return member.record == eRecordCurrent;
    }
}

bool MemberKept(const VolumeMember& member) { return MemberCurrent(member) && !member.diskBusy; }

bool AnyRecordUnknown(const std::vector<VolumeMember>& members)
{
    for (const VolumeMember& m : members)
        if (m.record == eRecordUnknown && m.state != eMemberGone)
            return true;
    return false;
}

const VolumeMember* ResynchronisingMember(const std::vector<VolumeMember>& members)
{
    // A copy is brought up to date only from a current member: once the last one is gone (a
    // wipe of the source's disk has written its first step) the copy has stopped, whatever the
    // last reading of its percentage said.
    const auto source = std::find_if(members.begin(), members.end(), [](const VolumeMember& m) {
        return m.state == eMemberHealthy && MemberCurrent(m);
    });
    if (source == members.end())
        return nullptr;
    for (const VolumeMember& m : members)
        if (m.state == eMemberResynchronising)
            return &m;
    return nullptr;
}

int LostMemberOfReadableVolume(EDeviceType volumeType, const std::vector<VolumeMember>& members)
{
    int lost = -1, count = 0;
    for (size_t i = 0; i < members.size(); ++i)
        if (MemberLost(members[i])) {
            lost = static_cast<int>(i);
            ++count;
        }
    return count == 1 && members.size() >= 2 && !VolumeDataLost(volumeType, members) ? lost : -1;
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
