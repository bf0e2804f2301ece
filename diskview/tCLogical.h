#pragma once
#include "ILogical.h"

namespace hvdv {

// Adds the logical interface to the used-space class TPart.
template <class TPart>
class tCLogical : public TPart, public ILogical {
protected:
    tCLogical(EDeviceType kind, int index) : TPart(kind, index) {}
};

} // namespace hvdv
