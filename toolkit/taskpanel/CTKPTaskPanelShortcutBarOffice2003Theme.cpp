/*
 * Paints a shortcut-bar look on top of the list-view theme. RefreshMetrics lets the base set up,
 * then replaces the panel, client and caption colours with two scheme gradients from the colour
 * manager and uses the window colour for caption text. The panel and group faces are filled with
 * gradients. Each caption gets a hot, pressed or normal gradient and a one-pixel border line on
 * top, except for the first group's caption.
 */
#include "CTKPTaskPanelShortcutBarOffice2003Theme.h"
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroups.h"
#include "CTKPDrawHelpers.h"
#include "TKPTaskPanelThemeColors.h"

namespace TKPTaskPanelPaintThemes {

namespace {

// Text 19 pixels or taller gets 3 added (19 gives 22, 24 gives 27); anything shorter gets 22, so
// captions are never lower than 22.
const int kTextHeightThreshold = 19;
const int kTextExtra = 3;
const int kMinCaptionHeight = 22;

} // namespace

CTKPTaskPanelShortcutBarOffice2003Theme::CTKPTaskPanelShortcutBarOffice2003Theme()
{
    m_nCaptionTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_CENTER;
}

int CTKPTaskPanelShortcutBarOffice2003Theme::CalcCaptionHeight(int textHeight) const
{
    return textHeight >= kTextHeightThreshold ? textHeight + kTextExtra : kMinCaptionHeight;
}

void CTKPTaskPanelShortcutBarOffice2003Theme::RefreshMetrics()
{
    CTKPTaskPanelListViewOffice2003Theme::RefreshMetrics();
    CTKPColorManager& colours = ColorManagerInstance();
    // Gradient 2 colours the panel background and the group clients; gradient 3 colours the
    // captions.
    const CTKPPaintManagerColorGradient& panel = colours.SchemeGradient(2);
    const CTKPPaintManagerColorGradient& caption = colours.SchemeGradient(3);
    m_clrBackground.SetBaseColors(panel.Start().Effective(), panel.End().Effective());
    m_groupNormal.clrClient.SetBaseColors(panel.Start().Effective(), panel.End().Effective());
    m_groupNormal.clrHead.SetBaseColors(caption.Start().Effective(), caption.End().Effective());
    m_groupNormal.clrHeadText.SetBase(ThemeColor(kWindow));
    m_groupNormal.clrHeadTextHot.SetBase(ThemeColor(kWindow));
    m_groupSpecial = m_groupNormal;
}

void CTKPTaskPanelShortcutBarOffice2003Theme::FillTaskPanel(CDC* dc, CTKPTaskPanel* panel)
{
    CRect rect;
    panel->CWnd::GetClientRect(&rect);
    // The fill reaches the content height when that is taller than the client area, so content
    // below the window is covered too.
    rect.bottom = std::max(rect.bottom, static_cast<LONG>(panel->GetContentHeight()));
    DrawHelpers().FillGradient(dc, rect, m_clrBackground.Start().Effective(), m_clrBackground.End().Effective(), FALSE);
}

void CTKPTaskPanelShortcutBarOffice2003Theme::FillGroupClientFace(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    const CTKPPaintManagerColorGradient& client = GetGroupColors(group)->clrClient;
    DrawHelpers().FillGradient(dc, rect, client.Start().Effective(), client.End().Effective(), FALSE);
}

void CTKPTaskPanelShortcutBarOffice2003Theme::DrawGroupClientItems(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    // A one-pixel border line across the top of the client area separates it from the caption
    // above.
    dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, ThemeColor(kLunaBorder));
    DrawGroupItems(dc, group, rect);
}

CRect CTKPTaskPanelShortcutBarOffice2003Theme::DrawItemBackground(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    // Hot takes precedence over pressed; a caption that is neither uses the group's head gradient.
    const CTKPPaintManagerColorGradient& fill = group->IsItemHot()       ? m_grcHot
                                                : group->IsItemPressed() ? m_grcPushed
                                                                         : GetGroupColors(group)->clrHead;
    DrawHelpers().FillGradient(dc, rect, fill.Start().Effective(), fill.End().Effective(), FALSE);
    CTKPTaskPanel* panel = group->GetPanel();
    // Captions after the first get a one-pixel border line on top to separate them from the group
    // above; a group with no panel gets none.
    if (panel != nullptr && panel->GetGroups()->IndexOf(group) > 0)
        dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, ThemeColor(kLunaBorder));
    return rect;
}

} // namespace TKPTaskPanelPaintThemes
