/*
 * Paints a command bar either straight through an off-screen buffer or, when the picture cache or
 * animation is on, through a cached bitmap of the whole client area kept in m_hCache. RedrawRect
 * redraws one area into that cache. When asked to animate and the pixels change, it queues a
 * CAnimateInfo holding the old and new pictures. A timer then calls OnAnimate, which blends each
 * queued fade one step further until it shows the new picture and is dropped. A repaint that
 * redraws into the cache, or bypasses it, cancels the pending fades.
 */
#include "CTKPCommandBarAnimation.h"
#include "CTKPCommandBar.h"
#include "CTKPBufferDC.h"
#include "TKBitmap32.h"
#include <cstring>

namespace {
const int kFullAlpha = 255;

} // namespace

// Deleting the two DIB sections also frees the pixel memory that oldBits and newBits point into.
CTKPCommandBarAnimation::CAnimateInfo::~CAnimateInfo()
{
    if (oldImage)
        DeleteObject(oldImage);
    if (newImage)
        DeleteObject(newImage);
}

CTKPCommandBarAnimation::CTKPCommandBarAnimation(CTKPCommandBar* bar) : m_pBar(bar) {}

CTKPCommandBarAnimation::~CTKPCommandBarAnimation()
{
    RemoveAnimations();
    DropCache();
}

void CTKPCommandBarAnimation::DropCache()
{
    if (m_hCache)
        DeleteObject(m_hCache);
    // A null cache makes the next OnPaint create a new bitmap and draw the whole client area into
    // it.
    m_hCache = nullptr;
    m_szCache = CSize(0, 0);
}

void CTKPCommandBarAnimation::RemoveAnimations()
{
    for (CAnimateInfo* info : m_animations)
        delete info;
    m_animations.clear();
    // The timer is only killed while the bar still has a window; either way its id is cleared, so
    // the next fade starts a new timer.
    if (m_nTimer && m_pBar->GetSafeHwnd())
        m_pBar->KillTimer(kTimerId);
    m_nTimer = 0;
}

BOOL CTKPCommandBarAnimation::IsAnimating() const
{
    return !m_animations.empty();
}

void CTKPCommandBarAnimation::OnPaint(CDC& paintDC)
{
    CRect client;
    m_pBar->GetClientRect(&client);
    // A resized bar invalidates the cached picture, which was made for the old client size.
    if (m_hCache && m_szCache != client.Size())
        DropCache();
    if (!m_bPictureCache && !m_bAnimation) {
        // Buffered paint: the bar is drawn off screen and copied in one go.
        CTKPBufferDC buffer(paintDC.GetSafeHdc(), client);
        m_pBar->DrawCommandBar(&buffer, client);
        DropCache();
        RemoveAnimations();
        m_bInvalid = FALSE;
        return;
    }
    CDC memory;
    memory.CreateCompatibleDC(&paintDC);
    // A freshly made bitmap holds no picture yet, so it is drawn in full. An existing one marked
    // invalid is redrawn only within the paint clip box.
    const bool fresh = m_hCache == nullptr;
    if (fresh) {
        m_hCache = CreateCompatibleBitmap(paintDC.GetSafeHdc(), client.Width(), client.Height());
        m_szCache = client.Size();
    }
    HGDIOBJ old = SelectObject(memory.GetSafeHdc(), m_hCache);
    if (m_bInvalid || fresh) {
        CRect clip = client;
        if (!fresh)
            paintDC.GetClipBox(&clip);
        memory.IntersectClipRect(clip);
        m_pBar->DrawCommandBar(&memory, clip);
        memory.SelectClipRgn(nullptr);
        RemoveAnimations();
    }
    // The whole cache is copied every time, so areas outside the clip box show what the cache
    // already held.
    paintDC.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    SelectObject(memory.GetSafeHdc(), old);
    m_bInvalid = FALSE;
}

void CTKPCommandBarAnimation::BlendStep(const BYTE* oldBits, const BYTE* newBits, BYTE* out, size_t count, int step)
{
    if (step <= 0)
        return;   // no step: nothing to draw
    // alpha runs from 42 at step 1 to 255 at step 6. For example, an old byte 0 and a new byte 200
    // at step 3 give alpha 127 and (200 * 127) >> 8 = 99.
    const int alpha = step * kFullAlpha / kSteps;
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<BYTE>((newBits[i] * alpha + oldBits[i] * (kFullAlpha - alpha)) >> 8);
}

bool CTKPCommandBarAnimation::CaptureBits(HDC source, const CRect& rect, HBITMAP& bitmap, BYTE*& bits)
{
    // The bitmap is a 32-bit top-down DIB section, so bits points at rect.Width() * rect.Height()
    // * 4 bytes laid out row by row from the top; the caller owns the bitmap.
    bitmap = Create32BitTopDownDIBSection(source, rect.Width(), rect.Height(), &bits);
    if (!bitmap)
        return false;
    HDC memory = CreateCompatibleDC(source);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, rect.Width(), rect.Height(), source, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    return true;
}

