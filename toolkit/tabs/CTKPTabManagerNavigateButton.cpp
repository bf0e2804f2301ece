/*
 * Places and runs the scroll and close buttons at the far end of a tab header. Reposition cuts
 * each shown button off the header's end. Draw paints the colour set's face and then the subclass
 * glyph, and the mouse methods track the hot and pressed states. PerformClick runs a modal capture
 * loop: OnExecute(TRUE) repeats while the button is held, and OnExecute(FALSE) follows a release
 * inside it. Most methods use m_manager with no null check, so the manager must be set and outlive
 * the button.
 */
#include "CTKPTabManagerNavigateButton.h"
#include "CCursorSource.h"

#include "CTKPResourceManager.h"
#include "CTKPTabManager.h"
#include "CColorSet.h"
#include "CTKPTabPaintManager.h"
#include "CTKPTickSource.h"

#include <windowsx.h>

namespace {
// Hover time of 0: only the leave notice is wanted.
void RequestMouseLeave(HWND window)
{
    if (window == nullptr)
        return;
    // Asks for one mouse-leave notice, so the hot state can be cleared when the pointer leaves.
    // Win32 ends the tracking after the notice, so it is requested again each time the button
    // turns hot.
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, window, 0};
    ::TrackMouseEvent(&track);
}
} // namespace

CTKPTabManagerNavigateButton::CTKPTabManagerNavigateButton(CTKPTabManager* manager, UINT id, int showMode,
                                                           UINT tooltipId)
    : m_id(id), m_showMode(showMode), m_manager(manager)
{
    // With no resource manager on this thread, the tooltip stays empty.
    if (CTKPResourceManager* resources = GetThreadResourceManager())
        resources->LoadString(&m_tooltip, tooltipId);
}

BOOL CTKPTabManagerNavigateButton::IsHorizontal() const
{
    const int position = m_manager->GetPosition();
    return position == CTKPTabManager::kPositionTop || position == CTKPTabManager::kPositionBottom;
}

BOOL CTKPTabManagerNavigateButton::IsNeeded(const CRect&) const
{
    return m_manager->IsNavigateButtonVisible(this);
}

// kShowNever and any unlisted mode return FALSE.
BOOL CTKPTabManagerNavigateButton::TakesRoomBeforeFitting() const
{
    // Arrows in mode 1 appear only after fitting, when the tabs overflow; the close button's
    // visibility is known before.
    return m_showMode == kShowAlways || (m_showMode == kShowWhenNeeded && m_id == CTKPTabManager::kButtonClose &&
                                         m_manager->IsNavigateButtonVisible(this));
}

void CTKPTabManagerNavigateButton::Reposition(CRect& header, const CRect& fullHeader)
{
    // Mode 1 is tested against the unreduced header, so buttons placed earlier do not change the
    // answer.
    const BOOL shown = m_showMode == kShowAlways || (m_showMode == kShowWhenNeeded && IsNeeded(fullHeader));
    if (!shown) {
        m_rect.SetRectEmpty();
        return;
    }
    if (IsHorizontal()) {
        // Centres the button across the row at the right end. For example, header top 0, bottom 24
        // and height 15 give halfHeight 7, bottom 12 + 7 = 19 and top 4. The right edge then moves
        // left by the width, so the next button lands to its left.
        const int halfHeight = m_height / 2;
        const int bottom = (header.top + header.bottom) / 2 + halfHeight;
        m_rect.SetRect(header.right - m_width, bottom - m_height, header.right, bottom);
        header.right -= m_width;
    } else {
        // Vertical rows centre the button across the row at the bottom end and raise the header's
        // bottom by its height.
        const int halfWidth = m_width / 2;
        const int left = (header.left + header.right) / 2 - halfWidth;
        m_rect.SetRect(left, header.bottom - m_height, left + m_width, header.bottom);
        header.bottom -= m_height;
    }
}

