#pragma once
#include <cstddef>
#include <vector>

// CTKPTabRowFitter: the arithmetic of fitting tab lengths into rows, kept apart from windows and
// DCs so that the shrink and multi-row layouts of the tab paint manager are plain functions over
// lengths. Lengths are extents along the row in pixels; invisible tabs take part with length 0.
// Stateless; any thread.
class CTKPTabRowFitter {
public:
    // Shortens the longest lengths first until the sum is at most `available`. One length alone
    // gets exactly `available`. Integer division may leave up to (tied tabs - 1) pixels over.
    // Negative room counts as none: no length ever turns negative.
    static void Shrink(std::vector<int>& lengths, int available);

    // Rows needed when a new row begins as soon as the next length would pass `available`
    // (a row always takes at least one length). At least 1.
    static int CountRows(const std::vector<int>& lengths, int available);

    // Puts every length on one of `rows` rows, in order. With `balance` each row aims at the
    // remaining total divided by the rows left (when that is below `available`), so rows come out
    // even. Answers the row of each length.
    static std::vector<int> FillRows(const std::vector<int>& lengths, int available, int rows, bool balance);

    // Spreads the free length of a row over its lengths, left to right, each taking
    // (free left) / (lengths left).
    static void StretchRow(std::vector<int>& rowLengths, int available);

private:
    struct Fill;
    static bool FillFrom(Fill& fill, int row, std::size_t first, int remainingTotal);
};
