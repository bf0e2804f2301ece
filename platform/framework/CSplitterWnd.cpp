/*
 * Lays out a fixed grid of panes, at most 16 by 16, each a child window whose control ID encodes
 * its row and column, and lets the user drag the bars between them. Each row and column keeps an
 * ideal, a minimum and a current size. RecalcLayout turns the ideal sizes into current ones
 * through LayoutRowCol and moves all panes in one deferred batch. A drag starts with a left click
 * on a bar and draws an inverted tracker under mouse capture. On button up the tracker's position
 * becomes an ideal size and the grid is laid out again; cancel mode or lost capture drops the
 * drag.
 */
#include "CSplitterWnd.h"
#include "CCursorSource.h"

#include "CDC.h"
#include "CFrameWnd.h"
#include "CView.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// ExtTextOut with ETO_OPAQUE and no text fills the rectangle with the background colour without
// creating a brush, and the old colour is then put back.
void FillRectColor(HDC hdc, const RECT& rect, COLORREF color)
{
    const COLORREF old = ::SetBkColor(hdc, color);
    ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(hdc, old);
}

// Draws a one-pixel frame. The top and left edges stop one pixel short, so the right and bottom
// edges, drawn afterwards in the other colour, own both far corners.
void Frame3d(HDC hdc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    FillRectColor(hdc, {rect.left, rect.top, rect.left + w - 1, rect.top + 1}, topLeft);
    FillRectColor(hdc, {rect.left, rect.top, rect.left + 1, rect.top + h - 1}, topLeft);
    FillRectColor(hdc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillRectColor(hdc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

// Returns the nearest ancestor that has a permanent CFrameWnd object. Ancestors with no permanent
// object are skipped, and it returns null when none fits.
CFrameWnd* ParentFrameOf(HWND hWnd)
{
    for (HWND h = ::GetParent(hWnd); h != nullptr; h = ::GetParent(h))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pWnd);
    }
    return nullptr;
}

HBRUSH HalftoneBrush()
{
    // Built on first use and never deleted. Rows alternate 0x5555 and 0xAAAA, a checkerboard, and
    // each row is a WORD because monochrome scan lines are padded to 16 bits. The brush holds its
    // own copy of the pattern, so the bitmap is deleted at once.
    static HBRUSH s_hBrush = [] {
        WORD pattern[8];
        for (int i = 0; i < 8; ++i)
            pattern[i] = static_cast<WORD>(0x5555 << (i & 1));
        HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
        HBRUSH hBrush = ::CreatePatternBrush(hBitmap);
        ::DeleteObject(hBitmap);
        return hBrush;
    }();
    return s_hBrush;
}

} // namespace

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd()
{
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // At most 16 rows or columns, matching the row*16+col decoding in IsChildPane. A second call
    // fails because the arrays already exist.
    if (nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16 || m_pRowInfo != nullptr)
        return FALSE;
    m_nRows = m_nMaxRows = nRows;
    m_nCols = m_nMaxCols = nCols;
    m_pRowInfo = new CRowColInfo[nRows];
    m_pColInfo = new CRowColInfo[nCols];
    for (int i = 0; i < nRows; ++i)
        m_pRowInfo[i] = {0, 0, -1};
    for (int i = 0; i < nCols; ++i)
        m_pColInfo[i] = {0, 0, -1};
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    // Scroll bar styles are stripped and the rectangle is empty; panes get their places when
    // WM_SIZE runs RecalcLayout.
    return CWnd::Create(lpszClass, nullptr, dwStyle & ~(WS_HSCROLL | WS_VSCROLL), CRect(0, 0, 0, 0),
                        pParentWnd, nID, nullptr);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || pViewClass == nullptr)
        return FALSE;
    if (GetPane(row, col) != nullptr)
        return FALSE;
    // The initial size sets the ideal width of the whole column and the ideal height of the whole
    // row, so a later view in the same column or row overrides it.
    m_pColInfo[col].nIdealSize = sizeInit.cx;
    m_pRowInfo[row].nIdealSize = sizeInit.cy;

    CObject* pObject = pViewClass->CreateObject();
    CWnd* pWnd = dynamic_cast<CWnd*>(pObject);
    if (pWnd == nullptr)
    {
        delete pObject;
        return FALSE;
    }
    const CRect rect(0, 0, sizeInit.cx, sizeInit.cy);
    if (!pWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, IdFromRowCol(row, col), pContext))
        return FALSE; // views and frames delete themselves when their creation fails
    if (pContext == nullptr)
        pWnd->SendMessage(WM_INITIALUPDATE);
    return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = m_pRowInfo[row].nCurSize;
    cyMin = m_pRowInfo[row].nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    m_pRowInfo[row].nIdealSize = cyIdeal;
    m_pRowInfo[row].nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = m_pColInfo[col].nCurSize;
    cxMin = m_pColInfo[col].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    m_pColInfo[col].nIdealSize = cxIdeal;
    m_pColInfo[col].nMinSize = cxMin;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    HWND hPane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
    return hPane != nullptr ? CWnd::FromHandle(hPane) : nullptr;
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    if (pWnd == nullptr || ::GetParent(pWnd->GetSafeHwnd()) != m_hWnd)
        return FALSE;
    // The ID offset is decoded as row*16+col, so offset 17 gives row 1, column 1. IDs outside the
    // pane range are refused.
    const int nID = ::GetDlgCtrlID(pWnd->GetSafeHwnd()) - AFX_IDW_PANE_FIRST;
    if (nID < 0 || nID > AFX_IDW_PANE_LAST - AFX_IDW_PANE_FIRST)
        return FALSE;
    if (pRow != nullptr)
        *pRow = nID / 16;
    if (pCol != nullptr)
        *pCol = nID % 16;
    return TRUE;
}

