#include "NewPartitionRules.h"

#include "DiskCommandRules.h"

namespace hvdv {

namespace {
const int kTableEntries = 4;
const int kMostPrimariesBesideExtended = 3;
} // namespace

AllowedPartitionTypes AllowedTypesInRegion(int primaries, bool hasExtended)
{
    AllowedPartitionTypes t;
    t.extended = !hasExtended && primaries <= kMostPrimariesBesideExtended;
    t.primary = primaries < (hasExtended ? kTableEntries - 1 : kTableEntries);
    return t;
}

long long NewPartitionMaximum(long long regionStart, long long regionSize, long long diskSize, long long minSize)
{
    if (regionStart + regionSize == diskSize)
        return UsableTailSize(regionSize, minSize);
    return regionSize;
}

} // namespace hvdv
