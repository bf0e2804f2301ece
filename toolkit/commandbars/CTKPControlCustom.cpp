/*
 * Lets a command-bar control host an outside window. A window must first be registered in a
 * process-wide map from handle to hosting control. SetControl, or a lookup by control ID during
 * layout or loading, attaches a registered window that no other control hosts; the window is then
 * made a child of the bar, sized inside the borders, and shown or hidden with the control. The
 * hook manager reports the window's destruction, which drops it from the map, and its mouse moves,
 * which go on to the bar. Without a shown window, the control draws and clicks as an ordinary
 * button.
 */
#include "CTKPControlCustom.h"
#include <map>
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPHookManager.h"
#include "CTKPPropExchange.h"

IMPLEMENT_SERIAL(CTKPControlCustom, CTKPControlButton, VERSIONABLE_SCHEMA | 0x15)

namespace {

// Registered host windows and the control hosting each (none while unhosted). The user-interface
// thread is the only caller, as for every control.
std::map<HWND, CTKPControlCustom*>& HostWindows()
{
    // Built on first use and shared by every control in the process.
    static std::map<HWND, CTKPControlCustom*> windows;
    return windows;
}

void ForgetDeadWindows()
{
    auto& windows = HostWindows();
    // Erasing through the returned iterator keeps the loop valid; handles of destroyed windows are
    // dropped before registration checks.
    for (auto it = windows.begin(); it != windows.end();) {
        if (!::IsWindow(it->first))
            it = windows.erase(it);
        else
            ++it;
    }
}

const DWORD kCustomFlags = tkpFlagNoMovable;
const UINT kShowFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
const int kActionVisibility = 2;

}  // namespace

CTKPControlCustom::CTKPControlCustom()
{
    m_controlType = tkpControlCustom;
    m_dwFlags = kCustomFlags;
}

CTKPControlCustom::~CTKPControlCustom()
{
    Detach();
    HookManagerInstance().RemoveHookAble(this);
}

// ---- registration ----

void CTKPControlCustom::RegisterHostWindow(HWND window)
{
    ForgetDeadWindows();
    // emplace leaves an existing entry as it is, so registering a hosted window again keeps its
    // host.
    if (::IsWindow(window))
        HostWindows().emplace(window, nullptr);
}

void CTKPControlCustom::UnregisterHostWindow(HWND window)
{
    auto& windows = HostWindows();
    auto it = windows.find(window);
    if (it == windows.end())
        return;
    // The hosting control is detached first, so it stops hosting a window that is no longer
    // registered.
    if (it->second != nullptr)
        it->second->Detach();
    windows.erase(window);
}

BOOL CTKPControlCustom::IsHostWindowRegistered(HWND window)
{
    ForgetDeadWindows();
    // Destroyed windows are pruned first, so a dead handle reads as unregistered.
    return HostWindows().count(window) != 0;
}

CTKPControlCustom* CTKPControlCustom::FindHost(HWND window)
{
    auto& windows = HostWindows();
    auto it = windows.find(window);
    // Null both for an unknown window and for a registered window nobody hosts;
    // IsHostWindowRegistered tells these apart.
    return it == windows.end() ? nullptr : it->second;
}

BOOL CTKPControlCustom::SetControl(HWND window)
{
    // Setting the current window again, null included, succeeds without change.
    if (window == m_hwndControl)
        return TRUE;
    if (window != nullptr) {
        // A window must be registered and hosted by no other control; otherwise FALSE is returned
        // and the current window stays attached.
        if (!IsHostWindowRegistered(window))
            return FALSE;
        CTKPControlCustom* host = FindHost(window);
        if (host != nullptr && host != this)
            return FALSE;
    }
    // The old window is released before the new one is attached; null simply detaches.
    Detach();
    if (window != nullptr) {
        CRect rect;
        ::GetWindowRect(window, &rect);
        // The size comes from the window's current rectangle; GetSize later adds the borders.
        m_szControl = rect.Size();
        m_nControlId = ::GetDlgCtrlID(window);
        Attach(window);
    }
    return TRUE;
}

void CTKPControlCustom::Attach(HWND window)
{
    // Attach does not check registration; every caller checks it first.
    m_hwndControl = window;
    HostWindows()[window] = this;
    HookManagerInstance().AddHook(window, this);
}

void CTKPControlCustom::Detach()
{
    if (m_hwndControl == nullptr)
        return;
    auto& windows = HostWindows();
    auto it = windows.find(m_hwndControl);
    // The entry is cleared only while it still names this control, and it stays registered for
    // reuse.
    if (it != windows.end() && it->second == this)
        it->second = nullptr;
    // The hook is removed only from a window that still exists.
    if (::IsWindow(m_hwndControl))
        HookManagerInstance().RemoveHook(m_hwndControl, this);
    m_hwndControl = nullptr;
}