// Splits nSize among nCount panes in order. Each pane but the last asks for its ideal size, or for
// 0 when the ideal is below the minimum; the last asks for all that is left. A pane other than the
// first gets 0 when what is left is below its minimum. Example: with nSize 300, gap 6 and a first
// ideal of 100, the first pane gets 100 and the last gets 300-106 = 194.
void CSplitterWnd::LayoutRowCol(CRowColInfo* pInfo, int nCount, int nSize, int nGap)
{
    int remaining = nSize > 0 ? nSize : 0;
    for (int i = 0; i < nCount; ++i)
    {
        CRowColInfo& info = pInfo[i];
        int wanted = remaining;
        if (i != nCount - 1)
            wanted = info.nIdealSize < info.nMinSize ? 0 : info.nIdealSize;
        if (wanted < 0)
            wanted = 0;
        if (remaining == 0 || (i != 0 && remaining < info.nMinSize))
            info.nCurSize = 0; // no room left, or not enough for a pane that needs its minimum
        else
            info.nCurSize = wanted < remaining ? wanted : remaining;
        // A gap is taken after every pane, even the last; the clamp keeps remaining from going
        // negative.
        remaining -= info.nCurSize + nGap;
        if (remaining < 0)
            remaining = 0;
    }
}

// The client area minus the border on each side. When the window is narrower than two borders, the
// rectangle collapses to zero width or height instead of inverting.
void CSplitterWnd::GetInsideRect(CRect& rect) const
{
    ::GetClientRect(m_hWnd, &rect);
    rect.InflateRect(-m_cxBorder, -m_cyBorder);
    if (rect.right < rect.left)
        rect.right = rect.left;
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
}

