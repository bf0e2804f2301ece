#pragma once

namespace hvdv {

// An unallocated region of a disk.
class IUnallocated {
public:
    virtual ~IUnallocated() = default;
};

} // namespace hvdv
