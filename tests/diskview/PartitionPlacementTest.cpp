// Where the engine places a moved partition, as the resize dialog and the question that confirms
// the move both name it: the next MiB boundary at or after the start asked, the one before when
// the partition does not fit there, none when it fits at neither.
#include <gtest/gtest.h>
#include "PartitionPlacement.h"

using namespace hvdv;

TEST(PartitionPlacement, AMovedPartitionTakesTheMiBBoundaryTheEngineGivesIt)
{
    const __int64 M = 1048576;
    struct Case {
        const char* name;
        __int64 asked, size, lowest, roomEnd;
        __int64 placed;
    };
    const Case cases[] = {
        {"on a boundary", 10 * M, 4 * M, 2 * M, 20 * M, 10 * M},
        {"between boundaries: the next one", 10 * M + 512, 4 * M, 2 * M, 20 * M, 11 * M},
        {"the next one reaches past the room: the one before", 16 * M + 512, 4 * M, 2 * M, 20 * M, 16 * M},
        {"the one before lies below a room that starts off a boundary", M + M / 2 + 512, 4 * M, M + M / 2,
         5 * M + M / 2, -1},
        {"on a boundary that leaves too little room", 17 * M, 4 * M, 2 * M, 20 * M, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.placed, MovedPartitionStart(c.asked, c.size, c.lowest, c.roomEnd));
    }
}
