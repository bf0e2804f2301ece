/*
 * Implements the ribbon command bar. It owns a tab control whose selected tab supplies the groups,
 * a quick-access collection, the customise and more popups, an optional system button and an
 * optional frame hook that puts the caption in the frame. CalcDockingLayout sums the caption, tab,
 * group and quick-access heights from the theme's metrics, and on commit hands the rectangle to
 * CTKPRibbonBarLayout. Drawing, keyboard tips and accelerators work on the selected tab. The
 * quick-access entries are saved through the property exchange and carried by Copy and Clone,
 * filtered by IsAllowStoredQuickAccessControl.
 */
#include "CTKPRibbonBar.h"
#include "CTKPCommandBarKeyboardTip.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPCommandBarsStateArchive.h"
#include "CTKPControlCustom.h"
#include "CTKPPaintManager.h"
#include "CTKPPropExchange.h"
#include "CTKPRibbonBarLayout.h"
#include "CTKPRibbonCaptionLayout.h"
#include "CTKPRibbonBarQuickAccessButtons.h"
#include "CTKPRibbonControlSystemButton.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPRibbonControls.h"
#include "CTKPRibbonFrameHook.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonGroups.h"
#include "CTKPRibbonQuickAccessControls.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonTabContextHeader.h"
#include "CTKPRibbonTheme.h"
#include <algorithm>

IMPLEMENT_SERIAL(CTKPRibbonBar, CTKPMenuBar, VERSIONABLE_SCHEMA | 0x15)

namespace {
const int kQuickAccessPadding = 4;
const int kGroupsMarginLeft = 4, kGroupsMarginTop = 3, kGroupsMarginRight = 6, kGroupsMarginBottom = 3;
const int kMinimizedSchema = 18;
const int kMaxQuickAccessTips = 18;
const int kSingleDigitTips = 9;

// The ribbon's own parts (the tab control, the quick-access and caption buttons, the system
// button) are fixed by class: a control made by their class carries the fixed flag. They live
// only inside a ribbon that made them. The custom control is made fixed as well, but it is the
// application's: it hosts a window the application registered, wherever the application put it.
bool IsRibbonPartByClass(CTKPControl* control)
{
    if (dynamic_cast<CTKPControlCustom*>(control) != nullptr)
        return false;
    // A fresh instance of the control's runtime class shows the flags that class is constructed
    // with, whatever flags the given control carries after loading. A class that cannot be made
    // into a control is treated as a ribbon part and kept out.
    CObject* made = control->GetRuntimeClass()->CreateObject();
    CTKPControl* fresh = dynamic_cast<CTKPControl*>(made);
    if (fresh == nullptr) {
        delete made;
        return true;
    }
    const bool fixed = (fresh->GetFlags() & tkpFlagNoMovable) != 0;
    // The probe is let go through its reference count, like the other controls here.
    fresh->InternalRelease();
    return fixed;
}
}

CTKPRibbonBar::CTKPRibbonBar()
{
    SetType(kTypeRibbon);
    // kRibbonFlags replaces all the flags before any controls are added.
    m_dwFlags = kRibbonFlags;
    SetAnimationCacheBitmap(TRUE);
    EnableAnimation(TRUE);
    auto* controls = new CTKPRibbonControls();
    controls->SetRibbonBar(this);
    SetControls(controls);
    m_pQuickAccessControls = new CTKPRibbonQuickAccessControls();
    m_pQuickAccessControls->SetRibbonBar(this);
    m_pControlTab = new CTKPRibbonControlTab(this);
    // The extra reference keeps the tab control alive apart from its place in the controls
    // collection; the destructor removes its tabs and then drops that reference.
    m_pControlTab->InternalAddRef();
    GetControls()->AddControl(m_pControlTab, static_cast<int>(kIdTabControl));
    m_pQuickAccessCustomize = GetControls()->AddControl(new CTKPRibbonBarControlQuickAccessPopup(),
                                                        static_cast<int>(kIdQuickAccessCustomize));
    m_pQuickAccessMore = GetControls()->AddControl(new CControlQuickAccessMorePopup(), static_cast<int>(kIdQuickAccessMore));
    CreateScrollButtons(this);
}

CTKPRibbonBar::~CTKPRibbonBar()
{
    // ReleaseFrameHook removes the caption buttons from the controls collection, so it runs while
    // the bar's controls still exist.
    SetContextTarget(nullptr);
    ReleaseFrameHook();
    for (CTKPRibbonTabContextHeader* header : m_contextHeaders)
        delete header;
    m_contextHeaders.clear();
    m_pQuickAccessControls->RemoveAllEntries();
    // The quick-access collection is released through its reference count and the pointer nulled;
    // the highlighted group is only forgotten, not deleted.
    m_pQuickAccessControls->InternalRelease();
    m_pQuickAccessControls = nullptr;
    m_pHighlightedGroup = nullptr;
    m_pControlTab->RemoveAllTabs();
    m_pControlTab->InternalRelease();
}

void CTKPRibbonBar::DestroyBar()
{
    // Unlike the destructor, this keeps both collections alive: only the hook, the quick-access
    // entries and the tabs are cleared before the base bar is destroyed.
    ReleaseFrameHook();
    m_pQuickAccessControls->RemoveAllEntries();
    m_pHighlightedGroup = nullptr;
    m_pControlTab->RemoveAllTabs();
    CTKPMenuBar::DestroyBar();
}

