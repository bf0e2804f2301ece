/*
 * Implements a popup menu or toolbar window. Popup creates the window, places it beside its
 * opening control inside the monitor's work area, lays it out, animates it into view and starts
 * keyboard tracking. Ending tracking destroys the window and resets the opening control.
 * CalcLayout refreshes the controls, hides rarely used commands behind an expand entry and adds
 * borders; a popup too tall for the screen scrolls a window of rows between arrow strips. Timers
 * drive scrolling, the delayed expansion and the tear-off gripper, whose drag finds or creates a
 * floating toolbar holding clones of the controls.
 */
#include "CTKPPopupBar.h"
#include "CCursorSource.h"
#include "CTKPCommandBarAnimation.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPControlPopup.h"
#include "CTKPControls.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMenuSoundPlayer.h"
#include "CTKPModalLoopGuard.h"
#include "CTKPMonitorHelper.h"
#include "CTKPMouseManager.h"
#include "CTKPPaintManager.h"
#include "CTKPPropExchange.h"
#include "CTKPPopupPlacement.h"
#include "CTKPShadowsManager.h"
#include "CTKPShortcutManager.h"
#include <algorithm>

// ExchangeProperties reads each field only from schemas new enough to hold it.
IMPLEMENT_SERIAL(CTKPPopupBar, CTKPCommandBar, VERSIONABLE_SCHEMA | 0x15)

const TCHAR* const CTKPPopupBar::kClassName = _T("TKPPopupBar");

namespace {
// Both messages go to the site window with this popup in lParam: the first before a popup opens,
// the second after it closed.
const UINT kMsgPopupOpening = 0x285B;
const UINT kMsgPopupClosed = 0x285D;
// OnFloatStatus answers 1 only when this bit is in wParam and style bit kStyleBit100 is set on the
// window.
const WPARAM kFloatSyncActive = 64;
const DWORD kStyleBit100 = 0x100;
// The first placement shows the window topmost. Later moves of a visible popup add SWP_NOZORDER
// and keep its place in the Z order.
const UINT kPositionFlagsNew = SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE;          // 0x250
const UINT kPositionFlagsVisible = kPositionFlagsNew | SWP_NOZORDER;                          // 0x254
// Values passed to NotifyWinEvent when tracking starts and ends.
const DWORD kEventMenuPopupStart = 6;
const DWORD kEventMenuPopupEnd = 7;
const LONG kObjectIdMenu = -3;
const DWORD kControlFlagRightAlign = 0x04;
// Hide-flag bits used here: rarely used commands, rows outside the scroll window, and the expand
// entry while the rows are laid out.
const DWORD kHideRarelyUsed = 0x20;
const DWORD kHidePopupLayout = 0x08;
const DWORD kHideKeptOut = 0x01;
const int kMenuSoundPopup = 2;
} // namespace

BEGIN_MESSAGE_MAP(CTKPPopupBar, CTKPCommandBar)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_NCACTIVATE()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
END_MESSAGE_MAP()

CTKPPopupBar::CTKPPopupBar()
{
    // A popup bar starts as a popup type at popup position, without a gripper.
    m_barType = kTypePopup;
    m_barPosition = kPositionPopup;
    m_dwStyle &= ~kStyleGripper;
}

CTKPPopupBar::~CTKPPopupBar()
{
    // The expand entry exists only if CalcPopupLayout ever needed one.
    if (m_pExpandButton)
        m_pExpandButton->InternalRelease();
}

CTKPPopupBar* PASCAL CTKPPopupBar::CreatePopupBar(CTKPCommandBars* commandBars)
{
    // The object is created through the runtime class. The command bars are set before any other
    // call, because most methods look them up.
    CTKPPopupBar* popup = static_cast<CTKPPopupBar*>(RUNTIME_CLASS(CTKPPopupBar)->CreateObject());
    popup->m_pCommandBars = commandBars;
    return popup;
}

// ---- window ----

DWORD CTKPPopupBar::GetWindowClassStyle() const
{
    // Screen bits are kept under menus unless the command bars' options say otherwise.
    CTKPCommandBars* commandBars = FindCommandBars();
    // Saved screen bits are the default when no command bars are found.
    const BOOL saveBits = !commandBars || commandBars->GetCommandBarsOptions()->bSaveBitsUnderMenus;
    return saveBits ? CS_SAVEBITS | CS_DBLCLKS : CS_DBLCLKS;
}

void CTKPPopupBar::RegisterWindowClass() const
{
    WNDCLASSW wc = {};
    // The class is registered once per process. Its style is then kept in step per window in
    // CreatePopupWindow.
    if (GetClassInfoW(AfxGetInstanceHandle(), kClassName, &wc))
        return;
    wc.style = GetWindowClassStyle();
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);
}

BOOL CTKPPopupBar::CreatePopupWindow()
{
    RegisterWindowClass();
    CTKPCommandBars* commandBars = FindCommandBars();
    DWORD exStyle = WS_EX_TOOLWINDOW;
    // Right-to-left layout comes from the command bars, or else from the owner window's extended
    // styles.
    if (commandBars ? commandBars->IsLayoutRTL() : (m_pOwner && IsRightToLeftWindow(m_pOwner->GetSafeHwnd())))
        exStyle |= WS_EX_LAYOUTRTL;
    CWnd* site = GetSiteWindow();
    HWND owner = site ? site->GetSafeHwnd() : nullptr;
    // A stale site handle is dropped, so the popup is created without an owner instead of failing.
    if (owner && !::IsWindow(owner))
        owner = nullptr;
    if (!CreateEx(exStyle, kClassName, m_strTitle, kWindowStyle, CRect(0, 0, 0, 0), CWnd::FromHandle(owner), 0))
        return FALSE;
    // The class is shared by every popup: it takes this popup's style before the window shows.
    const DWORD style = GetWindowClassStyle();
    // GCL_STYLE belongs to the shared class, so it is set again whenever this popup's saved-bits
    // choice differs from what the class holds.
    if (static_cast<DWORD>(::GetClassLongPtrW(m_hWnd, GCL_STYLE)) != style)
        ::SetClassLongPtrW(m_hWnd, GCL_STYLE, static_cast<LONG_PTR>(style));
    return TRUE;
}

BOOL CTKPPopupBar::IsRightToLeftWindow(HWND window)
{
    const DWORD kRightToLeftStyles = WS_EX_LAYOUTRTL | WS_EX_RIGHT;
    return window && (::GetWindowLongW(window, GWL_EXSTYLE) & kRightToLeftStyles) != 0;
}

void CTKPPopupBar::MoveTopmost(const CRect& rect)
{
    const UINT flags = ::IsWindowVisible(m_hWnd) ? kPositionFlagsVisible : kPositionFlagsNew;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(), flags);
}

