#pragma once
#include <windows.h>

namespace testsupport {

// Input for a window under test as its queue receives it: mouse and key messages posted to the
// window (also a window of another process), never the real pointer or keyboard, so tests do not
// depend on where the pointer is or which window is active. Nothing is pumped here.
//
// A test that needs real input (SendInput, SetCursorPos) says why where it uses it.

enum class MouseButton { Left, Right, Middle };

// Button down and up at a point of the window's client area, with the key state the system
// would give them.
void PostClick(HWND window, POINT client, MouseButton button = MouseButton::Left);
// Down, up, the double-click message and up again, as the system sends a double click.
void PostDoubleClick(HWND window, POINT client, MouseButton button = MouseButton::Left);
// A move to a point of the client area with these buttons (MK_ flags) held.
void PostMouseMove(HWND window, POINT client, WPARAM keys = 0);
// Any one mouse message at a point of the client area with these keys (MK_ flags): a press or a
// release on its own, as a drag gives them.
void PostMouse(HWND window, UINT message, WPARAM keys, POINT client);
// A key pressed and released (WM_KEYDOWN/WM_KEYUP, or their WM_SYS forms when `alt` is set)
// with a repeat count of 1 and the key's scan code.
void PostKey(HWND window, UINT virtualKey, bool alt = false);
// A key as a keyboard hook sees it, for a control that reads keys through its own hook while
// it tracks (a menu, a popup): the hook procedure is called with the key going down.
void HookKey(HOOKPROC hook, UINT virtualKey);

// Selects an entry of a dialog's combo box or list box and sends the dialog the control's
// selection-change notice, as a user's choice does (sent, not posted); the control, or null
// when the dialog has none of that id.
HWND ChooseListEntry(HWND dialog, int id, int index);

} // namespace testsupport
