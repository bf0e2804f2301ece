/*
 * Hosts the ribbon's tabs as one bar control that is also their tab manager. Every selection path,
 * from the tab manager, the keyboard or the ribbon, ends in SelectTab, which lets the ribbon veto,
 * hides the controls of unselected tabs' groups and lays the ribbon out again. Keyboard focus
 * lives in m_bFocused, set through SetSelected and read by the key hook. Tabs are placed and drawn
 * by a tab paint manager, the ribbon theme's or one made here, and a minimised ribbon shows the
 * selected tab in a popup toolbar.
 */
#include "CTKPRibbonControlTab.h"
#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPImageManager.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPMouseManager.h"
#include "CTKPPaintManager.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonGroups.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonTabPopupToolBar.h"
#include "CTKPRibbonTheme.h"
#include "CTKPTabPaintManager.h"
#include <algorithm>

IMPLEMENT_SERIAL(CTKPRibbonControlTab, CTKPControlPopup, VERSIONABLE_SCHEMA | 0x15)

namespace {
const DWORD kFocusEvent = 0x8005;
const CPoint kNowhere(-30000, -30000);
}

CTKPRibbonControlTab::CTKPRibbonControlTab()
{
    // Both constructors set the same flags and forbid reordering; the ribbon must be set before
    // selection, keys or popups are used, since those methods call through m_pRibbon.
    SetFlags(kFlags);
    SetAllowReorder(FALSE);
}

CTKPRibbonControlTab::CTKPRibbonControlTab(CTKPRibbonBar* ribbon) : m_pRibbon(ribbon)
{
    SetFlags(kFlags);
    SetAllowReorder(FALSE);
}

CTKPRibbonControlTab::~CTKPRibbonControlTab()
{
    // Tabs are deleted first; then the paint manager made here, if any, drops this control and is
    // released.
    RemoveAllTabs();
    if (m_pOwnPaintManager != nullptr) {
        m_pOwnPaintManager->RemoveAtom(this);
        m_pOwnPaintManager->InternalRelease();
    }
}

// ---- tabs ----

void CTKPRibbonControlTab::InsertTab(int index, CTKPRibbonTab* tab)
{
    // Each tab learns its ribbon before the tab manager takes it in.
    tab->SetRibbonBar(m_pRibbon);
    AddItem(index, tab);
}

void CTKPRibbonControlTab::RemoveAllTabs()
{
    DeleteAllItems();
}

int CTKPRibbonControlTab::GetTabCount() const
{
    return GetItemCount();
}

CTKPRibbonTab* CTKPRibbonControlTab::GetTab(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return static_cast<CTKPRibbonTab*>(GetItem(index));
}

CTKPRibbonTab* CTKPRibbonControlTab::GetSelectedTab() const
{
    return static_cast<CTKPRibbonTab*>(GetSelectedItem());
}

CTKPRibbonTab* CTKPRibbonControlTab::GetHotTab() const
{
    return static_cast<CTKPRibbonTab*>(GetHighlightedItem());
}

CTKPRibbonTab* CTKPRibbonControlTab::FindNextVisibleTab(CTKPRibbonTab* tab) const
{
    // The search runs forward from the given tab, then backward: with tabs 0 to 3, tab 3 given and
    // tab 2 hidden, it returns tab 1; a null tab starts at -1 and gives the first visible tab.
    const int from = tab != nullptr ? tab->GetIndex() : -1;
    for (int i = from + 1; i < GetTabCount(); ++i) {
        if (GetTab(i)->IsVisible())
            return GetTab(i);
    }
    for (int i = from - 1; i >= 0; --i) {
        if (GetTab(i)->IsVisible())
            return GetTab(i);
    }
    return nullptr;
}