BOOL CTKPPopupBar::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    // Hosted windows survive the popup: they go back to the site frame.
    CWnd* site = GetSiteWindow();
    // The next sibling is read before reparenting, because SetParent takes the child out of this
    // window's list.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child;) {
        HWND next = ::GetWindow(child, GW_HWNDNEXT);
        ::ShowWindow(child, SW_HIDE);
        ::SetParent(child, site ? site->GetSafeHwnd() : nullptr);
        child = next;
    }
    return CWnd::DestroyWindow();
}

BOOL CTKPPopupBar::IsVisible() const
{
    return m_hWnd && ::IsWindowVisible(m_hWnd);
}

void CTKPPopupBar::DelayRedraw()
{
    Redraw(nullptr, TRUE);
}

CTKPCommandBar* CTKPPopupBar::GetParentCommandBar() const
{
    return m_pControlPopup ? m_pControlPopup->GetParent() : nullptr;
}

// ---- opening and closing ----

BOOL CTKPPopupBar::Popup(int x, int y, LPCRECT exclude)
{
    // Without an exclude rectangle an empty one at the point is used, and CalcPopupRect then
    // places the popup by the point alone.
    m_ptPopup = CPoint(x, y);
    m_rcExclude = exclude ? CRect(*exclude) : CRect(x, y, x, y);
    return Popup(static_cast<CTKPControlPopup*>(nullptr), FALSE);
}

BOOL CTKPPopupBar::Popup(CTKPControlPopup* control, BOOL selectFirst)
{
    // Set first, because UpdateLocation, the animation and the tracking end all read the opening
    // control.
    m_pControlPopup = control;
    // Nothing can be measured or drawn without a look (no theme registered in this process).
    if (!GetPaintManager() || (!m_hWnd && !CreatePopupWindow()))
        return FALSE;
    KillTimer(kKeyboardTipsTimerId);
    // While this count is above zero, redraw requests are only recorded in kPendingRedraw. One
    // redraw then follows when the outermost Popup finishes.
    ++m_nPopupNesting;
    CWnd* site = GetSiteWindow();
    if (site)
        site->SendMessage(kMsgPopupOpening, 0, reinterpret_cast<LPARAM>(this));
    m_bTearOffSelected = FALSE;
    // Customize mode always shows every command. Otherwise the thread-wide full-menus choice
    // decides.
    m_bExpanded = IsCustomizeMode() ? TRUE : GetThreadKeyboardManager()->IsShowFullMenus();

    // Location, layout and rectangle must come in this order: CalcPopupRect reads the anchor that
    // UpdateLocation sets and may lay the popup out again to fit the screen.
    UpdateLocation();
    const CSize size = CalcLayout();
    const CRect rect = CalcPopupRect(size);
    const int animation = GetAnimationType();
    CBitmap backdrop;
    // The screen is captured before MoveTopmost shows the window, so the animation can start from
    // what lay beneath.
    if (WillAnimate(animation) && !::IsWindowVisible(m_hWnd))
        CaptureScreen(rect, backdrop);   // before the popup covers it
    MoveTopmost(rect);
    CTKPCommandBar* parent = control ? control->GetParent() : nullptr;
    // The parent bar stopped tracking while this popup was being laid out, so the new window is
    // destroyed and Popup fails.
    if (parent && !parent->GetTrackingMode()) {
        --m_nPopupNesting;
        DestroyWindow();
        return FALSE;
    }
    SetTrackingMode(kTrackingKeyboard, selectFirst, selectFirst);
    // Redraws requested before this point are already covered by ProcessDelayedUpdates and the
    // animation. Only later ones trigger the final Redraw.
    m_dwPendingFlags &= ~kPendingRedraw;
    ProcessDelayedUpdates();
    AnimatePopup(animation, &backdrop);
    MenuSoundPlayerInstance().RequestSound(kMenuSoundPopup);
    UpdateShadows();
    if (--m_nPopupNesting == 0 && (m_dwPendingFlags & kPendingRedraw))
        Redraw();
    return TRUE;
}

BOOL CTKPPopupBar::SetTrackingMode(int mode, BOOL selectFirst, BOOL keyboard)
{
    // The base class decides whether the mode changes. Nothing here runs when it refuses.
    if (!CTKPCommandBar::SetTrackingMode(mode, selectFirst, keyboard))
        return FALSE;
    if (mode) {
        NotifyWinEvent(kEventMenuPopupStart, m_hWnd, kObjectIdMenu, CHILDID_SELF);
        return TRUE;
    }
    NotifyWinEvent(kEventMenuPopupEnd, m_hWnd, kObjectIdMenu, CHILDID_SELF);
    CWnd* site = GetSiteWindow();
    // Both shadows go before the window is destroyed.
    GetShadowsManager()->RemoveShadow(this);
    GetShadowsManager()->RemoveShadow(m_pControlPopup);   // the opening control's own, if any
    DestroyWindow();
    if (m_pControlPopup) {
        if (CTKPCommandBar* parent = m_pControlPopup->GetParent()) {
            // The parent forgets its open entry and unpresses the opener before the opener is told
            // that its popup closed.
            parent->ForgetPopuped(m_pControlPopup->GetIndex());
            m_pControlPopup->SetPressed(0);
        }
        m_pControlPopup->OnSetPopup(FALSE);
    }
    if (site && ::IsWindow(site->GetSafeHwnd()))
        site->SendMessage(kMsgPopupClosed, 0, reinterpret_cast<LPARAM>(this));
    ::Sleep(1);
    // The opener stays reachable while the site handles the closed message, and is cleared only
    // afterwards.
    m_pControlPopup = nullptr;
    if (site && ::IsWindow(site->GetSafeHwnd()))
        site->UpdateWindow();
    return TRUE;
}

BOOL CTKPPopupBar::SetSelected(int index, int keyboardValue)
{
    if (!CTKPCommandBar::SetSelected(index, keyboardValue))
        return FALSE;
    // Any selection change cancels a pending expansion. It is armed again only when the mouse
    // (keyboardValue 0) rests on the expand entry and full menus come after a delay.
    KillTimer(kExpandTimerId);
    CTKPControl* control = GetControlAt(index);
    CTKPCommandBars* commandBars = FindCommandBars();
    if (control && control->GetID() == CControlExpandButton::kId && !keyboardValue && commandBars &&
        commandBars->GetCommandBarsOptions()->bShowFullAfterDelay)
        SetTimer(kExpandTimerId, kExpandDelay, nullptr);
    return TRUE;
}

void CTKPPopupBar::UpdateShadows()
{
    // Only popups at popup position, with shadows on and a window, get a shadow, sized by the
    // exclude rectangle.
    if (m_barPosition != kPositionPopup || !m_bShowShadow || !m_hWnd)
        return;
    GetShadowsManager()->RemoveShadow(this);
    GetShadowsManager()->SetShadow(this, m_rcExclude);
}

// ---- placement ----

void CTKPPopupBar::AdjustExcludeRect(CRect& rect, BOOL vertical)
{
    if (m_pControlPopup)
        m_pControlPopup->AdjustExcludeRect(rect, vertical);
}

