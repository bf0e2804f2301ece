// The ribbon bar's window messages: caption dragging and double clicks, group highlighting,
// tab clicks, context menus and the quick-access commands that arrive as messages.
#include "CTKPRibbonBar.h"
#include "CCursorSource.h"
#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPMouseManager.h"
#include "CTKPPopupBar.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPRibbonFrameHook.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonTabContextHeader.h"
#include "CTKPRibbonTheme.h"
#include "CTKPDesktopComposition.h"
#include "ContextPopupTracking.h"

namespace {
const UINT kSysCommandMove = 0xF012;
const UINT kSysCommandSizeBase = 0xF000;
const UINT kSystemMenuMessage = 0x0313;
const UINT kMouseCommandOffset = 2;   // the system's "by mouse" variant of a frame command
// Subtracted from a sizing hit code to give its offset from kSysCommandSizeBase.
const int kSizeCodeBase = 9;
// OnNcHitTest makes the bar transparent to these hit-test answers.
const int kDwmCaptionButtons[] = {8, 9, 20, 21};
}

BEGIN_MESSAGE_MAP(CTKPRibbonBar, CTKPMenuBar)
    ON_WM_CREATE()
    ON_WM_SHOWWINDOW()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_NCHITTEST()
    ON_COMMAND_RANGE(CTKPRibbonBar::kIdQuickAccessBelow, CTKPRibbonBar::kIdQuickAccessAbove, OnQuickAccessPosition)
    ON_MESSAGE(TKP_CBN_NOTIFY, OnControlNotify)
END_MESSAGE_MAP()

int CTKPRibbonBar::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CTKPMenuBar::OnCreate(createStruct) == -1)
        return -1;
    // The frame windows are hooked only after the base create succeeds.
    HookFrameWindows();
    return 0;
}

void CTKPRibbonBar::OnShowWindow(BOOL show, UINT status)
{
    CTKPMenuBar::OnShowWindow(show, status);
    // A refresh happens only on a themed frame and only when the shown state differs from
    // m_bFrameCaptionActive.
    if (IsFrameThemed() && show != m_bFrameCaptionActive) {
        m_bFrameCaptionActive = show;
        RefreshFrameIfThemed();
    }
}

void CTKPRibbonBar::OnSysColorChange()
{
    CTKPMenuBar::OnSysColorChange();
    GetPaintManager()->RefreshMetrics();
    m_pControlTab->RefreshTabMetrics();
}

void CTKPRibbonBar::OnMouseMove(UINT flags, CPoint point)
{
    CTKPCommandBars* commandBars = FindCommandBars();
    const BOOL popupTracked = IsPopupTracked();
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(GetPaintManager());
    // Group highlighting changes only with no popup tracked, the frame in front, no customizing
    // and no selected control; each change requests a mouse-leave notice so OnMouseLeave can clear
    // it.
    if (!popupTracked && IsForegroundInFrame() && !IsCustomizeMode() && GetSelectedControl() == nullptr) {
        // A theme that does not highlight groups yields null, which clears any highlight.
        CTKPRibbonGroup* group = theme != nullptr && theme->IsGroupHighlighting() ? HitTestGroup(point) : nullptr;
        if (group != m_pHighlightedGroup) {
            SetHighlightedGroup(group);
            GetThreadMouseManager()->TrackMouseLeave(m_hWnd);
        }
    }
    // Hot tabs are tracked only while the bar is out of tracking mode.
    if (GetTrackingMode() == kTrackingOff)
        m_pControlTab->TrackHot(point);
    (void)commandBars;
    CTKPMenuBar::OnMouseMove(flags, point);
}

// Groups light up only while the user works in this frame (it, or a window it owns, is in
// front), not when the mouse passes over it on the way to another program.
BOOL CTKPRibbonBar::IsForegroundInFrame() const
{
    HWND foreground = ::GetForegroundWindow();
    HWND frame = ::GetAncestor(m_hWnd, GA_ROOT);
    if (foreground == nullptr || frame == nullptr)
        return FALSE;
    return foreground == frame || ::GetAncestor(foreground, GA_ROOTOWNER) == frame;
}

void CTKPRibbonBar::OnMouseLeave()
{
    m_pControlTab->ClearHot();
    SetHighlightedGroup(nullptr);
    CTKPMenuBar::OnMouseLeave();
}

// Returns restore for a minimized or maximized frame, maximize when the frame has a maximize box
// that its system menu does not disable, else 0; both commands add kMouseCommandOffset.
int CTKPRibbonBar::DoubleClickCommand() const
{
    HWND frame = m_pFrameHook != nullptr ? m_pFrameHook->GetFrame() : nullptr;
    if (frame == nullptr)
        return 0;
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(frame, GWL_STYLE));
    if ((style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0)
        return SC_RESTORE + kMouseCommandOffset;
    if ((style & WS_MAXIMIZEBOX) == 0)
        return 0;
    // A frame without WS_SYSMENU skips the menu check.
    if ((style & WS_SYSMENU) != 0) {
        HMENU menu = ::GetSystemMenu(frame, FALSE);
        if (menu != nullptr && (::GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED)) != 0)
            return 0;
    }
    return SC_MAXIMIZE + kMouseCommandOffset;
}

