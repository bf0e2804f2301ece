/*
 * Recolours the plain paint manager by scheme. When LunaScheme() is nonzero, caption, panel and
 * client colours come from two tables indexed by scheme - 1. Otherwise they come from the
 * button-shadow colour and a 50-weight blend of face and window. Links are blue in both cases, and
 * the special record copies the normal one.
 */
#include "CTKPTaskPanelOffice2003ThemePlain.h"
#include "TKPTaskPanelThemeColors.h"

namespace TKPTaskPanelPaintThemes {

namespace {

// Entry scheme - 1 in each table gives the caption and panel colour for that scheme.
const COLORREF kCaption[] = {RGB(123, 164, 224), RGB(188, 187, 177), RGB(161, 160, 187)};
const COLORREF kPanel[] = {RGB(221, 236, 254), RGB(243, 242, 231), RGB(238, 238, 244)};

} // namespace

CTKPTaskPanelOffice2003ThemePlain::CTKPTaskPanelOffice2003ThemePlain()
{
    m_eCaptionButton = buttonNone;
    m_eColorMode = colorVisualStyle;
}

void CTKPTaskPanelOffice2003ThemePlain::RefreshMetrics()
{
    CTKPTaskPanelPaintManagerPlain::RefreshMetrics();
    const int scheme = LunaScheme();
    COLORREF caption, panel;
    if (scheme != 0) {
        caption = kCaption[scheme - 1];
        panel = kPanel[scheme - 1];
    } else {
        caption = ThemeColor(kButtonShadow);
        // Panel and client share one colour in both branches, so group bodies do not stand out
        // from the panel.
        panel = CTKPColorManager::BlendColors(ThemeColor(kButtonFace), ThemeColor(kWindow), 50);
    }
    m_groupNormal.clrHead.SetBaseColor(caption);
    m_clrBackground.SetBaseColor(panel);
    m_groupNormal.clrClient.SetBaseColor(panel);
    m_groupNormal.clrLinkText.SetBase(RGB(0, 0, 255));
    m_groupNormal.clrLinkTextHot.SetBase(RGB(0, 0, 255));
    m_groupSpecial = m_groupNormal;
}

} // namespace TKPTaskPanelPaintThemes