void CTKPRibbonControlTab::ShowGroupControls(CTKPRibbonTab* selected)
{
    for (int t = 0; t < GetTabCount(); ++t) {
        CTKPRibbonTab* tab = GetTab(t);
        CTKPRibbonGroups* groups = tab->GetGroups();
        for (int g = 0; g < groups->GetCount(); ++g) {
            for (const CTKPRibbonGroup::LayoutItem& item : groups->GetAt(g)->GetLayoutItems()) {
                if (item.control == nullptr)
                    continue;
                // Only bit 0x80 is changed, so hide bits set for other reasons survive; a null
                // selection hides the group controls of every tab.
                const DWORD flags = item.control->GetHideFlags() & ~kHideOtherTab;
                item.control->SetHideFlags(tab == selected ? flags : flags | kHideOtherTab);
            }
        }
    }
}

// Every selection (clicks, keys, the ribbon's own calls) comes through here.
void CTKPRibbonControlTab::SetSelectedItem(CTKPTabManagerItem* item)
{
    SelectTab(static_cast<CTKPRibbonTab*>(item));
}

BOOL CTKPRibbonControlTab::SelectTab(CTKPRibbonTab* tab)
{
    CTKPCommandBars* commandBars = m_pRibbon->FindCommandBars();
    // Open popups close only when the control lacks keyboard focus and the ribbon is expanded, and
    // this happens even when the tab is already selected.
    if (!m_bFocused && tab != nullptr && !m_pRibbon->IsRibbonMinimized() && commandBars != nullptr)
        commandBars->ClosePopups();
    if (tab == GetSelectedTab())
        return TRUE;
    if (commandBars != nullptr && commandBars->GetKeyboardTipsLevel(m_pRibbon) > 1)
        commandBars->HideKeyboardTips();
    // A TRUE answer from OnTabChanging is a veto: the old selection stays and FALSE is returned.
    if (tab != nullptr && m_pRibbon->OnTabChanging(tab))
        return FALSE;
    m_pRibbon->LockRedraw();
    // Hide flags change before the layout is recalculated, so the layout sees which group controls
    // are hidden.
    ShowGroupControls(tab);
    // The base tab manager's setter is called directly, because the override would route back into
    // SelectTab.
    CTKPTabManager::SetSelectedItem(tab);
    m_pRibbon->DelayLayout();
    m_pRibbon->OnRecalcLayout();
    m_pRibbon->UnlockRedraw();
    m_pRibbon->OnTabChanged(tab);
    // A minimised ribbon shows the newly selected tab in a popup rather than in the bar.
    if (m_pRibbon->IsRibbonMinimized() && tab != nullptr)
        OpenTabPopup(FALSE);
    NotifySite(tkpNotifyExecute);
    // Accessibility child ids are the tab index plus one, child 0 being the control itself.
    if (tab != nullptr && m_pRibbon->GetSafeHwnd() != nullptr)
        m_pRibbon->NotifyWinEvent(kFocusEvent, m_pRibbon->GetSafeHwnd(), OBJID_CLIENT, tab->GetIndex() + 1);
    return TRUE;
}

CTKPRibbonTab* CTKPRibbonControlTab::HitTestTab(CPoint point) const
{
    return static_cast<CTKPRibbonTab*>(HitTest(point));
}

BOOL CTKPRibbonControlTab::ClickTab(CPoint point)
{
    return PerformClick(m_pRibbon->GetSafeHwnd(), point);
}

BOOL CTKPRibbonControlTab::HandleTabKey(UINT key)
{
    if (key == VK_LEFT || key == VK_RIGHT)
        return HandleKeyDown(m_pRibbon->GetSafeHwnd(), key) || TRUE;
    if (key == VK_DOWN || key == VK_UP) {
        CTKPControls* controls = m_pRibbon->GetControls();
        // Down moves to the next selectable ribbon control after this one, up searches from before
        // the first control, and each passes a different selection value.
        const int next = key == VK_DOWN ? controls->FindNextIndex(GetIndex(), 1) : controls->FindNextIndex(-1, 1);
        if (next != -1)
            m_pRibbon->SetSelected(next, key == VK_DOWN ? tkpSelectedKeyboard : tkpSelectedKeyboard + 1);
        return TRUE;
    }
    return FALSE;
}

