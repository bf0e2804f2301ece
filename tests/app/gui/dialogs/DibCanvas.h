// A 32-bit top-down DIB section with a memory DC, for drawing a handler's output directly.
#pragma once

#include "DialogsFramework.h"

namespace dialogtests {

class DibCanvas
{
public:
    DibCanvas(int cx, int cy);
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    CDC& Dc() { return *CDC::FromHandle(m_dc); }
    HDC Hdc() const { return m_dc; }
    COLORREF Pixel(int x, int y) const;
    void Fill(COLORREF colour);

private:
    int m_cx;
    int m_cy;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};

} // namespace dialogtests