HWND CTKPControlCustom::FindRegisteredWindowById() const
{
    // ID 0 means no lookup.
    if (m_nControlId == 0)
        return nullptr;
    // A candidate must be registered and not hosted by any control.
    auto usable = [](HWND candidate) {
        return candidate != nullptr && IsHostWindowRegistered(candidate) && FindHost(candidate) == nullptr;
    };
    // The search tries the site window (the command bars' site, or else the parent bar's), then
    // each command bar, then the parent bar; the first usable match wins. GetDlgItem looks only at
    // direct children.
    CTKPCommandBars* commandBars = GetCommandBars();
    CWnd* site = commandBars != nullptr ? commandBars->GetSite() : nullptr;
    if (site == nullptr && m_pParent != nullptr)
        site = m_pParent->GetSiteWindow();
    if (site != nullptr) {
        HWND found = ::GetDlgItem(site->GetSafeHwnd(), m_nControlId);
        if (usable(found))
            return found;
    }
    if (commandBars != nullptr) {
        for (int i = 0; i < commandBars->GetCount(); ++i) {
            CTKPCommandBar* bar = commandBars->GetAt(i);
            HWND found = bar != nullptr ? ::GetDlgItem(bar->GetSafeHwnd(), m_nControlId) : nullptr;
            if (usable(found))
                return found;
        }
    }
    if (m_pParent != nullptr) {
        HWND found = ::GetDlgItem(m_pParent->GetSafeHwnd(), m_nControlId);
        if (usable(found))
            return found;
    }
    return nullptr;
}

// ---- state ----

BOOL CTKPControlCustom::HasLiveWindow() const
{
    return m_hwndControl != nullptr && ::IsWindow(m_hwndControl);
}

BOOL CTKPControlCustom::IsWindowShown() const
{
    return HasLiveWindow() && (::GetWindowLongW(m_hwndControl, GWL_STYLE) & WS_VISIBLE) != 0;
}

