// CTKPCommandBars: the dock bars, the menu bar and toolbars, docking and floating.
#include "CTKPCommandBars.h"

#include "CTKPDockBar.h"
#include "CTKPDockContext.h"
#include "CTKPMenuBar.h"
#include "CTKPToolBar.h"

#include <algorithm>

namespace {
// Layout flags passed to CalcDynamicLayout, with length 0, to size a bar when FloatCommandBar
// floats it.
const DWORD kFloatingLayout = 0x46;   // commit, MRU width, horizontal
}

BOOL CTKPCommandBars::CreateDockBars()
{
    // The site window must exist, because it is the parent of every dock bar.
    if (m_pSite == nullptr || m_pSite->GetSafeHwnd() == nullptr)
        return FALSE;
    for (int i = 0; i < 4; ++i) {
        // Dock bars that already exist are kept, so calling this again only creates the slots left
        // empty by an earlier failed run.
        if (m_pDocks[i] != nullptr)
            continue;
        m_pDocks[i] = new CTKPDockBar(this);
        // A failed Create deletes that dock bar and stops at once, so the later slots stay empty
        // until the next call.
        if (!m_pDocks[i]->Create(m_pSite, kDockBarStyles[i], kDockBarIds[i])) {
            delete m_pDocks[i];
            m_pDocks[i] = nullptr;
            return FALSE;
        }
    }
    return TRUE;
}

CTKPCommandBar* CTKPCommandBars::SetMenu(LPCWSTR title, UINT menuId)
{
    // Only one menu bar is kept: the existing one is removed before the new one is made.
    if (CTKPCommandBar* existing = GetMenuBar()) {
        Remove(existing);
    }
    CTKPMenuBar* bar = new CTKPMenuBar();
    bar->SetCommandBars(this);
    bar->SetTitle(title != nullptr ? title : L"");
    CTKPDockBar* top = GetDockBar(tkpBarTop);
    // With no top dock bar, the menu bar's window goes on the site and is never docked. If the
    // window or the menu load fails, the new bar is released, and the old menu bar is already
    // gone.
    if (!bar->Create(top != nullptr ? static_cast<CWnd*>(top) : m_pSite, FALSE) || !bar->LoadMenuBar(menuId)) {
        bar->InternalRelease();
        return nullptr;
    }
    m_bars.push_back(bar);
    // A zero id leaves the stored menu id as it was.
    if (menuId != 0)
        m_nMenuId = menuId;
    if (top != nullptr)
        top->DockCommandBar(bar);
    RecalcFrameLayout(FALSE);
    return bar;
}

CTKPCommandBar* CTKPCommandBars::AddCommandBar(CTKPToolBar* bar, int position)
{
    if (bar == nullptr)
        return nullptr;
    bar->SetCommandBars(this);
    // When there is no dock bar for the position, the window is created on the site, and only
    // tkpBarFloating then floats it.
    CTKPDockBar* dockBar = position == tkpBarFloating ? nullptr : GetDockBar(position);
    if (!bar->Create(dockBar != nullptr ? static_cast<CWnd*>(dockBar) : m_pSite, dockBar == nullptr)) {
        // Here a failed Create releases the caller's reference, unlike AddToolBar.
        bar->InternalRelease();
        return nullptr;
    }
    m_bars.push_back(bar);
    if (dockBar != nullptr)
        dockBar->DockCommandBar(bar);
    else if (position == tkpBarFloating)
        FloatCommandBar(bar);
    RecalcFrameLayout(FALSE);
    return bar;
}

