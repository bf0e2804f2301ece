#pragma once
#include "IDevice.h"

#include <atomic>

namespace hvdv {

// The common base of every device object: a process-unique id, the number (drive number of a
// drive, index of a space within its container) and the kind.
// Ids come from one process-wide counter that starts at 1 and is never reused, and an object
// reports the id it was given, whatever it stands for: no two objects of a process share one.
// Objects are also built on worker threads (probes of neighbouring regions), so the counter is
// interlocked.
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

    // The id the next object gets, and a move of the counter on to `next` (never back, so no id
    // is given twice): a test reaches ids past 65,535 without making that many objects.
    static DWORD NextId();
    static void AdvanceIdsTo(DWORD next);

protected:
    tCDevice(EDeviceType kind, int number);

private:
    const DWORD m_id;
    std::atomic<int> m_number;
    std::atomic<EDeviceType> m_kind;
};

} // namespace hvdv
