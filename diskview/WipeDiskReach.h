#pragma once
// What wiping a whole disk does to each volume on it, as the question before the wipe says it:
// a volume on the wiped disk alone is lost; a mirror or RAID-5 volume whose other members hold
// the current copy of its data keeps it there: it stays readable (with a warning where those
// disks are at risk), or, while some of them are away, keeps it though it cannot be read now; any
// other loses all its data (its parts on the other disks stay, failed, until they are deleted).
// A copy out of date counts for nothing. Free functions over plain values; strings come through a
// TextLoader. Any thread.
#include "DataLossTexts.h"
#include "MirrorMembers.h"

#include <string>
#include <vector>

namespace hvdv {

// A volume with a part on the disk to be wiped: how the question names it, its kind and every
// disk that holds a part of it (the wiped one too).
struct SpreadVolume {
    SpaceNaming naming;
    EDeviceType type = eUnknown;
    std::vector<VolumeMember> members;
};

enum class WipeReach {
    None, // the volume lies on the wiped disk alone
    StaysReadable, // its other members still hold all its current data, readable now
    KeptAway, // they hold them, but some of them are on a disk that is away
    LosesData, // what is left on its other disks holds no whole current copy
};
WipeReach JudgeWipeReach(const SpreadVolume& volume, int wipedDisk);

// One sentence for each volume, each on its own line ("Scratch (T) is lost."; "Mirror (M)
// stays readable on Disk 2 without its mirror. Warning: the S.M.A.R.T. data of Disk 2 predict
// its failure."; "Archive (S) on Disks 2 and 3 loses all its data."); empty without a volume.
std::wstring WipeReachText(const std::vector<SpreadVolume>& volumes, int wipedDisk, const TextLoader& load);

} // namespace hvdv