// ---- metrics ----

const TKPRibbonMetrics& CTKPRibbonBar::GetMetrics() const
{
    // Metrics are copied from a ribbon theme on every call; any other paint manager gives
    // default-constructed metrics. The cached member is returned by reference, so each call
    // overwrites what an earlier caller holds.
    if (auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(GetPaintManager())) {
        const TKPPaintThemes::CTKPRibbonTheme::Metrics& metrics = theme->GetRibbonMetrics();
        m_metrics.controlHeight = metrics.controlHeight;
        m_metrics.buttonHeight = metrics.buttonHeight;
        m_metrics.tabHeight = metrics.tabHeight;
        m_metrics.groupCaptionHeight = metrics.groupCaptionHeight;
        m_metrics.captionHeight = theme->GetRibbonCaptionHeight();
    } else {
        m_metrics = TKPRibbonMetrics();
    }
    return m_metrics;
}

int CTKPRibbonBar::GetTabsHeight() const
{
    // Hidden tabs still take kTabsHeightHidden rather than zero.
    return m_bTabsVisible ? GetMetrics().tabHeight : kTabsHeightHidden;
}

int CTKPRibbonBar::GetGroupsHeight() const
{
    return IsGroupsAreaVisible() ? CalcGroupsHeight() : 0;
}

int CTKPRibbonBar::CalcGroupsHeight() const
{
    // A fixed height wins. Otherwise the height is three button rows, the group caption and
    // kGroupsInset: with a button height of 22, a caption of 17 and an inset of 4, that is 66+17+4
    // = 87.
    if (m_nFixedGroupsHeight > 0)
        return m_nFixedGroupsHeight;
    const TKPRibbonMetrics& metrics = GetMetrics();
    return 3 * metrics.buttonHeight + metrics.groupCaptionHeight + kGroupsInset;
}

CSize CTKPRibbonBar::GetIconSize() const
{
    // The icon size falls back from the bar's own size to the command bars' option, then to 16x16;
    // a zero size at either level means unset.
    if (m_szIcons != CSize(0, 0))
        return m_szIcons;
    CTKPCommandBars* commandBars = FindCommandBars();
    if (commandBars != nullptr && commandBars->GetCommandBarsOptions() != nullptr &&
        commandBars->GetCommandBarsOptions()->szIcons != CSize(0, 0))
        return commandBars->GetCommandBarsOptions()->szIcons;
    return CSize(16, 16);
}

CSize CTKPRibbonBar::GetButtonSize() const
{
    if (m_szButtons != CSize(0, 0))
        return m_szButtons;
    // Buttons default to squares at the paint manager's control height.
    const int height = GetPaintManager()->GetControlHeight();
    return CSize(height, height);
}

int CTKPRibbonBar::MeasureQuickAccessHeight(CDC* dc)
{
    // The height starts at the theme's button height plus padding, and each control visible under
    // tkpHideWrap may raise it to its own height plus padding. Without a DC only the base height
    // counts. The result is cached in m_nQuickAccessHeight for GetCaptionHeight.
    int height = GetMetrics().buttonHeight + kQuickAccessPadding;
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i) {
        CTKPControl* control = m_pQuickAccessControls->GetControlAt(i);
        if (control->IsVisible(tkpHideWrap) && dc != nullptr)
            height = std::max(height, static_cast<int>(control->GetSize(dc).cy) + kQuickAccessPadding);
    }
    m_nQuickAccessHeight = height;
    return height;
}

// ---- tabs and groups ----

CTKPRibbonTab* CTKPRibbonBar::InsertTab(int index, LPCWSTR caption, int id)
{
    auto* tab = new CTKPRibbonTab();
    tab->SetRibbonBar(this);
    tab->SetCaption(caption);
    tab->SetID(id);
    m_pControlTab->InsertTab(index, tab);
    // Layout is only flagged here, not run, so several inserts cost one layout.
    DelayLayout();
    return tab;
}

int CTKPRibbonBar::GetTabCount() const
{
    return m_pControlTab->GetTabCount();
}

CTKPRibbonTab* CTKPRibbonBar::GetTab(int index) const
{
    return m_pControlTab->GetTab(index);
}

CTKPRibbonTab* CTKPRibbonBar::GetSelectedTab() const
{
    return m_pControlTab->GetSelectedTab();
}

void CTKPRibbonBar::SetCurrentTab(int index)
{
    // With no tabs the selection is cleared. Otherwise the index is clamped: with 3 tabs, 7
    // selects index 2 and -1 selects index 0.
    const int count = GetTabCount();
    if (count == 0) {
        m_pControlTab->SelectTab(nullptr);
        return;
    }
    index = std::max(0, std::min(index, count - 1));
    m_pControlTab->SelectTab(GetTab(index));
}

void CTKPRibbonBar::StepSelectedTab(BOOL forward)
{
    // Reuses the tab control's own arrow-key handling to move the selection.
    m_pControlTab->HandleTabKey(forward ? VK_RIGHT : VK_LEFT);
}

