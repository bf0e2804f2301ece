/*
 * Adapts the toolbox theme to a list-view look: no panel margins or group spacing, and a
 * shadow-coloured panel and client. Every caption and link text colour is set to the window
 * colour, and caption height never falls below 20 pixels. RefreshMetrics chains to the toolbox
 * refresh before overriding, so subclasses that chain to it start from these values.
 */
#include "CTKPTaskPanelListViewTheme.h"
#include "TKPTaskPanelThemeColors.h"
#include <algorithm>

namespace TKPTaskPanelPaintThemes {

namespace {

const int kMinCaptionHeight = 20;

} // namespace

CTKPTaskPanelListViewTheme::CTKPTaskPanelListViewTheme()
{
    m_rcControlMargins = CRect(0, 0, 0, 0);
    m_nGroupSpacing = 0;
    m_rcGroupInnerMargins = CRect(8, 6, 8, 6);
    m_bEmbossedDisabledText = TRUE;
}

int CTKPTaskPanelListViewTheme::CalcCaptionHeight(int textHeight) const
{
    // Raises the toolbox caption height to at least kMinCaptionHeight: a toolbox result of 16
    // gives 20, and one of 24 stays 24.
    return std::max(kMinCaptionHeight, CTKPTaskPanelToolboxTheme::CalcCaptionHeight(textHeight));
}

void CTKPTaskPanelListViewTheme::RefreshMetrics()
{
    CTKPTaskPanelToolboxTheme::RefreshMetrics();
    m_clrBackground.SetBaseColor(ThemeColor(kButtonShadow));
    m_groupNormal.clrClient.SetBaseColor(ThemeColor(kButtonShadow));
    const COLORREF text = ThemeColor(kWindow);
    for (CTKPPaintManagerColor* colour :
         {&m_groupNormal.clrHeadText, &m_groupNormal.clrHeadTextHot, &m_groupNormal.clrItemText,
          &m_groupNormal.clrLinkText, &m_groupNormal.clrLinkTextHot, &m_groupNormal.clrLinkTextHighlight})
        colour->SetBase(text);
    // Only system colour mode replaces the highlight colours; other modes keep what the toolbox
    // refresh set.
    if (m_eColorMode == colorSystem) {
        m_clrHighlightHot.SetBase(ThemeColor(kButtonShadow));
        m_clrHighlightBorder.SetBaseColors(ThemeColor(kButtonText), ThemeColor(kButtonFace));
    }
    m_groupSpecial = m_groupNormal;
}

} // namespace TKPTaskPanelPaintThemes
