#include "CColorSetOffice2007.h"

#include "CTKPOffice2007Images.h"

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
const COLORREF kBlack = RGB(0, 0, 0);
const wchar_t kTabSection[] = L"TabManager";
const wchar_t kWindowSection[] = L"Window";
} // namespace

void CTKPTabPaintManager::CColorSetOffice2007::RefreshMetrics()
{
    CColorSetOffice2003::RefreshMetrics();
    const CTKPOffice2007Images* store = GetOffice2007Images();
    if (store != nullptr && store->IsThemeIniLoaded())
        ReadThemeColors(*store);
    else
        SetBlueColors();
    for (int i = 0; i < kButtonColorCount; ++i) {
        const COLORREF colour = i < 3 ? m_frameBorder.Effective() : kNone;
        m_buttonSelected[i].SetBase(colour);
        m_buttonNormal[i].SetBase(colour);
    }
    m_lunaColors = TRUE;
}

void CTKPTabPaintManager::CColorSetOffice2007::ReadThemeColors(const CTKPOffice2007Images& store)
{
    // A key the theme text lacks keeps what the Office 2003 colours gave.
    auto read = [&store](LPCWSTR section, LPCWSTR key, const CTKPPaintManagerColor& current) {
        return store.GetColor(section, key, current.Base());
    };
    const COLORREF frame = read(kTabSection, L"FrameBorder", m_frameBorder);
    m_frameBorder.SetBase(frame);
    m_frame2003.SetBase(frame);
    m_darkShadow.SetBase(read(kTabSection, L"DarkShadow", m_darkShadow));
    const COLORREF lightShadow = read(kTabSection, L"LightShadow", m_shadow);
    m_shadow.SetBase(lightShadow);
    m_highlight2003.SetBase(lightShadow);
    m_headerFace.SetBaseColors(read(kTabSection, L"HeaderFaceDark", m_headerFace.Start()),
                               read(kTabSection, L"HeaderFaceLight", m_headerFace.End()));
    m_autoHideFace.SetBaseColors(read(kTabSection, L"AutoHideFaceDark", m_autoHideFace.Start()),
                                 read(kTabSection, L"AutoHideFaceLight", m_autoHideFace.End()));
    m_normalFace.SetBase(read(kWindowSection, L"ButtonFace", m_normalFace));
    m_selectedFace.SetBase(read(kWindowSection, L"HighlightChecked", m_selectedFace));
    m_hotFace.SetBase(read(kWindowSection, L"HighlightSelected", m_hotFace));
    m_navigateButtonBorder.SetBase(read(kWindowSection, L"WindowFrame", m_navigateButtonBorder));
    m_textHot.SetBase(kBlack);
    m_secondHighlight2003.SetBase(kWhite);
}

void CTKPTabPaintManager::CColorSetOffice2007::SetBlueColors()
{
    m_frameBorder.SetBase(kBlueFrame);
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
}
