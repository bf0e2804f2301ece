#pragma once
#include <windows.h>

namespace hvdv {

// True on the thread that owns the window, or when there is no window (yet): what a method
// that touches its window directly relies on. Other threads post or send to the window instead.
inline bool OnWindowThread(HWND hwnd)
{
    return hwnd == nullptr || ::GetWindowThreadProcessId(hwnd, nullptr) == ::GetCurrentThreadId();
}

} // namespace hvdv
