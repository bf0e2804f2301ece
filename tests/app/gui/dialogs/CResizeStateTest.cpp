/*
 * Checks CResizeState, which keeps a partition's size and start within limits derived from the
 * free space around it. SetLimits fixes the maximum size, the lowest start, the end limit and the
 * spin step. SpinSize and SpinStart move the size or the start by whole steps and clamp the
 * result. BringIntoRange clamps values set directly, and IsValid reports whether the current size
 * and start fit. Each table case starts from a fresh state, so no clamping carries over between
 * rows.
 */
#include "CResizeState.h"

#include <gtest/gtest.h>

namespace {

// Byte units as LONGLONG, so that the products of tens of GiB do not overflow int.
const LONGLONG kMiB = 1048576;
const LONGLONG kGiB = 1024 * kMiB;

// A 10 GiB partition at 100 GiB on its disk, 2 GiB free before and 3 GiB after, engine limits
// 1 GiB to 100 GiB: positions are relative to the region base at 90 GiB.
CResizeState TenGiBPartition()
{
    CResizeState state;
    // Arguments in order: free before, free after, region base, partition offset on the disk,
    // size, engine minimum and engine maximum.
    state.SetLimits(2 * kGiB, 3 * kGiB, 90 * kGiB, 100 * kGiB, 10 * kGiB, 1 * kGiB, 100 * kGiB);
    return state;
}

} // namespace

TEST(ResizeState, LimitsComeFromTheFreeSpaceAroundThePartition)
{
    const CResizeState state = TenGiBPartition();
    EXPECT_EQ(15 * kGiB, state.m_maxSize);          // smaller of 100 GiB and 2 + 10 + 3
    EXPECT_EQ(1 * kGiB, state.m_minSize);
    EXPECT_EQ(10 * kGiB, state.m_size);
    EXPECT_EQ(10 * kGiB, state.m_start);            // 100 - 90
    EXPECT_EQ(8 * kGiB, state.m_lowestStart);       // 2 GiB earlier
    EXPECT_EQ(23 * kGiB, state.m_endLimit);         // 10 + 10 + 3
    // 10 GiB is 10737418240 bytes, and 2 % of that is 214748364.8, kept as 214748364.
    EXPECT_EQ(214748364, state.m_step);             // 2 % of 10 GiB, truncated
    EXPECT_TRUE(state.IsValid());

    CResizeState engineBound;
    // The free space allows 2 + 10 + 3 = 15 GiB, but the engine maximum of 12 GiB is smaller and
    // wins.
    engineBound.SetLimits(2 * kGiB, 3 * kGiB, 0, 10 * kGiB, 10 * kGiB, 1 * kGiB, 12 * kGiB);
    EXPECT_EQ(12 * kGiB, engineBound.m_maxSize);
}

TEST(ResizeState, StepIsFixedByTheFirstShowing)
{
    CResizeState state = TenGiBPartition();
    // The step stays 214748364, not 2 % of the new 50 GiB (about 1 GiB).
    state.SetLimits(0, 0, 0, 0, 50 * kGiB, 1 * kGiB, 100 * kGiB);   // shown again with fresh limits
    EXPECT_EQ(214748364, state.m_step);
}

TEST(ResizeState, NoFreeSpaceAroundKeepsSizeAndStart)
{
    CResizeState state;
    // Start 4 GiB equals the lowest start, and the end limit 14 GiB minus the size leaves no room
    // to move up.
    state.SetLimits(0, 0, 0, 4 * kGiB, 10 * kGiB, 1 * kGiB, 100 * kGiB);
    EXPECT_EQ(state.m_size, state.m_maxSize);
    const int deltas[] = {-1, -5, 1};
    for (int delta : deltas) {
        state.SpinStart(delta);
        EXPECT_EQ(4 * kGiB, state.m_start) << delta;
    }
    // A negative delta grows the size, but it is capped at the maximum, which here equals the
    // size.
    state.SpinSize(-3);
    EXPECT_EQ(10 * kGiB, state.m_size);
}

