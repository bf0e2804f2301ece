#pragma once
// A cursor position the test places, counting how often the code under test reads it.
#include "CTKPCursorSource.h"

namespace testsupport {

// Installed as the cursor source while it lives.
class FakeCursor : public CTKPCursorSource {
public:
    POINT Position() override
    {
        ++reads;
        return at;
    }
    POINT at = {0, 0};
    int reads = 0;

private:
    Scoped m_installed{*this};
};

} // namespace testsupport