void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr || m_pRowInfo == nullptr)
        return;
    CRect rectInside;
    GetInsideRect(rectInside);
    LayoutRowCol(m_pColInfo, m_nCols, rectInside.Width(), m_cxSplitterGap);
    LayoutRowCol(m_pRowInfo, m_nRows, rectInside.Height(), m_cySplitterGap);

    AFX_SIZEPARENTPARAMS layout = {};
    layout.hDWP = ::BeginDeferWindowPos(m_nRows * m_nCols);
    int x = rectInside.left;
    for (int col = 0; col < m_nCols; ++col)
    {
        const int cx = m_pColInfo[col].nCurSize;
        int y = rectInside.top;
        for (int row = 0; row < m_nRows; ++row)
        {
            const int cy = m_pRowInfo[row].nCurSize;
            HWND hPane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
            if (hPane != nullptr)
            {
                const RECT rect = {x, y, x + cx, y + cy};
                AfxRepositionWindow(&layout, hPane, &rect);
            }
            y += cy + m_cySplitterGap;
        }
        x += cx + m_cxSplitterGap;
    }
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
    // Bars and borders moved with the panes.
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Walks the columns, adding each size and gap. The loop stops at the column whose bar holds the
// point; otherwise col ends at m_nCols-1, which means no column bar. Rows work the same way.
// Points on a pane, in the border or outside give noHit.
int CSplitterWnd::HitTest(CPoint pt) const
{
    CRect rectInside;
    GetInsideRect(rectInside);
    if (!rectInside.PtInRect(pt))
        return noHit;
    int col = 0;
    for (int x = rectInside.left; col < m_nCols - 1; ++col)
    {
        x += m_pColInfo[col].nCurSize;
        if (pt.x >= x && pt.x < x + m_cxSplitterGap)
            break;
        x += m_cxSplitterGap;
    }
    int row = 0;
    for (int y = rectInside.top; row < m_nRows - 1; ++row)
    {
        y += m_pRowInfo[row].nCurSize;
        if (pt.y >= y && pt.y < y + m_cySplitterGap)
            break;
        y += m_cySplitterGap;
    }
    const bool onColBar = col < m_nCols - 1;
    const bool onRowBar = row < m_nRows - 1;
    // There are at most 15 bars each way, so intersections are numbered row*15+col. Row 1, column
    // 2 gives splitterIntersection1+17, which StartTracking decodes as 17/15 = 1 and 17%15 = 2.
    if (onColBar && onRowBar)
        return splitterIntersection1 + row * 15 + col;
    if (onColBar)
        return hSplitterBar1 + col;
    if (onRowBar)
        return vSplitterBar1 + row;
    return noHit;
}

// For bar k, the band starts after rows 0..k and the gaps after rows 0..k-1, and it spans the
// whole inside width. Inside top 2, a row 0 of 100 and a gap of 6 put bar 0 at 102..108. Columns
// work the same way.
void CSplitterWnd::GetHitRect(int ht, CRect& rect)
{
    CRect rectInside;
    GetInsideRect(rectInside);
    rect = rectInside;
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15)
    {
        int y = rectInside.top;
        for (int row = 0; row <= ht - vSplitterBar1; ++row)
            y += m_pRowInfo[row].nCurSize + (row < ht - vSplitterBar1 ? m_cySplitterGap : 0);
        rect.top = y;
        rect.bottom = y + m_cySplitterGap;
    }
    else if (ht >= hSplitterBar1 && ht <= hSplitterBar15)
    {
        int x = rectInside.left;
        for (int col = 0; col <= ht - hSplitterBar1; ++col)
            x += m_pColInfo[col].nCurSize + (col < ht - hSplitterBar1 ? m_cxSplitterGap : 0);
        rect.left = x;
        rect.right = x + m_cxSplitterGap;
    }
    else
        rect.SetRectEmpty();
}

void CSplitterWnd::StartTracking(int ht)
{
    if (ht == noHit || m_bTracking)
        return;
    m_htTrack = ht;
    m_bTracking2 = FALSE;
    // An intersection tracks two bars at once: the column bar in m_rectTracker and the row bar in
    // m_rectTracker2.
    if (ht >= splitterIntersection1 && ht <= splitterIntersection225)
    {
        const int row = (ht - splitterIntersection1) / 15;
        const int col = (ht - splitterIntersection1) % 15;
        GetHitRect(hSplitterBar1 + col, m_rectTracker);
        GetHitRect(vSplitterBar1 + row, m_rectTracker2);
        m_bTracking2 = TRUE;
    }
    else
        GetHitRect(ht, m_rectTracker);

    // The bar may move over its own pane and the next one.
    GetInsideRect(m_rectLimit);
    CRect rectBar;
    // For the last bar, the inside rectangle already ends where the next pane ends. An
    // intersection keeps the whole inside rectangle as its limit.
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15)
    {
        const int row = ht - vSplitterBar1;
        m_rectLimit.top = m_rectTracker.top - m_pRowInfo[row].nCurSize;
        if (row + 1 < m_nRows - 1)
            m_rectLimit.bottom = m_rectTracker.bottom + m_pRowInfo[row + 1].nCurSize;
    }
    else if (ht >= hSplitterBar1 && ht <= hSplitterBar15)
    {
        const int col = ht - hSplitterBar1;
        m_rectLimit.left = m_rectTracker.left - m_pColInfo[col].nCurSize;
        if (col + 1 < m_nCols - 1)
            m_rectLimit.right = m_rectTracker.right + m_pColInfo[col + 1].nCurSize;
    }

    // A click passes its own point through m_ptButtonDown; other callers use the cursor's current
    // position.
    POINT pt = {m_ptButtonDown.x, m_ptButtonDown.y};
    if (!m_bButtonDownPoint)
    {
        pt = CCursorSource::Current().Position();
        ::ScreenToClient(m_hWnd, &pt);
    }
    m_bButtonDownPoint = FALSE;
    // The grip offset keeps the bar from jumping so that its corner sits under the cursor.
    m_ptTrackOffset.x = pt.x - m_rectTracker.left;
    m_ptTrackOffset.y = pt.y - (m_bTracking2 ? m_rectTracker2.top : m_rectTracker.top);
    m_hWndFocusBeforeTracking = ::GetFocus();
    // Capture is taken so that moves and the button release arrive even outside the window.
    m_bTracking = TRUE;
    ::SetCapture(m_hWnd);
    // The tracker is drawn by inversion, so each draw is undone by drawing the same rectangle
    // again.
    OnInvertTracker(m_rectTracker);
    if (m_bTracking2)
        OnInvertTracker(m_rectTracker2);
}

