/*
 * Hosts an edit field window in a command bar and turns bar events into field actions. SetRect
 * makes the field window on the bar's window and places it after the label; SetParent,
 * SetHideFlags and OnCalcDynamicSize keep it placed and shown. SetFocused holds a lock on the
 * thread's mouse manager while the field has the focus, so OnMouseLeave keeps the selection. Spin
 * buttons change the number in the text through SpinStep, either once per arrow key or repeatedly
 * while TrackSpin runs its own message loop. The text, hint and window calls are left to the
 * m_field helper.
 */
#include "CTKPControlEdit.h"
#include <climits>
#include "CTKPCommandBar.h"
#include "CTKPControls.h"
#include "CTKPModalLoopGuard.h"
#include "CTKPMouseManager.h"
#include "CTKPPaintManager.h"
#include "CTKPPropExchange.h"

// Schema 0x15 is 21, which is above every schema gate in ExchangeProperties and in the field's
// edit-style gate.
IMPLEMENT_SERIAL(CTKPControlEdit, CTKPControl, VERSIONABLE_SCHEMA | 0x15)

namespace {

// The field window sits 4 pixels in from the left after the label. On the right it sits 3 pixels
// in, or 20 with spin buttons, which leaves room for the 17-pixel buttons and their 1-pixel gap.
// It is 3 pixels in at the top and at the bottom.
const int kFieldInsetLeft = 4;
const int kFieldInsetRight = 3;
const int kFieldInsetRightSpin = 20;
const int kFieldInsetVertical = 3;
const int kSpinWidth = 17;
const int kSpinRightGap = 1;
const int kLabelGap = 5;
const int kSchemaLabelAndWidth = 6;
const int kSchemaReadOnly = 8;
const int kSchemaHint = 9;
const int kSchemaSpinButtons = 19;
// A held spin half repeats first after 530 ms and then every 100 ms. The step grows with the time
// the pointer has stayed inside the half.
const UINT kFirstSpinDelayMs = 530;
const UINT kSpinRepeatMs = 100;
const DWORD kMediumStepAfterMs = 2048;
const DWORD kLargeStepAfterMs = 5120;
const int kSmallStep = 1;
const int kMediumStep = 5;
const int kLargeStep = 20;
// Property numbers that OnActionChanging and OnActionChanged react to.
const int kActionEnabled = 0;
const int kActionVisibility = 2;
const int kActionHint = 4;
const UINT kShowFlags = SWP_NOZORDER | SWP_NOACTIVATE;

}  // namespace

CTKPControlEdit::CTKPControlEdit()
{
    m_controlType = tkpControlEdit;
    m_nWidth = kDefaultWidth;
}

CTKPControlEdit::~CTKPControlEdit()
{
    // A control destroyed while focused gives back its mouse-manager lock, so the count does not
    // stay raised. The max keeps it from going below zero.
    if (m_bFocused)
        GetThreadMouseManager()->SetLockCount(std::max(0, GetThreadMouseManager()->GetLockCount() - 1));
    m_field.DestroyObject();
}

// ---- text ----

CString CTKPControlEdit::GetEditText()
{
    // Reads the text through the field's cache. A shown hint reads as empty.
    return m_field.GetText();
}

void CTKPControlEdit::SetEditText(const CString& text)
{
    m_field.SetText(text);
    // Colours are refreshed because an empty text puts the hint in the window, and a shown hint is
    // drawn grey.
    m_field.ApplyColors(this);
}

CString CTKPControlEdit::GetEditHint() const
{
    // The own hint wins. Without one, a control with an action uses its tooltip.
    return CTKPControlEditField::HintOrTooltip(m_strEditHint, this);
}

void CTKPControlEdit::SetEditHint(const CString& hint)
{
    m_strEditHint = hint;
    // The window gets the effective hint, so a hint inherited from the tooltip shows as well.
    m_field.SetHint(GetEditHint());
    m_field.ApplyColors(this);
}

void CTKPControlEdit::SetReadOnly(BOOL readOnly)
{
    m_bReadOnly = readOnly;
    // Without a window, SetRect applies the flag when it makes the window.
    if (m_field.HasWindow())
        m_field.GetWindow()->SetReadOnly(readOnly);
}

