#pragma once
// The busy state of a device for one scope: OperationStart on entry, OperationEnd when the scope
// is left, however it is left (a flow that throws must not leave a space busy for good).
#include "CDiskviewDevice.h"

namespace hvdv {

class COperationBracket {
public:
    COperationBracket(CDiskviewDevice& device, int code) : m_device(&device) { device.OperationStart(code); }
    ~COperationBracket()
    {
        if (!m_device)
            return;
        try {
            if (m_quiet)
                m_device->ResetOperationState();
            else
                m_device->OperationEnd();
        } catch (...) {
        }
    }
    // Leaves with ResetOperationState instead (no repaint: the device's window is about to go).
    void EndQuietly() { m_quiet = true; }

    COperationBracket(const COperationBracket&) = delete;
    COperationBracket& operator=(const COperationBracket&) = delete;

private:
    CDiskviewDevice* m_device;
    bool m_quiet = false;
};

} // namespace hvdv
