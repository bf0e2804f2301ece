/*
 * Runs a modal drag of one control onto command bars in customize mode. DoDragDrop captures the
 * mouse, pumps messages through a modal loop guard and turns each message into continue, drop or
 * cancel. Bars added with Register are the possible targets: HitTest picks the one under the
 * cursor, calls its enter, over and leave handlers, and keeps the bar that accepted in m_pTarget.
 * The Ctrl key and the copyOnly flag choose between copy and move, shown by one of three loaded
 * cursors. m_pControl is non-null only while a drag runs, so a second DoDragDrop during a drag is
 * refused.
 */
#include "CTKPCustomizeDropSource.h"
#include "CCursorSource.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPModalLoopGuard.h"
#include "CTKPResourceManager.h"
#include <algorithm>
#include <windowsx.h>

// Cursors are loaded once; one that fails to load is null, and UpdateCursor then falls back to the
// system no-entry cursor.
CTKPCustomizeDropSource::CTKPCustomizeDropSource(CTKPCommandBars* commandBars)
    : m_pCommandBars(commandBars),
      m_hCursorCopy(GetThreadResourceManager()->LoadCursor(kCopyCursor)),
      m_hCursorMove(GetThreadResourceManager()->LoadCursor(kMoveCursor)),
      m_hCursorNoDrop(GetThreadResourceManager()->LoadCursor(kNoDropCursor))
{
}

CTKPCustomizeDropSource::~CTKPCustomizeDropSource() = default;

void CTKPCustomizeDropSource::Register(CTKPCommandBar* bar)
{
    // A bar already registered is not added again, so each bar is tested at most once per move.
    if (bar != nullptr && std::find(m_targets.begin(), m_targets.end(), bar) == m_targets.end())
        m_targets.push_back(bar);
}

void CTKPCustomizeDropSource::Unregister(CTKPCommandBar* bar)
{
    m_targets.erase(std::remove(m_targets.begin(), m_targets.end(), bar), m_targets.end());
    // Clearing the current target means no leave call ever reaches a bar that has been
    // unregistered.
    if (m_pTarget == bar)
        m_pTarget = nullptr;
}

UINT CTKPCustomizeDropSource::CursorFor(BOOL hasTarget, BOOL copy)
{
    if (!hasTarget)
        return kNoDropCursor;
    return copy ? kCopyCursor : kMoveCursor;
}

HWND CTKPCustomizeDropSource::GetCaptureWindow() const
{
    // The capture window is chosen in this order: the customize sheet, the control's own bar, then
    // the command bars' site. This needs m_pControl to be set already.
    CWnd* sheet = m_pCommandBars != nullptr ? m_pCommandBars->GetCustomizeSheet() : nullptr;
    if (sheet != nullptr && sheet->GetSafeHwnd() != nullptr)
        return sheet->GetSafeHwnd();
    if (m_pControl->GetParent() != nullptr && m_pControl->GetParent()->GetSafeHwnd() != nullptr)
        return m_pControl->GetParent()->GetSafeHwnd();
    CWnd* site = m_pCommandBars != nullptr ? m_pCommandBars->GetSite() : nullptr;
    return site != nullptr ? site->GetSafeHwnd() : nullptr;
}

int CTKPCustomizeDropSource::DoDragDrop(CTKPControl* control, BOOL copyOnly)
{
    // A null control, or a drag already running, returns at once and changes nothing.
    if (control == nullptr || m_pControl != nullptr)
        return kDragCancelled;
    m_pControl = control;
    m_pControl->InternalAddRef();   // the drop may take the control off its bar
    m_pTarget = nullptr;
    m_bMove = FALSE;
    m_bMoved = FALSE;
    m_bCopyOnly = copyOnly;
    m_ptStart = CCursorSource::Current().Position();
    const HWND captureWindow = GetCaptureWindow();
    if (captureWindow != nullptr)
        ::SetCapture(captureWindow);

    int result = kDragCancelled;
    {
        CTKPModalLoopGuard guard(captureWindow);
        MSG message = {};
        while (guard.Pump(message)) {
            // Messages that end the drag are consumed here; all others go on to be dispatched
            // inside HandleMessage.
            const Step step = HandleMessage(message);
            if (step == kDrop) {
                result = Drop(ScreenPoint(message));
                break;
            }
            if (step == kCancel)
                break;
        }
        // A target still set here, after a cancel or a loop that ended, gets its leave call. After
        // a drop, Drop has already cleared it.
        LeaveTarget();
        guard.ReleaseCapture();
    }
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    CTKPControl* dragged = m_pControl;
    m_pControl = nullptr;
    // Released last, after every callback that may use the control has run.
    dragged->InternalRelease();
    return result;
}

CPoint CTKPCustomizeDropSource::ScreenPoint(const MSG& message)
{
    CPoint point(GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam));
    // A message with no window is assumed to carry screen coordinates already; the signed macros
    // keep negative positions on monitors left of or above the primary one.
    if (message.hwnd != nullptr)
        ::ClientToScreen(message.hwnd, &point);
    return point;
}

