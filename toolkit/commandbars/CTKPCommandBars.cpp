/*
 * Keeps the command bars of one site window and coordinates them. m_bars holds one reference per
 * bar, and layout, redraw, theme refresh, keyboard activation and customize changes all walk that
 * list. The frame routes its messages through OnFrameWndMsg and PreTranslateFrameMessage: Alt keys
 * go to OnFrameAccel, key messages go to the shortcut manager, and colour or setting changes go to
 * RefreshAll. While m_bLayoutLocked is set, RecalcFrameLayout does nothing, so RemoveAll and
 * RefreshAll can batch their work and lay out once at the end. Keyboard tips are built per bar by
 * ShowKeyboardTips and torn down by HideKeyboardTips, and options persist through the registry or
 * an INI file.
 */
#include "CTKPCommandBars.h"
#include "CTKPControlPopup.h"
#include "CTKPReBar.h"
#include "CTKPToolBar.h"
#include "CTKPCommandBarsStateStore.h"
#include "CTKPDockBar.h"
#include "CTKPColorManager.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBarKeyboardTip.h"
#include "CTKPCommandBarKeys.h"
#include "CTKPCommandBarsContextMenus.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPCustomizeDropSource.h"
#include "CTKPEdit.h"
#include "ContextPopupTracking.h"
#include "CTKPControl.h"
#include "CTKPControlAction.h"
#include "CTKPControlActions.h"
#include "CTKPControls.h"
#include "CTKPImageManager.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMenuSoundPlayer.h"
#include "CTKPModalLoopGuard.h"
#include "CTKPMouseManager.h"
#include "CTKPPaintManager.h"
#include "CTKPPopupBar.h"
#include "CTKPPropExchangeIniFile.h"
#include "CTKPPropExchangeRegistry.h"
#include "CTKPShortcutManager.h"
#include "CTKPToolTipContext.h"
#include "CTKPWorkspaceActionTarget.h"
#include "CMDIFrameWnd.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CTKPCommandBars, CCmdTarget)

const UINT CTKPCommandBars::kDockBarIds[4] = {59419, 59422, 59420, 59421};
const DWORD CTKPCommandBars::kDockBarStyles[4] = {0x2800, 0x8200, 0x1400, 0x4100};

namespace {
const int kToolTipStyle = CTKPToolTipContext::stylePlain;
const UINT kIdleLayoutFlag = 0x8;
const UINT kIdHelp = 57670;
// Added to m_nHelpTrackingId to form the WM_COMMANDHELP lParam, so a tracking id of 5 is sent as
// 0x10005.
const UINT kHelpIdBase = 0x10000;
const UINT kSysKeyMenu = SC_KEYMENU;
const UINT kSysCommandMask = 0xFFF0;
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN;  // 0x105
// Bit 29 of a key message's lParam, the context code, is set while Alt is held down.
const LPARAM kAltContextBit = 0x20000000;
const UINT kFirstNumpadDigit = VK_NUMPAD0, kLastNumpadDigit = VK_NUMPAD9;
const int kTipPaddingX = 6, kTipPaddingY = 2;
// With a non-null AFX_CMDHANDLERINFO, MFC's OnCmdMsg only reports whether a handler exists and
// does not run it, so calls with this code only probe.
const UINT kCustomizeCommandCode = 0;  // CN_COMMAND
}

// Each helper created here is released or deleted by the destructor, which relies on none of them
// being null.
CTKPCommandBars::CTKPCommandBars()
{
    m_pDropSource = new CTKPCustomizeDropSource(this);
    m_pOptions = new CTKPCommandBarsOptions(this);
    m_pToolTipContext = new CTKPToolTipContext();
    m_pToolTipContext->SetStyle(kToolTipStyle);
    m_pShortcutManager = new CTKPShortcutManager(this);
    m_pActions = new CTKPControlActions(this);
    m_pContextMenus = new CTKPCommandBarsContextMenus(this);
}

CTKPCommandBars::~CTKPCommandBars()
{
    // The site may already be gone (a frame releases its command bars while it is destroyed).
    m_pSite = nullptr;
    // The drag selection holds its own reference, taken in SetDragControl.
    if (m_pDragSelected != nullptr)
        m_pDragSelected->InternalRelease();
    m_pDragSelected = nullptr;
    // Tip windows are destroyed and m_pKeyboardTipsBar cleared before any bar goes away.
    HideKeyboardTips();
    if (m_pContextMenus != nullptr) {
        m_pContextMenus->RemoveAll();
        m_pContextMenus->InternalRelease();
    }
    // With m_pSite already null, each RecalcFrameLayout made by Remove and RemoveAll returns at
    // once, so no layout reaches the frame being torn down.
    RemoveAll();
    for (CTKPDockBar*& dockBar : m_pDocks) {
        delete dockBar;
        dockBar = nullptr;
    }
    if (m_pPaintManager != nullptr)
        m_pPaintManager->InternalRelease();
    if (m_pImageManager != nullptr)
        m_pImageManager->InternalRelease();
    m_pToolTipContext->InternalRelease();
    m_pShortcutManager->InternalRelease();
    m_pOptions->InternalRelease();
    MenuSoundPlayerInstance().StopThread();
    // The collection is emptied before its own reference is dropped.
    m_pActions->RemoveAll();
    m_pActions->InternalRelease();
    delete m_pStateStore;
    delete m_pDropSource;
}

// ---- managers ----

CTKPPaintManager* CTKPCommandBars::GetPaintManager() const
{
    // With no manager set, the global one is used, so SetPaintManager(nullptr) returns the bars to
    // the shared look. Callers still check the result for null.
    return m_pPaintManager != nullptr ? m_pPaintManager : GetGlobalPaintManager();
}

// Takes over one reference to the new manager and releases the old one.
void CTKPCommandBars::SetPaintManager(CTKPPaintManager* paintManager)
{
    if (m_pPaintManager != nullptr)
        m_pPaintManager->InternalRelease();
    m_pPaintManager = paintManager;
}

CTKPImageManager* CTKPCommandBars::GetImageManager() const
{
    return m_pImageManager != nullptr ? m_pImageManager : &ImageManagerInstance();
}

