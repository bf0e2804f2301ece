#pragma once
#include "Framework.h"

namespace hvdv {

// Text record describing a drive or a space for the report list, the details panel and the
// property dialogs. Filled by a device's GetInfo on whichever thread asks; a plain value.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    DWORD m_id = 0;            // the object id of the device
    CString m_title;           // name: drive title, or label and letter of a space
    CString m_deviceName;      // the engine's device name
    CString m_kindText;
    CString m_statusText;      // state, or progress while busy
    CString m_sizeText;
    CString m_freeText;
    __int64 m_size = 0;
    __int64 m_free = 0;
};

} // namespace hvdv
