#include "CDriveGadget.h"

namespace hvdv {

CDriveGadget::CDriveGadget() = default;

CDriveGadget::~CDriveGadget() = default;

} // namespace hvdv