int CTKPRibbonControlTab::OnHookKeyDown(UINT key, LPARAM flags)
{
    (void)flags;
    // Keys reach the tabs only while the control holds keyboard focus.
    if (!m_bFocused)
        return 0;
    return HandleTabKey(key) ? CTKPCommandBar::kKeyHandled : 0;
}

void CTKPRibbonControlTab::TrackHot(CPoint point)
{
    PerformMouseMove(m_pRibbon->GetSafeHwnd(), point);
}

void CTKPRibbonControlTab::ClearHot()
{
    // A mouse move to a point far from every tab clears the highlight; nothing is sent when no tab
    // is highlighted.
    if (GetHighlightedItem() != nullptr)
        PerformMouseMove(m_pRibbon->GetSafeHwnd(), kNowhere);
}

// ---- selection as a control ----

void CTKPRibbonControlTab::SetSelected(int selected)
{
    CTKPControl::SetSelected(selected);
    // A keyboard selection value (tkpSelectedKeyboard or above) closes an open ribbon popup when
    // the ribbon is expanded, takes focus and, with no tab selected yet, selects the first visible
    // one; zero drops focus and highlight.
    if (selected >= tkpSelectedKeyboard) {
        if (!m_pRibbon->IsRibbonMinimized() && m_pRibbon->GetPopupedIndex() != -1)
            m_pRibbon->SetPopuped(-1);
        m_bFocused = TRUE;
        if (GetSelectedTab() == nullptr)
            SelectTab(FindNextVisibleTab(nullptr));
    } else if (selected == 0) {
        m_bFocused = FALSE;
        ClearHot();
    }
    if (selected != 0 && GetSelectedTab() != nullptr && m_pRibbon->GetSafeHwnd() != nullptr)
        m_pRibbon->NotifyWinEvent(kFocusEvent, m_pRibbon->GetSafeHwnd(), OBJID_CLIENT, GetSelectedTab()->GetIndex() + 1);
}

BOOL CTKPRibbonControlTab::IsFocused() const
{
    // The flag alone is not enough: with the ribbon's tracking off the control does not count as
    // focused.
    return m_bFocused && m_pRibbon != nullptr && m_pRibbon->GetTrackingMode() != CTKPCommandBar::kTrackingOff;
}

void CTKPRibbonControlTab::OnClick(BOOL keyboard, CPoint point)
{
    // Keyboard clicks do nothing here; mouse clicks go through the tab manager at the point.
    if (!keyboard)
        ClickTab(point);
}

void CTKPRibbonControlTab::OpenTabPopup(BOOL keyboard)
{
    CTKPRibbonTab* tab = GetSelectedTab();
    // Only a minimised ribbon with a selected tab gets a popup.
    if (tab == nullptr || !m_pRibbon->IsRibbonMinimized())
        return;
    auto* popup = static_cast<CTKPRibbonTabPopupToolBar*>(RUNTIME_CLASS(CTKPRibbonTabPopupToolBar)->CreateObject());
    // The popup is bound to the ribbon and tab before it becomes this control's command bar, and
    // the tracking mode is set before the ribbon marks this control as popped up.
    popup->SetTab(m_pRibbon, tab);
    SetCommandBar(popup);
    popup->InternalRelease();
    m_pRibbon->SetTrackingMode(CTKPCommandBar::kTrackingPopup, FALSE, keyboard);
    m_pRibbon->SetPopuped(GetIndex(), keyboard);
}

BOOL CTKPRibbonControlTab::OnSetPopup(BOOL open)
{
    // Opening is refused unless a tab is selected in a minimised ribbon.
    if (open && (GetSelectedTab() == nullptr || !m_pRibbon->IsRibbonMinimized()))
        return FALSE;
    const BOOL result = CTKPControlPopup::OnSetPopup(open);
    if (!open && m_pRibbon->IsRibbonMinimized()) {
        m_pRibbon->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        // On close the selection is cleared through the base setter, bypassing SelectTab, so the
        // ribbon is neither asked nor laid out again and the minimised ribbon shows no selected
        // tab.
        CTKPTabManager::SetSelectedItem(nullptr);
        m_pRibbon->Redraw();
    }
    return result;
}

// ---- layout and drawing ----

