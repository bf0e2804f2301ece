#pragma once
// What the volume-size wizards' answer means for the engine: the list of disk shares to add or
// take away and the size difference of the volume. Plain data, any thread.
#include "DiskMapRequests.h"

#include <vector>

namespace hvdv {

// candidates: the disks the wizard was given, each with its share of the volume
// (llMemberSize); members: the disks the user kept, each with its chosen size. Fills shares
// with (disk, kind, chosen - share) for each member whose size changed and (disk, kind,
// -share) for each candidate with a share that is no longer a member; answers volumeSize minus
// the sum of the candidates' shares.
__int64 VolumeSizeShares(const std::vector<_DISK_INFO_ADV>& candidates, const std::vector<_DISK_INFO_ADV>& members,
                         __int64 volumeSize, std::vector<SPair>* shares);

// The extents of a volume after the shares, as the engine makes them: a file system grows and
// shrinks at its end, so a smaller share on the disk of the last extent cuts its last extents
// there, the last extent grows in place by a share of its disk that its room after it holds,
// and every other share that gains is a new extent at the end, in the order of the shares. An
// earlier extent never changes.
std::vector<VolumeExtent> ExtentsAfterShares(const std::vector<VolumeExtent>& extents,
                                             const std::vector<SPair>& shares);

// The members of a new multi-disk volume as the engine takes them: (disk, kind, size) each.
std::vector<SPair> MemberPairs(const std::vector<_DISK_INFO_ADV>& members);

// The wizard caption of a volume-creation command mask (IDS_NEW_SPANNED_VOLUME and the like) and
// the fewest disks it needs; 0 for other masks.
UINT CreateVolumeCaption(DWORD command);
int CreateVolumeMinimumDisks(DWORD command);

} // namespace hvdv
