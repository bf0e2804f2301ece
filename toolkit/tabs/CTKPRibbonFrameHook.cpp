/*
 * Keeps a ribbon frame's non-client geometry in step with the frame. Attach registers the hook
 * with the hook manager and forces a non-client recalculation. Detach removes the hook and
 * restores the system frame. The top border, the composition state and the last frame size are
 * cached in members. UpdateFrameRegion refreshes them and either extends glass over the ribbon
 * caption or sets a window region, skipping the work when the size is unchanged. RecalcFrame and
 * OnCompositionChanged clear that cache or force past it, so the next region update is not
 * skipped.
 */
#include "CTKPRibbonFrameHook.h"
#include "CTKPHookManager.h"
#include "CTKPPaintManager.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonTheme.h"
#include "CTKPDesktopComposition.h"

CTKPRibbonFrameHook::CTKPRibbonFrameHook(HWND frame, CTKPRibbonBar* ribbon) : m_hFrame(frame), m_pRibbon(ribbon)
{
    if (::IsWindow(frame))
        m_nTopBorder = CurrentBorder();
}

CTKPRibbonFrameHook::~CTKPRibbonFrameHook()
{
    Detach();
}

int CTKPRibbonFrameHook::CurrentBorder() const
{
    // AdjustWindowRectEx grows an empty rectangle by the frame's non-client edges, so its left
    // becomes minus the side border. A frame with 8-pixel borders gives left -8 and a result of 8.
    CRect adjusted(0, 0, 0, 0);
    ::AdjustWindowRectEx(&adjusted, static_cast<DWORD>(::GetWindowLongW(m_hFrame, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongW(m_hFrame, GWL_EXSTYLE)));
    return -adjusted.left;
}

void CTKPRibbonFrameHook::Attach()
{
    if (m_bAttached || !::IsWindow(m_hFrame))
        return;
    // Composition is sampled before hooking, so the first messages routed through the hook already
    // take the glass path or the region path.
    m_bDwmEnabled = CTKPDesktopComposition::Current().IsCompositionEnabled();
    HookManagerInstance().AddHook(m_hFrame, this);
    const CTKPHookManager::CHookSink* sink = HookManagerInstance().FindSink(m_hFrame);
    // Attachment counts only if the manager's sink for the frame really holds this hook; otherwise
    // nothing else is changed.
    m_bAttached = sink != nullptr && sink->Contains(this);
    if (!m_bAttached)
        return;
    m_nTopBorder = CurrentBorder();
    // Clearing the cached size makes the region update below do its work even without force.
    m_szFrame = CSize(0, 0);
    // The frame asks for its non-client area again, now through the hook, and gets its region.
    ::SetWindowPos(m_hFrame, nullptr, 0, 0, 0, 0, kRecalcFlags);
    RefreshFrameRegion(FALSE);
    ::RedrawWindow(m_hFrame, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void CTKPRibbonFrameHook::Detach()
{
    if (!m_bAttached)
        return;
    // The flag drops before the hook leaves the manager, so OnHookMessage ignores any message that
    // arrives meanwhile.
    m_bAttached = FALSE;
    m_nHotButton = m_nPressedButton = -1;
    HookManagerInstance().RemoveHookAble(this);
    if (!::IsWindow(m_hFrame))
        return;
    // Back to the system's frame: no region, the system's caption and borders.
    ::SetWindowRgn(m_hFrame, nullptr, FALSE);
    ::SetWindowPos(m_hFrame, nullptr, 0, 0, 0, 0, kRecalcFlags);
    ::RedrawWindow(m_hFrame, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CTKPRibbonFrameHook::OnCompositionChanged()
{
    const BOOL enabled = CTKPDesktopComposition::Current().IsCompositionEnabled();
    if (enabled == m_bDwmEnabled)
        return;
    m_bDwmEnabled = enabled;
    // Glass needs no region; off glass UpdateFrameRegion sets the look's.
    if (enabled)
        ::SetWindowRgn(m_hFrame, nullptr, FALSE);
    RecalcFrame();
    // This update is forced because the frame size is usually unchanged, and the cached size would
    // otherwise skip it.
    RefreshFrameRegion(TRUE);
    // The ribbon's caption buttons and the room it leaves for the system's depend on it.
    if (m_pRibbon != nullptr && m_pRibbon->GetSafeHwnd() != nullptr)
        m_pRibbon->OnRecalcLayout();
    ::RedrawWindow(m_hFrame, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

BOOL CTKPRibbonFrameHook::UsesOwnCaption() const
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(m_hFrame, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(::GetWindowLongW(m_hFrame, GWL_EXSTYLE));
    if ((style & WS_MAXIMIZE) != 0 && (exStyle & WS_EX_MDICHILD) != 0)
        return FALSE;
    // When a visible top ribbon draws the frame caption, the hook's own band is used only for a
    // minimised child window; a maximised MDI child never uses it.
    if (m_pRibbon != nullptr && m_pRibbon->IsVisible() && m_pRibbon->IsFrameCaptionActive() &&
        m_pRibbon->GetPosition() == CTKPCommandBar::kPositionTop)
        return (style & WS_CHILD) != 0 && (style & WS_MINIMIZE) != 0;
    return TRUE;
}

int CTKPRibbonFrameHook::GetCaptionHeight() const
{
    // When the ribbon supplies the caption, its height is taken as is. Otherwise the own band sits
    // below the top border, so a 24-pixel band with a 4-pixel border gives 28.
    if (!UsesOwnCaption() && m_pRibbon != nullptr)
        return m_pRibbon->GetCaptionHeight();
    return OwnCaptionHeight() + m_nTopBorder;
}

int CTKPRibbonFrameHook::OwnCaptionHeight() const
{
    if (m_pRibbon == nullptr)
        return 0;
    // Office 2007 looks report their own frame caption height; any other paint manager falls back
    // to the ribbon's metrics.
    if (auto* look = dynamic_cast<TKPPaintThemes::CTKPOffice2007Theme*>(m_pRibbon->GetPaintManager()))
        return look->GetCaptionHeight();
    return m_pRibbon->GetMetrics().captionHeight;
}

BOOL CTKPRibbonFrameHook::GetStatusBarHeight(int* height) const
{
    CTKPPaintManager* paintManager = m_pRibbon != nullptr ? m_pRibbon->GetPaintManager() : nullptr;
    if (paintManager == nullptr || !paintManager->m_themedStatusBar)
        return FALSE;
    HWND statusBar = ::GetDlgItem(m_hFrame, kStatusBarId);
    // The status bar must exist under its fixed id, be visible and answer the frame query with
    // nonzero; height is left untouched on every FALSE return.
    if (statusBar == nullptr || !::IsWindowVisible(statusBar) || ::SendMessageW(statusBar, kStatusBarFrameMessage, 0, 0) == 0)
        return FALSE;
    if (height != nullptr) {
        CRect rect;
        ::GetWindowRect(statusBar, &rect);
        *height = rect.Height();
    }
    return TRUE;
}

int CTKPRibbonFrameHook::GetStatusBarHeight() const
{
    int height = 0;
    return GetStatusBarHeight(&height) ? height : 0;
}

void CTKPRibbonFrameHook::RequestRefresh()
{
    // Several requests posted before the message arrives end in one RecalcFrame, which clears this
    // flag.
    m_bRefreshPending = TRUE;
    ::PostMessageW(m_hFrame, kRefreshMessage, 0, 0);
}

void CTKPRibbonFrameHook::RecalcFrame()
{
    // The cached size is cleared so the next WM_WINDOWPOSCHANGED rebuilds the region.
    m_szFrame = CSize(0, 0);
    m_bRefreshPending = FALSE;
    ::SetWindowPos(m_hFrame, nullptr, 0, 0, 0, 0, kRecalcFlags);
    CWnd* frame = CWnd::FromHandlePermanent(m_hFrame);
    // MFC frames lay out their bars directly; other windows get a synthetic WM_SIZE with the
    // current client size.
    if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        static_cast<CFrameWnd*>(frame)->RecalcLayout(FALSE);
    } else {
        CRect client;
        ::GetClientRect(m_hFrame, &client);
        ::SendMessageW(m_hFrame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    }
    if (m_pRibbon != nullptr && m_pRibbon->GetSafeHwnd() != nullptr)
        m_pRibbon->Redraw();
}

CRect CTKPRibbonFrameHook::MaximizedRegionRect(int width, int height, int border)
{
    // A 1936 by 1056 maximised frame with border 8 gives (8, 8, 1928, 1048).
    return CRect(border, border, width - border, height - border);
}

void CTKPRibbonFrameHook::UpdateFrameRegion(int width, int height, BOOL force)
{
    // m_bInUpdate stops re-entry while the region or glass is being set; an unchanged size is
    // skipped unless forced.
    if (m_bInUpdate || (!force && m_szFrame == CSize(width, height)))
        return;
    m_bInUpdate = TRUE;
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(m_hFrame, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(::GetWindowLongW(m_hFrame, GWL_EXSTYLE));
    m_nTopBorder = CurrentBorder();
    const BOOL maximised = (style & WS_MAXIMIZE) != 0;
    if (m_bDwmEnabled) {
        if (!maximised)
            m_nTopBorder = 4;
        // Glass is extended downward only by the ribbon's caption height, and only when the ribbon
        // draws the caption.
        const int top = UsesOwnCaption() ? 0 : GetCaptionHeight();
        CTKPDesktopComposition::Current().ExtendFrameIntoClientArea(m_hFrame, 0, 0, top, 0);
    } else if (maximised && (exStyle & WS_EX_MDICHILD) != 0) {
        ::SetWindowRgn(m_hFrame, nullptr, TRUE);
    } else if (maximised) {
        const CRect rect = MaximizedRegionRect(width, height, m_nTopBorder);
        ::SetWindowRgn(m_hFrame, ::CreateRectRgnIndirect(&rect), TRUE);
    } else {
        // Restored frames take the ribbon theme's region; with no ribbon theme the region is
        // removed.
        auto* theme = m_pRibbon != nullptr ? dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(m_pRibbon->GetPaintManager())
                                           : nullptr;
        ::SetWindowRgn(m_hFrame, theme != nullptr ? theme->CalcFrameRegion(this, width, height) : nullptr, TRUE);
    }
    m_szFrame = CSize(width, height);
    m_bInUpdate = FALSE;
}

void CTKPRibbonFrameHook::RefreshFrameRegion(BOOL force)
{
    if (!::IsWindow(m_hFrame))
        return;
    CRect rect;
    ::GetWindowRect(m_hFrame, &rect);
    UpdateFrameRegion(rect.Width(), rect.Height(), force);
}
