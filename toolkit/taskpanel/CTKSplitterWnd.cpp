/*
 * Extends the framework's static splitter with themed drawing, live dragging and a flat look. Hit
 * codes decode into a bar kind plus a row and column, and both cursor choice and size tracking use
 * that result. While a drag is live, every mouse move applies the tracked size and re-lays the
 * panes. Otherwise the tracker is drawn inverted over the panes. To hide a row or column, the code
 * rotates pane ids and the size table so the hidden line sits just past the shown ones; showing it
 * rotates both back. Pane swaps and replacements work by moving dialog ids between windows.
 */
#include "CTKSplitterWnd.h"
#include "CTKAuxData.h"
#include "CTKPColorManager.h"
#include "CTKSplitterWndTheme.h"
#include "CTKSplitterWndThemeFactory.h"
#include <vector>

IMPLEMENT_DYNAMIC(CTKSplitterWnd, CSplitterWnd)

BEGIN_MESSAGE_MAP(CTKSplitterWnd, CSplitterWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_NCHITTEST()
    ON_WM_SETTINGCHANGE()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

namespace {

const int kBarsPerKind = 15;            // hit codes name at most 15 bars of each kind
const int kFlatSplitterSize = 6;
const int kRaisedSplitterSize = 7;
const int kTrackerThickness = 4;
const int kReleaseEdgeInset = 4;        // flat look: the edge sits this far before the bar's end
const DWORD kWindowFrameIndex = COLOR_WINDOWFRAME;
const DWORD kHighlightIndex = COLOR_BTNHIGHLIGHT;

// Rows and columns are handled by the same code. For rows, line is the row and across is the
// column; for columns, the two swap.
int LineId(const CSplitterWnd& splitter, bool rows, int line, int across)
{
    return rows ? splitter.IdFromRowCol(line, across) : splitter.IdFromRowCol(across, line);
}

void MakeHalftoneBrush(CBrush& brush)
{
    WORD pattern[8];
    for (int i = 0; i < 8; ++i)
        pattern[i] = static_cast<WORD>(0x5555 << (i & 1));
    // The pattern brush keeps its own copy of the pattern, which is why the bitmap can be deleted
    // straight away.
    HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
    brush.Attach(::CreatePatternBrush(bitmap));
    ::DeleteObject(bitmap);
}

} // namespace

BOOL CTKSplitterWnd::SystemSettings::DragFullWindows() const
{
    BOOL full = FALSE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
    return full;
}

CTKSplitterWnd::SplitterHit CTKSplitterWnd::DecodeHitCode(int ht)
{
    if (ht == vSplitterBox)
        return {kHitRowBar, -1, -1};
    if (ht == hSplitterBox)
        return {kHitColumnBar, -1, -1};
    if (ht == bothSplitterBox)
        return {kHitCrossing, -1, -1};
    if (ht >= vSplitterBar1 && ht <= vSplitterBar15)
        return {kHitRowBar, ht - vSplitterBar1, -1};
    if (ht >= hSplitterBar1 && ht <= hSplitterBar15)
        return {kHitColumnBar, -1, ht - hSplitterBar1};
    if (ht >= splitterIntersection1 && ht <= splitterIntersection225)
        return {kHitCrossing, (ht - splitterIntersection1) / kBarsPerKind, (ht - splitterIntersection1) % kBarsPerKind};
    return {kHitNone, -1, -1};
}

CTKSplitterWnd::CTKSplitterWnd()
    : CTKThemeManagerStyleHost(RUNTIME_CLASS(CTKSplitterWndThemeFactory)), m_ptLastTracked(-1, -1)
{
    m_bFullDrag = SystemSettings::Current().DragFullWindows();
    m_cxSplitter = m_cySplitter = kFlatSplitterSize;
    m_cxSplitterGap = m_cySplitterGap = kFlatSplitterSize;
    MakeHalftoneBrush(m_halftoneBrush);
    // A stock brush is attached here, and the destructor detaches it so the CBrush never deletes a
    // system object.
    m_whiteBrush.Attach(::GetStockObject(WHITE_BRUSH));
}

CTKSplitterWnd::~CTKSplitterWnd()
{
    m_whiteBrush.Detach();
}

CTKSplitterWndTheme* CTKSplitterWnd::GetTheme()
{
    // When no shared style is a splitter theme, a single static theme is used, and its metrics are
    // refreshed on every such call.
    static CTKSplitterWndTheme fallback;
    CTKSplitterWndTheme* theme = dynamic_cast<CTKSplitterWndTheme*>(GetSharedStyle());
    if (theme != nullptr)
        return theme;
    fallback.RefreshMetrics();
    return &fallback;
}

void CTKSplitterWnd::OnThemeChanged()
{
    GetTheme()->RefreshMetrics();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// ---- look ----

void CTKSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rectArg)
{
    // A null device asks for a repaint of the area, so it is invalidated rather than drawn.
    if (pDC == nullptr) {
        ::RedrawWindow(m_hWnd, &rectArg, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    CTKSplitterWndTheme* theme = GetTheme();
    const COLORREF face = theme->GetFaceColor();
    const COLORREF shadow = theme->GetShadowColor();
    const CTKPColorManager& colours = ColorManagerInstance();
    const COLORREF frame = colours.ColorByIndex(kWindowFrameIndex);
    const COLORREF highlight = colours.ColorByIndex(kHighlightIndex);
    CRect rect = rectArg;
    switch (nType) {
    case splitBox:
        pDC->Draw3dRect(&rect, face, m_bFlatLook ? face : frame);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, highlight, shadow);
        rect.DeflateRect(1, 1);
        pDC->FillSolidRect(&rect, face);
        break;
    case splitBorder:
        if (!m_bFlatLook) {
            pDC->Draw3dRect(&rect, shadow, highlight);
            rect.DeflateRect(1, 1);
            pDC->Draw3dRect(&rect, frame, face);
        } else if (m_dwSplitterStyle & kStyleNoBorderLines) {
            pDC->Draw3dRect(&rect, face, face);
            rect.DeflateRect(1, 1);
            pDC->Draw3dRect(&rect, face, face);
        } else {
            pDC->Draw3dRect(&rect, face, face);
            rect.DeflateRect(1, 1);
            pDC->Draw3dRect(&rect, shadow, highlight);
        }
        break;
    case splitBar:
    case splitIntersection:
        pDC->FillSolidRect(&rect, face);
        break;
    }
}

void CTKSplitterWnd::OnInvertTracker(const CRect& rect)
{
    DrawTracker(rect, m_bFlatLook ? &m_whiteBrush : &m_halftoneBrush);
}

void CTKSplitterWnd::DrawTracker(const CRect& rectArg, CBrush* brush)
{
    // In a live drag the panes move themselves and no tracker is drawn; empty rectangles are
    // skipped.
    if (m_bFullDrag || rectArg.IsRectEmpty())
        return;
    HDC dc = ::GetDC(m_hWnd);
    CRect rect = rectArg;
    if (m_dwSplitterStyle & kStyleDottedTracker) {
        ::DrawFocusRect(dc, &rect);
    } else {
        // The inverted band is narrowed to 4 pixels, centred on the bar. For example, a 100x6
        // rectangle gets top += 1 and a height of 4. Because PATINVERT works by exclusive or,
        // drawing the band again at the same place erases it.
        if (rect.Width() > rect.Height()) {
            rect.top += (rect.Height() - kTrackerThickness) / 2;
            rect.bottom = rect.top + kTrackerThickness;
        } else {
            rect.left += (rect.Width() - kTrackerThickness) / 2;
            rect.right = rect.left + kTrackerThickness;
        }
        HGDIOBJ old = ::SelectObject(dc, brush->GetSafeHandle());
        ::PatBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
        ::SelectObject(dc, old);
    }
    ::ReleaseDC(m_hWnd, dc);
}

void CTKSplitterWnd::EnableFlatLook(BOOL flat)
{
    m_bFlatLook = flat;
    const int size = flat ? kFlatSplitterSize : kRaisedSplitterSize;
    m_cxSplitter = m_cySplitter = size;
    m_cxSplitterGap = m_cySplitterGap = size;
    // The bar and gap sizes are set first, because RecalcLayout uses them.
    RecalcLayout();
}

void CTKSplitterWnd::SetSplitCursor(int ht)
{
    if (m_dwSplitterStyle & kStyleFixed) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return;
    }
    const SplitterHit hit = DecodeHitCode(ht);
    HCURSOR cursor = nullptr;
    // A cursor is picked only for row and column bars. Boxes, crossings and a null cursor all fall
    // back to the framework's choice.
    if (hit.kind == kHitRowBar)
        cursor = AuxDataInstance().hcur9971;
    else if (hit.kind == kHitColumnBar)
        cursor = AuxDataInstance().hcur9970;
    if (cursor != nullptr)
        ::SetCursor(cursor);
    else
        CSplitterWnd::SetSplitCursor(ht);
}

// ---- style and settings ----

void CTKSplitterWnd::ReadFullDragSetting()
{
    // The style flag takes precedence over the system setting.
    m_bFullDrag = (m_dwSplitterStyle & kStyleNoFullDrag) ? FALSE : SystemSettings::Current().DragFullWindows();
}

void CTKSplitterWnd::SetSplitterStyle(DWORD flags)
{
    m_dwSplitterStyle = flags;
    ReadFullDragSetting();
}

LRESULT CTKSplitterWnd::OnNcHitTest(CPoint point)
{
    if (m_dwSplitterStyle & kStyleFixed)
        return HTBORDER;
    return CSplitterWnd::OnNcHitTest(point);
}

void CTKSplitterWnd::OnSettingChange(UINT flags, LPCTSTR section)
{
    GetTheme()->RefreshMetrics();
    CSplitterWnd::OnSettingChange(flags, section);
    // The setting is re-read before the style flag is applied, so kStyleNoFullDrag still wins
    // after a settings change.
    if (!m_bFullDragFixed)
        m_bFullDrag = SystemSettings::Current().DragFullWindows();
    if (m_dwSplitterStyle & kStyleNoFullDrag)
        m_bFullDrag = FALSE;
}

void CTKSplitterWnd::OnSysColorChange()
{
    GetTheme()->RefreshMetrics();
    CSplitterWnd::OnSysColorChange();
}

// ---- tracking ----

void CTKSplitterWnd::StartTracking(int ht)
{
    if (ht == noHit || m_bTracking)
        return;
    if (!m_bFullDrag && (GetStyle() & WS_CLIPCHILDREN)) {
        // The inverted tracker is drawn over the panes.
        ModifyStyle(WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0);
        // The flag records that this object cleared the styles, so StopTracking restores only what
        // was cleared here.
        m_bClipStylesCleared = TRUE;
    }
    // Resetting the last point makes the first move of the drag always redraw.
    m_ptLastTracked = CPoint(-1, -1);
    CSplitterWnd::StartTracking(ht);
}

void CTKSplitterWnd::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    if (m_bFullDrag) {
        // The base is told not to accept, so it ends the drag without applying its own tracker
        // rectangle; the sizes are applied here with release set instead.
        CSplitterWnd::StopTracking(FALSE);
        if (bAccept) {
            ApplyTrackedSizes(TRUE);
            RecalcLayout();
        }
    } else {
        CSplitterWnd::StopTracking(bAccept);
    }
    if (m_bClipStylesCleared) {
        ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
        m_bClipStylesCleared = FALSE;
    }
}

