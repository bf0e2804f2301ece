#include "CDiskServiceWarningGate.h"

BOOL CDiskServiceWarningGate::ShowOnce(BOOL inRescueSystem, BOOL& suppressed, const ShowWarning& show)
{
    if (!inRescueSystem)
        return FALSE;
    std::lock_guard<std::mutex> guard(m_lock);
    if (suppressed)
        return FALSE;
    const Answer answer = show();
    // Only OK goes on, and only then does the do-not-show choice count: Cancel, the close box
    // and a warning that could not be shown (-1) stop the operation.
    if (answer.result != IDOK)
        return TRUE;
    suppressed = answer.doNotShowAgain != 0 ? TRUE : FALSE;
    return FALSE;
}
