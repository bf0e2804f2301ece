#pragma once
#include "Framework.h"

class CTKPPopupBar;

// CTKPPaintAnimation: the popup animations of the paint manager: slide, unfold and fade of a new
// popup picture over the screen, and the expansion of a popup whose hidden items grow into place.
// A number of steps of 0 or less draws nothing. Each step sleeps time / steps milliseconds.
// User-interface thread; a value object made for one animation.
class CTKPPaintAnimation {
public:
    enum Kind { kindSlide = 2, kindUnfold = 3, kindFade = 4 };

    CTKPPaintAnimation(int steps, int time) : m_steps(steps), m_time(time) {}

    // Other kinds draw nothing (the caller shows the popup at once).
    void Animate(CDC* dc, CDC* sourceDc, CRect rect, int kind) const;
    // Runs of controls shown only after the expansion grow by step / steps; the others move 1 : 1.
    void Expand(CTKPPopupBar* popupBar, CDC* dc, CDC* sourceDc, BOOL downwards) const;

    // Per channel (new x k + old x (255 - k)) >> 8 of two 32-bit pixels.
    static DWORD BlendPixel(DWORD newPixel, DWORD oldPixel, int k);

private:
    void Slide(CDC* dc, CDC* sourceDc, CRect rect) const;
    void Unfold(CDC* dc, CDC* sourceDc, CRect rect) const;
    void Fade(CDC* dc, CDC* sourceDc, CRect rect) const;
    int Pause() const { return m_time / m_steps; }

    int m_steps;
    int m_time;
};