bool CTKPPopupBar::IsVerticalParent(const CTKPCommandBar* parent)
{
    // Sub-menus of side-docked bars, of popups and of floating popups open beside their entry
    // instead of below it.
    const int position = parent->GetPosition();
    return position == kPositionLeft || position == kPositionRight || position == kPositionPopup ||
           (position == kPositionFloating && parent->GetType() == kTypePopup);
}

int CTKPPopupBar::PlacementFlagsFor(const CTKPControl* control, BOOL rightToLeft)
{
    const CTKPCommandBar* parent = control ? control->GetParent() : nullptr;
    if (!parent)
        return 0;
    // The control's right-align flag or a right-to-left layout starts the placement on the far
    // side.
    int flags = ((control->GetFlags() & kControlFlagRightAlign) || rightToLeft) ? CTKPPopupPlacement::kFarSide : 0;
    const int position = parent->GetPosition();
    const bool popupFloating = position == kPositionFloating && parent->GetType() == kTypePopup;
    if ((parent->GetFlags() & kFlagReducingLayout) && position == kPositionPopup) {
        // A popup in reducing layout drops its sub-popups below, as top, bottom and floating
        // toolbars do.
        flags |= CTKPPopupPlacement::kBelow;
    } else if (position == kPositionTop || position == kPositionBottom || (position == kPositionFloating && !popupFloating)) {
        flags |= CTKPPopupPlacement::kBelow;
    } else if (position == kPositionLeft || position == kPositionPopup || popupFloating) {
        const CTKPPopupBar* parentPopup = dynamic_cast<const CTKPPopupBar*>(parent);
        if (parentPopup && (parentPopup->m_popupFlags & CTKPPopupPlacement::kFarSide))
            flags = CTKPPopupPlacement::kFarSide;   // a sub-menu keeps going leftwards
    } else if (position == kPositionRight) {
        // Bars docked on the right always open towards the far side.
        flags = CTKPPopupPlacement::kFarSide;
    }
    // Combo boxes outside popups always drop below.
    if (control->GetType() == tkpControlComboBox && parent->GetType() != kTypePopup)
        flags |= CTKPPopupPlacement::kBelow;
    return flags;
}

void CTKPPopupBar::UpdateLocation()
{
    CTKPControlPopup* control = m_pControlPopup;
    CTKPCommandBar* parent = control ? control->GetParent() : nullptr;
    // Without an opener on a live parent, the point and rectangle that Popup(x, y) stored stay as
    // they are.
    if (!parent || !parent->GetSafeHwnd())
        return;
    int flags = PlacementFlagsFor(control, IsLayoutRTL());
    CRect exclude = control->GetRect();
    // A combo box's list opens below the unadjusted control rectangle. Other openers let the
    // control adjust the rectangle first.
    if (control->GetType() == tkpControlComboBox && parent->GetType() != kTypePopup)
        flags |= CTKPPopupPlacement::kBelow;
    else
        AdjustExcludeRect(exclude, IsVerticalParent(parent));
    parent->ClientToScreen(&exclude);
    m_popupFlags = flags;
    m_rcExclude = exclude;
    // The anchor is the bottom-left corner of the exclude rectangle for below placement, and its
    // top-right corner for side placement.
    m_ptPopup = (flags & CTKPPopupPlacement::kBelow) ? CPoint(exclude.left, exclude.bottom)
                                                     : CPoint(exclude.right, exclude.top);
}

CRect CTKPPopupBar::CalcPopupRect(CSize size)
{
    const CTKPMonitorHelper& monitors = GetMonitorHelper();
    // An empty exclude rectangle means the popup opens at a bare point.
    const bool atPoint = m_rcExclude.IsRectEmpty();
    RECT work = atPoint ? monitors.GetWorkAreaFromPoint(m_ptPopup) : monitors.GetWorkAreaFromRect(m_rcExclude);
    if (atPoint) {
        const RECT monitor = monitors.GetMonitorRectFromPoint(m_ptPopup);
        // A point on the monitor but outside its work area, such as over the task bar, uses the
        // whole monitor instead.
        if (::PtInRect(&monitor, m_ptPopup) && !::PtInRect(&work, m_ptPopup))
            work = monitor;   // over the task bar
    }
    CTKPPopupPlacement::CInput input = {};
    input.workArea = CTKPPopupPlacement::ReserveShadow(work);
    input.point = m_ptPopup;
    input.exclude = m_rcExclude;
    input.flags = m_popupFlags;
    input.size = size;
    CTKPCommandBars* commandBars = FindCommandBars();
    // mustFit comes from this bar's no-scroll setting or the global no-scrolling option.
    input.mustFit = m_bNoScroll || (commandBars && commandBars->GetCommandBarsOptions()->bNoScrollingPopups);
    input.excludeBeside = m_rcExclude;
    // For side placement the opener's rectangle is adjusted as if vertical and converted to screen
    // coordinates.
    if (m_pControlPopup && m_pControlPopup->GetParent()) {
        CRect beside = m_pControlPopup->GetRect();
        AdjustExcludeRect(beside, TRUE);
        m_pControlPopup->GetParent()->ClientToScreen(&beside);
        input.excludeBeside = beside;
    }
    CTKPPopupPlacement::CResult result = CTKPPopupPlacement::Calc(input);
    // When placement asks for a refit, the popup is laid out again no taller than the work area
    // and placed once more.
    if (result.refit && m_barType == kTypePopup && !m_bNoScroll) {
        input.size = CalcLayout(input.workArea.bottom - input.workArea.top);
        result = CTKPPopupPlacement::Calc(input);
    }
    m_popupFlags = result.flags;
    const CRect rect(result.rect);
    // Only popup-type bars scroll. Scrolling restarts with the first visible row at the top.
    m_bScrolling = result.scroll && m_barType == kTypePopup;
    if (m_bScrolling) {
        m_nScrollFirst = 0;
        LayoutScrolling(rect.Height(), -1);
    }
    return rect;
}

void CTKPPopupBar::OnRecalcLayout()
{
    // Skips while not tracking, and while a layout is already running, which also stops re-entry
    // from CalcLayout.
    if (!m_hWnd || !m_bTracking || m_bDynamicLayout)
        return;
    CRect old;
    ::GetWindowRect(m_hWnd, &old);
    UpdateLocation();
    const CRect rect = CalcPopupRect(CalcLayout());
    // An unchanged rectangle with no expansion pending only repaints.
    if (rect == old && !m_bExpanding) {
        Redraw();
        return;
    }
    CTKPCommandBars* commandBars = FindCommandBars();
    // Keyboard tips are hidden during the move and brought back by a posted tips timer at the end.
    const bool tipsShown = commandBars && commandBars->GetKeyboardTipsLevel(this) > 0;
    if (tipsShown)
        commandBars->HideKeyboardTips();
    GetShadowsManager()->RemoveShadow(this);
    // Only an expansion animates, and only on a visible popup outside customize mode.
    const int animation = m_bExpanding ? GetAnimationType() : kAnimateNone;
    if (animation >= kAnimateSlide && animation <= kAnimateFade && !IsCustomizeMode() &&
        ::IsWindowVisible(m_hWnd)) {
        AnimateExpansion(old, rect);
    } else {
        MoveTopmost(rect);
    }
    m_bExpanding = FALSE;
    UpdateShadows();
    // The opener's own shadow, removed when tracking ended elsewhere, is restored if it has one
    // enabled.
    if (m_pControlPopup && m_pControlPopup->IsShadowEnabled())
        GetShadowsManager()->SetShadow(m_pControlPopup);
    Redraw();
    if (tipsShown)
        PostMessage(WM_TIMER, kKeyboardTipsTimerId, 0);
}