CTKPRibbonGroup* CTKPRibbonBar::FindGroup(int id) const
{
    // A linear search over every tab's groups. The first group with the id wins, so duplicate ids
    // resolve to the earliest tab and group.
    for (int t = 0; t < GetTabCount(); ++t) {
        CTKPRibbonGroups* groups = GetTab(t)->GetGroups();
        for (int g = 0; g < groups->GetCount(); ++g) {
            if (groups->GetAt(g)->GetID() == id)
                return groups->GetAt(g);
        }
    }
    return nullptr;
}

CTKPRibbonGroup* CTKPRibbonBar::FindControlGroup(const CTKPControl* control) const
{
    // Matches each group's layout items by pointer. The result is null for a control outside every
    // group, such as a quick-access entry.
    for (int t = 0; t < GetTabCount(); ++t) {
        CTKPRibbonGroups* groups = GetTab(t)->GetGroups();
        for (int g = 0; g < groups->GetCount(); ++g) {
            for (const CTKPRibbonGroup::LayoutItem& item : groups->GetAt(g)->GetLayoutItems()) {
                if (item.control == control)
                    return groups->GetAt(g);
            }
        }
    }
    return nullptr;
}

CTKPRibbonGroup* CTKPRibbonBar::HitTestGroup(CPoint point) const
{
    // IsGroupsAreaVisible requires a selected tab, and the dereference below relies on this check.
    if (!IsGroupsAreaVisible())
        return nullptr;
    return GetSelectedTab()->GetGroups()->HitTest(point);
}

BOOL CTKPRibbonBar::IsGroupsAreaVisible() const
{
    return m_bGroupsVisible && GetSelectedTab() != nullptr && !m_bMinimized;
}

void CTKPRibbonBar::RepositionGroups(CDC* dc, CRect groupsRect)
{
    // The groups rectangle is stored even when the groups are hidden, so drawing and tips read the
    // current value.
    SetGroupsRect(groupsRect);
    CTKPRibbonTab* tab = GetSelectedTab();
    if (tab == nullptr || !IsGroupsAreaVisible()) {
        ShowScrollButtons(FALSE, FALSE);
        return;
    }
    // Left and top are absolute positions (the rectangle's origin plus the margin), while right
    // and bottom hold bare margin amounts.
    const CRect margins(groupsRect.left + kGroupsMarginLeft, groupsRect.top + kGroupsMarginTop, kGroupsMarginRight,
                        kGroupsMarginBottom);
    tab->GetGroups()->RepositionGroups(dc, groupsRect.Width(), margins, this);
}

void CTKPRibbonBar::SetHighlightedGroup(CTKPRibbonGroup* group)
{
    // The old and new groups are both invalidated without erasing, so only they repaint; without a
    // window nothing is invalidated.
    if (group == m_pHighlightedGroup)
        return;
    if (m_pHighlightedGroup != nullptr && GetSafeHwnd() != nullptr)
        InvalidateRect(m_pHighlightedGroup->GetRect(), FALSE);
    m_pHighlightedGroup = group;
    if (group != nullptr && GetSafeHwnd() != nullptr)
        InvalidateRect(group->GetRect(), FALSE);
}

void CTKPRibbonBar::EnsureVisible(CTKPControl* control)
{
    CTKPRibbonGroup* group = FindControlGroup(control);
    if (group == nullptr)
        return;
    // A control on another tab first brings that tab forward, then it is scrolled into view.
    if (group->GetParentTab() != GetSelectedTab())
        m_pControlTab->SelectTab(group->GetParentTab());
    EnsureControlVisible(control->GetRect());
}

BOOL CTKPRibbonBar::SendTabNotify(int code, CTKPRibbonTab* tab)
{
    CWnd* owner = GetOwnerWindow();
    if (owner == nullptr)
        return FALSE;
    // The record goes to the owner by SendMessage, so the pointer to this local record stays valid
    // for the whole handler. A non-zero reply becomes TRUE, and OnTabChanging returns it as the
    // owner's answer.
    TKPNMRIBBONTAB record = {};
    record.hdr.hwndFrom = GetSafeHwnd();
    record.hdr.idFrom = kIdTabControl;
    record.hdr.code = static_cast<UINT>(code);
    record.pTab = tab;
    return owner->SendMessage(WM_NOTIFY, kIdTabControl, reinterpret_cast<LPARAM>(&record)) != 0;
}

BOOL CTKPRibbonBar::OnTabChanging(CTKPRibbonTab* tab)
{
    return SendTabNotify(kNotifySelChanging, tab);
}

void CTKPRibbonBar::OnTabChanged(CTKPRibbonTab* tab)
{
    SendTabNotify(kNotifySelChange, tab);
}

// ---- caption and frame ----

BOOL CTKPRibbonBar::HasCaption() const
{
    // A frame hook always implies a caption.
    return m_pFrameHook != nullptr || m_bShowCaption;
}

BOOL CTKPRibbonBar::IsDwmCaption() const
{
    return m_pFrameHook != nullptr && m_pFrameHook->IsDwmEnabled();
}

CRect CTKPRibbonBar::GetDwmCaptionRect() const
{
    return IsDwmCaption() ? m_rcCaption : CRect(0, 0, 0, 0);
}