void CTKPControlEdit::EnableShellAutoComplete(int flags)
{
    m_field.m_nShellAutoCompleteFlags = flags;
    // A flag value of zero leaves any running auto-complete in place. Only a non-zero value
    // rebuilds it.
    if (flags != 0)
        m_field.ApplyShellAutoComplete();
}

// ---- spin steps ----

int CTKPControlEdit::ParseInteger(const CString& text)
{
    // Skips leading blanks and tabs, takes one optional sign, then reads digits up to the first
    // non-digit. "  -12px" gives -12, and an empty or digit-less text gives 0.
    int i = 0;
    const int length = text.GetLength();
    while (i < length && (text[i] == L' ' || text[i] == L'\t'))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    long long value = 0;
    for (; i < length && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // The loop runs while the value is at most INT_MAX + 1, so "-2147483648" still parses
        // exactly to INT_MIN. Once past that, the long long cannot overflow before the break, and
        // the value clamps to INT_MAX or INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;   // clamped below; more digits cannot bring it back
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

CString CTKPControlEdit::StepText(const CString& text, int step, int direction)
{
    // A step of zero or less counts as 1, and any direction becomes +1 or -1.
    if (step <= 0)
        step = 1;
    direction = direction >= 0 ? 1 : -1;
    // Adds one step, then walks in the same direction to the next multiple of the step. "7" with
    // step 5 gives 12, then 15 going up. Going down it gives 2, then 0. "-7" going up gives -2,
    // then 0.
    long long value = static_cast<long long>(ParseInteger(text)) + static_cast<long long>(step) * direction;
    while (value % step != 0)
        value += direction;
    // The limits are the largest and smallest multiples of the step that fit in an int. For step
    // 20 they are 2147483640 and -2147483640, so a clamped result stays on the step grid.
    const long long top = INT_MAX - INT_MAX % step;
    const long long bottom = INT_MIN + (-(static_cast<long long>(INT_MIN) % step));
    if (value > top)
        value = top;
    if (value < bottom)
        value = bottom;
    CString result;
    result.Format(L"%i", static_cast<int>(value));
    return result;
}

int CTKPControlEdit::StepForHoldTime(DWORD elapsedMs)
{
    // For example, 2047 ms gives 1, 2048 ms gives 5, and 5120 ms or more gives 20.
    if (elapsedMs >= kLargeStepAfterMs)
        return kLargeStep;
    if (elapsedMs >= kMediumStepAfterMs)
        return kMediumStep;
    return kSmallStep;
}

void CTKPControlEdit::SpinStep(int step, int direction)
{
    TKPNMEDITSPIN record = {};
    record.delta = step * direction;
    // The owner sees the signed delta first, and a non-zero answer cancels the step before the
    // text changes.
    if (NotifySiteEx(direction > 0 ? kNotifySpinUp : kNotifySpinDown, &record.control))
        return;
    SetEditText(StepText(GetEditText(), step, direction));
    // The execute notice follows every step that went through, so the owner sees the new value.
    NotifySite(tkpNotifyExecute);
}

CRect CTKPControlEdit::GetBuddyButtonRect() const
{
    if (!m_bSpinButtons)
        return CRect();
    // A 17-pixel column ending 1 pixel left of the control's right edge, inset 1 pixel top and
    // bottom. TrackSpin, OnClick and OnMouseMove split it into halves at its vertical middle.
    return CRect(m_rcControl.right - kSpinWidth - kSpinRightGap, m_rcControl.top + 1, m_rcControl.right - kSpinRightGap,
                 m_rcControl.bottom - 1);
}

// ---- layout ----

BOOL CTKPControlEdit::IsOnPopupBar() const
{
    return CTKPControlEditField::IsOnPopupBar(m_pParent);
}

int CTKPControlEdit::MeasureLabelWidth() const
{
    CTKPPaintManager* paintManager = GetPaintManager();
    int width = 0;
    // On a popup bar the label also covers the gripper and the popup text indent, even when no
    // caption is drawn.
    if (IsOnPopupBar() && paintManager != nullptr)
        width = paintManager->GetPopupBarGripperWidth(m_pParent) + paintManager->m_popupTextIndent;
    if (!IsCaptionVisible() || GetCaption().IsEmpty() || paintManager == nullptr)
        return width;
    const int textWidth = CTKPControlEditField::MeasureLabelText(paintManager, m_pParent, GetCaption());
    // The caption width plus a 5-pixel gap before the field.
    return width + textWidth + kLabelGap;
}

void CTKPControlEdit::SetRect(CRect rect)
{
    // The edit object must exist before any window call. A window on another bar, one with a
    // right-to-left layout or one marked for recreation is destroyed so it is made again below.
    m_field.CreateObject(this);
    HWND barWindow = m_pParent != nullptr ? m_pParent->GetSafeHwnd() : nullptr;
    m_field.DestroyStaleWindow(barWindow, m_bRecreate);
    // A layout with the same rectangle and a live window changes nothing. The same rectangle
    // without a window still goes on and makes one.
    if (rect == m_rcControl && m_field.HasWindow())
        return;
    m_rcControl = rect;
    // With no bar window the rectangle is kept, and the window is made on a later layout.
    if (barWindow == nullptr)
        return;
    if (!m_field.EnsureWindowIn(m_pParent, GetEnabled()))
        return;
    // The hint is set before PrepareWindow, so the text it puts into a new window already shows
    // the hint when the text is empty.
    m_field.SetHint(GetEditHint());
    m_field.PrepareWindow(this);
    m_field.GetWindow()->SetReadOnly(m_bReadOnly);
    PlaceWindow();
}

void CTKPControlEdit::PlaceWindow()
{
    // The label width is measured again on each placement, so a caption or style change moves the
    // field. A rectangle 10..110 without spin buttons and without a label puts the field at x 14,
    // 93 pixels wide. With spin buttons it is 76 pixels wide.
    m_nLabelWidth = MeasureLabelWidth();
    const int right = m_rcControl.right - (m_bSpinButtons ? kFieldInsetRightSpin : kFieldInsetRight);
    const int left = m_rcControl.left + m_nLabelWidth + kFieldInsetLeft;
    ::SetWindowPos(m_field.GetWindow()->GetSafeHwnd(), nullptr, left, m_rcControl.top + kFieldInsetVertical,
                   std::max(0, right - left), std::max(0, m_rcControl.Height() - 2 * kFieldInsetVertical), kShowFlags);
    ShowOrHideWindow();
}

void CTKPControlEdit::ShowOrHideWindow()
{
    if (!m_field.HasWindow())
        return;
    // The window is shown only while the control is visible and on a bar.
    const BOOL show = IsVisible() && m_pParent != nullptr;
    ::SetWindowPos(m_field.GetWindow()->GetSafeHwnd(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | kShowFlags | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void CTKPControlEdit::SetHideFlags(DWORD hideFlags)
{
    m_dwHideFlags = hideFlags;
    ShowOrHideWindow();
    // Marking the layout as changed lets the bar lay out again for the new hide state.
    MarkLayoutChanged();
}

void CTKPControlEdit::SetParent(CTKPCommandBar* parent)
{
    // Leaving a bar destroys the window. The next SetRect on the new bar makes a fresh one with
    // the new bar window as its parent.
    if (parent != m_pParent && m_field.HasWindow())
        m_field.DestroyWindow();
    CTKPControl::SetParent(parent);
}

void CTKPControlEdit::OnCalcDynamicSize(DWORD layoutFlags)
{
    // A vertically docked bar sets the vertical hide flag, and any other layout clears it. The
    // window is then shown or hidden to match the new flags.
    if (layoutFlags & tkpLayoutVertDock)
        m_dwHideFlags |= kHideVertical;
    else
        m_dwHideFlags &= ~kHideVertical;
    ShowOrHideWindow();
}

// ---- state ----

void CTKPControlEdit::SetEnabled(BOOL enabled)
{
    m_nEnabled = enabled;
    if (m_field.HasWindow())
        m_field.GetWindow()->EnableWindow(GetEnabled());
    m_field.ApplyColors(this);
    RedrawParent();
}

void CTKPControlEdit::SetSelected(int selected)
{
    CTKPControl::SetSelected(selected);
    // Losing the selection also ends the field's focus, which gives back the mouse lock.
    if (selected == 0 && m_bFocused)
        SetFocused(FALSE);
    m_field.ApplyColors(this);
}

void CTKPControlEdit::SetFocused(BOOL focused)
{
    if (focused == m_bFocused)
        return;
    CTKPMouseManager* mouse = GetThreadMouseManager();
    if (focused) {
        m_bFocused = TRUE;
        if (m_pParent != nullptr) {
            if (m_pParent->GetTrackingMode() == CTKPCommandBar::kTrackingOff)
                m_pParent->SetTrackingMode(CTKPCommandBar::kTrackingKeyboard, FALSE, TRUE);
            m_pParent->SetSelected(m_nIndex, tkpSelectedKeyboard);
        }
        // While the lock count is above zero, OnMouseLeave keeps the control selected. Each gain
        // adds one and each loss takes one off, never going below zero.
        mouse->SetLockCount(mouse->GetLockCount() + 1);
        NotifySite(EN_SETFOCUS);
    } else {
        m_bFocused = FALSE;
        // The focus moves back to the site window only when the field window really holds it. A
        // loss of focus to another window leaves that focus alone.
        if (m_field.HasWindow() && ::GetFocus() == m_field.GetWindow()->GetSafeHwnd() && m_pParent != nullptr) {
            if (CWnd* site = m_pParent->GetSiteWindow())
                site->SetFocus();
        }
        mouse->SetLockCount(std::max(0, mouse->GetLockCount() - 1));
        NotifySite(EN_KILLFOCUS);
    }
    RedrawParent(FALSE);
}

BOOL CTKPControlEdit::IsCaptionVisible() const
{
    return CTKPControlEditField::IsLabelShown(this, m_bHasLabel);
}

BOOL CTKPControlEdit::IsEqual(CTKPControl* other) const
{
    // Only another edit control counts as equal, on top of the base checks.
    return CTKPControl::IsEqual(other) && other->IsKindOf(RUNTIME_CLASS(CTKPControlEdit));
}

void CTKPControlEdit::OnActionChanging(int property)
{
    // A shown hint is taken out of the window before the hint changes, so the old hint text is not
    // kept as the user's text. OnActionChanged then shows the new one.
    if (property == kActionHint)
        m_field.RemoveShownHint();
}

void CTKPControlEdit::OnActionChanged(int property)
{
    if (property == kActionEnabled)
        SetEnabled(m_nEnabled);
    else if (property == kActionVisibility)
        ShowOrHideWindow();
    else if (property == kActionHint)
        SetEditHint(m_strEditHint);
}

// ---- drawing ----

void CTKPControlEdit::Draw(CDC* dc)
{
    CTKPControl::Draw(dc);
    // On popup bars a 1-pixel shadow frame is drawn around the field window. It uses the window's
    // rectangle in bar client coordinates, grown by one pixel.
    if (IsOnPopupBar() && m_field.HasWindow()) {
        CRect frame;
        m_field.GetWindow()->GetWindowRect(&frame);
        m_pParent->ScreenToClient(&frame);
        frame.InflateRect(1, 1);
        dc->Draw3dRect(frame, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DSHADOW));
    }
    if (m_bSpinButtons)
        DrawSpinButtons(dc);
}

void CTKPControlEdit::DrawSpinButtons(CDC* dc)
{
    // The look draws the halves; the edit only says which one is hot or held.
    const auto half = [](int part) {
        // Maps a part number to the look's spin half. Any other value, including 0 for none, maps
        // to no half.
        return part == kPartSpinUp ? CTKPPaintManager::kSpinUp
                                   : part == kPartSpinDown ? CTKPPaintManager::kSpinDown : CTKPPaintManager::kSpinNone;
    };
    CTKPPaintManager* paintManager = GetPaintManager();
    if (paintManager != nullptr)
        paintManager->DrawEditSpinButtons(dc, GetBuddyButtonRect(), half(m_nHotPart), half(GetPressed()), GetEnabled());
}

// ---- mouse and keys ----

void CTKPControlEdit::OnClick(BOOL keyboard, CPoint point)
{
    // In customize mode a click goes to the base control, so the control can be picked and dragged
    // rather than edited.
    if (m_pParent != nullptr && m_pParent->IsCustomizeMode()) {
        CTKPControl::OnClick(keyboard, point);
        return;
    }
    // Pressing the control's key while the field already has the focus runs the command.
    if (keyboard && m_field.HasWindow() && ::GetFocus() == m_field.GetWindow()->GetSafeHwnd()) {
        OnExecute();
        return;
    }
    // A mouse click in the upper half of the buttons spins up, and one in the lower half spins
    // down. Any other click gives the field the focus.
    if (!keyboard && GetEnabled() && GetBuddyButtonRect().PtInRect(point)) {
        const CRect buddy = GetBuddyButtonRect();
        TrackSpin(point.y < buddy.top + buddy.Height() / 2 ? kPartSpinUp : kPartSpinDown);
        return;
    }
    if (m_field.HasWindow())
        m_field.GetWindow()->SetFocus();
}

void CTKPControlEdit::TrackSpin(int part)
{
    CTKPCommandBar* bar = m_pParent;
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    // Puts the bar into keyboard tracking, as focusing the field does, and selects this control,
    // so the bar keeps the control active during the loop.
    if (bar->GetTrackingMode() == CTKPCommandBar::kTrackingOff)
        bar->SetTrackingMode(CTKPCommandBar::kTrackingKeyboard, FALSE, TRUE);
    bar->SetSelected(m_nIndex, tkpSelectedKeyboard);
    const CRect buddy = GetBuddyButtonRect();
    const int middle = buddy.top + buddy.Height() / 2;
    // Only this half counts as "inside" for the repeat. Leaving it pauses stepping and shows the
    // button as released.
    const CRect half = part == kPartSpinUp ? CRect(buddy.left, buddy.top, buddy.right, middle)
                                           : CRect(buddy.left, middle, buddy.right, buddy.bottom);
    const int direction = part == kPartSpinUp ? 1 : -1;
    m_nPressed = part;
    m_nHotPart = part;
    RedrawParent(FALSE);
    // One step happens at once on the press, and the timer adds the repeats.
    SpinStep(kSmallStep, direction);

    HWND window = bar->GetSafeHwnd();
    ::SetCapture(window);
    ::SetTimer(window, kSpinTimerId, kFirstSpinDelayMs, nullptr);
    // firstTick swaps the 530 ms first delay for the 100 ms repeat. clockStart times the hold for
    // StepForHoldTime.
    bool firstTick = true;
    bool inside = true;
    DWORD clockStart = ::GetTickCount();
    {
        // The guard pumps messages until the button goes up or the loop is cancelled. Mouse moves
        // and the spin timer on the bar are handled here and everything else is dispatched as
        // usual.
        CTKPModalLoopGuard guard(window, window);
        MSG msg;
        while (guard.Pump(msg)) {
            if (msg.message == WM_LBUTTONUP)
                break;
            if (msg.message == WM_MOUSEMOVE && msg.hwnd == window) {
                const bool now = half.PtInRect(CPoint(static_cast<short>(LOWORD(msg.lParam)),
                                                      static_cast<short>(HIWORD(msg.lParam)))) != FALSE;
                // Crossing the half's edge restarts the hold clock, so re-entering starts again at
                // step 1.
                if (now != inside) {
                    inside = now;
                    clockStart = ::GetTickCount();
                    m_nPressed = inside ? part : 0;
                    RedrawParent(FALSE);
                }
                continue;
            }
            if (msg.message == WM_TIMER && msg.hwnd == window && msg.wParam == kSpinTimerId) {
                // The first tick swaps the 530 ms first delay for the 100 ms repeat. Later ticks
                // leave the timer as it is.
                if (firstTick) {
                    firstTick = false;
                    ::SetTimer(window, kSpinTimerId, kSpinRepeatMs, nullptr);
                }
                if (inside)
                    SpinStep(StepForHoldTime(::GetTickCount() - clockStart), direction);
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        // Capture is released before the timer is killed and the pressed state is cleared.
        guard.ReleaseCapture();
    }
    ::KillTimer(window, kSpinTimerId);
    m_nPressed = 0;
    RedrawParent(FALSE);
    // Tracking ends only while the bar window still exists, the bar is not a popup, and the field
    // does not hold the focus, so a focused field keeps its keyboard tracking.
    if (::IsWindow(window) && bar->GetPosition() != CTKPCommandBar::kPositionPopup && !m_bFocused)
        bar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
}

void CTKPControlEdit::OnMouseMove(CPoint point)
{
    CTKPControl::OnMouseMove(point);
    // Hot-part tracking happens only on an enabled, selected control with spin buttons.
    if (!m_bSpinButtons || !GetEnabled() || GetSelected() == 0)
        return;
    const CRect buddy = GetBuddyButtonRect();
    int hot = 0;
    // Over the buttons, the half under the pointer becomes hot. Leaving them after a spin half was
    // hot sets the hot part to 1. A redraw happens only when the value changes.
    if (buddy.PtInRect(point))
        hot = point.y < buddy.top + buddy.Height() / 2 ? kPartSpinUp : kPartSpinDown;
    else if (m_nHotPart == kPartSpinUp || m_nHotPart == kPartSpinDown)
        hot = 1;
    if (hot != m_nHotPart) {
        m_nHotPart = hot;
        RedrawParent(FALSE);
    }
}

int CTKPControlEdit::OnHookKeyDown(UINT key, LPARAM)
{
    CTKPEdit* field = m_field.GetWindow();
    // Without a field window no key is taken.
    if (!m_field.HasWindow())
        return 0;
    // Keys during an input-method composition go on unchanged.
    if (field->IsComposing())
        return CTKPCommandBar::kKeyPassOn;
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
        return 0;
    case VK_ESCAPE:
        // Escape restores the text from when the field got the focus, and drops the focus. It is
        // reported handled only on popup bars.
        m_field.SetText(m_field.GetTextAtFocus());
        SetFocused(FALSE);
        return IsOnPopupBar() ? CTKPCommandBar::kKeyHandled : 0;
    default:
        break;
    }
    // With spin buttons, Up and Down step the number by 1 and select the whole new text while the
    // field has the focus.
    if (m_bSpinButtons && (key == VK_UP || key == VK_DOWN)) {
        SpinStep(kSmallStep, key == VK_UP ? 1 : -1);
        if (::GetFocus() == field->GetSafeHwnd())
            field->SetSel(0, -1);
        return CTKPCommandBar::kKeyHandled;
    }
    // Paging and arrow keys go to a visible auto-complete list, unless Alt is held.
    const bool listKey = key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN;
    if (listKey && (::GetKeyState(VK_MENU) & 0x8000) == 0 && m_field.SendKeyToSuggestions(key))
        return CTKPCommandBar::kKeyHandled;
    // Any other key is handled if the edit window takes it as an editing key. Otherwise it is
    // passed on to the bar.
    return field->TakeEditingKey(key) ? CTKPCommandBar::kKeyHandled : CTKPCommandBar::kKeyPassOn;
}

// ---- the field's events ----

BOOL CTKPControlEdit::OnMouseLeave()
{
    // While any field holds the mouse-manager lock, leaving does not clear the selection.
    return GetThreadMouseManager()->GetLockCount() > 0 ? FALSE : CTKPControl::OnMouseLeave();
}

void CTKPControlEdit::OnFieldSetFocus()
{
    // In customize mode the field's focus does not start editing.
    if (m_pParent != nullptr && m_pParent->IsCustomizeMode())
        return;
    // The hint is removed before the text is remembered, so Escape can restore an empty text
    // rather than the hint.
    m_field.RememberTextAtFocus();
    // The bar is offered the site window as the place to return the focus to.
    m_field.OfferSiteForFocusReturn(m_pParent);
    m_field.ApplyColors(this);
    SetFocused(TRUE);
    // Selecting all and starting the auto-complete watch come last, after the control is marked
    // focused.
    m_field.SelectAllAtFocus();
}

void CTKPControlEdit::OnFieldKillFocus()
{
    // Restores the hint and colours and drops the focus, then stops the suggestion watch.
    m_field.EndFocus(this);
}

void CTKPControlEdit::OnFieldChange()
{
    // Marking the cache dirty makes the next GetText read the window.
    m_field.MarkDirty();
    // EN_CHANGE goes to the owner only for changes while the field has the focus. A change made by
    // code while it lacks the focus sends no notice.
    if (m_field.HasWindow() && ::GetFocus() == m_field.GetWindow()->GetSafeHwnd())
        NotifySite(EN_CHANGE);
    m_field.RefreshAfterChange(this);
}

void CTKPControlEdit::OnFieldDestroy()
{
    // The window text is kept in the cache, so the text survives the window being destroyed and
    // made again.
    m_field.ReadIntoCache();
}

void CTKPControlEdit::OnFieldMouseMove(CPoint point)
{
    m_field.ForwardMouseMove(m_pParent, point);
}

BOOL CTKPControlEdit::OnFieldButtonDown(UINT message, CPoint point)
{
    // Outside customize mode the field handles its own button presses.
    if (m_pParent == nullptr || !m_pParent->IsCustomizeMode())
        return FALSE;
    ::MapWindowPoints(m_field.GetWindow()->GetSafeHwnd(), m_pParent->GetSafeHwnd(), &point, 1);
    // In customize mode the press is mapped to bar coordinates. A left press becomes the control's
    // customize click, and any other press reaches the bar as a right-button press, so the field
    // never starts editing there.
    if (message == WM_LBUTTONDOWN)
        OnClick(FALSE, point);
    else
        m_pParent->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
    return TRUE;
}

// ---- saved state and copies ----

void CTKPControlEdit::ExchangeProperties(CTKPPropExchange* px)
{
    CTKPControl::ExchangeProperties(px);
    const int schema = px->GetSchema();
    // Each group of properties is read or written only from its schema on. Older profiles keep the
    // defaults shown.
    if (schema >= kSchemaLabelAndWidth) {
        ExchangePropBool(px, L"HasLabel", m_bHasLabel, FALSE);
        ExchangePropInt(px, L"Width", m_nWidth, 0);
        if (px->IsLoading())
            RequireSavedLength(m_nWidth);
    }
    if (schema >= kSchemaReadOnly)
        ExchangePropBool(px, L"ReadOnly", m_bReadOnly, FALSE);
    if (schema >= kSchemaHint) {
        ExchangePropString(px, L"EditHint", m_strEditHint, L"");
        ExchangePropInt(px, L"ShellAutoCompleteFlags", m_field.m_nShellAutoCompleteFlags, 0);
    }
    // The edit style is exchanged by the field, which has its own schema gate and check.
    m_field.ExchangeEditStyle(px);
    if (schema >= kSchemaSpinButtons)
        ExchangePropBool(px, L"ShowSpinButtons", m_bSpinButtons, FALSE);
    // After loading, the hint is shown again and auto-complete is rebuilt. Without a window the
    // rebuild only drops the old watch, and the next SetRect applies it.
    if (px->IsLoading()) {
        m_field.SetHint(GetEditHint());
        m_field.ApplyShellAutoComplete();
    }
}

void CTKPControlEdit::Copy(CTKPControl* source, BOOL recursive)
{
    // Field properties are copied only from another edit control. Copying from itself or from any
    // other type copies only the base properties.
    if (source != nullptr && source != this && source->IsKindOf(RUNTIME_CLASS(CTKPControlEdit))) {
        CTKPControlEdit* edit = static_cast<CTKPControlEdit*>(source);
        m_field.m_dwEditStyle = edit->m_field.m_dwEditStyle;
        SetEditText(edit->GetEditText());
        m_bHasLabel = edit->m_bHasLabel;
        m_bReadOnly = edit->m_bReadOnly;
        m_strEditHint = edit->m_strEditHint;
        m_field.m_nShellAutoCompleteFlags = edit->m_field.m_nShellAutoCompleteFlags;
        m_bSpinButtons = edit->m_bSpinButtons;
    }
    // The width is taken after the base copy, through the source's GetWidth.
    CTKPControl::Copy(source, recursive);
    m_nWidth = source != nullptr ? source->GetWidth() : m_nWidth;
}
