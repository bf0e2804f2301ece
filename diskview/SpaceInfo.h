#pragma once
#include "DeviceInfo.h"

namespace hvdv {

// The record of a space.
class SpaceInfo : public DeviceInfo {};

} // namespace hvdv
