/*
 * Default implementation: threads start suspended so the caller stores handle and id before
 * resuming.
 */
#include "CWorkerThreads.h"

HANDLE CWorkerThreads::CreateSuspended(LPTHREAD_START_ROUTINE routine, LPVOID parameter, DWORD* threadId)
{
    return ::CreateThread(nullptr, 0, routine, parameter, CREATE_SUSPENDED, threadId);
}

BOOL CWorkerThreads::Close(HANDLE thread)
{
    return ::CloseHandle(thread);
}