static CTKPRibbonTabContextHeader* HeaderAt(std::vector<CTKPRibbonTabContextHeader*>& headers, CPoint point)
{
    for (CTKPRibbonTabContextHeader* header : headers) {
        if (header->m_rcRect.PtInRect(point))
            return header;
    }
    return nullptr;
}

void CTKPRibbonBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    // Context headers count as caption for double clicks.
    if (HitTestCaption(point) == HTCAPTION || HeaderAt(m_contextHeaders, point) != nullptr) {
        const int command = DoubleClickCommand();
        if (command != 0)
            ::SendMessageW(m_pFrameHook->GetFrame(), WM_SYSCOMMAND, static_cast<WPARAM>(command), 0);
        return;
    }
    CTKPRibbonTab* tab = m_pControlTab->HitTestTab(point);
    // Double clicking the selected tab, or any tab while minimized, toggles the minimized state if
    // minimizing is allowed; the base handler still runs afterwards.
    if (tab != nullptr && (tab == GetSelectedTab() || m_bMinimized) && m_bAllowMinimize)
        SetRibbonMinimized(!m_bMinimized);
    CTKPMenuBar::OnLButtonDblClk(flags, point);
}

void CTKPRibbonBar::OnLButtonDown(UINT flags, CPoint point)
{
    // A header click selects the header's first tab and ends before any caption handling.
    if (CTKPRibbonTabContextHeader* header = HeaderAt(m_contextHeaders, point)) {
        m_pControlTab->SelectTab(header->m_pFirstTab);
        return;
    }
    const int code = HitTestCaption(point);
    // Caption clicks close popups and repaint, then hand the drag to the frame unless it is
    // maximized. The caption moves the frame; each code from HTLEFT to HTBOTTOMRIGHT maps to its
    // own offset, e.g. kSizeCodeBase + 1 gives kSysCommandSizeBase + 1.
    if (code != HTNOWHERE) {
        if (CTKPCommandBars* commandBars = FindCommandBars())
            commandBars->ClosePopups();
        UpdateWindow();
        HWND frame = m_pFrameHook->GetFrame();
        if ((::GetWindowLongW(frame, GWL_STYLE) & WS_MAXIMIZE) != 0)
            return;
        ClientToScreen(&point);
        if (code == HTCAPTION) {
            ::SendMessageW(frame, WM_SYSCOMMAND, kSysCommandMove, MAKELPARAM(point.x, point.y));
        } else if (code >= HTLEFT && code <= HTBOTTOMRIGHT) {
            HMENU menu = ::GetSystemMenu(frame, FALSE);
            // Sizing goes ahead when there is no system menu or when its size item is neither
            // disabled nor greyed.
            if (menu == nullptr || (::GetMenuState(menu, SC_SIZE, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED)) == 0)
                ::SendMessageW(frame, WM_SYSCOMMAND, kSysCommandSizeBase + static_cast<UINT>(code - kSizeCodeBase),
                               MAKELPARAM(point.x, point.y));
        }
        return;
    }
    // A click that selects a tab is consumed; any other click falls through to the base handler.
    if (m_rcTabControl.PtInRect(point)) {
        if (CTKPCommandBars* commandBars = FindCommandBars())
            commandBars->ClosePopups();
        if (m_pControlTab->ClickTab(point))
            return;
    }
    CTKPMenuBar::OnLButtonDown(flags, point);
}

void CTKPRibbonBar::OnRButtonUp(UINT flags, CPoint point)
{
    // A right-button release on the caption sends the frame the system-menu message with the
    // screen point.
    if (HitTestCaption(point) == HTCAPTION) {
        CPoint screen = point;
        ClientToScreen(&screen);
        ::SendMessageW(m_pFrameHook->GetFrame(), kSystemMenuMessage, 0, MAKELPARAM(screen.x, screen.y));
        return;
    }
    CTKPMenuBar::OnRButtonUp(flags, point);
}

void CTKPRibbonBar::OnRButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    if (IsCustomizeMode()) {
        CTKPMenuBar::OnRButtonDown(flags, point);
        return;
    }
    // Tracking and selection end before a target is sought; clicks on the caption go no further.
    SetTrackingMode(kTrackingOff);
    SetSelected(-1);
    if (HitTestCaption(point) != HTNOWHERE)
        return;
    CTKPControl* control = HitTestControl(point);
    // Empty space or the tab control offers a target only within the bottom groupCaptionHeight of
    // a group, where the group's popup control is used.
    if (control == nullptr || control == static_cast<CTKPControl*>(m_pControlTab)) {
        control = nullptr;
        CTKPRibbonGroup* group = HitTestGroup(point);
        const int captionHeight = GetMetrics().groupCaptionHeight;
        if (group != nullptr && point.y >= group->GetRect().bottom - captionHeight)
            control = group->GetControlGroupPopup();
    }
    if (control == nullptr)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    TrackContextMenu(control, screen);
}

