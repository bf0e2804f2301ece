#pragma once
#include <windows.h>
#include <functional>

namespace testsupport {

// Dispatches every queued message of this thread.
void PumpMessages();

// Pumps messages until the condition holds or the timeout runs out; answers the condition.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

} // namespace testsupport
