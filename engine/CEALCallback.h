// Callback interface by which the engine waits for a disk to come back after a conversion
// (ToBasic, ToDynamic, ToMbr, ToGpt, InitAsBasicGpt, InitAsDynamicGpt). Called on the
// operation's thread with the percent of the wait and the milliseconds waited so far.
// Answer 0 to keep waiting, 1 to stop waiting (the conversion itself is already done).
#pragma once

#include <windows.h>

class CEALCallback {
public:
    virtual ~CEALCallback() {}
    virtual int HVDIWaitForNewDevice(int percent, DWORD elapsedMs) { (void)percent; (void)elapsedMs; return 0; }
};
