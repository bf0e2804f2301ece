#pragma once
#include "Framework.h"
#include "CTKPPaintManagerColorGradient.h"

// CTKPDrawHelpers: the gradient fills that the themes, the disk map and the dialogs paint with.
// GradientFill of msimg32 is used when it exists (CTKPMsimg32); otherwise a banded
// fill of one-pixel strips draws only what lies inside the DC's clip box. Equal colours and
// low-colour displays give a solid fill in the from colour.
// One global instance (DrawHelpers), built during static construction; any thread may paint
// with it on its own DC.
class CTKPDrawHelpers {
public:
    CTKPDrawHelpers() = default;
    CTKPDrawHelpers(const CTKPDrawHelpers&) = delete;
    CTKPDrawHelpers& operator=(const CTKPDrawHelpers&) = delete;

    // With a clip rectangle only the part inside it is drawn, exactly as in the whole gradient.
    void FillGradient(CDC* dc, LPCRECT rect, COLORREF from, COLORREF to, BOOL horizontal, LPCRECT clip = nullptr);
    void FillGradientClipped(CDC* dc, LPCRECT rect, COLORREF from, COLORREF to, BOOL horizontal, LPCRECT clip);
    // Factor 0.5: one gradient; any other factor: two halves meeting at the colour blended by it.
    void FillGradientSplit(CDC* dc, LPCRECT rect, const CTKPPaintManagerColorGradient& gradient, BOOL horizontal,
                           LPCRECT clip = nullptr);
    BOOL GradientFill(CDC* dc, LPCRECT rect, COLORREF from, COLORREF to, BOOL horizontal);
    void FillGradientBanded(CDC* dc, LPCRECT rect, COLORREF from, COLORREF to, BOOL horizontal);

    // Per channel factor x first + (1 - factor) x second, truncated, at most 255.
    static COLORREF BlendColorsByFactor(COLORREF first, COLORREF second, double factor);
};

CTKPDrawHelpers& DrawHelpers();

// Polygon of three points in the DC's current pen and brush.
void DrawTriangle(CDC* dc, CPoint a, CPoint b, CPoint c);
// The same filled and outlined in one colour.
void DrawFilledTriangle(CDC* dc, CPoint a, CPoint b, CPoint c, COLORREF colour);
// For each pair (pixel, offset) the pixel becomes the average of itself and the pixel at
// pixel + offset. Only complete pairs are used: a trailing point without its offset is ignored.
void BlendPixelsWithOffset(CDC* dc, const POINT* points, int count);
BOOL IsLowColorDC(HDC dc);
// Right-to-left layout through GDI's GetLayout/SetLayout, looked up on every call.
BOOL IsDCRightToLeft(CDC* dc);
void SetDCRightToLeft(CDC* dc, BOOL rightToLeft);
