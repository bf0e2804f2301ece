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

std::vector<int> CTKPTabRowFitter::FillRows(const std::vector<int>& lengths, int available, int rows, bool balance)
{
    std::vector<int> rowOf(lengths.size(), 0);
    if (rows <= 1 || lengths.empty())
        return rowOf;
    const int total = std::accumulate(lengths.begin(), lengths.end(), 0);
    if (!FillFrom(lengths, available, rows, balance, 0, 0, total, rowOf)) {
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

bool CTKPTabRowFitter::FillFrom(const std::vector<int>& lengths, int available, int rows, bool balance, int row,
                                size_t first, int remainingTotal, std::vector<int>& rowOf)
{
    if (row == rows - 1) {
        int running = 0;
        for (size_t k = first; k < lengths.size(); ++k) {
            rowOf[k] = row;
            running += lengths[k];
        }
        return running <= available || lengths.size() - first <= 1;
    }
    const int rowsLeft = rows - row;
    const int target = balance ? std::min(available, remainingTotal / rowsLeft) : available;
    int running = 0;
    for (size_t k = first; k < lengths.size(); ++k) {
        const bool fitsTarget = running + lengths[k] <= target;
        if (running == 0 || fitsTarget) {
            rowOf[k] = row;
            running += lengths[k];
            continue;
        }
        if (FillFrom(lengths, available, rows, balance, row + 1, k, remainingTotal - running, rowOf))
            return true;
        if (running + lengths[k] > available)
            return false;
        rowOf[k] = row;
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