int CTKPRibbonBar::GetCaptionHeight() const
{
    if (!HasCaption())
        return 0;
    // The hook's top border is added to the caption height. With the quick-access row above the
    // ribbon, the caption grows to fit that row or the tab height less two. Example: border 4,
    // caption 22, quick access 26, tabs 23 gives max(26, 4+max(26,21)) = 30.
    const int border = m_pFrameHook != nullptr ? m_pFrameHook->GetTopBorder() : 0;
    const int height = border + GetMetrics().captionHeight;
    if (m_bShowQuickAccess && !m_bQuickAccessBelow)
        return std::max(height, border + std::max(m_nQuickAccessHeight, GetTabsHeight() - 2));
    return height;
}

void CTKPRibbonBar::SetFrameHook(CTKPRibbonFrameHook* hook)
{
    // Setting the same hook does nothing. Otherwise the old hook is deleted and layout flagged
    // before the new hook attaches. With no new hook, the parent frame is laid out again at once.
    if (hook == m_pFrameHook)
        return;
    ReleaseFrameHook();
    m_pFrameHook = hook;
    DelayLayout();
    if (m_pFrameHook != nullptr) {
        m_pFrameHook->Attach();
        if (GetSafeHwnd() != nullptr)
            m_pFrameHook->RecalcFrame();
    } else if (CFrameWnd* frame = GetParentFrame()) {
        frame->RecalcLayout(FALSE);
    }
}

// The hook leaves the frame (which recalculates its frame meanwhile) while the ribbon no longer
// refers to it; the caption buttons that carried its commands go with it.
void CTKPRibbonBar::ReleaseFrameHook()
{
    CTKPRibbonFrameHook* hook = m_pFrameHook;
    if (hook == nullptr)
        return;
    m_pFrameHook = nullptr;
    CTKPControls* controls = GetControls();
    for (UINT id : {CTKPRibbonCaptionLayout::kCommandClose, CTKPRibbonCaptionLayout::kCommandRestore,
                    CTKPRibbonCaptionLayout::kCommandMaximize, CTKPRibbonCaptionLayout::kCommandMinimize}) {
        // Each caption command button is looked up by its id and removed if present; missing ones
        // are skipped.
        if (CTKPControl* button = controls != nullptr ? controls->FindControl(0, static_cast<int>(id), FALSE, FALSE)
                                                      : nullptr)
            controls->Remove(button);
    }
    delete hook;
}

void CTKPRibbonBar::RefreshFrameIfThemed()
{
    if (m_pFrameHook != nullptr)
        m_pFrameHook->RecalcFrame();
}

int CTKPRibbonBar::HitTestCaption(CPoint point) const
{
    // Only the caption of a hooked bar outside customize mode is hit-tested here, and controls and
    // context headers on it return HTNOWHERE. The top kCaptionEdgeSensitive pixels resize a
    // sizable, non-maximized frame as HTTOP; the rest of the caption drags as HTCAPTION.
    if (IsCustomizeMode() || m_pFrameHook == nullptr || !m_rcCaption.PtInRect(point))
        return HTNOWHERE;
    if (HitTestControl(point) != nullptr)
        return HTNOWHERE;
    for (CTKPRibbonTabContextHeader* header : m_contextHeaders) {
        if (header->m_rcRect.PtInRect(point))
            return HTNOWHERE;
    }
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(m_pFrameHook->GetFrame(), GWL_STYLE));
    if (point.y < m_rcCaption.top + kCaptionEdgeSensitive && (style & WS_THICKFRAME) != 0 && (style & WS_MAXIMIZE) == 0)
        return HTTOP;
    return HTCAPTION;
}

void CTKPRibbonBar::SetRibbonMinimized(BOOL minimized)
{
    // Popups close first, so none stays open over groups that vanish. Minimizing deselects the
    // tab; restoring selects the first tab if none is selected.
    m_bMinimized = minimized;
    if (CTKPCommandBars* commandBars = FindCommandBars())
        commandBars->ClosePopups();
    if (minimized)
        m_pControlTab->SelectTab(nullptr);
    else if (GetSelectedTab() == nullptr && GetTabCount() > 0)
        SetCurrentTab(0);
    DelayLayout();
    // Layout is flagged and then run at once.
    OnRecalcLayout();
}

void CTKPRibbonBar::SetQuickAccessBelowRibbon(BOOL below)
{
    m_bQuickAccessBelow = below;
    DelayLayout();
    OnRecalcLayout();
    // With a DWM caption the bar repaints and the frame is recalculated; without DWM the hooked
    // frame's non-client area is repainted directly.
    if (IsDwmCaption()) {
        UpdateWindow();
        RefreshFrameIfThemed();
    } else if (m_pFrameHook != nullptr) {
        ::SendMessageW(m_pFrameHook->GetFrame(), WM_NCPAINT, 0, 0);
    }
}

BOOL CTKPRibbonBar::IsQuickAccessControl(CTKPControl* control) const
{
    if (control == nullptr)
        return FALSE;
    // The customise and more popups always count. Any other control counts only if it is in the
    // quick-access collection and not inside a group.
    if (control == m_pQuickAccessCustomize || control == m_pQuickAccessMore)
        return TRUE;
    return FindControlGroup(control) == nullptr && m_pQuickAccessControls->ContainsControl(control);
}

