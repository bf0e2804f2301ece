#pragma once
#include <windows.h>

class CDC;

namespace hvdv {

// A part of a dynamic volume; a volume may have parts on several disks.
class IVolume {
public:
    virtual ~IVolume() = default;
    virtual __int64 VolumeSize() = 0;               // the whole volume
    virtual __int64 VolumeFree() = 0;
    virtual __int64 VolumeUsed() = 0;
    virtual bool IsPolyVolume() = 0;                // the volume has more than one part
    virtual DWORD GetId() = 0;
    virtual void PaintVolumeMarking(CDC& dc, const RECT& rect) = 0;
};

} // namespace hvdv
