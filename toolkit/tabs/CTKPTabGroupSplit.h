#pragma once
#include "Framework.h"

#include <vector>

// CTKPTabGroupSplit: how the groups of the tab client window share its length along the split
// axis. Each group has a weight; the groups divide the length left after the splitter bars in
// proportion to their weights, so a resized window keeps the proportions. Dragging a bar moves
// only the two groups beside it, neither below the minimum part. Invariant: every weight is at
// least 1, so the total weight never is zero.
class CTKPTabGroupSplit {
public:
    static constexpr int kBarSize = 4;
    static constexpr int kMinPart = 24;

    struct Part {
        int start;
        int end;
    };

    // Equal parts when the count changes; the weights stay as they are otherwise.
    void Resize(int count);
    int GetCount() const { return static_cast<int>(m_weights.size()); }
    // Halves the part at the index; the second half becomes a new part after it.
    void Split(int index);
    // Removes the part; its weight goes to the part before it (or after it, for the first).
    void Remove(int index);

    // The parts over [0, total), in order, with a bar between each two.
    std::vector<Part> Layout(int total) const;
    // The bar after the part at that index: [end of the part, start of the next).
    int BarAt(int coordinate, int total) const;
    // Moves the bar after part `bar` so that the part ends at `position`, within the minimum
    // parts; nothing when the two parts have no room to move.
    void MoveBar(int bar, int position, int total);

private:
    std::vector<int> m_weights;
};
