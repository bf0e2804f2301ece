#pragma once
#include "CDriveGadget.h"
#include "IDrive.h"

namespace hvdv {

// A drive row of the library: the window half, the device object TDevice and the drive
// interface. TDevice is built from (kind, number).
template <class TDevice>
class tCDrive : public CDriveGadget, public TDevice, public IDrive {
protected:
    tCDrive(EDeviceType kind, int number) : TDevice(kind, number) {}
};

} // namespace hvdv