TEST(ResizeState, SizeSpinStaysWithinTheLimits)
{
    struct Row
    {
        const char* name;
        int delta;
        LONGLONG expected;
    };
    // A negative delta moves up by one step (larger size or later start), and a positive delta
    // moves down.
    const LONGLONG step = 214748364;
    const Row rows[] = {
        {"one step larger", -1, 10 * kGiB + step},
        {"one step smaller", 1, 10 * kGiB - step},
        {"past the end limit", -100, 13 * kGiB},   // start 10 + size may not pass 23
        {"below the minimum", 100, 1 * kGiB},
    };
    for (const Row& row : rows) {
        CResizeState state = TenGiBPartition();
        // The upward limit is end limit minus start: 23 - 10 = 13 GiB, which lies below the 15 GiB
        // maximum.
        state.SpinSize(row.delta);
        EXPECT_EQ(row.expected, state.m_size) << row.name;
        EXPECT_TRUE(state.IsValid()) << row.name;
    }
}

TEST(ResizeState, StartSpinStaysWithinTheRegion)
{
    const LONGLONG step = 214748364;
    struct Row
    {
        const char* name;
        LONGLONG start;
        int delta;
        LONGLONG expected;
    };
    const Row rows[] = {
        {"up one step", 10 * kGiB, -1, 10 * kGiB + step},
        {"down one step", 10 * kGiB, 1, 10 * kGiB - step},
        {"up past the end", 10 * kGiB, -100, 13 * kGiB},
        {"down past the lowest start", 10 * kGiB, 100, 8 * kGiB},
    };
    for (const Row& row : rows) {
        CResizeState state = TenGiBPartition();
        // Moving up is capped at end limit minus size, 23 - 10 = 13 GiB. Moving down stops at the
        // lowest start, 8 GiB.
        state.SpinStart(row.delta);
        EXPECT_EQ(row.expected, state.m_start) << row.name;
    }

    // A start below one step drops to 0 and is then raised to the lowest start.
    CResizeState nearStart;
    // Start 50 MiB with 10 MiB free before it, so the lowest start is 40 MiB. The step of 2 % of
    // 10 GiB is far above 50 MiB.
    nearStart.SetLimits(10 * kMiB, 0, 0, 50 * kMiB, 10 * kGiB, 1 * kGiB, 100 * kGiB);
    ASSERT_LT(nearStart.m_start, nearStart.m_step);
    nearStart.SpinStart(1);
    EXPECT_EQ(40 * kMiB, nearStart.m_start);
    EXPECT_EQ(40 * kMiB, nearStart.m_lowestStart);
}

TEST(ResizeState, RefusedValuesAreBroughtIntoRange)
{
    struct Row
    {
        const char* name;
        LONGLONG size;
        LONGLONG start;
        LONGLONG expectedSize;
        LONGLONG expectedStart;
    };
    // The size is clamped to the minimum and maximum, then the start is clamped to the range from
    // the lowest start to the end limit minus the size. In the last row, size 20 becomes 15 GiB
    // and start 10 becomes 23 - 15 = 8 GiB.
    const Row rows[] = {
        {"size above the maximum", 20 * kGiB, 8 * kGiB, 15 * kGiB, 8 * kGiB},
        {"size below the minimum", 100 * kMiB, 10 * kGiB, 1 * kGiB, 10 * kGiB},
        {"start below the lowest", 10 * kGiB, 1 * kGiB, 10 * kGiB, 8 * kGiB},
        {"end past the limit", 10 * kGiB, 20 * kGiB, 10 * kGiB, 13 * kGiB},
        // Both out: the size is capped first, so the start that follows fits it.
        {"size above the maximum near the end", 20 * kGiB, 10 * kGiB, 15 * kGiB, 8 * kGiB},
    };
    for (const Row& row : rows) {
        CResizeState state = TenGiBPartition();
        state.m_size = row.size;
        state.m_start = row.start;
        EXPECT_FALSE(state.IsValid()) << row.name;
        // The fields were written directly, bypassing the clamping in the spin methods, so only
        // this call brings them back into range.
        state.BringIntoRange();
        EXPECT_EQ(row.expectedSize, state.m_size) << row.name;
        EXPECT_EQ(row.expectedStart, state.m_start) << row.name;
        EXPECT_TRUE(state.IsValid()) << row.name;
    }
}
