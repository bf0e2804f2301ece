#pragma once
// What the new-partition wizard may offer: window-free so the tables can be tested.

namespace hvdv {

struct AllowedPartitionTypes {
    bool primary = false;
    bool extended = false;
    bool logical = false;
};

// In an unallocated region of an MBR disk: an extended partition when there is none yet and
// at most three primaries; a primary while the table has a free slot (four entries, the
// extended partition taking one).
AllowedPartitionTypes AllowedTypesInRegion(int primaries, bool hasExtended);

// The largest new partition in a region: the region's size, except at the end of the disk,
// where the disk keeps its last MiB and sizes go in whole units of the minimum size.
long long NewPartitionMaximum(long long regionStart, long long regionSize, long long diskSize, long long minSize);

// An MBR partition table addresses 2^32 sectors: the bytes of a disk it reaches.
long long MbrTableReach(long long bytesPerSector);

} // namespace hvdv