void CTKSplitterWnd::ApplyTrackedSizes(BOOL release)
{
    const int inset = release && m_bFlatLook ? kReleaseEdgeInset : 0;
    const SplitterHit hit = DecodeHitCode(m_htTrack);
    // At a crossing the row tracker is the second rectangle.
    const CRect& rowTracker = m_bTracking2 ? m_rectTracker2 : m_rectTracker;
    // Split boxes decode with row and column -1, so the checks for >= 0 leave them out. For
    // example, when a flat-look row bar is released with the tracker bottom at 106, the row size
    // is taken at 102.
    if (hit.kind == kHitRowBar && hit.row >= 0)
        TrackRowSize(inset ? rowTracker.bottom - inset : rowTracker.top, hit.row);
    else if (hit.kind == kHitColumnBar && hit.col >= 0)
        TrackColumnSize(inset ? m_rectTracker.right - inset : m_rectTracker.left, hit.col);
    else if (hit.kind == kHitCrossing && hit.row >= 0) {
        TrackColumnSize(inset ? m_rectTracker.right - inset : m_rectTracker.left, hit.col);
        TrackRowSize(inset ? rowTracker.bottom - inset : rowTracker.top, hit.row);
    }
}

void CTKSplitterWnd::OnMouseMove(UINT flags, CPoint point)
{
    CSplitterWnd::OnMouseMove(flags, point);
    if (!m_bTracking || !m_bFullDrag)
        return;
    // The base has already moved the tracker, so the sizes are applied and laid out on every move.
    ApplyTrackedSizes(FALSE);
    RecalcLayout();
    // The full repaint of the children runs only when the point has actually changed.
    if (point != m_ptLastTracked) {
        m_ptLastTracked = point;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}

void CTKSplitterWnd::OnLButtonUp(UINT flags, CPoint point)
{
    (void)flags;
    (void)point;
    // The base handler is not called; StopTracking does the accepting.
    StopTracking(TRUE);
    Invalidate(TRUE);
}

// ---- hiding, showing, switching and replacing panes ----

void CTKSplitterWnd::HideRow(int row)
{
    HideLine(true, row);
}

void CTKSplitterWnd::HideColumn(int col)
{
    HideLine(false, col);
}

void CTKSplitterWnd::ShowRow()
{
    ShowLine(true);
}

void CTKSplitterWnd::ShowColumn()
{
    ShowLine(false);
}

void CTKSplitterWnd::HideLine(bool rows, int index)
{
    int& hidden = rows ? m_nHiddenRow : m_nHiddenCol;
    if (hidden == index)
        return;
    // Only one line of each kind can be hidden at once, so an earlier hidden line is shown again
    // first.
    if (hidden != -1)
        ShowLine(rows);
    int& count = rows ? m_nRows : m_nCols;
    // The last shown line stays.
    if (index < 0 || index >= count || count < 2)
        return;

    int activeRow = -1, activeCol = -1;
    // The active pane is moved off the line before the ids change. Because next is still counted
    // with the old layout, the chosen pane is the neighbour that will take the hidden line's
    // place.
    if (GetActivePane(&activeRow, &activeCol) != nullptr && (rows ? activeRow : activeCol) == index) {
        const int next = index + 1 < count ? index + 1 : 0;
        if (rows)
            SetActivePane(next, activeCol);
        else
            SetActivePane(activeRow, next);
    }

    const int across = rows ? m_nCols : m_nRows;
    for (int k = 0; k < across; ++k) {
        // Every handle is collected before any id changes, so the temporary duplicate ids do not
        // confuse the lookups. For example, with 3 rows, hiding row 1 gives that pane row 2's id
        // and gives row 2's pane row 1's id.
        std::vector<HWND> panes(count);
        for (int i = 0; i < count; ++i)
            panes[i] = ::GetDlgItem(m_hWnd, LineId(*this, rows, i, k));
        if (panes[index] != nullptr) {
            ::ShowWindow(panes[index], SW_HIDE);
            ::SetWindowLongPtrW(panes[index], GWLP_ID, LineId(*this, rows, count - 1, k));
        }
        for (int i = index + 1; i < count; ++i) {
            if (panes[i] != nullptr)
                ::SetWindowLongPtrW(panes[i], GWLP_ID, LineId(*this, rows, i - 1, k));
        }
    }

    CRowColInfo* info = rows ? m_pRowInfo : m_pColInfo;
    // The size table gets the same rotation, which moves the hidden line's entry to the end so
    // ShowLine can bring it back.
    const CRowColInfo saved = info[index];
    for (int i = index; i < count - 1; ++i)
        info[i] = info[i + 1];
    info[count - 1] = saved;
    --count;
    hidden = index;
    RecalcLayout();
}

void CTKSplitterWnd::ShowLine(bool rows)
{
    int& hidden = rows ? m_nHiddenRow : m_nHiddenCol;
    if (hidden == -1)
        return;
    const int index = hidden;
    int& count = rows ? m_nRows : m_nCols;
    // The count grows first, so the lookups below reach the hidden pane's id at count - 1.
    ++count;

    const int across = rows ? m_nCols : m_nRows;
    for (int k = 0; k < across; ++k) {
        std::vector<HWND> panes(count);
        for (int i = 0; i < count; ++i)
            panes[i] = ::GetDlgItem(m_hWnd, LineId(*this, rows, i, k));
        // Ids are shifted up starting from the top, and then the hidden pane takes back its index
        // and is shown without being activated.
        for (int i = count - 2; i >= index; --i) {
            if (panes[i] != nullptr)
                ::SetWindowLongPtrW(panes[i], GWLP_ID, LineId(*this, rows, i + 1, k));
        }
        if (panes[count - 1] != nullptr) {
            ::SetWindowLongPtrW(panes[count - 1], GWLP_ID, LineId(*this, rows, index, k));
            ::ShowWindow(panes[count - 1], SW_SHOWNA);
        }
    }

    CRowColInfo* info = rows ? m_pRowInfo : m_pColInfo;
    const CRowColInfo saved = info[count - 1];
    for (int i = count - 1; i > index; --i)
        info[i] = info[i - 1];
    info[index] = saved;
    hidden = -1;
    RecalcLayout();
}

BOOL CTKSplitterWnd::SwitchView(int row, int col, CWnd* wnd)
{
    CWnd* pane = GetPane(row, col);
    if (pane == nullptr || wnd == nullptr || wnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // Switching a window with itself is treated as success.
    if (pane->GetSafeHwnd() == wnd->GetSafeHwnd())
        return TRUE;
    const HWND panes[2] = {pane->GetSafeHwnd(), wnd->GetSafeHwnd()};
    const int paneId = ::GetDlgCtrlID(panes[0]);
    const int wndId = ::GetDlgCtrlID(panes[1]);
    ::ShowWindow(panes[0], SW_HIDE);
    ::ShowWindow(panes[1], SW_HIDE);
    ::SetWindowLongPtrW(panes[0], GWLP_ID, wndId);
    ::SetWindowLongPtrW(panes[1], GWLP_ID, paneId);
    // A window shows again where it now holds a shown pane's place (both, when two panes swapped).
    for (HWND hwnd : panes) {
        int r = -1, c = -1;
        // IsChildPane reads the place from the new id, so only a window that now sits within the
        // shown rows and columns is shown.
        if (IsChildPane(CWnd::FromHandle(hwnd), &r, &c) && r < m_nRows && c < m_nCols)
            ::ShowWindow(hwnd, SW_SHOW);
    }
    RecalcLayout();
    return TRUE;
}

CWnd* CTKSplitterWnd::ReplaceView(int row, int col, CWnd* wnd)
{
    CWnd* old = GetPane(row, col);
    if (old == nullptr || wnd == nullptr || wnd->GetSafeHwnd() == nullptr || old->GetSafeHwnd() == wnd->GetSafeHwnd())
        return nullptr;
    const int id = old->GetDlgCtrlID();
    old->ShowWindow(SW_HIDE);
    // With id 0 the old window is no longer one of the panes.
    old->SetDlgCtrlID(0);
    wnd->SetDlgCtrlID(id);
    wnd->ShowWindow(SW_SHOW);
    RecalcLayout();
    return old;
}

CWnd* CTKSplitterWnd::ReplaceView(int row, int col, CRuntimeClass* viewClass)
{
    CWnd* old = GetPane(row, col);
    // Only views end their own objects when their creation fails.
    if (old == nullptr || viewClass == nullptr || !viewClass->IsDerivedFrom(RUNTIME_CLASS(CView)))
        return nullptr;
    if (old->IsKindOf(viewClass))
        return nullptr;

    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    // The new view is attached to the old view's document, when there is one, and to this frame.
    if (old->IsKindOf(RUNTIME_CLASS(CView)))
        context.m_pCurrentDoc = static_cast<CView*>(old)->GetDocument();
    context.m_pCurrentFrame = GetParentFrame();

    const int id = old->GetDlgCtrlID();
    CRect rect;
    old->GetWindowRect(&rect);
    // The new view starts where the old pane was, in this window's coordinates.
    ScreenToClient(&rect);
    old->ShowWindow(SW_HIDE);
    old->SetDlgCtrlID(0);

    CObject* made = viewClass->CreateObject();
    CWnd* view = dynamic_cast<CWnd*>(made);
    if (view == nullptr || !view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, id, &context)) {
        // Only an object that is not a window gets deleted here.
        if (view == nullptr)
            delete made;
        // The old pane keeps its place.
        old->SetDlgCtrlID(id);
        old->ShowWindow(SW_SHOW);
        return nullptr;
    }
    RecalcLayout();
    // Initial update is sent only after layout, so the view has already received its size.
    view->SendMessage(WM_INITIALUPDATE);
    return old;
}
