#include "CDiskviewUnusedSpace.h"

CDiskviewUnusedSpace::CDiskviewUnusedSpace(hvdv::EDeviceType kind, int index, int bindValue)
    : tCUnusedSpace(kind, index), m_bindValue(bindValue)
{
}

CDiskviewUnusedSpace::~CDiskviewUnusedSpace() = default;
