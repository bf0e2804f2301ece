// Extent (cx, cy) layered on SIZE so it can be passed wherever Win32 takes a SIZE.
#pragma once

#include "FrameworkDefs.h"

class CPoint;
class CRect;

// Deriving from tagSIZE lets a CSize be passed by value or pointer wherever a SIZE is expected,
// with no conversion.
class CSize : public tagSIZE
{
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    CSize(SIZE initSize) { cx = initSize.cx; cy = initSize.cy; }
    // Explicit, so a POINT never turns into a size through implicit conversion.
    explicit CSize(POINT initPt) { cx = initPt.x; cy = initPt.y; }
    // The low word becomes cx and the high word cy, each sign-extended through short: 0x0001FFFF
    // gives cx -1 and cy 1.
    explicit CSize(DWORD dwSize) { cx = static_cast<short>(LOWORD(dwSize)); cy = static_cast<short>(HIWORD(dwSize)); }

    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const { return !(*this == size); }
    // The compound operators return void, so they cannot be chained.
    void operator+=(SIZE size) { cx += size.cx; cy += size.cy; }
    void operator-=(SIZE size) { cx -= size.cx; cy -= size.cy; }
    void SetSize(int CX, int CY) { cx = CX; cy = CY; }

    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    inline CPoint operator+(POINT point) const;
    inline CPoint operator-(POINT point) const;
    inline CRect operator+(const RECT* lpRect) const;
    inline CRect operator-(const RECT* lpRect) const;
};
