#include "CTKPTabRowFitter.h"

#include <algorithm>
#include <numeric>

void CTKPTabRowFitter::Shrink(std::vector<int>& lengths, int available)
{
    const int count = static_cast<int>(lengths.size());
    if (count == 0)
        return;
    // A control narrower than its margins leaves no room, not negative room.
    available = std::max(available, 0);
    int total = std::accumulate(lengths.begin(), lengths.end(), 0);
    if (total <= available)
        return;
    if (count == 1) {
        lengths[0] = available;
        return;
    }
    std::vector<int> order(lengths.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lengths[a] > lengths[b]; });

    int excess = total - available;
    for (;;) {
        const int longest = lengths[order[0]];
        int tied = 1;
        while (tied < count && lengths[order[tied]] == longest)
            ++tied;
        if (tied == count) {
            for (int& length : lengths)
                length = available / count;
            return;
        }
        const int next = lengths[order[tied]];
        if (tied * (longest - next) >= excess) {
            for (int k = 0; k < tied; ++k)
                lengths[order[k]] -= excess / tied;
            return;
        }
        for (int k = 0; k < tied; ++k)
            lengths[order[k]] = next;
        excess -= tied * (longest - next);
    }
}

int CTKPTabRowFitter::CountRows(const std::vector<int>& lengths, int available)
{
    int rows = 1;
    int running = 0;
    for (int length : lengths) {
        if (running > 0 && running + length > available) {
            ++rows;
            running = 0;
        }
        running += length;
    }
    return rows;
}

// One search for a row arrangement. Whether the rows from `row` on can start at length `first`
// depends only on those two (the remaining total follows from `first`), so an answer found once
// holds for every way of reaching the same place: a place that failed is not searched again,
// which keeps the search at rows x lengths places instead of trying every split.
struct CTKPTabRowFitter::Fill {
    const std::vector<int>& lengths;
    int available;
    int rows;
    bool balance;
    std::vector<int>& rowOf;
    std::vector<char> failed;  // per (row, first)

    bool HasFailed(int row, std::size_t first) const { return failed[Place(row, first)] != 0; }
    void MarkFailed(int row, std::size_t first) { failed[Place(row, first)] = 1; }
    std::size_t Place(int row, std::size_t first) const
    {
        return static_cast<std::size_t>(row) * (lengths.size() + 1) + first;
    }
};

std::vector<int> CTKPTabRowFitter::FillRows(const std::vector<int>& lengths, int available, int rows, bool balance)
{
    std::vector<int> rowOf(lengths.size(), 0);
    if (rows <= 1 || lengths.empty())
        return rowOf;
    const int total = std::accumulate(lengths.begin(), lengths.end(), 0);
    Fill fill = {lengths, available, rows, balance, rowOf,
                 std::vector<char>(static_cast<std::size_t>(rows) * (lengths.size() + 1), 0)};
    if (!FillFrom(fill, 0, 0, total)) {
        // No arrangement keeps the last row inside: fall back to the greedy rows.
        int row = 0, running = 0;
        for (size_t k = 0; k < lengths.size(); ++k) {
            if (running > 0 && running + lengths[k] > available && row < rows - 1) {
                ++row;
                running = 0;
            }
            running += lengths[k];
            rowOf[k] = row;
        }
    }
    return rowOf;
}

bool CTKPTabRowFitter::FillFrom(Fill& fill, int row, size_t first, int remainingTotal)
{
    const std::vector<int>& lengths = fill.lengths;
    if (row == fill.rows - 1) {
        int running = 0;
        for (size_t k = first; k < lengths.size(); ++k) {
            fill.rowOf[k] = row;
            running += lengths[k];
        }
        return running <= fill.available || lengths.size() - first <= 1;
    }
    if (fill.HasFailed(row, first))
        return false;
    const int rowsLeft = fill.rows - row;
    const int target = fill.balance ? std::min(fill.available, remainingTotal / rowsLeft) : fill.available;
    int running = 0;
    for (size_t k = first; k < lengths.size(); ++k) {
        const bool fitsTarget = running + lengths[k] <= target;
        if (running == 0 || fitsTarget) {
            fill.rowOf[k] = row;
            running += lengths[k];
            continue;
        }
        if (FillFrom(fill, row + 1, k, remainingTotal - running))
            return true;
        if (running + lengths[k] > fill.available) {
            fill.MarkFailed(row, first);
            return false;
        }
        fill.rowOf[k] = row;
        running += lengths[k];
    }
    return true;
}

void CTKPTabRowFitter::StretchRow(std::vector<int>& rowLengths, int available)
{
    int freeLength = available - std::accumulate(rowLengths.begin(), rowLengths.end(), 0);
    if (freeLength <= 0)
        return;
    int left = static_cast<int>(rowLengths.size());
    for (int& length : rowLengths) {
        const int share = freeLength / left;
        length += share;
        freeLength -= share;
        --left;
    }
}
