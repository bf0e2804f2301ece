#pragma once
// A pointer position the test places, counting how often the code under test reads it; the
// code's moves of the pointer land here too, never on the display. With `readable` false every
// read fails, as the system's does when it cannot tell where the pointer is.
#include "CCursorSource.h"

namespace testsupport {

// Installed as the cursor source while it lives.
class FakeCursor : public CCursorSource {
public:
    BOOL Read(POINT& point) override
    {
        ++reads;
        if (!readable)
            return FALSE;
        point = at;
        return TRUE;
    }
    void MoveTo(POINT point) override
    {
        ++moves;
        at = point;
    }
    POINT at = {0, 0};
    bool readable = true;
    int reads = 0;
    int moves = 0;

private:
    Scoped m_installed{*this};
};

} // namespace testsupport
