#pragma once
#include "Framework.h"

namespace hvdv {

// An optical drive row; its one primary stands for the medium.
class IOptical {
public:
    virtual ~IOptical() = default;
    virtual int PartitionCount() = 0;               // 1 with a medium, else 0
    virtual wchar_t MediumLetter() = 0;             // 0 without a medium
    virtual CString MediumFileSystem() = 0;         // empty without a medium
    virtual bool IsEmpty() = 0;                     // no medium
};

} // namespace hvdv
