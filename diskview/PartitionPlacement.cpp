/*
 * Rounds a moved partition's start to a MiB boundary inside its room.
 */
#include "PartitionPlacement.h"

namespace hvdv {

__int64 MovedPartitionStart(__int64 asked, __int64 size, __int64 lowest, __int64 roomEnd)
{
    const __int64 kMiB = 1048576;
    const auto fits = [=](__int64 placed) { return placed >= lowest && placed + size <= roomEnd; };
    const __int64 next = (asked + kMiB - 1) / kMiB * kMiB;
    if (fits(next))
        return next;
    const __int64 previous = asked / kMiB * kMiB;
    // When asked is already aligned, previous equals next and was just refused, so -1 follows.
    return previous != next && fits(previous) ? previous : -1;
}

} // namespace hvdv
