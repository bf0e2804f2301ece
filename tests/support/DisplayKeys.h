#pragma once
#include <windows.h>
#include <initializer_list>

namespace testsupport {

// Presses and releases each key in turn as the display server delivers keys: to the window that
// has the display's keyboard focus. Under Wine without a window manager that is the window the
// display last focused (the main frame), whichever window Windows made active since; the keys
// then go in through that window's thread. Where Wine's entry for this is missing the keys go
// through SendInput, to the active window.
void PressKeysAt(HWND displayFocus, std::initializer_list<WORD> keys);

// Moves the display's real pointer to a corner of the screen outside the window, so the display
// gives the keys typed through it to no window of the program unless the program itself put the
// focus there. False when the window covers every corner.
bool MovePointerOffWindow(HWND window);

// A key typed through the display itself, as the user types it ("Down", "Tab", "alt+F4"): it goes
// where the display has its input focus (the program's window only when the program gave the
// display's focus to it). The display's own tool types it, a program of the system that cannot
// be waited for: the caller waits for what the key does. False when the tool could not be
// started.
bool TypeThroughTheDisplay(const wchar_t* key);

// The keyboard of the window's interface thread (another process's too): the window with the
// focus and the active window; all null when the thread cannot be asked.
GUITHREADINFO KeyboardOf(HWND window);
inline HWND FocusOf(HWND window) { return KeyboardOf(window).hwndFocus; }

} // namespace testsupport
