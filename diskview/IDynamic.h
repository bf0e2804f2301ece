#pragma once

namespace hvdv {

class IDevice;

// A dynamic disk row: the parts of the dynamic volumes that lie on it.
class IDynamic {
public:
    virtual ~IDynamic() = default;
    virtual IDevice* Volume(int index) = 0;
    virtual int VolumeCount() = 0;
};

} // namespace hvdv
