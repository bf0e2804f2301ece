/*
 * Base class of the command bars: each bar owns its control collection and an animation helper,
 * and resolves its paint manager, image manager, site and owner by walking up its parent bars to a
 * command bars object, with global fallbacks. Selection, open popup and tracking mode are index
 * and flag state kept on the bar, registered with the thread's mouse and keyboard managers while
 * tracking. Redraws and layout are deferred through pending flags and run by
 * ProcessDelayedUpdates, which also runs document-template visibility and the command UI update.
 * The bar also exchanges saved properties and checks that loaded values are plausible, and hands
 * accessibility and customise drag and drop to short-lived helper objects.
 */
#include "CTKPCommandBar.h"
#include "CTKPCommandBarAnimation.h"
#include "CTKPCommandBarCmdUI.h"
#include "CTKPCommandBarAccessibility.h"
#include "CTKPCommandBarCustomizeDrop.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPControl.h"
#include "CTKPControlAction.h"
#include "CTKPControls.h"
#include "CTKPImageManager.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMouseManager.h"
#include "CTKPPaintManager.h"
#include "CFrameWnd.h"
#include "CTKPToolTipContext.h"
#include "CTKPPropExchange.h"
#include <algorithm>

// ExchangeProperties decides which value groups to read or write from the schema number it is
// given.
IMPLEMENT_SERIAL(CTKPCommandBar, CWnd, VERSIONABLE_SCHEMA | 0x15)

namespace {
const UINT kMsgControlSelected = 0x2856;
const UINT kMsgMenuBarTracking = 0x2858;
const UINT kIdleMessageId = 57345;
const DWORD kHideDocTemplate = 0x40;
const DWORD kFlagSkipFocus = 0x02;
// The values of the standard accessibility ids OBJID_MENU and OBJID_CLIENT and of
// EVENT_OBJECT_FOCUS, used by OnGetObject and SetSelected.
const LONG kObjectIdMenu = -3;
const LONG kObjectIdClient = -4;
const DWORD kEventObjectFocus = 0x8005;
} // namespace

// The control collection gets a back pointer to this bar; both it and the animation helper are
// freed in the destructor.
CTKPCommandBar::CTKPCommandBar()
{
    m_pControls = new CTKPControls();
    m_pControls->SetParentBar(this);
    m_pAnimation = new CTKPCommandBarAnimation(this);
}

CTKPCommandBar::~CTKPCommandBar()
{
    // The bar is removed from the thread managers first, so they hold no pointer to it after it is
    // gone.
    GetThreadMouseManager()->RemoveTrackedBar(this);
    GetThreadKeyboardManager()->RemoveTrackedBar(this);
    if (GetThreadMouseManager()->GetCurrentBar() == this)
        GetThreadMouseManager()->SetCurrentBar(nullptr);
    if (m_hWnd)
        CWnd::DestroyWindow();
    // The collection is emptied and its back pointer cleared before it is released, since the
    // release need not free it.
    if (m_pControls) {
        m_pControls->RemoveAll();
        m_pControls->SetParentBar(nullptr);
        m_pControls->InternalRelease();
    }
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    if (m_pToolTipContext)
        m_pToolTipContext->InternalRelease();
    delete m_pAnimation;
}

// ---- managers, site and owner ----

CTKPCommandBar* CTKPCommandBar::GetRootParentBar() const
{
    // The base GetParentCommandBar returns null, so a bar with no parent is its own root.
    const CTKPCommandBar* bar = this;
    while (CTKPCommandBar* parent = bar->GetParentCommandBar())
        bar = parent;
    return const_cast<CTKPCommandBar*>(bar);
}

CTKPCommandBars* CTKPCommandBar::FindCommandBars() const
{
    for (const CTKPCommandBar* bar = this; bar; bar = bar->GetParentCommandBar())
        if (bar->m_pCommandBars)
            return bar->m_pCommandBars;
    return nullptr;
}

// Lookup order is own manager, own command bars, the root bar's manager, then the global one;
// parents between this bar and the root are not asked.
CTKPPaintManager* CTKPCommandBar::GetPaintManager() const
{
    if (m_pPaintManager)
        return m_pPaintManager;
    if (m_pCommandBars)
        return m_pCommandBars->GetPaintManager();
    const CTKPCommandBar* root = GetRootParentBar();
    // The recursion ends at the root, because the root's own root is itself.
    if (root != this)
        return root->GetPaintManager();
    return GetGlobalPaintManager();
}

CTKPImageManager* CTKPCommandBar::GetImageManager() const
{
    if (m_pImageManager)
        return m_pImageManager;
    if (m_pCommandBars)
        return m_pCommandBars->GetImageManager();
    const CTKPCommandBar* root = GetRootParentBar();
    if (root != this)
        return root->GetImageManager();
    return &ImageManagerInstance();
}

