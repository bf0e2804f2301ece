#pragma once
#include "DibCanvas.h"

namespace testsupport {

// What the display shows, for the tests where that is what is tested (the screen of another
// process, a popup's shadow over other windows, a paint that must reach the screen). Elsewhere a
// window's own picture (WM_PRINTCLIENT, as WindowProbe takes it) does not depend on the display.

// The screen under a rectangle (screen coordinates) copied into the canvas at its origin, as it
// is now. Safe inside a modal loop's timer step.
void GrabScreen(DibCanvas& canvas, const RECT& screenRect);

// The same once the display holds still: this thread has nothing left to paint and two grabs in
// a row agree (the display shows a paint a moment after it is made). Pumps messages while it
// waits. Answers whether it settled in time; the canvas holds the last grab either way.
bool GrabSettledScreen(DibCanvas& canvas, const RECT& screenRect, DWORD timeoutMs = 3000);

// The screen under a rectangle written as a 32-bit BMP file for review, as it is now or once it
// holds still (see GrabSettledScreen); answers whether the file was written.
bool WriteScreenFile(const char* path, const RECT& screenRect, bool settled);

// The display's pixel at a point of a window's client area.
COLORREF ScreenPixel(HWND window, POINT client);

} // namespace testsupport