CTKPCommandBar* CTKPCommandBars::Add(LPCWSTR title, int barId, int position)
{
    CTKPToolBar* bar = new CTKPToolBar();
    bar->SetCommandBars(this);
    // The site hears of the new toolbar first; its answer changes nothing.
    if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr) {
        TKPCREATEBARSTRUCT record;
        record.pCommandBar = bar;
        record.bPopup = TRUE;
        record.nPosition = position;
        record.strTitle = title != nullptr ? title : L"";
        record.nBarId = static_cast<UINT>(barId);
        // The site is sent a pointer to this stack record, so the message is handled before the
        // title and id are set.
        m_pSite->SendMessage(TKP_CBN_CREATEBAR, 0, reinterpret_cast<LPARAM>(&record));
    }
    bar->SetTitle(title != nullptr ? title : L"");
    bar->SetBarID(static_cast<UINT>(barId));
    // AddToolBar does not release the bar on failure, so the reference this method created is
    // released here.
    if (!AddToolBar(bar, position)) {
        bar->InternalRelease();
        return nullptr;
    }
    // The result of AddToReBar is ignored: the bar stays in the list whether or not the rebar
    // takes it.
    AddToReBar(bar);
    return bar;
}

BOOL CTKPCommandBars::AddToolBar(CTKPToolBar* bar, int position)
{
    if (bar == nullptr)
        return FALSE;
    bar->SetCommandBars(this);
    const BOOL floating = position == tkpBarFloating;
    CTKPDockBar* dockBar = floating ? nullptr : GetDockBar(position);
    // On failure nothing is released and the bar is not listed, so the caller still holds its
    // reference.
    if (!bar->Create(dockBar != nullptr ? static_cast<CWnd*>(dockBar) : m_pSite, floating))
        return FALSE;
    m_bars.push_back(bar);
    if (dockBar != nullptr)
        dockBar->DockCommandBar(bar);
    else if (floating)
        FloatCommandBar(bar);
    // RecalcFrameLayout is called with delay TRUE here, but with FALSE in SetMenu and
    // AddCommandBar.
    RecalcFrameLayout(TRUE);
    return TRUE;
}

BOOL CTKPCommandBars::DockCommandBar(CTKPCommandBar* bar, LPRECT rect, CTKPDockBar* dockBar)
{
    // Only toolbars dock, and only on a side that the toolbar allows.
    if (bar == nullptr || dockBar == nullptr || !bar->IsKindOf(RUNTIME_CLASS(CTKPToolBar)))
        return FALSE;
    CTKPToolBar* toolBar = static_cast<CTKPToolBar*>(bar);
    if (!toolBar->IsDockingAllowed(dockBar->GetPosition()))
        return FALSE;
    // A floating bar that has a window is created again for the dock bar and reparented to it
    // before docking. Any other bar is handed to the dock bar as it is.
    if (toolBar->GetSafeHwnd() != nullptr && toolBar->IsFloating()) {
        toolBar->Create(dockBar, FALSE);
        ::SetParent(toolBar->GetSafeHwnd(), dockBar->GetSafeHwnd());
    }
    dockBar->DockCommandBar(toolBar, rect);
    return TRUE;
}

BOOL CTKPCommandBars::FloatCommandBar(CTKPCommandBar* bar)
{
    if (bar == nullptr || !bar->IsKindOf(RUNTIME_CLASS(CTKPToolBar)))
        return FALSE;
    CTKPToolBar* toolBar = static_cast<CTKPToolBar*>(bar);
    if (!toolBar->IsDockingAllowed(tkpBarFloating))
        return FALSE;
    // The bar's current screen rectangle is kept so that the floating window opens where the bar
    // was. A bar with no window starts at 0,0.
    CRect window(0, 0, 0, 0);
    if (toolBar->GetSafeHwnd() != nullptr)
        toolBar->GetWindowRect(&window);
    // The bar is detached from its dock bar before its position becomes floating.
    if (CTKPDockBar* dockBar = toolBar->GetDockBar())
        dockBar->RemoveCommandBar(toolBar);
    toolBar->SetPosition(tkpBarFloating);
    if (!toolBar->Create(m_pSite, TRUE))
        return FALSE;
    const CSize size = toolBar->CalcDynamicLayout(0, kFloatingLayout);
    // The size comes from the floating layout, and the window is shown only when the bar counts as
    // visible.
    toolBar->SetWindowPos(nullptr, window.left, window.top, size.cx, size.cy,
                          SWP_NOZORDER | SWP_NOACTIVATE | (toolBar->IsVisible() ? SWP_SHOWWINDOW : 0));
    RecalcFrameLayout(TRUE);
    return TRUE;
}

