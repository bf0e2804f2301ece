/*
 * Implements a dock bar: a child window along one side of the frame that holds docked toolbars in
 * rows. m_arrBars stores the rows as runs of bars separated by null entries, and after each edit
 * it starts with a null and has no two nulls in a row. DockCommandBar picks a row from the dropped
 * rectangle's centre, inserts the bar, removes its old entry and asks for a frame layout.
 * OnSizeParent then calls CalcFixedLayout, which fits each row through ArrangeRow, moves bars that
 * don't fit into rows of their own, and moves the windows only when a deferred-position handle is
 * given.
 */
#include "CTKPDockBar.h"

#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPDockContext.h"
#include "CTKPPaintManager.h"
#include "CTKPToolBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTKPDockBar, CWnd)

BEGIN_MESSAGE_MAP(CTKPDockBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_RBUTTONDOWN()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

const TCHAR* const CTKPDockBar::kClassName = _T("TKPDockBar");

namespace {
const DWORD kStyleTop = 0x2800;      // CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM
const DWORD kStyleBottom = 0x8200;   // CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP
const DWORD kStyleLeft = 0x1400;     // CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT
const DWORD kStyleMask = 0xFF00;
const DWORD kHorizontalMode = 0x0A;  // horizontal, horizontal dock
const DWORD kVerticalMode = 0x10;    // vertical dock
const DWORD kNoStretchLength = 0;
const int kMaxLength = 32767;
// The window titles are indexed by GetPosition(), so positions must stay within 0 to 3.
const LPCWSTR kTitles[4] = {L"tkpBarTop", L"tkpBarBottom", L"tkpBarLeft", L"tkpBarRight"};
}

CTKPDockBar::CTKPDockBar(CTKPCommandBars* commandBars)
    : m_arrBars(1, nullptr), m_pCommandBars(commandBars)
{
}

CTKPDockBar::~CTKPDockBar()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CTKPDockBar::RegisterWindowClass() const
{
    WNDCLASSW wc = {};
    // The class is registered once per module; later calls find it and return.
    if (GetClassInfoW(AfxGetInstanceHandle(), kClassName, &wc))
        return;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);
}

BOOL CTKPDockBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // Only the kKeptStyle bits are kept, and GetPosition reads the alignment from them.
    m_dwStyle = style & kKeptStyle;
    RegisterWindowClass();
    return CreateEx(0, kClassName, kTitles[GetPosition()], WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                    CRect(0, 0, 0, 0), parent, id);
}

int CTKPDockBar::GetPosition() const
{
    // Any alignment other than top, bottom or left counts as right.
    switch (m_dwStyle & kStyleMask) {
    case kStyleTop: return CTKPCommandBar::kPositionTop;
    case kStyleBottom: return CTKPCommandBar::kPositionBottom;
    case kStyleLeft: return CTKPCommandBar::kPositionLeft;
    default: return CTKPCommandBar::kPositionRight;
    }
}

// ---- the bar array ----

int CTKPDockBar::FindBar(const CTKPToolBar* bar, int ignoreIndex) const
{
    for (size_t i = 0; i < m_arrBars.size(); ++i) {
        // ignoreIndex lets DockCommandBar find a bar's old entry while skipping the copy it has
        // just inserted.
        if (m_arrBars[i] == bar && static_cast<int>(i) != ignoreIndex)
            return static_cast<int>(i);
    }
    return -1;
}

int CTKPDockBar::GetRowOf(const CTKPToolBar* bar) const
{
    // Counting starts at -1 so that the leading null puts the first bars in row 0. In [null, A,
    // null, B], A is in row 0 and B in row 1.
    int row = -1;
    for (size_t i = 0; i < m_arrBars.size(); ++i) {
        if (m_arrBars[i] == nullptr)
            ++row;
        else if (m_arrBars[i] == bar)
            return row;
    }
    return -1;
}

