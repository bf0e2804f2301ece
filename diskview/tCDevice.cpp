#include "tCDevice.h"

namespace hvdv {

namespace {
// The id the next object gets. 0 is never given: the map and the report list take it as nobody.
volatile LONG g_nextId = 1;
} // namespace

tCDevice::tCDevice(EDeviceType kind, int number)
    : m_id(static_cast<DWORD>(::InterlockedIncrement(&g_nextId) - 1)), m_number(number), m_kind(kind)
{
}

DWORD tCDevice::NextId() { return static_cast<DWORD>(::InterlockedCompareExchange(&g_nextId, 0, 0)); }

void tCDevice::AdvanceIdsTo(DWORD next)
{
    for (;;) {
        const LONG now = ::InterlockedCompareExchange(&g_nextId, 0, 0);
        if (static_cast<DWORD>(now) >= next)
            return;
        if (::InterlockedCompareExchange(&g_nextId, static_cast<LONG>(next), now) == now)
            return;
    }
}

} // namespace hvdv
