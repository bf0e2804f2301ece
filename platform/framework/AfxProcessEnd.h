// Whether the process has begun to end. ExitProcess runs the clean-up callbacks of the thread
// that ends the process too, but only after the run-time library destroyed the static objects:
// the frame work's thread clean-ups (CThreadLocalObject, CWndThreadState) then leave that
// thread's objects to the process's end instead of running destructors that reach destroyed
// statics. Any thread.
#pragma once

#include <windows.h>

BOOL AfxIsProcessEnding();
