/*
 * Gives tests a memory DC over a top-down 32-bit DIB section that starts filled with one colour,
 * so painted pixels can be read back by position and counted by colour.
 */
#pragma once
// Test helper of the disk-map tests.
#include <windows.h>
#include "CSpaceBlockPainter.h"

// A memory DC over a top-down 32-bit DIB section, filled with one colour.
class DibCanvas {
public:
    DibCanvas(int w, int h, COLORREF fill) : m_w(w), m_h(h)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = w;
        // A negative height makes the rows run top-down, so pixel (x, y) sits at y * m_w + x, as
        // Pixel assumes.
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        m_dc = CreateCompatibleDC(nullptr);
        m_bmp = CreateDIBSection(m_dc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = SelectObject(m_dc, m_bmp);
        RECT all{0, 0, w, h};
        hvdv::CSpaceBlockPainter::FillSolid(m_dc, all, fill);
    }
    ~DibCanvas()
    {
        // The old bitmap is put back first so that the DIB is no longer selected into the DC when
        // it is deleted.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bmp);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }
    COLORREF Pixel(int x, int y) const
    {
        // GdiFlush makes any batched GDI drawing reach the bits before they are read.
        GdiFlush();
        const DWORD p = m_bits[y * m_w + x];
        // Each DWORD holds blue in the low byte, so the channels are regrouped into a COLORREF.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Pixels of the rectangle with exactly this colour.
    int Count(const RECT& r, COLORREF c) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += Pixel(x, y) == c;
        return n;
    }

private:
    int m_w, m_h;
    HDC m_dc = nullptr;
    HBITMAP m_bmp = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};
