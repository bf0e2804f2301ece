/*
 * Finds where a dragged control would be inserted on a bar, and the marker rectangle to show
 * there, from a list of slots. Find only reads its arguments, so the same slots always give the
 * same result.
 */
#include "CTKPCustomizeDropPlace.h"
#include <cstdlib>

namespace {
int CentreAlong(const RECT& rect, bool vertical)
{
    return vertical ? (rect.top + rect.bottom) / 2 : (rect.left + rect.right) / 2;
}
} // namespace

CTKPCustomizeDropPlace::CResult CTKPCustomizeDropPlace::Find(const std::vector<CSlot>& slots, POINT point,
                                                             bool verticalBar, bool wrapped, const RECT& client)
{
    CResult result = {};
    result.nearest = -1;
    // For a client (0,0,100,22) this gives index 0 and a marker of (2,2,8,20): a 6-pixel band at
    // the left inset, the height of the client less the insets.
    if (slots.empty()) {
        result.index = 0;
        result.marker = { client.left + kEmptyInset, client.top + kEmptyInset,
                          client.left + kEmptyInset + kMarkerBand, client.bottom - kEmptyInset };
        return result;
    }
    bool anyInRow = false;
    // On a wrapped horizontal bar, if the point lies in some slot's row, only slots in that row
    // are candidates; if it lies in no row, every slot is.
    if (!verticalBar && wrapped)
        for (const CSlot& slot : slots)
            anyInRow = anyInRow || (point.y >= slot.row.top && point.y < slot.row.bottom);
    const int along = verticalBar ? point.y : point.x;
    size_t best = slots.size();
    int bestDistance = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        const CSlot& slot = slots[i];
        if (anyInRow && !(point.y >= slot.row.top && point.y < slot.row.bottom))
            continue;
        const int distance = std::abs(CentreAlong(slot.rect, verticalBar) - along);
        // Distance is measured to each slot's centre along the bar's axis; on a tie the earlier
        // slot wins, because the comparison is strict.
        if (best == slots.size() || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    const CSlot& slot = slots[best];
    result.nearest = slot.index;
    // A point exactly on the centre counts as leading, so the new control goes before the nearest
    // one.
    result.trailing = along > CentreAlong(slot.rect, verticalBar);
    // slot.index is the control's index in its bar, so a trailing drop goes in right after that
    // control even when slots were skipped.
    result.index = result.trailing ? slot.index + 1 : slot.index;
    // Example: a slot from 10 to 30 has its centre at 20, so x = 25 is trailing, the edge is 30
    // and the marker runs from 27 to 33 across the slot's height.
    int edge = verticalBar ? (result.trailing ? slot.rect.bottom : slot.rect.top)
                           : (result.trailing ? slot.rect.right : slot.rect.left);
    // If the next slot begins a group, the marker moves to that slot's leading edge, past the gap
    // between groups.
    if (result.trailing && best + 1 < slots.size() && slots[best + 1].beginGroup)
        edge = verticalBar ? slots[best + 1].rect.top : slots[best + 1].rect.left;
    const int half = kMarkerBand / 2;
    if (verticalBar)
        result.marker = { slot.rect.left, edge - half, slot.rect.right, edge + half };
    else
        result.marker = { edge - half, slot.rect.top, edge + half, slot.rect.bottom };
    return result;
}
