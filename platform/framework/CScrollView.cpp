/*
 * Scrolls a view's content in device pixels. SetScrollSizes stores the total, page and line sizes,
 * and UpdateBars, run on every WM_SIZE, decides which bars the client area needs, clamps
 * m_ptScroll into the new range and sets each bar's page, range and position. Bar and wheel input
 * becomes a pixel offset in ScrollDelta or OnMouseWheel, is clamped by OnScrollBy and applied by
 * ScrollToDevicePosition, which moves the content and child windows. OnPrepareDC shifts the
 * viewport origin by -m_ptScroll, so drawing code works in content coordinates.
 */
#include "CScrollView.h"
#include "CDC.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

CScrollView::CScrollView() : m_nMapMode(MM_TEXT), m_bInsideUpdate(FALSE)
{
}

CScrollView::~CScrollView() = default;

void CScrollView::SetScrollSizes(int, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    // The mapping-mode argument is ignored: sizes are taken as device pixels, and logical and
    // device totals are the same.
    m_nMapMode = MM_TEXT;
    m_totalLog = sizeTotal;
    m_totalDev = sizeTotal;
    m_pageDev = sizePage;
    m_lineDev = sizeLine;
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    if (m_lineDev.cx <= 0)
        m_lineDev.cx = 1;
    if (m_lineDev.cy <= 0)
        m_lineDev.cy = 1;
    // Before the window exists the sizes are only stored, and the first WM_SIZE lays out the bars.
    if (m_hWnd != nullptr)
        UpdateBars();
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

void CScrollView::OnPrepareDC(CDC* pDC, void* pInfo)
{
    pDC->SetMapMode(MM_TEXT);
    // Example: scrolled to (0, 120), content point (0, 120) draws at the top of the client area.
    pDC->SetViewportOrg(-m_ptScroll.x, -m_ptScroll.y);
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::GetScrollBarSizes(CSize& sizeSb)
{
    sizeSb.cx = ::GetSystemMetrics(SM_CXVSCROLL);
    sizeSb.cy = ::GetSystemMetrics(SM_CYHSCROLL);
}

BOOL CScrollView::GetTrueClientSize(CSize& size, CSize& sizeSb)
{
    CRect rect;
    GetClientRect(&rect);
    size = rect.Size();
    GetScrollBarSizes(sizeSb);
    const DWORD dwStyle = GetStyle();
    // Bars shown now are added back, so the size is the client area with no bars.
    if (dwStyle & WS_VSCROLL)
        size.cx += sizeSb.cx;
    if (dwStyle & WS_HSCROLL)
        size.cy += sizeSb.cy;
    // FALSE unless the area is wider than a vertical bar and taller than a horizontal one;
    // UpdateBars then hides both.
    return size.cx > sizeSb.cx && size.cy > sizeSb.cy;
}

void CScrollView::GetScrollBarState(CSize sizeClient, CSize& needSb, CSize& sizeRange, CPoint& ptMove)
{
    CSize sizeSb;
    GetScrollBarSizes(sizeSb);
    // Example: client 300 by 200, total 400 by 190, bars 17: ranges are 100 and -10; the
    // horizontal bar is needed, and since it eats 17 of the height, -10 + 17 = 7 > 0 needs the
    // vertical bar too, giving final ranges of 117 and 7.
    sizeRange = m_totalDev - sizeClient;
    bool bNeedH = sizeRange.cx > 0;
    bool bNeedV = sizeRange.cy > 0;
    // A bar takes its width from the other direction.
    if (bNeedH && !bNeedV)
        bNeedV = sizeRange.cy + sizeSb.cy > 0;
    if (bNeedV && !bNeedH)
        bNeedH = sizeRange.cx + sizeSb.cx > 0;
    if (bNeedV)
        sizeRange.cx += sizeSb.cx;
    if (bNeedH)
        sizeRange.cy += sizeSb.cy;
    if (sizeRange.cx < 0 || !bNeedH)
        sizeRange.cx = 0;
    if (sizeRange.cy < 0 || !bNeedV)
        sizeRange.cy = 0;

    // The current position is clamped into the new range; for example, x 150 against a range of
    // 117 becomes 117.
    ptMove = m_ptScroll;
    ptMove.x = ptMove.x < 0 ? 0 : (ptMove.x > sizeRange.cx ? sizeRange.cx : ptMove.x);
    ptMove.y = ptMove.y < 0 ? 0 : (ptMove.y > sizeRange.cy ? sizeRange.cy : ptMove.y);
    needSb.cx = bNeedH ? 1 : 0;
    needSb.cy = bNeedV ? 1 : 0;
}

void CScrollView::UpdateBars()
{
    // Showing a bar resizes the window, which sends WM_SIZE back here.
    if (m_bInsideUpdate)
        return;
    m_bInsideUpdate = TRUE;

    CSize sizeClient;
    CSize sizeSb;
    if (!GetTrueClientSize(sizeClient, sizeSb))
    {
        // Too small for bars: scroll back to the origin and show none.
        ScrollToDevicePosition(CPoint(0, 0));
        ShowScrollBar(SB_BOTH, FALSE);
        m_bInsideUpdate = FALSE;
        return;
    }

    CSize needSb;
    CSize sizeRange;
    CPoint ptMove;
    GetScrollBarState(sizeClient, needSb, sizeRange, ptMove);
    // What is left after the bars is each bar's page size.
    if (needSb.cx)
        sizeClient.cy -= sizeSb.cy;
    if (needSb.cy)
        sizeClient.cx -= sizeSb.cx;

    // Applied before the bars are set, so each bar shows the clamped position.
    ScrollToDevicePosition(ptMove);

    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE | SIF_RANGE | SIF_POS;
    info.nMin = 0;

    ShowScrollBar(SB_HORZ, needSb.cx);
    if (needSb.cx)
    {
        info.nPage = static_cast<UINT>(sizeClient.cx);
        // A range of 0 to total-1 with a page of the visible size lets the thumb reach total minus
        // page, the same end the position clamp uses.
        info.nMax = m_totalDev.cx - 1;
        info.nPos = m_ptScroll.x;
        SetScrollInfo(SB_HORZ, &info, TRUE);
    }
    ShowScrollBar(SB_VERT, needSb.cy);
    if (needSb.cy)
    {
        info.nPage = static_cast<UINT>(sizeClient.cy);
        info.nMax = m_totalDev.cy - 1;
        info.nPos = m_ptScroll.y;
        SetScrollInfo(SB_VERT, &info, TRUE);
    }
    m_bInsideUpdate = FALSE;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    CRect rect;
    GetClientRect(&rect);
    CPoint ptDev(pt);
    // Without a bar in a direction the only position there is 0; the maximum uses the client
    // rectangle as it is now.
    const int xMax = (GetStyle() & WS_HSCROLL) ? m_totalDev.cx - rect.Width() : 0;
    const int yMax = (GetStyle() & WS_VSCROLL) ? m_totalDev.cy - rect.Height() : 0;
    ptDev.x = ptDev.x > xMax ? xMax : ptDev.x;
    ptDev.y = ptDev.y > yMax ? yMax : ptDev.y;
    // The lower clamp comes last, so content smaller than the client, which gives a negative
    // maximum, ends at 0.
    ptDev.x = ptDev.x < 0 ? 0 : ptDev.x;
    ptDev.y = ptDev.y < 0 ? 0 : ptDev.y;
    ScrollToDevicePosition(ptDev);
}

void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    // Positive when moving toward the origin; the content moves by the same amount, so going from
    // y 120 to 100 shifts it 20 pixels down.
    const int dx = m_ptScroll.x - ptDev.x;
    const int dy = m_ptScroll.y - ptDev.y;
    m_ptScroll = ptDev;
    if (m_hWnd == nullptr)
        return;
    // Bar positions are set even when the position has not changed.
    if (GetStyle() & WS_HSCROLL)
        SetScrollPos(SB_HORZ, m_ptScroll.x);
    if (GetStyle() & WS_VSCROLL)
        SetScrollPos(SB_VERT, m_ptScroll.y);
    if (dx == 0 && dy == 0)
        return;
    if (IsWindowVisible())
    {
        ScrollWindowEx(dx, dy, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
        return;
    }
    // A hidden window is not scrolled by the system, but its rows must still follow the content.
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        RECT rect;
        ::GetWindowRect(hWndChild, &rect);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(&rect), 2);
        ::SetWindowPos(hWndChild, nullptr, rect.left + dx, rect.top + dy, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    // The whole client area is repainted rather than just the uncovered strip.
    Invalidate();
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    CRect rect;
    GetClientRect(&rect);
    const DWORD dwStyle = GetStyle();
    const int xMax = (dwStyle & WS_HSCROLL) ? m_totalDev.cx - rect.Width() : 0;
    const int yMax = (dwStyle & WS_VSCROLL) ? m_totalDev.cy - rect.Height() : 0;

    CPoint pt = m_ptScroll + sizeScroll;
    pt.x = pt.x > xMax ? xMax : pt.x;
    pt.y = pt.y > yMax ? yMax : pt.y;
    pt.x = pt.x < 0 ? 0 : pt.x;
    pt.y = pt.y < 0 ? 0 : pt.y;
    // FALSE tells callers such as OnMouseWheel that nothing moved, for example on a line down at
    // the end of the range.
    if (pt == m_ptScroll)
        return FALSE;
    // With bDoScroll FALSE the call only tests whether a scroll is possible.
    if (bDoScroll)
    {
        ScrollToDevicePosition(pt);
        // Paints the uncovered strip at once instead of waiting for WM_PAINT.
        UpdateWindow();
    }
    return TRUE;
}

int CScrollView::ScrollDelta(int nBar, UINT nSBCode) const
{
    const bool bHorz = nBar == SB_HORZ;
    const int nCur = bHorz ? m_ptScroll.x : m_ptScroll.y;
    const int nLine = bHorz ? m_lineDev.cx : m_lineDev.cy;
    const int nPage = bHorz ? m_pageDev.cx : m_pageDev.cy;
    const int nTotal = bHorz ? m_totalDev.cx : m_totalDev.cy;
    switch (nSBCode)
    {
    case SB_TOP:
        return -nCur;
    case SB_BOTTOM:
        // Goes past the end; OnScrollBy clamps it to the maximum.
        return nTotal - nCur;
    case SB_LINEUP:
        return -nLine;
    case SB_LINEDOWN:
        return nLine;
    case SB_PAGEUP:
        return -nPage;
    case SB_PAGEDOWN:
        return nPage;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
    {
        // The 32-bit track position; the message carries only 16 bits.
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(m_hWnd, nBar, &info);
        return info.nTrackPos - nCur;
    }
    default:
        // SB_ENDSCROLL and any other code do not move.
        return 0;
    }
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A size change alters the client area, so the bars and the clamped position are worked out
    // again.
    UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr)
        return;   // a scroll-bar control of our own, not the view's bar
    OnScrollBy(CSize(ScrollDelta(SB_HORZ, nSBCode), 0));
}

void CScrollView::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr)
        return;
    OnScrollBy(CSize(0, ScrollDelta(SB_VERT, nSBCode)));
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    // Shift and Ctrl wheel are not handled here, and FALSE reports that.
    if (nFlags & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    const DWORD dwStyle = GetStyle();
    // With both bars the wheel scrolls vertically.
    const bool bVert = (dwStyle & WS_VSCROLL) != 0;
    if (!bVert && !(dwStyle & WS_HSCROLL))
        return FALSE;

    UINT uWheelLines = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &uWheelLines, 0);
    int nDelta = 0;
    const int nNotches = zDelta / WHEEL_DELTA;
    // Example: zDelta 240 is 2 notches, so with 3 lines and a line of 10, nDelta = -2 * 3 * 10 =
    // -60, scrolling up 60 pixels; the page setting scrolls one page per notch instead.
    if (uWheelLines == WHEEL_PAGESCROLL)
        nDelta = -nNotches * (bVert ? m_pageDev.cy : m_pageDev.cx);
    else
        nDelta = -nNotches * static_cast<int>(uWheelLines) * (bVert ? m_lineDev.cy : m_lineDev.cx);
    return OnScrollBy(bVert ? CSize(0, nDelta) : CSize(nDelta, 0));
}
