// The disk-service warning's once-per-run rule, kept by one gate so that operations on several
// worker threads never show two warnings at once: the callers pass one after the other, and a
// caller that comes while a warning is open waits for its answer (a do-not-show-again choice
// made there then spares it the warning).
#pragma once

#include "FrameworkDefs.h"

#include <functional>
#include <mutex>

class CDiskServiceWarningGate {
public:
    struct Answer {
        INT_PTR result; // IDOK goes on; anything else (IDCANCEL, -1 not shown) stops
        BOOL doNotShowAgain;
    };
    using ShowWarning = std::function<Answer()>;

    // Shows the warning unless this is not the rescue system or the user asked not to see it
    // again (`suppressed`, kept by the caller for the run). TRUE tells the operation to stop.
    BOOL ShowOnce(BOOL inRescueSystem, BOOL& suppressed, const ShowWarning& show);

private:
    std::mutex m_lock;
};
