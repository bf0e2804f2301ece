// Per-thread frame-work state, created on a thread's first use and deleted when the thread ends.
// Window code keeps its per-thread data here (or in CThreadLocal objects of its own).
#pragma once

#include "CThreadLocalObject.h"

class CFrameWnd;

class _AFX_THREAD_STATE : public CNoTrackObject
{
public:
    _AFX_THREAD_STATE() = default;
    ~_AFX_THREAD_STATE() override = default;

    // The frame currently routing a command or notification on this thread, or null.
    CFrameWnd* m_pRoutingFrame = nullptr;
};

// The calling thread's state; raises the memory exception when it cannot be created.
_AFX_THREAD_STATE* AFXAPI AfxGetThreadState();