CTKPImageManager* CTKPCommandBars::GetLoadingImageManager() const
{
    // Fallback chain: the loading manager, then the bars' own manager, then the global instance.
    return m_pLoadingImageManager != nullptr ? m_pLoadingImageManager : GetImageManager();
}

void CTKPCommandBars::SetImageManager(CTKPImageManager* imageManager)
{
    if (m_pImageManager != nullptr)
        m_pImageManager->InternalRelease();
    m_pImageManager = imageManager;
}

CTKPMouseManager* CTKPCommandBars::GetMouseManager()
{
    // The thread's mouse manager is looked up on the first call and cached after that.
    if (m_pMouseManager == nullptr)
        m_pMouseManager = GetThreadMouseManager();
    return m_pMouseManager;
}

void CTKPCommandBars::SetContextMenus(CTKPCommandBarsContextMenus* contextMenus)
{
    // The previous menus are emptied before their reference is dropped, so no popups stay attached
    // to them.
    if (m_pContextMenus != nullptr) {
        m_pContextMenus->RemoveAll();
        m_pContextMenus->InternalRelease();
    }
    m_pContextMenus = contextMenus;
}

CTKPControlAction* CTKPCommandBars::FindAction(int id) const
{
    return m_pActions->FindAction(id);
}

CTKPControlAction* CTKPCommandBars::CreateAction(int id)
{
    return m_pActions->Add(id);
}

// ---- site ----

void CTKPCommandBars::SetSite(CWnd* site)
{
    // The site is stored even without a window, but customize availability and right-to-left
    // layout are only re-read once it has one.
    m_pSite = site;
    if (site == nullptr || site->GetSafeHwnd() == nullptr)
        return;
    AFX_CMDHANDLERINFO info = {};
    m_bCustomizeAvail = site->OnCmdMsg(kCustomizeCommand, kCustomizeCommandCode, nullptr, &info);
    // Right-to-left layout decides popup alignment in ContextMenu and tip placement in
    // ShowKeyboardTips.
    m_bRightToLeft = (site->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

CWnd* CTKPCommandBars::GetReBar() const
{
    if (m_pSite == nullptr || m_pSite->GetSafeHwnd() == nullptr)
        return nullptr;
    // Looks the rebar up by child id, and FromHandle may wrap any window. FindReBar, by contrast,
    // accepts only a toolkit rebar object.
    HWND rebar = ::GetDlgItem(m_pSite->GetSafeHwnd(), kIdReBar);
    return rebar != nullptr ? CWnd::FromHandle(rebar) : nullptr;
}

CTKPDockBar* CTKPCommandBars::GetDockBar(int index) const
{
    // Indices outside 0..3 give null.
    return index >= 0 && index < 4 ? m_pDocks[index] : nullptr;
}

// ---- bars ----

CTKPCommandBar* CTKPCommandBars::GetMenuBar() const
{
    for (CTKPCommandBar* bar : m_bars) {
        // Returns the first bar carrying the menu bar id, or null if there is none.
        if (bar->GetBarID() == static_cast<UINT>(kMenuBarId))
            return bar;
    }
    return nullptr;
}

CTKPCommandBar* CTKPCommandBars::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_bars[static_cast<size_t>(index)];
}

CTKPCommandBar* CTKPCommandBars::GetToolBar(int barId) const
{
    // Id 0 never matches, even if some bar has id 0.
    if (barId == 0)
        return nullptr;
    for (CTKPCommandBar* bar : m_bars) {
        if (bar->GetBarID() == static_cast<UINT>(barId))
            return bar;
    }
    return nullptr;
}

int CTKPCommandBars::FindIndex(const CTKPCommandBar* bar) const
{
    auto it = std::find(m_bars.begin(), m_bars.end(), bar);
    // Returns -1 when the bar is not in the list.
    return it == m_bars.end() ? -1 : static_cast<int>(it - m_bars.begin());
}

// Searches cyclically for the next visible bar that has a window, moving one place per step in the
// direction of step. With 4 bars, index 2 and step -1, it visits 1, 0 and 3. The starting index
// itself is never returned, and index -1 with step 1 starts at 0.
int CTKPCommandBars::GetNextVisible(int index, int step) const
{
    const int count = GetCount();
    if (count == 0 || step == 0)
        return -1;
    // Any step size is reduced to one position, so a step of 5 means the next bar forward.
    step = step > 0 ? 1 : -1;
    int current = index;
    for (int walked = 0; walked < count; ++walked) {
        // The double modulo keeps negative values in range: (0 - 1) % 4 is -1, plus 4 is 3, and 3
        // % 4 is 3.
        current = ((current + step) % count + count) % count;
        if (current == index)
            return -1;
        CTKPCommandBar* bar = m_bars[static_cast<size_t>(current)];
        if (bar->IsVisible() && bar->GetSafeHwnd() != nullptr)
            return current;
    }
    return -1;
}

void CTKPCommandBars::Remove(CTKPCommandBar* bar)
{
    auto it = std::find(m_bars.begin(), m_bars.end(), bar);
    // A bar that is not in the list is left alone and its reference is not released.
    if (it == m_bars.end())
        return;
    // Out of the list before it is hidden: hiding a temporary toolbar removes it again, and that
    // removal must find nothing left to do. The list's reference is dropped last.
    m_bars.erase(it);
    if (bar->GetSafeHwnd() != nullptr)
        bar->ShowWindow(SW_HIDE);
    bar->SetVisible(FALSE);
    RemoveFromReBar(bar);
    bar->DestroyBar();
    // The list's reference is dropped only after DestroyBar, so the bar is still alive while it is
    // torn down.
    bar->InternalRelease();
    // Deferred to idle time, so removing several bars costs a single frame layout.
    RecalcFrameLayout(TRUE);
}

void CTKPCommandBars::RemoveAll()
{
    // The previous lock state is restored afterwards, so a caller that already holds the lock
    // keeps it.
    BOOL locked = m_bLayoutLocked;
    m_bLayoutLocked = TRUE;
    // Because Remove erases the bar before hiding it, this loop ends even if hiding re-enters
    // Remove for the same bar.
    while (!m_bars.empty())
        Remove(m_bars.back());
    m_bLayoutLocked = locked;
    // One layout for the whole batch, unless an outer caller still holds the lock.
    RecalcFrameLayout(TRUE);
}

void CTKPCommandBars::ToggleVisible(int index)
{
    CTKPCommandBar* bar = GetAt(index);
    if (bar == nullptr)
        return;
    bar->SetVisible(!bar->IsVisible());
    // The layout runs at once so the toggled bar appears or disappears immediately.
    RecalcFrameLayout(FALSE);
}

// The point must lie strictly inside the rectangle grown by kDockTolerance on every side, so with
// left 0 and right 100 an x between -kDockTolerance and 100 + kDockTolerance (both ends excluded)
// passes. An empty rectangle never matches.
BOOL CTKPCommandBars::IsNearDockRect(const RECT& rect, CPoint point)
{
    if (IsRectEmpty(&rect))
        return FALSE;
    return point.x > rect.left - kDockTolerance && point.x < rect.right + kDockTolerance &&
           point.y > rect.top - kDockTolerance && point.y < rect.bottom + kDockTolerance;
}

// The preferred dock wins when the point is near several docks. An out-of-range preferred index is
// ignored, and then the lowest matching index is returned, or -1.
int CTKPCommandBars::FindDockIndex(const RECT rects[4], CPoint point, int preferred)
{
    if (preferred >= 0 && preferred < 4 && IsNearDockRect(rects[preferred], point))
        return preferred;
    for (int i = 0; i < 4; ++i) {
        if (IsNearDockRect(rects[i], point))
            return i;
    }
    return -1;
}

// ---- layout and refresh ----

void CTKPCommandBars::RecalcFrameLayout(BOOL delay)
{
    // Does nothing while locked or while the site has no window.
    if (m_bLayoutLocked || m_pSite == nullptr || m_pSite->GetSafeHwnd() == nullptr)
        return;
    CFrameWnd* frame = m_pSite->AsFrameWnd();
    if (frame != nullptr) {
        // A delayed request only sets a bit in the frame's idle flags, and ProcessPendingLayout or
        // the frame's own idle work carries it out later.
        if (delay)
            frame->m_nIdleFlags |= kIdleLayoutFlag;
        else
            frame->RecalcLayout();
        return;
    }
    // A site that is not a frame gets a synthetic WM_SIZE with its current client size, so its own
    // size handler re-lays out the bars.
    CRect client;
    m_pSite->GetClientRect(&client);
    m_pSite->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

void CTKPCommandBars::ProcessPendingLayout()
{
    CFrameWnd* frame = m_pSite != nullptr ? m_pSite->AsFrameWnd() : nullptr;
    if (frame == nullptr || (frame->m_nIdleFlags & kIdleLayoutFlag) == 0)
        return;
    // The bit is cleared before RecalcLayout, so a delayed request made during that layout stays
    // pending for the next pass.
    frame->m_nIdleFlags &= ~kIdleLayoutFlag;
    if (frame->GetSafeHwnd() != nullptr)
        frame->RecalcLayout();
}

void CTKPCommandBars::RedrawCommandBars()
{
    for (CTKPCommandBar* bar : m_bars) {
        // Hidden bars and bars without a window are skipped.
        if (bar->GetSafeHwnd() != nullptr && bar->IsVisible())
            bar->Redraw();
    }
}

void CTKPCommandBars::RefreshAll()
{
    BOOL locked = m_bLayoutLocked;
    // While the lock is held, any RecalcFrameLayout made during the loop returns at once, and one
    // immediate layout follows at the end.
    m_bLayoutLocked = TRUE;
    for (CTKPCommandBar* bar : m_bars) {
        // Every control of every bar, hidden or not, gets the theme change. Only visible bars with
        // a window recompute their layout.
        for (int i = 0; i < bar->GetControlCount(); ++i)
            bar->GetControlAt(i)->OnThemeChanged();
        if (bar->GetSafeHwnd() != nullptr && bar->IsVisible())
            bar->OnRecalcLayout();
    }
    if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr) {
        // The tabbed workspace of an MDI frame draws with the same colours and fonts.
        if (m_pSite->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
            if (CTKPWorkspaceActionTarget* workspace = CTKPWorkspaceActionTarget::Find(m_pSite))
                workspace->RefreshWorkspace();
        }
        // The status bar is found by child id and repainted with the new look.
        HWND statusBar = ::GetDlgItem(m_pSite->GetSafeHwnd(), kIdStatusBar);
        if (statusBar != nullptr)
            ::InvalidateRect(statusBar, nullptr, TRUE);
    }
    m_bLayoutLocked = locked;
    RecalcFrameLayout(FALSE);
    // Sent after the layout so the frame's non-client area repaints with the new look.
    if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr)
        m_pSite->SendMessage(WM_NCPAINT);
}

