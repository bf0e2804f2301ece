// Where the logger takes the time and the ids it writes: the system's clock, thread and process
// ids. Tests install their own for their lifetime with Scoped. Any thread may read it while it
// is installed.
#pragma once

#include <windows.h>
#include "CReplaceable.h"

class CLogClock : public CReplaceable<CLogClock>
{
public:
    virtual ~CLogClock() = default;
    // The current UTC time.
    virtual void UtcNow(SYSTEMTIME* pTime);
    virtual DWORD ThreadId();
    virtual DWORD ProcessId();
    // The current calendar time (seconds since 1970), for file names.
    virtual long long CalendarNow();
};
