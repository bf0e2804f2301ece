/*
 * A push button. A mouse click on a normal bar runs a modal press loop, a click on a popup bar
 * executes on button release, and a keyboard click executes at once. TrackPress selects and
 * presses the button, captures the mouse on the bar and hands messages to PressLoop until the left
 * button comes up. Moving off the rectangle unpresses the button and moving back presses it again.
 * With a repeat interval, the command runs once at the start and on each timer tick while the
 * button is selected, and the release then executes nothing.
 */
#include "CTKPControlButton.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPModalLoopGuard.h"
#include "CTKPPropExchange.h"

IMPLEMENT_SERIAL(CTKPControlButton, CTKPControl, VERSIONABLE_SCHEMA | 0x15)

CTKPControlButton::CTKPControlButton()
{
    m_controlType = tkpControlButton;
}

bool CTKPControlButton::IsOnPopupBar() const
{
    CTKPCommandBar* bar = GetParent();
    return bar && (bar->GetType() == CTKPCommandBar::kTypePopup || bar->GetPosition() == CTKPCommandBar::kPositionPopup);
}

void CTKPControlButton::OnClick(BOOL keyboard, CPoint point)
{
    if (!GetEnabled())
        return;
    CTKPCommandBar* bar = GetParent();
    // In customise mode the bar's selection and open popup are cleared before the customise
    // handling, and the command is not run.
    if (bar && bar->IsCustomizeMode()) {
        bar->SetSelected(-1);
        bar->SetPopuped(-1);
        OnCustomizeMouseDown(point);
        return;
    }
    if (keyboard) {
        OnExecute();
        return;
    }
    // On a popup bar a mouse click does nothing here; OnLButtonUp executes it instead.
    if (!IsOnPopupBar())
        TrackPress(CRect(0, 0, 0, 0));
}

void CTKPControlButton::OnLButtonUp(CPoint)
{
    if (GetEnabled() && IsOnPopupBar())
        OnExecute();
}

void CTKPControlButton::ExchangeProperties(CTKPPropExchange* px)
{
    CTKPControl::ExchangeProperties(px);
    // Before the control base carried it, the style was the button's own value.
    const int kSchemaStyleInBase = 18;
    if (px->GetSchema() < kSchemaStyleInBase)
        ExchangePropInt(px, L"Style", m_buttonStyle, 0);
}

void CTKPControlButton::Copy(CTKPControl* source, BOOL recursive)
{
    CTKPControl::Copy(source, recursive);
}

void CTKPControlButton::RunRepeat()
{
    // When NotifySite reports the execute notification as handled, no WM_COMMAND is sent.
    // Otherwise the owner window gets WM_COMMAND with the control id.
    if (!NotifySite(tkpNotifyExecute)) {
        if (CWnd* owner = GetOwnerWindow())
            owner->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetID()), 0);
    }
}

bool CTKPControlButton::PressLoop(CTKPCommandBar* bar, const CRect& rect, bool repeat)
{
    CTKPModalLoopGuard guard(bar->GetSafeHwnd(), bar->GetSafeHwnd());
    bool inside = true;   // no mouse position yet counts as inside
    bool released = false;
    MSG msg;
    while (GetParent() && guard.Pump(msg)) {
        if (msg.message == WM_LBUTTONUP) {
            released = true;
            break;
        }
        if (msg.message == WM_TIMER && msg.wParam == kPressRepeatTimerId && msg.hwnd == bar->GetSafeHwnd()) {
            if (GetSelected())
                RunRepeat();
            continue;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == bar->GetSafeHwnd()) {
            // The coordinates are cast to short so that positions left of or above the bar stay
            // negative instead of turning into large values.
            const CPoint point(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            const bool now = rect.PtInRect(point) != FALSE;
            if (now != inside) {
                inside = now;
                SetSelected(now ? tkpSelectedMouse : 0);
                SetPressed(now ? 1 : 0);
                RedrawParent(FALSE);
            }
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    guard.ReleaseCapture();
    // The command runs only after a release inside the rectangle while the button is selected, and
    // never in repeat mode. Leaving the loop because the control lost its bar or the pump stopped
    // gives false.
    return released && inside && GetSelected() && !repeat;
}

void CTKPControlButton::TrackPress(CRect rect)
{
    CTKPCommandBar* bar = GetParent();
    if (!bar || !bar->GetSafeHwnd())
        return;
    if (rect.IsRectEmpty())
        rect = GetRect();
    bar->SetSelected(GetIndex());
    SetPressed(1);
    RedrawParent(FALSE);
    // The loop dispatches other windows' messages, and the command may hide the bar: either can
    // take the control off its bar or remove the bar, so both live until the press is over.
    InternalAddRef();
    bar->InternalAddRef();
    const int interval = GetExecuteOnPressInterval();
    const bool repeat = interval > 0;
    if (repeat) {
        bar->SetTimer(kPressRepeatTimerId, static_cast<UINT>(interval), nullptr);
        RunRepeat();
    }
    bar->SetCapture();
    const bool execute = PressLoop(bar, rect, repeat);
    if (bar->GetSafeHwnd())
        bar->KillTimer(kPressRepeatTimerId);
    const bool popupBar = IsOnPopupBar();
    // After executing on a non-popup bar the pressed state is 2, and otherwise 0. Only state 2
    // leads to the redraw below.
    SetPressed(execute && !popupBar ? 2 : 0);
    if (GetParent() && GetSelected() && bar->GetSafeHwnd()) {
        bar->SetSelected(-1);
    }
    if (execute)
        OnExecute();
    if (GetPressed())
        RedrawParent(FALSE);
    // These release the references taken before the loop, so the control and the bar may be
    // destroyed here.
    bar->InternalRelease();
    InternalRelease();
}
