/*
 * Implements the bar base: layout negotiation with the frame, delayed showing and hiding, and
 * border lines in the non-client area. The frame's WM_SIZEPARENT reaches OnSizeParent, which asks
 * CalcFixedLayout for a size, clips it to the space left and cuts that strip off the layout
 * rectangle. OnIdleUpdateCmdUI carries out a pending DelayShow, has the frame lay out again and
 * then refreshes command states. OnNcCalcSize reserves one border width per CBRS_BORDER_* side,
 * and OnNcPaint fills that strip through DrawBorders.
 */
#include "CControlBar.h"

#include "CDC.h"
#include "CFrameWnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;
CControlBar::~CControlBar() = default;

// With m_bAutoDelete the bar frees itself once its window is gone, so its owner must neither
// delete nor use it afterwards.
void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    const DWORD dwOld = m_dwStyle;
    // Bits outside CBRS_ALL are dropped.
    m_dwStyle = dwStyle & CBRS_ALL;
    // Border bits live in the non-client area: the frame must be recomputed when they change.
    if (m_hWnd != nullptr && ((dwOld ^ m_dwStyle) & CBRS_BORDER_ANY))
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

void CControlBar::SetBorders(LPCRECT lpRect)
{
    SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

CRect CControlBar::GetBorders() const
{
    return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
}

// A pending delayed change outranks the window's current style.
BOOL CControlBar::IsVisible() const
{
    if (m_nStateFlags & delayHide)
        return FALSE;
    return (m_nStateFlags & delayShow) || (m_hWnd != nullptr && (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VISIBLE));
}

// Only a change from the window's present state is recorded; asking for the state it already has
// just clears any pending change.
void CControlBar::DelayShow(BOOL bShow)
{
    m_nStateFlags &= ~(delayHide | delayShow);
    const bool visible = m_hWnd != nullptr && (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VISIBLE);
    if (bShow && !visible)
        m_nStateFlags |= delayShow;
    else if (!bShow && visible)
        m_nStateFlags |= delayHide;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    // Walks up the parent chain to the first frame that has a permanent C++ object, skipping
    // windows without one; null when none is found.
    for (HWND h = ::GetParent(m_hWnd); h != nullptr; h = ::GetParent(h))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pWnd);
    }
    return nullptr;
}

// Borders are given for a horizontal bar; a vertical bar swaps them. E.g. the defaults 6,1,6,1
// shrink a horizontal rectangle by 6 at the sides and 1 at top and bottom, but a vertical one by 1
// at the sides and 6 at top and bottom.
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    const DWORD dwStyle = m_dwStyle;
    if (dwStyle & CBRS_BORDER_LEFT)
        rect.left += ::GetSystemMetrics(SM_CXBORDER);
    if (dwStyle & CBRS_BORDER_TOP)
        rect.top += ::GetSystemMetrics(SM_CYBORDER);
    if (dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= ::GetSystemMetrics(SM_CXBORDER);
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= ::GetSystemMetrics(SM_CYBORDER);
    if (bHorz)
    {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    }
    else
    {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size;
    // 32767 asks for all the length there is; OnSizeParent clips it to the space left.
    size.cx = (bStretch && bHorz) ? 32767 : 0;
    size.cy = (bStretch && !bHorz) ? 32767 : 0;
    CRect rect(0, 0, 0, 0);
    // E.g. horizontal, no border style, default borders: the inside rectangle becomes {6, 1, -6,
    // -1}, its height -2, so size.cy comes out as 2.
    CalcInsideRect(rect, bHorz);
    // The inside rectangle of an empty rectangle is negative by the borders' total.
    if (bHorz)
        size.cy -= rect.Height();
    else
        size.cx -= rect.Width();
    return size;
}

// The length hint is ignored; only the stretch and orientation bits of dwMode count.
CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    const DWORD dwAlign = m_dwStyle & CBRS_ALIGN_ANY;
    // Hidden bars and bars with no alignment bits take no space.
    if (!(GetStyle() & WS_VISIBLE) || dwAlign == 0)
        return 0;
    const BOOL bHorz = (dwAlign & CBRS_ORIENT_HORZ) != 0;
    CSize size = CalcFixedLayout(lpLayout->bStretch, bHorz);
    CRect rect(lpLayout->rect);
    const CSize avail = rect.Size();
    // Clipped to the space left and then to zero, so an oversize request or a frame smaller than
    // the bar yields at most an empty strip.
    size.cx = size.cx < avail.cx ? size.cx : avail.cx;
    size.cy = size.cy < avail.cy ? size.cy : avail.cy;
    if (size.cx < 0)
        size.cx = 0;
    if (size.cy < 0)
        size.cy = 0;
    if (bHorz)
    {
        lpLayout->sizeTotal.cy += size.cy;
        if (lpLayout->sizeTotal.cx < size.cx)
            lpLayout->sizeTotal.cx = size.cx;
        // A top bar keeps the strip at the top and the remaining area begins below it; otherwise
        // the strip moves to the bottom and the remaining area ends above it.
        if (dwAlign & CBRS_ALIGN_TOP)
            lpLayout->rect.top += size.cy;
        else
        {
            rect.top = rect.bottom - size.cy;
            lpLayout->rect.bottom -= size.cy;
        }
    }
    else
    {
        lpLayout->sizeTotal.cx += size.cx;
        if (lpLayout->sizeTotal.cy < size.cy)
            lpLayout->sizeTotal.cy = size.cy;
        if (dwAlign & CBRS_ALIGN_LEFT)
            lpLayout->rect.left += size.cx;
        else
        {
            rect.left = rect.right - size.cx;
            lpLayout->rect.right -= size.cx;
        }
    }
    // rect now becomes the bar's own strip, while lpLayout->rect has already been shrunk past it.
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Carries out DelayShow here rather than in the call that asked for it; SW_SHOWNA shows
    // without activating, and the frame lays out again because the bar's strip appears or
    // vanishes.
    if (m_nStateFlags & (delayHide | delayShow))
    {
        const bool show = (m_nStateFlags & delayShow) != 0;
        m_nStateFlags &= ~(delayHide | delayShow);
        ::ShowWindow(m_hWnd, show ? SW_SHOWNA : SW_HIDE);
        CFrameWnd* pFrame = GetDockingFrame();
        if (pFrame != nullptr)
            pFrame->DelayRecalcLayout();
    }
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    CFrameWnd* pTarget = GetDockingFrame();
    // Command states are refreshed only while bar and frame are both visible; wParam is passed on
    // as the disable-if-no-handler flag.
    if (pTarget == nullptr || !pTarget->IsWindowVisible())
        return 0;
    OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}

