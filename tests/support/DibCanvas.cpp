/*
 * Owns a DIB section selected into a memory DC, so GDI drawing into the DC lands in memory the
 * canvas reads directly. Pixel flushes GDI before each read and converts the DIB's byte order to a
 * COLORREF. Count and the metafile playback build on the same DC and bits.
 */
#include "DibCanvas.h"
#include "BitmapFile.h"

#include <algorithm>
#include <cstdlib>

namespace testsupport {

DibCanvas::DibCanvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
{
    BITMAPINFO info = {};
    info.bmiHeader = testsupport::TopDown32Header(width, height);
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<const DWORD*>(bits);
    m_dc.Attach(CreateCompatibleDC(nullptr));
    m_oldBitmap = SelectObject(m_dc.m_hDC, m_bitmap);
    Fill(fill);
}

DibCanvas::~DibCanvas()
{
    // The original bitmap goes back into the DC before the DC and the DIB are deleted.
    SelectObject(m_dc.m_hDC, m_oldBitmap);
    m_dc.DeleteDC();
    DeleteObject(m_bitmap);
}

void DibCanvas::Fill(COLORREF colour)
{
    RECT all{0, 0, m_width, m_height};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(m_dc.m_hDC, &all, brush);
    DeleteObject(brush);
}

BOOL DibCanvas::Play(HENHMETAFILE metafile)
{
    ENHMETAHEADER header = {};
    if (metafile == nullptr || GetEnhMetaFileHeader(metafile, sizeof(header), &header) == 0)
        return FALSE;
    const RECTL& bounds = header.rclBounds;
    if (bounds.right < bounds.left || bounds.bottom < bounds.top)
        return FALSE;
    // The bounds are inclusive, so one is added. Bounds 10..19 become a 10-pixel-wide rectangle
    // from 10 to 20, which keeps the playback at one pixel per recorded pixel.
    const RECT at = {bounds.left, bounds.top, bounds.right + 1, bounds.bottom + 1};
    return PlayEnhMetaFile(m_dc.m_hDC, metafile, &at);
}

COLORREF DibCanvas::Pixel(int x, int y) const
{
    if (m_bits == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    // GDI may batch drawing calls; flushing makes them visible in the bits.
    GdiFlush();
    const DWORD bgra = m_bits[static_cast<size_t>(y) * m_width + x];
    // The DIB stores blue in the low byte and a COLORREF stores red there, so 0x00C81E3C reads as
    // RGB(200, 30, 60).
    return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

int DibCanvas::Count(const RECT& rect, COLORREF colour) const
{
    int count = 0;
    // The bounds are clipped to the canvas first, so a rectangle wholly outside it counts zero.
    for (int y = std::max(0, static_cast<int>(rect.top)); y < std::min(m_height, static_cast<int>(rect.bottom)); ++y)
        for (int x = std::max(0, static_cast<int>(rect.left)); x < std::min(m_width, static_cast<int>(rect.right)); ++x)
            count += Pixel(x, y) == colour;
    return count;
}

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    // The channel bytes are promoted to int, so a difference can go negative before abs.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

} // namespace testsupport
