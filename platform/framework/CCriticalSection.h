// In-process lock over a Win32 critical section; re-entrant on the owning thread.
#pragma once

#include "CSyncObject.h"

class CCriticalSection : public CSyncObject
{
    DECLARE_DYNAMIC(CCriticalSection)
public:
    CCriticalSection();
    ~CCriticalSection() override;

    operator CRITICAL_SECTION*() { return &m_sect; }

    BOOL Lock();
    // A finite timeout polls the section until it is free or the time is up.
    BOOL Lock(DWORD dwTimeout) override;
    BOOL Unlock() override;
    // Whether the calling thread holds the section now (for checks of a caller's locking).
    BOOL IsHeldByCurrentThread() const;

    CRITICAL_SECTION m_sect;
};
