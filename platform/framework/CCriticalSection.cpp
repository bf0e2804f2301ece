/*
 * Wraps a Win32 critical section, initialised in the constructor and deleted in the destructor;
 * Lock without a timeout and Unlock always report TRUE.
 */
#include "CCriticalSection.h"

IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)

CCriticalSection::CCriticalSection() : CSyncObject(nullptr)
{
    ::InitializeCriticalSection(&m_sect);
}

CCriticalSection::~CCriticalSection()
{
    ::DeleteCriticalSection(&m_sect);
}

BOOL CCriticalSection::Lock()
{
    ::EnterCriticalSection(&m_sect);
    return TRUE;
}

// Polls with 1 ms sleeps; the unsigned subtraction keeps the elapsed time right across a
// GetTickCount wrap, and a zero timeout tries exactly once.
BOOL CCriticalSection::Lock(DWORD dwTimeout)
{
    if (dwTimeout == INFINITE)
        return Lock();
    DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        if (::TryEnterCriticalSection(&m_sect))
            return TRUE;
        if (::GetTickCount() - dwStart >= dwTimeout)
            return FALSE;
        ::Sleep(1);
    }
}

BOOL CCriticalSection::IsHeldByCurrentThread() const
{
    return static_cast<DWORD>(reinterpret_cast<DWORD_PTR>(m_sect.OwningThread)) == ::GetCurrentThreadId();
}

BOOL CCriticalSection::Unlock()
{
    ::LeaveCriticalSection(&m_sect);
    return TRUE;
}
