// CTKPCommandBar: its window's life and messages: the mouse and its timers, context help, the
// keyboard hook and painting.
#include "CTKPCommandBar.h"
#include "CCursorSource.h"
#include "CTKPCommandBarAnimation.h"
#include "CTKPCommandBarKeyboard.h"
#include "CTKPCommandBarKeys.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPControl.h"
#include "CTKPControlAction.h"
#include "CTKPControls.h"
#include "CTKPCustomizeDropSource.h"
#include "CTKPCustomizeSheet.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMouseManager.h"
#include "CTKPPaintManager.h"
#include "CTKPPopupBar.h"
#include "CFrameWnd.h"
#include "CTKPToolTipContext.h"

namespace {
// Sent to the site window on a right-button release over a control, carrying the client point and
// the control. A reply of 1 means the site handled it.
const UINT kMsgControlRightClick = 0x2859;
const int kBlackFramePixels = 1;
} // namespace

// WM_PRINT and WM_PRINTCLIENT share one handler. WM_INITIALUPDATE runs the delayed updates just as
// idle updates do.
BEGIN_MESSAGE_MAP(CTKPCommandBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_PRINT, OnPrintClient)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_TIMER()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_INITIALUPDATE, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

// ---- window life ----

int CTKPCommandBar::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CWnd::OnCreate(createStruct) == -1)
        return -1;
    // The bar takes its own reference on the shared tooltip context.
    if (m_pCommandBars && m_pCommandBars->GetToolTipContext()) {
        m_pToolTipContext = m_pCommandBars->GetToolTipContext();
        m_pToolTipContext->InternalAddRef();
    }
    if (m_pCommandBars && m_pCommandBars->GetDropSource())
        m_pCommandBars->GetDropSource()->Register(this);
    return 0;
}

void CTKPCommandBar::OnDestroy()
{
    // Unregistering from the drop source happens while the window still exists. Tracking ends and
    // animations are removed before the default destroy.
    if (m_pCommandBars && m_pCommandBars->GetDropSource())
        m_pCommandBars->GetDropSource()->Unregister(this);
    SetTrackingMode(kTrackingOff);
    m_pAnimation->RemoveAnimations();
    CWnd::OnDestroy();
}

void CTKPCommandBar::DestroyBar()
{
    // Tracking ends and the bar leaves both thread managers first, so no mouse or key routing
    // reaches it. The current-bar pointer is cleared so it cannot be left pointing at this bar.
    // Only after that are the controls removed and the window destroyed, when there is one.
    SetTrackingMode(kTrackingOff);
    GetThreadMouseManager()->RemoveTrackedBar(this);
    GetThreadKeyboardManager()->RemoveTrackedBar(this);
    if (GetThreadMouseManager()->GetCurrentBar() == this)
        GetThreadMouseManager()->SetCurrentBar(nullptr);
    if (m_pControls)
        m_pControls->RemoveAll();
    if (m_hWnd)
        DestroyWindow();
}

LRESULT CTKPCommandBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every message reaches the tooltip context before normal dispatch.
    if (m_pToolTipContext)
        m_pToolTipContext->RelayWindowMessage(this, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CTKPCommandBar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    ProcessDelayedUpdates();
    return 0;
}

// ---- mouse ----

void CTKPCommandBar::OnMouseMove(UINT flags, CPoint point)
{
    CTKPMouseManager* mouse = GetThreadMouseManager();
    // A bar reacts to the mouse only while tracking, as a popup, or when its top owner is in the
    // foreground.
    const bool active = m_bTracking || m_barPosition == kPositionPopup || IsTopOwnerForeground(m_hWnd);
    if (!m_hWnd || !active || mouse->IsInputLockedFor(this))
        return;
    // While other bars are tracked, a bar that is not tracking ignores the mouse unless
    // m_bTakeMouseWhileTracking is set.
    if (!mouse->GetTrackedBars().empty() && !m_bTracking && !m_bTakeMouseWhileTracking)
        return;
    if (IsCustomizeMode()) {
        // Only the control selected for customising reacts: its edges show the resize cursor.
        CTKPCommandBars* commandBars = FindCommandBars();
        CTKPControl* selected = commandBars ? commandBars->GetDragControl() : nullptr;
        if (selected && selected->GetParent() == this)
            selected->UpdateCustomizeResizeCursor(point);
        return;
    }
    // Hovering changes the selection only when no sub-popup is open, or when hover selection is
    // on.
    if (m_nPopuped == -1 || m_bHoverSelect) {
        CTKPControl* control = HitTestControl(point);
        const int index = control ? control->GetIndex() : -1;
        // A tracking bar keeps its selection when the pointer leaves its controls. The exception
        // is a popup with no open sub-popup and a zero m_nKeyboardValue, which clears it.
        const bool keep = m_bTracking && !(m_barPosition == kPositionPopup && m_nPopuped == -1 && !m_nKeyboardValue);
        if (index != -1 || !keep)
            SetSelected(index);
        if (control)
            control->OnMouseMove(point);
    }
    (void)flags;
    // Requests a leave notification so OnMouseLeave runs once the pointer exits.
    mouse->TrackMouseLeave(m_hWnd);
}

