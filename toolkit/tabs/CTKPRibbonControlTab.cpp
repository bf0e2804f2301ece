#include "CTKPRibbonControlTab.h"
#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPPaintManager.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonGroups.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonTabPopupToolBar.h"
#include "CTKPRibbonTheme.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CTKPRibbonControlTab, CTKPControlPopup)

namespace {
const DWORD kFocusEvent = 0x8005;
const UINT kTabTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
}

CTKPRibbonControlTab::CTKPRibbonControlTab()
{
    SetFlags(kFlags);
}

CTKPRibbonControlTab::CTKPRibbonControlTab(CTKPRibbonBar* ribbon) : m_pRibbon(ribbon)
{
    SetFlags(kFlags);
}

CTKPRibbonControlTab::~CTKPRibbonControlTab()
{
    RemoveAllTabs();
}

// ---- tabs ----

void CTKPRibbonControlTab::InsertTab(int index, CTKPRibbonTab* tab)
{
    tab->SetRibbonBar(m_pRibbon);
    index = std::max(0, std::min(index, GetTabCount()));
    m_tabs.insert(m_tabs.begin() + index, tab);
    for (size_t i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->SetIndex(static_cast<int>(i));
}

void CTKPRibbonControlTab::RemoveAllTabs()
{
    m_pHot = nullptr;
    m_pSelected = nullptr;
    std::vector<CTKPRibbonTab*> tabs;
    tabs.swap(m_tabs);
    for (CTKPRibbonTab* tab : tabs) {
        tab->GetGroups()->RemoveAll();
        tab->InternalRelease();
    }
}

int CTKPRibbonControlTab::GetTabCount() const
{
    return static_cast<int>(m_tabs.size());
}

CTKPRibbonTab* CTKPRibbonControlTab::GetTab(int index) const
{
    if (index < 0 || index >= GetTabCount())
        return nullptr;
    return m_tabs[static_cast<size_t>(index)];
}

CTKPRibbonTab* CTKPRibbonControlTab::GetSelectedTab() const
{
    return m_pSelected;
}

CTKPRibbonTab* CTKPRibbonControlTab::FindNextVisibleTab(CTKPRibbonTab* tab) const
{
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
                const DWORD flags = item.control->GetHideFlags() & ~kHideOtherTab;
                item.control->SetHideFlags(tab == selected ? flags : flags | kHideOtherTab);
            }
        }
    }
}

BOOL CTKPRibbonControlTab::SelectTab(CTKPRibbonTab* tab)
{
    CTKPCommandBars* commandBars = m_pRibbon->FindCommandBars();
    if (!m_bFocused && tab != nullptr && !m_pRibbon->IsRibbonMinimized() && commandBars != nullptr)
        commandBars->ClosePopups();
    if (tab == GetSelectedTab())
        return TRUE;
    if (commandBars != nullptr && commandBars->GetKeyboardTipsLevel(m_pRibbon) > 1)
        commandBars->HideKeyboardTips();
    if (tab != nullptr && m_pRibbon->OnTabChanging(tab))
        return FALSE;
    m_pRibbon->LockRedraw();
    ShowGroupControls(tab);
    m_pSelected = tab;
    m_pRibbon->DelayLayout();
    m_pRibbon->OnRecalcLayout();
    m_pRibbon->UnlockRedraw();
    m_pRibbon->OnTabChanged(tab);
    if (m_pRibbon->IsRibbonMinimized() && tab != nullptr)
        OpenTabPopup(FALSE);
    NotifySite(tkpNotifyExecute);
    if (tab != nullptr && m_pRibbon->GetSafeHwnd() != nullptr)
        m_pRibbon->NotifyWinEvent(kFocusEvent, m_pRibbon->GetSafeHwnd(), OBJID_CLIENT, tab->GetIndex() + 1);
    return TRUE;
}

CTKPRibbonTab* CTKPRibbonControlTab::HitTestTab(CPoint point) const
{
    for (int i = 0; i < GetTabCount(); ++i) {
        CTKPRibbonTab* tab = GetTab(i);
        if (tab->IsVisible() && CRect(tab->GetRect()).PtInRect(point))
            return tab;
    }
    return nullptr;
}

BOOL CTKPRibbonControlTab::ClickTab(CPoint point)
{
    CTKPRibbonTab* tab = HitTestTab(point);
    if (tab == nullptr)
        return FALSE;
    if (tab->IsEnabled())
        SelectTab(tab);
    return TRUE;
}

