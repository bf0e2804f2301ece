// Where the logger takes the time and the ids it writes: the system's clock, thread and process
// ids. Tests install their own for their lifetime with Scoped. Any thread may read it while it
// is installed.
#pragma once

#include <windows.h>

class CLogClock
{
public:
    virtual ~CLogClock() = default;
    // The current UTC time.
    virtual void UtcNow(SYSTEMTIME* pTime);
    virtual DWORD ThreadId();
    virtual DWORD ProcessId();
    // The current calendar time (seconds since 1970), for file names.
    virtual long long CalendarNow();

    // The clock in use (never null).
    static CLogClock& Current();
    // Installs a clock (null restores the system's); answers the previous one.
    static CLogClock* Install(CLogClock* pClock);

    // Installs a clock for its own lifetime and puts the previous one back after.
    class Scoped
    {
    public:
        explicit Scoped(CLogClock& clock) : m_pPrevious(Install(&clock)) {}
        ~Scoped() { Install(m_pPrevious); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        CLogClock* m_pPrevious;
    };
};