void CTKPCommandBar::OnMouseLeave()
{
    CTKPMouseManager* mouse = GetThreadMouseManager();
    if (!mouse->GetTrackedBars().empty() && !m_bTracking && !m_bTakeMouseWhileTracking)
        return;
    if (m_nSuspend > 0)
        return;
    // A tracking bar keeps its selection on leave, unless it is a popup with no open sub-popup.
    if (m_bTracking && (m_barPosition != kPositionPopup || m_nPopuped != -1))
        return;
    if (CTKPControl* selected = GetSelectedControl()) {
        // A selected control can refuse the leave by returning false, and the selection then
        // stays.
        if (!selected->OnMouseLeave())
            return;
    }
    SetSelected(-1);
}

void CTKPCommandBar::OnNcMouseMove(UINT hitTest, CPoint point)
{
    // Moving over the non-client area counts as leaving the client controls.
    OnMouseLeave();
    CWnd::OnNcMouseMove(hitTest, point);
}

void CTKPCommandBar::OnLButtonDown(UINT flags, CPoint point)
{
    // On a normal popup, a click outside the control whose sub-popup is open closes that sub-popup
    // first.
    if (m_nPopuped != -1 && m_barPosition == kPositionPopup && m_barType == kTypeNormal) {
        CTKPControl* open = GetControlAt(m_nPopuped);
        if (open && !open->GetRect().PtInRect(point))
            SetPopuped(-1);
    }
    CTKPControl* control = HitTestControl(point);
    if (!control) {
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    if (IsQuickCustomizeAllowed(control)) {
        // Alt+drag: the control is dragged as in customise mode, for this one drag.
        CTKPCommandBars* commandBars = FindCommandBars();
        // Quick-customise mode is on only for the drag. Popups are closed before and after it, and
        // the frame layout is recomputed after the drop.
        commandBars->SetQuickCustomizeMode(TRUE);
        commandBars->ClosePopups();
        control->OnCustomizeMouseDown(point);
        commandBars->SetQuickCustomizeMode(FALSE);
        commandBars->RecalcFrameLayout(FALSE);
        commandBars->ClosePopups();
        return;
    }
    // In customise mode, controls that cannot be customised ignore the click.
    if (IsCustomizeMode() && !control->IsCustomizable())
        return;
    control->OnClick(FALSE, point);
}

BOOL CTKPCommandBar::IsQuickCustomizeAllowed(CTKPControl* control) const
{
    CTKPCommandBars* commandBars = FindCommandBars();
    // A negative key state means Alt was down when this message was queued.
    const BOOL altHeld = ::GetKeyState(VK_MENU) < 0;
    return altHeld && commandBars != nullptr && !IsCustomizeMode() && m_barType == kTypeNormal &&
           m_barPosition != kPositionPopup && IsCustomizable() && control->IsCustomizable() &&
           commandBars->IsCustomizeAvail() && commandBars->GetCommandBarsOptions()->bAltDragCustomization;
}

void CTKPCommandBar::OnLButtonUp(UINT flags, CPoint point)
{
    CTKPControl* control = HitTestControl(point);
    if (control && !IsCustomizeMode())
        control->OnLButtonUp(point);
    else
        CWnd::OnLButtonUp(flags, point);
}

void CTKPCommandBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    CTKPControl* control = HitTestControl(point);
    if (control && !IsCustomizeMode())
        control->OnLButtonDblClk(point);
    else
        CWnd::OnLButtonDblClk(flags, point);
}

void CTKPCommandBar::OnRButtonDown(UINT flags, CPoint point)
{
    CTKPControl* control = HitTestControl(point);
    if (control && control->OnRButtonDown(point))
        return;
    CTKPCommandBars* commandBars = FindCommandBars();
    auto* sheet = commandBars ? dynamic_cast<CTKPCustomizeSheet*>(commandBars->GetCustomizeSheet()) : nullptr;
    if (control && sheet && IsCustomizeMode() && IsCustomizable()) {
        commandBars->SetDragControl(control);
        CPoint screen = point;
        ClientToScreen(&screen);
        sheet->ShowContextPopup(screen);
        return;
    }
    CWnd::OnRButtonDown(flags, point);
}

