#include "tCDevice.h"

namespace hvdv {

namespace {
volatile LONG g_nextId = 0;
}

tCDevice::tCDevice(EDeviceType kind, int number)
    : m_id(static_cast<DWORD>(::InterlockedIncrement(&g_nextId) - 1)), m_number(number), m_kind(kind)
{
}

} // namespace hvdv
