/*
 * Supplies the logger's UTC time, calendar seconds and thread and process ids from the system, or
 * from a clock installed in an atomic pointer any thread may read; Install exchanges it and
 * returns the previous one for Scoped.
 */
#include "CLogClock.h"

#include <atomic>
#include <ctime>

namespace {

CLogClock g_systemClock;
// Null while the system's clock is in use.
std::atomic<CLogClock*> g_installedClock{nullptr};

} // namespace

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
    // time answers -1 when no calendar time is available, and the cast keeps that value.
    return static_cast<long long>(time(nullptr));
}

CLogClock& CLogClock::Current()
{
    CLogClock* installed = g_installedClock.load();
    return installed != nullptr ? *installed : g_systemClock;
}

CLogClock* CLogClock::Install(CLogClock* pClock)
{
    return g_installedClock.exchange(pClock);
}
