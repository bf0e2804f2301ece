// Holds one CSyncObject locked. The acquired flag may be read by other threads (they poll it to see
// whether a shared lock object is busy), so it is read and written atomically. It is set after the
// object is taken and cleared before it is released; a reader can therefore see a stale value for
// a moment, which pollers tolerate. The destructor unlocks.
#pragma once

#include "CSyncObject.h"

class CSingleLock
{
public:
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    BOOL Lock(DWORD dwTimeOut = INFINITE);
    BOOL Unlock();
    BOOL Unlock(LONG lCount, LPLONG lPrevCount = nullptr);
    BOOL IsLocked() const;

protected:
    CSyncObject* m_pObject;
    HANDLE m_hObject;
    volatile LONG m_bAcquired;
};
