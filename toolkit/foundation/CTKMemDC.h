#pragma once
#include "Framework.h"
#include "CTKPPaintManagerColorGradient.h"

// CTKMemDC: an off-screen DC over a rectangle of a target DC, pre-filled with a background
// gradient, that copies itself to the target when it goes out of scope, so a whole paint reaches
// the screen in one BitBlt. Drawing uses coordinates relative to the rectangle's top-left corner.
// Without a target nothing is made; Discard cancels the copy. Same thread as the target.
class CTKMemDC : public CDC {
    DECLARE_DYNAMIC(CTKMemDC)
public:
    // An empty rectangle stands for the target's clip box. A background without an end colour
    // leaves the bitmap as created (the caller fills it, often with FillFromTarget).
    CTKMemDC(CDC* target, const CRect& rect,
             const CTKPPaintManagerColorGradient& background = CTKPPaintManagerColorGradient(),
             BOOL horizontal = FALSE);
    ~CTKMemDC() override;

    void Discard() { m_copyBack = FALSE; }
    void FillFromTarget();
    const CRect& Rect() const { return m_rect; }

private:
    CDC* m_target;
    CBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    CRect m_rect;
    BOOL m_copyBack = FALSE;
};
