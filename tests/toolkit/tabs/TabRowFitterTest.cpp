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

// The rows as the plain search without memory of failed places fills them: every split is tried
// again wherever the search reaches it.
bool PlainFill(const std::vector<int>& lengths, int available, int rows, bool balance, int row, size_t first,
               int remainingTotal, std::vector<int>& rowOf)
{
    if (row == rows - 1) {
        int running = 0;
        for (size_t k = first; k < lengths.size(); ++k) {
            rowOf[k] = row;
            running += lengths[k];
        }
        return running <= available || lengths.size() - first <= 1;
    }
    const int target = balance ? std::min(available, remainingTotal / (rows - row)) : available;
    int running = 0;
    for (size_t k = first; k < lengths.size(); ++k) {
        if (running == 0 || running + lengths[k] <= target) {
            rowOf[k] = row;
            running += lengths[k];
            continue;
        }
        if (PlainFill(lengths, available, rows, balance, row + 1, k, remainingTotal - running, rowOf))
            return true;
        if (running + lengths[k] > available)
            return false;
        rowOf[k] = row;
        running += lengths[k];
    }
    return true;
}

std::vector<int> PlainRows(const std::vector<int>& lengths, int available, int rows, bool balance)
{
    std::vector<int> rowOf(lengths.size(), 0);
    if (rows <= 1 || lengths.empty())
        return rowOf;
    const int total = std::accumulate(lengths.begin(), lengths.end(), 0);
    if (PlainFill(lengths, available, rows, balance, 0, 0, total, rowOf))
        return rowOf;
    int row = 0, running = 0;
    for (size_t k = 0; k < lengths.size(); ++k) {
        if (running > 0 && running + lengths[k] > available && row < rows - 1) {
            ++row;
            running = 0;
        }
        running += lengths[k];
        rowOf[k] = row;
    }
    return rowOf;
}

// Every row of up to seven tabs of four lengths, for two, three and four rows and both fills.
TEST(TabRowFitter, FillingRemembersFailedPlacesWithoutChangingTheRows)
{
    static const int kLengths[] = {20, 50, 90, 130};
    static const int kRowLengths[] = {150, 182};
    int compared = 0;
    for (size_t count = 2; count <= 7; ++count) {
        std::vector<int> digits(count, 0);
        for (;;) {
            std::vector<int> lengths;
            for (int d : digits)
                lengths.push_back(kLengths[d]);
            for (int available : kRowLengths) {
                for (int rows = 2; rows <= 4; ++rows) {
                    for (bool balance : {false, true}) {
                        ASSERT_EQ(PlainRows(lengths, available, rows, balance),
                                  CTKPTabRowFitter::FillRows(lengths, available, rows, balance))
                            << "tabs " << ::testing::PrintToString(lengths) << " row " << available << " rows "
                            << rows << " balance " << balance;
                        ++compared;
                    }
                }
            }
            size_t d = 0;
            while (d < count && ++digits[d] == 4)
                digits[d++] = 0;
            if (d == count)
                break;
        }
    }
    EXPECT_EQ(2 * 3 * 2 * (16 + 64 + 256 + 1024 + 4096 + 16384), compared);
}

// Two hundred tabs in a narrow row: the fit ends, every row stays inside,
// and the rows run in order.
TEST(TabRowFitter, ManyTabsInANarrowRowAreFilledInOrder)
{
    std::vector<int> lengths;
    for (int i = 0; i < 200; ++i)
        lengths.push_back(40 + (i * 37) % 81);
    const int available = 182;
    const int rows = CTKPTabRowFitter::CountRows(lengths, available);
    const std::vector<int> rowOf = CTKPTabRowFitter::FillRows(lengths, available, rows, true);
    ASSERT_EQ(lengths.size(), rowOf.size());
    std::vector<int> rowTotals(static_cast<size_t>(rows), 0);
    for (size_t k = 0; k < lengths.size(); ++k) {
        if (k > 0) {
            EXPECT_LE(rowOf[k - 1], rowOf[k]);
            EXPECT_LE(rowOf[k] - rowOf[k - 1], 1);
        }
        rowTotals[static_cast<size_t>(rowOf[k])] += lengths[k];
    }
    EXPECT_EQ(rows - 1, rowOf.back());
    for (int total : rowTotals)
        EXPECT_LE(total, available);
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
