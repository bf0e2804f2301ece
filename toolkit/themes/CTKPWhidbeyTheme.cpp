/*
 * Sets up the Whidbey look on top of the Office 2003 theme: RefreshMetrics first runs the base
 * refresh, then sets the expand button from system colours, then overlays a palette chosen by the
 * current Luna scheme, and finally rebuilds the glyph image. Each palette is a constant table of
 * gradient rows written as 0xRRGGBB and converted through RgbHex. The olive and silver schemes
 * also overwrite entries of the shared colour table. Schemes other than the three named ones keep
 * the base colours.
 */
#include "CTKPWhidbeyTheme.h"

#include "CTKPColorManager.h"

namespace TKPPaintThemes {

namespace {
// Factory passed to RegisterPaintTheme under themeWhidbey; each call builds a new theme object.
CTKPPaintManager* CreateWhidbeyTheme()
{
    return new CTKPWhidbeyTheme();
}

// Start and end colours in 0xRRGGBB plus the factor, all handed to SetBaseColors by SetGradient.
struct GradientRow {
    DWORD start, end;
    float factor;
};

// One scheme's gradients and edge colour (0xRRGGBB).
struct WhidbeyPalette {
    GradientRow toolbar, expandButton, dock, expandedItem, glyph, caption;
    DWORD toolbarEdge;
};

const float kToolbarFactor = 0.75f, kPlainFactor = 0.5f;
// Blue and olive differ only in the expand button's end colour and the caption row; silver
// replaces every row and the edge colour.
const WhidbeyPalette kBlue = {
    {0xFAF9F5, 0xC0C0A8, kToolbarFactor}, {0xEEEDEA, 0x98987E, kToolbarFactor}, {0xE5E5D7, 0xF4F1E7, kPlainFactor},
    {0xCCC7BA, 0xCCC7BA, kPlainFactor},   {0xFAF9F5, 0xC0C0A8, kToolbarFactor}, {0xF7F5F9, 0x7A7999, kPlainFactor},
    0xA3A37C};
const WhidbeyPalette kOlive = {
    {0xFAF9F5, 0xC0C0A8, kToolbarFactor}, {0xEEEDEA, 0xB0AC9E, kToolbarFactor}, {0xE5E5D7, 0xF4F1E7, kPlainFactor},
    {0xCCC7BA, 0xCCC7BA, kPlainFactor},   {0xFAF9F5, 0xC0C0A8, kToolbarFactor}, {0xECE9D8, 0xACA899, kPlainFactor},
    0xA3A37C};
const WhidbeyPalette kSilver = {
    {0xF3F4FA, 0x9997B5, kToolbarFactor}, {0xB3B2C8, 0x767492, kToolbarFactor}, {0xD7D7E5, 0xF3F3F7, kPlainFactor},
    {0xD7D7E2, 0x8583A2, kPlainFactor},   {0xE8E8F1, 0xB0AEC5, kPlainFactor},   {0xF7F5F9, 0x7A7999, kPlainFactor},
    0x7C7C94};

// Both ends go through RgbHex, so for example 0xFAF9F5 reaches the gradient as RGB(0xFA, 0xF9,
// 0xF5).
void SetGradient(CTKPPaintManagerColorGradient& gradient, const GradientRow& row)
{
    gradient.SetBaseColors(RgbHex(row.start), RgbHex(row.end), row.factor);
}

// Weight passed to BlendColors when it mixes the window and face colours for the expand button.
const int kExpandWeight = 550;
}  // namespace

void RegisterWhidbeyTheme()
{
    CTKPPaintManager::RegisterPaintTheme(CTKPPaintManager::themeWhidbey, &CreateWhidbeyTheme);
}

CTKPWhidbeyTheme::CTKPWhidbeyTheme()
{
    m_systemTheme = 0;
    m_bPlainSeparators = TRUE;
}

void CTKPWhidbeyTheme::RefreshMetrics()
{
    CTKPOffice2003Theme::RefreshMetrics();
    // Any of the three Luna palettes overwrites this gradient below, so these system colours
    // remain only for other schemes.
    if (CTKPColorManager::IsLowColorDisplay())
        m_grcExpandButton.SetBaseColors(GetColor(COLOR_3DFACE), GetColor(COLOR_3DFACE));
    else
        m_grcExpandButton.SetBaseColors(
            CTKPColorManager::BlendColors(GetColor(COLOR_WINDOW), GetColor(COLOR_3DFACE), kExpandWeight),
            GetColor(COLOR_3DSHADOW));
    // Runs after the base refresh, so palette values replace the base ones.
    ApplyWhidbeyPalette(ColorManagerInstance().GetCurrentLunaScheme());
    RebuildGlyphImage();
}

void CTKPWhidbeyTheme::ApplyWhidbeyPalette(int scheme)
{
    const WhidbeyPalette* palette = nullptr;
    if (scheme == CTKPColorManager::kLunaBlue)
        palette = &kBlue;
    else if (scheme == CTKPColorManager::kLunaOlive)
        palette = &kOlive;
    else if (scheme == CTKPColorManager::kLunaSilver)
        palette = &kSilver;
    // An unknown scheme changes nothing here.
    if (palette == nullptr)
        return;
    SetGradient(m_grcToolBar, palette->toolbar);
    SetGradient(m_grcExpandButton, palette->expandButton);
    SetGradient(m_grcDock, palette->dock);
    SetGradient(m_grcExpandedItem, palette->expandedItem);
    SetGradient(m_grcShadedGlyph, palette->glyph);
    SetGradient(m_captionGradient, palette->caption);
    m_clrToolbarShadow.SetBase(RgbHex(palette->toolbarEdge));
    // Blue keeps the base colour table; only olive and silver override table entries, after the
    // gradients are set.
    if (scheme == CTKPColorManager::kLunaOlive)
        ApplyOliveColours();
    else if (scheme == CTKPColorManager::kLunaSilver)
        ApplySilverColours();
}

void CTKPWhidbeyTheme::ApplyOliveColours()
{
    // Parallel arrays: the count passed to SetColors must equal their length, here 4.
    const int indices[] = {kHotFill, kCheckedFill, kPressedFill, kPressedText};
    const COLORREF colours[] = {RgbHex(0xB6C68D), RgbHex(0xB6C68D), RgbHex(0x93A070), RgbHex(0xFFFFFF)};
    SetColors(4, indices, colours);
}

void CTKPWhidbeyTheme::ApplySilverColours()
{
    const int indices[] = {kDisabledBarText, kDisabledMenuText, kSeparator, kGripper, kToolbarFace, kFloatingFrame};
    const COLORREF colours[] = {RgbHex(0x8D8D8D), RgbHex(0x8D8D8D), RgbHex(0x6E6D8F), RgbHex(0x545475),
                                RgbHex(0xDBDAE4), RgbHex(0x7A7999)};
    SetColors(6, indices, colours);
    m_clrTearOffFrame.SetBase(RgbHex(0xC0C0D3));
    m_captionBack.SetBase(RgbHex(0x7A7999));
    // The second batch recolours the hot, checked and pressed entries after the face and text
    // entries.
    const int highlights[] = {kHotFill, kHotFrame, kCheckedFrame, kPressedFrame, kPressedFill, kCheckedFill,
                              kPressedText};
    const COLORREF values[] = {RgbHex(0xFFEEC2), RgbHex(0x4B4B6F), RgbHex(0x4B4B6F), RgbHex(0x4B4B6F),
                               RgbHex(0xFE803E), RgbHex(0xFFC06F), RgbHex(0x000000)};
    SetColors(7, highlights, values);
}

}  // namespace TKPPaintThemes