void CTKPCommandBarAnimation::CutOverlapping(const CRect& rect)
{
    for (size_t i = 0; i < m_animations.size();) {
        CAnimateInfo* info = m_animations[i];
        CRect overlap;
        // A fade lying wholly inside the new area is dropped, since the new drawing covers all of
        // it. One that only overlaps keeps running, with the new area clipped out of its later
        // frames.
        if (overlap.IntersectRect(info->rect, rect)) {
            if (overlap == info->rect) {
                delete info;
                m_animations.erase(m_animations.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            info->excluded.push_back(rect);
        }
        ++i;
    }
}

void CTKPCommandBarAnimation::RedrawRect(LPCRECT rect, BOOL animate)
{
    const BOOL animationOn = m_bAnimation;
    if (!m_pBar->GetSafeHwnd())
        return;
    // With no target area, no cache or animation off, the area is only invalidated, and m_bInvalid
    // makes the next OnPaint redraw it. A null rect means the whole bar, so the cache is dropped
    // too.
    if (!rect || !m_hCache || !animationOn) {
        if (!rect)
            DropCache();
        m_bInvalid = TRUE;
        m_pBar->InvalidateRect(rect, FALSE);
        return;
    }
    const CRect area(*rect);
    CClientDC screen(m_pBar);
    CDC cache;
    cache.CreateCompatibleDC(&screen);
    HGDIOBJ oldCache = SelectObject(cache.GetSafeHdc(), m_hCache);
    auto* info = new CAnimateInfo();
    info->rect = area;
    // The old pixels are taken from the cache before the area is redrawn into it and the new ones
    // after, so the cache ends up holding the final look either way.
    const bool oldCaptured = animate && CaptureBits(cache.GetSafeHdc(), area, info->oldImage, info->oldBits);
    cache.IntersectClipRect(area);
    m_pBar->DrawCommandBar(&cache, area);
    cache.SelectClipRgn(nullptr);
    const bool newCaptured = oldCaptured && CaptureBits(cache.GetSafeHdc(), area, info->newImage, info->newBits);
    const size_t bytes = static_cast<size_t>(area.Width()) * area.Height() * 4;
    // A fade starts only when both captures succeeded and the pixels differ. It is drawn at step 1
    // right away, and the timer carries it on from step 2.
    if (newCaptured && std::memcmp(info->oldBits, info->newBits, bytes) != 0) {
        CutOverlapping(area);
        m_animations.push_back(info);
        if (!m_nTimer)
            m_nTimer = m_pBar->SetTimer(kTimerId, kTimerInterval, nullptr);
        DrawAnimation(screen, *info);
        ++info->step;
    } else {
        // With no fade, the freshly drawn area is copied straight from the cache, and older fades
        // under it are cut so they do not paint over it.
        delete info;
        CutOverlapping(area);
        screen.BitBlt(area.left, area.top, area.Width(), area.Height(), &cache, area.left, area.top, SRCCOPY);
    }
    SelectObject(cache.GetSafeHdc(), oldCache);
}

void CTKPCommandBarAnimation::DrawAnimation(CDC& dc, CAnimateInfo& info)
{
    const CRect& r = info.rect;
    // Areas excluded by newer redraws are kept out of this fade's drawing. The clip is reset at
    // the end because the same screen DC serves the next fade.
    for (const CRect& excluded : info.excluded)
        dc.ExcludeClipRect(excluded);
    BYTE* blended = nullptr;
    HBITMAP picture = Create32BitTopDownDIBSection(dc.GetSafeHdc(), r.Width(), r.Height(), &blended);
    if (picture) {
        const size_t bytes = static_cast<size_t>(r.Width()) * r.Height() * 4;
        // The last step copies the new bytes exactly instead of blending, so the fade ends on the
        // same pixels as the cache.
        if (info.step >= kSteps)
            std::memcpy(blended, info.newBits, bytes);
        else
            BlendStep(info.oldBits, info.newBits, blended, bytes, info.step);
        HDC memory = CreateCompatibleDC(dc.GetSafeHdc());
        HGDIOBJ old = SelectObject(memory, picture);
        BitBlt(dc.GetSafeHdc(), r.left, r.top, r.Width(), r.Height(), memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(picture);
    }
    dc.SelectClipRgn(nullptr);
}

void CTKPCommandBarAnimation::OnAnimate()
{
    if (!m_pBar->GetSafeHwnd())
        return;
    CClientDC screen(m_pBar);
    for (size_t i = 0; i < m_animations.size();) {
        CAnimateInfo* info = m_animations[i];
        DrawAnimation(screen, *info);
        // A fade is dropped after its step-6 frame is drawn, so one started by RedrawRect at step
        // 1 needs five timer ticks, about 250 ms.
        if (++info->step > kSteps) {
            delete info;
            m_animations.erase(m_animations.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    // The timer runs only while at least one fade is queued.
    if (m_animations.empty() && m_nTimer) {
        m_pBar->KillTimer(kTimerId);
        m_nTimer = 0;
    }
}
