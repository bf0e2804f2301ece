#pragma once
#include <windows.h>

// CTKPCriticalSection: the toolkit's critical section, entered through CTKPLockGuard.
// Any thread; not copyable.
class CTKPCriticalSection {
public:
    CTKPCriticalSection() { InitializeCriticalSection(&m_section); }
    ~CTKPCriticalSection() { DeleteCriticalSection(&m_section); }
    CTKPCriticalSection(const CTKPCriticalSection&) = delete;
    CTKPCriticalSection& operator=(const CTKPCriticalSection&) = delete;

    void Enter() { EnterCriticalSection(&m_section); }
    void Leave() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};
