/*
 * Holds one command picture as either an icon or a 32-bit bitmap, plus a premultiplied copy that
 * is made on demand. Clear is the single release path: it is used by the destructor, by every
 * setter and by both transfer methods, and it frees owned handles and always frees the
 * premultiplied copy. CopyFrom duplicates the other record's handles, while TakeFrom moves them.
 */
#include "IconImageHandle.h"
#include "TKBitmap32.h"

IconImageHandle::IconImageHandle(HICON icon, BOOL owns) : m_hIcon(icon), m_bOwns(owns)
{
}

// The view borrows the handles without ownership and without the premultiplied copy, so destroying
// the view frees nothing of the original.
IconImageHandle::IconImageHandle(const IconImageHandle& other)
    : m_hIcon(other.m_hIcon), m_hBitmap(other.m_hBitmap), m_bOwns(FALSE)
{
}

IconImageHandle::~IconImageHandle()
{
    Clear();
}

void IconImageHandle::Clear()
{
    // Borrowed handles are only forgotten, never destroyed.
    if (m_bOwns) {
        if (m_hIcon != nullptr)
            DestroyIcon(m_hIcon);
        if (m_hBitmap != nullptr)
            DeleteObject(m_hBitmap);
    }
    if (m_hPremultiplied != nullptr)
        DeleteObject(m_hPremultiplied);
    m_hIcon = nullptr;
    m_hBitmap = nullptr;
    m_hPremultiplied = nullptr;
    // With every field reset, a second Clear does nothing.
    m_bOwns = FALSE;
}

void IconImageHandle::SetIcon(HICON icon)
{
    Clear();
    m_hIcon = icon;
    m_bOwns = TRUE;
}

void IconImageHandle::SetBitmap(HBITMAP bitmap)
{
    Clear();
    m_hBitmap = bitmap;
    m_bOwns = TRUE;
}

void IconImageHandle::SetBitmapCopy(HBITMAP bitmap)
{
    // A null bitmap leaves an empty owning record.
    SetBitmap(bitmap != nullptr ? CopyBitmap32(bitmap) : nullptr);
}

void IconImageHandle::CopyFrom(const IconImageHandle& other)
{
    if (&other == this)
        return;
    Clear();
    if (other.m_hIcon != nullptr)
        m_hIcon = CopyIcon(other.m_hIcon);
    else if (other.m_hBitmap != nullptr)
        m_hBitmap = CopyBitmap32(other.m_hBitmap);
    // Ownership is set even when the other record was empty or the copy failed; Clear then simply
    // finds null handles.
    m_bOwns = TRUE;
}

void IconImageHandle::TakeFrom(IconImageHandle& other)
{
    if (&other == this)
        return;
    Clear();
    m_hIcon = other.m_hIcon;
    m_hBitmap = other.m_hBitmap;
    m_hPremultiplied = other.m_hPremultiplied;
    m_bOwns = other.m_bOwns;
    other.m_hIcon = nullptr;
    other.m_hBitmap = nullptr;
    other.m_hPremultiplied = nullptr;
    // The other record is emptied, so its destructor frees nothing that this record now owns.
    other.m_bOwns = FALSE;
}

CSize IconImageHandle::GetExtent() const
{
    if (m_hIcon != nullptr) {
        const SIZE size = GetIconSize(m_hIcon);
        return CSize(size.cx, size.cy);
    }
    BITMAP bm = {};
    if (m_hBitmap != nullptr && GetObjectW(m_hBitmap, sizeof(bm), &bm) != 0)
        return CSize(bm.bmWidth, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight);
    return CSize(0, 0);
}

HBITMAP IconImageHandle::GetPremultipliedBitmap()
{
    // The copy is cached. A failed attempt leaves the handle null, so the next call tries again.
    if (m_hPremultiplied == nullptr && m_hBitmap != nullptr)
        m_hPremultiplied = PremultiplyAlphaBitmap(m_hBitmap);
    return m_hPremultiplied;
}
