#include "ResizeRoom.h"

#include "CEal.h"

#include <algorithm>

namespace hvdv {

RoomAfter PartitionRoomAfter(long long partitionEnd, long long regionStart, long long regionSize, long long diskSize,
                             bool gpt, long long tableReach)
{
    const long long kBackupTable = 1048576;
    RoomAfter room;
    if (regionSize <= 0 || regionStart + regionSize <= partitionEnd)
        return room;
    long long end = regionStart + regionSize;
    if (gpt && end > diskSize - kBackupTable) {
        end = diskSize - kBackupTable;
        room.limit = RoomLimit::BackupTable;
    }
    // The engine splits a gap across the reach there, so the region before it ends at the reach:
    // room past it still lies on the disk, and the reach is what caps the partition.
    if (tableReach > 0 && end >= tableReach && diskSize > tableReach) {
        end = tableReach;
        room.limit = RoomLimit::TableReach;
    }
    room.size = end > partitionEnd ? end - partitionEnd : 0;
    return room;
}

long long MostClusters(const std::wstring& fileSystem)
{
    if (fileSystem == L"FAT")
        return 65524;
    if (fileSystem == L"FAT32")
        return 4177918;
    return fileSystem == L"NTFS" ? 0xFFFFFFFFLL : 0;
}

FileSystemLimit FileSystemLimitOf(CEal& space)
{
    FileSystemLimit limit;
    const wchar_t* fs = space.GetFileSystemType();
    const std::wstring name = fs != nullptr ? fs : L"";
    const long long most = MostClusters(name);
    _SVolumeData data{};
    if (most == 0 || !(name == L"NTFS" ? space.FillNtfsInfos(&data) : space.FillFatInfos(&data)))
        return limit;
    __int64 smallest = 0, largest = 0;
    const long long cluster = static_cast<long long>(data.value[7]);
    if (cluster <= 0 || !space.GetVolumeContingents(&smallest, &largest))
        return limit;
    limit.fileSystem = name.c_str();
    limit.cluster = cluster;
    // A file system another system made past its most clusters grows no further: its size is
    // its largest, and the count it names stays the file system's own.
    limit.clusters = std::min(largest / cluster, most);
    limit.largest = largest;
    return limit;
}

std::wstring GroupedCount(unsigned long long count)
{
    std::wstring digits = std::to_wstring(count);
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, L',');
    return digits;
}

} // namespace hvdv