// ---- layout ----

CRect CTKPPopupBar::GetBorders()
{
    // Popups of normal type use their stored toolbar borders. A tear-off popup adds the gripper
    // height, measured on a screen DC, to the top border.
    CRect borders = m_barType == kTypeNormal ? m_rcPopupToolBarBorders : CTKPCommandBar::GetBorders();
    if (m_bTearOffPopup) {
        CWindowDC dc(nullptr);
        borders.top += GetPaintManager()->DrawTearOffGripper(&dc, CRect(0, 0, 0, 0), FALSE, FALSE).cy;
    }
    return borders;
}

void CTKPPopupBar::RefreshShortcuts()
{
    CTKPCommandBars* commandBars = FindCommandBars();
    // Shortcut texts come from the shortcut manager's default accelerators. Controls with no ID or
    // no accelerator keep their text.
    if (!commandBars || !commandBars->GetShortcutManager())
        return;
    for (int i = 0; i < GetControlCount(); ++i) {
        CTKPControl* control = GetControlAt(i);
        if (control->GetID() > 0)
            {
            CString text;
            if (commandBars->GetShortcutManager()->FindDefaultAccelerator(control->GetID(), text))
                control->SetShortcutText(text);
        }
    }
}

void CTKPPopupBar::RecalcHiddenCommands()
{
    CTKPCommandBars* commandBars = FindCommandBars();
    m_bShowExpandButton = FALSE;
    // With no command bars or with full menus forced, every command shows and the popup counts as
    // expanded.
    if (!commandBars || commandBars->GetCommandBarsOptions()->bAlwaysShowFullMenus) {
        m_bExpanded = TRUE;
        for (int i = 0; i < GetControlCount(); ++i)
            GetControlAt(i)->SetHideFlags(GetControlAt(i)->GetHideFlags() & ~kHideRarelyUsed);
        return;
    }
    // The first pass decides whether any command is hidden, and so whether the expand entry is
    // needed. The second pass applies the result.
    std::vector<bool> candidates(GetControlCount());
    for (int i = 0; i < GetControlCount(); ++i) {
        CTKPControl* control = GetControlAt(i);
        candidates[i] = control->GetID() != CControlExpandButton::kId && commandBars->IsControlHidden(control);
        if (candidates[i])
            m_bShowExpandButton = TRUE;
    }
    for (int i = 0; i < GetControlCount(); ++i) {
        CTKPControl* control = GetControlAt(i);
        const bool hide = candidates[i] && !m_bExpanded;
        // A rarely used command that shows only because the popup expanded is marked so: the look
        // sets it apart and the expansion animation grows it in.
        control->SetExpanded(candidates[i] && m_bExpanded ? 1 : 0);
        control->SetHideFlags(hide ? (control->GetHideFlags() | kHideRarelyUsed) : (control->GetHideFlags() & ~kHideRarelyUsed));
    }
}

CSize CTKPPopupBar::CalcLayout(int maxHeight)
{
    // A nested call during layout returns a zero size instead of recursing.
    if (m_bDynamicLayout)
        return CSize(0, 0);
    m_bDynamicLayout = TRUE;
    CClientDC dc(m_hWnd ? this : nullptr);
    // The bar's control font is selected so all measurements use it, and the old font is restored
    // at the end.
    CFont* old = dc.SelectObject(GetPaintManager()->GetControlFont(this, FALSE));
    // Idle updates run first, so visibility and state are current before hidden commands and
    // shortcuts are worked out.
    for (int i = 0; i < GetControlCount(); ++i)
        GetControlAt(i)->OnIdleUpdate();
    RecalcHiddenCommands();
    RefreshShortcuts();
    const CSize size = CalcPopupLayout(&dc, maxHeight);
    dc.SelectObject(old);
    m_bDynamicLayout = FALSE;
    return size;
}

CSize CTKPPopupBar::CalcPopupLayout(CDC* dc, int maxHeight)
{
    CTKPControl* expand = nullptr;
    // The expand entry is added at the end only while hidden commands exist and the popup is
    // collapsed. Otherwise it is taken out.
    if (m_bShowExpandButton && !m_bExpanded) {
        if (!m_pExpandButton) {
            m_pExpandButton = new CControlExpandButton();
        }
        if (!m_pControls->ContainsControl(m_pExpandButton)) {
            // A reference is taken each time the entry is inserted into the controls.
            m_pExpandButton->InternalAddRef();
            m_pControls->InsertControl(m_pExpandButton, -1);
        }
        expand = m_pExpandButton;
    } else if (m_pExpandButton && m_pControls->ContainsControl(m_pExpandButton)) {
        m_pControls->Remove(m_pExpandButton);
    }
    int expandHeight = 0;
    if (expand) {
        // Kept out of the rows (the popup layout clears its own hide bit): it goes across the bottom.
        expand->SetHideFlags(expand->GetHideFlags() | kHideKeptOut);
        expandHeight = expand->GetSize(dc).cy;
    }
    const CRect borders = GetBorders();
    const int bordersHeight = borders.top + borders.bottom;
    // The collection lays the rows out from the top at the left border; the bar adds its borders.
    CSize size = m_pControls->CalcPopupSize(dc, maxHeight - expandHeight - bordersHeight, borders.left);
    m_pControls->MoveLaidOutRowsDown(borders.top, expand);
    size.cx += borders.left + borders.right;
    size.cy += bordersHeight;
    if (expand) {
        expand->SetHideFlags(expand->GetHideFlags() & ~kHideKeptOut);
        // The expand row sits right below the last row inside the borders and spans the inner
        // width.
        const int top = size.cy - borders.bottom;
        expand->SetRect(CRect(borders.left, top, size.cx - borders.right, top + expandHeight));
        size.cy += expandHeight;
    }
    return size;
}

// ---- scrolling ----