void CSplitterWnd::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    // Erased first with the same inversion, while the rectangles still match what is on screen.
    OnInvertTracker(m_rectTracker);
    if (m_bTracking2)
        OnInvertTracker(m_rectTracker2);
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED. OnCaptureChanged then sees no
    // drag and does not stop it a second time.
    m_bTracking = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_hWndFocusBeforeTracking != nullptr && ::IsWindow(m_hWndFocusBeforeTracking))
        ::SetFocus(m_hWndFocusBeforeTracking);
    if (!bAccept)
        return;
    const int ht = m_htTrack;
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15)
        TrackRowSize(m_rectTracker.top, ht - vSplitterBar1);
    else if (ht >= hSplitterBar1 && ht <= hSplitterBar15)
        TrackColumnSize(m_rectTracker.left, ht - hSplitterBar1);
    else if (ht >= splitterIntersection1 && ht <= splitterIntersection225)
    {
        TrackColumnSize(m_rectTracker.left, (ht - splitterIntersection1) % 15);
        TrackRowSize(m_rectTracker2.top, (ht - splitterIntersection1) / 15);
    }
    RecalcLayout();
}

// The new ideal height is the tracker's top minus the row's top: with inside top 2, a bar dropped
// at 150 makes row 0's ideal 148. A size below the minimum becomes 0, which LayoutRowCol turns
// into a zero-height row.
void CSplitterWnd::TrackRowSize(int y, int row)
{
    CRect rectInside;
    GetInsideRect(rectInside);
    int top = rectInside.top;
    for (int i = 0; i < row; ++i)
        top += m_pRowInfo[i].nCurSize + m_cySplitterGap;
    const int size = y - top;
    m_pRowInfo[row].nIdealSize = size < m_pRowInfo[row].nMinSize ? 0 : size;
}

void CSplitterWnd::TrackColumnSize(int x, int col)
{
    CRect rectInside;
    GetInsideRect(rectInside);
    int left = rectInside.left;
    for (int i = 0; i < col; ++i)
        left += m_pColInfo[i].nCurSize + m_cxSplitterGap;
    const int size = x - left;
    m_pColInfo[col].nIdealSize = size < m_pColInfo[col].nMinSize ? 0 : size;
}

// PATINVERT XORs the halftone pattern in, so painting the same rectangle again restores the
// pixels.
void CSplitterWnd::OnInvertTracker(const CRect& rect)
{
    HDC hdc = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hdc, HalftoneBrush());
    ::PatBlt(hdc, rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
}

void CSplitterWnd::SetSplitCursor(int ht)
{
    LPCWSTR cursor = IDC_ARROW;
    if (ht == vSplitterBox || (ht >= vSplitterBar1 && ht <= vSplitterBar15))
        cursor = IDC_SIZENS;
    else if (ht == hSplitterBox || (ht >= hSplitterBar1 && ht <= hSplitterBar15))
        cursor = IDC_SIZEWE;
    else if (ht == bothSplitterBox || (ht >= splitterIntersection1 && ht <= splitterIntersection225))
        cursor = IDC_SIZEALL;
    ::SetCursor(::LoadCursorW(nullptr, cursor));
}

