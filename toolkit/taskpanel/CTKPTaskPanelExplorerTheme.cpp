/*
 * Colours the Explorer look of the task panel from one of three fixed palettes, or from blends of
 * the system colours when no palette applies. RefreshMetrics lets the base paint manager refresh
 * first, then picks a SchemeColours record and writes it into the panel background and both group
 * colour records through ApplyColours. The caption bitmaps are loaded last, after all colours are
 * set.
 */
#include "CTKPTaskPanelExplorerTheme.h"
#include "TKPTaskPanelThemeColors.h"

namespace TKPTaskPanelPaintThemes {

namespace {

// One palette: two background gradient ends, then the special group's caption ends, text, hot text
// and client colour, then the same five roles for normal groups.
struct SchemeColours {
    COLORREF panelStart, panelEnd;
    COLORREF specialStart, specialEnd, specialText, specialTextHot, specialClient;
    COLORREF normalStart, normalEnd, normalText, normalTextHot, normalClient;
};
// Row n - 1 is used for a nonzero scheme n from LunaScheme, so scheme 1 takes the first row.
const SchemeColours kSchemes[] = {
    {RGB(123, 162, 231), RGB(99, 117, 214), RGB(0, 73, 181), RGB(41, 93, 206), RGB(255, 255, 255), RGB(66, 142, 255),
     RGB(239, 243, 255), RGB(255, 255, 255), RGB(198, 211, 247), RGB(33, 93, 198), RGB(66, 142, 255),
     RGB(214, 223, 247)},
    {RGB(204, 217, 173), RGB(165, 189, 132), RGB(119, 140, 64), RGB(150, 168, 103), RGB(255, 255, 255),
     RGB(224, 231, 184), RGB(246, 246, 236), RGB(255, 252, 236), RGB(224, 231, 184), RGB(86, 102, 45),
     RGB(114, 146, 29), RGB(246, 246, 236)},
    {RGB(196, 200, 212), RGB(177, 179, 200), RGB(119, 119, 146), RGB(180, 182, 199), RGB(255, 255, 255),
     RGB(230, 230, 230), RGB(240, 241, 245), RGB(255, 255, 255), RGB(214, 215, 224), RGB(63, 61, 61),
     RGB(126, 124, 124), RGB(240, 241, 245)},
};
const float kNormalCaptionStart = 0.5f;

// Only the normal caption gets the gradient factor; the loop then gives both records their caption
// text, and both take their link colours from the normal roles, so links look alike in special and
// normal groups. Client borders are white in both.
void ApplyColours(CTKPTaskPanelGroupColors& normal, CTKPTaskPanelGroupColors& special, const SchemeColours& c)
{
    special.clrHead.SetBaseColors(c.specialStart, c.specialEnd);
    special.clrHeadText.SetBase(c.specialText);
    special.clrHeadTextHot.SetBase(c.specialTextHot);
    special.clrClient.SetBaseColor(c.specialClient);
    normal.clrHead.SetBaseColors(c.normalStart, c.normalEnd);
    normal.dHeadGradientFactor = kNormalCaptionStart;
    normal.clrClient.SetBaseColor(c.normalClient);
    // The loop rewrites the special caption text set above with the same values, so the result
    // does not depend on the order of these steps.
    for (CTKPTaskPanelGroupColors* record : {&normal, &special}) {
        record->clrHeadText.SetBase(record == &normal ? c.normalText : c.specialText);
        record->clrHeadTextHot.SetBase(record == &normal ? c.normalTextHot : c.specialTextHot);
        record->clrLinkText.SetBase(c.normalText);
        record->clrLinkTextHot.SetBase(c.normalTextHot);
        record->clrClientBorder.SetBase(RGB(255, 255, 255));
    }
}

} // namespace

CTKPTaskPanelExplorerTheme::CTKPTaskPanelExplorerTheme()
{
    m_eCaptionButton = buttonBitmaps;
    m_eColorMode = colorVisualStyle;
    m_rcControlMargins = CRect(12, 12, 12, 12);
    m_nGroupSpacing = 15;
    m_bRoundedCaptionLeft = TRUE;
    m_bRoundedCaptionRight = TRUE;
}

// The base refresh runs first so that these colours overwrite whatever it set.
void CTKPTaskPanelExplorerTheme::RefreshMetrics()
{
    CTKPTaskPanelPaintManager::RefreshMetrics();
    const int scheme = LunaScheme();
    if (scheme != 0) {
        m_clrBackground.SetBaseColors(kSchemes[scheme - 1].panelStart, kSchemes[scheme - 1].panelEnd);
        ApplyColours(m_groupNormal, m_groupSpecial, kSchemes[scheme - 1]);
    } else {
        // The same roles in blends of the system colours.
        const COLORREF face = ThemeColor(kButtonFace), highlight = ThemeColor(kHighlight);
        const COLORREF window = ThemeColor(kWindow), text = ThemeColor(kHighlightText);
        // The initializer follows the member order of SchemeColours, so each blend lands in the
        // role at the same position as in the fixed rows.
        const SchemeColours system = {BlendColor(face, highlight, 192),
                                      BlendColor(face, highlight, 128),
                                      highlight,
                                      BlendColor(highlight, window, 230),
                                      text,
                                      BlendColor(text, highlight, 92),
                                      BlendColor(window, highlight, 240),
                                      window,
                                      BlendColor(window, highlight, 230),
                                      highlight,
                                      BlendColor(highlight, window, 128),
                                      BlendColor(face, window, 24)};
        m_clrBackground.SetBaseColors(system.panelStart, system.panelEnd);
        ApplyColours(m_groupNormal, m_groupSpecial, system);
    }
    // Bitmaps are loaded after the colours, once the record colours are final.
    LoadCaptionBitmaps();
}

} // namespace TKPTaskPanelPaintThemes
