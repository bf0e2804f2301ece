/*
 * Places the ribbon's controls in a fixed order that threads one x position through the tab row.
 * SplitControls sorts the bar's controls into a quick-access list and a tab-row list, and the
 * system button is placed. Left-aligned controls then advance x from its right edge, the
 * quick-access bar continues that x only when it shares the tab row, and right-aligned controls
 * walk back from the width. The tab control gets the gap between the two ends, then the groups and
 * the caption are laid out. m_width, m_y0, m_rcTabRow and m_rcGroups are set at the start of Run
 * and read by every later step.
 */
#include "CTKPRibbonBarLayout.h"
#include "CTKPControls.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonCaptionLayout.h"
#include "CTKPRibbonControlSystemButton.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPRibbonFrameHook.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonGroups.h"
#include "CTKPRibbonQuickAccessControls.h"
#include "CTKPRibbonTab.h"
#include <algorithm>

CTKPRibbonBarLayout::CTKPRibbonBarLayout(CTKPRibbonBar* ribbon, CDC* dc) : m_pRibbon(ribbon), m_pDC(dc)
{
}

void CTKPRibbonBarLayout::Run(int width, int height)
{
    (void)height;
    CTKPRibbonBar& ribbon = *m_pRibbon;
    m_width = width;
    const int tabsHeight = ribbon.GetTabsHeight();
    // E.g. width 800 and tabs height 23 give a tab row of (2,0)-(798,23); the groups band starts
    // at its bottom.
    m_rcTabRow = CRect(kTabRowInset, 0, width - kTabRowInset, tabsHeight);
    m_rcGroups = CRect(0, tabsHeight, width, tabsHeight + ribbon.GetGroupsHeight());
    if (ribbon.HasCaption()) {
        // m_y0 is the hook's top border (0 without a hook); the caption widens by it on both
        // sides, and both rows move down by the caption height.
        m_y0 = ribbon.m_pFrameHook != nullptr ? ribbon.m_pFrameHook->GetTopBorder() : 0;
        const int captionHeight = ribbon.GetCaptionHeight();
        ribbon.m_rcCaption = CRect(-m_y0, 0, width + m_y0, captionHeight);
        m_rcTabRow.OffsetRect(0, captionHeight);
        m_rcGroups.OffsetRect(0, captionHeight);
        ribbon.m_rcHeader = CRect(0, 0, width, ribbon.m_rcCaption.bottom);
        ribbon.m_rcCaptionText = ribbon.m_pFrameHook != nullptr ? ribbon.m_rcHeader : CRect(0, 0, 0, 0);
    } else {
        ribbon.m_rcCaption = ribbon.m_rcCaptionText = ribbon.m_rcHeader = CRect(0, 0, 0, 0);
        // Without a caption m_y0 is 4, the base from which the above-ribbon quick-access band is
        // built.
        m_y0 = 4;
    }
    if (ribbon.m_pControlTab != nullptr)
        ribbon.m_pControlTab->UpdateGroupControls();
    SplitControls();
    const int qaHeight = ribbon.m_nQuickAccessHeight;
    // Below the ribbon the band spans the width under the groups; above it, the band starts right
    // of a square of side qaHeight + tabsHeight and runs from m_y0 - 2 to m_y0 + qaHeight - 3.
    if (ribbon.m_bQuickAccessBelow)
        ribbon.m_rcQuickAccess = CRect(0, m_rcGroups.bottom, width, m_rcGroups.bottom + qaHeight);
    else
        ribbon.m_rcQuickAccess = CRect(qaHeight + tabsHeight, m_y0 - 2, ribbon.m_rcCaption.right, m_y0 + qaHeight - 3);
    PlaceSystemButton();
    int left = PlaceLeftControls();
    left = PlaceQuickAccess(left);
    const int right = PlaceRightControls();
    PlaceTabControl(left, right);
    ribbon.RepositionGroups(m_pDC, m_rcGroups);
    if (ribbon.HasCaption())
        CTKPRibbonCaptionLayout(m_pRibbon, m_pDC).Run();
}

BOOL CTKPRibbonBarLayout::IsGroupControl(CTKPControl* control) const
{
    for (int t = 0; t < m_pRibbon->GetTabCount(); ++t) {
        CTKPRibbonGroups* groups = m_pRibbon->GetTab(t)->GetGroups();
        for (int g = 0; g < groups->GetCount(); ++g) {
            for (const CTKPRibbonGroup::LayoutItem& item : groups->GetAt(g)->GetLayoutItems()) {
                if (item.control == control)
                    return TRUE;
            }
        }
    }
    return FALSE;
}

