/*
 * Recolours the plain paint manager: the toolkit menu colour for panel and client, button-shadow
 * captions and blue links. The constructor turns off the caption button and sets m_bOfficeCaption.
 */
#include "CTKPTaskPanelOfficeXPThemePlain.h"
#include "TKPTaskPanelThemeColors.h"

namespace TKPTaskPanelPaintThemes {

CTKPTaskPanelOfficeXPThemePlain::CTKPTaskPanelOfficeXPThemePlain()
{
    m_eCaptionButton = buttonNone;
    m_eColorMode = colorBlended;
    m_bOfficeCaption = TRUE;
}

void CTKPTaskPanelOfficeXPThemePlain::RefreshMetrics()
{
    CTKPTaskPanelPaintManagerPlain::RefreshMetrics();
    m_clrBackground.SetBaseColor(ThemeColor(kToolkitMenu));
    m_groupNormal.clrClient.SetBaseColor(ThemeColor(kToolkitMenu));
    m_groupNormal.clrHead.SetBaseColor(ThemeColor(kButtonShadow));
    m_groupNormal.clrLinkText.SetBase(RGB(0, 0, 255));
    m_groupNormal.clrLinkTextHot.SetBase(RGB(0, 0, 255));
    // Copied last so special groups look identical to normal ones.
    m_groupSpecial = m_groupNormal;
}

} // namespace TKPTaskPanelPaintThemes
