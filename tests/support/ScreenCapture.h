#pragma once
#include "DibCanvas.h"

#include <string>

namespace testsupport {

// Pictures of windows for tests and for review. What the display shows is read only where that
// is what is tested (the screen of another process, a popup's shadow over other windows, a paint
// that must reach the screen, the non-client area a frame hook paints); elsewhere the window's
// own picture (WM_PRINTCLIENT/WM_PRINT, as WindowProbe and PrintWindowTree take it) does not
// depend on the display.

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

// A window's client area and those of its visible descendants, each painted through
// WM_PRINTCLIENT at its place relative to the origin window's client area, into the DC as it is
// set up (the caller's viewport origin stands for the origin window's client origin).
void PrintWindowTree(HDC dc, HWND window, HWND origin);

// A window painted into the canvas through WM_PRINT (non-client area, client area and children),
// its top-left corner at the canvas origin.
void PrintWindowInto(DibCanvas& canvas, HWND window);

// The canvas as a 32-bit top-down BMP file; answers whether the whole file was written.
bool WriteCanvasFile(const wchar_t* path, const DibCanvas& canvas);

// The canvas kept for review as the file `name` in build/screenshots, beside the test program's
// folder (made when missing); answers whether the whole file was written.
bool WriteScreenshot(const DibCanvas& canvas, const std::wstring& name);

// The canvas kept as the file `name` in the folder TKP_SCREENSHOT_DIR names, when the run asks
// for screenshots; answers whether a file was written.
bool WriteIfAsked(const DibCanvas& canvas, const std::wstring& name);

// What a window shows, children included, read from the window's own DC: what the window painted
// to its surface, which the X server shows only once Wine flushes it. The whole window
// (non-client area included, window coordinates) or its client area (client coordinates).
class ScreenGrab {
public:
    enum class Area { Window, Client };

    explicit ScreenGrab(HWND window, Area area = Area::Window);
    ScreenGrab(const ScreenGrab&) = delete;
    ScreenGrab& operator=(const ScreenGrab&) = delete;

    // The pixel at a point of the grabbed area; CLR_INVALID outside it.
    COLORREF At(POINT point) const { return m_canvas.Pixel(point.x, point.y); }
    const DibCanvas& Canvas() const { return m_canvas; }

    // Kept when the run asks for screenshots (TKP_SCREENSHOT_DIR) as that folder's file `name`.
    // Under Wine the pixels a process reads back lack text and controls; with TKP_SCREENSHOT_X11
    // set, the picture is asked of the X server instead: "<name>.req" holds the screen rectangle,
    // and the caller's capture script takes the picture and deletes the request (waited for up
    // to 10 seconds).
    void SaveIfAsked(const wchar_t* name) const;

private:
    RECT m_rect;   // the grabbed area on the screen
    DibCanvas m_canvas;
};

} // namespace testsupport
