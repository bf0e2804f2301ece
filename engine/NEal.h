// NEal: the disk engine's free functions: start and stop, script mode and the file-system
// cluster-size tables. All may be called from any thread.
//
// Environment read by the engine:
//   ROVIVAD_DISKSET   path of a disk-set file (format in platform/engine/README.md); without
//                     it the engine simulates its built-in disks.
//   ROVIVAD_STEP_MS   milliseconds per step of a long operation (default 150).
//   ROVIVAD_INIT_MS   milliseconds InitHVDIEngine takes before it loads (default 0).
#pragma once

#include "RovivadApi.h"

#include <windows.h>

namespace NEal {

// Loads the disk set. Returns non-zero when the engine has disks to show; a disk-set file
// that cannot be read or parsed leaves the engine without disks (the reason goes to the
// debugger and to the engine's standard error: the error handle given to RedirectStdIo, else
// the process's).
ROVIVAD_API int InitHVDIEngine();
// Frees the model. Safe without a start and while an operation still runs (it finishes on
// the model it holds).
ROVIVAD_API void DeinitHVDIEngine();

// The handles that RunScriptOnEngine reads from and writes to; the error handle also takes
// what the engine reports at any time (a disk set it refused), which goes to the process's
// standard error while no error handle is given.
ROVIVAD_API void RedirectStdIo(HANDLE in, HANDLE out, HANDLE err);
// Runs the engine commands of a script file (see the README); 0 when every command
// succeeded, 1 when one failed, 2 when the file cannot be read.
ROVIVAD_API int RunScriptOnEngine(const wchar_t* path);

// Cluster sizes in bytes for a volume of `size` bytes. The AllValid functions enumerate the
// valid sizes in increasing order: start with previous 0, stop at 0.
ROVIVAD_API long GetNtfsDefaultClusterSize(__int64 size);
ROVIVAD_API long GetNtfsAllValidClusterSize(__int64 size, long previous);
ROVIVAD_API long GetFat32DefaultClusterSize(__int64 size);
ROVIVAD_API long GetFat32AllValidClusterSize(__int64 size, long previous);
ROVIVAD_API long GetFat16DefaultClusterSize(__int64 size);
ROVIVAD_API long GetFat16AllValidClusterSize(__int64 size, long previous);

} // namespace NEal
