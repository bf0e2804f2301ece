// Callback interface of the engine's defragmentation, called on the operation's thread:
// once with eStart (value 0), with eProgress and the percent done, and once with eEnd
// (value 100). Answer non-zero to go on, 0 to stop.
#pragma once

#include <windows.h>

class CDefragCallback {
public:
    enum EAction { eStart = 0, eEnd = 1, eProgress = 2 };
    virtual ~CDefragCallback() {}
    virtual int Callback(EAction action, DWORD value) { (void)action; (void)value; return 1; }
};
