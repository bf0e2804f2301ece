/*
 * Places space blocks left to right across a content rectangle, each taking a share of the free
 * width in proportion to its size plus a whole number of minimum widths. A CBlockLayout is a
 * cursor: every PlaceBlock starts where the previous block ended, so the order of calls is the
 * order on screen. PlaceLists interleaves several lists by region position and drives PlaceBlock;
 * LayoutRow and LayoutExtendedBlock differ only in how they derive the content rectangle before
 * doing the same.
 */
#include "CBlockLayout.h"

namespace hvdv {

RECT CBlockLayout::ContentRect(const RECT& row, const LayoutMetrics& metrics)
{
    RECT r = row;
    r.left += metrics.headerWidth + metrics.marginSide;
    r.top += metrics.marginTop;
    r.right -= metrics.marginSide + 1;
    r.bottom -= metrics.marginBottom;
    return r;
}

CBlockLayout::CBlockLayout(const RECT& content, int blockCount, long long wholeSize,
                           int minBlockWidth)
    : m_content(content), m_blockCount(blockCount), m_wholeSize(wholeSize),
      m_minBlockWidth(minBlockWidth), m_cursor(content.left)
{
}

int CBlockLayout::ProportionalWidth(long long size) const
{
    // With a single block the whole is the block's own size, so its share is 1 and it takes all
    // the free width whatever the disk size.
    const long long whole = (m_blockCount == 1) ? size : m_wholeSize;
    // An invalid region reports size 0; a zero or negative whole gives no proportional share
    // instead of an undefined conversion of infinity.
    if (whole <= 0 || size <= 0)
        return 0;
    int width = (m_content.right > m_content.left) ? (m_content.right - m_content.left) : 0;
    // Free width is what remains after every block's minimum, e.g. 600 px and 3 blocks of 60 leave
    // 420; a quarter of the whole then gives 0.25 * 420 + 0.5, truncated to 105.
    int available = width - m_blockCount * m_minBlockWidth;
    if (available < 0)
        available = 0;
    double share = static_cast<double>(size) / static_cast<double>(whole);
    // A region reported larger than its disk cannot take more than the row has.
    if (share > 1.0)
        share = 1.0;
    return static_cast<int>(share * available + 0.5);
}

RECT CBlockLayout::PlaceBlock(long long size, int units)
{
    int right = m_cursor + ProportionalWidth(size) + units * m_minBlockWidth;
    // When less than half a minimum width would remain (e.g. 29 px with a minimum of 60), the
    // block stretches to the right edge, so no sliver is left after it.
    if (m_content.right - right < m_minBlockWidth / 2)
        right = m_content.right;
    // A row narrower than its header gives empty blocks, never inverted ones.
    if (right < m_cursor)
        right = m_cursor;
    RECT r{m_cursor, m_content.top, right, m_content.bottom};
    m_cursor = right;
    return r;
}

std::vector<BlockPlacement>
CBlockLayout::PlaceLists(const std::vector<std::vector<BlockSource>>& lists)
{
    std::vector<BlockPlacement> placed;
    std::vector<size_t> next(lists.size(), 0);
    // At each position every list places at most one entry, so an entry whose position was already
    // passed is never placed and holds back the rest of its list: each list's positions must rise.
    for (int k = 0; k <= kLastPosition; ++k) {
        bool anyLeft = false;
        for (size_t l = 0; l < lists.size(); ++l) {
            const std::vector<BlockSource>& list = lists[l];
            // Hidden entries are passed over at once, so they never hold up the entries
            // behind them.
            while (next[l] < list.size() && list[next[l]].position == -1)
                ++next[l];
            if (next[l] < list.size() && list[next[l]].position == k) {
                const BlockSource& in = list[next[l]];
                placed.push_back({static_cast<int>(l), static_cast<int>(next[l]),
                                  PlaceBlock(in.size, in.units)});
                ++next[l];
                // Hidden entries after the placed one are skipped now, so a list ending in hidden
                // entries does not count as having entries left and the walk can stop early.
                while (next[l] < list.size() && list[next[l]].position == -1)
                    ++next[l];
            }
            if (next[l] < list.size())
                anyLeft = true;
        }
        if (!anyLeft)
            break;
    }
    return placed;
}

std::vector<BlockPlacement> LayoutRow(const RECT& row, const LayoutMetrics& metrics,
                                      int blockCount, long long diskSize,
                                      const std::vector<std::vector<BlockSource>>& lists)
{
    CBlockLayout layout(CBlockLayout::ContentRect(row, metrics), blockCount, diskSize,
                        metrics.minBlockWidth);
    return layout.PlaceLists(lists);
}

std::vector<BlockPlacement> LayoutExtendedBlock(const RECT& client, int minBlockWidth,
                                                int blockCount, long long extendedSize,
                                                const std::vector<std::vector<BlockSource>>& lists)
{
    RECT content = client;
    // Blocks inside an extended partition use no header or margins, only 2 px on each side.
    InflateRect(&content, -2, 0);
    CBlockLayout layout(content, blockCount, extendedSize, minBlockWidth);
    return layout.PlaceLists(lists);
}

const BlockPlacement* FindPlacement(const std::vector<BlockPlacement>& placements, int list,
                                    int index)
{
    for (const BlockPlacement& p : placements)
        if (p.list == list && p.index == index)
            return &p;
    return nullptr;
}

} // namespace hvdv
