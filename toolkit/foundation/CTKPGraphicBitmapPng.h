#pragma once
#include "Framework.h"

// CTKPGraphicBitmapPng: a bitmap that fills itself from PNG data (files, resources of type "PNG",
// any frame-work file), as a top-down 32-bit DIB section with bytes B, G, R, A. The alpha flag
// tells whether the image had four channels (three-channel images get alpha 0).
// Damaged or oversized images leave no bitmap and answer 0; decoding errors never leave libpng
// as exceptions. Any thread, one object at a time.
class CTKPGraphicBitmapPng : public CBitmap {
public:
    CTKPGraphicBitmapPng() = default;

    BOOL LoadFromFile(LPCTSTR fileName);
    // Refuses a null resource and resources of 9 bytes or fewer without decoding.
    BOOL LoadFromResource(HMODULE module, HRSRC resource);
    BOOL LoadFromStream(CFile* file);

    BOOL HasAlpha() const { return m_alpha; }

private:
    BOOL m_alpha = FALSE;
};
