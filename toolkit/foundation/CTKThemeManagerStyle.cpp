/*
 * Gives a style a transparent background. TakeParentSnapshot copies the parent window's pixels
 * under the control's client area into m_snapshot. DrawTransparentBack, called while the control
 * paints, takes a fresh snapshot on every call and blits it at the control's client origin.
 */
#include "CTKThemeManagerStyle.h"
#include "CTKPCompatibleDC.h"

BOOL CTKThemeManagerStyle::TakeParentSnapshot(CWnd* control)
{
    HWND hwnd = control != nullptr ? control->GetSafeHwnd() : nullptr;
    HWND parent = hwnd != nullptr ? ::GetParent(hwnd) : nullptr;
    if (parent == nullptr || !::IsWindow(parent))
        return FALSE;
    // The previous snapshot is released first, so after any failure below m_snapshot may be empty.
    m_snapshot.DeleteObject();
    // The client area, in the parent's client coordinates: that is what DrawTransparentBack
    // covers, so the picture lines up with the parent whatever the control's border.
    CRect rect;
    ::GetClientRect(hwnd, &rect);
    ::MapWindowPoints(hwnd, parent, reinterpret_cast<POINT*>(&rect), 2);
    HDC parentDc = ::GetDC(parent);
    if (parentDc == nullptr)
        return FALSE;
    HDC memory = ::CreateCompatibleDC(parentDc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(parentDc, rect.Width(), rect.Height());
    BOOL ok = memory != nullptr && bitmap != nullptr;
    if (ok) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ok = ::BitBlt(memory, 0, 0, rect.Width(), rect.Height(), parentDc, rect.left, rect.top, SRCCOPY);
        ::SelectObject(memory, old);
        // The bitmap is attached whether or not BitBlt succeeded, and ok reports the copy. Setting
        // bitmap to null keeps the cleanup below from deleting what m_snapshot now holds.
        m_snapshot.Attach(bitmap);
        bitmap = nullptr;
    }
    if (bitmap != nullptr)
        ::DeleteObject(bitmap);
    if (memory != nullptr)
        ::DeleteDC(memory);
    ::ReleaseDC(parent, parentDc);
    return ok;
}

BOOL CTKThemeManagerStyle::DrawTransparentBack(CDC* dc, CWnd* control)
{
    if (dc == nullptr || control == nullptr || !(control->GetExStyle() & WS_EX_TRANSPARENT) ||
        !TakeParentSnapshot(control))
        return FALSE;
    CRect client;
    ::GetClientRect(control->GetSafeHwnd(), &client);
    // The source DC is built over the snapshot and is sized to the client rectangle that the
    // snapshot was taken for.
    CTKPCompatibleDC source(dc, &m_snapshot);
    return dc->BitBlt(0, 0, client.Width(), client.Height(), &source, 0, 0, SRCCOPY);
}