// ---- frame messages ----

void CTKPCommandBars::OnSysColorChange()
{
    // Colours come first, then metrics and images built from them, then a full repaint of the site
    // and its children, then the bar refresh.
    ColorManagerInstance().RefreshColors();
    if (GetPaintManager() != nullptr)
        GetPaintManager()->RefreshMetrics();
    GetImageManager()->RefreshImages();
    if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_pSite->GetSafeHwnd(), nullptr, nullptr, kRedrawFlags);
    RefreshAll();
}

BOOL CTKPCommandBars::OnFrameCommand(WPARAM wParam, LRESULT* result)
{
    // A toolkit text field with the focus takes its editing commands before the frame does.
    CTKPEdit* field = dynamic_cast<CTKPEdit*>(CWnd::FromHandlePermanent(::GetFocus()));
    // A null handler info here makes OnCmdMsg run the field's handler, and a handled command
    // reports 1 to the frame.
    if (field != nullptr && field->OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr)) {
        if (result != nullptr)
            *result = 1;
        return TRUE;
    }
    // Only kIdHelp is handled further, and only while a help tracking id is positive. Everything
    // else returns FALSE so the frame processes it normally.
    if (LOWORD(wParam) != kIdHelp || m_nHelpTrackingId <= 0 || m_pSite == nullptr ||
        m_pSite->GetSafeHwnd() == nullptr)
        return FALSE;
    AFX_CMDHANDLERINFO info = {};
    // The site is first probed for a help handler, and without one the command is left to the
    // frame.
    if (!m_pSite->OnCmdMsg(kIdHelp, kCustomizeCommandCode, nullptr, &info))
        return FALSE;
    m_pSite->SendMessage(WM_COMMANDHELP, 0, static_cast<LPARAM>(m_nHelpTrackingId + kHelpIdBase));
    if (result != nullptr)
        *result = 1;
    return TRUE;
}

