#pragma once
#include "Framework.h"

namespace hvdv {

// Scoped lock over a frame-work synchronisation object (the disk view's row lock): locks on
// construction, unlocks on destruction. Used on whichever thread walks the guarded data.
class CExclusiveLock {
public:
    explicit CExclusiveLock(CSyncObject* sync);
    virtual ~CExclusiveLock();

    CExclusiveLock(const CExclusiveLock&) = delete;
    CExclusiveLock& operator=(const CExclusiveLock&) = delete;

private:
    CSyncObject* m_sync;
};

} // namespace hvdv