void CTKPRibbonControlTab::RepositionTabs(CDC* dc, CRect rect)
{
    // The rectangle is stored even when empty, so DrawTabs then skips drawing.
    SetControlRect(rect);
    if (rect.IsRectEmpty())
        return;
    GetPaintManager()->RepositionTabControl(this, dc, rect);
}

void CTKPRibbonControlTab::DrawTabs(CDC* dc)
{
    if (GetControlRect().IsRectEmpty())
        return;
    GetPaintManager()->DrawTabControl(this, dc, GetControlRect());
}

void CTKPRibbonControlTab::RefreshTabMetrics()
{
    GetPaintManager()->RefreshMetrics();
    // New metrics can change tab sizes, so layout runs again afterwards.
    Reposition();
}

INT_PTR CTKPRibbonControlTab::TabToolHitTest(CPoint point, TOOLINFO* toolInfo) const
{
    return CTKPTabManager::OnToolHitTest(point, toolInfo);
}

CString CTKPRibbonControlTab::GetItemTooltip(const CTKPTabManagerItem* item) const
{
    const CString tooltip = CTKPTabManager::GetItemTooltip(item);
    // A tab without its own tooltip shows its caption with mnemonic markers removed.
    return tooltip.IsEmpty() ? CTKPPaintManager::StripMnemonics(GetItemCaption(item)) : tooltip;
}

CSize CTKPRibbonControlTab::GetSize(CDC*)
{
    // The size is the rectangle the ribbon assigned; the control does not measure itself.
    return GetRect().Size();
}

void CTKPRibbonControlTab::Draw(CDC* dc)
{
    DrawTabs(dc);
}

// ---- tab manager host ----

void CTKPRibbonControlTab::Reposition()
{
    // Layout requests are ignored until the ribbon has a window.
    if (m_pRibbon != nullptr && m_pRibbon->GetSafeHwnd() != nullptr) {
        m_pRibbon->DelayLayout();
        m_pRibbon->OnRecalcLayout();
    }
}

CTKPTabPaintManager* CTKPRibbonControlTab::GetPaintManager() const
{
    // The ribbon look supplies the tab paint manager; otherwise one is made on the first call with
    // fresh metrics and kept, which is why the pointer is mutable in this const method.
    if (auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(CTKPControl::GetPaintManager()))
        return theme->GetTabPaintManager();
    if (m_pOwnPaintManager == nullptr) {
        m_pOwnPaintManager = new CTKPTabPaintManager();
        m_pOwnPaintManager->RefreshMetrics();
    }
    return m_pOwnPaintManager;
}

void CTKPRibbonControlTab::RedrawControl(LPCRECT rect, BOOL)
{
    if (m_pRibbon == nullptr || m_pRibbon->GetSafeHwnd() == nullptr)
        return;
    // A null rectangle means the whole control; the background is not erased.
    m_pRibbon->InvalidateRect(rect != nullptr ? rect : &m_rcControl, FALSE);
}

// A tab's icon comes from the control's image manager at the tab's image id, and only when the
// tab paint manager shows icons.
BOOL CTKPRibbonControlTab::DrawIcon(CDC* dc, CPoint point, CTKPTabManagerItem* item, BOOL draw, CSize& size) const
{
    CTKPTabPaintManager* paintManager = GetPaintManager();
    if (item == nullptr || item->GetImageIndex() == -1 || paintManager == nullptr || !paintManager->GetOptions().showIcons)
        return FALSE;
    CTKPImageManagerIcon* icon = GetImageManager()->FindIcon(static_cast<UINT>(item->GetImageIndex()), size.cx);
    if (icon == nullptr)
        return FALSE;
    // With draw FALSE the call only reports whether an icon exists at that size.
    if (draw)
        icon->Draw(dc, point, icon->GetNormalImage(), size.cx, size.cy);
    return TRUE;
}

BOOL CTKPRibbonControlTab::IsMouseLocked() const
{
    // While the ribbon tracks a popup, the tab manager treats the mouse as locked.
    return m_pRibbon != nullptr && m_pRibbon->IsPopupTracked();
}
