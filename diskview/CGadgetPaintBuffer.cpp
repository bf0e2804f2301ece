#include "CGadgetPaintBuffer.h"

#include <algorithm>
#include <atomic>

namespace hvdv {

namespace {

// 16 MB of pixels at most: the widest row of a large map is a few thousand pixels wide.
const long long kMaxPixels = 4LL * 1024 * 1024;

struct SharedBuffer {
    // Set while lent: a flag, not a mutex, as the paint that finds it set may be its own
    // thread's, inside the paint that holds it.
    std::atomic<bool> lent{false};
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ firstBitmap = nullptr;
    int width = 0;
    int height = 0;

    void Free()
    {
        if (dc) {
            ::SelectObject(dc, firstBitmap);
            ::DeleteDC(dc);
        }
        if (bitmap)
            ::DeleteObject(bitmap);
        dc = nullptr;
        bitmap = nullptr;
        width = height = 0;
    }

    // A DC and bitmap compatible with the target, at least w x h; false when none can be made.
    // The target's colour depth is not asked for: it is a question to the display server under
    // Wine, dearer than the paint it would serve. The map's windows are all on the display the
    // buffer was made for; a copy to another depth would be converted by the copy.
    bool Fit(HDC target, int w, int h)
    {
        if (dc && w <= width && h <= height)
            return true;
        const int newWidth = std::max(w, width);
        const int newHeight = std::max(h, height);
        Free();
        dc = ::CreateCompatibleDC(target);
        bitmap = dc ? ::CreateCompatibleBitmap(target, newWidth, newHeight) : nullptr;
        if (!bitmap) {
            Free();
            return false;
        }
        firstBitmap = ::SelectObject(dc, bitmap);
        width = newWidth;
        height = newHeight;
        return true;
    }
};

SharedBuffer& Shared()
{
    static SharedBuffer* shared = new SharedBuffer;   // never destroyed: painting may run late
    return *shared;
}

} // namespace

CGadgetPaintBuffer::CGadgetPaintBuffer(HDC target, const RECT& area) : m_target(target), m_area(area)
{
    // The buffer holds the picture from its origin to the area's far corner.
    const int width = area.right, height = area.bottom;
    if (!target || area.left < 0 || area.top < 0 || area.right <= area.left || area.bottom <= area.top ||
        static_cast<long long>(width) * height > kMaxPixels)
        return;
    SharedBuffer& shared = Shared();
    if (shared.lent.exchange(true))
        return;
    if (!shared.Fit(target, width, height) || (m_savedState = ::SaveDC(shared.dc)) == 0) {
        shared.lent.store(false);
        return;
    }
    m_dc = shared.dc;
    ::SetMapMode(m_dc, ::GetMapMode(target));
    ::IntersectClipRect(m_dc, area.left, area.top, area.right, area.bottom);
}

CGadgetPaintBuffer::~CGadgetPaintBuffer()
{
    if (!m_dc)
        return;
    ::BitBlt(m_target, m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, m_dc,
             m_area.left, m_area.top, SRCCOPY);
    ::RestoreDC(m_dc, m_savedState);
    Shared().lent.store(false);
}

} // namespace hvdv
