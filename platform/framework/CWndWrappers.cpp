// CWnd wrappers of Win32 calls that take more than one line.
#include "CDC.h"
#include "CFont.h"
#include "CMenu.h"
#include "CWnd.h"

namespace {

// A child is placed relative to its parent and any other window relative to its owner. WS_CHILD
// decides which, and either call returns null when there is none.
HWND ParentOrOwnerOf(HWND hWnd)
{
    if (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

} // namespace

// Bits are removed before they are added, so a bit named in both ends up set. Example: style 0x0F,
// remove 0x03, add 0x01 gives 0x0D. FALSE means nothing changed, and neither the style nor the
// frame was touched.
BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongW(hWnd, GWL_STYLE, static_cast<LONG>(dwNewStyle));
    // A non-zero nFlags, such as SWP_FRAMECHANGED, goes through a SetWindowPos call that keeps
    // size, position, z-order and activation, so only the extra flags take effect.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// Same rule as ModifyStyle, applied to the extended style.
BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, static_cast<LONG>(dwNewStyle));
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

void CWnd::GetWindowText(CString& rString) const
{
    // The length excludes the terminator, so the buffer holds nLen + 1 characters to leave room
    // for the one GetWindowTextW writes.
    const int nLen = ::GetWindowTextLengthW(m_hWnd);
    LPWSTR pBuffer = rString.GetBuffer(nLen + 1);
    ::GetWindowTextW(m_hWnd, pBuffer, nLen + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    // With no child of that id, the string stays empty and 0 is returned.
    HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
    if (hWndItem != nullptr)
    {
        const int nLen = ::GetWindowTextLengthW(hWndItem);
        LPWSTR pBuffer = rString.GetBuffer(nLen + 1);
        ::GetWindowTextW(hWndItem, pBuffer, nLen + 1);
        rString.ReleaseBuffer();
    }
    return rString.GetLength();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}

// A RECT's left/top and right/bottom lie in memory as two POINTs, so each corner is converted in
// turn.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // The z-order constants (wndTop, wndBottom, ...) are passed as pseudo pointers.
    HWND hWndInsertAfter = reinterpret_cast<HWND>(const_cast<CWnd*>(pWndInsertAfter));
    // Values up to 4 and -1, -2 are the z-order constants (HWND_TOP 0, HWND_BOTTOM 1, HWND_TOPMOST
    // -1, HWND_NOTOPMOST -2) and pass through as handles. Any other value is a real CWnd, and its
    // m_hWnd is used.
    if (reinterpret_cast<UINT_PTR>(pWndInsertAfter) > 4 && reinterpret_cast<INT_PTR>(pWndInsertAfter) != -1 &&
        reinterpret_cast<INT_PTR>(pWndInsertAfter) != -2)
        hWndInsertAfter = pWndInsertAfter->m_hWnd;
    return ::SetWindowPos(m_hWnd, hWndInsertAfter, x, y, cx, cy, nFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    RECT rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    RECT rcArea;
    HWND hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : ParentOrOwnerOf(m_hWnd);
    // A child is centred in its parent's client area, the coordinates child positions use. A popup
    // is centred on its owner or alternate owner only while that window is visible and not
    // minimised; otherwise it is centred on the primary monitor's work area.
    if (GetStyle() & WS_CHILD)
    {
        ::GetClientRect(::GetParent(m_hWnd), &rcArea);
        hWndCenter = nullptr;
    }
    else if (hWndCenter != nullptr && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
        ::GetWindowRect(hWndCenter, &rcArea);
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcArea, 0);
    const int cx = rcWindow.right - rcWindow.left;
    const int cy = rcWindow.bottom - rcWindow.top;
    // Example: an area of 0..1000 and a window 300 wide give x = (0 + 1000 - 300) / 2 = 350,
    // placing the window at 350..650. The size arguments are ignored because of SWP_NOSIZE.
    const int x = (rcArea.left + rcArea.right - cx) / 2;
    const int y = (rcArea.top + rcArea.bottom - cy) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::Print(CDC* pDC, DWORD dwFlags) const
{
    ::SendMessageW(m_hWnd, WM_PRINT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), dwFlags);
}

void CWnd::PrintClient(CDC* pDC, DWORD dwFlags) const
{
    ::SendMessageW(m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), dwFlags);
}

CDC* CWnd::GetDC()
{
    // A DC taken here must go back through ReleaseDC, which releases pDC->m_hDC for this window.
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const
{
    // cbSize and fMask are filled here, so callers may pass an uninitialised SCROLLINFO.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar) const
{
    SCROLLINFO info;
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The limit is the highest position the thumb can reach: nMax less one page. Example: nMax 99
    // and nPage 10 give 90, while a page of 0 or 1 leaves nMax. A failed query, such as a window
    // with no scroll bar, gives 0.
    int nLimit = info.nMax;
    if (info.nPage > 1)
        nLimit -= static_cast<int>(info.nPage) - 1;
    return nLimit;
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu->GetSafeHmenu());
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}
