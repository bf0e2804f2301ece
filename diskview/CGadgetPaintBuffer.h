#pragma once
// The memory DC the map's windows paint through: one DC and one bitmap kept for the process
// and lent to one paint at a time. A map paints hundreds of windows one after another, and a DC
// and a bitmap made and freed for each of them cost more under Wine than the paint itself.
//
// A lent DC is in the state of a new memory DC (its state is saved before and restored after
// every paint), clipped to the part of the picture asked for and in the target's mapping mode,
// so a paint through it draws there what it would draw through a memory DC of its own. The
// bitmap grows to the largest picture asked for, up to a bound; a picture above it, or a paint
// that finds the buffer lent (a paint inside a paint, or on a second thread), gets no DC and
// makes its own.
// Threads: any; a borrower that finds the buffer lent does not wait for it.
#include <windows.h>

namespace hvdv {

class CGadgetPaintBuffer {
public:
    // Lends the buffer for the part `area` of a picture whose origin is the target's origin:
    // drawing is clipped to it and only it is copied.
    CGadgetPaintBuffer(HDC target, const RECT& area);
    // Copies the area to the target and hands the buffer back.
    ~CGadgetPaintBuffer();

    // The DC to draw into; null when the buffer could not be lent.
    HDC Dc() const { return m_dc; }

    CGadgetPaintBuffer(const CGadgetPaintBuffer&) = delete;
    CGadgetPaintBuffer& operator=(const CGadgetPaintBuffer&) = delete;

private:
    HDC m_target;
    HDC m_dc = nullptr;
    RECT m_area;
    int m_savedState = 0;
};

} // namespace hvdv
