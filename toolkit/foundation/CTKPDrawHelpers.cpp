/*
 * Paints gradients and small shapes. FillGradient chooses a solid fill, msimg32's GradientFill or
 * a banded fill of one-pixel strips. FillGradientClipped cuts a gradient to a clip by recomputing
 * the colours at the cut edges, and FillGradientSplit draws two clipped gradients that meet at a
 * blended colour. The free functions draw triangles, average pixel pairs and handle right-to-left
 * layout.
 */
#include "CTKPDrawHelpers.h"
#include "CTKPBrushDC.h"
#include "CTKPColorManager.h"
#include "CTKPMsimg32.h"
#include "CTKPPenDC.h"
#include <algorithm>

namespace {

// Built during static construction, before any window paints.
CTKPDrawHelpers& g_drawHelpersAtStart = DrawHelpers();

// Truncates and caps at 255, because a factor above 1 can push the sum past it: 1.5 on 255 and 0
// gives 382, stored as 255.
int Channel(double v)
{
    return std::min(static_cast<int>(v), 255);
}

} // namespace

CTKPDrawHelpers& DrawHelpers()
{
    // Made on the first call; the namespace-scope reference above makes that call during static
    // construction.
    static CTKPDrawHelpers s_helpers;
    return s_helpers;
}

COLORREF CTKPDrawHelpers::BlendColorsByFactor(COLORREF first, COLORREF second, double factor)
{
    // Example: factor 0.25, red 200 in first and 40 in second gives 0.25 x 200 + 0.75 x 40 = 80.
    return RGB(Channel(factor * GetRValue(first) + (1.0 - factor) * GetRValue(second)),
               Channel(factor * GetGValue(first) + (1.0 - factor) * GetGValue(second)),
               Channel(factor * GetBValue(first) + (1.0 - factor) * GetBValue(second)));
}

void CTKPDrawHelpers::FillGradient(CDC* dc, LPCRECT rect, COLORREF from, COLORREF to, BOOL horizontal, LPCRECT clip)
{
    // A clip sends the work to FillGradientClipped, which calls back here without one, so the two
    // never loop.
    if (clip != nullptr) {
        FillGradientClipped(dc, rect, from, to, horizontal, clip);
        return;
    }
    if (dc == nullptr || rect == nullptr || IsRectEmpty(rect))
        return;
    // Solid fill first, then msimg32's GradientFill, then the banded fill when the library lacks
    // it or its call fails.
    if (IsLowColorDC(dc->GetSafeHdc()) || from == to)
        dc->FillSolidRect(rect, from);
    else if (!CTKPMsimg32::Current().HasGradientFill() || !GradientFill(dc, rect, from, to, horizontal))
        FillGradientBanded(dc, rect, from, to, horizontal);
}

void CTKPDrawHelpers::FillGradientClipped(CDC* dc, LPCRECT rect, COLORREF from, COLORREF to, BOOL horizontal,
                                          LPCRECT clip)
{
    if (clip == nullptr) {
        FillGradient(dc, rect, from, to, horizontal);
        return;
    }
    if (rect == nullptr)
        return;
    CRect part(rect);
    COLORREF partFrom = from, partTo = to;
    // Along the gradient the cut edges take the colour of that position in the whole gradient;
    // across it the rectangle is simply narrowed.
    LONG& start = horizontal ? part.left : part.top;
    LONG& end = horizontal ? part.right : part.bottom;
    const LONG clipStart = horizontal ? clip->left : clip->top;
    const LONG clipEnd = horizontal ? clip->right : clip->bottom;
    LONG& acrossStart = horizontal ? part.top : part.left;
    LONG& acrossEnd = horizontal ? part.bottom : part.right;
    acrossStart = std::max(acrossStart, horizontal ? clip->top : clip->left);
    acrossEnd = std::min(acrossEnd, horizontal ? clip->bottom : clip->right);
    // Nothing is drawn when the clip misses the rectangle along the gradient or leaves no width
    // across it.
    if (clipEnd <= start || clipStart >= end || acrossStart >= acrossEnd)
        return;
    const LONG fullEnd = end;
    // length and fullEnd are taken before either edge moves, so both cut colours are measured
    // against the whole gradient.
    const double length = static_cast<double>(end - start);
    if (start < clipStart) {
        start = clipStart;
        // Example: a horizontal rect from 0 to 100 clipped from 25 gives factor (100 - 25) / 100 =
        // 0.75, the colour the whole gradient has at 25.
        partFrom = BlendColorsByFactor(from, to, (fullEnd - clipStart) / length);
    }
    if (end > clipEnd) {
        end = clipEnd;
        partTo = BlendColorsByFactor(from, to, (fullEnd - clipEnd) / length);
    }
    FillGradient(dc, part, partFrom, partTo, horizontal);
}

void CTKPDrawHelpers::FillGradientSplit(CDC* dc, LPCRECT rect, const CTKPPaintManagerColorGradient& gradient,
                                        BOOL horizontal, LPCRECT clip)
{
    if (rect == nullptr)
        return;
    const COLORREF start = gradient.Start().Effective();
    const COLORREF end = gradient.End().Effective();
    if (gradient.Factor() == 0.5f) {
        FillGradientClipped(dc, rect, start, end, horizontal, clip);
        return;
    }
    const COLORREF mid = BlendColorsByFactor(start, end, gradient.Factor());
    CRect first(rect), second(rect);
    if (horizontal) {
        // The first half gets the odd pixel: width 101 gives the first half 51 and the second 50.
        first.right = rect->right - (rect->right - rect->left) / 2;
        second.left = first.right;
    } else {
        first.bottom = rect->bottom - (rect->bottom - rect->top) / 2;
        second.top = first.bottom;
    }
    // Both halves are cut by the same clip, so a clip across the middle draws parts of both.
    FillGradientClipped(dc, first, start, mid, horizontal, clip);
    FillGradientClipped(dc, second, mid, end, horizontal, clip);
}

