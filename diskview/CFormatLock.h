#pragma once
// One engine format at a time in the whole process. A format waits for the lock by trying it
// every 250 ms, so a cancel request reaches a waiting format within that time and two waiters
// can never both pass a check and then block; the lock is held only around the engine call and
// left on the thread that took it (the object lives on that thread's stack).
#include "Framework.h"

#include <functional>

namespace hvdv {

class CFormatLock {
public:
    enum : DWORD { kPollMs = 250 };

    // Takes the lock, waiting as long as another format holds it. cancelled is asked before
    // each wait; when it answers true the wait ends without the lock. waiting runs once, before
    // the first wait (not when the lock was free at once).
    explicit CFormatLock(const std::function<bool()>& cancelled, const std::function<void()>& waiting = {});
    ~CFormatLock();

    bool IsHeld() const { return m_held; }
    // Whether some format holds the lock now (a snapshot, for tests and status).
    static bool IsBusy();

    CFormatLock(const CFormatLock&) = delete;
    CFormatLock& operator=(const CFormatLock&) = delete;

private:
    bool m_held = false;
};

} // namespace hvdv
