#pragma once
#include "Framework.h"

// CTKPCompatibleDC: a memory DC compatible with a reference DC (the screen when none) with a
// bitmap selected for its lifetime; the bitmap is put out again before the DC is deleted.
// Same thread as the reference DC.
class CTKPCompatibleDC : public CDC {
public:
    CTKPCompatibleDC(CDC* reference, CBitmap* bitmap);
    CTKPCompatibleDC(CDC* reference, HBITMAP bitmap);
    ~CTKPCompatibleDC() override;

    // Whether the DC was made and holds the bitmap.
    bool HasBitmap() const { return m_oldBitmap != nullptr; }

private:
    void Make(CDC* reference, HBITMAP bitmap);

    HGDIOBJ m_oldBitmap = nullptr;
};
