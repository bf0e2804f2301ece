#pragma once
#include "CPartGadget.h"
#include "ISpace.h"

namespace hvdv {

// A space of the library: the device object TDevice, the window half and the space interface.
// TDevice is built from (kind, number); a space's number is its index within its container.
template <class TDevice>
class tCSpace : public TDevice, public CPartGadget, public ISpace {
protected:
    tCSpace(EDeviceType kind, int index) : TDevice(kind, index) {}
};

} // namespace hvdv
