/*
 * Turns the volume-size wizards' answers into the engine's terms. It computes the per-disk size
 * changes and the volume's size difference, predicts the extents after those changes, and lists
 * the members of a new volume. It also gives the caption and fewest disks for each creation
 * command.
 */
#include "VolumeSizeRules.h"

#include "DiskCommandMasks.h"
#include "QuonrsIds.h"

namespace hvdv {

namespace {

const _DISK_INFO_ADV* FindDisk(const std::vector<_DISK_INFO_ADV>& disks, int number)
{
    for (const _DISK_INFO_ADV& d : disks)
        if (d.nDiskNumber == number)
            return &d;
    return nullptr;
}

} // namespace

// Example: the candidates are disk 1 with 100 and disk 2 with 50, and the members are disk 1 with
// 150 and disk 3 with 30. The shares are (1, +50), (3, +30) and (2, -50), and the result is
// volumeSize - 150.
__int64 VolumeSizeShares(const std::vector<_DISK_INFO_ADV>& candidates, const std::vector<_DISK_INFO_ADV>& members,
                         __int64 volumeSize, std::vector<SPair>* shares)
{
    __int64 allShares = 0;
    for (const _DISK_INFO_ADV& c : candidates)
        allShares += c.llMemberSize;
    if (shares) {
        shares->clear();
        for (const _DISK_INFO_ADV& m : members) {
            const _DISK_INFO_ADV* c = FindDisk(candidates, m.nDiskNumber);
            const __int64 share = c ? c->llMemberSize : 0;
            if (m.llMemberSize != share)
                shares->push_back({m.nDiskNumber, static_cast<EDeviceType>(m.nDriveKind), m.llMemberSize - share});
        }
        for (const _DISK_INFO_ADV& c : candidates)
            if (c.llMemberSize != 0 && !FindDisk(members, c.nDiskNumber))
                shares->push_back({c.nDiskNumber, static_cast<EDeviceType>(c.nDriveKind), -c.llMemberSize});
    }
    return volumeSize - allShares;
}

std::vector<VolumeExtent> ExtentsAfterShares(const std::vector<VolumeExtent>& extents, const std::vector<SPair>& shares)
{
    std::vector<VolumeExtent> after = extents;
    if (after.empty())
        return after;
    const int lastDisk = after.back().disk;
    const size_t last = after.size() - 1;
    // Only a negative share on the last extent's disk cuts, and only from the tail while the tail
    // stays on that disk. Extents (2, 40), (2, 30) with share -50 become (2, 20).
    for (const SPair& share : shares)
        for (__int64 cut = share.driveNumber == lastDisk ? -share.size : 0;
             cut > 0 && !after.empty() && after.back().disk == lastDisk;) {
            const __int64 part = cut < after.back().size ? cut : after.back().size;
            after.back().size -= part;
            cut -= part;
            if (after.back().size == 0)
                after.pop_back();
        }
    // The last extent grows in place only into the free room right after it; any other growth,
    // also on the last extent's disk, is a new extent at the end in the order of the shares.
    for (const SPair& share : shares) {
        if (share.size <= 0)
            continue;
        // Compares against the room after the original last extent, and grows it only if the cuts
        // left it in place. With room 100, a share of +60 grows it, while +120 becomes a new
        // extent.
        if (share.driveNumber == lastDisk && share.size <= extents.back().roomAfter && last < after.size())
            after[last].size += share.size;
        else
            after.push_back({share.driveNumber, share.size, true});
    }
    return after;
}

std::vector<SPair> MemberPairs(const std::vector<_DISK_INFO_ADV>& members)
{
    std::vector<SPair> pairs;
    for (const _DISK_INFO_ADV& m : members)
        pairs.push_back({m.nDiskNumber, static_cast<EDeviceType>(m.nDriveKind), m.llMemberSize});
    return pairs;
}

UINT CreateVolumeCaption(DWORD command)
{
    switch (command) {
    case mask::NewSpannedVolume: return IDS_NEW_SPANNED_VOLUME;
    case mask::NewStripedVolume: return IDS_NEW_STRIPED_VOLUME;
    case mask::NewMirroredVolume: return IDS_NEW_MIRRORED_VOLUME;
    case mask::NewRaid5Volume: return IDS_NEW_RAID5_VOLUME;
    default: return 0;
    }
}

// A RAID-5 volume needs three disks and the other kinds need two. A result of 0 marks a mask that
// creates no volume.
int CreateVolumeMinimumDisks(DWORD command)
{
    switch (command) {
    case mask::NewSpannedVolume:
    case mask::NewStripedVolume:
    case mask::NewMirroredVolume: return 2;
    case mask::NewRaid5Volume: return 3;
    default: return 0;
    }
}

} // namespace hvdv
