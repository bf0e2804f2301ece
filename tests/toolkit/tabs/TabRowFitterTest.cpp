#include <gtest/gtest.h>
#include "CTKPTabRowFitter.h"

#include <algorithm>
#include <numeric>

namespace {

struct ShrinkCase {
    std::vector<int> lengths;
    int available;
    std::vector<int> expected;
};

// Longest first: the longest tab shrinks to the next length, then both share the rest.
TEST(TabRowFitter, ShrinkCutsTheLongestTabsFirst)
{
    static const ShrinkCase kCases[] = {
        {{100, 80, 40}, 180, {70, 70, 40}},
        {{100, 80, 40}, 220, {100, 80, 40}},   // fits: unchanged
        {{100, 80, 40}, 500, {100, 80, 40}},
        {{130}, 90, {90}},                     // one tab alone takes exactly the room
        {{50, 50, 50}, 100, {33, 33, 33}},     // all tied: L / count, one pixel over
        {{40, 100, 80}, 180, {40, 70, 70}},    // the order of the tabs does not matter
        {{60, 60, 20}, 100, {40, 40, 20}},
        {{90, 60, 30}, 60, {20, 20, 20}},      // down through every level to the tie
        {{100, 80, 40}, -10, {0, 0, 0}},       // narrower than nothing: empty tabs, never negative
    };
    for (const ShrinkCase& c : kCases) {
        std::vector<int> lengths = c.lengths;
        CTKPTabRowFitter::Shrink(lengths, c.available);
        EXPECT_EQ(c.expected, lengths) << "available " << c.available;
        const int total = std::accumulate(lengths.begin(), lengths.end(), 0);
        EXPECT_LE(total - std::max(c.available, 0), static_cast<int>(lengths.size()) - 1);
    }
}

TEST(TabRowFitter, ShrinkWithoutTabsChangesNothing)
{
    std::vector<int> none;
    CTKPTabRowFitter::Shrink(none, 0);
    EXPECT_TRUE(none.empty());
}

TEST(TabRowFitter, RowsAreCountedGreedily)
{
    struct Case { std::vector<int> lengths; int available; int rows; };
    static const Case kCases[] = {
        {{60, 60, 60, 60, 60}, 150, 3},
        {{60, 60, 60, 60, 60}, 300, 1},
        {{200}, 150, 1},              // a tab longer than the row still takes one row
        {{200, 10}, 150, 2},
        {{}, 150, 1},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.rows, CTKPTabRowFitter::CountRows(c.lengths, c.available));
}

TEST(TabRowFitter, BalancedRowsShareTheTabsEvenly)
{
    const std::vector<int> lengths(5, 60);
    // Greedy filling would give 2, 2, 1; balanced filling aims at 300 / 3 = 100 per row.
    EXPECT_EQ((std::vector<int>{0, 0, 1, 1, 2}), CTKPTabRowFitter::FillRows(lengths, 150, 3, false));
    EXPECT_EQ((std::vector<int>{0, 1, 1, 2, 2}), CTKPTabRowFitter::FillRows(lengths, 150, 3, true));
}

TEST(TabRowFitter, StretchSpreadsTheFreeLengthLeftToRight)
{
    std::vector<int> row = {60, 60};
    CTKPTabRowFitter::StretchRow(row, 150);
    EXPECT_EQ((std::vector<int>{75, 75}), row);
    std::vector<int> odd = {10, 10, 10};
    CTKPTabRowFitter::StretchRow(odd, 50);
    EXPECT_EQ((std::vector<int>{16, 17, 17}), odd);
}

} // namespace
