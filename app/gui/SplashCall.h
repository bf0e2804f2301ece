// The splash screen: the splash thread hands its record to the splash library HVSU.DLL,
// which shows the splash and returns when it has ended. Runs on the splash thread only.
#pragma once

#include <windows.h>

// The export's result, or 0 (silently) when there is no record, the library is missing or
// has the wrong version, or the export is missing. The library is taken from the folder
// of the record's module (its first field) only, and released after the call.
int ShowSplash(void* pRecord);