BOOL CTKPCommandBars::OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    (void)lParam;
    switch (message) {
    case WM_CLOSE:
        // WM_CLOSE reports TRUE only while the customize sheet has a window.
        return m_pCustomizeSheet != nullptr && m_pCustomizeSheet->GetSafeHwnd() != nullptr;
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        return FALSE;
    case WM_SETTINGCHANGE:
        if (GetPaintManager() != nullptr)
            GetPaintManager()->RefreshMetrics();
        if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr)
            ::RedrawWindow(m_pSite->GetSafeHwnd(), nullptr, nullptr, kRedrawFlags);
        RefreshAll();
        return FALSE;
    case WM_ACTIVATEAPP:
        // Popups close when the application is deactivated (wParam FALSE).
        if (!wParam)
            ClosePopups();
        return FALSE;
    case WM_COMMAND:
        return OnFrameCommand(wParam, result);
    case WM_SYSCOMMAND:
        // Popups close on system commands, except in customize mode, for SC_KEYMENU and when
        // LOWORD(wParam) is 0. The mask drops the low four bits, which Windows uses internally.
        if (!m_bCustomizeMode && (wParam & kSysCommandMask) != kSysKeyMenu && LOWORD(wParam) != 0)
            ClosePopups();
        return FALSE;
    case WM_IDLEUPDATECMDUI:
        // Only floating bars get their delayed updates from the frame's idle pass.
        for (CTKPCommandBar* bar : m_bars) {
            if (bar->GetPosition() == tkpBarFloating)
                bar->ProcessDelayedUpdates();
        }
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CTKPCommandBars::PreTranslateFrameMessage(MSG* message)
{
    if (message == nullptr)
        return FALSE;
    CTKPKeyboardManager* keyboard = GetThreadKeyboardManager();
    const BOOL tracking = keyboard->IsTrackingBars();
    const UINT msg = message->message;
    // An Alt key press is handled here only while no mouse lock is held, no bars are tracking, and
    // the site's top-level owner is in the foreground.
    if (msg == WM_SYSKEYDOWN && (message->lParam & kAltContextBit) != 0 && GetMouseManager()->GetLockCount() <= 0 &&
        !tracking && m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr &&
        IsTopOwnerForeground(m_pSite->GetSafeHwnd())) {
        // A bare Alt press only shows the cues and returns FALSE, so default processing continues.
        if (message->wParam == VK_MENU) {
            ShowKeyboardCues(TRUE);
            return FALSE;
        }
        if (m_bIgnoreShiftMenuKey && GetKeyState(VK_SHIFT) < 0)
            return FALSE;
        // The accelerator result is returned as is, so the shortcut manager below never sees these
        // Alt presses.
        return OnFrameAccel(static_cast<UINT>(message->wParam));
    }
    // When cues show only after Alt, they hide again on key release unless bars are tracking.
    if ((msg == WM_SYSKEYUP || msg == WM_KEYUP) && m_bHideCuesUntilAlt && m_bKeyboardCuesVisible && !tracking)
        ShowKeyboardCues(FALSE);
    // While bars are tracking, these messages go to the tracked bars and are consumed.
    if ((msg == WM_CONTEXTMENU || msg == WM_SYSKEYUP || msg == WM_MOUSEWHEEL) && tracking) {
        keyboard->NotifyTrackedBars(msg, message->wParam, message->lParam);
        return TRUE;
    }
    // Every keyboard message from WM_KEYDOWN to WM_SYSDEADCHAR goes to the shortcut manager for
    // the site window.
    if (msg >= WM_KEYDOWN && msg <= WM_SYSDEADCHAR && m_pSite != nullptr)
        return m_pShortcutManager->TranslateAccelerator(m_pSite->GetSafeHwnd(), message);
    return FALSE;
}

// ---- keyboard activation ----

CTKPControl* CTKPCommandBars::FindAccelControl(CTKPCommandBar* bar, UINT key, BOOL& ambiguous) const
{
    const int cuesUse = m_pOptions->keyboardCuesUse;
    // The given bar is searched first. Other visible bars with a window are added only when the
    // options ask for all bars.
    std::vector<CTKPCommandBar*> bars(1, bar);
    if ((cuesUse & tkpKeyboardCuesUseAll) != 0) {
        for (CTKPCommandBar* other : m_bars) {
            if (other != bar && other->IsVisible() && other->GetSafeHwnd() != nullptr)
                bars.push_back(other);
        }
    }
    std::vector<CTKPControl*> ampersandMatches, letterMatches;
    for (CTKPCommandBar* searched : bars) {
        // First-letter matching is allowed only when the options don't restrict matching to
        // ampersands, and only on a menu bar or a bar that is tracking.
        const bool firstLetters = (cuesUse & tkpKeyboardCuesUseAmpersandOnly) == 0 &&
                                  (searched->GetType() == CTKPCommandBar::kTypeMenuBar ||
                                   searched->GetTrackingMode() != CTKPCommandBar::kTrackingOff);
        const int count = searched->GetControlCount();
        // In the given bar the search starts after the selected control, so repeated presses cycle
        // through matches. With 5 controls and index 3 selected, the order is 4, 0, 1, 2, 3.
        const int start = searched == bar ? searched->GetSelectedIndex() : -1;
        for (int step = 1; step <= count; ++step) {
            // A bar with no controls skips this loop, so the modulo never runs with a count of
            // zero.
            CTKPControl* control = searched->GetControlAt(((start + step) % count + count) % count);
            if (control == nullptr || !control->IsVisible() || !control->IsCaptionVisible() || !control->GetEnabled())
                continue;
            CString caption = control->GetCaption();
            WCHAR mnemonic = CTKPCommandBarKeys::GetMnemonicChar(caption);
            // A caption with a mnemonic matches only through that mnemonic, never through its
            // first letter.
            if (mnemonic != 0) {
                if (MatchMnemonicKey(mnemonic, key))
                    ampersandMatches.push_back(control);
            } else if (firstLetters && !caption.IsEmpty() && MatchMnemonicKey(caption[0], key)) {
                letterMatches.push_back(control);
            }
        }
    }
    // Any ampersand match in any searched bar beats every first-letter match. The first control
    // found wins, and ambiguity is reported when more than one matched.
    const std::vector<CTKPControl*>& matches = !ampersandMatches.empty() ? ampersandMatches : letterMatches;
    ambiguous = matches.size() > 1;
    return matches.empty() ? nullptr : matches.front();
}