void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rectArg)
{
    // With no DC, the rectangle is only invalidated, with children excluded, and is drawn at the
    // next paint.
    if (pDC == nullptr)
    {
        ::RedrawWindow(m_hWnd, &rectArg, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    HDC hdc = pDC->GetSafeHdc();
    RECT rect = rectArg;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    switch (nType)
    {
    case splitBorder:
        Frame3d(hdc, rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        ::InflateRect(&rect, -1, -1);
        Frame3d(hdc, rect, ::GetSysColor(COLOR_WINDOWFRAME), face);
        break;
    case splitBox:
        Frame3d(hdc, rect, face, ::GetSysColor(COLOR_WINDOWFRAME));
        ::InflateRect(&rect, -1, -1);
        Frame3d(hdc, rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        ::InflateRect(&rect, -1, -1);
        FillRectColor(hdc, rect, face);
        break;
    case splitBar:
    case splitIntersection:
        FillRectColor(hdc, rect, face);
        break;
    }
}

// cxInside and cyInside serve as the right and bottom edges of the bars, not as widths; OnPaint
// passes rectInside.right and rectInside.bottom.
void CSplitterWnd::DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside)
{
    CRect rectInside;
    GetInsideRect(rectInside);
    int x = rectInside.left;
    for (int col = 0; col < m_nCols - 1; ++col)
    {
        x += m_pColInfo[col].nCurSize;
        OnDrawSplitter(pDC, splitBar, CRect(x, rectInside.top, x + m_cxSplitterGap, cyInside));
        x += m_cxSplitterGap;
    }
    int y = rectInside.top;
    for (int row = 0; row < m_nRows - 1; ++row)
    {
        y += m_pRowInfo[row].nCurSize;
        OnDrawSplitter(pDC, splitBar, CRect(rectInside.left, y, cxInside, y + m_cySplitterGap));
        y += m_cySplitterGap;
    }
    // A frame around every pane that has an area.
    x = rectInside.left;
    for (int col = 0; col < m_nCols; ++col)
    {
        const int cx = m_pColInfo[col].nCurSize;
        y = rectInside.top;
        for (int row = 0; row < m_nRows; ++row)
        {
            const int cy = m_pRowInfo[row].nCurSize;
            if (cx > 0 && cy > 0 && m_cxBorder > 0 && m_cyBorder > 0)
            {
                CRect rect(x, y, x + cx, y + cy);
                // The frame is the pane's rectangle grown by the border, so it lies in the border
                // strip and gaps around the pane rather than on the pane.
                rect.InflateRect(m_cxBorder, m_cyBorder);
                OnDrawSplitter(pDC, splitBorder, rect);
            }
            y += cy + m_cySplitterGap;
        }
        x += cx + m_cxSplitterGap;
    }
}

void CSplitterWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CRect rectInside;
    GetInsideRect(rectInside);
    DrawAllSplitBars(CDC::FromHandle(hdc), rectInside.right, rectInside.bottom);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CSplitterWnd::OnEraseBkgnd(CDC*)
{
    return TRUE; // panes and bars cover the whole client area
}

void CSplitterWnd::OnSize(UINT nType, int, int)
{
    // Skipped while minimized, when the empty client area would set every current size to 0.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Only the splitter's own client area is handled here; pane cursors and nonclient areas go to
    // the default handler. During a drag the cursor is left as it is.
    if (nHitTest != HTCLIENT || pWnd != this)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    if (!m_bTracking)
    {
        POINT pt = CCursorSource::Current().Position();
        ::ScreenToClient(m_hWnd, &pt);
        SetSplitCursor(HitTest(CPoint(pt.x, pt.y)));
    }
    return TRUE;
}

void CSplitterWnd::OnMouseMove(UINT, CPoint pt)
{
    if (!m_bTracking)
    {
        SetSplitCursor(HitTest(pt));
        return;
    }
    // The bar's new corner is the cursor minus the grip offset, clamped so that the whole bar
    // stays inside m_rectLimit.
    CPoint ptNew(pt.x - m_ptTrackOffset.x, pt.y - m_ptTrackOffset.y);
    if (ptNew.x < m_rectLimit.left)
        ptNew.x = m_rectLimit.left;
    if (ptNew.y < m_rectLimit.top)
        ptNew.y = m_rectLimit.top;
    const bool rowBar = m_htTrack >= vSplitterBar1 && m_htTrack <= vSplitterBar15;
    const bool colBar = m_htTrack >= hSplitterBar1 && m_htTrack <= hSplitterBar15;
    if (ptNew.x > m_rectLimit.right - m_rectTracker.Width())
        ptNew.x = m_rectLimit.right - m_rectTracker.Width();
    const CRect& rectRow = m_bTracking2 ? m_rectTracker2 : m_rectTracker;
    if (ptNew.y > m_rectLimit.bottom - rectRow.Height())
        ptNew.y = m_rectLimit.bottom - rectRow.Height();
    // A row bar moves only vertically and a column bar only horizontally. An intersection moves
    // its column bar across and its row bar down. Each move erases the old tracker before drawing
    // the new one.
    if (rowBar)
    {
        OnInvertTracker(m_rectTracker);
        m_rectTracker.OffsetRect(0, ptNew.y - m_rectTracker.top);
        OnInvertTracker(m_rectTracker);
    }
    else if (colBar || m_bTracking2)
    {
        OnInvertTracker(m_rectTracker);
        m_rectTracker.OffsetRect(ptNew.x - m_rectTracker.left, 0);
        OnInvertTracker(m_rectTracker);
        if (m_bTracking2)
        {
            OnInvertTracker(m_rectTracker2);
            m_rectTracker2.OffsetRect(0, ptNew.y - m_rectTracker2.top);
            OnInvertTracker(m_rectTracker2);
        }
    }
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint pt)
{
    if (m_bTracking)
        return;
    m_ptButtonDown = pt;
    // The flag is set only for this call, so later StartTracking calls fall back to the cursor
    // position.
    m_bButtonDownPoint = TRUE;
    StartTracking(HitTest(pt));
    m_bButtonDownPoint = FALSE;
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint)
{
    StopTracking(TRUE);
}

void CSplitterWnd::OnCancelMode()
{
    StopTracking(FALSE);
}

void CSplitterWnd::OnCaptureChanged(CWnd* pWnd)
{
    // Capture taken by another window, or released altogether, cancels the drag; this window
    // gaining capture does not.
    if (m_bTracking && (pWnd == nullptr || pWnd->GetSafeHwnd() != m_hWnd))
        StopTracking(FALSE);
}

// Prefers the frame's active view when it is one of the panes. Otherwise it climbs from the focus
// window to the splitter's direct child.
CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CWnd* pView = nullptr;
    CFrameWnd* pFrame = ParentFrameOf(m_hWnd);
    if (pFrame != nullptr)
        pView = pFrame->GetActiveView();
    if (pView != nullptr && IsChildPane(pView, pRow, pCol))
        return pView;
    HWND hFocus = ::GetFocus();
    while (hFocus != nullptr && ::GetParent(hFocus) != m_hWnd)
        hFocus = ::GetParent(hFocus);
    if (hFocus == nullptr)
        return nullptr;
    CWnd* pFocus = CWnd::FromHandle(hFocus);
    return IsChildPane(pFocus, pRow, pCol) ? pFocus : nullptr;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    // An explicit window takes priority over row and column. Views become the frame's active view;
    // other panes, or any pane with no frame, just get focus.
    CWnd* pPane = pWnd != nullptr ? pWnd : GetPane(row, col);
    if (pPane == nullptr)
        return;
    CFrameWnd* pFrame = ParentFrameOf(m_hWnd);
    if (pFrame != nullptr && pPane->IsKindOf(RUNTIME_CLASS(CView)))
        pFrame->SetActiveView(static_cast<CView*>(pPane));
    else
        pPane->SetFocus();
}

BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // Commands of the panes go on to the frame that holds the splitter.
    HWND hParent = ::GetParent(m_hWnd);
    return hParent != nullptr && ::SendMessageW(hParent, WM_COMMAND, wParam, lParam) != 0;
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    // Once a parent exists, the notification counts as handled and the parent's reply becomes the
    // result.
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr)
        return FALSE;
    *pResult = ::SendMessageW(hParent, WM_NOTIFY, wParam, lParam);
    return TRUE;
}
