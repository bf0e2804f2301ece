// Callback interface of the engine's wipes (ScourDisk, ScourPartition, ScourRegion),
// called on the operation's thread at every step.
//   a, b   bytes written / bytes to write over all passes
//   c, d   index of the current pass (0-based) / number of passes
//   e, f   extents done / extents in all: 1 / 1 (the target is one extent)
//   error  0, or the system error code of a step that could not be written
//   last   non-zero on the final call of the wipe
// Answer non-zero to go on, 0 to stop the wipe.
#pragma once

#include <windows.h>

class CHvSECallback {
public:
    virtual ~CHvSECallback() {}
    virtual int ScourUserCallback(__int64 a, __int64 b, __int64 c, __int64 d, DWORD e, DWORD f,
                                  long error, int last)
    {
        (void)a; (void)b; (void)c; (void)d; (void)e; (void)f; (void)error; (void)last;
        return 1;
    }
};
