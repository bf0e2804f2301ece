/*
 * Runs a popup toolbar that shows a private copy of one ribbon group. The constructor creates a
 * new object of the group's runtime class and copies the group into it, and the destructor
 * notifies and releases that copy. Layout and drawing run the copy's own width calculation and
 * placement, while icon size, button size and caption height come from the ribbon.
 */
#include "CTKPRibbonGroupPopupToolBar.h"
#include "CTKPPaintManager.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonTheme.h"

CTKPRibbonGroupPopupToolBar::CTKPRibbonGroupPopupToolBar(CTKPRibbonBar* ribbon, CTKPRibbonGroup* group)
    : m_pRibbon(ribbon), m_pGroup(static_cast<CTKPRibbonGroup*>(group->GetRuntimeClass()->CreateObject()))
{
    SetCommandBars(ribbon->FindCommandBars());
    SetFlags(kPopupFlag);
    if (!ribbon->IsAnimationEnabled())
        EnableAnimation(FALSE);
    // The copy gets this popup as parent and the ribbon before OnAdded and Copy run.
    m_pGroup->SetParent(this);
    m_pGroup->SetRibbonBar(ribbon);
    m_pGroup->OnAdded();
    m_pGroup->Copy(group);
}

CTKPRibbonGroupPopupToolBar::~CTKPRibbonGroupPopupToolBar()
{
    m_pGroup->OnRemoved();
    m_pGroup->InternalRelease();
}

CRect CTKPRibbonGroupPopupToolBar::GetBorders()
{
    // The bottom border holds the group caption: its height plus one pixel.
    return CRect(2, 2, 3, m_pRibbon->GetMetrics().groupCaptionHeight + 1);
}

CSize CTKPRibbonGroupPopupToolBar::GetIconSize() const
{
    return m_pRibbon->GetIconSize();
}

CSize CTKPRibbonGroupPopupToolBar::GetButtonSize() const
{
    return m_pRibbon->GetButtonSize();
}

CSize CTKPRibbonGroupPopupToolBar::CalcLayout(int)
{
    // The height limit is ignored. Items are placed at (0, 0) at the group's calculated width, and
    // the bar is that width plus the side borders, by the ribbon's groups height minus the 7-pixel
    // reserve.
    CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
    CFont* old = dc.SelectObject(GetPaintManager()->GetControlFont(this, FALSE));
    m_pGroup->OnBeforeSize();
    const int width = m_pGroup->CalcWidth(&dc);
    m_pGroup->RepositionControls(width, 0, 0);
    m_pGroup->OnAfterSize();
    dc.SelectObject(old);
    const CRect borders = GetBorders();
    return CSize(borders.left + borders.right + width,
                 m_pRibbon->CalcGroupsHeight() - CTKPRibbonGroup::kGroupsHeightReserve);
}

void CTKPRibbonGroupPopupToolBar::DrawCommandBar(CDC* dc, CRect clip)
{
    CRect client;
    GetClientRect(&client);
    if (auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(GetPaintManager()))
        theme->FillGroupPopupBackground(dc, client, m_pGroup);
    m_pGroup->Draw(dc, clip);
}