CTKPRibbonControlSystemButton* CTKPRibbonBar::AddSystemButton(int id)
{
    // Only one system button is made; later calls return it unchanged and ignore the new id.
    if (m_pSystemButton == nullptr) {
        m_pSystemButton = new CTKPRibbonControlSystemButton();
        GetControls()->AddControl(m_pSystemButton, id, L"", 0);
        DelayLayout();
    }
    return m_pSystemButton;
}

// ---- layout ----

void CTKPRibbonBar::RepositionLayout(int width, int height)
{
    // The bar's own DC is used when it has a window, the screen DC otherwise. The control font is
    // selected only while CTKPRibbonBarLayout runs.
    CClientDC screenDc(nullptr);
    CDC* dc = GetSafeHwnd() != nullptr ? nullptr : &screenDc;
    CClientDC barDc(GetSafeHwnd() != nullptr ? this : nullptr);
    if (dc == nullptr)
        dc = &barDc;
    CFont* old = dc->SelectObject(GetPaintManager()->GetControlFont(this, FALSE));
    CTKPRibbonBarLayout(this, dc).Run(width, height);
    dc->SelectObject(old);
}

CSize CTKPRibbonBar::CalcDockingLayout(int length, DWORD mode, int width)
{
    (void)width;
    m_bLayoutChanged = FALSE;
    // The ribbon shows only while the site window is at least m_nMinFrameHeight high and
    // kMinFrameWidth wide; with no site window it counts as shown. A change of this state asks the
    // frame hook to refresh.
    BOOL shown = TRUE;
    CWnd* site = GetSiteWindow();
    if (site != nullptr && site->GetSafeHwnd() != nullptr) {
        CRect frame;
        site->GetWindowRect(&frame);
        shown = frame.Height() >= m_nMinFrameHeight && frame.Width() >= kMinFrameWidth;
    }
    if (shown != m_bFrameCaptionActive) {
        m_bFrameCaptionActive = shown;
        if (m_pFrameHook != nullptr)
            m_pFrameHook->RequestRefresh();
    }
    int height = 0;
    if (shown) {
        CClientDC dc(nullptr);
        CFont* old = dc.SelectObject(GetPaintManager()->GetControlFont(this, FALSE));
        const int quickAccess = MeasureQuickAccessHeight(&dc);
        dc.SelectObject(old);
        // Extra height: with the quick-access row below, its height plus one; otherwise two pixels
        // while the groups are hidden and none while they show. Example: caption 30, groups 87,
        // tabs 23, quick access below at 26 gives 30+87+23+27 = 167.
        int share = 0;
        if (IsGroupsAreaVisible())
            share = m_bQuickAccessBelow ? quickAccess + 1 : 0;
        else
            share = m_bQuickAccessBelow ? quickAccess + 1 : 2;
        height = GetCaptionHeight() + GetGroupsHeight() + GetTabsHeight() + share;
    }
    // Only a commit lays out. A layout that changed makes the parent frame lay out once, and a
    // pending redraw flag is consumed and acted on.
    if ((mode & tkpLayoutCommit) != 0) {
        RepositionLayout(length, height);
        if (m_bLayoutChanged) {
            if (CFrameWnd* frame = GetParentFrame())
                frame->RecalcLayout(FALSE);
            m_bLayoutChanged = FALSE;
        }
        if ((m_dwPendingFlags & kPendingRedraw) != 0) {
            m_dwPendingFlags &= ~kPendingRedraw;
            Redraw();
        }
    }
    // The requested length is returned as is; a hidden ribbon reports height zero.
    return CSize(length, height);
}

// Docked in a frame the frame's layout commits the ribbon's (CalcDockingLayout); a bar on its own
// lays itself out in its client rectangle.
void CTKPRibbonBar::OnRecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (GetDockBar() != nullptr && FindCommandBars() != nullptr) {
        CTKPMenuBar::OnRecalcLayout();
    } else {
        CRect client;
        GetClientRect(&client);
        RepositionLayout(client.Width(), client.Height());
    }
    Invalidate(FALSE);
}

// ---- drawing ----

void CTKPRibbonBar::DrawCommandBar(CDC* dc, CRect clip)
{
    // Paint order is bar fill, caption, groups background, tab row, each visible group, then the
    // remaining controls on top. The caption, the tab row and each group are skipped when they
    // miss the clip.
    dc->SetBkMode(TRANSPARENT);
    CTKPPaintManager* paintManager = GetPaintManager();
    paintManager->FillCommandBar(dc, this);
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(paintManager);
    CRect meets;
    // The caption is drawn active when there is no frame hook, or when the hooked frame is active.
    if (theme != nullptr && HasCaption() && meets.IntersectRect(&m_rcCaption, &clip))
        theme->DrawRibbonCaption(dc, this, m_pFrameHook == nullptr || m_pFrameHook->IsActive());
    CTKPRibbonTab* tab = GetSelectedTab();
    if (theme != nullptr && IsGroupsAreaVisible())
        theme->FillGroupsArea(dc, GetGroupsRect(), tab);
    if (m_pControlTab->IsVisible() && meets.IntersectRect(&m_rcTabControl, &clip))
        m_pControlTab->DrawTabs(dc);
    if (IsGroupsAreaVisible()) {
        CTKPRibbonGroups* groups = tab->GetGroups();
        for (int g = 0; g < groups->GetCount(); ++g) {
            CTKPRibbonGroup* group = groups->GetAt(g);
            CRect groupRect = group->GetRect();
            if (group->IsVisible() && meets.IntersectRect(&groupRect, &clip))
                group->Draw(dc, clip);
        }
    }
    DrawRibbonControls(dc, clip);
}

