// What a call into a library that the program loads at its first call (the common dialogs, the
// help viewer, the directory services, the shell) does when the library or the function is
// missing. The run-time's delay-load helper would raise an exception that nothing catches and the
// process would end without a word; the failure hook installed here gives the call a stand-in
// instead, which does nothing and returns the function's own failure result (FALSE, null, a
// failed HRESULT, SE_ERR_DLLNOTFOUND), with its out-arguments cleared and the last error
// ERROR_MOD_NOT_FOUND, so the caller's own failure path runs.
//
// A missing library is answered with the program's own image, which exports none of the
// functions: the helper keeps it as the library's handle, and every call of that library asks
// for its stand-in. A function without a stand-in still raises, as it did without the hook.
// Any thread: the hook runs on the thread of the first call.
#pragma once

#include <windows.h>
#include <delayimp.h>

class CDelayLoadFailure
{
public:
    // The delay-load helper's failure hook.
    static FARPROC WINAPI Hook(unsigned notification, PDelayLoadInfo info);
    // The stand-in of a delay-loaded function, by its name in its library; null when it has none.
    static FARPROC StandIn(const char* function);

    // Installs the hook (it is installed from the start already). The program calls it at
    // start: the hook is in place only when this object file is linked, and naming it here is
    // what links it.
    static void Install();
};