BOOL CTKPRibbonControlTab::HandleTabKey(UINT key)
{
    if (m_pRibbon->GetSafeHwnd() != nullptr && (m_pRibbon->GetExStyle() & WS_EX_LAYOUTRTL) != 0) {
        if (key == VK_LEFT)
            key = VK_RIGHT;
        else if (key == VK_RIGHT)
            key = VK_LEFT;
    }
    if (key == VK_LEFT || key == VK_RIGHT) {
        const int step = key == VK_RIGHT ? 1 : -1;
        const int count = GetTabCount();
        CTKPRibbonTab* selected = GetSelectedTab();
        int index = selected != nullptr ? selected->GetIndex() : (step > 0 ? -1 : count);
        for (index += step; index >= 0 && index < count; index += step) {
            CTKPRibbonTab* tab = GetTab(index);
            if (tab->IsVisible() && tab->IsEnabled()) {
                SelectTab(tab);
                break;
            }
        }
        return TRUE;
    }
    if (key == VK_DOWN || key == VK_UP) {
        CTKPControls* controls = m_pRibbon->GetControls();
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
    if (!m_bFocused)
        return 0;
    return HandleTabKey(key) ? CTKPCommandBar::kKeyHandled : 0;
}

void CTKPRibbonControlTab::TrackHot(CPoint point)
{
    CTKPRibbonTab* hot = HitTestTab(point);
    if (hot == m_pHot)
        return;
    m_pHot = hot;
    if (m_pRibbon->GetSafeHwnd() != nullptr)
        m_pRibbon->InvalidateRect(GetRect(), FALSE);
}

void CTKPRibbonControlTab::ClearHot()
{
    if (m_pHot == nullptr)
        return;
    m_pHot = nullptr;
    if (m_pRibbon->GetSafeHwnd() != nullptr)
        m_pRibbon->InvalidateRect(GetRect(), FALSE);
}

// ---- selection as a control ----

void CTKPRibbonControlTab::SetSelected(int selected)
{
    CTKPControl::SetSelected(selected);
    if (selected >= tkpSelectedKeyboard) {
        if (!m_pRibbon->IsRibbonMinimized() && m_pRibbon->GetPopupedIndex() != -1)
            m_pRibbon->SetPopuped(-1);
        m_bFocused = TRUE;
        if (GetSelectedTab() == nullptr) {
            for (int i = 0; i < GetTabCount(); ++i) {
                if (GetTab(i)->IsVisible()) {
                    SelectTab(GetTab(i));
                    break;
                }
            }
        }
    } else if (selected == 0) {
        m_bFocused = FALSE;
        ClearHot();
    }
    if (selected != 0 && GetSelectedTab() != nullptr && m_pRibbon->GetSafeHwnd() != nullptr)
        m_pRibbon->NotifyWinEvent(kFocusEvent, m_pRibbon->GetSafeHwnd(), OBJID_CLIENT, GetSelectedTab()->GetIndex() + 1);
}

void CTKPRibbonControlTab::OnClick(BOOL keyboard, CPoint point)
{
    if (!keyboard)
        ClickTab(point);
}

void CTKPRibbonControlTab::OpenTabPopup(BOOL keyboard)
{
    CTKPRibbonTab* tab = GetSelectedTab();
    if (tab == nullptr || !m_pRibbon->IsRibbonMinimized())
        return;
    auto* popup = static_cast<CTKPRibbonTabPopupToolBar*>(RUNTIME_CLASS(CTKPRibbonTabPopupToolBar)->CreateObject());
    popup->SetTab(m_pRibbon, tab);
    SetCommandBar(popup);
    popup->InternalRelease();
    m_pRibbon->SetTrackingMode(CTKPCommandBar::kTrackingPopup, FALSE, keyboard);
    m_pRibbon->SetPopuped(GetIndex(), keyboard);
}

BOOL CTKPRibbonControlTab::OnSetPopup(BOOL open)
{
    if (open && (GetSelectedTab() == nullptr || !m_pRibbon->IsRibbonMinimized()))
        return FALSE;
    const BOOL result = CTKPControlPopup::OnSetPopup(open);
    if (!open && m_pRibbon->IsRibbonMinimized()) {
        m_pRibbon->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        m_pSelected = nullptr;
        m_pRibbon->Redraw();
    }
    return result;
}

// ---- layout and drawing ----

std::vector<int> CTKPRibbonControlTab::FitTabWidths(const std::vector<int>& ideal, int available, int minimum)
{
    std::vector<int> widths = ideal;
    int total = 0;
    for (int width : widths)
        total += width;
    if (total <= available || widths.empty())
        return widths;
    // Shrink the widest tabs first, one pixel row at a time, until the row fits or all are minimal.
    while (total > available) {
        auto widest = std::max_element(widths.begin(), widths.end());
        if (*widest <= minimum)
            break;
        --*widest;
        --total;
    }
    return widths;
}

void CTKPRibbonControlTab::RepositionTabs(CDC* dc, CRect rect)
{
    std::vector<int> ideal;
    CFont* old = dc->SelectObject(&GetPaintManager()->GetRegularFont());
    for (int i = 0; i < GetTabCount(); ++i) {
        CTKPRibbonTab* tab = GetTab(i);
        const CString caption = CTKPPaintManager::StripMnemonics(tab->GetCaption());
        ideal.push_back(tab->IsVisible() ? dc->GetTextExtent(caption).cx + 2 * kTabPadding : 0);
    }
    dc->SelectObject(old);
    m_idealWidths = ideal;
    int visible = 0;
    for (int width : ideal)
        visible += width > 0 ? 1 : 0;
    const std::vector<int> widths = FitTabWidths(ideal, rect.Width() - visible * kTabGap, kMinTabWidth);
    int x = rect.left + kTabGap;
    for (int i = 0; i < GetTabCount(); ++i) {
        CTKPRibbonTab* tab = GetTab(i);
        if (widths[static_cast<size_t>(i)] == 0) {
            tab->SetRect(CRect(0, 0, 0, 0));
            continue;
        }
        tab->SetRect(CRect(x, rect.top + kTabGap, x + widths[static_cast<size_t>(i)], rect.bottom));
        x += widths[static_cast<size_t>(i)] + kTabGap;
    }
}

void CTKPRibbonControlTab::DrawTabs(CDC* dc)
{
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(GetPaintManager());
    CFont* old = dc->SelectObject(&GetPaintManager()->GetRegularFont());
    dc->SetBkMode(TRANSPARENT);
    const BOOL focusShown = m_bFocused && m_pRibbon->GetTrackingMode() != CTKPCommandBar::kTrackingOff;
    for (int i = 0; i < GetTabCount(); ++i) {
        CTKPRibbonTab* tab = GetTab(i);
        if (!tab->IsVisible() || CRect(tab->GetRect()).IsRectEmpty())
            continue;
        const BOOL selected = tab == GetSelectedTab();
        if (theme != nullptr)
            theme->DrawRibbonTab(dc, tab, selected, tab == m_pHot, selected && focusShown);
        dc->SetTextColor(theme != nullptr ? theme->GetRibbonText() : GetPaintManager()->GetColor(COLOR_BTNTEXT));
        if (!tab->IsEnabled())
            dc->SetTextColor(GetPaintManager()->GetColor(COLOR_GRAYTEXT));
        CRect text = tab->GetRect();
        dc->DrawText(CTKPPaintManager::StripMnemonics(tab->GetCaption()), text, kTabTextFormat);
    }
    dc->SelectObject(old);
}

void CTKPRibbonControlTab::RefreshTabMetrics()
{
    Reposition();
}

INT_PTR CTKPRibbonControlTab::TabToolHitTest(CPoint point, TOOLINFO* toolInfo) const
{
    CTKPRibbonTab* tab = HitTestTab(point);
    if (tab == nullptr)
        return -1;
    if (toolInfo != nullptr) {
        CString text = tab->GetTooltip();
        if (text.IsEmpty())
            text = CTKPPaintManager::StripMnemonics(tab->GetCaption());
        toolInfo->hwnd = m_pRibbon->GetSafeHwnd();
        toolInfo->uId = static_cast<UINT_PTR>(tab->GetIndex() + 1);
        toolInfo->rect = tab->GetRect();
        toolInfo->lpszText = ::_wcsdup(text);
    }
    return tab->GetIndex() + 1;
}

CSize CTKPRibbonControlTab::GetSize(CDC*)
{
    return GetRect().Size();
}

void CTKPRibbonControlTab::Draw(CDC* dc)
{
    DrawTabs(dc);
}

void CTKPRibbonControlTab::Reposition()
{
    if (m_pRibbon != nullptr && m_pRibbon->GetSafeHwnd() != nullptr) {
        m_pRibbon->DelayLayout();
        m_pRibbon->OnRecalcLayout();
    }
}
