// Proportional block layout of drive rows and extended partitions.
#include <gtest/gtest.h>
#include "CBlockLayout.h"

using namespace hvdv;

namespace {

const long long GB = 1024LL * 1024 * 1024;

RECT Row(int width, int height = 82)
{
    return RECT{0, 0, width, height};
}

BlockSource Block(long long size, int position, int units = 1)
{
    BlockSource b;
    b.size = size;
    b.position = position;
    b.units = units;
    return b;
}

struct Span {
    int list, index, left, right;
};

void ExpectSpans(const std::vector<BlockPlacement>& placed, const std::vector<Span>& expected)
{
    ASSERT_EQ(expected.size(), placed.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].list, placed[i].list);
        EXPECT_EQ(expected[i].index, placed[i].index);
        EXPECT_EQ(expected[i].left, placed[i].rect.left);
        EXPECT_EQ(expected[i].right, placed[i].rect.right);
    }
}

} // namespace

TEST(BlockLayout, ContentRectLeavesHeaderAndMargins)
{
    const RECT c = CBlockLayout::ContentRect(Row(800), LayoutMetrics());
    EXPECT_EQ(111, c.left);
    EXPECT_EQ(2, c.top);
    EXPECT_EQ(798, c.right);
    EXPECT_EQ(78, c.bottom);
    EXPECT_EQ(687, c.right - c.left);
}

struct RowCase {
    const char* name;
    int rowWidth;
    int blockCount;
    long long diskSize;
    std::vector<std::vector<BlockSource>> lists;
    std::vector<Span> expected;
};

TEST(BlockLayout, RowTable)
{
    const std::vector<RowCase> cases = {
        // 687 px of content, 3 x 60 px minimum: 507 px shared; half the disk is 254 + 60.
        {"half of an 800 px row", 800, 3, 100 * GB,
         {{Block(50 * GB, 0), Block(25 * GB, 1), Block(25 * GB, 2)}},
         {{0, 0, 111, 425}, {0, 1, 425, 612}, {0, 2, 612, 798}}},
        // One space takes the whole content width, whatever its share of the disk.
        {"single space", 800, 1, 100 * GB, {{Block(1 * GB, 0)}}, {{0, 0, 111, 798}}},
        // 150 px of content for four blocks: minimum widths, then clamped, then zero width.
        {"too narrow", 263, 4, 4 * GB,
         {{Block(GB, 0), Block(GB, 1), Block(GB, 2), Block(GB, 3)}},
         {{0, 0, 111, 171}, {0, 1, 171, 231}, {0, 2, 231, 261}, {0, 3, 261, 261}}},
        // Last block ends 29 px before the edge: stretched.
        {"gap under 30 is filled", 800, 2, 1000,
         {{Block(500, 0), Block(450, 1)}},
         {{0, 0, 111, 455}, {0, 1, 455, 798}}},
        // Last block ends 30 px or more before the edge: the gap stays.
        {"gap of 30 stays", 800, 2, 1000,
         {{Block(500, 0), Block(446, 1)}},
         {{0, 0, 111, 455}, {0, 1, 455, 768}}},
        // A hidden space takes no width but counts in N.
        {"hidden space counts", 800, 3, 100 * GB,
         {{Block(50 * GB, 0), Block(25 * GB, -1), Block(25 * GB, 1)}},
         {{0, 0, 111, 425}, {0, 2, 425, 612}}},
        // Position 0 after 1 is out of order: it and the rest of its list are not placed.
        {"out of order stops the list", 800, 3, 90,
         {{Block(30, 1), Block(30, 0), Block(30, 2)}, {Block(30, 0)}},
         {{1, 0, 111, 340}, {0, 0, 340, 569}}},
        // Positions above 128 are never placed.
        {"position above 128", 800, 2, 100,
         {{Block(50, 0), Block(50, 129)}}, {{0, 0, 111, 455}}},
        // At one position: the first list, then the next.
        {"order within a position", 800, 2, 100,
         {{Block(50, 0)}, {Block(50, 0)}}, {{0, 0, 111, 455}, {1, 0, 455, 798}}},
        // An invalid region reports a disk size of 0: no share, no undefined conversion.
        {"zero disk size", 800, 2, 0, {{Block(0, 0), Block(0, 1)}},
         {{0, 0, 111, 171}, {0, 1, 171, 231}}},
        {"zero width row", 0, 2, 100, {{Block(50, 0), Block(50, 1)}},
         {{0, 0, 111, 111}, {0, 1, 111, 111}}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSpans(LayoutRow(Row(c.rowWidth), LayoutMetrics(), c.blockCount, c.diskSize, c.lists),
                    c.expected);
    }
}

TEST(BlockLayout, ExtendedTakesAMinimumPerChildAndPlacesThemInside)
{
    // Primary of half the disk, extended of the other half with two logicals and a free space.
    const long long disk = 100 * GB;
    const std::vector<std::vector<BlockSource>> rowLists = {
        {Block(50 * GB, 0)}, {}, {Block(50 * GB, 1, 3)}};
    const auto row = LayoutRow(Row(800), LayoutMetrics(), 4, disk, rowLists);
    // 687 - 4 x 60 = 447 shared; the extended gets 224 + 3 x 60.
    ExpectSpans(row, {{0, 0, 111, 395}, {2, 0, 395, 798}});

    const RECT ext = row[1].rect;
    const RECT client{0, 0, ext.right - ext.left, ext.bottom - ext.top};
    const std::vector<std::vector<BlockSource>> inner = {
        {Block(20 * GB, 0), Block(20 * GB, 2)}, {Block(10 * GB, 1)}};
    const auto blocks = LayoutExtendedBlock(client, 60, 3, 50 * GB, inner);
    ASSERT_EQ(3u, blocks.size());
    EXPECT_EQ(2, blocks.front().rect.left);
    EXPECT_EQ(client.right - 2, blocks.back().rect.right);
    EXPECT_EQ(0, blocks[0].list);
    EXPECT_EQ(1, blocks[1].list);
    EXPECT_EQ(0, blocks[2].list);
    EXPECT_EQ(1, blocks[2].index);
    for (const BlockPlacement& b : blocks) {
        EXPECT_GE(b.rect.right - b.rect.left, 60);
        EXPECT_EQ(client.top, b.rect.top);
        EXPECT_EQ(client.bottom, b.rect.bottom);
    }
}

TEST(BlockLayout, EmptyExtendedGetsOnlyItsProportionalShare)
{
    const auto alone = LayoutRow(Row(800), LayoutMetrics(), 2, 100,
                                 {{Block(90, 0), Block(1, 2)}, {}, {Block(9, 1, 0)}});
    // The extended's width is its proportional share only (9 % of 567 = 51 px).
    ASSERT_EQ(3u, alone.size());
    EXPECT_EQ(51, alone[1].rect.right - alone[1].rect.left);
}

TEST(BlockLayout, FindPlacementFindsTheEntryOrNone)
{
    const auto row = LayoutRow(Row(800), LayoutMetrics(), 3, 100,
                               {{Block(50, 0), Block(25, 1), Block(25, 2)}});
    EXPECT_EQ(&row[2], FindPlacement(row, 0, 2));
    EXPECT_EQ(nullptr, FindPlacement(row, 1, 0));
}
