/*
 * Drives one toolbar through a mouse drag, an edge resize or a switch between docked and floating.
 * StartDrag and StartResize set m_nMode and the drag rectangles, then Track runs a captured
 * message loop that passes each new mouse position to TrackTo, which picks Move, ResizeFree or
 * ResizeFloating. Move re-docks the bar through the command bars when the point is over a dock bar
 * the bar may use; otherwise it floats the bar and keeps the floating frame on the monitor. After
 * the loop, the starting methods record the latest floating place, and ToggleDocking uses the
 * recorded docked and floating places to switch between them.
 */
#include "CTKPDockContext.h"

#include <windowsx.h>

#include "CTKPCommandBars.h"
#include "CTKPDockBar.h"
#include "CTKPModalLoopGuard.h"
#include "CTKPToolBar.h"

namespace {
const DWORD kFloatingLayout = 0x46;     // commit, MRU width, horizontal
const DWORD kResizeWidth = 0x42;        // commit, horizontal
const DWORD kResizeHeight = 0x62;       // commit, length is a height, horizontal
const DWORD kSideFlags[4] = {CTKPToolBar::kFlagDockTop, CTKPToolBar::kFlagDockBottom, CTKPToolBar::kFlagDockLeft,
                             CTKPToolBar::kFlagDockRight};

// Answers the work area of the monitor nearest the point, or the whole primary screen from its
// metrics if the monitor query fails.
CRect WorkAreaAt(CPoint point)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info))
        return CRect(info.rcWork);
    return CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}
}

CTKPDockContext::CTKPDockContext(CTKPToolBar* bar)
    : m_rectMRUDockPos(0, 0, 0, 0), m_ptMRUFloatPos(0, 0), m_rectDragStart(0, 0, 0, 0),
      m_rectDragFrame(0, 0, 0, 0), m_ptLast(0, 0), m_pBar(bar)
{
}

// Shifts the rectangle and never resizes it, so the cursor stays inside the dragged frame.
// Example: with rect (100,100,200,130) and point (250,110), x lies 50 past the right edge, so the
// result is (150,100,250,130); y is inside, so there is no vertical shift.
CRect CTKPDockContext::AdjustRectToPoint(const CRect& rect, CPoint point)
{
    CRect moved = rect;
    if (point.x < rect.left)
        moved.OffsetRect(point.x - rect.left, 0);
    else if (point.x > rect.right)
        moved.OffsetRect(point.x - rect.right, 0);
    if (point.y < rect.top)
        moved.OffsetRect(0, point.y - rect.top);
    else if (point.y > rect.bottom)
        moved.OffsetRect(0, point.y - rect.bottom);
    return moved;
}

// Each test moves the rectangle only when it lies almost wholly past one side. Example with work
// area (0,0,1920,1040) and margin 10: a rect with top 1100 moves by 1030-1100=-70, so its top
// becomes 1030 and 10 pixels stay visible. A rect that already overlaps by more than 10 pixels is
// unchanged.
CRect CTKPDockContext::KeepOnScreen(const CRect& rect, const CRect& workArea)
{
    CRect kept = rect;
    if (kept.top > workArea.bottom - kScreenMargin)
        kept.OffsetRect(0, workArea.bottom - kScreenMargin - kept.top);
    if (kept.bottom < workArea.top + kScreenMargin)
        kept.OffsetRect(0, workArea.top + kScreenMargin - kept.bottom);
    if (kept.left > workArea.right - kScreenMargin)
        kept.OffsetRect(workArea.right - kScreenMargin - kept.left, 0);
    if (kept.right < workArea.left + kScreenMargin)
        kept.OffsetRect(workArea.left + kScreenMargin - kept.right, 0);
    return kept;
}

// The position indexes kSideFlags, which follows the numbering 0 top, 1 bottom, 2 left, 3 right.
// Any value outside 0..3 is refused before indexing.
BOOL CTKPDockContext::MayDockAt(int position) const
{
    return position >= 0 && position < 4 && (m_pBar->GetFlags() & kSideFlags[position]) != 0;
}

BOOL CTKPDockContext::MayFloat() const
{
    return (m_pBar->GetFlags() & CTKPToolBar::kFlagFloat) != 0;
}

void CTKPDockContext::ProcessPendingFrameLayout()
{
    CTKPCommandBars* commandBars = m_pBar->FindCommandBars();
    if (commandBars != nullptr)
        commandBars->ProcessPendingLayout();
}

// Nothing changes if there are no command bars or they refuse to float the bar. Otherwise the
// frame takes the bar's floating size at its current top-left, then shifts to contain the cursor.
void CTKPDockContext::FloatAt(CPoint point)
{
    CTKPCommandBars* commandBars = m_pBar->FindCommandBars();
    if (commandBars == nullptr || !commandBars->FloatCommandBar(m_pBar))
        return;
    const CSize size = m_pBar->CalcDynamicLayout(0, kFloatingLayout);
    m_rectDragFrame = CRect(m_rectDragFrame.TopLeft(), size);
    m_rectDragFrame = AdjustRectToPoint(m_rectDragFrame, point);
    (void)point;
}

