#pragma once

#include "EalTypes.h"

namespace hvdv {

// A disk without a partition table, over the hard-disk class THdd: at most one unallocated
// region, no partitions.
template <class THdd>
class tCRaw : public THdd {
protected:
    tCRaw(EDeviceType kind, int number) : THdd(kind, number) {}
};

} // namespace hvdv
