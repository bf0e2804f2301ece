/*
 * Moves and sizes one child window to a rectangle given in its parent's client coordinates. During
 * a layout pass the move joins the pass's deferred batch; without a layout it happens at once.
 */
#include "AfxFrameIds.h"

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    if (hWnd == nullptr || lpRect == nullptr)
        return;
    HWND hWndParent = ::GetParent(hWnd);
    if (lpLayout != nullptr && lpLayout->hDWP == nullptr)
        return; // a measuring pass: the bars report their sizes and nothing moves
    // The current position is mapped from screen into parent coordinates so it can be compared
    // with lpRect. A window that is already in place is left alone and costs no move.
    RECT rectOld;
    ::GetWindowRect(hWnd, &rectOld);
    ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<POINT*>(&rectOld), 2);
    if (::EqualRect(&rectOld, lpRect))
        return;
    const int cx = lpRect->right - lpRect->left;
    const int cy = lpRect->bottom - lpRect->top;
    const UINT flags = SWP_NOACTIVATE | SWP_NOZORDER;
    // With a layout, the move is added to the batch that holds lpLayout->hDWP. Without one, the
    // window is moved directly. Neither path changes activation or z-order.
    if (lpLayout != nullptr)
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top, cx, cy, flags);
    else
        ::SetWindowPos(hWnd, nullptr, lpRect->left, lpRect->top, cx, cy, flags);
}