void CTKPRibbonBarLayout::SplitControls()
{
    CTKPRibbonBar& ribbon = *m_pRibbon;
    CTKPRibbonQuickAccessControls* quickAccess = ribbon.GetQuickAccessControls();
    for (int i = 0; i < quickAccess->GetCount(); ++i)
        m_quickAccess.push_back(quickAccess->GetControlAt(i));
    if (ribbon.m_pQuickAccessCustomize != nullptr)
        m_quickAccess.push_back(ribbon.m_pQuickAccessCustomize);
    CTKPControls* controls = ribbon.GetControls();
    for (int i = 0; i < controls->GetCount(); ++i) {
        CTKPControl* control = controls->GetControlAt(i);
        const int id = control->GetID();
        // Left out of the tab row are quick-access controls, those failing
        // IsVisible(kHideTabsHidden), group controls, ids from kFrameCommandFirst to
        // kFrameCommandLast, the system button, the tab control and both scroll buttons.
        if (control == ribbon.m_pQuickAccessCustomize || control == ribbon.m_pQuickAccessMore ||
            quickAccess->ContainsControl(control))
            continue;
        if (!control->IsVisible(kHideTabsHidden) || IsGroupControl(control))
            continue;
        if ((id >= kFrameCommandFirst && id <= kFrameCommandLast) ||
            control == static_cast<CTKPControl*>(ribbon.m_pSystemButton) ||
            control == static_cast<CTKPControl*>(ribbon.m_pControlTab) || control == ribbon.GetScrollButton(TRUE) ||
            control == ribbon.GetScrollButton(FALSE))
            continue;
        m_tabRow.push_back(control);
    }
}

void CTKPRibbonBarLayout::CentreIn(CTKPControl* control, int x, const CRect& band, int extraTop)
{
    const CSize size = control->GetSize(m_pDC);
    // E.g. band top 23, band height 30, extraTop 2 and control height 22 give y = 23 + 2 + (30 - 2
    // - 22) / 2 = 28.
    const int y = band.top + extraTop + (band.Height() - extraTop - size.cy) / 2;
    control->SetRect(CRect(x, y, x + size.cx, y + size.cy));
    control->SetRowRect(m_rcTabRow);
}

void CTKPRibbonBarLayout::PlaceSystemButton()
{
    CTKPRibbonBar& ribbon = *m_pRibbon;
    CTKPRibbonControlSystemButton* button = ribbon.m_pSystemButton;
    if (button == nullptr)
        return;
    // tkpHideWrap is cleared here and set again only when there is no caption and the tabs are
    // hidden.
    const DWORD flags = button->GetHideFlags() & ~tkpHideWrap;
    const int qaHeight = ribbon.m_nQuickAccessHeight;
    const int tabsHeight = ribbon.GetTabsHeight();
    if (!ribbon.HasCaption()) {
        CentreIn(button, 0, m_rcTabRow);
        button->SetHideFlags(ribbon.m_bTabsVisible ? flags : flags | tkpHideWrap);
    } else if (ribbon.m_bTabsVisible) {
        const int top = ribbon.m_rcCaption.top + m_y0 - 1;
        // E.g. qaHeight 26 and tabsHeight 23 give a 46 by 45 button spanning the caption and the
        // tab row.
        button->SetRect(CRect(0, top, qaHeight + tabsHeight - 3, top + qaHeight + tabsHeight - 4));
        button->SetHideFlags(flags);
    } else {
        CentreIn(button, 0, ribbon.m_rcCaption);
        button->SetHideFlags(flags);
        // With the tabs hidden the button is centred in the caption, and the quick-access band
        // starts kSystemButtonCaptionGap past its right edge.
        ribbon.m_rcQuickAccess.left = button->GetRect().Width() + kSystemButtonCaptionGap;
    }
    button->SetInCaption(ribbon.HasCaption());
}

int CTKPRibbonBarLayout::PlaceLeftControls()
{
    CTKPRibbonBar& ribbon = *m_pRibbon;
    CTKPRibbonControlSystemButton* button = ribbon.m_pSystemButton;
    int x = button != nullptr && button->IsVisible() ? button->GetRect().right : kTabRowInset;
    for (CTKPControl* control : m_tabRow) {
        if ((control->GetFlags() & tkpFlagRightAlign) != 0)
            continue;
        const DWORD flags = control->GetHideFlags() & ~kHideTabsHidden;
        // Hidden tabs give each left control kHideTabsHidden and skip placing it, so x is returned
        // unchanged.
        control->SetHideFlags(ribbon.m_bTabsVisible ? flags : flags | kHideTabsHidden);
        if (!ribbon.m_bTabsVisible)
            continue;
        if (control->GetBeginGroup())
            x += kGroupSpacing;
        CentreIn(control, x, m_rcTabRow);
        x = control->GetRect().right;
    }
    return x;
}

