/*
 * Reads back a window's client area as the window itself paints it, and measures text the way a
 * text control lays it out. WindowProbe does all its work in the constructor: it paints the window
 * into a temporary 32-bit DIB section, copies the pixels into its own vector and frees every GDI
 * object, so Pixel only indexes that copy and never touches the window again. WindowTextOf and
 * TextHeightIn ask the live window on every call.
 */
#include "WindowProbe.h"
#include "BitmapFile.h"

namespace testsupport {

WindowProbe::WindowProbe(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    m_width = rc.right - rc.left;
    m_height = rc.bottom - rc.top;
    // An empty or inverted client area leaves the probe with no pixels and a zero width or height,
    // so no point passes Pixel's bounds check and every read answers CLR_INVALID.
    if (m_width <= 0 || m_height <= 0)
        return;

    BITMAPINFO bmi = {};
    bmi.bmiHeader = testsupport::TopDown32Header(m_width, m_height);
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP dib = CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = CreateCompatibleDC(screen);
    // The screen DC is needed only to create the section and the memory DC, so it is handed back
    // before the window paints.
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, dib);
    // PRF_ERASEBKGND asks for the background to be erased before the paint, and PRF_CHILDREN asks
    // for the children too, so the copy shows what the client area holds with its controls.
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    // GDI may batch drawing calls; flushing makes the section's memory hold everything painted
    // before it is copied.
    GdiFlush();
    const DWORD* src = static_cast<const DWORD*>(bits);
    // Width times height DWORDs is the whole image with no gaps, because a 32-bit row is always a
    // multiple of four bytes and needs no padding.
    m_bits.assign(src, src + static_cast<size_t>(m_width) * m_height);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
}

COLORREF WindowProbe::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    // The rows are top-down, so row y starts at y times the width; at width 40, point (3,2) is
    // element 83.
    const DWORD bgra = m_bits[static_cast<size_t>(y) * m_width + x];
    // The bytes lie in memory as B, G, R, A, so the DWORD holds red in bits 16-23 and blue in bits
    // 0-7; RGB swaps them into the COLORREF order 0x00BBGGRR.
    return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

std::wstring WindowTextOf(HWND window)
{
    // The extra character leaves room for the null GetWindowTextW writes. The string is then cut
    // to the count actually copied, so a failed read gives an empty string.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
    return text;
}

int TextHeightIn(HWND control, const std::wstring& text)
{
    RECT client{};
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    // When WM_GETFONT answers null, the DC's default font is measured and nothing needs restoring
    // afterwards.
    const HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    // The rectangle starts as wide as the client area and zero high; with DT_CALCRECT, DrawTextW
    // grows its bottom to the height the wrapped text takes instead of drawing anything.
    RECT measured = {0, 0, client.right, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    if (previous)
        SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return measured.bottom - measured.top;
}

} // namespace testsupport