void CTKPCommandBar::OnRButtonUp(UINT flags, CPoint point)
{
    CTKPControl* control = HitTestControl(point);
    if (!control || IsCustomizeMode()) {
        CWnd::OnRButtonUp(flags, point);
        return;
    }
    CWnd* site = GetSiteWindow();
    CPoint client = point;
    if (site && site->SendMessage(kMsgControlRightClick, reinterpret_cast<WPARAM>(&client),
                                  reinterpret_cast<LPARAM>(control)) == 1)
        return;
    // When the root bar has m_bRightButton set, a right release acts as a left release.
    if (GetRootParentBar()->m_bRightButton)
        control->OnLButtonUp(point);
    else
        control->OnRButtonUp(point);
}

void CTKPCommandBar::OnTimer(UINT_PTR id)
{
    // Hover and full-menu timers are one-shot: they are killed first and are ignored while the bar
    // is suspended.
    if (id == kHoverTimerId || id == kFullMenuTimerId) {
        KillTimer(id);
        if (m_nSuspend > 0)
            return;
        CTKPControl* control = GetControlAt(m_nSelected);
        if (!control)
            return;
        if (id == kHoverTimerId) {
            control->OnMouseHover();
            return;
        }
        CPoint cursor = CCursorSource::Current().Position();
        ScreenToClient(&cursor);
        // The popup is expanded only if the selected control's popup is the open one and the
        // cursor is still over that control.
        if (m_nSelected == m_nPopuped && control->GetRect().PtInRect(cursor)) {
            if (CTKPPopupBar* popup = dynamic_cast<CTKPPopupBar*>(control->GetCommandBar()))
                popup->ExpandBar();
        }
        return;
    }
    if (id == kKeyboardTipsTimerId) {
        KillTimer(id);
        CTKPCommandBars* commandBars = FindCommandBars();
        // Level 1 tips appear only if this bar shows no tips yet.
        if (commandBars && commandBars->GetKeyboardTipsLevel(this) == 0)
            commandBars->ShowKeyboardTips(this, 1);
        return;
    }
    // The animation timer is not killed here, so it keeps firing until the animation stops it.
    if (id == CTKPCommandBarAnimation::kTimerId) {
        m_pAnimation->OnAnimate();
        return;
    }
    CWnd::OnTimer(id);
}

// ---- context help ----

LRESULT CTKPCommandBar::OnNcHitTest(CPoint point)
{
    CFrameWnd* frame = GetTopLevelFrame();
    // In help mode, popup controls with id 0 or below answer HTMENU and everything else answers
    // HTCLIENT.
    if (frame && frame->IsInHelpMode()) {
        CPoint client = point;
        ScreenToClient(&client);
        CTKPControl* control = HitTestControl(client);
        const bool popupTitle = control && control->GetType() == tkpControlPopup && control->GetID() <= 0;
        return popupTitle ? HTMENU : HTCLIENT;
    }
    return CWnd::OnNcHitTest(point);
}

void CTKPCommandBar::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    CFrameWnd* frame = GetTopLevelFrame();
    if (frame && frame->IsInHelpMode()) {
        // A help-mode click is converted to client coordinates and handled as a client click with
        // no flags.
        ScreenToClient(&point);
        OnLButtonDown(0, point);
        return;
    }
    CWnd::OnNcLButtonDown(hitTest, point);
}

LRESULT CTKPCommandBar::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    // The point is read as signed 16-bit values, so negative coordinates survive.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    CTKPControl* control = HitTestControl(point);
    const int actionHelpId = control && control->GetAction() ? control->GetAction()->GetHelpId() : 0;
    return CTKPCommandBarKeys::HelpHitTestValue(control ? control->GetHelpId() : 0, actionHelpId, control ? control->GetID() : 0,
                            control != nullptr, GetDlgCtrlID());
}

// ---- keys ----

int CTKPCommandBar::OnHookMessage(HWND hwnd, UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT&)
{
    // Only key-down messages with a null window are taken, and kKeyPassOn maps to kPassOn.
    if (hwnd != nullptr || message != WM_KEYDOWN)
        return kNotHandled;
    return HandleKeyDown(static_cast<UINT>(wParam), lParam) == kKeyPassOn ? kPassOn : kHandled;
}

// ---- keys (CTKPCommandBarKeyboard) ----

int CTKPCommandBar::HandleKeyDown(UINT key, LPARAM flags)
{
    // Each call builds a fresh keyboard helper bound to this bar, so no keyboard state lives
    // between calls.
    return CTKPCommandBarKeyboard(*this).HandleKeyDown(key, flags);
}

BOOL CTKPCommandBar::ProcessSpecialKey(int code)
{
    return CTKPCommandBarKeyboard(*this).ProcessSpecialKey(code);
}

