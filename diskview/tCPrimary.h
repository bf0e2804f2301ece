#pragma once
#include "IPrimary.h"

namespace hvdv {

// Adds the primary interface to the used-space class TPart.
template <class TPart>
class tCPrimary : public TPart, public IPrimary {
protected:
    tCPrimary(EDeviceType kind, int index) : TPart(kind, index) {}
};

} // namespace hvdv
