#pragma once
// A square icon of one colour with an empty mask (every pixel shows), for the tests that draw
// icons and look for their colour. The caller owns (DestroyIcon) the icon.
#include "Framework.h"
#include <vector>

inline HICON SolidIcon(int size, COLORREF colour)
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size, size);
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    HBRUSH brush = ::CreateSolidBrush(colour);
    const RECT all = {0, 0, size, size};
    ::FillRect(memory, &all, brush);
    ::DeleteObject(brush);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    std::vector<BYTE> maskBits(static_cast<size_t>((size + 15) / 16 * 2 * size), 0);
    HBITMAP mask = ::CreateBitmap(size, size, 1, 1, maskBits.data());
    ICONINFO info = {TRUE, 0, 0, mask, bitmap};
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(bitmap);
    ::DeleteObject(mask);
    return icon;
}