void CTKPPopupBar::LayoutScrolling(int clientHeight, int endIndex)
{
    // Works in positions among visible controls. m_nScrollFirst is the first shown position and
    // m_nScrollLast is one past the last.
    const CRect borders = GetBorders();
    CRect client(0, 0, 0, clientHeight);
    if (m_hWnd)
        GetClientRect(&client);
    // The given height wins over the window's, so the layout can run before the window has its
    // final size.
    client.bottom = clientHeight;
    const int top = borders.top;
    const int bottom = clientHeight - borders.bottom;
    std::vector<int> visible;
    for (int i = 0; i < GetControlCount(); ++i)
        if (GetControlAt(i)->IsVisible())
            visible.push_back(i);
    if (visible.empty())
        return;
    const int count = static_cast<int>(visible.size());
    if (endIndex >= 0) {
        // Window ending after the control at endIndex: walk upwards from it.
        const int last = static_cast<int>(std::find(visible.begin(), visible.end(), endIndex) - visible.begin());
        const int limitBottom = GetControlAt(visible[std::min(last, count - 1)])->GetRect().bottom;
        int first = std::min(last, count - 1);
        while (first > 0) {
            // The up arrow is reserved only when the window would not start at position 0, and the
            // down arrow only when rows remain after last.
            const int arrowAbove = first - 1 > 0 ? kScrollArrowHeight : 0;
            const int arrowBelow = last < count - 1 ? kScrollArrowHeight : 0;
            if (limitBottom - GetControlAt(visible[first - 1])->GetRect().top > bottom - top - arrowAbove - arrowBelow)
                break;
            --first;
        }
        m_nScrollFirst = first;
    }
    // Position is clamped into range, so a stale m_nScrollFirst after controls vanish still points
    // at a real row.
    m_nScrollFirst = std::max(0, std::min(m_nScrollFirst, count - 1));
    const int windowTop = top + (m_nScrollFirst > 0 ? kScrollArrowHeight : 0);
    // Every shown row moves up by this offset, which puts the first row's top just below the
    // borders and up arrow.
    const int offset = GetControlAt(visible[m_nScrollFirst])->GetRect().top - windowTop;
    int last = m_nScrollFirst;
    while (last + 1 < count) {
        const int nextBottom = GetControlAt(visible[last + 1])->GetRect().bottom - offset;
        // Room for the down arrow is kept unless the next row is the very last.
        const int reserve = last + 2 < count ? kScrollArrowHeight : 0;
        if (nextBottom > bottom - reserve)
            break;
        ++last;
    }
    // m_nScrollLast equal to the count means everything below fits, and no down strip is made.
    m_nScrollLast = last + 1;
    for (int k = 0; k < count; ++k) {
        CTKPControl* control = GetControlAt(visible[k]);
        if (k < m_nScrollFirst || k > last) {
            // Rows outside the window are hidden with kHidePopupLayout. Rows inside are shifted
            // and clipped at the bottom.
            control->SetHideFlags(control->GetHideFlags() | kHidePopupLayout);
            continue;
        }
        CRect rect = control->GetRect();
        rect.OffsetRect(0, -offset);
        rect.bottom = std::min(rect.bottom, static_cast<LONG>(bottom));
        control->SetRect(rect);
    }
    // Before the window has a width, the strips get a right edge of 0.
    const int right = client.right > 0 ? client.right - borders.right : 0;
    m_rcScrollUp = m_nScrollFirst > 0 ? CRect(borders.left, top, right, top + kScrollArrowHeight) : CRect(0, 0, 0, 0);
    m_rcScrollDown = m_nScrollLast < count ? CRect(borders.left, bottom - kScrollArrowHeight, right, bottom)
                                           : CRect(0, 0, 0, 0);
}

void CTKPPopupBar::ScrollBy(int step)
{
    CRect client;
    GetClientRect(&client);
    const int first = m_nScrollFirst + step;
    // Scrolling stops at the top row, and goes down only while a down strip exists.
    if (first < 0 || (step > 0 && m_rcScrollDown.IsRectEmpty()))
        return;
    // A fresh layout first, because LayoutScrolling shifts control rectangles in place and
    // repeated offsets would otherwise add up.
    CalcLayout();
    m_nScrollFirst = first;
    LayoutScrolling(client.Height(), -1);
    Redraw();
}

void CTKPPopupBar::EnsureVisible(CTKPControl* control)
{
    if (!m_bScrolling || !control || !m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    // Only a control hidden by the scroll window needs scrolling, and nothing else is checked.
    const bool hidden = (control->GetHideFlags() & kHidePopupLayout) != 0;
    if (!hidden)
        return;
    CalcLayout();
    // Counts the visible controls before it to get its position in the scroll window.
    int position = 0;
    for (int i = 0; i < control->GetIndex(); ++i)
        if (GetControlAt(i)->IsVisible())
            ++position;
    // A control above the window becomes its first row. One below makes the window end at it.
    if (position < m_nScrollFirst) {
        m_nScrollFirst = position;
        LayoutScrolling(client.Height(), -1);
    } else {
        LayoutScrolling(client.Height(), control->GetIndex());
    }
    Redraw();
}

// ---- mouse, timers ----

void CTKPPopupBar::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bScrolling) {
        // A scroll timer runs only while the pointer is over an arrow strip. It is restarted only
        // when the strip under the pointer changes.
        const UINT_PTR timer = m_rcScrollUp.PtInRect(point) ? kScrollUpTimerId
                               : m_rcScrollDown.PtInRect(point) ? kScrollDownTimerId : 0;
        if (timer != m_nScrollTimer) {
            if (m_nScrollTimer)
                KillTimer(m_nScrollTimer);
            m_nScrollTimer = timer;
            if (timer)
                SetTimer(timer, kScrollInterval, nullptr);
        }
    }
    if (m_bTearOffPopup) {
        const BOOL hot = m_rcTearOffGripper.PtInRect(point);
        // The gripper repaints only when its hot state flips. The tear-off timer clears it once
        // the pointer leaves.
        if (hot != m_bTearOffSelected) {
            m_bTearOffSelected = hot;
            if (hot)
                SetTimer(kTearOffTimerId, kTearOffInterval, nullptr);
            Redraw();
        }
    }
    // The control that opened this popup stays selected in its bar while the mouse is here.
    if (m_pControlPopup && m_pControlPopup->GetParent()) {
        CTKPCommandBar* parent = m_pControlPopup->GetParent();
        if (parent->GetSelectedIndex() != m_pControlPopup->GetIndex())
            parent->SetSelected(m_pControlPopup->GetIndex());
    }
    CTKPCommandBar::OnMouseMove(flags, point);
}

void CTKPPopupBar::OnLButtonDown(UINT flags, CPoint point)
{
    // A press on the tear-off gripper starts the tear-off drag instead of normal click handling.
    if (m_bTearOffPopup && m_rcTearOffGripper.PtInRect(point)) {
        TrackTearOff();
        return;
    }
    CTKPCommandBar::OnLButtonDown(flags, point);
}