// Takes over the pointer without adding a reference and releases the old one; RefreshMetrics
// builds the new manager's fonts and colours before any draw.
void CTKPCommandBar::SetPaintManager(CTKPPaintManager* paintManager)
{
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    m_pPaintManager = paintManager;
    if (m_pPaintManager)
        m_pPaintManager->RefreshMetrics();
}

void CTKPCommandBar::SetImageManager(CTKPImageManager* imageManager)
{
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    m_pImageManager = imageManager;
}

// Site order: the command bars' site, the root's override handle while it is still a window, the
// root window's owner or else its parent, and finally the application's main window.
CWnd* CTKPCommandBar::GetSiteWindow() const
{
    if (m_pCommandBars && m_pCommandBars->GetSite())
        return m_pCommandBars->GetSite();
    const CTKPCommandBar* root = GetRootParentBar();
    if (root->m_hSiteOverride && ::IsWindow(root->m_hSiteOverride))
        return CWnd::FromHandle(root->m_hSiteOverride);
    if (root->m_hWnd) {
        HWND up = ::GetWindow(root->m_hWnd, GW_OWNER);
        if (!up)
            up = ::GetParent(root->m_hWnd);
        if (up)
            return CWnd::FromHandle(up);
    }
    return AfxGetMainWnd();
}

// An explicit owner anywhere up the chain wins over any window owner; only when neither is found
// does the site stand in.
CWnd* CTKPCommandBar::GetOwnerWindow() const
{
    for (const CTKPCommandBar* bar = this; bar; bar = bar->GetParentCommandBar())
        if (bar->m_pOwner)
            return bar->m_pOwner;
    for (const CTKPCommandBar* bar = this; bar; bar = bar->GetParentCommandBar())
        if (bar->m_hWnd && ::GetWindow(bar->m_hWnd, GW_OWNER))
            return CWnd::FromHandle(::GetWindow(bar->m_hWnd, GW_OWNER));
    return GetSiteWindow();
}

BOOL CTKPCommandBar::IsCustomizeMode() const
{
    CTKPCommandBars* commandBars = FindCommandBars();
    return commandBars && commandBars->IsCustomizeMode();
}