CTKPCustomizeDropSource::Step CTKPCustomizeDropSource::HandleMessage(const MSG& message)
{
    switch (message.message) {
    case WM_KEYDOWN:
        if (message.wParam == VK_ESCAPE)
            return kCancel;
        // Ctrl switches to copy only during a move, and releasing it switches back to move.
        if (message.wParam == VK_CONTROL && m_bMove)
            SetCopyMode(TRUE);
        return kContinue;
    case WM_KEYUP:
        if (message.wParam == VK_CONTROL)
            SetCopyMode(FALSE);
        return kContinue;
    case WM_MOUSEMOVE:
        OnMove(ScreenPoint(message), (message.wParam & MK_CONTROL) != 0, (message.wParam & MK_LBUTTON) != 0);
        // A move with the left button no longer down means the release happened where this loop
        // did not see it, so it counts as a drop.
        return (message.wParam & MK_LBUTTON) != 0 ? kContinue : kDrop;
    case WM_LBUTTONUP:
        return kDrop;
    case WM_RBUTTONDOWN:
        return kCancel;
    default:
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
        return kContinue;
    }
}

void CTKPCustomizeDropSource::OnMove(CPoint screen, BOOL controlDown, BOOL buttonDown)
{
    if (!m_bMoved) {
        m_bMoved = TRUE;
        // The control's own bar lets go of it: its popup closes and its selection clears.
        CTKPCommandBar* own = m_pControl->GetParent();
        if (own != nullptr && own->GetSafeHwnd() != nullptr) {
            CPoint inBar = screen;
            own->ScreenToClient(&inBar);
            DROPEFFECT effect = DROPEFFECT_MOVE;
            m_pControl->OnCustomizeDragOver(m_pControl, inBar, effect);
        }
    }
    // The mode is taken from each move's Ctrl flag, which overrides any key messages seen before
    // it.
    m_bMove = !controlDown;
    // Without the button down there is no hit test; the drop that follows does its own.
    if (buttonDown)
        HitTest(screen);
    UpdateCursor();
}

void CTKPCustomizeDropSource::SetCopyMode(BOOL copy)
{
    m_bMove = !copy;
    UpdateCursor();
}

void CTKPCustomizeDropSource::UpdateCursor() const
{
    // The cursor shows copy when Ctrl is held or the drag is copy-only, move otherwise, and
    // no-drop when there is no target.
    const UINT id = CursorFor(m_pTarget != nullptr, !m_bMove || m_bCopyOnly);
    HCURSOR cursor = id == kCopyCursor ? m_hCursorCopy : id == kMoveCursor ? m_hCursorMove : m_hCursorNoDrop;
    ::SetCursor(cursor != nullptr ? cursor : ::LoadCursorW(nullptr, IDC_NO));
}

CTKPCommandBar* CTKPCustomizeDropSource::FindTarget(CPoint screen) const
{
    // Bars are tried from the last registered to the first; the first visible one whose window
    // rectangle holds the point is the target.
    for (auto it = m_targets.rbegin(); it != m_targets.rend(); ++it) {
        const HWND window = (*it)->GetSafeHwnd();
        CRect rect;
        if (window != nullptr && ::IsWindowVisible(window) && ::GetWindowRect(window, &rect) && rect.PtInRect(screen))
            return *it;
    }
    return nullptr;
}

void CTKPCustomizeDropSource::HitTest(CPoint screen)
{
    CTKPCommandBar* bar = FindTarget(screen);
    if (bar == nullptr) {
        LeaveTarget();
        return;
    }
    CPoint client = screen;
    bar->ScreenToClient(&client);
    if (bar == m_pTarget) {
        // This reports copy whenever Ctrl is held or the drag is copy-only.
        bar->OnCustomizeDragOver(m_pControl, client, m_bMove && !m_bCopyOnly ? DROPEFFECT_MOVE : DROPEFFECT_COPY);
        return;
    }
    LeaveTarget();
    // When the new bar refuses, m_pTarget stays null, so the next move offers the control to it
    // again.
    if (bar->OnCustomizeDragEnter(m_pControl, client) != DROPEFFECT_NONE)
        m_pTarget = bar;
}

void CTKPCustomizeDropSource::LeaveTarget()
{
    if (m_pTarget != nullptr)
        m_pTarget->OnCustomizeDragLeave();
    m_pTarget = nullptr;
}

int CTKPCustomizeDropSource::Drop(CPoint screen)
{
    // A press and release with no move between them drops nothing.
    if (!m_bMoved)
        return kDragCancelled;
    HitTest(screen);
    CTKPCommandBar* target = m_pTarget;
    if (target == nullptr)
        return kDragNone;
    // The target is cleared before the drop call, so the LeaveTarget at the end of DoDragDrop
    // sends no leave call to the bar that took the drop.
    m_pTarget = nullptr;
    const BOOL copy = !m_bMove || m_bCopyOnly;
    DROPEFFECT effect = copy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    CPoint client = screen;
    target->ScreenToClient(&client);
    target->OnCustomizeDrop(m_pControl, client, effect);
    // A control put back on its own place stays where it is: nothing was copied or moved.
    if (effect == DROPEFFECT_NONE)
        return kDragCancelled;
    return copy ? kDragCopied : kDragMoved;
}
