#include "CPartGadget.h"

namespace hvdv {

CPartGadget::CPartGadget() = default;

CPartGadget::~CPartGadget() = default;

} // namespace hvdv
