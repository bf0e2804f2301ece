#pragma once
// Whether a path answers, asked from the user-interface thread (Explore): the attributes are read
// on a thread of its own with the system's critical-error boxes off, so a removable drive
// without a medium fails instead of asking for one, and a network path that does not answer
// costs the caller the wait, not the window.
#include <windows.h>

namespace hvdv {

using AttributeReader = DWORD(WINAPI*)(LPCWSTR path);

// True when the attributes were read within waitMs; false when they could not be read or did
// not come in time (the reading thread is then left to end on its own).
bool PathAnswers(const wchar_t* path, DWORD waitMs, AttributeReader read = &::GetFileAttributesW);

} // namespace hvdv
