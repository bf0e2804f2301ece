#pragma once
#include "CDiskviewDevice.h"

namespace hvdv {

// The busy state of a device for one scope: OperationStart at construction, OperationEnd when
// the scope is left, however it is left (an engine error raised as an exception included).
// End() closes it early; EndQuietly() makes the close a ResetOperationState (no repaint: the
// device's window is about to go). Used on the thread that runs the operation.
class COperationBracket {
public:
    COperationBracket(CDiskviewDevice& device, OperationCode code) : m_device(&device) { device.OperationStart(code); }
    ~COperationBracket() { End(); }
    void End()
    {
        if (!m_device)
            return;
        CDiskviewDevice* device = m_device;
        m_device = nullptr;
        try {
            if (m_quiet)
                device->ResetOperationState();
            else
                device->OperationEnd();
        } catch (...) {
            // A destructor, run while a worker's operation unwinds: nothing may leave it.
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
    }
    void EndQuietly() { m_quiet = true; }

    COperationBracket(const COperationBracket&) = delete;
    COperationBracket& operator=(const COperationBracket&) = delete;

private:
    CDiskviewDevice* m_device;
    bool m_quiet = false;
};

} // namespace hvdv
