#include "AfxProcessEnd.h"

BOOL AfxIsProcessEnding()
{
    // ntdll answers TRUE from the start of ExitProcess's clean-ups on.
    using ShutdownInProgress = BOOLEAN(WINAPI*)();
    static const ShutdownInProgress s_query = reinterpret_cast<ShutdownInProgress>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "RtlDllShutdownInProgress")));
    return s_query != nullptr && s_query() ? TRUE : FALSE;
}
