/*
 * Makes a memory DC and a bitmap the size of the rectangle, then on destruction copies the bitmap
 * back, restores the old bitmap and frees both. Any failed step leaves m_oldBitmap null, so
 * nothing is copied.
 */
#include "CTKPBufferDC.h"

CTKPBufferDC::CTKPBufferDC(HDC target, const CRect& rect) : m_target(target), m_rect(rect)
{
    if (m_target == nullptr || m_rect.IsRectEmpty() || !Attach(::CreateCompatibleDC(m_target)))
        return;
    HBITMAP bitmap = ::CreateCompatibleBitmap(m_target, m_rect.Width(), m_rect.Height());
    if (bitmap == nullptr || !m_bitmap.Attach(bitmap))
        return;
    // With the viewport moved by minus the corner, a rectangle at (300, 200) draws target point
    // (300, 200) into bitmap pixel (0, 0).
    m_oldBitmap = ::SelectObject(m_hDC, bitmap);
    ::SetViewportOrgEx(m_hDC, -m_rect.left, -m_rect.top, nullptr);
}

CTKPBufferDC::~CTKPBufferDC()
{
    // The source is given as (left, top) because source coordinates are logical and pass through
    // the shifted viewport.
    if (m_oldBitmap != nullptr) {
        ::BitBlt(m_target, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, m_rect.left, m_rect.top,
                 SRCCOPY);
        ::SelectObject(m_hDC, m_oldBitmap);
    }
    m_bitmap.DeleteObject();
    if (m_hDC != nullptr)
        DeleteDC();
}