void CTKPRibbonBar::DrawRibbonControls(CDC* dc, CRect clip)
{
    // The tab row and the groups draw their own controls.
    DrawControls(dc, clip, [this](CTKPControl* control) {
        return control == static_cast<CTKPControl*>(m_pControlTab) || FindControlGroup(control) != nullptr;
    });
    if (IsCustomizeMode())
        DrawDropMarker(dc);
}

// ---- tracking, tooltips, keyboard tips ----

BOOL CTKPRibbonBar::SetTrackingMode(int mode, BOOL selectFirst, BOOL keyboard)
{
    // The hot tab and highlighted group are cleared before the base class changes the tracking
    // mode.
    m_pControlTab->ClearHot();
    SetHighlightedGroup(nullptr);
    return CTKPMenuBar::SetTrackingMode(mode, selectFirst, keyboard);
}

INT_PTR CTKPRibbonBar::OnToolHitTest(CPoint point, TOOLINFO* toolInfo) const
{
    // Tabs answer first; -1 means no tab was hit, and then the base bar tries its controls.
    const INT_PTR hit = m_pControlTab->TabToolHitTest(point, toolInfo);
    if (hit != -1)
        return hit;
    return CTKPMenuBar::OnToolHitTest(point, toolInfo);
}

CString CTKPRibbonBar::QuickAccessTipLabel(int index)
{
    // Labels exist for the first 18 entries: indices 0-8 give "1"-"9" and indices 9-17 give
    // "01"-"09"; any other index gives an empty string. For example, index 10 gives "02".
    if (index < 0 || index >= kMaxQuickAccessTips)
        return CString();
    CString label;
    if (index < kSingleDigitTips)
        label.Format(L"%i", index + 1);
    else
        label.Format(L"0%i", index - kSingleDigitTips + 1);
    return label;
}

// Control tips are anchored in client coordinates (the command bars map them), tab tips in
// screen coordinates.
void CTKPRibbonBar::CreateKeyboardTips()
{
    CTKPCommandBars* commandBars = FindCommandBars();
    if (commandBars == nullptr)
        return;
    // At the group level only the selected tab's control tips are made; otherwise the tips are for
    // quick-access entries, tabs and the system button.
    if (commandBars->GetKeyboardTipsLevel(this) == kGroupTipsLevel) {
        CreateGroupKeyboardTips(commandBars);
        return;
    }
    int number = 0;
    // Numbering counts only visible entries, so hidden ones leave no gap in the labels, and at
    // most kMaxQuickAccessTips tips are made.
    for (int i = 0; i < m_pQuickAccessControls->GetCount() && number < kMaxQuickAccessTips; ++i) {
        CTKPControl* control = m_pQuickAccessControls->GetControlAt(i);
        if (!control->IsVisible())
            continue;
        const CRect rect = control->GetRect();
        // The tip is centred horizontally, 11 pixels above the control's bottom, and is disabled
        // when the control is.
        auto* tip = new CTKPCommandBarKeyboardTip(commandBars, control, control->GetCaption(),
                                                  CPoint(rect.CenterPoint().x, rect.bottom - 11),
                                                  CTKPCommandBarKeyboardTip::kAlignCenterH, control->GetEnabled());
        tip->m_strTip = QuickAccessTipLabel(number++);
        commandBars->AddKeyboardTip(tip);
    }
    for (int t = 0; t < GetTabCount(); ++t) {
        CTKPRibbonTab* tab = GetTab(t);
        // Hidden, disabled or uncaptioned tabs get no tip.
        if (!tab->IsVisible() || !tab->IsEnabled() || tab->GetCaption().IsEmpty())
            continue;
        const CRect rect = tab->GetRect();
        CPoint anchor(rect.CenterPoint().x, rect.bottom - 9);
        // The point is converted to the screen only when the bar has a window; otherwise the
        // client point is used unchanged.
        if (GetSafeHwnd() != nullptr)
            ClientToScreen(&anchor);
        commandBars->AddKeyboardTip(new CTKPCommandBarKeyboardTip(commandBars, tab, tab->GetCaption(), anchor,
                                                                  CTKPCommandBarKeyboardTip::kAlignCenterH, TRUE));
    }
    // The system button's tip sits at its centre, aligned on both axes.
    if (m_pSystemButton != nullptr && m_pSystemButton->IsVisible()) {
        commandBars->AddKeyboardTip(new CTKPCommandBarKeyboardTip(
            commandBars, m_pSystemButton, m_pSystemButton->GetCaption(), m_pSystemButton->GetRect().CenterPoint(),
            CTKPCommandBarKeyboardTip::kAlignCenterH | CTKPCommandBarKeyboardTip::kAlignCenterV,
            m_pSystemButton->GetEnabled()));
    }
}

