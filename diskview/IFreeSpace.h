#pragma once

namespace hvdv {

// Free space inside the extended partition.
class IFreeSpace {
public:
    virtual ~IFreeSpace() = default;
};

} // namespace hvdv