void CTKPControlCustom::ApplyVisibility()
{
    if (!HasLiveWindow())
        return;
    // The window shows only in window mode, while the control is visible and on a bar.
    const BOOL show = m_bWindowMode && IsVisible() && m_pParent != nullptr;
    ::SetWindowPos(m_hwndControl, nullptr, 0, 0, 0, 0, kShowFlags | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

CSize CTKPControlCustom::GetSize(CDC* dc)
{
    // In window mode the size is the window plus the borders: an 80×20 window with 2-pixel borders
    // on every side takes 84×24.
    if (HasLiveWindow() && m_bWindowMode)
        return CSize(m_szControl.cx + m_rcBorders.left + m_rcBorders.right,
                     m_szControl.cy + m_rcBorders.top + m_rcBorders.bottom);
    return CTKPControlButton::GetSize(dc);
}

void CTKPControlCustom::SetRect(CRect rect)
{
    // A control without a window tries to attach one by ID whenever it is laid out on a bar.
    if (m_hwndControl == nullptr && m_pParent != nullptr) {
        if (HWND found = FindRegisteredWindowById())
            Attach(found);
    }
    HWND barWindow = m_pParent != nullptr ? m_pParent->GetSafeHwnd() : nullptr;
    // Nothing is redone when the rectangle and the window's parent are unchanged.
    if (rect == m_rcControl && HasLiveWindow() && ::GetParent(m_hwndControl) == barWindow)
        return;
    m_rcControl = rect;
    // The rectangle is kept even without a live window or bar window, for a later call.
    if (!HasLiveWindow() || barWindow == nullptr)
        return;
    ::SetParent(m_hwndControl, barWindow);
    // The pop-up style is swapped for the child style, so the window is placed in the bar's client
    // coordinates.
    const LONG style = ::GetWindowLongW(m_hwndControl, GWL_STYLE);
    ::SetWindowLongW(m_hwndControl, GWL_STYLE, (style & ~WS_POPUP) | WS_CHILD);
    // The window fills the control's rectangle minus the borders: a 0,0–84,24 rectangle with
    // 2-pixel borders places it at 2,2, 80×20.
    CRect inner(rect.left + m_rcBorders.left, rect.top + m_rcBorders.top, rect.right - m_rcBorders.right,
                rect.bottom - m_rcBorders.bottom);
    ::MoveWindow(m_hwndControl, inner.left, inner.top, inner.Width(), inner.Height(), TRUE);
    ApplyVisibility();
}

void CTKPControlCustom::Draw(CDC* dc)
{
    // A shown window covers the control, so the button face is not painted under it.
    if (IsWindowShown())
        return;
    CTKPControlButton::Draw(dc);
}

void CTKPControlCustom::OnClick(BOOL keyboard, CPoint point)
{
    // While the window is shown, clicks act as button clicks only in customize mode.
    if (!IsWindowShown() || (m_pParent != nullptr && m_pParent->IsCustomizeMode()))
        CTKPControlButton::OnClick(keyboard, point);
}

void CTKPControlCustom::SetEnabled(BOOL enabled)
{
    m_nEnabled = enabled;
    // The window gets GetEnabled's answer rather than the raw flag.
    if (HasLiveWindow())
        ::EnableWindow(m_hwndControl, GetEnabled());
    RedrawParent();
}

void CTKPControlCustom::SetHideFlags(DWORD hideFlags)
{
    m_dwHideFlags = hideFlags;
    ApplyVisibility();
    MarkLayoutChanged();
}

void CTKPControlCustom::OnCalcDynamicSize(DWORD layoutFlags)
{
    const bool vertical = (layoutFlags & tkpLayoutVertDock) != 0;
    // With the hide option a vertically docked bar hides the control completely; with the button
    // option it keeps the control as a plain button and hides only the window.
    if (m_verticalOptions == kVerticalHide) {
        m_dwHideFlags = vertical ? (m_dwHideFlags | kHideVertical) : (m_dwHideFlags & ~kHideVertical);
        ApplyVisibility();
    } else if (m_verticalOptions == kVerticalButton) {
        m_bWindowMode = !vertical;
        ApplyVisibility();
    }
}

void CTKPControlCustom::OnActionChanged(int property)
{
    CTKPControlButton::OnActionChanged(property);
    // Only a visibility change of the action touches the window.
    if (property == kActionVisibility)
        ApplyVisibility();
}

// ---- saved state and copies ----

void CTKPControlCustom::ExchangeProperties(CTKPPropExchange* px)
{
    CTKPControlButton::ExchangeProperties(px);
    // Copies of the RECT and SIZE types are passed because the exchange helpers take those types.
    RECT borders = m_rcBorders;
    ExchangePropRect(px, L"Borders", borders, CRect(0, 0, 0, 0));
    m_rcBorders = borders;
    SIZE size = m_szControl;
    ExchangePropSize(px, L"ControlSize", size, CSize(0, 0));
    m_szControl = size;
    if (px->IsLoading()) {
        // Outside input: the window is placed by them.
        const LONG lengths[] = {m_rcBorders.left,   m_rcBorders.top, m_rcBorders.right,
                                m_rcBorders.bottom, m_szControl.cx,  m_szControl.cy};
        for (LONG length : lengths)
            RequireSavedLength(static_cast<int>(length));
    }
    ExchangePropInt(px, L"VerticalOptions", m_verticalOptions, kVerticalHide);
    // A value outside the two known options falls back to hiding.
    if (m_verticalOptions < kVerticalHide || m_verticalOptions > kVerticalButton)
        m_verticalOptions = kVerticalHide;
    // Data older than kSchemaControlId carries no ID, and the current one is kept.
    if (px->GetSchema() >= kSchemaControlId) {
        ExchangePropInt(px, L"ControlId", m_nControlId, 0);
        // After loading, a matching registered window that no control hosts is attached at once.
        if (px->IsLoading() && m_hwndControl == nullptr) {
            if (HWND found = FindRegisteredWindowById())
                Attach(found);
        }
    }
}

void CTKPControlCustom::Copy(CTKPControl* source, BOOL recursive)
{
    // The hosting fields are copied only from another custom control; the window itself is never
    // copied.
    if (source != nullptr && source->IsKindOf(RUNTIME_CLASS(CTKPControlCustom))) {
        CTKPControlCustom* custom = static_cast<CTKPControlCustom*>(source);
        m_rcBorders = custom->m_rcBorders;
        m_verticalOptions = custom->m_verticalOptions;
        m_szControl = custom->m_szControl;
        m_nControlId = custom->m_nControlId;
    }
    CTKPControlButton::Copy(source, recursive);
}

BOOL CTKPControlCustom::IsCustomizeDragOverAvail(CTKPCommandBar* bar, CPoint point, DROPEFFECT& effect)
{
    // In customize mode the control can be dragged only over pop-up bars; elsewhere the effect is
    // DROPEFFECT_NONE.
    if (bar == nullptr || bar->GetType() != CTKPCommandBar::kTypePopup) {
        effect = DROPEFFECT_NONE;
        return FALSE;
    }
    return CTKPControlButton::IsCustomizeDragOverAvail(bar, point, effect);
}

int CTKPControlCustom::OnHookMessage(HWND hwnd, UINT message, WPARAM&, LPARAM& lParam, LRESULT&)
{
    // WM_NCDESTROY is a window's last message: the handle and its map entry are dropped here, and
    // the window is no longer registered.
    if (message == WM_NCDESTROY && hwnd == m_hwndControl) {
        m_hwndControl = nullptr;
        HostWindows().erase(hwnd);
        return kNotHandled;
    }
    if (message != WM_MOUSEMOVE || m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return kNotHandled;
    // Coordinates are sign-extended through short, so a negative position survives the mapping
    // from the window's client area to the bar's.
    POINT point = { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
    ::MapWindowPoints(hwnd, m_pParent->GetSafeHwnd(), &point, 1);
    // The bar sees moves over the hosted window as moves over itself, and the window still
    // receives them, since kNotHandled is returned.
    m_pParent->OnMouseMove(0, CPoint(point));
    return kNotHandled;
}