void CControlBar::OnWindowPosChanging(LPWINDOWPOS lpWndPos)
{
    CWnd::OnWindowPosChanging(lpWndPos);
}

void CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // The border lines of the bar style are drawn outside the client area.
    RECT& rc = lpncsp->rgrc[0];
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rc.left += ::GetSystemMetrics(SM_CXBORDER);
    if (m_dwStyle & CBRS_BORDER_TOP)
        rc.top += ::GetSystemMetrics(SM_CYBORDER);
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rc.right -= ::GetSystemMetrics(SM_CXBORDER);
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rc.bottom -= ::GetSystemMetrics(SM_CYBORDER);
    // Clamps so that a bar smaller than its borders gets an empty client rectangle rather than an
    // inverted one.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
}

void CControlBar::OnNcPaint()
{
    EraseNonClient();
}

// The window DC covers the whole window, so the client area is clipped out. Client corners are
// mapped to the screen and then made relative to the window's top-left, which is the DC's origin.
void CControlBar::EraseNonClient()
{
    HDC hdc = ::GetWindowDC(m_hWnd);
    if (hdc == nullptr)
        return;
    CRect rectClient;
    ::GetClientRect(m_hWnd, &rectClient);
    CRect rectWindow;
    ::GetWindowRect(m_hWnd, &rectWindow);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rectClient), 2);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    ::ExcludeClipRect(hdc, rectClient.left, rectClient.top, rectClient.right, rectClient.bottom);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    CDC* pDC = CDC::FromHandle(hdc);
    DrawBorders(pDC, rectWindow);
    ::ReleaseDC(m_hWnd, hdc);
}

// Fills the whole rectangle with the button face colour, then draws a line of border-metric
// thickness in the shadow colour along each side flagged in m_dwStyle; opaque text output with no
// text does the filling.
void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    HDC hdc = pDC->GetSafeHdc();
    ::SetBkColor(hdc, ::GetSysColor(COLOR_BTNFACE));
    ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(hdc, clrShadow);
    const int cx = ::GetSystemMetrics(SM_CXBORDER), cy = ::GetSystemMetrics(SM_CYBORDER);
    RECT line;
    if (m_dwStyle & CBRS_BORDER_TOP)
    {
        ::SetRect(&line, rect.left, rect.top, rect.right, rect.top + cy);
        ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
    {
        ::SetRect(&line, rect.left, rect.bottom - cy, rect.right, rect.bottom);
        ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    }
    if (m_dwStyle & CBRS_BORDER_LEFT)
    {
        ::SetRect(&line, rect.left, rect.top, rect.left + cx, rect.bottom);
        ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    }
    if (m_dwStyle & CBRS_BORDER_RIGHT)
    {
        ::SetRect(&line, rect.right - cx, rect.top, rect.right, rect.bottom);
        ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    }
}
