/*
 * Tests the placement search that turns a point over a bar's control slots into an insertion index
 * and a marker rectangle. Each slot carries an index, the control's rect, its row's rect and
 * whether it starts a group. Find also takes a vertical flag, a wrapped flag and the client rect.
 */
#include <gtest/gtest.h>
#include "CTKPCustomizeDropPlace.h"

namespace {

using Slot = CTKPCustomizeDropPlace::CSlot;
// The single row of the horizontal cases, 200 by 22 pixels.
const RECT kRow = { 0, 0, 200, 22 };
const RECT kClient = { 0, 0, 200, 22 };

// B ends at x 40 and C starts at x 46, so the gap before the group start is wider than the one
// between A and B.
std::vector<Slot> ThreeButtons()
{
    // A, B, then C which begins a group.
    return { { 0, { 0, 0, 20, 22 }, kRow, false }, { 1, { 20, 0, 40, 22 }, kRow, false },
             { 2, { 46, 0, 66, 22 }, kRow, true } };
}

struct DropCase {
    const char* name;
    int x;
    int index;
    LONG markerLeft;
};

TEST(CustomizeDropPlaceTest, HorizontalBarTable)
{
    // Each expected left edge sits three pixels before the edge the drop goes to: -3 for x 0, 17
    // for 20, 43 for 46 and 63 for 66. At x 31, past B's centre of 30, the index is 2, and the
    // marker goes to C's left edge of 46 rather than B's right edge of 40.
    const DropCase cases[] = {
        { "leading side of the first control", 5, 0, -3 },
        { "trailing side of the first control", 15, 1, 17 },
        { "before a group start", 31, 2, 43 },    // the marker moves to the group's first control
        { "leading side of the group start", 50, 2, 43 },
        { "after the last control", 64, 3, 63 },
    };
    for (const DropCase& c : cases) {
        const CTKPCustomizeDropPlace::CResult result =
            CTKPCustomizeDropPlace::Find(ThreeButtons(), { c.x, 10 }, false, false, kClient);
        EXPECT_EQ(c.index, result.index) << c.name;
        EXPECT_EQ(c.markerLeft, result.marker.left) << c.name;
        EXPECT_EQ(c.markerLeft + CTKPCustomizeDropPlace::kMarkerBand, result.marker.right) << c.name;
    }
}

TEST(CustomizeDropPlaceTest, VerticalBarUsesVerticalCentres)
{
    const std::vector<Slot> slots = { { 0, { 0, 0, 100, 20 }, { 0, 0, 100, 20 }, false },
                                      { 1, { 0, 20, 100, 40 }, { 0, 20, 100, 40 }, false } };
    // At y 33 the point is past the second slot's centre of 30, so the index is 2. The expected
    // marker runs from y 37 to 43 around that slot's bottom edge of 40 and spans the full slot
    // width.
    const CTKPCustomizeDropPlace::CResult result = CTKPCustomizeDropPlace::Find(slots, { 90, 33 }, true, false, kClient);
    EXPECT_EQ(2, result.index);
    EXPECT_EQ(37, result.marker.top);
    EXPECT_EQ(43, result.marker.bottom);
    EXPECT_EQ(0, result.marker.left);
    EXPECT_EQ(100, result.marker.right);
}

TEST(CustomizeDropPlaceTest, WrappedBarSearchesTheRowOfThePoint)
{
    const RECT row1 = { 0, 0, 60, 22 };
    const RECT row2 = { 0, 22, 60, 44 };
    // The control at x 0..20 in the second row is nearer than the one at x 40..60 in the first.
    const std::vector<Slot> slots = { { 0, { 40, 0, 60, 22 }, row1, false }, { 1, { 0, 22, 20, 44 }, row2, false } };
    // The point (45, 5) lies inside slot 0 and in row 1, so slot 0 is the expected nearest.
    const CTKPCustomizeDropPlace::CResult result = CTKPCustomizeDropPlace::Find(slots, { 45, 5 }, false, true, kClient);
    EXPECT_EQ(0, result.nearest);
}

TEST(CustomizeDropPlaceTest, EmptyBarMarkerStartsTwoPixelsIn)
{
    // With no slots the index is 0, and the expected marker runs from x 2 to 8.
    const CTKPCustomizeDropPlace::CResult result = CTKPCustomizeDropPlace::Find({}, { 50, 10 }, false, false, kClient);
    EXPECT_EQ(0, result.index);
    EXPECT_EQ(2, result.marker.left);
    EXPECT_EQ(8, result.marker.right);
}

} // namespace