int CTKPRibbonBarLayout::PlaceQuickAccess(int tabRowX)
{
    CTKPRibbonBar& ribbon = *m_pRibbon;
    CTKPControl* more = ribbon.m_pQuickAccessMore;
    CTKPControl* customize = ribbon.m_pQuickAccessCustomize;
    if (more != nullptr)
        more->SetHideFlags(more->GetHideFlags() | tkpHideWrap);
    const BOOL below = ribbon.m_bQuickAccessBelow;
    const BOOL hasCaption = ribbon.HasCaption();
    // With quick access off, or with neither a caption nor tabs, every quick-access control is
    // wrapped and tabRowX passes through unchanged.
    if (!ribbon.m_bShowQuickAccess || (!hasCaption && !ribbon.m_bTabsVisible)) {
        for (CTKPControl* control : m_quickAccess)
            control->SetHideFlags(control->GetHideFlags() | tkpHideWrap);
        return tabRowX;
    }
    // Only above the ribbon without a caption does the bar share the tab row, starting
    // kQuickAccessGap after the left controls.
    const BOOL inTabRow = !below && !hasCaption;
    const int start = inTabRow ? tabRowX + kQuickAccessGap : ribbon.m_rcQuickAccess.left + (below ? 2 : 0);
    // E.g. a drawn caption of height 30 on width 800 gives a limit of 800 - 90 = 710.
    const int limit = below ? m_width - kBelowRightReserve
                            : ribbon.IsDwmCaption() ? m_width - kComposedRightReserve
                                                    : m_width - 3 * ribbon.GetCaptionHeight();
    const CRect band = inTabRow ? m_rcTabRow : ribbon.m_rcQuickAccess;
    const int extraTop = !below && !inTabRow ? 2 : 0;
    int x = start;
    BOOL overflow = FALSE;
    for (CTKPControl* control : m_quickAccess) {
        control->SetHideFlags(control->GetHideFlags() & ~tkpHideWrap);
        if (!control->IsVisible())
            continue;
        if (control == customize && x > start && !below)
            x += kCustomizeGap;
        const CSize size = control->GetSize(m_pDC);
        // After the first overflow every later control is wrapped even if it would fit; the
        // wrapped controls are the ones CreateMoreQuickAccessBar copies.
        if (overflow || x + size.cx > limit) {
            overflow = TRUE;
            control->SetHideFlags(control->GetHideFlags() | tkpHideWrap);
            continue;
        }
        CentreIn(control, x, band, extraTop);
        x += size.cx;
    }
    // The more button goes right after the last placed control.
    if (overflow && more != nullptr) {
        more->SetHideFlags(more->GetHideFlags() & ~tkpHideWrap);
        CentreIn(more, x, band, extraTop);
        x += more->GetRect().Width();
    }
    // Only a bar in the tab row moves the tab control's left edge.
    return inTabRow ? x : tabRowX;
}

int CTKPRibbonBarLayout::PlaceRightControls()
{
    int x = m_width;
    // Walking the list backwards puts the last right-aligned control at the right edge; with the
    // tabs hidden none is placed and the width is returned.
    for (auto it = m_tabRow.rbegin(); it != m_tabRow.rend(); ++it) {
        CTKPControl* control = *it;
        if ((control->GetFlags() & tkpFlagRightAlign) == 0 || !m_pRibbon->m_bTabsVisible)
            continue;
        const CSize size = control->GetSize(m_pDC);
        CentreIn(control, x - size.cx, m_rcTabRow);
        x -= size.cx;
    }
    return x;
}

void CTKPRibbonBarLayout::PlaceTabControl(int left, int right)
{
    CTKPRibbonBar& ribbon = *m_pRibbon;
    CTKPRibbonControlTab* tab = ribbon.m_pControlTab;
    if (tab == nullptr)
        return;
    CRect rect(left, m_rcTabRow.top, right, m_rcTabRow.bottom);
    // A gap narrower than kMinTabControlWidth becomes an empty rectangle, also stored as
    // m_rcTabControl, which the bar's left-click handling tests.
    if (rect.Width() < kMinTabControlWidth)
        rect.SetRectEmpty();
    const DWORD flags = tab->GetHideFlags() & ~tkpHideGeneric;
    tab->SetHideFlags(ribbon.m_bTabsVisible ? flags : flags | tkpHideGeneric);
    tab->SetRect(rect);
    ribbon.m_rcTabControl = rect;
    tab->RepositionTabs(m_pDC, rect);
}