void CTKPCommandBar::CreateKeyboardTips()
{
    CTKPCommandBarKeyboard(*this).CreateKeyboardTips();
}

void CTKPCommandBar::OnKeyboardTip(CTKPCommandBarKeyboardTip* tip)
{
    CTKPCommandBarKeyboard(*this).OnKeyboardTip(tip);
}

// ---- drawing ----

BOOL CTKPCommandBar::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased avoids a flash, since FillCommandBar paints it in
    // DrawCommandBar.
    return TRUE;
}

void CTKPCommandBar::OnPaint()
{
    CPaintDC dc(this);
    m_pAnimation->OnPaint(dc);
}

LRESULT CTKPCommandBar::OnPrintClient(WPARAM wParam, LPARAM)
{
    // wParam carries the target HDC. The whole client area is drawn directly, bypassing the
    // animation.
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    CRect client;
    GetClientRect(&client);
    DrawCommandBar(dc, client);
    return 1;
}

void CTKPCommandBar::DrawCommandBar(CDC* dc, CRect clip)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    paintManager->FillCommandBar(dc, this);
    // The caption is drawn for a visible gripper or a floating bar. The drop marker appears only
    // in customise mode with a non-empty marker.
    if (IsGripperVisible() || m_barPosition == kPositionFloating)
        paintManager->DrawFloatingBarCaption(dc, this, TRUE);
    dc->SetBkMode(TRANSPARENT);
    DrawControls(dc, clip);
    if (IsCustomizeMode() && !m_rcMarker.IsRectEmpty())
        DrawDropMarker(dc);
}

void CTKPCommandBar::DrawControls(CDC* dc, CRect clip)
{
    DrawControls(dc, clip, [](CTKPControl*) { return false; });
}

void CTKPCommandBar::DrawControls(CDC* dc, CRect clip, const std::function<bool(CTKPControl*)>& skip)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    CTKPCommandBars* commandBars = FindCommandBars();
    CTKPControl* customizeSelected = commandBars ? commandBars->GetDragControl() : nullptr;
    // A group separator is drawn before each group-starting visible control except the first
    // drawn. It is drawn even when the control lies outside the clip.
    bool first = true;
    for (int i = 0; i < GetControlCount(); ++i) {
        CTKPControl* control = GetControlAt(i);
        if (!control->IsVisible() || skip(control))
            continue;
        if (control->GetBeginGroup() && !first)
            paintManager->DrawCommandBarSeparator(dc, this, control, TRUE);
        first = false;
        CRect intersection;
        if (!intersection.IntersectRect(clip, control->GetRect()))
            continue;
        // The control's font, regular or default-item, is selected for its own drawing and then
        // restored.
        CFont* old = dc->SelectObject(paintManager->GetControlFont(this, control->IsDefaultItem()));
        control->Draw(dc);
        dc->SelectObject(old);
        if (control == customizeSelected && IsCustomizeMode()) {
            // Two nested one-pixel black frames mark the control selected for customising, making
            // a two-pixel border.
            CRect frame = control->GetRect();
            dc->Draw3dRect(frame, RGB(0, 0, 0), RGB(0, 0, 0));
            frame.DeflateRect(kBlackFramePixels, kBlackFramePixels);
            dc->Draw3dRect(frame, RGB(0, 0, 0), RGB(0, 0, 0));
        }
    }
}

void CTKPCommandBar::DrawDropMarker(CDC* dc)
{
    const int kSerif = 2;
    // PATINVERT with a button-face brush inverts the pixels, so drawing the same marker again
    // removes it.
    CBrush brush(GetPaintManager()->GetColor(COLOR_BTNFACE));
    CBrush* old = dc->SelectObject(&brush);
    const CRect& r = m_rcMarker;
    // A vertical marker is a one-pixel line through the centre with five-pixel serifs at both
    // ends. For left 10 and right 20 the line sits at x 15 and each serif spans 13 to 17.
    if (m_bVerticalMarker) {
        const int x = r.CenterPoint().x;
        dc->PatBlt(x, r.top, 1, r.Height(), PATINVERT);
        dc->PatBlt(x - kSerif, r.top, 2 * kSerif + 1, 1, PATINVERT);
        dc->PatBlt(x - kSerif, r.bottom - 1, 2 * kSerif + 1, 1, PATINVERT);
    } else {
        const int y = r.CenterPoint().y;
        dc->PatBlt(r.left, y, r.Width(), 1, PATINVERT);
        dc->PatBlt(r.left, y - kSerif, 1, 2 * kSerif + 1, PATINVERT);
        dc->PatBlt(r.right - 1, y - kSerif, 1, 2 * kSerif + 1, PATINVERT);
    }
    dc->SelectObject(old);
}
