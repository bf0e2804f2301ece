#pragma once
#include "IUsedSpace.h"

namespace hvdv {

// A space with a file system of its own, over the space class TSpace.
template <class TSpace>
class tCUsedSpace : public TSpace, public IUsedSpace {
protected:
    tCUsedSpace(EDeviceType kind, int index) : TSpace(kind, index) {}
};

} // namespace hvdv
