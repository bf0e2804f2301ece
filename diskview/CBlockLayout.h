#pragma once
// Proportional placement of space blocks in a drive row (and of the blocks inside an
// extended partition).
//
// CBlockLayout is pure geometry over plain records: it knows nothing of windows, the engine
// or the configuration object. The drive rows describe their spaces as BlockSource lists, ask
// for the placements, and hand each placement to the space's gadget; painting and hit tests
// read the same placement records, so what is drawn and what is clicked never disagree.
// Any thread may use it; it holds no shared state.
#include <windows.h>
#include <vector>

namespace hvdv {

// The layout numbers of the current disk-map configuration, read by the caller.
struct LayoutMetrics {
    int headerWidth = 110;   // drive header
    int marginSide = 1;      // content margin left and right
    int marginTop = 2;
    int marginBottom = 4;
    int minBlockWidth = 60;  // minimum width of a block
};

// One block to place, in list order.
struct BlockSource {
    long long size = 0;      // bytes
    int position = -1;       // ordinal place among the disk's regions; -1 = not shown
    int units = 1;           // how many minimum widths the block adds to its share
};

// Where a block went; list and index name the input entry.
struct BlockPlacement {
    int list = 0;
    int index = 0;
    RECT rect{};
};

class CBlockLayout {
public:
    // Highest region position a row walks; entries above it are not shown.
    static constexpr int kLastPosition = 128;

    // The part of a row rectangle that the blocks fill.
    static RECT ContentRect(const RECT& row, const LayoutMetrics& metrics);

    // A cursor over the content rectangle: blockCount is the number of blocks that share
    // the row (hidden ones included), wholeSize the size that the widths are taken from.
    CBlockLayout(const RECT& content, int blockCount, long long wholeSize, int minBlockWidth);

    // Places the next block after the previous one and answers its rectangle.
    RECT PlaceBlock(long long size, int units);

    // Walks the region positions 0..kLastPosition; at each position the lists are asked in
    // order and each places its next entry when that entry stands at the position. Answers
    // the placements in placing order; entries not placed do not appear (their windows must
    // be hidden by the caller).
    std::vector<BlockPlacement> PlaceLists(const std::vector<std::vector<BlockSource>>& lists);

    // The width a block of the given size gets before its minimum width is added.
    int ProportionalWidth(long long size) const;

private:
    RECT m_content;
    int m_blockCount;
    long long m_wholeSize;
    int m_minBlockWidth;
    int m_cursor;
};

// A drive row: the content rectangle of the row, blockCount = SpaceCount of the row.
std::vector<BlockPlacement> LayoutRow(const RECT& row, const LayoutMetrics& metrics,
                                      int blockCount, long long diskSize,
                                      const std::vector<std::vector<BlockSource>>& lists);

// Inside an extended partition: its client rectangle narrowed by 2 px on each side,
// blockCount = its BlockCount.
std::vector<BlockPlacement> LayoutExtendedBlock(const RECT& client, int minBlockWidth,
                                                int blockCount, long long extendedSize,
                                                const std::vector<std::vector<BlockSource>>& lists);

// The placement of the given entry, or null when it was not placed.
const BlockPlacement* FindPlacement(const std::vector<BlockPlacement>& placements, int list,
                                    int index);

} // namespace hvdv
