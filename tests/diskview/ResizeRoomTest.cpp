// The room Resize or Move offers after a partition, as the engine takes it, and what ends it.
#include <gtest/gtest.h>

#include "ResizeRoom.h"

namespace {

const long long kMiB = 1LL << 20;
const long long kGiB = 1LL << 30;
// 2^32 sectors of 2^9 bytes each give 2^41 bytes, that is 2 TiB.
const long long kReach = 1LL << 41; // what an MBR table of 512-byte sectors addresses

} // namespace

TEST(ResizeRoom, TheRoomAfterAPartitionEndsWhereTheEngineStopsIt)
{
    // The GPT disk stays under kReach, but the MBR disk's 3000592982016 bytes exceed the reach of
    // 2199023255552, so its last two rows hold room beyond it.
    const long long gptDisk = 1000204886016LL, mbrDisk = 3000592982016LL;
    // The last two fields are the expected result. In the tail row the room is the region less its
    // final MiB, ended by BackupTable. A region that reaches exactly to kReach is still reported
    // as TableReach. A region starting before the partition's end gives no room and no limit.
    const struct {
        const char* name;
        long long partitionEnd, regionStart, regionSize, diskSize;
        bool gpt;
        long long reach;
        long long size;
        hvdv::RoomLimit limit;
    } rows[] = {
        {"a GPT disk's tail", 700 * kGiB, 700 * kGiB, gptDisk - 700 * kGiB, gptDisk, true, 0,
         gptDisk - kMiB - 700 * kGiB, hvdv::RoomLimit::BackupTable},
        {"a gap between GPT partitions", 100 * kGiB, 100 * kGiB, 10 * kGiB, gptDisk, true, 0, 10 * kGiB,
         hvdv::RoomLimit::None},
        {"an MBR disk's end", 100 * kGiB, 100 * kGiB, 400 * kGiB, 500 * kGiB, false, kReach, 400 * kGiB,
         hvdv::RoomLimit::None},
        {"room up to the reach", 1000 * kGiB, 1000 * kGiB, kReach - 1000 * kGiB, mbrDisk, false, kReach,
         kReach - 1000 * kGiB, hvdv::RoomLimit::TableReach},
        {"room past the reach only", kReach, kReach, mbrDisk - kReach, mbrDisk, false, kReach, 0,
         hvdv::RoomLimit::TableReach},
        {"a region before the partition", 100 * kGiB, 10 * kGiB, 10 * kGiB, 500 * kGiB, false, kReach, 0,
         hvdv::RoomLimit::None},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const hvdv::RoomAfter room = hvdv::PartitionRoomAfter(row.partitionEnd, row.regionStart, row.regionSize,
                                                              row.diskSize, row.gpt, row.reach);
        EXPECT_EQ(row.size, room.size);
        EXPECT_EQ(row.limit, room.limit);
    }
    // Commas group the digits in threes from the right, so a three-digit count such as 512 gets
    // none.
    EXPECT_EQ(L"4,177,918", hvdv::GroupedCount(4177918));
    EXPECT_EQ(L"65,524", hvdv::GroupedCount(65524));
    EXPECT_EQ(L"512", hvdv::GroupedCount(512));
}
