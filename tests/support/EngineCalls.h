#pragma once

// How often the simulated engine was called by one method since its call log was last cleared.

#include "NEalControl.h"

namespace testsupport {

inline int EngineCalls(const wchar_t* method)
{
    int calls = 0;
    for (const NEalControl::SCall& call : NEalControl::CallLog())
        calls += call.method == method ? 1 : 0;
    return calls;
}

} // namespace testsupport
