#pragma once
#include "IVolume.h"

namespace hvdv {

// Adds the volume interface to the used-space class TPart.
template <class TPart>
class tCVolume : public TPart, public IVolume {
protected:
    tCVolume(EDeviceType kind, int index) : TPart(kind, index) {}
};

} // namespace hvdv
