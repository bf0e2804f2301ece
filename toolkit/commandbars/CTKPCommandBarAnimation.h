#pragma once
// CTKPCommandBarAnimation: owned by every command bar; paints the bar through a buffer (or a
// cached picture of the whole bar) and fades a control from its old look to its new one in six
// steps, 50 ms apart, when animation is on. Identical old and new pixels start no fade.
// User-interface thread only.
#include "Framework.h"
#include <vector>

class CTKPCommandBar;

class CTKPCommandBarAnimation {
public:
    static const UINT_PTR kTimerId = 707907;
    static const UINT kTimerInterval = 50;
    static const int kSteps = 6;

    struct CAnimateInfo {
        HBITMAP oldImage = nullptr;
        BYTE* oldBits = nullptr;
        HBITMAP newImage = nullptr;
        BYTE* newBits = nullptr;
        CRect rect;
        int step = 1;
        std::vector<CRect> excluded;
        ~CAnimateInfo();
    };

    explicit CTKPCommandBarAnimation(CTKPCommandBar* bar);
    ~CTKPCommandBarAnimation();
    CTKPCommandBarAnimation(const CTKPCommandBarAnimation&) = delete;
    CTKPCommandBarAnimation& operator=(const CTKPCommandBarAnimation&) = delete;

    void OnPaint(CDC& paintDC);
    void RedrawRect(LPCRECT rect, BOOL animate);
    void OnAnimate();
    void RemoveAnimations();
    void SetAnimationEnabled(BOOL enabled) { m_bAnimation = enabled; }
    BOOL IsAnimationEnabled() const { return m_bAnimation; }
    // Animation runs when the bar asks for it or its paint manager animates every bar's controls.
    BOOL IsAnimationOn() const;
    void SetPictureCache(BOOL cache) { m_bPictureCache = cache; }
    BOOL IsAnimating() const;
    int GetAnimationCount() const { return static_cast<int>(m_animations.size()); }

    // One fade step: blends every byte of old and new into out (a = step * 255 / steps).
    static void BlendStep(const BYTE* oldBits, const BYTE* newBits, BYTE* out, size_t count, int step);

private:
    void DropCache();
    void DrawAnimation(CDC& dc, CAnimateInfo& info);
    void CutOverlapping(const CRect& rect);
    bool CaptureBits(HDC source, const CRect& rect, HBITMAP& bitmap, BYTE*& bits);

    CTKPCommandBar* m_pBar;
    HBITMAP m_hCache = nullptr;
    CSize m_szCache = CSize(0, 0);
    BOOL m_bInvalid = TRUE;
    BOOL m_bAnimation = FALSE;
    BOOL m_bPictureCache = FALSE;
    UINT_PTR m_nTimer = 0;
    std::vector<CAnimateInfo*> m_animations;
};
