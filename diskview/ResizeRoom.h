#pragma once
// How far a partition may grow into the free region after it, as the engine takes it, and what
// ends that room: the resize dialog offers no largest size the engine then refuses, and names the
// limit that caps it. Window-free, any thread.
#include "DiskMapRequests.h"

#include <string>

class CEal;

namespace hvdv {

// What ends the room after a partition short of its free region's end.
enum class RoomLimit {
    None, // the region's end: another partition, or the disk's end
    BackupTable, // a GPT disk's last MiB, where its backup table lies
    TableReach, // the end of what an MBR table addresses
};

struct RoomAfter {
    long long size = 0;
    RoomLimit limit = RoomLimit::None;
};

// The room after a partition that ends at partitionEnd, from the free region (regionStart,
// regionSize) that follows it: up to the region's end, but on a GPT disk not into its last MiB
// (the region at its end reaches the disk's end, diskSize, as a system shows it), and on a disk
// whose MBR table reaches tableReach bytes (0: no such reach) not past that reach, also when the
// region after lies wholly past it (no room at all). A region that does not follow the
// partition gives none.
RoomAfter PartitionRoomAfter(long long partitionEnd, long long regionStart, long long regionSize, long long diskSize,
                             bool gpt, long long tableReach);

// The most clusters a file system holds (FAT 65,524, FAT32 4,177,918, NTFS 2^32 - 1; 0 for
// another).
long long MostClusters(const std::wstring& fileSystem);

// What caps the largest size of the partition or volume the object is bound to: its file
// system, its cluster (as its details give it) and the most clusters of that cluster below the
// engine's largest (GetVolumeContingents). Nothing for a file system without details (none,
// RAW, exFAT ...) or one whose data cannot be read.
FileSystemLimit FileSystemLimitOf(CEal& space);

// A count with its thousands grouped as the dialogs write them ("4,177,918").
std::wstring GroupedCount(unsigned long long count);

} // namespace hvdv
