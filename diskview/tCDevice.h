#pragma once
#include "IDevice.h"

namespace hvdv {

// The common base of every device object: a process-unique id, the number (drive number of a
// drive, index of a space within its container) and the kind.
// Ids come from one process-wide counter that starts at 0 and is never reused; objects are also
// built on worker threads (probes of neighbouring regions), so the counter is interlocked.
// Number and kind are written on the user-interface thread (construction, Rebind).
class tCDevice : public IDevice {
public:
    void SetType(EDeviceType kind) override { m_kind = kind; }
    void SetNumber(int number) override { m_number = number; }
    DWORD GetId() override { return m_id; }
    void Rebind(int index) override { SetNumber(index); }

    EDeviceType GetType() const { return m_kind; }
    int GetNumber() const { return m_number; }

protected:
    tCDevice(EDeviceType kind, int number);

private:
    const DWORD m_id;
    int m_number;
    EDeviceType m_kind;
};

} // namespace hvdv
