#pragma once
// The pixel a store picture holds at the middle of one of its stacked state pictures (moved by
// an offset), read from the picture's own bitmap: what a look drew can be compared with it.
#include "CTKPOffice2007Image.h"
#include "CTKPOffice2007Theme.h"

inline COLORREF PictureCell(TKPPaintThemes::CTKPOffice2007Theme* theme, LPCWSTR name, int state, int states,
                            CPoint offset = CPoint(0, 0))
{
    CTKPOffice2007Image* image = theme->LoadImage(name);
    if (image == nullptr)
        return CLR_INVALID;
    const CPoint at = image->GetSource(state, states).CenterPoint() + offset;
    HDC memory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(memory, image->GetBitmap());
    const COLORREF pixel = ::GetPixel(memory, at.x, at.y);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    return pixel;
}
