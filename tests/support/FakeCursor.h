#pragma once
// A pointer position the test places, counting how often the code under test reads it; the
// code's moves of the pointer land here too, never on the display.
#include "CCursorSource.h"

namespace testsupport {

// Installed as the cursor source while it lives.
class FakeCursor : public CCursorSource {
public:
    POINT Position() override
    {
        ++reads;
        return at;
    }
    void MoveTo(POINT point) override { at = point; }
    POINT at = {0, 0};
    int reads = 0;

private:
    Scoped m_installed{*this};
};

} // namespace testsupport
