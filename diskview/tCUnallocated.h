#pragma once
#include "IUnallocated.h"

namespace hvdv {

// Adds the unallocated interface (first base) to the unused-space class TUnused.
template <class TUnused>
class tCUnallocated : public IUnallocated, public TUnused {
protected:
    tCUnallocated(EDeviceType kind, int index, int bindValue) : TUnused(kind, index, bindValue) {}
};

} // namespace hvdv