void CTKPDockContext::Move(CPoint point)
{
    // Both rectangles follow the cursor by the same delta. m_rectDragStart is the target offered
    // for docking and m_rectDragFrame the floating frame.
    const CSize delta = point - m_ptLast;
    m_rectDragStart.OffsetRect(delta);
    m_rectDragFrame.OffsetRect(delta);
    m_ptLast = point;
    CTKPCommandBars* commandBars = m_pBar->FindCommandBars();
    if (commandBars == nullptr)
        return;
    CTKPDockBar* dockBar = commandBars->CanDock(point, m_pBar->GetDockBar());
    if (dockBar != nullptr && MayDockAt(dockBar->GetPosition())) {
        const BOOL wasFloating = m_pBar->IsFloating();
        CTKPDockBar* previous = m_pBar->GetDockBar();
        CRect target = m_rectDragStart;
        commandBars->DockCommandBar(m_pBar, &target, dockBar);
        // The frame is laid out again only when the bar changes dock bar or leaves floating. The
        // start rectangle is then re-read from the bar's new window, so later deltas apply to
        // where the bar really is.
        if (previous != dockBar || wasFloating) {
            commandBars->RecalcFrameLayout(FALSE);
            m_pBar->GetWindowRect(&m_rectDragStart);
            m_rectDragStart = AdjustRectToPoint(m_rectDragStart, point);
            m_rectDragFrame = m_rectDragStart;
        }
        return;
    }
    // When the point is over no usable dock bar, a bar that may not float stays where it was for
    // this step.
    if (!MayFloat())
        return;
    if (!m_pBar->IsFloating())
        FloatAt(point);
    // Uses the monitor under the cursor, so a frame dragged onto another monitor is kept on that
    // one.
    m_rectDragFrame = KeepOnScreen(m_rectDragFrame, WorkAreaAt(point));
    m_pBar->SetWindowPos(nullptr, m_rectDragFrame.left, m_rectDragFrame.top, m_rectDragFrame.Width(),
                         m_rectDragFrame.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Any mode other than left, right or top moves the bottom edge. The bar, not the cursor, decides
// the final size through CalcDynamicLayout.
void CTKPDockContext::ResizeFloating(CPoint point)
{
    CRect rect = m_rectDragFrame;
    switch (m_nMode) {
    case HTLEFT: rect.left = point.x; break;
    case HTRIGHT: rect.right = point.x; break;
    case HTTOP: rect.top = point.y; break;
    default: rect.bottom = point.y; break;
    }
    const BOOL widthDrag = m_nMode == HTLEFT || m_nMode == HTRIGHT;
    // Clamped at zero, so dragging an edge past the opposite one asks for the smallest layout
    // instead of a negative length.
    const int length = std::max<int>(0, widthDrag ? rect.Width() : rect.Height());
    const CSize size = m_pBar->CalcDynamicLayout(length, widthDrag ? kResizeWidth : kResizeHeight);
    CRect window;
    m_pBar->GetWindowRect(&window);
    if (size != window.Size()) {
        CRect placed(window.TopLeft(), size);
        // A left or top drag keeps the right or bottom edge fixed. Example: window
        // (100,100,300,150) with the left edge dragged to 50 asks for width 250; if the layout
        // answers 240x60, placed starts as (100,100,340,160) and moves by -40 to (60,100,300,160).
        if (m_nMode == HTLEFT)
            placed.OffsetRect(window.right - placed.right, 0);
        if (m_nMode == HTTOP)
            placed.OffsetRect(0, window.bottom - placed.bottom);
        CRect visible;
        // A size whose rectangle would miss the work area is not applied, and m_rectDragFrame
        // keeps the last applied rectangle.
        if (visible.IntersectRect(&placed, WorkAreaAt(placed.CenterPoint()))) {
            m_pBar->SetWindowPos(nullptr, placed.left, placed.top, placed.Width(), placed.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
            m_rectDragFrame = placed;
        }
    }
    m_pBar->Invalidate(FALSE);
}

// Used for sizable bars: every edge named by the hit-test code follows the cursor, and the bar's
// own Resize applies the rectangle.
void CTKPDockContext::ResizeFree(CPoint point)
{
    CRect rect = m_rectDragFrame;
    if (m_nMode == HTLEFT || m_nMode == HTTOPLEFT || m_nMode == HTBOTTOMLEFT)
        rect.left = point.x;
    if (m_nMode == HTRIGHT || m_nMode == HTTOPRIGHT || m_nMode == HTBOTTOMRIGHT)
        rect.right = point.x;
    // Relies on the Win32 hit-test values: HTTOP, HTTOPLEFT and HTTOPRIGHT are consecutive, and so
    // are HTBOTTOM, HTBOTTOMLEFT and HTBOTTOMRIGHT.
    if (m_nMode >= HTTOP && m_nMode <= HTTOPRIGHT)
        rect.top = point.y;
    if (m_nMode >= HTBOTTOM && m_nMode <= HTBOTTOMRIGHT)
        rect.bottom = point.y;
    CRect visible;
    if (rect != m_rectDragFrame && visible.IntersectRect(&rect, WorkAreaAt(rect.CenterPoint()))) {
        m_rectDragFrame = rect;
        m_pBar->Resize(rect, m_nMode);
    }
}

// Returns FALSE without tracking when the bar has no window or some window already holds the
// capture. Callers still run their after-drag bookkeeping in that case.
BOOL CTKPDockContext::Track()
{
    HWND window = m_pBar->GetSafeHwnd();
    if (window == nullptr || ::GetCapture() != nullptr)
        return FALSE;
    ::SetCapture(window);
    // The guard ends the loop on lost capture or WM_QUIT (re-posted) and keeps the keyboard
    // manager suspended meanwhile.
    CTKPModalLoopGuard guard(window, window);
    MSG msg;
    while (guard.Pump(msg)) {
        if (msg.message == WM_LBUTTONUP || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        // Mouse moves are consumed here and not dispatched, so the bar's own mouse handlers do not
        // react during the drag.
        if (msg.message == WM_MOUSEMOVE) {
            // Where the move happened, from the message itself (relative to the capture window).
            CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            ::ClientToScreen(msg.hwnd, &point);
            if (point != m_ptLast)
                TrackTo(point);
        } else {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        // Runs after every message, so a layout queued by a dock step is applied before the next
        // move is measured.
        ProcessPendingFrameLayout();
    }
    guard.ReleaseCapture();
    return TRUE;
}

void CTKPDockContext::TrackTo(CPoint point)
{
    if (m_nMode == kModeMove)
        Move(point);
    else if (m_pBar->IsSizable())
        ResizeFree(point);
    else
        ResizeFloating(point);
}

void CTKPDockContext::StartDrag(CPoint point)
{
    // Saved before tracking because floating the bar during the drag can overwrite the docked
    // place. A drag that starts docked and ends floating restores it, so ToggleDocking can return
    // there.
    const CRect dockedRect = m_rectMRUDockPos;
    const int dockedPosition = m_uMRUDockPosition;
    const BOOL wasFloating = m_pBar->IsFloating();
    m_nMode = kModeMove;
    CRect window;
    m_pBar->GetWindowRect(&window);
    m_rectDragStart = m_rectDragFrame = AdjustRectToPoint(window, point);
    m_ptLast = point;
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    Track();
    if (m_pBar->IsFloating()) {
        m_pBar->GetWindowRect(&window);
        m_ptMRUFloatPos = window.TopLeft();
        if (!wasFloating) {
            m_rectMRUDockPos = dockedRect;
            m_uMRUDockPosition = dockedPosition;
        }
    }
}

void CTKPDockContext::StartResize(int hitCode, CPoint point)
{
    m_nMode = hitCode;
    m_ptLast = point;
    m_pBar->GetWindowRect(&m_rectDragFrame);
    Track();
    CRect window;
    m_pBar->GetWindowRect(&window);
    // Only a floating bar records its new position and its width after the resize.
    if (m_pBar->IsFloating()) {
        m_ptMRUFloatPos = window.TopLeft();
        m_pBar->SetMRUWidth(window.Width());
    }
}

BOOL CTKPDockContext::ToggleDocking()
{
    CTKPCommandBars* commandBars = m_pBar->FindCommandBars();
    if (commandBars == nullptr)
        return FALSE;
    if (m_pBar->IsFloating()) {
        // The stored rectangle is in dock-bar coordinates and is turned into screen coordinates
        // here. An empty stored rectangle passes no rectangle at all.
        CTKPDockBar* dockBar = commandBars->GetDockBar(m_uMRUDockPosition);
        if (dockBar == nullptr || !MayDockAt(m_uMRUDockPosition))
            return FALSE;
        CRect target = m_rectMRUDockPos;
        dockBar->ClientToScreen(&target);
        commandBars->DockCommandBar(m_pBar, target.IsRectEmpty() ? nullptr : &target, dockBar);
        commandBars->RecalcFrameLayout(FALSE);
        return TRUE;
    }
    if (!MayFloat())
        return FALSE;
    CPoint at = m_ptMRUFloatPos;
    // A stored position with a zero or negative coordinate counts as unset, and the bar then
    // floats where its window is now.
    if (at.x <= 0 || at.y <= 0) {
        CRect window;
        m_pBar->GetWindowRect(&window);
        at = window.TopLeft();
    }
    // Floating keeps the docked place for the way back.
    const CRect dockedRect = m_rectMRUDockPos;
    const int dockedPosition = m_uMRUDockPosition;
    if (!commandBars->FloatCommandBar(m_pBar))
        return FALSE;
    m_rectMRUDockPos = dockedRect;
    m_uMRUDockPosition = dockedPosition;
    const CSize size = m_pBar->CalcDynamicLayout(0, kFloatingLayout);
    m_pBar->SetWindowPos(nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}
