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

} // namespace testsupport
