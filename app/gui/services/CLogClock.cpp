/*
 * Answers each clock query straight from the system: UTC time, thread id, process id and time().
 */
#include "CLogClock.h"

#include <ctime>

void CLogClock::UtcNow(SYSTEMTIME* pTime)
{
    ::GetSystemTime(pTime);
}

DWORD CLogClock::ThreadId()
{
    return ::GetCurrentThreadId();
}

DWORD CLogClock::ProcessId()
{
    return ::GetCurrentProcessId();
}

long long CLogClock::CalendarNow()
{
    return static_cast<long long>(time(nullptr));
}
