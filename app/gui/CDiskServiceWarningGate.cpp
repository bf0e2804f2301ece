#include "CDiskServiceWarningGate.h"

BOOL CDiskServiceWarningGate::ShowOnce(BOOL inRescueSystem, BOOL& suppressed, const ShowWarning& show)
{
    if (!inRescueSystem)
        return FALSE;
    std::lock_guard<std::mutex> guard(m_lock);
    if (suppressed)
        return FALSE;
    const Answer answer = show();
    // The do-not-show choice counts only when the user went on.
    if (answer.result == IDOK)
        suppressed = answer.doNotShowAgain != 0 ? TRUE : FALSE;
    return answer.result == IDCANCEL ? TRUE : FALSE;
}
