#pragma once
#include "IUnusedSpace.h"

namespace hvdv {

// A space without a file system of its own, over the space class TSpace.
template <class TSpace>
class tCUnusedSpace : public TSpace, public IUnusedSpace {
protected:
    tCUnusedSpace(EDeviceType kind, int index) : TSpace(kind, index) {}
};

} // namespace hvdv