BOOL CTKPCommandBars::OnFrameAccel(UINT key)
{
    // Without keyboard cue use, no Alt key is treated as an accelerator.
    if (m_pOptions->keyboardCuesUse == tkpKeyboardCuesUseNone)
        return FALSE;
    if (key >= kFirstNumpadDigit && key <= kLastNumpadDigit && !m_pOptions->bUseNumericKeypad)
        return FALSE;
    // Keys that map to no character are never accelerators.
    if (MapVirtualKeyW(key, MAPVK_VK_TO_CHAR) == 0)
        return FALSE;
    // The visible menu bar is the default. Any bar already tracking overrides it, and the last
    // such bar in the list wins.
    CTKPCommandBar* bar = GetMenuBar();
    if (bar != nullptr && (!bar->IsVisible() || bar->GetSafeHwnd() == nullptr))
        bar = nullptr;
    for (CTKPCommandBar* candidate : m_bars) {
        if (candidate->GetTrackingMode() != CTKPCommandBar::kTrackingOff)
            bar = candidate;
    }
    // With no menu bar or tracking bar, the first visible bar is used only when all bars take
    // part.
    if (bar == nullptr && (m_pOptions->keyboardCuesUse & tkpKeyboardCuesUseAll) != 0) {
        int first = GetNextVisible(-1, 1);
        bar = GetAt(first);
    }
    if (bar == nullptr)
        return FALSE;
    // The chosen bar gets the first chance to consume the key.
    if (bar->PreviewAccel(key))
        return TRUE;
    BOOL ambiguous = FALSE;
    CTKPControl* control = FindAccelControl(bar, key, ambiguous);
    if (control == nullptr || control->GetParent() == nullptr)
        return FALSE;
    CTKPCommandBar* controlBar = control->GetParent();
    // Popups close only when the matched control's bar is not already tracking, so a menu that is
    // open stays open.
    if (controlBar->GetTrackingMode() == CTKPCommandBar::kTrackingOff)
        ClosePopups();
    ShowKeyboardCues(TRUE);
    m_nKeyboardTipsLevel = 1;
    controlBar->SetTrackingMode(CTKPCommandBar::kTrackingKeyboard, FALSE, TRUE);
    controlBar->SetSelected(control->GetIndex(), tkpSelectedMouse);
    // An ambiguous match only moves the selection, and the next press of the same key moves to the
    // next match.
    if (!ambiguous)
        control->OnUnderlineActivate();
    return TRUE;
}

BOOL CTKPCommandBars::ActivateBarByKeyboard(CTKPCommandBar* bar, int step)
{
    if (bar == nullptr)
        return FALSE;
    if (step != 0) {
        // Moving to another bar needs at least two bars. If the next search wraps back to the
        // start, nothing happens.
        if (GetCount() < 2)
            return FALSE;
        int next = GetNextVisible(FindIndex(bar), step);
        if (next < 0)
            return FALSE;
        bar = GetAt(next);
    }
    ClosePopups();
    ShowKeyboardCues(TRUE);
    m_nKeyboardTipsLevel = 1;
    bar->SetTrackingMode(CTKPCommandBar::kTrackingKeyboard, FALSE, TRUE);
    CTKPControls* controls = bar->GetControls();
    // For a menu bar the first search passes TRUE as its last argument. If it finds nothing, a
    // second search repeats with FALSE, and -1 may be selected when both fail.
    int first = controls != nullptr
                    ? controls->FindNextIndex(-1, 1, TRUE, bar->GetType() == CTKPCommandBar::kTypeMenuBar)
                    : -1;
    if (first < 0 && controls != nullptr)
        first = controls->FindNextIndex(-1, 1, TRUE, FALSE);
    bar->SetSelected(first, tkpSelectedKeyboard);
    return TRUE;
}

void CTKPCommandBars::OnTrackingModeChanged(CTKPCommandBar* bar, int mode)
{
    (void)bar;
    // When tracking ends and cues show only after Alt, the cues hide unless the mouse manager is
    // locked.
    if (mode == CTKPCommandBar::kTrackingOff && m_bHideCuesUntilAlt && GetMouseManager()->GetLockCount() <= 0)
        ShowKeyboardCues(FALSE);
    // Tips are rebuilt only if some were showing.
    if (m_keyboardTips.empty() || !m_pOptions->bShowKeyboardTips)
        return;
    HideKeyboardTips();
    const CTKPMouseManager::CTrackArray& tracked = GetMouseManager()->GetTrackedBars();
    if (tracked.empty())
        return;
    CTKPCommandBar* top = dynamic_cast<CTKPCommandBar*>(tracked.back());
    // Only the topmost tracked bar is asked to rebuild tips, through a posted keyboard-tips timer
    // message, and only when its selection came from the keyboard.
    if (top != nullptr && top->GetSafeHwnd() != nullptr && top->GetKeyboardSelectionValue() > tkpSelectedMouse)
        top->PostMessage(WM_TIMER, CTKPCommandBar::kKeyboardTipsTimerId, 0);
}

// ---- modes ----

void CTKPCommandBars::SetCustomizeMode(BOOL on)
{
    // Options are marked dirty, the drag selection is cleared, each bar redraws, then an immediate
    // layout runs.
    m_pOptions->bDirty = TRUE;
    m_bCustomizeMode = on;
    SetDragControl(nullptr);
    for (CTKPCommandBar* bar : m_bars) {
        bar->DelayRedraw();
        bar->ProcessDelayedUpdates();
    }
    RecalcFrameLayout(FALSE);
    ShowKeyboardCues(on);
}

void CTKPCommandBars::SetQuickCustomizeMode(BOOL on)
{
    // Sets both flags without redraw or layout.
    m_bQuickCustomizeMode = on;
    m_bCustomizeMode = on;
}