void CTKPTabManagerNavigateButton::Draw(CDC* dc)
{
    // An empty rectangle, which Reposition gives a hidden button, draws nothing.
    if (m_rect.IsRectEmpty())
        return;
    CTKPTabPaintManager* paintManager = m_manager->GetPaintManager();
    CRect rect = m_rect;
    if (paintManager != nullptr)
        paintManager->GetColorSet()->FillNavigateButton(dc, this, rect);
    DrawEntry(dc, rect);
}

void CTKPTabManagerNavigateButton::SetPressed(BOOL pressed)
{
    // Redraws only on a real change in the truth value, and only over the button's own rectangle.
    if ((pressed != FALSE) == (m_pressed != FALSE))
        return;
    m_pressed = pressed;
    m_manager->RedrawControl(m_rect, FALSE);
}

void CTKPTabManagerNavigateButton::PerformClick(HWND window, CPoint point)
{
    // Does not start while any window holds the capture, which includes a press loop that is
    // already running.
    if (::GetCapture() != nullptr || !m_enabled || window == nullptr)
        return;
    const BOOL clicked = RunPressLoop(window, point);
    if (::GetCapture() == window)
        ::ReleaseCapture();
    m_pressed = FALSE;
    // The pointer may have left during the loop, so the hot state is worked out again from the
    // live cursor.
    CPoint cursor = CCursorSource::Current().Position();
    ::ScreenToClient(window, &cursor);
    PerformMouseMove(window, cursor);
    m_manager->RedrawControl(nullptr, FALSE);
    // The final click runs only after the capture is released and the pressed state is cleared.
    if (clicked)
        OnExecute(FALSE);
}

BOOL CTKPTabManagerNavigateButton::RunPressLoop(HWND window, CPoint point)
{
    ::SetCapture(window);
    DWORD lastStep = CTKPTickSource::Current().Now();
    for (;;) {
        // The first repeat comes once more than kRepeatMs has passed. m_enabled is checked before
        // each step, so a step that disables the button stops the repeats. Subtracting DWORD ticks
        // stays correct across a tick-count wrap.
        while (m_enabled && CTKPTickSource::Current().Now() - lastStep > kRepeatMs) {
            lastStep = CTKPTickSource::Current().Now();
            OnExecute(TRUE);
        }
        // The pressed look follows whether the last point lies inside the button, so dragging out
        // of it shows the button released.
        SetPressed(m_rect.PtInRect(point));
        // Losing the capture to another window ends the loop with no click.
        if (::GetCapture() != window)
            return FALSE;
        MSG msg;
        // With no message waiting, the loop sleeps for up to one repeat period or until input
        // arrives, so the repeats keep pace without spinning.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kRepeatMs, QS_ALLINPUT);
            continue;
        }
        // GetMessage returns 0 for WM_QUIT. The quit is posted again so the outer message loop
        // still sees it.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return FALSE;
        }
        // A release counts as a click only inside the button, and a cancel never does. Moves and
        // other messages keep the loop running.
        switch (CTKPTabManager::DispatchCaptureMessage(msg, point)) {
        case CTKPTabManager::kCaptureRelease: return m_rect.PtInRect(point);
        case CTKPTabManager::kCaptureCancel: return FALSE;
        case CTKPTabManager::kCaptureMove:
        case CTKPTabManager::kCaptureOther: break;
        }
    }
}

void CTKPTabManagerNavigateButton::PerformMouseMove(HWND window, CPoint point)
{
    // Entering sets the hot state only for an enabled button, while leaving always clears it.
    const BOOL inside = m_rect.PtInRect(point);
    if (m_hot && !inside) {
        m_hot = FALSE;
        m_manager->RedrawControl(m_rect, TRUE);
    } else if (!m_hot && inside && m_enabled) {
        m_hot = TRUE;
        m_manager->RedrawControl(m_rect, FALSE);
        RequestMouseLeave(window);
    }
}
