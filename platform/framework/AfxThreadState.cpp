/*
 * Answers the calling thread's slot in one process-wide CThreadLocal that holds each thread's
 * state.
 */
#include "AfxThreadState.h"

static CThreadLocal<_AFX_THREAD_STATE> g_threadState;

_AFX_THREAD_STATE* AFXAPI AfxGetThreadState()
{
    return g_threadState.GetData();
}
