#pragma once
#include "Framework.h"

namespace testsupport {

// A top-down 32-bit DIB section selected into a memory DC, filled with one colour, for tests
// that draw into a DC and read back exact pixels. The canvas fills and reads with plain GDI
// only, so what a test reads is what the code under test drew.
class DibCanvas {
public:
    static constexpr COLORREF kDefaultFill = RGB(1, 2, 3);

    DibCanvas(int width, int height, COLORREF fill = kDefaultFill);
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    // The memory DC (a CDC also converts to HDC).
    CDC& Dc() { return m_dc; }
    HDC Hdc() const { return m_dc.m_hDC; }
    HBITMAP Bitmap() const { return m_bitmap; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void Fill(COLORREF colour);
    // Plays a recorded metafile onto the canvas, one recorded pixel to one pixel, at the place
    // it was recorded (its bounds); FALSE where nothing was recorded or the playback failed.
    BOOL Play(HENHMETAFILE metafile);
    // The pixel as a COLORREF; CLR_INVALID outside the canvas.
    COLORREF Pixel(int x, int y) const;
    // How many pixels of the rectangle (clipped to the canvas) have exactly this colour.
    int Count(const RECT& rect, COLORREF colour) const;

private:
    int m_width;
    int m_height;
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    const DWORD* m_bits = nullptr;
};

// Channel-wise closeness of two colours.
bool Near(COLORREF a, COLORREF b, int tolerance);

} // namespace testsupport