void CTKPDockBar::CollapseEmptyRows()
{
    // Merges nulls next to each other, so [null, null, A, null] becomes [null, A, null]. A single
    // trailing null stays.
    for (size_t i = 1; i < m_arrBars.size();) {
        if (m_arrBars[i] == nullptr && m_arrBars[i - 1] == nullptr)
            m_arrBars.erase(m_arrBars.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    if (m_arrBars.empty() || m_arrBars.front() != nullptr)
        m_arrBars.insert(m_arrBars.begin(), nullptr);
}

void CTKPDockBar::SetBarArray(const std::vector<CTKPToolBar*>& bars)
{
    m_arrBars = bars;
    CollapseEmptyRows();
}

void CTKPDockBar::RemoveCommandBar(CTKPToolBar* bar, int ignoreIndex)
{
    const int index = FindBar(bar, ignoreIndex);
    if (index < 0)
        return;
    m_arrBars.erase(m_arrBars.begin() + index);
    CollapseEmptyRows();
    // The bar's dock-bar link is cleared only when it still points here.
    if (bar->GetDockBar() == this)
        bar->SetDockBar(nullptr);
    if (m_pCommandBars != nullptr)
        m_pCommandBars->RecalcFrameLayout(TRUE);
}

// Each stretch bar gets a row of its own: a null goes before and after it unless one is already
// there. [null, A, S, B] becomes [null, A, null, S, null, B].
void CTKPDockBar::IsolateWholeRowBars()
{
    for (size_t i = 0; i < m_arrBars.size(); ++i) {
        CTKPToolBar* bar = m_arrBars[i];
        if (bar == nullptr || (bar->GetFlags() & CTKPToolBar::kFlagStretch) == 0)
            continue;
        if (i > 0 && m_arrBars[i - 1] != nullptr) {
            m_arrBars.insert(m_arrBars.begin() + static_cast<std::ptrdiff_t>(i), nullptr);
            // Steps past the inserted null so that i still points at the bar.
            ++i;
        }
        if (i + 1 < m_arrBars.size() && m_arrBars[i + 1] != nullptr)
            m_arrBars.insert(m_arrBars.begin() + static_cast<std::ptrdiff_t>(i + 1), nullptr);
    }
}

BOOL CTKPDockBar::HoldsRibbon() const
{
    CTKPCommandBar* menuBar = m_pCommandBars != nullptr ? m_pCommandBars->GetMenuBar() : nullptr;
    return menuBar != nullptr && menuBar->GetType() == CTKPCommandBar::kTypeRibbon &&
           FindBar(dynamic_cast<CTKPToolBar*>(menuBar)) != -1;
}

LRESULT CTKPDockBar::OnNcHitTest(CPoint point)
{
    // The ribbon's frame takes the mouse over the top dock bar that holds it.
    if (GetPosition() == 0 && HoldsRibbon())
        return HTTRANSPARENT;
    return CWnd::OnNcHitTest(point);
}

// rowFarEdges holds each row's far edge (bottom or right, in client coordinates) and rowStarts
// holds the index of its null. The result is the first row whose far edge lies beyond the centre.
// With edges {26, 52}, starts {0, 3} and centre 30, the bar joins row 1 at index 4. A centre of
// exactly 26 makes a new row at index 3. A centre beyond 52 makes a new row at the end.
std::pair<int, bool> CTKPDockBar::FindInsertion(const std::vector<int>& rowFarEdges, const std::vector<int>& rowStarts,
                                                int centre, int arraySize, bool firstRowClosed)
{
    int previousEdge = 0;
    for (size_t row = 0; row < rowFarEdges.size(); ++row) {
        // A closed first row is skipped, so no bar joins it.
        if (row == 0 && firstRowClosed) {
            previousEdge = rowFarEdges[row];
            continue;
        }
        if (rowFarEdges[row] > centre) {
            // Before the first row, or exactly on the previous row's far edge: a new row here.
            // A new row goes in before the row's null entry, a joining bar just after it.
            const bool newRow = (row == 0 && centre < 0) || (row > 0 && centre == previousEdge);
            return {newRow ? rowStarts[row] : rowStarts[row] + 1, newRow};
        }
        previousEdge = rowFarEdges[row];
    }
    return {arraySize, true};
}

void CTKPDockBar::DockCommandBar(CTKPToolBar* bar, LPCRECT rect)
{
    int insertAt = static_cast<int>(m_arrBars.size());
    bool newRow = true;
    if (rect != nullptr) {
        CRect window;
        // A drop onto the exact place the bar already holds here changes nothing.
        if (bar->GetDockBar() == this && bar->GetSafeHwnd() != nullptr) {
            bar->GetWindowRect(&window);
            if (window == CRect(rect))
                return;
        }
        CRect local(rect);
        ScreenToClient(&local);
        const CPoint centre = local.CenterPoint();
        const BOOL horizontal = IsHorizontal();
        std::vector<int> farEdges, starts;
        for (size_t i = 0; i < m_arrBars.size(); ++i) {
            if (m_arrBars[i] == nullptr) {
                // The trailing null does not open a row.
                if (i + 1 >= m_arrBars.size())
                    break;
                starts.push_back(static_cast<int>(i));
                // Each row's far edge starts at the previous row's, so a row with no visible bars
                // keeps the previous edge.
                farEdges.push_back(farEdges.empty() ? 0 : farEdges.back());
                continue;
            }
            CTKPToolBar* member = m_arrBars[i];
            // The bar being moved, bars without a window and hidden bars don't count towards a
            // row's edge.
            if (member == bar || member->GetSafeHwnd() == nullptr || !member->IsVisible())
                continue;
            CRect memberRect;
            member->GetWindowRect(&memberRect);
            ScreenToClient(&memberRect);
            farEdges.back() = std::max<int>(farEdges.back(), horizontal ? memberRect.bottom : memberRect.right);
        }
        // The ribbon's row is closed to every bar except the ribbon itself.
        const bool ribbonRow = HoldsRibbon() && m_pCommandBars->GetMenuBar() != bar;
        const auto place = FindInsertion(farEdges, starts, horizontal ? centre.y : centre.x,
                                         static_cast<int>(m_arrBars.size()), ribbonRow);
        insertAt = place.first;
        newRow = place.second;
        // The dropped rectangle is kept in this dock bar's client coordinates; CalcRowLayout takes
        // its left or top as the bar's preferred start.
        bar->GetDockContext()->m_rectMRUDockPos = local;
    } else {
        // Without a rectangle the bar goes into a new row at the end, and its preferred start
        // becomes 0.
        bar->GetDockContext()->m_rectMRUDockPos.SetRectEmpty();
    }
    bar->GetDockContext()->m_uMRUDockPosition = GetPosition();
    if (newRow) {
        m_arrBars.insert(m_arrBars.begin() + insertAt, nullptr);
        // When the new null landed last, the bar is appended after it.
        if (insertAt == static_cast<int>(m_arrBars.size()) - 1) {
            m_arrBars.push_back(bar);
            insertAt = static_cast<int>(m_arrBars.size()) - 1;
        } else {
            m_arrBars.insert(m_arrBars.begin() + insertAt + 1, bar);
            ++insertAt;
        }
    } else {
        m_arrBars.insert(m_arrBars.begin() + insertAt, bar);
    }
    if (bar->GetSafeHwnd() != nullptr && ::GetParent(bar->GetSafeHwnd()) != m_hWnd) {
        bar->Create(this, FALSE);
        ::SetParent(bar->GetSafeHwnd(), m_hWnd);
    }
    // The old entry is removed only after the new one is inserted. On the same dock bar,
    // ignoreIndex keeps the new entry from being the one removed.
    CTKPDockBar* previous = bar->GetDockBar();
    if (previous == this)
        RemoveCommandBar(bar, insertAt);
    else if (previous != nullptr)
        previous->RemoveCommandBar(bar);
    bar->SetDockBar(this);
    bar->SetPosition(GetPosition());
    // The rows are tidied after each dock: whole-row bars get their own rows, doubled nulls merge,
    // and the frame is laid out again.
    IsolateWholeRowBars();
    CollapseEmptyRows();
    if (m_pCommandBars != nullptr)
        m_pCommandBars->RecalcFrameLayout(TRUE);
}

// ---- row layout ----

int CTKPDockBar::ArrangeRow(CDockInfoArray& row, int rowLength)
{
    // Bars are sorted by their preferred start. An overlapping bar is pushed right past its
    // neighbour, unless that neighbour comes later in the array and was not pushed itself.
    std::stable_sort(row.begin(), row.end(), [](const DOCK_INFO& a, const DOCK_INFO& b) { return a.start < b.start; });
    const size_t count = row.size();
    for (size_t i = 1; i < count; ++i) {
        const DOCK_INFO& previous = row[i - 1];
        if (row[i].start < previous.End() && !(previous.index > row[i].index && !previous.pushed)) {
            row[i].start = previous.End();
            row[i].pushed = true;
        }
    }
    int limit = rowLength;
    // From the right, a bar past the row's end is pulled back in when it is rightmost, or when the
    // bar after it comes earlier in the array or was pushed. Each bar then limits the one to its
    // left.
    for (size_t k = count; k-- > 0;) {
        DOCK_INFO& info = row[k];
        if (info.End() > limit) {
            const bool rightmost = k + 1 == count;
            if (rightmost || row[k + 1].index < info.index || row[k + 1].pushed) {
                info.start -= info.End() - limit;
                info.pushed = true;
            }
        }
        limit = info.start;
    }
    // No bar may start before 0 or before the previous bar's end.
    for (size_t i = 0; i < count; ++i) {
        const int floor = i == 0 ? 0 : row[i - 1].End();
        if (row[i].start < floor)
            row[i].start = floor;
    }
    if (count == 0 || row.back().End() <= rowLength)
        return -1;
    // minBefore[k] is the sum of the minimum lengths of the bars left of k; bar k cannot start
    // before it.
    std::vector<int> minBefore(count, 0);
    for (size_t i = 1; i < count; ++i)
        minBefore[i] = minBefore[i - 1] + row[i - 1].minLength;
    limit = rowLength;
    // Shrinking pass for a row that still overflows. Row 100, bars of 60 (minimum 60) preferring 0
    // and 10: the first passes leave them at 0 and 60. Here the second gets start 40, below
    // minBefore 60, so index 1 is returned and that bar leaves the row.
    for (size_t k = count; k-- > 0;) {
        DOCK_INFO& info = row[k];
        int start = std::max({std::min(info.firstStart, info.start), limit - info.length, minBefore[k]});
        if (limit - start < info.minLength)
            start = limit - info.minLength;
        if ((limit - start < info.minLength || start < minBefore[k]) && count > 1)
            return static_cast<int>(count - 1);
        info.start = start;
        info.length = limit - start;
        limit = std::max(start, 0);
    }
    return -1;
}

DWORD CTKPDockBar::BarLayoutMode(CTKPToolBar* bar, DWORD base) const
{
    DWORD mode = base;
    // Each bar's mode adds its own stretch and hide-wrap flags to the base mode.
    if ((bar->GetFlags() & CTKPToolBar::kFlagStretch) != 0)
        mode |= tkpLayoutStretch;
    if ((bar->GetFlags() & CTKPToolBar::kFlagHideWrap) != 0)
        mode |= tkpLayoutHideWrap;
    return mode;
}

int CTKPDockBar::CalcRowLayout(std::vector<CTKPToolBar*>& row, int offset, int length, DWORD baseMode,
                               AFX_SIZEPARENTPARAMS* layout, std::vector<CTKPToolBar*>& overflow)
{
    const BOOL horizontal = IsHorizontal();
    for (;;) {
        CDockInfoArray infos;
        for (CTKPToolBar* bar : row) {
            const DWORD mode = BarLayoutMode(bar, baseMode);
            const CSize size = bar->CalcDockingLayout(length, mode);
            DOCK_INFO info;
            info.pBar = bar;
            const CRect& mru = bar->GetDockContext()->m_rectMRUDockPos;
            info.start = horizontal ? mru.left : mru.top;
            info.firstStart = info.start;
            info.length = horizontal ? size.cx : size.cy;
            // The array position decides which bar yields in ArrangeRow's overlap rules.
            info.index = FindBar(bar);
            // Only hide-wrap bars can shrink: their minimum is measured at length 1. Any other
            // bar's minimum is its full size.
            const CSize minimal = (mode & tkpLayoutHideWrap) != 0 ? bar->CalcDockingLayout(1, mode) : size;
            info.minLength = horizontal ? minimal.cx : minimal.cy;
            infos.push_back(info);
        }
        // A bar that doesn't fit is removed and the row is measured again without it, until the
        // rest fit.
        const int leaving = ArrangeRow(infos, length);
        if (leaving >= 0) {
            CTKPToolBar* bar = infos[static_cast<size_t>(leaving)].pBar;
            row.erase(std::find(row.begin(), row.end(), bar));
            // The bar leaving is the furthest along each time, so putting it first keeps the
            // overflow in left-to-right order.
            overflow.insert(overflow.begin(), bar);
            continue;
        }
        int thickness = 0;
        for (size_t k = 0; k < infos.size(); ++k) {
            DOCK_INFO& info = infos[k];
            // Without a layout the pass only measures the row's thickness and moves nothing.
            DWORD mode = BarLayoutMode(info.pBar, baseMode) | (layout != nullptr ? tkpLayoutCommit : 0);
            if (layout != nullptr && (info.pBar->GetFlags() & CTKPToolBar::kFlagFill) != 0) {
                // A filling bar takes the room between its neighbours.
                info.start = k > 0 ? infos[k - 1].End() : 0;
                // With a neighbour ending at 40 and the next starting at 90, the filling bar gets
                // 40 to 90, a length of 50.
                info.length = std::max(0, (k + 1 < infos.size() ? infos[k + 1].start : length) - info.start);
                mode |= tkpLayoutStretch;
            }
            const CSize size = info.pBar->CalcDockingLayout(info.length, mode);
            const int across = horizontal ? size.cy : size.cx;
            thickness = std::max(thickness, across);
            if (layout == nullptr)
                continue;
            const CRect rect = horizontal ? CRect(info.start, offset, info.start + size.cx, offset + size.cy)
                                          : CRect(offset, info.start, offset + size.cx, info.start + size.cy);
            CRect current;
            info.pBar->GetWindowRect(&current);
            ScreenToClient(&current);
            // Only bars whose rectangle changed are moved and repainted.
            if (current != rect) {
                AfxRepositionWindow(layout, info.pBar->GetSafeHwnd(), &rect);
                info.pBar->Invalidate(FALSE);
            }
        }
        return thickness;
    }
}

int CTKPDockBar::CalcRowsLayout(std::vector<CTKPToolBar*> row, int offset, int length, DWORD mode,
                                AFX_SIZEPARENTPARAMS* layout)
{
    int total = 0;
    // Each pass lays out one row; its overflow becomes the next row, stacked below by the
    // thickness used so far.
    while (!row.empty()) {
        std::vector<CTKPToolBar*> overflow;
        total += CalcRowLayout(row, offset + total, length, mode, layout, overflow);
        row.swap(overflow);
    }
    return total;
}

CSize CTKPDockBar::CalcFixedLayout(int length, DWORD mode, AFX_SIZEPARENTPARAMS* layout)
{
    const BOOL horizontal = IsHorizontal();
    int offset = 0;
    std::vector<CTKPToolBar*> row;
    // Running one past the end flushes the last row as if a null followed it; index 0 is the
    // leading null.
    for (size_t i = 1; i <= m_arrBars.size(); ++i) {
        CTKPToolBar* bar = i < m_arrBars.size() ? m_arrBars[i] : nullptr;
        if (bar != nullptr) {
            if (bar->IsVisible() && bar->GetSafeHwnd() != nullptr)
                row.push_back(bar);
            continue;
        }
        // Each bar's own mode starts from the orientation; the dock bar's stretch is its own.
        if (!row.empty())
            offset += CalcRowsLayout(row, offset, length, horizontal ? kHorizontalMode : kVerticalMode, layout);
        row.clear();
    }
    // OnSizeParent uses only the thickness across the dock; the size along it is 32767 when
    // stretching and 0 otherwise.
    const int along = (mode & tkpLayoutStretch) != 0 ? kMaxLength : kNoStretchLength;
    return horizontal ? CSize(along, offset) : CSize(offset, along);
}

LRESULT CTKPDockBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden dock bar takes no room.
    if (layout == nullptr || (GetStyle() & WS_VISIBLE) == 0)
        return 0;
    const BOOL horizontal = IsHorizontal();
    CRect available(layout->rect);
    const int length = horizontal ? available.Width() : available.Height();
    const DWORD mode = (horizontal ? kHorizontalMode : kVerticalMode) | (layout->bStretch ? tkpLayoutStretch : 0);
    // Without a deferred-position handle the call only measures.
    CSize size = CalcFixedLayout(length, mode, layout->hDWP != nullptr ? layout : nullptr);
    size.cx = std::min<LONG>(size.cx, available.Width());
    size.cy = std::min<LONG>(size.cy, available.Height());
    CRect rect = available;
    // The dock bar takes a strip as thick as its rows on its own side and shrinks the remaining
    // rectangle for later bars and the view. Two 26-pixel rows on top move layout->rect.top down
    // by 52.
    switch (GetPosition()) {
    case CTKPCommandBar::kPositionTop:
        rect.bottom = rect.top + size.cy;
        layout->rect.top += size.cy;
        layout->sizeTotal.cy += size.cy;
        break;
    case CTKPCommandBar::kPositionBottom:
        rect.top = rect.bottom - size.cy;
        layout->rect.bottom -= size.cy;
        layout->sizeTotal.cy += size.cy;
        break;
    case CTKPCommandBar::kPositionLeft:
        rect.right = rect.left + size.cx;
        layout->rect.left += size.cx;
        layout->sizeTotal.cx += size.cx;
        break;
    default:
        rect.left = rect.right - size.cx;
        layout->rect.right -= size.cx;
        layout->sizeTotal.cx += size.cx;
        break;
    }
    AfxRepositionWindow(layout, m_hWnd, &rect);
    Invalidate(FALSE);
    return 0;
}

// ---- painting and mouse ----

BOOL CTKPDockBar::OnEraseBkgnd(CDC*)
{
    // No erase is needed, since OnPaint fills the whole client area through the paint manager.
    return TRUE;
}

void CTKPDockBar::OnPaint()
{
    CPaintDC dc(this);
    if (CTKPPaintManager* paintManager = m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager() : nullptr)
        paintManager->FillDockBar(&dc, this);
}

LRESULT CTKPDockBar::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if (CTKPPaintManager* paintManager = m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager() : nullptr)
        paintManager->FillDockBar(dc, this);
    if ((lParam & PRF_CHILDREN) == 0)
        return 0;
    // Each visible child is printed at its own offset by moving the viewport origin. The DC is
    // saved and restored around each child, so one child's origin never carries over to the next.
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        CRect rect;
        ::GetWindowRect(child, &rect);
        ScreenToClient(&rect);
        const int saved = ::SaveDC(dc->GetSafeHdc());
        ::SetViewportOrgEx(dc->GetSafeHdc(), rect.left, rect.top, nullptr);
        ::SendMessageW(child, WM_PRINT, wParam, PRF_CLIENT | PRF_NONCLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
        ::RestoreDC(dc->GetSafeHdc(), saved);
    }
    return 0;
}

void CTKPDockBar::OnRButtonDown(UINT, CPoint point)
{
    ClientToScreen(&point);
    // A right click opens the command bars' context menu at the screen point.
    if (m_pCommandBars != nullptr)
        m_pCommandBars->ContextMenu(0, point);
}
