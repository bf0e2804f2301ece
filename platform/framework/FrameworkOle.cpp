/*
 * Counts this thread's successful OleInitialize calls in a TLS slot, so AfxOleTerm calls
 * OleUninitialize only to balance an AfxOleInit that succeeded on the same thread; a thread that
 * failed stays at zero.
 */
#include "FrameworkOle.h"

namespace {
// Successful initialisations of this thread, in a plain TLS slot (see CPropertySheet.cpp).
DWORD OleSlot()
{
    static const DWORD s_slot = ::TlsAlloc();
    return s_slot;
}

INT_PTR OleInitCount()
{
    return reinterpret_cast<INT_PTR>(::TlsGetValue(OleSlot()));
}

void SetOleInitCount(INT_PTR count)
{
    ::TlsSetValue(OleSlot(), reinterpret_cast<void*>(count));
}
} // namespace

BOOL AFXAPI AfxOleInit()
{
    const HRESULT hr = ::OleInitialize(nullptr);
    if (FAILED(hr))
        return FALSE;
    SetOleInitCount(OleInitCount() + 1);
    return TRUE;
}

void AFXAPI AfxOleTerm(BOOL bJustRevoke)
{
    // bJustRevoke skips the uninitialise and leaves the count untouched.
    if (bJustRevoke || OleInitCount() == 0)
        return;
    SetOleInitCount(OleInitCount() - 1);
    ::OleUninitialize();
}
