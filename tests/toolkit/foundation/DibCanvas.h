/*
 * Wraps a top-down 32-bit DIB section in a memory DC filled with one colour, so that tests can
 * read single pixels straight from its bits. Near compares two colours channel by channel.
 */
#pragma once
#include "Framework.h"

// A 32-bit DIB section selected into a memory DC (wrapped in a CDC), for drawing tests that read
// back exact pixels.
class DibCanvas {
public:
    DibCanvas(int width, int height, COLORREF fill = RGB(1, 2, 3))
        : m_width(width), m_height(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes the rows top-down, so pixel (x, y) is m_bits[y * m_width + x].
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        dc.Attach(CreateCompatibleDC(nullptr));
        // The previous bitmap is kept so the destructor can select it back, because a bitmap still
        // selected into a DC cannot be deleted.
        m_old = SelectObject(dc.m_hDC, m_bitmap);
        dc.FillSolidRect(0, 0, width, height, fill);
    }
    ~DibCanvas()
    {
        SelectObject(dc.m_hDC, m_old);
        DeleteObject(m_bitmap);
    }
    // Copying is deleted because the destructor releases the bitmap, and two copies would release
    // it twice.
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    // x and y must lie inside the canvas, since the index is not checked.
    COLORREF Pixel(int x, int y) const
    {
        // Flushes batched GDI calls so that earlier drawing has reached the bits.
        GdiFlush();
        const DWORD p = m_bits[y * m_width + x];
        // A DIB pixel is 0x00RRGGBB, the reverse of COLORREF's order. 0x00C86400 becomes RGB(200,
        // 100, 0).
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    HBITMAP Bitmap() const { return m_bitmap; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    CDC dc;

private:
    int m_width, m_height;
    HBITMAP m_bitmap = nullptr;
    DWORD* m_bits = nullptr;
    HGDIOBJ m_old = nullptr;
};

// Channel-wise closeness of two colours.
inline bool Near(COLORREF a, COLORREF b, int tolerance)
{
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    // Example: (10, 20, 30) against (14, 20, 25) with tolerance 4 differs by 4, 0 and 5, so the
    // result is false because of blue.
    return d(GetRValue(a), GetRValue(b)) <= tolerance && d(GetGValue(a), GetGValue(b)) <= tolerance &&
           d(GetBValue(a), GetBValue(b)) <= tolerance;
}
