/*
 * Pairs Lock in the constructor with Unlock in the destructor; a null sync object does neither.
 */
#include "CExclusiveLock.h"

namespace hvdv {

CExclusiveLock::CExclusiveLock(CSyncObject* sync) : m_sync(sync)
{
    if (m_sync)
        m_sync->Lock();
}

CExclusiveLock::~CExclusiveLock()
{
    if (m_sync)
        m_sync->Unlock();
}

} // namespace hvdv
