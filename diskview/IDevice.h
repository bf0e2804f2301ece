#pragma once
#include "Framework.h"
#include "EalTypes.h"
#include "DiskCommandMasks.h"

namespace hvdv {

class DeviceInfo;

// The device operations every drive row and every space offers, in slot order.
// Threads: the user-interface thread and the object's own worker; each implementation says
// which of its fields may be read across threads.
class IDevice {
public:
    virtual CString GetName() = 0;
    virtual EDeviceState GetState() = 0;
    virtual __int64 GetStart() = 0;
    virtual __int64 GetSize() = 0;                  // bytes
    virtual bool CheckValidity() = 0;               // the bound engine entry still exists
    virtual bool Match(IDevice* other) = 0;         // reconciliation rule; other may be null
    virtual void Rebind(int index) = 0;
    virtual void GetInfo(DeviceInfo& info) = 0;
    virtual ~IDevice() = default;
    virtual void SetType(EDeviceType kind) = 0;
    virtual void SetNumber(int number) = 0;
    virtual DWORD GetId() = 0;
    virtual bool IsCommandEnabled(DWORD mask) = 0;
    virtual void OperationStart(OperationCode code) = 0;
    virtual void OperationEnd() = 0;
    virtual bool IsUsable() = 0;
    virtual __int64 Reserved64() = 0;               // answers 0
};

} // namespace hvdv
