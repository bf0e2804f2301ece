// Where the frame work and the libraries above it read the pointer's position from
// (GetCursorPos), and where they put the pointer back to give the windows below it a fresh
// mouse move (SetCursorPos). Each read is a round trip to the window server (and under Wine to
// the X server too, which waits there for every drawing request queued before it), so callers
// read it for the messages they track, never for a paint. Tests install their own source for
// their lifetime with Scoped and leave the display's pointer alone. User-interface thread.
#pragma once

#include <windows.h>
#include "CReplaceable.h"

class CCursorSource : public CReplaceable<CCursorSource>
{
public:
    virtual ~CCursorSource() = default;
    // Reads the pointer's position in screen coordinates; FALSE, with the point left as it was,
    // where the system cannot tell (another desktop has the input, say).
    virtual BOOL Read(POINT& point)
    {
        POINT read = {0, 0};
        if (!::GetCursorPos(&read))
            return FALSE;
        point = read;
        return TRUE;
    }
    // The pointer's position in screen coordinates ({0, 0} where the system cannot tell).
    POINT Position()
    {
        POINT point = {0, 0};
        Read(point);
        return point;
    }
    // Puts the pointer at a screen position.
    virtual void MoveTo(POINT point) { ::SetCursorPos(point.x, point.y); }
};