void CTKPPopupBar::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kScrollDownTimerId:
    case kScrollUpTimerId: {
        // Each tick checks the pointer again. Leaving the strip stops scrolling, so no mouse-leave
        // message is needed.
        CPoint cursor = CCursorSource::Current().Position();
        ScreenToClient(&cursor);
        const CRect& strip = id == kScrollDownTimerId ? m_rcScrollDown : m_rcScrollUp;
        if (!strip.PtInRect(cursor)) {
            KillTimer(id);
            m_nScrollTimer = 0;
            return;
        }
        ScrollBy(id == kScrollDownTimerId ? 1 : -1);
        return;
    }
    case kTearOffTimerId: {
        CPoint cursor = CCursorSource::Current().Position();
        ScreenToClient(&cursor);
        if (!m_rcTearOffGripper.PtInRect(cursor)) {
            KillTimer(id);
            m_bTearOffSelected = FALSE;
            Redraw();
        }
        return;
    }
    case kExpandTimerId: {
        KillTimer(id);
        // Expands only if the expand entry is still selected when the delay ends.
        CTKPControl* selected = GetControlAt(m_nSelected);
        if (selected && selected->GetID() == CControlExpandButton::kId)
            ExpandBar();
        return;
    }
    default:
        CTKPCommandBar::OnTimer(id);
    }
}

BOOL CTKPPopupBar::OnNcActivate(BOOL)
{
    return TRUE;
}

int CTKPPopupBar::OnMouseActivate(CWnd*, UINT, UINT)
{
    // Clicks never activate the popup, so focus and the active caption stay with the owner window.
    return MA_NOACTIVATE;
}

LRESULT CTKPPopupBar::OnFloatStatus(WPARAM wParam, LPARAM)
{
    const bool styled = (::GetWindowLongW(m_hWnd, GWL_STYLE) & kStyleBit100) != 0;
    return styled && (wParam & kFloatSyncActive) ? 1 : 0;
}

// ---- keys and expansion ----

int CTKPPopupBar::HandleKeyDown(UINT key, LPARAM flags)
{
    // Ctrl+Down shows the hidden commands at once while the popup is collapsed.
    const bool control = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (key == VK_DOWN && control && m_bShowExpandButton && !m_bExpanded) {
        ExpandBar();
        return kKeyHandled;
    }
    return CTKPCommandBar::HandleKeyDown(key, flags);
}

BOOL CTKPPopupBar::ProcessSpecialKey(int code)
{
    // The next index wrapping to the same or an earlier entry means the selection is on the last
    // visible row.
    if (code == kKeyNext && m_bShowExpandButton && !m_bExpanded && m_nSelected != -1 &&
        m_pControls->FindNextIndex(m_nSelected, 1, TRUE, FALSE, FALSE) <= m_nSelected) {
        // Down on the last visible entry shows the hidden commands.
        ExpandBar();
        return TRUE;
    }
    if (code == kKeyUp && m_nPopuped == -1) {
        // Nothing open below this sub-menu: Left closes it and its menu takes the keys again.
        CTKPCommandBar* parent = GetParentCommandBar();
        // Only a sub-menu whose parent is itself a popup hands tracking back this way.
        if (parent && parent->GetPosition() == kPositionPopup) {
            parent->SetTrackingMode(kTrackingKeyboard, FALSE, TRUE);
            SetTrackingMode(kTrackingOff);
            return TRUE;
        }
        // A menu of a horizontal menu bar: Left moves the bar on to the menu before this one.
        if (CTKPCommandBar* bar = FindOpeningRowBar(FALSE))
            return bar->ProcessSpecialKey(kKeyPrevious);
    }
    if (code == kKeyDown && m_nPopuped == -1) {
        // Right on an entry that opens nothing moves the menu bar to its next menu.
        CTKPControl* selected = GetControlAt(m_nSelected);
        const bool opens = selected && selected->GetEnabled() && selected->GetCommandBar();
        if (!opens) {
            if (CTKPCommandBar* bar = FindOpeningRowBar(TRUE))
                return bar->ProcessSpecialKey(kKeyNext);
        }
    }
    return CTKPCommandBar::ProcessSpecialKey(code);
}

CTKPCommandBar* CTKPPopupBar::FindOpeningRowBar(BOOL throughSubMenus) const
{
    const CTKPCommandBar* popup = this;
    CTKPCommandBar* parent = GetParentCommandBar();
    // When going through sub-menus, walks up to the top popup of the chain and the bar that opened
    // it.
    while (throughSubMenus && parent && parent->GetPosition() == kPositionPopup) {
        popup = parent;
        parent = parent->GetParentCommandBar();
    }
    // Only a menu bar laid out in a row whose own popup is open: its next and previous controls
    // are the neighbouring menus.
    if (!parent || parent->GetType() != kTypeMenuBar || !parent->IsHorizontal())
        return nullptr;
    // The bar must be tracking a popup and have an open entry, and that entry's command bar must
    // be this chain's top popup.
    if (parent->GetTrackingMode() != kTrackingPopup || parent->GetPopupedIndex() == -1)
        return nullptr;
    CTKPControl* opener = parent->GetControlAt(parent->GetPopupedIndex());
    return opener && opener->GetCommandBar() == popup ? parent : nullptr;
}

void CTKPPopupBar::ExpandBar()
{
    if (!m_bShowExpandButton || m_bExpanded)
        return;
    if (CTKPCommandBars* commandBars = FindCommandBars())
        commandBars->HideKeyboardTips();
    // Set before the layout, so RecalcHiddenCommands shows the rare commands and marks them as
    // expanded.
    m_bExpanded = TRUE;
    SetPopuped(-1);
    SetSelected(-1);
    // Makes OnRecalcLayout move and animate even when the rectangle stays the same. The flag is
    // cleared there.
    m_bExpanding = TRUE;
    OnRecalcLayout();
    // Later popups open expanded, because Popup reads this setting.
    GetThreadKeyboardManager()->SetShowFullMenus(TRUE);
}

void CTKPPopupBar::ResetSelection()
{
    SetSelected(-1);
    SetPopuped(-1);
    OnRecalcLayout();
}

void CTKPPopupBar::EnableTearOff(const CString& caption, UINT id, int width)
{
    // Stores settings only. The gripper appears through GetBorders and DrawCommandBar, and is
    // hit-tested in the mouse handlers.
    m_bTearOffPopup = TRUE;
    m_strTearOffCaption = caption;
    m_nTearOffID = id;
    m_nTearOffWidth = width;
}

// ---- animation ----

int CTKPPopupBar::AnimationKindFor(int option, BOOL systemAnimation, BOOL systemFade, int randomValue)
{
    const int kRandomChoices = 3;
    if (option == kAnimateSystem) {
        if (!systemAnimation)
            return kAnimateNone;
        return systemFade ? kAnimateFade : kAnimateUnfold;
    }
    if (option == kAnimateRandom) {
        // Example: a random value of 7 gives 7 % 3 = 1, which is unfold. Options other than system
        // and random are returned unchanged.
        const int pick = randomValue % kRandomChoices;
        return pick == 0 ? kAnimateFade : pick == 1 ? kAnimateUnfold : kAnimateSlide;
    }
    return option;
}

