#pragma once

namespace hvdv {

class IDevice;

// A hard disk row: its partitions (basic: primaries, then logicals; dynamic: volume parts) and
// its unallocated regions. Asking past the end answers null.
class IHdd {
public:
    virtual ~IHdd() = default;
    virtual int PartitionCount() = 0;
    virtual int UnallocatedCount() = 0;
    virtual IDevice* Partition(int index) = 0;
    virtual IDevice* Unallocated(int index) = 0;
};

} // namespace hvdv
