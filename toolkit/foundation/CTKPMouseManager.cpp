/*
 * Tracks a thread's open command bars and closes them on clicks outside them. The thread's mouse
 * hook feeds MouseHookProc, which hands each message to OnMouseHook. That swallows an ignored
 * button-up and repeated moves, records the point, and calls ProcessMouseClick while bars are
 * tracked. ProcessMouseClick walks a newest-first snapshot, leaves clicks on a bar or a visible
 * trusted window alone, and otherwise forwards moves or closes bars through EndTrackingOf.
 * Separately, TrackMouseLeave and a 50 ms timer post WM_MOUSELEAVE once the pointer leaves the
 * watched window.
 */
#include "CTKPMouseManager.h"
#include "CCursorSource.h"
#include "CTKPTrackedBar.h"
#include "TKWindowHelpers.h"

#include <algorithm>

namespace {

THREAD_LOCAL(CTKPMouseManager, g_threadMouseManager)

POINT g_lastHookPoint = {0, 0};

bool IsMouseMove(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE;
}

}  // namespace

CTKPMouseManager* GetThreadMouseManager()
{
    return g_threadMouseManager.GetData();
}

BOOL IsTopOwnerForeground(HWND hwnd)
{
    return IsTopLevelWindowActive(hwnd);
}

POINT CTKPMouseManager::GetLastHookPoint()
{
    return g_lastHookPoint;
}

void CTKPMouseManager::SetLastHookPoint(POINT point)
{
    g_lastHookPoint = point;
}

CTKPMouseManager::CTKPMouseManager()
{
    m_hMouseHook = SetWindowsHookExW(WH_MOUSE, &MouseHookProc, nullptr, GetCurrentThreadId());
}

CTKPMouseManager::~CTKPMouseManager()
{
    if (m_hMouseHook != nullptr)
        UnhookWindowsHookEx(m_hMouseHook);
    if (m_hWatchedWindow != nullptr && IsWindow(m_hWatchedWindow))
        KillTimer(m_hWatchedWindow, kMouseLeaveTimerId);
}

BOOL CTKPMouseManager::IsTracked(const CTKPTrackedBar* bar) const
{
    return std::find(m_trackedBars.begin(), m_trackedBars.end(), bar) != m_trackedBars.end();
}

void CTKPMouseManager::AddTrackedBar(CTKPTrackedBar* bar)
{
    if (bar == nullptr)
        return;
    // When the first bar opens, a different current bar loses its selection.
    if (m_trackedBars.empty() && m_pCurrentBar != nullptr && m_pCurrentBar != bar)
        m_pCurrentBar->ClearSelection();
    if (!IsTracked(bar))
        m_trackedBars.push_back(bar);
}

void CTKPMouseManager::RemoveTrackedBar(CTKPTrackedBar* bar)
{
    auto found = std::find(m_trackedBars.begin(), m_trackedBars.end(), bar);
    if (found != m_trackedBars.end()) {
        m_trackedBars.erase(found);
        if (m_trackedBars.empty()) {
            // The windows below the closed bars get a fresh mouse move; none when the pointer
            // cannot be read (a move to (0, 0) would carry the user's pointer away).
            CCursorSource& cursor = CCursorSource::Current();
            POINT at = {0, 0};
            if (cursor.Read(at))
                cursor.MoveTo(at);
        }
    }
    // Reset on every call, even for a bar that was not tracked.
    m_bIgnoreNextButtonUp = FALSE;
}

void CTKPMouseManager::EndTrackingOf(CTKPTrackedBar* bar)
{
    bar->EndTracking();
    // A bar that does not leave the list by itself must not keep the close loops turning.
    if (IsTracked(bar))
        RemoveTrackedBar(bar);
}

void CTKPMouseManager::CloseTrackedBars()
{
    // Oldest first; the loop ends because every round takes the front bar out of the list.
    while (!m_trackedBars.empty())
        EndTrackingOf(m_trackedBars.front());
}

void CTKPMouseManager::LockTrackedBars(BOOL lock)
{
    for (CTKPTrackedBar* bar : m_trackedBars)
        bar->m_nHoldCount += lock ? 1 : -1;
}

void CTKPMouseManager::CloseUnheldTrackedBars()
{
    // Acts only while the oldest bar is held; then each tracked bar whose hold count is exactly 0
    // is closed and the held ones stay.
    if (m_trackedBars.empty() || m_trackedBars.front()->m_nHoldCount <= 0)
        return;
    const CTrackArray bars(m_trackedBars);
    for (CTKPTrackedBar* bar : bars) {
        if (IsTracked(bar) && bar->m_nHoldCount == 0)
            EndTrackingOf(bar);
    }
}

BOOL CTKPMouseManager::IsInputLockedFor(const CTKPTrackedBar* bar) const
{
    if (m_trackedBars.empty())
        return FALSE;
    // While bars are tracked, input counts as locked for a null bar, a held bar or a bar not in
    // the list; with none tracked it is never locked.
    return bar == nullptr || bar->m_nHoldCount > 0 || !IsTracked(bar);
}

void CTKPMouseManager::AddTrustedWindow(HWND hwnd)
{
    if (std::find(m_trustedWindows.begin(), m_trustedWindows.end(), hwnd) == m_trustedWindows.end())
        m_trustedWindows.push_back(hwnd);
}

void CTKPMouseManager::RemoveTrustedWindow(HWND hwnd)
{
    m_trustedWindows.erase(std::remove(m_trustedWindows.begin(), m_trustedWindows.end(), hwnd), m_trustedWindows.end());
}