// Mode 2: the captioned controls of the selected tab's groups that lie wholly in the groups area.
void CTKPRibbonBar::CreateGroupKeyboardTips(CTKPCommandBars* commandBars)
{
    if (CTKPRibbonTab* tab = GetSelectedTab())
        AddGroupKeyboardTips(commandBars, tab, GetGroupsRect(), GetMetrics().groupCaptionHeight);
}

void CTKPRibbonBar::AddGroupKeyboardTips(CTKPCommandBars* commandBars, CTKPRibbonTab* tab, CRect groupsRect,
                                         int captionHeight)
{
    CTKPRibbonGroups* groups = tab->GetGroups();
    for (int g = 0; g < groups->GetCount(); ++g) {
        CTKPRibbonGroup* group = groups->GetAt(g);
        if (!group->IsVisible())
            continue;
        for (const CTKPRibbonGroup::LayoutItem& item : group->GetLayoutItems()) {
            CTKPControl* control = item.control;
            // Null entries, hidden layout items, and controls that are uncaptioned, wrapped away
            // or invisible get no tip.
            if (control == nullptr || item.hidden || control->GetCaption().IsEmpty() ||
                (control->GetHideFlags() & tkpHideWrap) != 0 || !control->IsVisible())
                continue;
            CRect inside;
            const CRect rect = control->GetRect();
            // A control partly outside the groups rectangle has an intersection different from its
            // own rectangle, and is skipped.
            if (!inside.IntersectRect(&rect, &groupsRect) || inside != rect)
                continue;
            // The anchor and alignment come from the control's place in its group, its client
            // rectangle and the group caption height.
            const CTKPRibbonGroup::TipPlace place = CTKPRibbonGroup::PlaceControlTip(
                rect, group->GetRect(), item.client, groupsRect, captionHeight, control->GetStyle(), control->GetType());
            commandBars->AddKeyboardTip(new CTKPCommandBarKeyboardTip(commandBars, control, control->GetCaption(),
                                                                      place.anchor, place.align, control->GetEnabled()));
        }
    }
}

void CTKPRibbonBar::OnKeyboardTip(CTKPCommandBarKeyboardTip* tip)
{
    // A tab tip selects that tab, starts keyboard tracking on the tab control and, unless the
    // ribbon is minimized, goes down to the group tip level. Any other control target is executed.
    if (auto* tab = dynamic_cast<CTKPRibbonTab*>(tip->m_pTarget)) {
        SetCurrentTab(tab->GetIndex());
        SetTrackingMode(kTrackingKeyboard, FALSE, TRUE);
        SetSelected(m_pControlTab->GetIndex(), tkpSelectedKeyboard);
        if (!m_bMinimized) {
            if (CTKPCommandBars* commandBars = FindCommandBars())
                commandBars->ShowKeyboardTips(this, kGroupTipsLevel);
        }
        return;
    }
    if (auto* control = dynamic_cast<CTKPControl*>(tip->m_pTarget))
        control->OnExecute();
}

BOOL CTKPRibbonBar::PreviewAccel(UINT key)
{
    CTKPCommandBars* commandBars = FindCommandBars();
    // Alt alone starts keyboard tracking with cues shown; with no tabs it is not handled. While
    // minimized, the tab control is not selected.
    if (key == VK_MENU) {
        if (GetTabCount() == 0)
            return FALSE;
        if (commandBars != nullptr) {
            commandBars->ClosePopups();
            commandBars->ShowKeyboardCues(TRUE);
        }
        SetTrackingMode(kTrackingKeyboard, FALSE, TRUE);
        if (!m_bMinimized)
            SetSelected(m_pControlTab->GetIndex(), tkpSelectedKeyboard);
        return TRUE;
    }
    for (int t = 0; t < GetTabCount(); ++t) {
        CTKPRibbonTab* tab = GetTab(t);
        if (!tab->IsVisible() || !tab->IsEnabled())
            continue;
        const CString caption = tab->GetCaption();
        // The mnemonic is the character after the first '&'; a caption ending in '&' has none.
        const int amp = caption.Find(L'&');
        if (amp < 0 || amp + 1 >= caption.GetLength())
            continue;
        // CharUpperW given a value whose high word is zero treats it as one character and returns
        // it upper-cased, so the match ignores case.
        if (::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(caption[amp + 1]))) !=
            ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(key))))
            continue;
        // Popups are closed only when no tracking is running.
        if (commandBars != nullptr && GetTrackingMode() == kTrackingOff)
            commandBars->ClosePopups();
        if (commandBars != nullptr)
            commandBars->ShowKeyboardCues(TRUE);
        SetCurrentTab(t);
        SetTrackingMode(kTrackingKeyboard, FALSE, TRUE);
        SetSelected(m_pControlTab->GetIndex(), tkpSelectedKeyboard);
        // The tab is open: its groups' tips show at once, as when its own tip was typed.
        if (!m_bMinimized && commandBars != nullptr)
            commandBars->ShowKeyboardTips(this, kGroupTipsLevel);
        return TRUE;
    }
    return FALSE;
}

// ---- saved state and copies ----

