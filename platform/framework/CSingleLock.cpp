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

BOOL CSingleLock::Unlock()
{
    if (InterlockedCompareExchange(&m_bAcquired, FALSE, FALSE))
    {
        BOOL bUnlocked = m_pObject->Unlock();
        InterlockedExchange(&m_bAcquired, FALSE);
        return bUnlocked;
    }
    return TRUE;
}

BOOL CSingleLock::Unlock(LONG lCount, LPLONG lPrevCount)
{
    if (InterlockedCompareExchange(&m_bAcquired, FALSE, FALSE))
    {
        BOOL bUnlocked = m_pObject->Unlock(lCount, lPrevCount);
        InterlockedExchange(&m_bAcquired, FALSE);
        return bUnlocked;
    }
    return TRUE;
}

BOOL CSingleLock::IsLocked() const
{
    return InterlockedCompareExchange(const_cast<volatile LONG*>(&m_bAcquired), FALSE, FALSE);
}
