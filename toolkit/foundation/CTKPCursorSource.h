#pragma once
// Where the tooltip context and the column header read the cursor position from: GetCursorPos.
// Each read is a round trip to the window server (and under Wine to the X server too, which
// waits there for every drawing request queued before it), so the context reads it only for the
// messages it tracks and the header only for its hot tracking and its cursor shape, never for a
// paint. Tests install their own source for their lifetime with Scoped.
// User-interface thread.
#include <windows.h>
#include "CReplaceable.h"

class CTKPCursorSource : public CReplaceable<CTKPCursorSource> {
public:
    virtual ~CTKPCursorSource() = default;
    virtual POINT Position()
    {
        POINT point = {0, 0};
        ::GetCursorPos(&point);
        return point;
    }
};
