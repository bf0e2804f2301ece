// The performance clock counts milliseconds: over a stretch the system's tick count measures, it
// moves as far (within the tick count's own coarseness), and never backwards.
#include "AfxPerformanceClock.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

namespace {

TEST(PerformanceClockTest, CountsMillisecondsAsTheTickCountDoes)
{
    const DWORD kStretchMs = 120;
    const double kTickCoarsenessMs = 40;
    const DWORD ticksBefore = ::GetTickCount();
    const double before = AfxPerformanceMilliseconds();
    double last = before;
    bool backwards = false;
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        const double now = AfxPerformanceMilliseconds();
        backwards = backwards || now < last;
        last = now;
        return ::GetTickCount() - ticksBefore >= kStretchMs;
    }, 5000));
    const double elapsed = AfxPerformanceMilliseconds() - before;
    const double ticked = ::GetTickCount() - ticksBefore;
    EXPECT_FALSE(backwards);
    EXPECT_NEAR(ticked, elapsed, kTickCoarsenessMs);
}

} // namespace
