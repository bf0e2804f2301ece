/*
 * Applies the Office 2007 tab colours. The Office 2003 refresh runs first, then a fixed blue
 * palette overwrites the base colours of the frame, shadows, faces, navigation border, hot text
 * and button colours. Only base colours are written, so an override set on any of them still wins
 * through Effective().
 */
#include "CColorSetOffice2007.h"

namespace {
const COLORREF kPressedFace = 33;
const COLORREF kBlueFrame = RGB(59, 97, 156);
const COLORREF kBlueDarkShadow = RGB(0, 53, 154);
const COLORREF kBlueShadow = RGB(117, 166, 241);
const COLORREF kBlueHeaderStart = RGB(196, 218, 250);
const COLORREF kBlueHeaderEnd = RGB(252, 253, 254);
const COLORREF kBlueAutoHideStart = RGB(158, 190, 245);
const COLORREF kBlueAutoHideEnd = RGB(196, 218, 250);
const COLORREF kBlueNormalFace = RGB(162, 192, 246);
const COLORREF kBlueSelectedFace = RGB(255, 194, 115);
const COLORREF kBlueHotFace = RGB(255, 240, 201);
const COLORREF kBlueButtonBorder = RGB(0, 0, 128);
const COLORREF kWhite = RGB(255, 255, 255);
} // namespace

void CTKPTabPaintManager::CColorSetOffice2007::RefreshMetrics()
{
    CColorSetOffice2003::RefreshMetrics();
    // This build carries no Office 2007 colour text, so the blue values stand.
    m_frameBorder.SetBase(kBlueFrame);
    // A frame colour that already carries an override keeps it; only one without an override
    // (kNone) takes the blue frame.
    if (m_frame2003.Override() == kNone)
        m_frame2003.SetBase(kBlueFrame);
    m_darkShadow.SetBase(kBlueDarkShadow);
    m_border2003.SetBase(kBlueDarkShadow);
    m_shadow.SetBase(kBlueShadow);
    m_highlight2003.SetBase(kBlueShadow);
    m_secondHighlight2003.SetBase(kWhite);
    m_headerFace.SetBaseColors(kBlueHeaderStart, kBlueHeaderEnd);
    m_autoHideFace.SetBaseColors(kBlueAutoHideStart, kBlueAutoHideEnd);
    m_normalFace.SetBase(kBlueNormalFace);
    m_selectedFace.SetBase(kBlueSelectedFace);
    m_hotFace.SetBase(kBlueHotFace);
    m_navigateButtonBorder.SetBase(kBlueButtonBorder);
    m_pressedFace.SetBase(kPressedFace);
    m_textHot.SetBase(COLOR_BTNTEXT);
    // The first three selected and normal button colours take the resolved frame border set just
    // above, so an override on it carries over. All later entries are cleared to kNone.
    for (int i = 0; i < kButtonColorCount; ++i) {
        const COLORREF colour = i < 3 ? m_frameBorder.Effective() : kNone;
        m_buttonSelected[i].SetBase(colour);
        m_buttonNormal[i].SetBase(colour);
    }
    // Set last, after the base refresh, so IsLunaColors() reports TRUE whatever the Office 2003
    // refresh decided.
    m_lunaColors = TRUE;
}
