#pragma once

namespace hvdv {

class IDevice;

// A basic (MBR) disk row: primaries, at most one extended partition and its logical drives.
class IBasic {
public:
    virtual ~IBasic() = default;
    virtual int PrimaryCount() = 0;
    virtual int LogicalCount() = 0;                 // 0 without an extended partition
    virtual bool HasExtended() = 0;
    virtual IDevice* Primary(int index) = 0;
    virtual IDevice* Extended() = 0;
    virtual IDevice* Logical(int index) = 0;
};

} // namespace hvdv
