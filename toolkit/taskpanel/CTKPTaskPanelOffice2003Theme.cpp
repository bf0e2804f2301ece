/*
 * Builds a gradient-caption look on the base paint manager: a rounded left caption corner, no
 * caption button, 15-pixel group spacing and a bold caption font of fixed height. RefreshMetrics
 * runs the base refresh first. When LunaScheme() is nonzero it takes panel and caption gradients
 * and caption text from a per-scheme table; otherwise it uses blends of button face and window. At
 * the end the normal group colours are copied into the special record, so both group kinds look
 * the same.
 */
#include "CTKPTaskPanelOffice2003Theme.h"
#include "TKPTaskPanelThemeColors.h"
#include "TKWindowHelpers.h"
#include <algorithm>

namespace TKPTaskPanelPaintThemes {

namespace {

// A positive lfHeight asks for this cell height in logical units.
const int kCaptionFontHeight = 18;
const int kMinCaptionHeight = 20;
const wchar_t kEastAsianFace[] = L"\x5B8B\x4F53"; // SimSun, when installed
const COLORREF kLinkText = RGB(0, 61, 178);

// Five colours per scheme: both ends of the panel gradient, both ends of the caption gradient, and
// the caption text.
struct SchemeColours {
    COLORREF panelStart, panelEnd, captionStart, captionEnd, captionText;
};
// Rows are indexed by scheme - 1.
const SchemeColours kSchemes[] = {
    {RGB(221, 236, 254), RGB(74, 122, 201), RGB(196, 219, 249), RGB(101, 143, 224), RGB(0, 45, 134)},
    {RGB(243, 242, 231), RGB(190, 198, 152), RGB(210, 223, 174), RGB(161, 176, 128), RGB(90, 107, 70)},
    {RGB(238, 238, 244), RGB(177, 176, 195), RGB(207, 207, 222), RGB(169, 168, 191), RGB(92, 91, 121)},
};

} // namespace

CTKPTaskPanelOffice2003Theme::CTKPTaskPanelOffice2003Theme()
{
    m_eCaptionButton = buttonNone;
    m_eColorMode = colorVisualStyle;
    // Sides are left, top, right, bottom: 8 pixels on three sides and none on the right.
    m_rcControlMargins = CRect(8, 8, 0, 8);
    m_nGroupSpacing = 15;
    m_bRoundedCaptionLeft = TRUE;
}

void CTKPTaskPanelOffice2003Theme::RefreshMetrics()
{
    // The base refresh builds a caption font from the icon-title font; the block below replaces it
    // with a bold, fixed-height font.
    CTKPTaskPanelPaintManager::RefreshMetrics();
    if (m_bUseStandardCaptionFont) {
        LOGFONTW font = {};
        ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0);
        font.lfHeight = kCaptionFontHeight;
        font.lfWeight = FW_BOLD;
        // The face is switched only when it is installed; otherwise the icon-title face stays.
        if (IsFontFaceInstalled(kEastAsianFace))
            lstrcpynW(font.lfFaceName, kEastAsianFace, LF_FACESIZE);
        // The CFont must be emptied before CreateFontIndirect can attach a new handle to it.
        m_fntCaption.DeleteObject();
        m_fntCaption.CreateFontIndirect(&font);
        // If the font metrics report 18, the caption height becomes 20.
        m_nCaptionHeight = std::max(kMinCaptionHeight, GetFontHeight(&m_fntCaption));
    }
    const int scheme = LunaScheme();
    if (scheme != 0) {
        // A scheme of 2, for example, reads the second row.
        const SchemeColours& c = kSchemes[scheme - 1];
        m_clrBackground.SetBaseColors(c.panelStart, c.panelEnd);
        m_groupNormal.clrHead.SetBaseColors(c.captionStart, c.captionEnd);
        m_groupNormal.clrHeadText.SetBase(c.captionText);
        m_groupNormal.clrHeadTextHot.SetBase(c.captionText);
        m_groupNormal.clrLinkText.SetBase(kLinkText);
        m_groupNormal.clrLinkTextHot.SetBase(kLinkText);
        m_groupNormal.clrClient.SetBaseColor(c.panelStart);
    } else {
        const COLORREF face = ThemeColor(kButtonFace), window = ThemeColor(kWindow);
        // Without a scheme, the panel gradient runs between blends of face and window weighted 50
        // and 70, and captions use weights 39 and 49.
        m_clrBackground.SetBaseColors(CTKPColorManager::BlendColors(face, window, 50),
                                      CTKPColorManager::BlendColors(face, window, 70));
        m_groupNormal.clrHead.SetBaseColors(CTKPColorManager::BlendColors(face, window, 39),
                                            CTKPColorManager::BlendColors(face, window, 49));
        m_groupNormal.clrHeadText.SetBase(ThemeColor(kButtonText));
        m_groupNormal.clrHeadTextHot.SetBase(ThemeColor(kButtonText));
        m_groupNormal.clrLinkText.SetBase(RGB(0, 0, 255));
        m_groupNormal.clrLinkTextHot.SetBase(RGB(0, 0, 255));
        // The client takes the start colour of the panel gradient, so group bodies match the top
        // of the panel.
        m_groupNormal.clrClient.SetBaseColor(m_clrBackground.Start().Base());
    }
    // The client border is the window colour in both branches.
    m_groupNormal.clrClientBorder.SetBase(ThemeColor(kWindow));
    m_groupSpecial = m_groupNormal;
}

} // namespace TKPTaskPanelPaintThemes
