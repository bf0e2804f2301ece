#include "CSingleLock.h"

#include "CException.h"

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock)
    : m_pObject(pObject), m_hObject(pObject != nullptr ? pObject->m_hObject : nullptr), m_bAcquired(FALSE)
{
    if (pObject == nullptr)
        AfxThrowInvalidArgException();
    if (bInitialLock)
        Lock();
}

CSingleLock::~CSingleLock()
{
    Unlock();
}

BOOL CSingleLock::Lock(DWORD dwTimeOut)
{
    BOOL bLocked = m_pObject->Lock(dwTimeOut);
    if (bLocked)
        InterlockedExchange(&m_bAcquired, TRUE);
    return bLocked;
}

// The flag is cleared before the object is released: cleared after, it could wipe out the flag
// that another thread set on a shared lock object once it took the released object, and that
// thread's Unlock would then leave the object held for good. (A lock object shared by several
// threads is taken only by attempts that do not wait, Lock(0), so that only the thread holding
// the object sets the flag.)
BOOL CSingleLock::Unlock()
{
    if (InterlockedExchange(&m_bAcquired, FALSE))
        return m_pObject->Unlock();
    return TRUE;
}

BOOL CSingleLock::Unlock(LONG lCount, LPLONG lPrevCount)
{
    if (InterlockedExchange(&m_bAcquired, FALSE))
        return m_pObject->Unlock(lCount, lPrevCount);
    return TRUE;
}

BOOL CSingleLock::IsLocked() const
{
    return InterlockedCompareExchange(const_cast<volatile LONG*>(&m_bAcquired), FALSE, FALSE);
}