BOOL CTKPCommandBar::IsLayoutRTL() const
{
    return m_hWnd && (GetWindowLongW(m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

// Popups lay out horizontally only for normal bars, so menu-type popups run vertically.
BOOL CTKPCommandBar::IsHorizontal() const
{
    const int position = m_barPosition;
    if (position == kPositionTop || position == kPositionBottom || position == kPositionFloating)
        return TRUE;
    return position == kPositionPopup && m_barType == kTypeNormal;
}

// ---- controls ----

int CTKPCommandBar::GetControlCount() const
{
    return m_pControls ? m_pControls->GetCount() : 0;
}

CTKPControl* CTKPCommandBar::GetControlAt(int index) const
{
    return m_pControls ? m_pControls->GetControlAt(index) : nullptr;
}

// Like SetPaintManager, the new collection is adopted without an added reference;
// OnControlsChanged then drops indices that may point past the new list.
void CTKPCommandBar::SetControls(CTKPControls* controls)
{
    if (m_pControls) {
        m_pControls->SetParentBar(nullptr);
        m_pControls->InternalRelease();
    }
    m_pControls = controls;
    if (m_pControls)
        m_pControls->SetParentBar(this);
    OnControlsChanged();
}

void CTKPCommandBar::SetTitle(const CString& title)
{
    m_strTitle = title;
    if (m_hWnd)
        ::SetWindowTextW(m_hWnd, title);
}

void CTKPCommandBar::ShowGripper(BOOL show)
{
    // Only the style bit changes; no redraw or layout is requested.
    m_dwStyle = show ? (m_dwStyle | kStyleGripper) : (m_dwStyle & ~kStyleGripper);
}

void CTKPCommandBar::EnableAnimation(BOOL enable)
{
    m_pAnimation->SetAnimationEnabled(enable);
}

BOOL CTKPCommandBar::IsAnimationEnabled() const
{
    return m_pAnimation->IsAnimationEnabled();
}

void CTKPCommandBar::SetAnimationCacheBitmap(BOOL cache)
{
    m_pAnimation->SetPictureCache(cache);
}

// OnUpdateCmdUI reads m_bNoNotify from the root bar, so on child bars this value is not used
// there.
void CTKPCommandBar::SetTrackingOptions(BOOL rightButton, BOOL noNotify, BOOL recursive)
{
    m_bRightButton = rightButton;
    m_bNoNotify = noNotify;
    m_bRecursive = recursive;
}

CTKPControl* CTKPCommandBar::HitTestControl(CPoint point) const
{
    return m_pControls ? m_pControls->HitTest(point) : nullptr;
}

// ---- base hooks ----

void CTKPCommandBar::DelayRedraw() { m_dwPendingFlags |= kPendingRedraw; }
BOOL CTKPCommandBar::LoadMenu(CMenu* menu, BOOL removeOld)
{
    // A null menu or one with no handle returns FALSE before any existing control is removed.
    if (!menu || !menu->GetSafeHmenu())
        return FALSE;
    if (removeOld)
        m_pControls->RemoveAll();
    return m_pControls->AddMenuItems(menu);
}
// Hooks for derived bars; the base gives neutral answers: no toolbar, no popup, invisible, no
// docking, zero layout sizes.
BOOL CTKPCommandBar::LoadToolBar(UINT, BOOL) { return FALSE; }
BOOL CTKPCommandBar::Popup(CTKPControlPopup*, BOOL) { return FALSE; }
void CTKPCommandBar::SetVisible(BOOL) {}
BOOL CTKPCommandBar::IsVisible() const { return FALSE; }
BOOL CTKPCommandBar::IsDockingAllowed(int) { return FALSE; }
BOOL CTKPCommandBar::IsCustomizable() const { return m_bCustomizable; }
void CTKPCommandBar::OnRecalcLayout() {}
CTKPCommandBar* CTKPCommandBar::GetParentCommandBar() const { return nullptr; }
BOOL CTKPCommandBar::IsSizable() const { return FALSE; }
BOOL CTKPCommandBar::IsRibbonBar() const { return FALSE; }
CSize CTKPCommandBar::CalcDynamicLayout(int, DWORD) { return CSize(0, 0); }
void CTKPCommandBar::EnsureVisible(CTKPControl*) {}
CSize CTKPCommandBar::CalcDockingLayout(int, DWORD, int) { return CSize(0, 0); }
void CTKPCommandBar::ResetSelection() {}
BOOL CTKPCommandBar::ShouldSerializeBar() { return FALSE; }
void CTKPCommandBar::OnStateLoaded() {}
BOOL CTKPCommandBar::PreviewAccel(UINT) { return FALSE; }

BOOL CTKPCommandBar::IsKeyboardCuesVisible() const
{
    CTKPCommandBars* commandBars = FindCommandBars();
    // With no command bars object, keyboard cues are always shown.
    return commandBars ? commandBars->IsKeyboardCuesVisible() : TRUE;
}

CRect CTKPCommandBar::GetBorders()
{
    CTKPPaintManager* paintManager = GetPaintManager();
    if (paintManager != nullptr)
        return paintManager->GetCommandBarBorders(this);
    // No look is registered in this process: the default theme's borders.
    const int kPopupBorder = 3, kBarBorder = 2;
    // Popups get 3 on every side and other bars 2; for example a popup gets CRect(3, 3, 3, 3).
    const int border = m_barType == kTypePopup ? kPopupBorder : kBarBorder;
    return CRect(border, border, border, border);
}

// ---- icon and button sizes ----

CSize CTKPCommandBar::GetIconSize() const
{
    const CSize standard(16, 16);
    // A size set on the bar wins only when both sides are positive.
    if (m_szIcons.cx > 0 && m_szIcons.cy > 0)
        return m_szIcons;
    CTKPCommandBars* commandBars = FindCommandBars();
    if (commandBars == nullptr)
        return standard;
    const CTKPCommandBarsOptions* options = commandBars->GetCommandBarsOptions();
    // Popups use the popup icon size from the options, else 16 x 16, and never the large icons.
    if (m_barType == kTypePopup)
        return options->szPopupIcons.cx > 0 && options->szPopupIcons.cy > 0 ? options->szPopupIcons : standard;
    const CSize icons = options->szIcons.cx > 0 && options->szIcons.cy > 0 ? options->szIcons : standard;
    // Large icons apply only when no button size is set; an unset large size doubles the icons, so
    // 16 x 16 becomes 32 x 32. Only the width of the large size is checked here.
    if (options->bLargeIcons && m_szButtons.cx <= 0)
        return options->szLargeIcons.cx > 0 ? options->szLargeIcons : CSize(icons.cx * 2, icons.cy * 2);
    return icons;
}

CSize CTKPCommandBar::GetLargeIconSize() const
{
    const CSize standard(16, 16);
    CTKPCommandBars* commandBars = FindCommandBars();
    if (commandBars == nullptr)
        return CSize(standard.cx * 2, standard.cy * 2);
    const CTKPCommandBarsOptions* options = commandBars->GetCommandBarsOptions();
    // Without command bars, or with no large size set, the result is twice the icon size, 32 x 32
    // by default.
    if (options->szLargeIcons.cx > 0 && options->szLargeIcons.cy > 0)
        return options->szLargeIcons;
    const CSize icons = options->szIcons.cx > 0 && options->szIcons.cy > 0 ? options->szIcons : standard;
    return CSize(icons.cx * 2, icons.cy * 2);
}

CSize CTKPCommandBar::GetButtonSize() const
{
    const int kPadding = 6;
    // With no button size set, icons plus 6 on each axis: 16 x 16 icons give 22 x 22 buttons.
    if (m_szButtons.cx > 0 && m_szButtons.cy > 0)
        return m_szButtons;
    const CSize icons = GetIconSize();
    return CSize(icons.cx + kPadding, icons.cy + kPadding);
}

CSize CTKPCommandBar::GetTextSize(CDC* dc)
{
    // The control font is selected only to read its metrics and the previous font is put back; the
    // result is the average character width and the line height.
    CFont* old = dc->SelectObject(GetPaintManager()->GetControlFont(this, FALSE));
    TEXTMETRICW metrics = {};
    dc->GetTextMetrics(&metrics);
    dc->SelectObject(old);
    return CSize(metrics.tmAveCharWidth, metrics.tmHeight);
}

void CTKPCommandBar::OnControlsChanged()
{
    // Selection and popup indices may no longer exist, so both are reset; the layout flag is
    // consumed by ProcessDelayedUpdates.
    m_dwPendingFlags |= kPendingLayout;
    m_nSelected = -1;
    m_nPopuped = -1;
}

BOOL CTKPCommandBar::IsTrackedArea(CPoint screenPoint)
{
    return HitTestScreenPoint(screenPoint.x, screenPoint.y) == 1;
}

int CTKPCommandBar::HitTestScreenPoint(int x, int y)
{
    // A bar with no window, or a point outside its window rectangle, is never inside.
    if (!m_hWnd)
        return 0;
    CRect window;
    ::GetWindowRect(m_hWnd, &window);
    const POINT point = { x, y };
    if (!window.PtInRect(point))
        return 0;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // Window regions use coordinates relative to the window's top left, so a window at (100, 50)
    // tests the point (110, 60) at (10, 10); GetWindowRgn returns ERROR when no region is set, and
    // then the whole rectangle counts.
    const int kind = ::GetWindowRgn(m_hWnd, region);
    const bool inside = kind == ERROR || PtInRegion(region, x - window.left, y - window.top);
    DeleteObject(region);
    return inside ? 1 : 0;
}

// ---- selection, popups and tracking ----

BOOL CTKPCommandBar::SetSelected(int index, int keyboardValue)
{
    // Reselecting the same index, or selecting with no window, changes nothing and returns FALSE.
    if (index == m_nSelected || !m_hWnd)
        return FALSE;
    CTKPControl* old = GetControlAt(m_nSelected);
    if (old)
        old->SetSelected(0);
    m_nSelected = index;
    // -1 clears the selection and stops the hover timer.
    if (index == -1) {
        KillTimer(kHoverTimerId);
        return TRUE;
    }
    CTKPControl* control = GetControlAt(index);
    // An index with no control leaves nothing selected; the old control has already been
    // deselected.
    if (!control) {
        m_nSelected = -1;
        return FALSE;
    }
    if (keyboardValue) {
        EnsureVisible(control);
        // Any nonzero keyboard value is raised to at least tkpSelectedKeyboard, and only keyboard
        // selection scrolls the control into view.
        control->SetSelected(std::max(keyboardValue, static_cast<int>(tkpSelectedKeyboard)));
    } else {
        control->SetSelected(tkpSelectedMouse);
    }
    m_nKeyboardValue = keyboardValue;
    // Accessibility child ids count from 1 because 0 means the bar itself, so control index i is
    // reported as i + 1.
    if (m_bTracking)
        NotifyWinEvent(kEventObjectFocus, m_hWnd, kObjectIdMenu, index + 1);
    GetThreadMouseManager()->SetCurrentBar(this);
    // The hover timer starts only for mouse selection on bars that select on hover.
    if (!keyboardValue && m_bHoverSelect)
        SetTimer(kHoverTimerId, kHoverInterval, nullptr);
    return TRUE;
}

void CTKPCommandBar::ClearSelection()
{
    SetSelected(-1);
}

BOOL CTKPCommandBar::SetPopuped(int index, BOOL keyboard)
{
    if (index == m_nPopuped)
        return FALSE;
    // The index is cleared before the control is told its popup closed, so any call it makes back
    // sees no popup open.
    if (m_nPopuped != -1) {
        CTKPControl* open = GetControlAt(m_nPopuped);
        m_nPopuped = -1;
        if (open)
            open->OnSetPopup(FALSE);
    }
    if (index == -1)
        return TRUE;
    CTKPControl* control = GetControlAt(index);
    // A missing or disabled control cannot pop up, and the old popup stays closed.
    if (!control || !control->GetEnabled())
        return FALSE;
    // Tracking starts before the selection is made, so the selection is made under popup tracking.
    SetTrackingMode(kTrackingPopup, FALSE, keyboard);
    SetSelected(index, keyboard ? tkpSelectedKeyboard : 0);
    m_nPopuped = index;
    // If the control refuses to open, selection and tracking are left as they are.
    if (!control->OnSetPopup(TRUE)) {
        m_nPopuped = -1;
        return FALSE;
    }
    CTKPCommandBars* commandBars = FindCommandBars();
    if (commandBars && commandBars->GetCommandBarsOptions()->bShowFullAfterDelay)
        SetTimer(kFullMenuTimerId, kFullMenuInterval, nullptr);
    return TRUE;
}

void CTKPCommandBar::HideCaret(BOOL hide)
{
    // Only one window is remembered: a second hide while one is stored does nothing, keeping the
    // nested Win32 caret hide count balanced with the single show below.
    if (hide) {
        if (m_hFocusWnd)
            return;
        HWND focus = ::GetFocus();
        CWnd* site = GetSiteWindow();
        m_hFocusWnd = focus ? focus : site ? site->GetSafeHwnd() : nullptr;
        if (m_hFocusWnd)
            ::HideCaret(m_hFocusWnd);
    } else if (m_hFocusWnd) {
        ::ShowCaret(m_hFocusWnd);
        m_hFocusWnd = nullptr;
    }
}

BOOL CTKPCommandBar::SetTrackingMode(int mode, BOOL selectFirst, BOOL keyboard)
{
    // Only a change between off and on does any work; a change between two tracking modes just
    // stores the new mode, and both cases return FALSE without notifying the command bars.
    if ((m_bTracking && mode) || m_bTracking == mode) {
        m_bTracking = mode;
        return FALSE;
    }
    m_bTracking = mode;
    if (mode) {
        CWnd* site = GetSiteWindow();
        if (m_barType == kTypeMenuBar && site)
            site->SendMessage(kMsgMenuBarTracking, reinterpret_cast<WPARAM>(this), 0);
        // Keyboard-started is set only when tracking begins with no first selection and no
        // keyboard.
        m_bKeyboardStarted = !selectFirst && !keyboard;
        m_nKeyboardValue = keyboard;
        m_bAnimateNextPopup = !keyboard;
        if (m_bHideCaret)
            HideCaret(TRUE);
        // The bar stays registered until tracking ends or the bar is destroyed, where it is
        // removed again.
        GetThreadMouseManager()->AddTrackedBar(this);
        GetThreadKeyboardManager()->AddTrackedBar(this);
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        if (selectFirst)
            SelectFirstReachable(1, tkpSelectedKeyboard);
    } else {
        GetThreadMouseManager()->RemoveTrackedBar(this);
        GetThreadKeyboardManager()->RemoveTrackedBar(this);
        // Turning tracking off always closes any open popup; selectFirst here means the selection
        // is cleared as well.
        SetPopuped(-1);
        if (selectFirst)
            SetSelected(-1);
        HideCaret(FALSE);
        Redraw();
        // An unbalanced release of the lock (a count below zero) does not outlive the tracking.
        CTKPMouseManager* mouse = GetThreadMouseManager();
        // Only a count at or below zero is reset; a positive lock is kept.
        if (mouse->GetLockCount() <= 0)
            mouse->SetLockCount(0);
        HWND focus = ::GetFocus();
        // Focus left on a child of the bar goes back to the parent frame.
        if (m_hWnd && focus && ::IsChild(m_hWnd, focus)) {
            CWnd* frame = GetParentFrame();
            if (frame)
                frame->SetFocus();
        }
        m_nSuspend = 0;
    }
    if (CTKPCommandBars* commandBars = FindCommandBars())
        commandBars->OnTrackingModeChanged(this, mode);
    return TRUE;
}

void CTKPCommandBar::EndTracking()
{
    SetTrackingMode(kTrackingOff);
}

void CTKPCommandBar::SelectFirstReachable(int step, int keyboardValue)
{
    // The search starts at -1, so the first reachable control in direction step is found; -1 means
    // none, and then nothing is selected.
    const int index = m_pControls->FindNextIndex(-1, step, TRUE, FALSE, FALSE);
    if (index != -1)
        SetSelected(index, keyboardValue);
}

void CTKPCommandBar::UnlockRedraw()
{
    // Locks nest; only the unlock that brings the count to zero redraws, and only if a redraw was
    // asked for while locked. An unlock at zero does nothing.
    if (m_nLockRedraw > 0 && --m_nLockRedraw == 0 && (m_dwPendingFlags & kPendingRedraw))
        Redraw();
}

void CTKPCommandBar::Redraw(LPCRECT rect, BOOL animate)
{
    // While locked, the request is only remembered.
    if (m_nLockRedraw > 0) {
        m_dwPendingFlags |= kPendingRedraw;
        return;
    }
    // Only a full redraw clears the pending flag; a partial one leaves it for a later full redraw.
    if (!rect)
        m_dwPendingFlags &= ~kPendingRedraw;
    if (m_hWnd)
        m_pAnimation->RedrawRect(rect, animate);
}

void CTKPCommandBar::RedrawWithParents()
{
    for (CTKPCommandBar* bar = this; bar; bar = bar->GetParentCommandBar())
        bar->Redraw();
}

void CTKPCommandBar::ProcessDelayedUpdates(BOOL animate, BOOL force)
{
    // A hidden bar or one with no window skips the whole pass and keeps its pending flags.
    if (!m_hWnd || !::IsWindowVisible(m_hWnd))
        return;
    // Template visibility runs first because it can set the layout flag handled below; layout runs
    // after the redraw.
    UpdateDocTemplateVisibility();
    OnUpdateCmdUI();
    if ((m_dwPendingFlags & kPendingRedraw) || force)
        Redraw(nullptr, animate);
    if (m_dwPendingFlags & kPendingLayout) {
        OnRecalcLayout();
        m_dwPendingFlags &= ~kPendingLayout;
    }
}

void CTKPCommandBar::UpdateDocTemplateVisibility()
{
    CTKPCommandBars* commandBars = FindCommandBars();
    if (!commandBars)
        return;
    const UINT active = commandBars->GetActiveDocTemplate();
    bool changed = false;
    for (int i = 0; i < GetControlCount(); ++i) {
        CTKPControl* control = GetControlAt(i);
        BOOL value = FALSE;
        bool hide = false;
        // A control with an assigned list is hidden unless the active template is in it, and one
        // whose excluded list holds the active template is hidden too. For example, assigned {5}
        // with active 7 hides the control.
        if (!control->GetDocTemplatesAssigned().IsEmpty())
            hide = !control->GetDocTemplatesAssigned().Lookup(active, value);
        if (!control->GetDocTemplatesExcluded().IsEmpty() && control->GetDocTemplatesExcluded().Lookup(active, value))
            hide = true;
        const DWORD flags = hide ? (control->GetHideFlags() | kHideDocTemplate)
                                 : (control->GetHideFlags() & ~kHideDocTemplate);
        // Only this hide bit is changed, and layout is requested only when some control's flags
        // actually changed.
        if (flags != control->GetHideFlags()) {
            control->SetHideFlags(flags);
            changed = true;
        }
    }
    if (changed)
        m_dwPendingFlags |= kPendingLayout;
}


void CTKPCommandBar::OnUpdateCmdUI()
{
    const DWORD kUpdateVisibleMask = 0x29;
    const DWORD kFlagManualUpdate = 0x08;
    CTKPCommandBars* commandBars = FindCommandBars();
    const BOOL noNotify = GetRootParentBar()->m_bNoNotify;
    const BOOL disableIfNoHandler = commandBars ? commandBars->GetCommandBarsOptions()->bDisableIfNoHandler : TRUE;
    CWnd* owner = GetOwnerWindow();
    for (int i = 0; i < GetControlCount(); ++i) {
        CTKPControl* control = GetControlAt(i);
        // Invisible controls are skipped entirely, with no idle update and no command UI.
        if (!control->IsVisible(kUpdateVisibleMask))
            continue;
        control->OnIdleUpdate();
        // Idle updates run even when notification is off; only the command UI routing is skipped.
        if (noNotify || (control->GetFlags() & kFlagManualUpdate))
            continue;
        CTKPCommandBarCmdUI update;
        update.m_pControl = control;
        update.m_nID = control->GetID();
        update.m_nIndex = i;
        update.m_nIndexMax = GetControlCount();
        update.m_pOther = this;
        // A handler on the bar itself takes the update first; otherwise outside customise mode it
        // goes through the owner window.
        if (OnCmdMsg(update.m_nID, CN_UPDATE_COMMAND_UI, &update, nullptr))
            continue;
        if (!IsCustomizeMode()) {
            if (owner)
                update.DoUpdate(owner, disableIfNoHandler);
        } else if (control->GetEnabledState() != -1) {
            update.Enable(TRUE);
        }
    }
    // Windows hosted by the owner (dialog bars) follow the same rule.
    if (!noNotify && owner && owner->GetSafeHwnd() && !IsCustomizeMode())
        owner->UpdateDialogControls(owner, disableIfNoHandler);
}

// ---- status prompts ----

void CTKPCommandBar::OnControlSelected(BOOL selected, CTKPControl* control)
{
    // The site is told the selected control, or 0 on deselection.
    CWnd* site = GetSiteWindow();
    if (site)
        site->SendMessage(kMsgControlSelected, selected ? reinterpret_cast<WPARAM>(control) : 0, 0);
    CTKPCommandBars* commandBars = FindCommandBars();
    if (commandBars) {
        int helpId = 0;
        if (selected) {
            CTKPControlAction* action = control->GetAction();
            // Help id order: the control's own id if positive, then the action's help id if
            // positive, then the action's id, then the control's command id.
            helpId = control->GetHelpId() > 0 ? control->GetHelpId()
                     : action && action->GetHelpId() > 0 ? action->GetHelpId()
                     : action ? action->GetId() : control->GetID();
        }
        commandBars->SetHelpTrackingId(helpId);
        // With command bars present and status prompts turned off, only the help id is set.
        if (!commandBars->GetCommandBarsOptions()->bShowStatusPrompts)
            return;
    }
    if (!site)
        return;
    const int index = selected ? control->GetIndex() : -1;
    // Selecting the control already shown sends nothing again; deselection always clears the
    // prompt.
    if (index == m_nStatusIndex && selected)
        return;
    m_nStatusIndex = index;
    const CString description = selected ? control->GetDescription() : CString();
    // An empty description pops back to the idle message instead of showing an empty string.
    if (!description.IsEmpty())
        site->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(description)));
    else
        site->SendMessage(WM_POPMESSAGESTRING, kIdleMessageId, 0);
}

// ---- saved properties, copy ----

void CTKPCommandBar::ExchangeProperties(CTKPPropExchange* px)
{
    // Schemas that first carried each group of values.
    const int kSchemaIconSize = 3, kSchemaButtonSize = 18, kSchemaDefaultStyle = 19;
    const int schema = px->GetSchema();
    const SIZE noSize = { 0, 0 };
    // The values go through int locals for the exchange helpers and are written back after the
    // exchange.
    int barId = static_cast<int>(m_nBarID);
    int flags = static_cast<int>(m_dwFlags);
    int style = static_cast<int>(m_dwStyle);
    ExchangePropInt(px, L"Type", m_barType, kTypeNormal);
    ExchangePropInt(px, L"Position", m_barPosition, kPositionTop);
    ExchangePropInt(px, L"BarID", barId, 0);
    ExchangePropInt(px, L"Flags", flags, 0);
    ExchangePropInt(px, L"Style", style, 0);
    ExchangePropString(px, L"Title", m_strTitle, L"");
    ExchangePropBool(px, L"Customizable", m_bCustomizable, TRUE);
    ExchangePropInt(px, L"MRUWidth", m_nMRUWidth, 0);
    // Later groups are exchanged only when the schema is new enough; older data keeps the current
    // values.
    if (schema >= kSchemaIconSize)
        ExchangePropSize(px, L"IconSize", m_szIcons, noSize);
    if (schema >= kSchemaButtonSize) {
        ExchangePropSize(px, L"ButtonSize", m_szButtons, noSize);
        ExchangePropInt(px, L"ShowTextBelowIcons", m_nTextBelowIcons, 2);
        // Animation is not a field of the bar, so its state is exchanged through a local and
        // written back to the helper.
        BOOL animation = m_pAnimation->IsAnimationEnabled();
        ExchangePropBool(px, L"EnableAnimation", animation, FALSE);
        m_pAnimation->SetAnimationEnabled(animation);
    }
    if (schema >= kSchemaDefaultStyle)
        ExchangePropInt(px, L"DefaultButtonStyle", m_nDefaultButtonStyle, 0);
    m_nBarID = static_cast<UINT>(barId);
    m_dwFlags = static_cast<DWORD>(flags);
    m_dwStyle = static_cast<DWORD>(style);
    // Only loading is checked; loaded values outside the allowed ranges throw an archive exception
    // with badSchema.
    if (px->IsLoading() && !IsLoadedStatePlausible())
        AfxThrowArchiveException(CArchiveException::badSchema);
}

// Loaded values that size or index anything must lie in the ranges the bars can handle.
BOOL CTKPCommandBar::IsLoadedStatePlausible() const
{
    const LONG kMaxImageSide = 256;
    const int kMaxLength = 32767;
    // Each side of a size must lie in 0..256.
    auto sizeFits = [kMaxImageSide](CSize size) {
        return size.cx >= 0 && size.cy >= 0 && size.cx <= kMaxImageSide && size.cy <= kMaxImageSide;
    };
    // The type and position must lie in their enum ranges, the MRU width in 0..32767, and text
    // below icons in 0..2, where 2 means follow the options.
    return m_barType >= kTypeMenuBar && m_barType <= kTypeRibbon && m_barPosition >= kPositionTop &&
           m_barPosition <= kPositionUnplaced && m_nMRUWidth >= 0 && m_nMRUWidth <= kMaxLength &&
           sizeFits(m_szIcons) && sizeFits(m_szButtons) && m_nTextBelowIcons >= 0 && m_nTextBelowIcons <= 2;
}

void CTKPCommandBar::Copy(CTKPCommandBar* source, BOOL recursive)
{
    m_barType = source->m_barType;
    m_barPosition = source->m_barPosition;
    m_nBarID = source->m_nBarID;
    m_dwFlags = source->m_dwFlags;
    m_dwStyle = source->m_dwStyle;
    m_strTitle = source->m_strTitle;
    m_bCustomizable = source->m_bCustomizable;
    m_nMRUWidth = source->m_nMRUWidth;
    m_szIcons = source->m_szIcons;
    m_szButtons = source->m_szButtons;
    m_nTextBelowIcons = source->m_nTextBelowIcons;
    // The command bars pointer is shared, but paint and image managers are not copied.
    m_pCommandBars = source->m_pCommandBars;
    m_nDefaultButtonStyle = source->m_nDefaultButtonStyle;
    // The controls are duplicated and then adopted through SetControls, which also resets
    // selection and popup indices.
    SetControls(source->m_pControls->Duplicate(recursive));
}

CTKPCommandBar* CTKPCommandBar::Clone(BOOL recursive)
{
    // Created from the runtime class, so a derived bar clones as its own type.
    CTKPCommandBar* bar = static_cast<CTKPCommandBar*>(GetRuntimeClass()->CreateObject());
    bar->Copy(this, recursive);
    return bar;
}

// ---- accessibility (CTKPCommandBarAccessibility) ----

HRESULT CTKPCommandBar::get_accParent(IDispatch** parent) { return CTKPCommandBarAccessibility(*this).Parent(parent); }
// Each call builds a temporary helper over this bar, so the helper keeps no state between calls.
HRESULT CTKPCommandBar::get_accChildCount(long* count) { return CTKPCommandBarAccessibility(*this).ChildCount(count); }
HRESULT CTKPCommandBar::get_accChild(VARIANT child, IDispatch** dispatch)
{
    return CTKPCommandBarAccessibility(*this).Child(child, dispatch);
}
HRESULT CTKPCommandBar::get_accName(VARIANT child, BSTR* name) { return CTKPCommandBarAccessibility(*this).Name(child, name); }
HRESULT CTKPCommandBar::get_accRole(VARIANT child, VARIANT* role)
{
    return CTKPCommandBarAccessibility(*this).Role(child, role);
}
HRESULT CTKPCommandBar::get_accState(VARIANT child, VARIANT* state)
{
    return CTKPCommandBarAccessibility(*this).State(child, state);
}
HRESULT CTKPCommandBar::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    return CTKPCommandBarAccessibility(*this).Location(left, top, width, height, child);
}
HRESULT CTKPCommandBar::accHitTest(long left, long top, VARIANT* child)
{
    return CTKPCommandBarAccessibility(*this).HitTest(left, top, child);
}