void CTKPCommandBars::SetDragControl(CTKPControl* control)
{
    // Passing the current control does nothing and sends no notification.
    if (control == m_pDragSelected)
        return;
    CTKPControl* old = m_pDragSelected;
    m_pDragSelected = control;
    // The new control is referenced before the old one is released, and both parents redraw to
    // move the highlight.
    if (control != nullptr) {
        control->InternalAddRef();
        control->RedrawParent(FALSE);
    }
    if (old != nullptr) {
        old->RedrawParent(FALSE);
        old->InternalRelease();
    }
    // The notification goes to the customize sheet while it has a window, otherwise to the site.
    // Its lParam is the new control, which may be null.
    CWnd* target = m_pCustomizeSheet != nullptr && m_pCustomizeSheet->GetSafeHwnd() != nullptr ? m_pCustomizeSheet
                                                                                                : m_pSite;
    if (target != nullptr && target->GetSafeHwnd() != nullptr)
        target->SendMessage(TKP_CBN_CUSTOMIZESELECTION, 0, reinterpret_cast<LPARAM>(control));
}

void CTKPCommandBars::HideBarsForPreview(BOOL on)
{
    // While on, all bar windows hide and shortcuts are disabled. Turning it off shows only bars
    // marked visible, without activating them.
    m_pShortcutManager->DisableShortcuts(on);
    for (CTKPCommandBar* bar : m_bars) {
        if (bar->GetSafeHwnd() != nullptr)
            bar->ShowWindow(on ? SW_HIDE : (bar->IsVisible() ? SW_SHOWNA : SW_HIDE));
    }
}

void CTKPCommandBars::ShowKeyboardCues(BOOL on)
{
    // Customize mode always forces cues on.
    if (m_bCustomizeMode)
        on = TRUE;
    // If cues are not set to appear only after Alt, this never changes the state. Bars redraw only
    // when the state actually changes.
    if (!m_bHideCuesUntilAlt || on == m_bKeyboardCuesVisible)
        return;
    m_bKeyboardCuesVisible = on;
    RedrawCommandBars();
}

void CTKPCommandBars::ClosePopups() const
{
    // Uses the thread's mouse manager directly rather than the cached one.
    GetThreadMouseManager()->CloseTrackedBars();
}

// ---- rarely used commands ----

void CTKPCommandBars::SetCommandUsed(int id)
{
    BOOL hidden = FALSE;
    // Only commands listed as hidden record their use, and ids of 0 or below are ignored.
    if (id <= 0 || !m_pOptions->mapHiddenCommands.Lookup(static_cast<UINT>(id), hidden))
        return;
    m_pOptions->mapUsedCommands.SetAt(static_cast<UINT>(id), TRUE);
    m_pOptions->bDirty = TRUE;
}

void CTKPCommandBars::ResetUsageData()
{
    m_pOptions->mapUsedCommands.RemoveAll();
    m_pOptions->bDirty = TRUE;
}

BOOL CTKPCommandBars::IsCommandHidden(int id) const
{
    BOOL value = FALSE;
    // A command is hidden when it has an entry in the hidden map and none in the used map. Only
    // the presence of an entry counts, not its stored value.
    return id > 0 && m_pOptions->mapHiddenCommands.Lookup(static_cast<UINT>(id), value) &&
           !m_pOptions->mapUsedCommands.Lookup(static_cast<UINT>(id), value);
}

BOOL CTKPCommandBars::IsControlHidden(CTKPControl* control) const
{
    if (control == nullptr)
        return FALSE;
    if (IsCommandHidden(control->GetID()))
        return TRUE;
    const int type = control->GetType();
    // Popup-type controls are checked only when auto-hiding of unused popups is on. The test
    // relies on the popup types forming one contiguous range from tkpControlPopup to
    // tkpControlSplitButtonPopup.
    if (!m_pOptions->bAutoHideUnusedPopups || type < tkpControlPopup || type > tkpControlSplitButtonPopup)
        return FALSE;
    CTKPCommandBar* popup = control->GetCommandBar();
    CTKPControls* controls = popup != nullptr ? popup->GetControls() : nullptr;
    // An empty popup is never hidden.
    if (controls == nullptr || controls->GetCount() == 0)
        return FALSE;
    // A popup is hidden only when every child is hidden, checked recursively through nested
    // popups.
    for (int i = 0; i < controls->GetCount(); ++i) {
        if (!IsControlHidden(controls->GetControlAt(i)))
            return FALSE;
    }
    return TRUE;
}

UINT CTKPCommandBars::GetActiveDocTemplate() const
{
    // Returns 0 when the site is not a live MDI frame, and m_nMenuId when no child is active.
    if (m_pSite == nullptr || m_pSite->GetSafeHwnd() == nullptr || !m_pSite->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return 0;
    CMDIChildWnd* child = static_cast<CMDIFrameWnd*>(m_pSite)->MDIGetActive();
    if (child == nullptr)
        return m_nMenuId;
    // This program's documents carry no template: the child's own resource id stands for it.
    return child->m_nIDHelp;
}

// ---- popups ----

CTKPPopupBar* CTKPCommandBars::GetToolbarsPopup()
{
    // The caller owns the returned popup and must release it, as ContextMenu does.
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(this);
    popup->GetControls()->Add(tkpControlButton, static_cast<int>(kIdToolbarList));
    return popup;
}

void CTKPCommandBars::ContextMenu(WPARAM wParam, CPoint point)
{
    // No toolbar context menu appears in customize mode.
    if (m_bCustomizeMode)
        return;
    CTKPPopupBar* popup = GetToolbarsPopup();
    // The site may add or change controls before the menu is shown.
    if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr)
        m_pSite->SendMessage(TKP_CBN_TOOLBARSCONTEXTMENU, wParam, reinterpret_cast<LPARAM>(popup));
    // List placeholders expand first: a toolbar list without toolbars leaves nothing to show.
    CTKPControls* controls = popup->GetControls();
    // Walking backwards means controls a placeholder adds after its own index are not visited
    // again.
    for (int i = controls->GetCount() - 1; i >= 0; --i)
        controls->GetControlAt(i)->OnCalcDynamicSize(0);
    // The popup is shown only if something visible is left. Existing popups close first, and
    // right-to-left sites align it to the right.
    if (controls->GetVisibleCount() > 0) {
        ClosePopups();
        UINT flags = m_bRightToLeft ? static_cast<UINT>(kTrackRightAlign) : 0u;
        TrackPopupBar(popup, flags, point.x, point.y, m_pSite);
    }
    // Released whether it was shown or not.
    popup->InternalRelease();
}

