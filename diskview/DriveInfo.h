#pragma once
#include "DeviceInfo.h"

namespace hvdv {

// The record of a drive row.
class DriveInfo : public DeviceInfo {};

} // namespace hvdv