void CTKPRibbonBar::ExchangeProperties(CTKPPropExchange* exchange)
{
    CTKPMenuBar::ExchangeProperties(exchange);
    ExchangePropBool(exchange, L"ShowQuickAccessBelow", m_bQuickAccessBelow, FALSE);
    // The Minimized flag is exchanged only for schemas above kMinimizedSchema; older data leaves
    // m_bMinimized untouched.
    if (exchange->GetSchema() > kMinimizedSchema)
        ExchangePropBool(exchange, L"Minimized", m_bMinimized, FALSE);
    CTKPPropExchange* section = exchange->GetSection(L"QuickAccessControls");
    // Without the section, quick-access entries are neither saved nor loaded.
    if (section == nullptr)
        return;
    // Damaged data throws out of the exchange: the section and the loaded list go either way.
    struct SectionHolder {
        CTKPPropExchange* section;
        ~SectionHolder() { ReleasePropExchangeSection(section); }
    } sectionHolder = {section};
    // Saving writes the live collection directly.
    if (!section->IsLoading()) {
        CTKPCommandBarsStateArchive::ExchangeControls(section, m_pQuickAccessControls);
        return;
    }
    // Loaded into a free collection first, then added entry by entry, so that every entry
    // reaches the ribbon's own controls in its place. This ribbon was made by the load, with
    // none of the application's settings: the live ribbon admits the entries when it takes them
    // (Copy); only another ribbon's parts stay out here.
    struct ListHolder {
        CTKPControls* list;
        ~ListHolder() { list->InternalRelease(); }
    } loaded = {new CTKPControls()};
    loaded.list->SetCommandBars(m_pCommandBars);
    CTKPCommandBarsStateArchive::ExchangeControls(section, loaded.list);
    // The current entries are dropped only after the load has returned; a throw above leaves them
    // in place.
    m_pQuickAccessControls->RemoveAllEntries();
    for (int i = 0; i < loaded.list->GetCount(); ++i) {
        CTKPControl* entry = loaded.list->GetControlAt(i);
        // Entries are copied in, not moved; ListHolder releases the temporary list afterwards.
        if (!IsRibbonPartByClass(entry))
            m_pQuickAccessControls->AddCopy(entry);
    }
}

// A stored entry joins as the user could have added it, by this ribbon's settings. Its stored
// flags are only data, so the flags its class is made with count as well (the ribbon's own parts
// stay out); a custom control, fixed by class, joins wherever the application put it.
BOOL CTKPRibbonBar::IsAllowStoredQuickAccessControl(CTKPControl* control) const
{
    // A null control or a ribbon part by class is refused. A custom control joins unless it is
    // already present, or always when duplicates are allowed. Every other control follows
    // IsAllowQuickAccessControl.
    if (control == nullptr || IsRibbonPartByClass(control))
        return FALSE;
    if (dynamic_cast<CTKPControlCustom*>(control) != nullptr)
        return m_bAllowQuickAccessDuplicates || FindQuickAccessEntry(control) == nullptr;
    return IsAllowQuickAccessControl(control);
}

CTKPControls* CTKPRibbonBar::GetControlsSavedWithProperties() const { return m_pQuickAccessControls; }

void CTKPRibbonBar::OnStateLoaded()
{
    // The entries finish their own loading before the ribbon lays itself out around them.
    m_pQuickAccessControls->OnStateLoaded();
    OnRecalcLayout();
}

// The ribbon keeps its own controls (tab control, quick-access buttons): only the bar's identity,
// the two flags and the quick-access entries are taken.
void CTKPRibbonBar::Copy(CTKPCommandBar* source, BOOL recursive)
{
    (void)recursive;
    auto* ribbon = dynamic_cast<CTKPRibbonBar*>(source);
    if (ribbon == nullptr)
        return;
    m_barPosition = ribbon->m_barPosition;
    m_nBarID = ribbon->m_nBarID;
    m_strTitle = ribbon->m_strTitle;
    m_pCommandBars = ribbon->m_pCommandBars;
    m_szIcons = ribbon->m_szIcons;
    m_szButtons = ribbon->m_szButtons;
    m_bQuickAccessBelow = ribbon->m_bQuickAccessBelow;
    m_bMinimized = ribbon->m_bMinimized;
    // A minimized copy also clears the tab selection, matching SetRibbonMinimized.
    if (m_bMinimized)
        m_pControlTab->SelectTab(nullptr);
    m_pQuickAccessControls->RemoveAllEntries();
    // Each source entry is checked by this ribbon's rules; refused entries are dropped and the
    // rest keep their order.
    for (int i = 0; i < ribbon->m_pQuickAccessControls->GetCount(); ++i) {
        CTKPControl* entry = ribbon->m_pQuickAccessControls->GetControlAt(i);
        if (IsAllowStoredQuickAccessControl(entry))
            m_pQuickAccessControls->AddCopy(entry);
    }
}

CTKPCommandBar* CTKPRibbonBar::Clone(BOOL recursive)
{
    // Made through the runtime class, so a subclass clones as itself, and its constructor builds
    // its own tab control and quick-access collection.
    auto* clone = static_cast<CTKPRibbonBar*>(GetRuntimeClass()->CreateObject());
    if (clone != nullptr) {
        // The copy admits the entries by the clone's settings: it takes this ribbon's first.
        clone->m_bAllowQuickAccessDuplicates = m_bAllowQuickAccessDuplicates;
        clone->Copy(this, recursive);
    }
    return clone;
}
