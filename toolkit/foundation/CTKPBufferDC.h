#pragma once
#include "Framework.h"

// CTKPBufferDC: an off-screen DC in which the caller draws in the target's own coordinates; on
// destruction the rectangle is copied to the same place on the target. The buffer covers only
// the rectangle (its origin is moved so target coordinates land in it), so rectangles far from
// the origin do not cost a bitmap up to their bottom-right corner. Same thread as the target.
class CTKPBufferDC : public CDC {
public:
    CTKPBufferDC(HDC target, const CRect& rect);
    ~CTKPBufferDC() override;

private:
    HDC m_target;
    CBitmap m_bitmap;
    CRect m_rect;
    HGDIOBJ m_oldBitmap = nullptr;
};