LRESULT CTKPCommandBar::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    const LONG objectId = static_cast<LONG>(lParam);
    const LONG kLastControlId = 0xFFFFFE;
    // Positive ids up to 0xFFFFFE name controls by id; an unknown id answers 0.
    if (objectId >= 1 && objectId <= kLastControlId) {
        CTKPControl* control = m_pControls->FindControlById(objectId);
        if (control)
            return LresultFromObject(__uuidof(IAccessible), wParam, control->GetAccessible());
        return 0;
    }
    // The client and menu object ids both return the bar's own accessible object; any other id
    // goes to default handling.
    if (objectId == kObjectIdClient || objectId == kObjectIdMenu)
        return LresultFromObject(__uuidof(IAccessible), wParam, GetAccessible());
    return Default();
}


// ---- customise drag and drop (CTKPCommandBarCustomizeDrop) ----

DROPEFFECT CTKPCommandBar::OnCustomizeDragEnter(CTKPControl* source, CPoint point)
{
    // As with accessibility, each drag event uses a fresh helper over this bar.
    return CTKPCommandBarCustomizeDrop(*this).DragEnter(source, point);
}
void CTKPCommandBar::OnCustomizeDragLeave() { CTKPCommandBarCustomizeDrop(*this).DragLeave(); }
DROPEFFECT CTKPCommandBar::OnCustomizeDragOver(CTKPControl* source, CPoint point, DROPEFFECT effect)
{
    return CTKPCommandBarCustomizeDrop(*this).DragOver(source, point, effect);
}
void CTKPCommandBar::OnCustomizeDrop(CTKPControl* source, CPoint point, DROPEFFECT& effect)
{
    CTKPCommandBarCustomizeDrop(*this).Drop(source, point, effect);
}

