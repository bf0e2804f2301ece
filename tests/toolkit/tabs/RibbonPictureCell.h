#pragma once
// Comparing what a look drew with the store's own pictures: the pixel a picture holds at the
// middle of one of its stacked state pictures (moved by an offset), read from the picture's own
// bitmap; and how many pixels of an area differ from the picture drawn alone.
#include "CTKPOffice2007Image.h"
#include "CTKPOffice2007Images.h"
#include "CTKPOffice2007Theme.h"
#include "DibCanvas.h"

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

// Pixels of `area` where the canvas differs from the named picture (state of states) drawn alone
// into `target` over the canvas's own background; -1 when the module has no such picture.
inline int PictureMismatches(const testsupport::DibCanvas& canvas, CRect area, LPCWSTR name, int state, int states,
                             CRect target, CRect margins, bool keyed = false)
{
    CTKPOffice2007Image* image = GetOffice2007Images()->LoadImage(name);
    if (image == nullptr)
        return -1;
    testsupport::DibCanvas reference(canvas.Width(), canvas.Height());
    if (keyed)
        image->DrawImagePart(&reference.Dc(), target, image->GetSource(state, states), margins, RGB(255, 0, 255));
    else
        image->DrawImage(&reference.Dc(), target, image->GetSource(state, states), margins);
    int differing = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            differing += canvas.Pixel(x, y) != reference.Pixel(x, y) ? 1 : 0;
    return differing;
}
