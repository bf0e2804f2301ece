#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace testsupport {

// A window's client area rendered through WM_PRINTCLIENT into a 32-bit DIB section,
// so pixel checks do not depend on what the X server shows.
class WindowProbe {
public:
    explicit WindowProbe(HWND hwnd);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The pixel as a COLORREF (0x00BBGGRR); CLR_INVALID outside the image.
    COLORREF Pixel(int x, int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<DWORD> m_bits; // top-down BGRA rows
};

// A window's whole text, however long.
std::wstring WindowTextOf(HWND window);

// The height a text needs in a text control: at the control's client width, in its font, broken
// at words as a left-aligned static without prefixes draws it.
int TextHeightIn(HWND control, const std::wstring& text);

} // namespace testsupport