int CTKPPopupBar::GetAnimationType() const
{
    CTKPCommandBars* commandBars = FindCommandBars();
    // Popups hosting child windows never animate.
    if (!commandBars || ::GetWindow(m_hWnd, GW_CHILD))
        return kAnimateNone;
    BOOL animation = FALSE;
    BOOL fade = FALSE;
    ::SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &animation, 0);
    ::SystemParametersInfoW(SPI_GETMENUFADE, 0, &fade, 0);
    // The system menu-animation and fade settings matter only for the system option.
    return AnimationKindFor(commandBars->GetCommandBarsOptions()->animationType, animation, fade, rand());
}

bool CTKPPopupBar::WillAnimate(int kind) const
{
    const CTKPCommandBar* parent = GetParentCommandBar();
    const bool allowed = !parent || parent->IsAnimateNextPopup();
    // Only kinds from kAnimateSlide to kAnimateFade animate, and only when the parent allows it,
    // outside customize mode and without child windows.
    return kind >= kAnimateSlide && kind <= kAnimateFade && allowed && !IsCustomizeMode() &&
           !::GetWindow(m_hWnd, GW_CHILD);
}

void CTKPPopupBar::AnimatePopup(int kind, CBitmap* backdrop)
{
    CTKPCommandBar* parent = GetParentCommandBar();
    const bool animate = WillAnimate(kind);
    // The parent's one-shot permission is used up whether or not this popup animates.
    if (parent)
        parent->SetAnimateNextPopup(FALSE);
    if (!animate) {
        ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
        return;
    }
    // The parent is repainted first, so it shows its open entry while the animation runs.
    if (m_pControlPopup)
        m_pControlPopup->RedrawParent(FALSE);
    if (parent && parent->GetSafeHwnd())
        parent->UpdateWindow();
    CRect rect;
    GetClientRect(&rect);
    CClientDC screen(this);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    if (backdrop && backdrop->GetSafeHandle()) {
        // The animation starts from what was on the screen under the popup.
        CBitmap* old = memory.SelectObject(backdrop);
        screen.BitBlt(0, 0, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
    CBitmap picture;
    picture.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
    CBitmap* old = memory.SelectObject(&picture);
    // The full popup is painted off screen for the paint manager to bring on screen.
    DrawCommandBar(&memory, rect);
    GetPaintManager()->AnimateWindow(&screen, &memory, rect, kind);
    memory.SelectObject(old);
    // The animation's last frame is not trusted to be the popup's picture: paint it once more.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CTKPPopupBar::AnimateExpansion(const CRect& old, const CRect& rect)
{
    // What the screen shows now (the popup before its expansion) is where the animation starts.
    CBitmap backdrop;
    // Taken at the new rectangle while the old popup is still on screen, so the captured picture
    // includes it.
    CaptureScreen(rect, backdrop);
    ::ShowWindow(m_hWnd, SW_HIDE);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    CRect client;
    GetClientRect(&client);
    CClientDC screen(this);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    // The window, now at its new size, is first painted with the captured picture, then animated
    // from there.
    CBitmap* previous = memory.SelectObject(&backdrop);
    screen.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(previous);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    previous = memory.SelectObject(&picture);
    DrawCommandBar(&memory, client);
    // A popup that kept its top grew downwards; one pushed up by the screen's edge grew upwards.
    GetPaintManager()->AnimateExpanding(this, &screen, &memory, rect.top == old.top);
    memory.SelectObject(previous);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CTKPPopupBar::CaptureScreen(const CRect& rect, CBitmap& bitmap)
{
    // The bitmap must not hold a bitmap yet. It receives the desktop pixels at rect's screen
    // position.
    CWindowDC desktop(nullptr);
    CDC memory;
    memory.CreateCompatibleDC(&desktop);
    bitmap.CreateCompatibleBitmap(&desktop, rect.Width(), rect.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.BitBlt(0, 0, rect.Width(), rect.Height(), &desktop, rect.left, rect.top, SRCCOPY);
    memory.SelectObject(old);
}

// ---- drawing ----

void CTKPPopupBar::DrawScrollArrow(CDC* dc, CRect rect, BOOL up)
{
    const int kHalfWidth = 3;
    const int kHeight = 3;
    const CPoint centre = rect.CenterPoint();
    // With a centre y of 10, an up arrow has its tip at 8 and its base at 11, and a down arrow its
    // tip at 12 and its base at 9.
    const int tipY = up ? centre.y - kHeight / 2 - 1 : centre.y + kHeight / 2 + 1;
    const int baseY = up ? tipY + kHeight : tipY - kHeight;
    POINT points[3] = { { centre.x - kHalfWidth, baseY }, { centre.x + kHalfWidth, baseY }, { centre.x, tipY } };
    const COLORREF colour = GetPaintManager()->GetColor(COLOR_BTNTEXT);
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(colour);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Polygon(points, 3);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CTKPPopupBar::DrawCommandBar(CDC* dc, CRect clip)
{
    CTKPCommandBar::DrawCommandBar(dc, clip);
    if (m_bScrolling) {
        if (!m_rcScrollUp.IsRectEmpty())
            DrawScrollArrow(dc, m_rcScrollUp, TRUE);
        if (!m_rcScrollDown.IsRectEmpty())
            DrawScrollArrow(dc, m_rcScrollDown, FALSE);
    }
    if (m_bTearOffPopup) {
        // The base borders exclude the gripper, so the gripper fills the space that GetBorders
        // added at the top.
        const CRect borders = CTKPCommandBar::GetBorders();
        CRect client;
        GetClientRect(&client);
        const CSize size = GetPaintManager()->DrawTearOffGripper(dc, CRect(0, 0, 0, 0), FALSE, FALSE);
        // Stored here for hit tests in the mouse and timer handlers, so it is valid only after a
        // paint.
        m_rcTearOffGripper = CRect(borders.left, borders.top, client.right - borders.right, borders.top + size.cy);
        GetPaintManager()->DrawTearOffGripper(dc, m_rcTearOffGripper, m_bTearOffSelected, TRUE);
    }
}

// ---- saved state and copies ----

void CTKPPopupBar::ExchangeProperties(CTKPPropExchange* px)
{
    CTKPCommandBar::ExchangeProperties(px);
    const RECT defaultBorders = { 2, 4, 2, 4 };
    // The tear-off ID and borders go through locals and are stored only after the range check
    // passes.
    int tearOffId = static_cast<int>(m_nTearOffID);
    RECT borders = m_rcPopupToolBarBorders;
    ExchangePropBool(px, L"TearOffPopup", m_bTearOffPopup, FALSE);
    ExchangePropString(px, L"TearOffCaption", m_strTearOffCaption, L"");
    ExchangePropInt(px, L"TearOffId", tearOffId, 0);
    ExchangePropInt(px, L"TearOffWidth", m_nTearOffWidth, 0);
    const int kSchemaBorders = 4, kSchemaDoubleGripper = 9, kSchemaContextMenu = 19;
    const int schema = px->GetSchema();
    if (schema >= kSchemaBorders) {
        ExchangePropRect(px, L"Borders", borders, defaultBorders);
        ExchangePropBool(px, L"ShowShadow", m_bShowShadow, TRUE);
    }
    if (schema >= kSchemaDoubleGripper)
        ExchangePropBool(px, L"DoubleGripper", m_bDoubleGripper, FALSE);
    if (schema >= kSchemaContextMenu)
        ExchangePropBool(px, L"ContextMenu", m_bContextMenu, FALSE);
    const int kMaxBorder = 64;
    // On load, any border outside 0 to 64 or a tear-off width outside 0 to 32767 fails the archive
    // with badSchema.
    if (px->IsLoading() && (borders.left < 0 || borders.top < 0 || borders.right < 0 || borders.bottom < 0 ||
                            borders.left > kMaxBorder || borders.top > kMaxBorder || borders.right > kMaxBorder ||
                            borders.bottom > kMaxBorder || m_nTearOffWidth < 0 || m_nTearOffWidth > 32767))
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_nTearOffID = static_cast<UINT>(tearOffId);
    m_rcPopupToolBarBorders = borders;
}

void CTKPPopupBar::Copy(CTKPCommandBar* source, BOOL recursive)
{
    CTKPCommandBar::Copy(source, recursive);
    // A source that is not a popup copies only the base bar's part.
    const CTKPPopupBar* popup = dynamic_cast<const CTKPPopupBar*>(source);
    if (!popup)
        return;
    m_bTearOffPopup = popup->m_bTearOffPopup;
    m_strTearOffCaption = popup->m_strTearOffCaption;
    m_nTearOffID = popup->m_nTearOffID;
    m_nTearOffWidth = popup->m_nTearOffWidth;
    m_bShowShadow = popup->m_bShowShadow;
    m_rcPopupToolBarBorders = popup->m_rcPopupToolBarBorders;
}

CTKPCommandBar* CTKPPopupBar::Clone(BOOL recursive)
{
    // Created through the runtime class, so a clone keeps this object's class.
    CTKPPopupBar* popup = static_cast<CTKPPopupBar*>(GetRuntimeClass()->CreateObject());
    popup->Copy(this, recursive);
    return popup;
}

// ---- the expand entry ----


CTKPPopupBar::CControlExpandButton::CControlExpandButton()
{
    const DWORD kExpandFlags = 90;
    m_controlType = tkpControlButton;
    m_dwFlags = kExpandFlags;
    // The popup recognises the expand entry by kId when selecting, when handling timers and when
    // scanning for hidden commands.
    m_nId = kId;
}

CSize CTKPPopupBar::CControlExpandButton::GetSize(CDC* dc)
{
    // When measuring, the paint manager gives this kind a 12-pixel-tall row with no width.
    return GetPaintManager()->DrawSpecialControl(dc, CTKPPaintManager::specialHiddenItemsExpand, this, GetParent(),
                                                 FALSE, nullptr);
}

void CTKPPopupBar::CControlExpandButton::Draw(CDC* dc)
{
    GetPaintManager()->DrawSpecialControl(dc, CTKPPaintManager::specialHiddenItemsExpand, this, GetParent(), TRUE,
                                          nullptr);
}

void CTKPPopupBar::CControlExpandButton::OnExecute()
{
    if (CTKPPopupBar* popup = dynamic_cast<CTKPPopupBar*>(GetParent()))
        popup->ExpandBar();
}

// ---- tear-off ----

CTKPCommandBar* CTKPPopupBar::FindOrCreateTearOffBar()
{
    // Sent to the site with the new bar in wParam and this popup in lParam.
    const UINT kMsgTearOffCreated = 0x2867;
    // Clears the rarely used and scroll-window bits (0x20 | 0x08) on clones, so every copied
    // command shows on the new bar.
    const DWORD kHideCleared = 0x28;
    CTKPCommandBars* commandBars = FindCommandBars();
    if (!commandBars)
        return nullptr;
    // A toolbar with the tear-off ID already exists, so it is reused instead of made again.
    if (CTKPCommandBar* existing = commandBars->GetToolBar(static_cast<int>(m_nTearOffID)))
        return existing;
    CTKPCommandBar* bar = commandBars->Add(m_strTearOffCaption, static_cast<int>(m_nTearOffID), kPositionFloating);
    if (!bar)
        return nullptr;
    bar->SetMRUWidth(m_nTearOffWidth);
    for (int i = 0; i < GetControlCount(); ++i) {
        CTKPControl* control = GetControlAt(i);
        // The expand entry belongs to the popup and is never copied.
        if (control == m_pExpandButton)
            continue;
        CTKPControl* clone = bar->GetControls()->AddClone(control, -1, TRUE);
        if (clone)
            clone->SetHideFlags(clone->GetHideFlags() & ~kHideCleared);
    }
    if (CWnd* site = GetSiteWindow())
        site->SendMessage(kMsgTearOffCreated, reinterpret_cast<WPARAM>(bar), reinterpret_cast<LPARAM>(this));
    return bar;
}

void CTKPPopupBar::TrackTearOff()
{
    const int kLeaveMargin = 10;
    const int kAbovePointer = 10;
    CRect handle = m_rcTearOffGripper;
    ClientToScreen(&handle);
    // The drag counts as a tear-off only once the pointer leaves the gripper by more than 10
    // pixels.
    handle.InflateRect(kLeaveMargin, kLeaveMargin);
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    SetCapture();
    CTKPCommandBar* torn = nullptr;
    {
        // The guard pumps messages until the button is released or Escape is pressed. Messages
        // other than mouse moves are dispatched normally.
        CTKPModalLoopGuard guard(m_hWnd, m_hWnd);
        MSG msg;
        while (guard.Pump(msg)) {
            if (msg.message == WM_LBUTTONUP || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
                break;
            if (msg.message != WM_MOUSEMOVE) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
                continue;
            }
            CPoint cursor = CCursorSource::Current().Position();
            const bool outside = !handle.PtInRect(cursor);
            // The floating bar is found or created on the first exit only.
            if (outside && !torn)
                torn = FindOrCreateTearOffBar();
            if (!torn || !torn->GetSafeHwnd())
                continue;
            ::ShowWindow(m_hWnd, outside ? SW_HIDE : SW_SHOWNOACTIVATE);
            CRect bar;
            // While outside, the popup is hidden and the bar follows the pointer, centred on it
            // and starting 10 pixels above. Moving back over the gripper shows the popup again and
            // hides the bar.
            torn->GetWindowRect(&bar);
            ::SetWindowPos(torn->GetSafeHwnd(), HWND_TOP, cursor.x - bar.Width() / 2, cursor.y - kAbovePointer, 0, 0,
                           SWP_NOSIZE | SWP_NOACTIVATE | (outside ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        }
        guard.ReleaseCapture();
    }
    // When the torn-off bar is visible at release, all tracked bars close, and the menus with
    // them.
    if (torn && torn->GetSafeHwnd() && ::IsWindowVisible(torn->GetSafeHwnd()))
        GetThreadMouseManager()->CloseTrackedBars();
}
