#pragma once
#include "Framework.h"

namespace hvdv {

// A space that holds a file system: partition, logical drive or volume part.
class IUsedSpace {
public:
    virtual ~IUsedSpace() = default;
    virtual wchar_t DriveLetter() = 0;              // 0 = none
    virtual CString FileSystemName() = 0;
    virtual __int64 FreeBytes() = 0;
    virtual DWORD GetId() = 0;
    virtual int StoredValue() = 0;
    virtual int RegionPosition() = 0;               // -1 = not shown
};

} // namespace hvdv