std::vector<CTKPCommandBar*> CTKPCommandBars::GetRowBars(CTKPCommandBar* bar) const
{
    std::vector<CTKPCommandBar*> row;
    CTKPToolBar* toolBar = dynamic_cast<CTKPToolBar*>(bar);
    // A floating bar, a non-toolbar, or a toolbar not found in any dock row gives a row holding
    // only that bar.
    CTKPDockBar* dockBar = toolBar != nullptr && !toolBar->IsFloating() ? toolBar->GetDockBar() : nullptr;
    const int index = dockBar != nullptr ? dockBar->GetRowOf(toolBar) : -1;
    if (index < 0) {
        row.push_back(bar);
        return row;
    }
    // Otherwise the row is every visible bar in the same dock row, in dock array order. The given
    // bar is included only if it is visible.
    for (CTKPToolBar* other : dockBar->GetBarArray()) {
        if (other != nullptr && dockBar->GetRowOf(other) == index && other->IsVisible())
            row.push_back(other);
    }
    return row;
}

void CTKPCommandBars::FillExpandPopup(CTKPCommandBar* bar, CTKPCommandBar* popup)
{
    if (bar == nullptr || popup == nullptr)
        return;
    for (CTKPCommandBar* rowBar : GetRowBars(bar)) {
        CTKPControls* controls = rowBar->GetControls();
        for (int i = 0; controls != nullptr && i < controls->GetCount(); ++i) {
            CTKPControl* control = controls->GetControlAt(i);
            // Only controls whose hide flags are exactly tkpHideWrap are cloned. Controls hidden
            // for any other reason, alone or together with wrapping, are skipped.
            if (control->GetHideFlags() != static_cast<DWORD>(tkpHideWrap))
                continue;
            CTKPControl* clone = popup->GetControls()->AddClone(control, -1, TRUE);
            // Clones are shown in full in the popup, and their group lines are dropped.
            clone->SetHideFlags(0);
            clone->SetBeginGroup(FALSE);
        }
    }
}

void CTKPCommandBars::FillToolbarsPopup(CTKPCommandBar* bar, CTKPCommandBar* popup)
{
    if (bar == nullptr || popup == nullptr)
        return;
    CTKPControls* controls = popup->GetControls();
    int number = 0;
    for (CTKPCommandBar* rowBar : GetRowBars(bar)) {
        CString title;
        // Entries are numbered from 1 with an ampersand before the number, so "&1 Standard" makes
        // the digit the mnemonic.
        title.Format(L"&%d %s", ++number, static_cast<LPCWSTR>(rowBar->GetTitle()));
        CTKPControl* entry = controls->Add(tkpControlPopup, 0, title);
        if (entry == nullptr)
            continue;
        entry->SetFlags(entry->GetFlags() | tkpFlagManualUpdate);
        // The bar's own button list comes with customisation.
        CTKPToolBar* toolBar = dynamic_cast<CTKPToolBar*>(rowBar);
        // A submenu listing the bar's buttons is attached only when customizing is available and
        // the bar allows it. Otherwise the entry is disabled.
        if (m_bCustomizeAvail && toolBar != nullptr && toolBar->IsCustomizable()) {
            CTKPPopupBar* list = CTKPPopupBar::CreatePopupBar(this);
            toolBar->FillButtonList(list->GetControls());
            static_cast<CTKPControlPopup*>(entry)->SetCommandBar(list);
            list->InternalRelease();
        } else {
            entry->SetEnabled(FALSE);
        }
    }
    // A customize button with a group line ends the list when customizing is available.
    if (m_bCustomizeAvail) {
        CTKPControl* customize = controls->Add(tkpControlButton, static_cast<int>(kCustomizeCommand));
        if (customize != nullptr)
            customize->SetBeginGroup(TRUE);
    }
}

CTKPReBar* CTKPCommandBars::FindReBar() const
{
    if (m_pSite == nullptr || m_pSite->GetSafeHwnd() == nullptr)
        return nullptr;
    // Only a toolkit rebar object qualifies. A plain window with that id gives null.
    return dynamic_cast<CTKPReBar*>(CWnd::FromHandlePermanent(::GetDlgItem(m_pSite->GetSafeHwnd(), kIdReBar)));
}

BOOL CTKPCommandBars::AddToReBar(CTKPCommandBar* bar)
{
    CTKPReBar* reBar = FindReBar();
    CTKPToolBar* toolBar = dynamic_cast<CTKPToolBar*>(bar);
    // Returns FALSE when there is no rebar or the bar is not a toolbar.
    return reBar != nullptr && toolBar != nullptr && reBar->AddToolBar(toolBar);
}

void CTKPCommandBars::RemoveFromReBar(CTKPCommandBar* bar)
{
    CTKPReBar* reBar = FindReBar();
    if (CTKPToolBar* toolBar = dynamic_cast<CTKPToolBar*>(bar)) {
        if (reBar != nullptr)
            reBar->RemoveToolBar(toolBar);
    }
}

