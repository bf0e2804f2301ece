/*
 * Sets hot and pressed caption gradients for the list-view theme. When a nonzero scheme is active
 * and the colour manager allows scheme colours, it also sets a panel and client face for that
 * scheme. RefreshMetrics first runs the XP list-view refresh and then overwrites some of its
 * colours. DrawItemBackground paints with the gradients that RefreshMetrics leaves in m_grcHot,
 * m_grcPushed and the group records.
 */
#include "CTKPTaskPanelListViewOffice2003Theme.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPDrawHelpers.h"
#include "TKPTaskPanelThemeColors.h"

namespace TKPTaskPanelPaintThemes {

namespace {

// One face colour per scheme, indexed by scheme - 1, so scheme 2 selects the second entry.
const COLORREF kSchemeFace[] = {RGB(216, 231, 252), RGB(226, 231, 191), RGB(223, 223, 234)};

} // namespace

CTKPTaskPanelListViewOffice2003Theme::CTKPTaskPanelListViewOffice2003Theme()
{
    // This body runs after the XP base constructor, so visual-style mode replaces the blended mode
    // set there.
    m_eColorMode = colorVisualStyle;
}

void CTKPTaskPanelListViewOffice2003Theme::RefreshMetrics()
{
    CTKPTaskPanelListViewOfficeXPTheme::RefreshMetrics();
    // Theme colours seed both gradients first, so they stay in use whenever the scheme branch
    // below is skipped.
    m_grcPushed.SetBaseColor(ThemeColor(kToolkitPressed));
    m_grcHot.SetBaseColor(ThemeColor(kToolkitHot));
    CTKPColorManager& colours = ColorManagerInstance();
    const int scheme = LunaScheme();
    // If scheme colours are disabled or the scheme is 0, the background and client colours from
    // the XP refresh remain.
    if (!colours.IsLunaColorsDisabled() && scheme != 0) {
        m_clrBackground.SetBaseColor(kSchemeFace[scheme - 1]);
        m_groupNormal.clrClient.SetBaseColor(kSchemeFace[scheme - 1]);
        m_grcPushed.SetBaseColors(RGB(232, 127, 8), RGB(247, 218, 124));
        m_grcHot.SetBaseColors(RGB(255, 255, 220), RGB(247, 192, 91));
    }
    // The caption gradient comes from scheme gradient 1 in every case; copying into m_groupSpecial
    // afterwards makes both group kinds share it.
    const CTKPPaintManagerColorGradient& caption = colours.SchemeGradient(1);
    m_groupNormal.clrHead.SetBaseColors(caption.Start().Effective(), caption.End().Effective());
    m_groupSpecial = m_groupNormal;
}

CRect CTKPTaskPanelListViewOffice2003Theme::DrawItemBackground(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    // Hot takes precedence over pressed; a group that is neither uses its own caption gradient, so
    // special groups read m_groupSpecial.
    const CTKPPaintManagerColorGradient& fill = group->IsItemHot()       ? m_grcHot
                                                : group->IsItemPressed() ? m_grcPushed
                                                                         : GetGroupColors(group)->clrHead;
    DrawHelpers().FillGradient(dc, rect, fill.Start().Effective(), fill.End().Effective(), FALSE);
    // The rectangle is returned unchanged, after the 3D edge is drawn over the gradient.
    dc->Draw3dRect(rect, ThemeColor(kButtonHighlight), ThemeColor(kLunaBorder));
    return rect;
}

} // namespace TKPTaskPanelPaintThemes
