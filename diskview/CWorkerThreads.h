// How workers make and close their threads: the system's CreateThread and CloseHandle. Tests
// install their own with Scoped to make a start fail or to watch every handle. Any thread may
// ask for Current(): the worker's own thread closes its handle.
#pragma once

#include <windows.h>
#include "CReplaceable.h"

class CWorkerThreads : public CReplaceable<CWorkerThreads>
{
public:
    virtual ~CWorkerThreads() = default;
    // A suspended thread that will run routine(parameter); null, with the last error set, when
    // none could be made.
    virtual HANDLE CreateSuspended(LPTHREAD_START_ROUTINE routine, LPVOID parameter, DWORD* threadId);
    virtual BOOL Close(HANDLE thread);
};
