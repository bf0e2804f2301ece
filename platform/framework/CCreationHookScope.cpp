/*
 * Holds the thread's creation hook by a count kept in the thread state; ending a scope drops one
 * hold and then calls ReleaseCreationHook.
 */
#include "CCreationHookScope.h"
#include "CWndThreadState.h"

CCreationHookScope::CCreationHookScope()
{
    ++AfxGetWndThreadState()->m_nHookHolds;
}

CCreationHookScope::~CCreationHookScope()
{
    CWndThreadState* pState = AfxGetWndThreadState();
    if (pState->m_nHookHolds > 0)
        --pState->m_nHookHolds;
    pState->ReleaseCreationHook();
}
