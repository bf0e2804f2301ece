/*
 * Keeps one integer weight per tab group and turns the weights into pixel ranges along one axis,
 * with a fixed-size bar between neighbours. Split, Remove and Resize change the weights. Layout
 * divides the length left after the bars by cumulative weight. BarAt and MoveBar both start from a
 * fresh Layout of the same total.
 */
#include "CTKPTabGroupSplit.h"

#include <algorithm>
#include <numeric>

void CTKPTabGroupSplit::Resize(int count)
{
    if (count == GetCount())
        return;
    // Any change of count resets every weight to 1; a negative count leaves no groups.
    m_weights.assign(static_cast<size_t>(std::max(0, count)), 1);
}

void CTKPTabGroupSplit::Split(int index)
{
    if (index < 0 || index >= GetCount())
        AfxThrowInvalidArgException();
    // A weight of 1 cannot be halved: double them all, which keeps the proportions. Weights
    // that would grow past the limit are first scaled down together (none below 1), which moves
    // the proportions by far less than a pixel.
    const int kScale = 2;
    const long long kMaxTotal = 1LL << 24;
    // Example: {1,1} split at 0 is first doubled to {2,2}, then becomes {1,1,2}, so each half of
    // the split group gets a quarter.
    if (m_weights[static_cast<size_t>(index)] < kScale) {
        const long long sum = std::accumulate(m_weights.begin(), m_weights.end(), 0LL);
        if (sum * kScale > kMaxTotal) {
            // Example: a sum of 10,000,000 gives 20,000,000 / 16,777,216 + 1 = 2, so the weights
            // are halved before they are doubled.
            const long long divisor = sum * kScale / kMaxTotal + 1;
            for (int& weight : m_weights)
                weight = static_cast<int>(std::max<long long>(1, weight / divisor));
        }
        for (int& weight : m_weights)
            weight *= kScale;
    }
    const int half = m_weights[static_cast<size_t>(index)] / 2;
    m_weights[static_cast<size_t>(index)] -= half;
    m_weights.insert(m_weights.begin() + index + 1, half);
}

void CTKPTabGroupSplit::Remove(int index)
{
    if (index < 0 || index >= GetCount())
        AfxThrowInvalidArgException();
    const int weight = m_weights[static_cast<size_t>(index)];
    m_weights.erase(m_weights.begin() + index);
    if (m_weights.empty())
        return;
    // Example: removing index 0 of {1,1,2} gives {2,2}; removing index 2 gives {1,3}.
    const int heir = index > 0 ? index - 1 : 0;
    m_weights[static_cast<size_t>(heir)] += weight;
}

std::vector<CTKPTabGroupSplit::Part> CTKPTabGroupSplit::Layout(int total) const
{
    std::vector<Part> parts;
    if (m_weights.empty())
        return parts;
    const long long sum = std::accumulate(m_weights.begin(), m_weights.end(), 0LL);
    ASSERT_INVARIANT(sum > 0, "every weight is at least 1");
    const int bars = GetCount() - 1;
    const long long available = std::max(0, total - bars * kBarSize);
    long long before = 0;
    for (int i = 0; i < GetCount(); ++i) {
        const long long through = before + m_weights[static_cast<size_t>(i)];
        // Cumulative positions keep rounding errors from adding up, so when total covers the bars
        // the last part ends exactly at total. Example: weights {1,1,2} with total 100 give
        // available 92 and parts [0,23), [27,50), [54,100).
        const int start = static_cast<int>(available * before / sum) + i * kBarSize;
        const int end = static_cast<int>(available * through / sum) + i * kBarSize;
        parts.push_back({start, end});
        before = through;
    }
    return parts;
}

int CTKPTabGroupSplit::BarAt(int coordinate, int total) const
{
    const std::vector<Part> parts = Layout(total);
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        // With the parts above, coordinate 25 gives bar 0 and 22 gives -1.
        if (coordinate >= parts[i].end && coordinate < parts[i + 1].start)
            return static_cast<int>(i);
    }
    return -1;
}

void CTKPTabGroupSplit::MoveBar(int bar, int position, int total)
{
    if (bar < 0 || bar + 1 >= GetCount())
        return;
    std::vector<Part> parts = Layout(total);
    Part& before = parts[static_cast<size_t>(bar)];
    Part& after = parts[static_cast<size_t>(bar) + 1];
    const int lowest = before.start + kMinPart;
    const int highest = after.end - kBarSize - kMinPart;
    // Example: with the parts above, bar 0 has lowest 24 and highest 22, so nothing moves.
    if (lowest > highest)
        return;
    // Example: total 200 gives [0,48), [52,100), [104,200); position 60 lies in [24,72], so the
    // weights become {60,36,96}, which Layout(200) reproduces exactly.
    before.end = std::clamp(position, lowest, highest);
    after.start = before.end + kBarSize;
    // The pixel lengths become the weights, so the other parts keep their places.
    for (size_t i = 0; i < parts.size(); ++i)
        m_weights[i] = std::max(1, parts[i].end - parts[i].start);
}
