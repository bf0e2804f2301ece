#pragma once
#include <windows.h>

namespace hvdv {

// A space without a file system of its own: unallocated region, free space, extended partition.
class IUnusedSpace {
public:
    virtual ~IUnusedSpace() = default;
    virtual DWORD GetId() = 0;
    virtual int StoredValue() = 0;
    virtual int RegionPosition() = 0;               // -1 = not shown
    virtual __int64 Reserved64() = 0;               // answers 0
};

} // namespace hvdv