// The menu opens only when it has something to show; its owner is the bar while the quick-access
// bar is shown (the bar runs the customize commands), else the bar's owner.
void CTKPRibbonBar::TrackContextMenu(CTKPControl* control, CPoint screenPoint)
{
    CTKPPopupBar* popup = CreateContextMenu(control);
    if (popup == nullptr)
        return;
    if (popup->GetControls()->GetVisibleCount() > 0) {
        CWnd* owner = m_bShowQuickAccess ? static_cast<CWnd*>(this) : GetOwnerWindow();
        TrackPopupBar(popup, kTrackRightButton, screenPoint.x, screenPoint.y, GetSiteWindow(), nullptr, owner);
    }
    // The popup is released here whether or not it was shown.
    popup->InternalRelease();
}

// Whether a popup bar is tracked (the ribbon itself counts while it tracks the keyboard).
BOOL CTKPRibbonBar::IsPopupTracked() const
{
    for (CTKPTrackedBar* bar : GetThreadMouseManager()->GetTrackedBars()) {
        if (bar != static_cast<const CTKPTrackedBar*>(this))
            return TRUE;
    }
    return FALSE;
}

int CTKPRibbonBar::OnHookMessage(HWND hwnd, UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result)
{
    // In tracking mode the wheel steps the selected tab, a zero or negative delta one way and a
    // positive one the other, unless a popup is open. A keyboard context menu (lParam -1) opens
    // for the selected control at its top-left corner. Both messages are consumed even when no
    // menu opens.
    if (hwnd != nullptr && GetTrackingMode() != kTrackingOff) {
        if (message == WM_MOUSEWHEEL && !IsPopupTracked()) {
            StepSelectedTab(GET_WHEEL_DELTA_WPARAM(wParam) <= 0);
            result = 0;
            return kHandled;
        }
        if (message == WM_CONTEXTMENU) {
            const BOOL fromKeyboard = lParam == -1;
            CTKPControl* selected = GetSelectedControl();
            if (fromKeyboard && selected != nullptr) {
                CPoint corner = selected->GetRect().TopLeft();
                ClientToScreen(&corner);
                TrackContextMenu(selected, corner);
            }
            result = 0;
            return kHandled;
        }
    }
    return CTKPMenuBar::OnHookMessage(hwnd, message, wParam, lParam, result);
}

BOOL CTKPRibbonBar::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // The current cursor position is hit-tested, and sizing edges pass to the frame as
    // WM_SETCURSOR with the sizing code.
    CPoint point = CCursorSource::Current().Position();
    ScreenToClient(&point);
    const int code = HitTestCaption(point);
    if (code >= HTLEFT && code <= HTBOTTOMRIGHT && m_pFrameHook != nullptr) {
        ::SendMessageW(m_pFrameHook->GetFrame(), WM_SETCURSOR, reinterpret_cast<WPARAM>(m_pFrameHook->GetFrame()),
                       MAKELPARAM(code, message));
        return TRUE;
    }
    return CTKPMenuBar::OnSetCursor(wnd, hitTest, message);
}

LRESULT CTKPRibbonBar::OnNcHitTest(CPoint point)
{
    // The system's caption buttons belong to the frame: it is the frame the system is asked about.
    if (IsDwmCaption()) {
        LRESULT result = 0;
        // Only when the composition layer handles the hit test and answers with one of
        // kDwmCaptionButtons does the bar turn transparent; any other outcome falls to the base
        // hit test.
        if (CTKPDesktopComposition::Current().DefWindowProc(m_pFrameHook->GetFrame(), WM_NCHITTEST, 0,
                                                            MAKELPARAM(point.x, point.y), &result)
            == S_OK) {
            for (int answer : kDwmCaptionButtons) {
                if (result == answer)
                    return HTTRANSPARENT;
            }
        }
    }
    return CTKPMenuBar::OnNcHitTest(point);
}

void CTKPRibbonBar::OnQuickAccessPosition(UINT id)
{
    // Called for the id range from kIdQuickAccessBelow to kIdQuickAccessAbove; any id but
    // kIdQuickAccessBelow puts the bar above.
    SetQuickAccessBelowRibbon(id == kIdQuickAccessBelow);
}

LRESULT CTKPRibbonBar::OnControlNotify(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    // The wParam is run as a quick-access command on the target stored when the context menu was
    // built.
    return OnQuickAccessCommand(static_cast<UINT>(wParam), m_pContextTarget);
}