BOOL CTKPDrawHelpers::GradientFill(CDC* dc, LPCRECT rect, COLORREF from, COLORREF to, BOOL horizontal)
{
    CTKPMsimg32& msimg32 = CTKPMsimg32::Current();
    if (!msimg32.HasGradientFill() || dc == nullptr || rect == nullptr)
        return FALSE;
    // TRIVERTEX channels are 16-bit, so each 8-bit channel moves to the high byte: 0xFF becomes
    // 0xFF00.
    TRIVERTEX vertices[2] = {
        {rect->left, rect->top, static_cast<COLOR16>(GetRValue(from) << 8), static_cast<COLOR16>(GetGValue(from) << 8),
         static_cast<COLOR16>(GetBValue(from) << 8), 0},
        {rect->right, rect->bottom, static_cast<COLOR16>(GetRValue(to) << 8), static_cast<COLOR16>(GetGValue(to) << 8),
         static_cast<COLOR16>(GetBValue(to) << 8), 0},
    };
    GRADIENT_RECT gradientRect = {0, 1};
    return msimg32.GradientFill(dc->GetSafeHdc(), vertices, 2, &gradientRect, 1,
                                horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

void CTKPDrawHelpers::FillGradientBanded(CDC* dc, LPCRECT rect, COLORREF from, COLORREF to, BOOL horizontal)
{
    if (dc == nullptr || rect == nullptr)
        return;
    CRect area;
    CRect clipBox;
    dc->GetClipBox(&clipBox);
    // An empty clip box draws the whole rectangle; otherwise only its intersection with the box is
    // drawn, and nothing when they do not meet.
    if (clipBox.IsRectEmpty())
        area = *rect;
    else if (!area.IntersectRect(rect, &clipBox))
        return;
    if (horizontal) {
        // At least 1, so an empty rectangle cannot divide by zero. Width 4 gives factors 1, 0.75,
        // 0.5 and 0.25, so the last strip never reaches the pure to colour.
        const double width = std::max<LONG>(rect->right - rect->left, 1);
        for (LONG x = area.left; x < area.right; ++x)
            dc->FillSolidRect(x, area.top, 1, area.Height(),
                              BlendColorsByFactor(from, to, 1.0 - (x - rect->left) / width));
    } else {
        const double height = std::max<LONG>(rect->bottom - rect->top, 1);
        for (LONG y = area.top; y < area.bottom; ++y)
            dc->FillSolidRect(area.left, y, area.Width(), 1,
                              BlendColorsByFactor(from, to, 1.0 - (y - rect->top) / height));
    }
}

void DrawTriangle(CDC* dc, CPoint a, CPoint b, CPoint c)
{
    const POINT points[3] = {a, b, c};
    dc->Polygon(points, 3);
}

void DrawFilledTriangle(CDC* dc, CPoint a, CPoint b, CPoint c, COLORREF colour)
{
    // The guards select a pen and brush in the colour for the call, so the outline and the
    // interior match.
    CTKPPenDC pen(dc->GetSafeHdc(), colour);
    CTKPBrushDC brush(dc->GetSafeHdc(), colour);
    DrawTriangle(dc, a, b, c);
}

void BlendPixelsWithOffset(CDC* dc, const POINT* points, int count)
{
    for (int i = 0; i + 1 < count; i += 2) {
        const POINT p = points[i], offset = points[i + 1];
        const COLORREF a = dc->GetPixel(p.x, p.y);
        const COLORREF b = dc->GetPixel(p.x + offset.x, p.y + offset.y);
        // The average is truncated, so 255 and 0 give 127. A later pair may read a pixel that an
        // earlier pair has already changed.
        dc->SetPixel(p.x, p.y, RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
                                   (GetBValue(a) + GetBValue(b)) / 2));
    }
}

BOOL IsLowColorDC(HDC dc)
{
    return CTKPColorManager::IsLowColorDisplay(dc);
}

BOOL IsDCRightToLeft(CDC* dc)
{
    // Looked up in gdi32 on every call; FALSE when the entry is absent, the DC is null or
    // GetLayout answers GDI_ERROR.
    typedef DWORD(WINAPI * GetLayoutFn)(HDC);
    auto getLayout = reinterpret_cast<GetLayoutFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"gdi32.dll"), "GetLayout")));
    if (getLayout == nullptr || dc == nullptr)
        return FALSE;
    const DWORD layout = getLayout(dc->GetSafeHdc());
    return layout != GDI_ERROR && (layout & LAYOUT_RTL) != 0;
}

void SetDCRightToLeft(CDC* dc, BOOL rightToLeft)
{
    typedef DWORD(WINAPI * SetLayoutFn)(HDC, DWORD);
    auto setLayout = reinterpret_cast<SetLayoutFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"gdi32.dll"), "SetLayout")));
    if (setLayout != nullptr && dc != nullptr)
        setLayout(dc->GetSafeHdc(), rightToLeft ? LAYOUT_RTL : 0);
}