void CTKPCommandBars::BringFloatingBarsAboveSite()
{
    const HWND site = m_pSite != nullptr ? m_pSite->GetSafeHwnd() : nullptr;
    if (site == nullptr)
        return;
    for (CTKPCommandBar* bar : m_bars) {
        const HWND window = bar != nullptr ? bar->GetSafeHwnd() : nullptr;
        if (window == nullptr || bar->GetPosition() != tkpBarFloating || !::IsWindowVisible(window))
            continue;
        // Setting GWLP_HWNDPARENT on a top-level window changes its owner, and Windows keeps an
        // owned window above its owner.
        if (::GetWindow(window, GW_OWNER) != site)
            ::SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(site));
        CRect place;
        ::GetWindowRect(window, &place);
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof(monitor);
        // If monitor information fails, the work area of the primary monitor is used instead.
        if (!::GetMonitorInfoW(::MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &monitor))
            ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
        const CRect work(monitor.rcWork);
        // The bar is clamped into the work area, and the left and top edges win when the bar is
        // larger. For example, with work 0..1920 and a bar at 1900 that is 200 wide:
        // min(1900,1720)=1720, then max(0,1720)=1720. A bar 2000 wide gives min(...,-80)=-80, then
        // max(0,-80)=0.
        const int left = std::max(work.left, std::min(place.left, work.right - place.Width()));
        const int top = std::max(work.top, std::min(place.top, work.bottom - place.Height()));
        ::SetWindowPos(window, HWND_TOP, left, top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void CTKPCommandBars::KeepFloatingBarsAboveSite()
{
    const HWND site = m_pSite != nullptr ? m_pSite->GetSafeHwnd() : nullptr;
    // Nothing is done while the site is hidden.
    if (site == nullptr || !::IsWindowVisible(site))
        return;
    for (CTKPCommandBar* bar : m_bars) {
        const HWND window = bar != nullptr ? bar->GetSafeHwnd() : nullptr;
        // Bars owned by another window are skipped; BringFloatingBarsAboveSite is what makes the
        // site their owner.
        if (window == nullptr || bar->GetPosition() != tkpBarFloating || !::IsWindowVisible(window)
            || ::GetWindow(window, GW_OWNER) != site)
            continue;
        // This walks the z-order below the site. Finding the bar there means it sank beneath its
        // owner, so it is raised to the top without being moved or activated.
        for (HWND below = ::GetWindow(site, GW_HWNDNEXT); below != nullptr; below = ::GetWindow(below, GW_HWNDNEXT)) {
            if (below == window) {
                ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                break;
            }
        }
    }
}

CTKPDockBar* CTKPCommandBars::CanDock(CPoint point, CTKPDockBar* preferred) const
{
    RECT rects[4] = {};
    int preferredIndex = -1;
    for (int i = 0; i < 4; ++i) {
        // A dock bar that is missing or has no window leaves a zero rectangle, which FindDockIndex
        // never accepts.
        if (m_pDocks[i] == nullptr || m_pDocks[i]->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        m_pDocks[i]->GetWindowRect(&rect);
        // An empty dock bar still accepts a point on its frame edge.
        if (m_pDocks[i]->IsHorizontal() && rect.Height() == 0)
            rect.bottom = rect.top + 1;
        if (!m_pDocks[i]->IsHorizontal() && rect.Width() == 0)
            rect.right = rect.left + 1;
        rects[i] = rect;
        // A preferred dock bar that is not one of the four leaves the index at -1, so only index
        // order applies.
        if (m_pDocks[i] == preferred)
            preferredIndex = i;
    }
    const int index = FindDockIndex(rects, point, preferredIndex);
    return index >= 0 ? m_pDocks[index] : nullptr;
}
