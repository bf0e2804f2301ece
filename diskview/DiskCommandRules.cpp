#include "DiskCommandRules.h"
#include "DiskCommandMasks.h"
#include "EalTypes.h"
#include <winioctl.h>

namespace hvdv {

namespace {

bool HasAny(unsigned roles, unsigned flags)
{
    return (roles & flags) != 0;
}

const unsigned kSystemRoles = role::WindowsFolder | role::PageFile;

// The rules every used space asks first. Formatting or wiping the partition that holds the
// running Windows folder destroys the system, so both are refused for it as for a page file.
bool PartitionRule(const SpaceFacts& s, DWORD m)
{
    switch (m) {
    case mask::Explore:
        return s.fileSystemKnown;
    case mask::Delete:
        return !HasAny(s.roles, kSystemRoles);
    case mask::DriveLetter:
        return !HasAny(s.roles, role::PageFile);
    case mask::Format:
    case mask::WipePartition:
        return !HasAny(s.roles, kSystemRoles);
    case mask::WipeFreeSpace:
        return s.fileSystemKnown && s.wipingEnabled;
    case mask::VolumeProperties:
        return s.state != eStateOffline;
    default:
        return false;
    }
}

bool PrimaryRule(const SpaceFacts& s, DWORD m)
{
    switch (m) {
    case mask::Resize: return !HasAny(s.roles, kSystemRoles);
    case mask::PrimaryToLogical: return !HasAny(s.roles, kSystemRoles) && !s.noRoomForBootRecord;
    case mask::SetActive:
        // Marking the partition that is active already would do nothing.
        return s.canBeActivated && !s.markedActive;
    default:
        return false;
    }
}

bool LogicalRule(const SpaceFacts& s, DWORD m)
{
    switch (m) {
    case mask::Resize: return !HasAny(s.roles, kSystemRoles);
    case mask::LogicalToPrimary: return !HasAny(s.roles, kSystemRoles) && !s.noRoomForBootRecord;
    default:
        return false;
    }
}

bool NotExtendable(int kind)
{
    return kind == eStripedVolume || kind == eMirroredVolume || kind == eRaid5Volume;
}

bool VolumePartRule(const SpaceFacts& s, DWORD m)
{
    switch (m) {
    case mask::BreakMirror: return s.kind == eMirroredVolume && s.state == eStateHealthy && !s.resynchronising;
    case mask::RemoveMirror: return s.kind == eMirroredVolume && (!s.resynchronising || s.resynchronisingHere);
    case mask::RestartVolume:
    case mask::VolumeState3: return s.state == eStateFailed && s.restartable;
    case mask::AddMirror:
        // A mirror copies a healthy volume on an online disk: nothing else has all the data.
        return s.kind == eVolumePart && s.state == eStateHealthy && DiskTakesChanges(s.diskState, s.driveState)
            && !s.memberLost && (s.platform.serverOs || s.platform.windows7OrLater);
    case mask::ExtendVolume: return !NotExtendable(s.kind) && !s.memberLost && s.platform.windows5OrLater;
    case mask::ResizeVolume2: return !NotExtendable(s.kind) && !s.memberLost && s.platform.windows6OrLater;
    default:
        return false;
    }
}

// The commands on a used space that write to its disk, which the engine refuses on a disk
// that takes no change (DiskTakesChanges).
bool WritesToTheDisk(DWORD m)
{
    return m == mask::Format || m == mask::WipePartition || m == mask::WipeFreeSpace || m == mask::Resize
        || m == mask::ExtendVolume || m == mask::ResizeVolume2;
}

bool UsedSpaceEnabled(const SpaceFacts& s, DWORD m)
{
    if (s.cls == SpaceClass::Primary && s.kind == eOpticalPrimary)
        return m == mask::DriveLetter;
    // A part whose volume runs an operation offers only its cancel, on a missing disk too.
    if (s.busy) {
        const int c = s.pendingCode;
        return m == mask::Cancel
            && (c == opcode::WipeFreeSpace || c == opcode::WipePartition || c == opcode::Defragment
                || c == opcode::Format)
            && !s.cancelRequested && s.selected && !s.awaitingAnswer;
    }
    // While a disk of the volume is wiped or converted, the volume takes no operation (the
    // engine refuses them all); its properties can still be read.
    if (s.memberDiskBusy)
        return m == mask::VolumeProperties;
    // A disk set offline takes no change, not even a deletion: nothing with a part on it goes
    // until it is reconnected (the engine refuses it).
    if (m == mask::Delete && (s.memberOffline || DiskSetOffline(s.diskState, s.driveState)))
        return false;
    // The half of a mirror on a missing disk can be removed: the volume stays on the other disk.
    // When this half is the only current one and the other missed writes, the removal keeps the
    // older data: the engine takes it, and the command asks that question first, Cancel its
    // default. Its properties say what is readable and what brings the member back, from the
    // lost member too.
    if (s.cls == SpaceClass::VolumePart && s.driveState == eStateMissing)
        return (m == mask::Delete && s.platform.windowsXpOrLater)
            || (m == mask::RemoveMirror && s.kind == eMirroredVolume) || m == mask::VolumeProperties;
    // A volume that lost data no member holds can only go, or keep the copy left on this disk.
    if (s.cls == SpaceClass::VolumePart && s.dataLost)
        return (m == mask::Delete && !HasAny(s.roles, kSystemRoles)) || m == mask::VolumeProperties
            || (m == mask::RemoveMirror && s.kind == eMirroredVolume && s.otherHalfGone);
    // A disk still initialising, without its medium, unreadable or not online takes none.
    if (WritesToTheDisk(m) && !DiskTakesChanges(s.diskState, s.driveState))
        return false;
    if (PartitionRule(s, m))
        return true;
    switch (s.cls) {
    case SpaceClass::Primary:
        return PrimaryRule(s, m);
    case SpaceClass::Logical:
        return LogicalRule(s, m);
    case SpaceClass::VolumePart:
        return VolumePartRule(s, m);
    default:
        return false;
    }
}

bool UnusedSpaceEnabled(const SpaceFacts& s, DWORD m)
{
    if (s.busy)
        return m == mask::Cancel && s.pendingCode == opcode::WipeRegion && !s.cancelRequested && s.selected
            && !s.awaitingAnswer;
    // A region reads its disk's state: a disk without its medium, unreadable or still
    // initialising takes nothing into its room.
    if (!DiskTakesChanges(s.state, s.driveState))
        return false;
    switch (m) {
    case mask::WipeRegion:
        return s.selected && s.kind != eDynamicUnallocated;
    case mask::NewPartition:
        return s.selected && s.regionSize >= s.volumeMinSize && !s.pastTableReach &&
               (s.kind == eBasicUnallocated || s.kind == eExtendedFree || s.kind == eGptUnallocated);
    case mask::NewSimpleVolume:
    case mask::NewStripedVolume:
    case mask::NewSpannedVolume:
    case mask::NewMirroredVolume:
    case mask::NewRaid5Volume:
        return s.selected && s.kind == eDynamicUnallocated && s.driveState != eStateMissing && !s.pastTableReach;
    default:
        return false;
    }
}

bool Ask(const ChildAnswer& child, DWORD m)
{
    return child && child(m);
}

} // namespace

bool DiskTakesChanges(int state, int driveState)
{
    return state == eStateHealthy && driveState != eStateOffline && driveState != eStateForeign
        && driveState != eStateMissing && driveState != eStateUnreadable && driveState != eStateFailed;
}

bool DiskSetOffline(int state, int driveState)
{
    return (state == eStateOffline || driveState == eStateOffline) && driveState != eStateMissing;
}

bool IsSpaceCommandEnabled(const SpaceFacts& s, DWORD m)
{
    if (s.cls == SpaceClass::FreeSpace || s.cls == SpaceClass::Unallocated)
        return UnusedSpaceEnabled(s, m);
    return UsedSpaceEnabled(s, m);
}

DWORD CollectCommandMask(const std::function<bool(DWORD)>& enabled)
{
    DWORD result = 0;
    for (DWORD group : mask::kGroups)
        for (DWORD bit = 0x1; bit <= mask::kLastBit; bit <<= 1)
            if (enabled(group | bit))
                result |= group | bit;
    return result;
}

bool IsExtendedCommandEnabled(const ExtendedFacts& e, DWORD m, const ChildAnswer& selectedLogical,
                              const ChildAnswer& selectedFree)
{
    if (e.busy)
        return m == mask::Cancel && e.selected;
    if (e.anyChildBusy && m != mask::Cancel)
        return false;
    if (m == mask::Rescan)
        return true;
    if (selectedLogical) {
        const bool inner = e.selectedLogical > 0 && e.selectedLogical < e.logicalCount - 1;
        if (m == mask::LogicalToPrimary && inner)
            return false;
        return selectedLogical(m);
    }
    if (selectedFree) {
        // Deleting the free space of an extended partition without logicals removes the
        // extended partition itself.
        if (m == mask::Delete)
            return e.logicalCount == 0;
        return selectedFree(m);
    }
    return false;
}

bool IsDriveBaseCommandEnabled(const DriveFacts& d, DWORD m)
{
    // A wipe whose dialog still waits has nothing running to cancel, and a cancel is taken once:
    // the row offers no second one while the wipe stops.
    if (d.busy && d.code != opcode::Resize)
        return m == mask::Cancel && d.code == opcode::WipeDisk && !d.awaitingAnswer && !d.cancelRequested;
    if (!d.anySpaceBusy)
        return true;
    return m == mask::Cancel || m == mask::DriveProperties || m == mask::VolumeProperties ||
           m == mask::Explore;
}

bool IsRowRescanEnabled(const DriveFacts& d, bool optical)
{
    return (optical && !d.selected) || IsDriveBaseCommandEnabled(d, mask::Rescan);
}

bool CanConvertToDynamic(const HddFacts& f)
{
    if (!f.engineSupportsDynamic)
        return false;
    if (!f.platform.windowsXpOrLater && f.hasPartitions)
        return false;
    if (f.platform.windowsXp && f.hasPartitions)
        return false;
    if (f.platform.server2003 && HasAny(f.partitionRoles, role::BootFiles | role::WindowsFolder))
        return false;
    // Dynamic disks stay off USB disks and cards, as the system keeps them: such a disk may be
    // gone at the next start, and the volumes of the database with it.
    return DiskTakesChanges(f.state, f.driveState) && f.driveState != eStateNotConvertible && f.busType != BusTypeMmc
        && f.busType != BusTypeUsb;
}

bool CanUseMbr(const HddFacts& f)
{
    // The engine converts only a disk that takes changes, whatever the system.
    return DiskTakesChanges(f.state, f.driveState) && !f.hasPartitions;
}

bool CanUseGpt(const HddFacts& f)
{
    return f.engineSupportsGpt && DiskTakesChanges(f.state, f.driveState) && !f.hasPartitions;
}

bool CanWipeDisk(const HddFacts& f)
{
    return f.usable && DiskTakesChanges(f.state, f.driveState) && !HasAny(f.partitionRoles, kSystemRoles);
}

bool HasNoPartitions(const HddFacts& f)
{
    return !f.hasPartitions;
}

bool CanConvertToBasic(const HddFacts& f)
{
    // The engine converts only a disk that takes changes: a missing one is not there to convert.
    return !f.hasPartitions && DiskTakesChanges(f.state, f.driveState);
}

bool CanReconnect(const HddFacts& f)
{
    // A missing disk is not there to bring back (the engine refuses it): once connected again, a
    // rescan finds it offline.
    return f.state == eStateOffline && f.driveState != eStateMissing && f.driveState != eStateForeign;
}

bool CanEraseFromDatabase(const HddFacts& f)
{
    return f.driveState == eStateMissing && (!f.platform.windowsXpOrLater || !f.hasPartitions);
}

bool CanImport(const HddFacts& f)
{
    return f.driveState == eStateForeign;
}

bool IsDynamicRowCommandEnabled(const DynamicRowFacts& r, DWORD m, const std::vector<ChildAnswer>& selectedVolumes,
                                const std::vector<ChildAnswer>& selectedRegions)
{
    if (!IsDriveBaseCommandEnabled(r.drive, m))
        return false;
    if (r.drive.selected) {
        switch (m) {
        case mask::Cancel:
            return r.drive.busy;
        case mask::EraseFromDatabase:
            return CanEraseFromDatabase(r.hdd);
        case mask::Reconnect:
            return CanReconnect(r.hdd);
        case mask::Import:
            return CanImport(r.hdd);
        case mask::WipeDisk:
            return CanWipeDisk(r.hdd);
        case mask::ToBasic:
            return CanConvertToBasic(r.hdd);
        case mask::ToMbr:
            return r.gpt && CanUseMbr(r.hdd);
        case mask::ToGpt:
            return !r.gpt && CanUseGpt(r.hdd);
        case mask::DriveProperties:
            return true;
        default:
            break;
        }
    }
    if (m == mask::Rescan)
        return true;
    for (const ChildAnswer& volume : selectedVolumes)
        if (Ask(volume, m))
            return true;
    for (const ChildAnswer& region : selectedRegions)
        if (Ask(region, m))
            return true;
    switch (m) {
    case mask::NewSimpleVolume:
    case mask::NewStripedVolume:
    case mask::NewSpannedVolume:
    case mask::NewMirroredVolume:
    case mask::NewRaid5Volume:
        return r.drive.selected && r.usableFree > 0 && DiskTakesChanges(r.hdd.state, r.hdd.driveState);
    default:
        return false;
    }
}

long long UsableTailSize(long long size, long long unit)
{
    if (unit <= 0)
        unit = 1;
    const long long kLastMiB = 1048576;
    const long long result = size - size % unit - kLastMiB;
    return result < 0 ? 0 : result;
}

long long WipedRegionSize(long long start, long long size, long long diskSize, bool gpt)
{
    const long long kBackupTable = 1048576;
    if (!gpt || start + size < diskSize)
        return size;
    const long long kept = start + size - (diskSize - kBackupTable);
    return size > kept ? size - kept : 0;
}

long long UsableFreeRoom(const std::vector<FreeRegion>& regions, long long diskSize, long long minSize)
{
    long long room = 0;
    for (const FreeRegion& r : regions) {
        if (r.size < minSize || r.size <= 0)
            continue;
        room += (r.start + r.size == diskSize) ? UsableTailSize(r.size, minSize) : r.size;
    }
    return room;
}

long long LargestMemberRoom(const std::vector<FreeRegion>& regions, long long diskSize, long long minSize,
                            long long growsFrom)
{
    const long long kMiB = 1048576;
    long long largest = 0;
    for (const FreeRegion& r : regions) {
        if (r.size < minSize || r.size <= 0)
            continue;
        const long long usable = (r.start + r.size == diskSize) ? UsableTailSize(r.size, minSize) : r.size;
        const long long first = r.start == growsFrom ? r.start : (r.start + kMiB - 1) / kMiB * kMiB;
        const long long room = r.start + usable - first;
        if (room > largest)
            largest = room;
    }
    return largest;
}

bool IsBasicRowCommandEnabled(const BasicRowFacts& r, DWORD m, const ChildAnswer& selectedPrimary,
                              const ChildAnswer& selectedUnallocated, const ChildAnswer& extended)
{
    if (!IsDriveBaseCommandEnabled(r.drive, m))
        return false;
    if (r.drive.selected) {
        switch (m) {
        case mask::Cancel:
            return r.drive.busy;
        case mask::WipeDisk:
            return CanWipeDisk(r.hdd);
        case mask::ToDynamic:
            return CanConvertToDynamic(r.hdd);
        case mask::ToMbr:
            return false;
        case mask::ToGpt:
            return CanUseGpt(r.hdd);
        case mask::DriveProperties:
            return true;
        default:
            break;
        }
    }
    if (m == mask::Rescan)
        return true;
    if (selectedPrimary)
        return selectedPrimary(m);
    if (selectedUnallocated)
        return selectedUnallocated(m);
    if (!r.hasExtended)
        return false;
    if (m == mask::LogicalToPrimary && r.primaryCount > 2) {
        if (r.primaryCount >= 4 || r.logicalCount > 1)
            return false;
    }
    return Ask(extended, m);
}

bool IsGptRowCommandEnabled(const DriveFacts& d, const HddFacts& f, DWORD m,
                            const ChildAnswer& selectedPrimary, const ChildAnswer& selectedUnallocated)
{
    if (!IsDriveBaseCommandEnabled(d, m))
        return false;
    if (d.selected) {
        switch (m) {
        case mask::Cancel:
            return d.busy;
        case mask::WipeDisk:
            return CanWipeDisk(f);
        case mask::ToDynamic:
            return CanConvertToDynamic(f);
        case mask::ToMbr:
            return CanUseMbr(f);
        case mask::DriveProperties:
            return true;
        default:
            break;
        }
    }
    if (m == mask::Rescan)
        return true;
    if (m == mask::PrimaryToLogical)
        return false;
    if (selectedPrimary)
        return selectedPrimary(m);
    return Ask(selectedUnallocated, m);
}

bool IsRawRowCommandEnabled(const DriveFacts& d, const HddFacts& f, DWORD m,
                            const ChildAnswer& selectedUnallocated)
{
    if (!IsDriveBaseCommandEnabled(d, m))
        return false;
    if (d.selected) {
        switch (m) {
        case mask::Cancel:
            return d.busy;
        case mask::WipeDisk:
            return CanWipeDisk(f);
        case mask::InitBasicMbr:
            return !f.hasPartitions && CanUseMbr(f);
        case mask::InitBasicGpt:
            return !f.hasPartitions && CanUseGpt(f);
        case mask::InitDynamicMbr:
            return CanConvertToDynamic(f) && CanUseMbr(f);
        case mask::InitDynamicGpt:
            return CanConvertToDynamic(f) && CanUseGpt(f);
        case mask::DriveProperties:
            return true;
        default:
            break;
        }
    }
    if (m == mask::Rescan)
        return true;
    return Ask(selectedUnallocated, m);
}

bool IsOpticalRowCommandEnabled(const OpticalFacts& o, DWORD m)
{
    if (o.drive.selected && !IsDriveBaseCommandEnabled(o.drive, m))
        return false;
    const bool medium = o.hasMedium && o.mediumSelected;
    switch (m) {
    case mask::Explore:
    case mask::VolumeProperties:
        return medium;
    case mask::DriveLetter:
        return o.drive.selected || medium;
    case mask::Rescan:
        return true;
    case mask::Eject:
        return o.hasMedium && (o.mediumSelected || o.drive.selected);
    case mask::DriveProperties:
        return o.drive.selected;
    default:
        return false;
    }
}

// Whether the mask is one of the volume masks that CanCreateVolume guards. A mirror needs a
// disk to go on: without one the command would open nothing and say nothing.
static bool IsVolumeCreationMask(DWORD m)
{
    return m == mask::ExtendVolume || m == mask::NewSimpleVolume || m == mask::NewStripedVolume ||
           m == mask::NewSpannedVolume || m == mask::NewMirroredVolume || m == mask::NewRaid5Volume ||
           m == mask::AddMirror;
}

bool CanCreateVolumeWith(DWORD m, int disks, const PlatformFacts& p)
{
    switch (m) {
    case mask::ExtendVolume:
    case mask::NewSimpleVolume:
    case mask::AddMirror:
        return disks >= 1;
    case mask::NewMirroredVolume:
        return disks >= 2 && (p.windows7OrLater || p.serverOs);
    case mask::NewRaid5Volume:
        return disks >= 3 && p.serverOs;
    default:
        return disks >= 2;
    }
}

bool IsViewCommandEnabled(DWORD m, int rowCount, const std::function<bool(DWORD)>& canCreateVolume,
                          const std::function<bool(int, DWORD)>& rowEnabled)
{
    if (IsVolumeCreationMask(m) && !canCreateVolume(m))
        return false;
    if (m == mask::Rescan) {
        for (int i = 0; i < rowCount; ++i)
            if (!rowEnabled(i, m))
                return false;
        return true;
    }
    for (int i = 0; i < rowCount; ++i)
        if (rowEnabled(i, m))
            return true;
    return false;
}

ChildAnswer ViewCommandAnswers(std::vector<ChildAnswer> rows, int usableDynamicDisks, int mirrorDisks,
                               const PlatformFacts& platform)
{
    return [rows = std::move(rows), usableDynamicDisks, mirrorDisks, platform](DWORD m) {
        return IsViewCommandEnabled(
            m, static_cast<int>(rows.size()),
            [usableDynamicDisks, mirrorDisks, &platform](DWORD volume) {
                return CanCreateVolumeWith(volume, volume == mask::AddMirror ? mirrorDisks : usableDynamicDisks,
                                           platform);
            },
            [&rows](int row, DWORD asked) { return Ask(rows[row], asked); });
    };
}

} // namespace hvdv