void CTKPMouseManager::TrackMouseLeave(HWND hwnd)
{
    if (hwnd == m_hWatchedWindow)
        return;
    const HWND previous = m_hWatchedWindow;
    if (previous != nullptr && IsWindow(previous)) {
        KillTimer(previous, kMouseLeaveTimerId);
        // Sent rather than posted, so the previous window handles the leave before the new window
        // is watched.
        SendMessageW(previous, WM_MOUSELEAVE, 0, 0);
    }
    m_hWatchedWindow = hwnd;
    if (hwnd != nullptr)
        SetTimer(hwnd, kMouseLeaveTimerId, kMouseLeaveInterval, &MouseLeaveTimerProc);
}

void CTKPMouseManager::OnMouseLeaveTimer(HWND hwnd)
{
    // A timer still running on a window that is no longer watched is killed without a leave
    // message.
    if (hwnd != m_hWatchedWindow) {
        KillTimer(hwnd, kMouseLeaveTimerId);
        return;
    }
    if (!IsWindow(hwnd)) {
        m_hWatchedWindow = nullptr;
        return;
    }
    POINT cursor = {};
    RECT rect = {};
    cursor = CCursorSource::Current().Position();
    GetWindowRect(hwnd, &rect);
    const bool inside = PtInRect(&rect, cursor) != FALSE;
    // A child window keeps the pointer only while its top owner is in the foreground; top-level
    // and popup windows need only the pointer inside.
    const bool eligible = GetParent(hwnd) == nullptr || (GetWindowLongW(hwnd, GWL_STYLE) & WS_POPUP) != 0 ||
                          IsTopOwnerForeground(hwnd);
    if (inside && eligible)
        return;
    KillTimer(hwnd, kMouseLeaveTimerId);
    m_hWatchedWindow = nullptr;
    PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
}

void CALLBACK CTKPMouseManager::MouseLeaveTimerProc(HWND hwnd, UINT, UINT_PTR, DWORD)
{
    try {
        GetThreadMouseManager()->OnMouseLeaveTimer(hwnd);
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
}

void CTKPMouseManager::ProcessMouseClick(UINT message, POINT point)
{
    const HWND under = WindowFromPoint(point);
    const CTrackArray bars(m_trackedBars.rbegin(), m_trackedBars.rend());
    for (CTKPTrackedBar* bar : bars) {
        const HWND barWindow = bar->GetTrackedWindow();
        if (barWindow == nullptr || !IsTracked(bar))
            continue;
        // A hit of 1 counts as inside; any hit other than -2 also counts when the window under the
        // point is a child of the bar's window.
        const int hit = bar->HitTestScreenPoint(point.x, point.y);
        const bool contains = hit == 1 || (hit != -2 && under != nullptr && IsChild(barWindow, under));
        if (!contains)
            continue;
        // A press inside a held bar closes the bars that are not held; clearing the last hook
        // point keeps the next move from being dropped as a repeat.
        if (bar->m_nHoldCount > 0 && !IsMouseMove(message) && !m_bIgnoreNextButtonUp) {
            CloseUnheldTrackedBars();
            g_lastHookPoint = POINT{0, 0};
        }
        return;
    }
    // A point inside any visible trusted window leaves the bars open.
    for (HWND trusted : m_trustedWindows) {
        RECT rect;
        if (IsWindow(trusted) && IsWindowVisible(trusted) && GetWindowRect(trusted, &rect) && PtInRect(&rect, point))
            return;
    }
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        for (CTKPTrackedBar* bar : bars) {
            if (!IsTracked(bar) || bar->m_nHoldCount > 0 || bar->GetTrackedWindow() == nullptr)
                continue;
            POINT client = point;
            ScreenToClient(bar->GetTrackedWindow(), &client);
            bar->OnMouseMove(0, CPoint(client));
        }
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        // A left button-up closes the bars only while the lock count is not above 0; any
        // button-down closes them regardless.
        if (m_nLockCount <= 0)
            CloseTrackedBars();
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        CloseTrackedBars();
        break;
    default:
        break;
    }
}

bool CTKPMouseManager::OnMouseHook(UINT message, POINT point)
{
    // A new left or right press cancels a pending ignore, so only a button-up with no such press
    // since SetIgnoreNextButtonUp is swallowed.
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
        m_bIgnoreNextButtonUp = FALSE;
    if ((message == WM_LBUTTONUP || message == WM_NCLBUTTONUP) && m_bIgnoreNextButtonUp) {
        m_bIgnoreNextButtonUp = FALSE;
        return true;
    }
    // While bars are tracked, a move at the same point as the previous hooked message is
    // swallowed.
    if (!m_trackedBars.empty() && IsMouseMove(message) && point.x == g_lastHookPoint.x &&
        point.y == g_lastHookPoint.y)
        return true;
    g_lastHookPoint = point;
    if (!m_trackedBars.empty())
        ProcessMouseClick(message, point);
    return false;
}

LRESULT CALLBACK CTKPMouseManager::MouseHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    CTKPMouseManager* manager = g_threadMouseManager.GetDataNA();
    const MOUSEHOOKSTRUCT* record = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    if (code == HC_ACTION && manager != nullptr && record != nullptr) {
        try {
            // Returning nonzero from a mouse hook keeps the message from its window; exceptions
            // are traced so none leaves the hook procedure.
            if (manager->OnMouseHook(static_cast<UINT>(wParam), record->pt))
                return 1;
        } catch (...) {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
    }
    return CallNextHookEx(manager != nullptr ? manager->m_hMouseHook : nullptr, code, wParam, lParam);
}
