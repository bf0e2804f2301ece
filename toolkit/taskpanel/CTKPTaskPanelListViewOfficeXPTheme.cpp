/*
 * Recolours the list-view theme with the toolkit face colour and button text. It runs the base
 * refresh, then overwrites background, client, caption text and link text. It then copies the
 * normal record into the special one, so both group kinds draw alike.
 */
#include "CTKPTaskPanelListViewOfficeXPTheme.h"
#include "TKPTaskPanelThemeColors.h"

namespace TKPTaskPanelPaintThemes {

CTKPTaskPanelListViewOfficeXPTheme::CTKPTaskPanelListViewOfficeXPTheme()
{
    // CTKPTaskPanelListViewOffice2003Theme replaces this mode after this constructor returns.
    m_eColorMode = colorBlended;
}

void CTKPTaskPanelListViewOfficeXPTheme::RefreshMetrics()
{
    CTKPTaskPanelListViewTheme::RefreshMetrics();
    m_clrBackground.SetBaseColor(ThemeColor(kToolkitFace));
    m_groupNormal.clrClient.SetBaseColor(ThemeColor(kToolkitFace));
    const COLORREF text = ThemeColor(kButtonText);
    m_groupNormal.clrHeadText.SetBase(text);
    m_groupNormal.clrHeadTextHot.SetBase(text);
    m_groupNormal.clrLinkText.SetBase(text);
    m_groupNormal.clrLinkTextHot.SetBase(ThemeColor(kToolkitHotText));
    // Copied last so the special record picks up every override above.
    m_groupSpecial = m_groupNormal;
}

} // namespace TKPTaskPanelPaintThemes