INT_PTR CTKPCommandBar::OnToolHitTest(CPoint point, TOOLINFO* toolInfo) const
{
    CTKPControl* control = HitTestControl(point);
    CRect rect;
    CString tip;
    // -1 means no tooltip: either no control is under the point or its tip text is empty.
    const int toolId = control ? control->GetToolTipAt(point, rect, tip) : -1;
    if (!control || tip.IsEmpty())
        return -1;
    if (toolInfo) {
        toolInfo->hwnd = m_hWnd;
        toolInfo->uId = static_cast<UINT_PTR>(toolId);
        toolInfo->rect = rect;
        // The text is copied into a new malloc buffer of length plus one characters, room for the
        // terminating null.
        toolInfo->lpszText = static_cast<LPWSTR>(::malloc((tip.GetLength() + 1) * sizeof(WCHAR)));
        if (toolInfo->lpszText)
            ::lstrcpyW(toolInfo->lpszText, tip);
    }
    return toolId;
}

BOOL CTKPCommandBar::IsTextBelowIcons() const
{
    const int kFollowOptions = 2;
    // Only normal bars that are not shown as popups can put text below icons.
    if (m_barType != kTypeNormal || m_barPosition == kPositionPopup)
        return FALSE;
    // 0 turns it off and 1 on; 2 follows the command bars options, and is off when there is no
    // command bars object.
    if (m_nTextBelowIcons != kFollowOptions)
        return m_nTextBelowIcons != 0;
    CTKPCommandBars* commandBars = FindCommandBars();
    return commandBars != nullptr && commandBars->GetCommandBarsOptions()->bShowTextBelowIcons;
}
