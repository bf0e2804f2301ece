#pragma once
#include "Framework.h"
#include <memory>

class CTKPLockGuard;

class CTKPOffice2007Images;

// CTKPOffice2007Image: one named bitmap of the Office 2007 look, drawn stretched with fixed
// corners (nine-grid), optionally with a key colour left transparent or with its own alpha.
// A state image holds N equal pictures stacked vertically (GetSource). Images with alpha are
// kept premultiplied. Drawing holds the lock of the store the image came from, so the bitmap is
// never swapped for its mirrored copy while another thread draws it. Owned by its store's cache.
class CTKPOffice2007Image {
public:
    // Bit of DrawImageEx's flags: compose the picture with an alpha channel (opaque where drawn),
    // so it survives on a composited caption.
    static constexpr DWORD kDrawAlpha = 0x1;
    static constexpr COLORREF kNoKeyColour = static_cast<COLORREF>(-1);

    explicit CTKPOffice2007Image(CTKPOffice2007Images* store);
    virtual ~CTKPOffice2007Image();
    CTKPOffice2007Image(const CTKPOffice2007Image&) = delete;
    CTKPOffice2007Image& operator=(const CTKPOffice2007Image&) = delete;

    // Loads the bitmap resource (PNG, 32-bit bitmap with alpha, or plain bitmap); FALSE when
    // there is none of that name.
    BOOL LoadFromResource(HMODULE module, LPCWSTR resourceName);
    // Takes over a bitmap (tests and hosts that draw their own pictures).
    void SetBitmap(HBITMAP bitmap, BOOL alpha);

    int GetWidth() const;
    int GetHeight() const;
    // Picture `state` of `stateCount` stacked vertically; empty without a bitmap.
    CRect GetSource(int state = 0, int stateCount = 1) const;

    // Nine-grid drawing of the source part into the target: corners unscaled, edges stretched
    // one way, the centre both ways. Answers the target's height when it is too low for the
    // margins, else 0.
    int DrawImage(CDC* dc, const CRect& target, const CRect& source, const CRect& margins);
    // As DrawImage, with the key colour (kNoKeyColour for none) left transparent.
    int DrawImagePart(CDC* dc, const CRect& target, const CRect& source, const CRect& margins,
                      COLORREF keyColour);
    // As DrawImagePart; with kDrawAlpha the result is blended with an alpha channel.
    int DrawImageEx(CDC* dc, const CRect& target, const CRect& source, const CRect& margins,
                    COLORREF keyColour, DWORD flags);

    BOOL IsAlphaImage() const { return m_alpha; }
    // Set by the looks that draw the image in right-to-left windows.
    void SetMirrorable(BOOL mirrorable) { m_mirrorable = mirrorable; }
    BOOL IsMirrored() const { return m_mirrored; }
    HBITMAP GetBitmap() const { return m_bitmap; }
    CTKPOffice2007Images* GetStore() const { return m_store; }

private:
    std::unique_ptr<CTKPLockGuard> LockStore() const;
    void MirrorFor(CDC* dc);
    void DrawInto(CDC& target, const CRect& dest, const CRect& source, const CRect& margins) const;
    void DrawNineGrid(HDC target, HDC source, const CRect& dest, const CRect& src, CRect margins) const;
    void CopyPart(HDC target, HDC source, const CRect& dest, const CRect& src) const;
    int DrawKeyed(CDC* dc, const CRect& target, const CRect& source, const CRect& margins, COLORREF keyColour);
    int DrawWithAlphaChannel(CDC* dc, const CRect& target, const CRect& source, const CRect& margins,
                             COLORREF keyColour);

    HBITMAP m_bitmap = nullptr;
    BOOL m_alpha = FALSE;
    BOOL m_mirrorable = FALSE;
    BOOL m_mirrored = FALSE;
    CTKPOffice2007Images* m_store;
};
