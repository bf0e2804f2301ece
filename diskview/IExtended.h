#pragma once

namespace hvdv {

class IDevice;

// The extended partition: it owns its logical drives and free spaces. Asking past the end
// answers null.
class IExtended {
public:
    virtual ~IExtended() = default;
    virtual int LogicalCount() = 0;
    virtual int FreeSpaceCount() = 0;
    virtual IDevice* Logical(int index) = 0;
    virtual IDevice* FreeSpace(int index) = 0;
    virtual int BlockCount() = 0;                   // logical drives plus free spaces
};

} // namespace hvdv
