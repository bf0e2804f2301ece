#pragma once
#include "IDevice.h"

#include <atomic>

namespace hvdv {

// The common base of every device object: a process-unique id, the number (drive number of a
// drive, index of a space within its container) and the kind.
// Ids come from one process-wide counter that starts at 0 and is never reused; objects are also
// built on worker threads (probes of neighbouring regions), so the counter is interlocked.
// Number and kind are written on the user-interface thread (construction, Rebind) while the
// object's worker may be reading them, so they are atomics.
class tCDevice : public IDevice {
public:
    void SetType(EDeviceType kind) override { m_kind.store(kind); }
    void SetNumber(int number) override { m_number.store(number); }
    DWORD GetId() override { return m_id; }
    void Rebind(int index) override { SetNumber(index); }

    EDeviceType GetType() const { return m_kind.load(); }
    int GetNumber() const { return m_number.load(); }

protected:
    tCDevice(EDeviceType kind, int number);

private:
    const DWORD m_id;
    std::atomic<int> m_number;
    std::atomic<EDeviceType> m_kind;
};

} // namespace hvdv
