#pragma once
#include "IFreeSpace.h"

namespace hvdv {

// Adds the free-space interface to the unused-space class TUnused.
template <class TUnused>
class tCFreeSpace : public TUnused, public IFreeSpace {
protected:
    tCFreeSpace(EDeviceType kind, int index, int bindValue) : TUnused(kind, index, bindValue) {}
};

} // namespace hvdv
