/*
 * Shows a copy of a minimised ribbon's tab in a popup. SetTab binds the ribbon and creates the
 * copy. CalcLayout places the popup in screen coordinates from the ribbon window, the tab
 * rectangle and the monitor's work area, makes the whole popup the groups rectangle and re-lays
 * the groups out. CalcPopupRect then reuses the stored top-left corner. Drawing paints the theme
 * backgrounds, then the visible groups that meet the clip, then the scroll buttons. The destructor
 * empties the copy's groups and releases it.
 */
#include "CTKPRibbonTabPopupToolBar.h"
#include "CTKPCommandBars.h"
#include "CTKPMonitorHelper.h"
#include "CTKPPaintManager.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonGroups.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonTheme.h"

IMPLEMENT_DYNCREATE(CTKPRibbonTabPopupToolBar, CTKPPopupToolBar)

namespace {
const int kGroupsMarginLeft = 4, kGroupsMarginTop = 3, kGroupsMarginRight = 6, kGroupsMarginBottom = 3;
}

CTKPRibbonTabPopupToolBar::CTKPRibbonTabPopupToolBar()
{
    SetFlags(kPopupFlag);
    // The scroll buttons are added to this popup's own controls, with the popup as their parent.
    CreateScrollButtons(this);
}

CTKPRibbonTabPopupToolBar::~CTKPRibbonTabPopupToolBar()
{
    // The popup owns the copy: its groups are emptied first, then the popup's reference is
    // released.
    if (m_pTab != nullptr) {
        m_pTab->GetGroups()->RemoveAll();
        m_pTab->InternalRelease();
    }
}

void CTKPRibbonTabPopupToolBar::SetTab(CTKPRibbonBar* ribbon, CTKPRibbonTab* tab)
{
    m_pRibbon = ribbon;
    SetCommandBars(ribbon->FindCommandBars());
    if (!ribbon->IsAnimationEnabled())
        EnableAnimation(FALSE);
    // Creating through the runtime class gives an object of the source tab's own class; ribbon,
    // popup bar and rectangle are set before Copy fills in the rest.
    m_pTab = static_cast<CTKPRibbonTab*>(tab->GetRuntimeClass()->CreateObject());
    m_pTab->SetRibbonBar(ribbon);
    m_pTab->SetPopupBar(this);
    m_pTab->SetRect(tab->GetRect());
    m_pTab->Copy(tab);
}

// Example: ribbon window left -10 and width 1000, work area 0..800 wide and 0..600 high, tab
// bottom 50, groups height 100. Then x becomes 0 and width 990, which is cut to 800-0-4=796,
// giving (0,50)-(796,150). With a tab from 530 to 550, 550+100 passes 600, so the popup opens
// above at y=430.
CRect CTKPRibbonTabPopupToolBar::CalcPlacement(CRect ribbonWindow, CRect exclude, CRect workArea, int groupsHeight)
{
    const int height = groupsHeight;
    int width = ribbonWindow.Width();
    int x = ribbonWindow.left;
    if (x < workArea.left) {
        width -= workArea.left - x;
        x = workArea.left;
    }
    if (x + width > workArea.right)
        width = workArea.right - x - kRightReserve;
    int y = exclude.bottom;
    if (y + height > workArea.bottom)
        y = exclude.top - height;
    return CRect(x, y, x + width, y + height);
}

CSize CTKPRibbonTabPopupToolBar::CalcLayout(int)
{
    // Without a ribbon window or a tab copy the popup gets a zero size.
    if (m_pRibbon == nullptr || m_pTab == nullptr || m_pRibbon->GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CRect ribbonWindow;
    m_pRibbon->GetWindowRect(&ribbonWindow);
    CRect exclude = m_pTab->GetRect();
    // The copy keeps the ribbon-client rectangle of the original tab, so it is converted to the
    // screen before being used as the exclusion rectangle.
    m_pRibbon->ClientToScreen(&exclude);
    const CRect workArea = GetMonitorHelper().GetWorkAreaFromRect(exclude);
    m_rcPopup = CalcPlacement(ribbonWindow, exclude, workArea, m_pRibbon->CalcGroupsHeight());
    // The groups rectangle covers the whole popup client, starting at (0,0).
    SetGroupsRect(CRect(0, 0, m_rcPopup.Width(), m_rcPopup.Height()));
    RelayoutGroups();
    return m_rcPopup.Size();
}

void CTKPRibbonTabPopupToolBar::RelayoutGroups()
{
    if (m_pTab == nullptr)
        return;
    // Without a window yet, the screen's device context is used for measuring.
    CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
    CFont* old = dc.SelectObject(GetPaintManager()->GetControlFont(this, FALSE));
    const CRect groups = GetGroupsRect();
    // The margin rectangle carries left and top as offsets from the groups rectangle, while its
    // last two fields hold the right and bottom margins as they are.
    m_pTab->GetGroups()->RepositionGroups(
        &dc, groups.Width(), CRect(groups.left + kGroupsMarginLeft, groups.top + kGroupsMarginTop, kGroupsMarginRight,
                                   kGroupsMarginBottom),
        this);
    dc.SelectObject(old);
    // Repainting is requested only once the popup has a window.
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

CRect CTKPRibbonTabPopupToolBar::CalcPopupRect(CSize size)
{
    // The corner comes from the last CalcLayout; the size is the one passed in.
    return CRect(m_rcPopup.TopLeft(), size);
}

CSize CTKPRibbonTabPopupToolBar::GetIconSize() const
{
    // Without a bound ribbon the base popup's sizes apply.
    return m_pRibbon != nullptr ? m_pRibbon->GetIconSize() : CTKPPopupToolBar::GetIconSize();
}

CSize CTKPRibbonTabPopupToolBar::GetButtonSize() const
{
    return m_pRibbon != nullptr ? m_pRibbon->GetButtonSize() : CTKPPopupToolBar::GetButtonSize();
}

void CTKPRibbonTabPopupToolBar::DrawCommandBar(CDC* dc, CRect clip)
{
    CRect client;
    GetClientRect(&client);
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(GetPaintManager());
    if (theme != nullptr) {
        theme->FillTabPopupBackground(dc, client);
        theme->FillGroupsArea(dc, GetGroupsRect(), m_pTab);
    }
    if (m_pTab != nullptr) {
        CTKPRibbonGroups* groups = m_pTab->GetGroups();
        for (int g = 0; g < groups->GetCount(); ++g) {
            CTKPRibbonGroup* group = groups->GetAt(g);
            CRect meets;
            CRect rect = group->GetRect();
            if (group->IsVisible() && meets.IntersectRect(&rect, &clip))
                group->Draw(dc, clip);
        }
    }
    // Scroll buttons are drawn last, so they lie over the groups at the edges.
    for (BOOL left : {TRUE, FALSE}) {
        CTKPControl* button = GetScrollButton(left);
        if (button != nullptr && button->IsVisible())
            button->Draw(dc);
    }
}

void CTKPRibbonTabPopupToolBar::EnsureVisible(CTKPControl* control)
{
    EnsureControlVisible(control->GetRect());
}

void CTKPRibbonTabPopupToolBar::CreateKeyboardTips()
{
    CTKPCommandBars* commandBars = FindCommandBars();
    if (commandBars == nullptr || m_pRibbon == nullptr || m_pTab == nullptr)
        return;
    // Tips are placed for the copy's groups inside this popup's groups rectangle, using the
    // ribbon's group caption height.
    CTKPRibbonBar::AddGroupKeyboardTips(commandBars, m_pTab, GetGroupsRect(), m_pRibbon->GetMetrics().groupCaptionHeight);
}
