/*
 * Plays popup animations by copying a finished picture from a source DC onto the target DC in
 * m_steps frames, with a sleep of Pause milliseconds after each frame. Animate chooses slide,
 * unfold or fade by kind. Expand is separate: it walks a popup bar's controls so that runs flagged
 * as expanded stretch into place while the other runs keep their height. Both DCs are addressed
 * with the same coordinates.
 */
#include "CTKPPaintAnimation.h"
#include "CTKPControl.h"
#include "CTKPPopupBar.h"
#include "TKBitmap32.h"
#include <algorithm>
#include <vector>

void CTKPPaintAnimation::Animate(CDC* dc, CDC* sourceDc, CRect rect, int kind) const
{
    // This guard also protects Pause, which divides by m_steps.
    if (m_steps <= 0)
        return;
    switch (kind) {
    case kindSlide: Slide(dc, sourceDc, rect); break;
    case kindUnfold: Unfold(dc, sourceDc, rect); break;
    case kindFade: Fade(dc, sourceDc, rect); break;
    default: break;
    }
}

void CTKPPaintAnimation::Slide(CDC* dc, CDC* sourceDc, CRect rect) const
{
    // The visible part grows from the top-left; it shows the bottom-right of the picture.
    const int width = rect.Width(), height = rect.Height();
    for (int i = 1; i <= m_steps; ++i) {
        // Integer scaling reaches full size exactly on the last step: a width of 100 over 4 steps
        // gives cx of 25, 50, 75 and 100.
        const int cx = width * i / m_steps, cy = height * i / m_steps;
        dc->BitBlt(rect.left, rect.top, cx, cy, sourceDc, rect.left + width - cx, rect.top + height - cy, SRCCOPY);
        Sleep(Pause());
    }
}

void CTKPPaintAnimation::Unfold(CDC* dc, CDC* sourceDc, CRect rect) const
{
    const int width = rect.Width(), height = rect.Height();
    for (int i = 1; i <= m_steps; ++i) {
        // Each frame is full width with a growing height, taken from the bottom of the source. A
        // height of 60 over 3 steps shows the last 20, 40, then all 60 rows, so the popup appears
        // to unroll downward.
        const int cy = height * i / m_steps;
        dc->BitBlt(rect.left, rect.top, width, cy, sourceDc, rect.left, rect.top + height - cy, SRCCOPY);
        Sleep(Pause());
    }
}

void CTKPPaintAnimation::Fade(CDC* dc, CDC* sourceDc, CRect rect) const
{
    const int width = rect.Width(), height = rect.Height();
    if (width <= 0 || height <= 0)
        return;
    DWORD* oldBits = nullptr;
    DWORD* newBits = nullptr;
    // Two top-down 32-bit DIB sections give direct pixel access: one to what is on screen now, the
    // other to the new picture.
    HBITMAP oldImage = Create32BitTopDownDIBSection(nullptr, width, height, &oldBits);
    HBITMAP newImage = Create32BitTopDownDIBSection(nullptr, width, height, &newBits);
    HDC work = CreateCompatibleDC(dc->GetSafeHdc());
    // If any of the three allocations fails, the fade is skipped, and the cleanup below frees
    // whatever was made.
    if (oldImage && newImage && work) {
        HGDIOBJ previous = SelectObject(work, oldImage);
        BitBlt(work, 0, 0, width, height, dc->GetSafeHdc(), rect.left, rect.top, SRCCOPY);
        SelectObject(work, newImage);
        BitBlt(work, 0, 0, width, height, sourceDc->GetSafeHdc(), rect.left, rect.top, SRCCOPY);
        // The pixels are copied out because each blended frame overwrites newBits.
        std::vector<DWORD> background(oldBits, oldBits + width * height);
        std::vector<DWORD> target(newBits, newBits + width * height);
        // With 5 steps the increment is 51, so the frames blend at k = 51, 102, 153 and 204.
        const int increment = 255 / m_steps;
        for (int step = 1, k = increment; step < m_steps; ++step, k += increment) {
            const DWORD started = GetTickCount();
            for (size_t i = 0; i < target.size(); ++i)
                newBits[i] = BlendPixel(target[i], background[i], k);
            GdiFlush();
            BitBlt(dc->GetSafeHdc(), rect.left, rect.top, width, height, work, 0, 0, SRCCOPY);
            // Time spent blending counts against the pause, so slow frames do not lengthen the
            // animation; a frame slower than the pause sleeps not at all.
            const DWORD spent = GetTickCount() - started;
            if (spent < static_cast<DWORD>(Pause()))
                Sleep(Pause() - spent);
        }
        std::copy(target.begin(), target.end(), newBits);
        GdiFlush();
        // The original bitmap goes back into the work DC before the DIB sections are deleted,
        // since GDI does not delete a bitmap that is still selected.
        SelectObject(work, previous);
    }
    if (work)
        DeleteDC(work);
    if (oldImage)
        DeleteObject(oldImage);
    if (newImage)
        DeleteObject(newImage);
}


DWORD CTKPPaintAnimation::BlendPixel(DWORD newPixel, DWORD oldPixel, int k)
{
    DWORD result = 0;
    // Only the low three bytes are mixed, so the top byte of the result is 0.
    for (int shift = 0; shift < 24; shift += 8) {
        const DWORD a = (newPixel >> shift) & 0xFF, b = (oldPixel >> shift) & 0xFF;
        // With k = 128, a = 200 and b = 0, the channel is 200 * 128 >> 8 = 100.
        result |= (((a * k + b * (255 - k)) >> 8) & 0xFF) << shift;
    }
    return result;
}

void CTKPPaintAnimation::Expand(CTKPPopupBar* popupBar, CDC* dc, CDC* sourceDc, BOOL downwards) const
{
    if (m_steps <= 0 || popupBar == nullptr)
        return;
    CRect client;
    popupBar->GetClientRect(&client);
    const int count = popupBar->GetControlCount();
    // Every frame redraws the whole column, from the starting edge outward.
    for (int step = 1; step <= m_steps; ++step) {
        // Runs of controls hidden before the expansion grow by step / m_steps; the others move 1 : 1.
        int target = downwards ? client.top : client.bottom;
        int index = 0;
        while (index < count) {
            CTKPControl* first = popupBar->GetControlAt(downwards ? index : count - 1 - index);
            const BOOL wasHidden = first->GetExpanded() != 0;
            CRect run = first->GetRect();
            int next = index + 1;
            while (next < count) {
                CTKPControl* control = popupBar->GetControlAt(downwards ? next : count - 1 - next);
                // A run ends where the expanded flag changes, so all controls in a run share one
                // flag.
                if ((control->GetExpanded() != 0) != wasHidden)
                    break;
                run.UnionRect(run, control->GetRect());
                ++next;
            }
            // An expanded run 40 pixels high over 4 steps is drawn 10, 20, 30, then 40 high,
            // squeezed by StretchBlt. Other runs keep their height and are pushed along by it.
            const int height = wasHidden ? run.Height() * step / m_steps : run.Height();
            const int top = downwards ? target : target - height;
            dc->StretchBlt(client.left, top, client.Width(), height, sourceDc, client.left, run.top, client.Width(),
                           run.Height(), SRCCOPY);
            target = downwards ? target + height : target - height;
            index = next;
        }
        Sleep(Pause());
    }
}
