/*
 * Computes the types, largest size and byte reach of a new MBR partition.
 */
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
    // With an extended partition three primaries fill the table (3 < 3 fails); without one, 3 < 4
    // allows a fourth.
    t.primary = primaries < (hasExtended ? kTableEntries - 1 : kTableEntries);
    return t;
}

long long NewPartitionMaximum(long long regionStart, long long regionSize, long long diskSize, long long minSize)
{
    if (regionStart + regionSize == diskSize)
        return UsableTailSize(regionSize, minSize);
    return regionSize;
}

long long MbrTableReach(long long bytesPerSector)
{
    const long long kTableSectors = 1LL << 32;
    // Sector sizes of zero or less count as 512: 2^32 × 512 bytes is 2 TiB.
    return kTableSectors * (bytesPerSector > 0 ? bytesPerSector : 512);
}

} // namespace hvdv