void CTKPCommandBars::RunTrackingLoop(CTKPCommandBar* bar)
{
    if (bar == nullptr)
        return;
    // Runs a modal loop until the bar stops tracking or the guard stops pumping.
    CTKPModalLoopGuard guard(nullptr, bar->GetSafeHwnd());
    MSG message = {};
    while (bar->GetTrackingMode() != CTKPCommandBar::kTrackingOff) {
        if (!guard.Pump(message))
            break;
        // A message pumped after tracking ended is posted back so the normal message loop still
        // receives it.
        if (bar->GetTrackingMode() == CTKPCommandBar::kTrackingOff) {
            ::PostMessageW(message.hwnd, message.message, message.wParam, message.lParam);
            break;
        }
        // MFC's idle kick message is dropped here.
        if (message.message == WM_KICKIDLE)
            continue;
        CWinApp* app = AfxGetApp();
        // The application gets the first chance to translate each message before it is dispatched.
        if (app != nullptr && app->PreTranslateMessage(&message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// ---- keyboard tips ----

void CTKPCommandBars::ShowKeyboardTips(CTKPCommandBar* bar, int level)
{
    // Old tips always go first, so turning tips off or passing a bar without a window leaves none
    // showing.
    HideKeyboardTips();
    if (!m_pOptions->bShowKeyboardTips || bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    bar->UpdateWindow();
    m_pKeyboardTipsBar = bar;
    m_nKeyboardTipsLevel = level;
    m_nKeyboardTipsTyped = 0;
    // HideKeyboardTips has just emptied the list, so the tips labelled below are those added
    // during CreateKeyboardTips.
    bar->CreateKeyboardTips();

    std::vector<CString> captions, presets;
    for (CTKPCommandBarKeyboardTip* tip : m_keyboardTips) {
        captions.push_back(tip->m_strCaption);
        presets.push_back(tip->m_strTip);
    }
    // Labels are assigned from the captions and any preset tips. Tips that get an empty label, or
    // none at all, are deleted, and the rest keep their order.
    std::vector<CString> labels = CTKPCommandBarKeyboardTip::AssignLabels(captions, presets);
    std::vector<CTKPCommandBarKeyboardTip*> kept;
    for (size_t i = 0; i < m_keyboardTips.size(); ++i) {
        if (i < labels.size() && !labels[i].IsEmpty()) {
            m_keyboardTips[i]->m_strTip = labels[i];
            kept.push_back(m_keyboardTips[i]);
        } else {
            delete m_keyboardTips[i];
        }
    }
    m_keyboardTips.swap(kept);

    CTKPPaintManager* paintManager = GetPaintManager();
    HWND owner = m_pSite != nullptr ? m_pSite->GetSafeHwnd() : bar->GetSafeHwnd();
    CClientDC dc(bar);
    CFont* font = paintManager != nullptr ? paintManager->GetControlFont(bar, FALSE) : nullptr;
    CFont* oldFont = font != nullptr ? dc.SelectObject(font) : nullptr;
    for (CTKPCommandBarKeyboardTip* tip : m_keyboardTips) {
        CSize size = dc.GetTextExtent(tip->m_strTip);
        // Each tip is its text extent plus 6 by 2 pixels, raised to the minimum size. Text 9 by 13
        // becomes 15 by 15 before that minimum applies.
        size.cx = std::max<LONG>(size.cx + kTipPaddingX, CTKPCommandBarKeyboardTip::kMinWidth);
        size.cy = std::max<LONG>(size.cy + kTipPaddingY, CTKPCommandBarKeyboardTip::kMinHeight);
        CPoint anchor = tip->m_pt;
        // Only control anchors are converted from bar client to screen coordinates. Other anchors
        // are used as given.
        if (tip->m_pTarget != nullptr && tip->m_pTarget->IsKindOf(RUNTIME_CLASS(CTKPControl)))
            bar->ClientToScreen(&anchor);
        // Disabled tips are created layered.
        BOOL layered = !tip->m_bEnabled;
        // A tip whose window fails to create stays in the list without a window, and
        // HideKeyboardTips deletes it later.
        if (!tip->CreateTip(owner, size, layered))
            continue;
        CRect placed = CTKPCommandBarKeyboardTip::PlaceAt(anchor, size, tip->m_nAlign, m_bRightToLeft);
        tip->SetWindowPos(nullptr, placed.left, placed.top, placed.Width(), placed.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
        // The look may give the tip its own shape.
        if (paintManager != nullptr)
            paintManager->DrawKeyboardTip(&dc, tip, TRUE);
    }
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
    // Tips are shown only after all of them are placed, and none takes activation.
    for (CTKPCommandBarKeyboardTip* tip : m_keyboardTips) {
        if (tip->GetSafeHwnd() != nullptr)
            tip->ShowWindow(SW_SHOWNOACTIVATE);
    }
}

void CTKPCommandBars::HideKeyboardTips()
{
    // The list is emptied before any window is destroyed, so a call re-entered during destruction
    // finds nothing to free twice.
    std::vector<CTKPCommandBarKeyboardTip*> tips;
    tips.swap(m_keyboardTips);
    for (CTKPCommandBarKeyboardTip* tip : tips) {
        if (tip->GetSafeHwnd() != nullptr)
            tip->DestroyWindow();
        delete tip;
    }
    m_pKeyboardTipsBar = nullptr;
    m_nKeyboardTipsLevel = 0;
    m_nKeyboardTipsTyped = 0;
}

int CTKPCommandBars::GetKeyboardTipsLevel(const CTKPCommandBar* bar) const
{
    // Any bar other than the one showing tips gets level 0.
    return bar != nullptr && bar == m_pKeyboardTipsBar ? m_nKeyboardTipsLevel : 0;
}

// ---- options storage ----

namespace {
// The caller releases the exchanger.
CTKPPropExchange* OpenOptionsStore(BOOL loading, LPCWSTR profileName)
{
    // The section is the profile name plus "-Options", so "Main" is stored under "Main-Options".
    CString section;
    section.Format(L"%s-Options", profileName);
    CWinApp* app = AfxGetApp();
    // The registry is used when the application has a registry key. Otherwise an INI exchanger is
    // used, pointed at the application's profile file if there is one.
    if (app != nullptr && app->m_pszRegistryKey != nullptr && app->m_pszRegistryKey[0] != 0)
        return new CTKPPropExchangeRegistry(loading, nullptr, section);
    CTKPPropExchangeIniFile* ini = new CTKPPropExchangeIniFile(loading, nullptr, section);
    if (app != nullptr && app->m_pszProfileName != nullptr)
        ini->AssignFile(app->m_pszProfileName);
    return ini;
}
}

void CTKPCommandBars::SaveOptions(LPCWSTR profileName)
{
    // A null profile name saves nothing.
    if (profileName == nullptr)
        return;
    CTKPPropExchange* exchange = OpenOptionsStore(FALSE, profileName);
    // The section is emptied first so values from earlier saves that are no longer written don't
    // linger.
    exchange->EmptySection();
    m_pOptions->DoPropExchange(exchange, TRUE);
    exchange->InternalRelease();
}

void CTKPCommandBars::LoadOptions(LPCWSTR profileName)
{
    // A null profile name loads nothing. The exchanger opened for loading sets the direction of
    // the exchange.
    if (profileName == nullptr)
        return;
    CTKPPropExchange* exchange = OpenOptionsStore(TRUE, profileName);
    m_pOptions->DoPropExchange(exchange, TRUE);
    exchange->InternalRelease();
}
