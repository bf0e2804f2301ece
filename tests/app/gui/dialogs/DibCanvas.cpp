/*
 * Builds a 32-bit DIB section, selects it into its own memory DC and keeps a pointer to the
 * bitmap's bits. GDI draws into the DC, and Pixel reads the memory directly. The destructor puts
 * the old object back before freeing the DC and the bitmap.
 */
#include "DibCanvas.h"

namespace dialogtests {

DibCanvas::DibCanvas(int cx, int cy) : m_cx(cx), m_cy(cy)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes the rows top-down, so row y begins at m_bits[y * m_cx].
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    m_bitmap = CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    // The previous object is kept so it can be selected back before DeleteDC.
    m_old = SelectObject(m_dc, m_bitmap);
    m_bits = static_cast<DWORD*>(bits);
}

DibCanvas::~DibCanvas()
{
    SelectObject(m_dc, m_old);
    DeleteDC(m_dc);
    DeleteObject(m_bitmap);
}

COLORREF DibCanvas::Pixel(int x, int y) const
{
    // Coordinates outside the canvas return CLR_INVALID instead of reading outside the buffer.
    if (x < 0 || y < 0 || x >= m_cx || y >= m_cy)
        return CLR_INVALID;
    // Flushes any GDI drawing still queued, so the bits hold the finished output.
    GdiFlush();
    const DWORD bgra = m_bits[static_cast<size_t>(y) * m_cx + x];
    // In memory each DWORD holds blue in its low byte, so 0x00112233 becomes RGB(0x11, 0x22,
    // 0x33).
    return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

void DibCanvas::Fill(COLORREF colour)
{
    RECT rc{0, 0, m_cx, m_cy};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(m_dc, &rc, brush);
    DeleteObject(brush);
}

} // namespace dialogtests
