/*
 * Checks CTKPOffice2003Theme's colours and geometry. Each test forces a colour scheme through
 * LunaSchemeOverride, and sometimes a system palette through FakeSystemColours, before calling
 * RefreshMetrics. It then reads palette entries, gradients or drawn pixels. RgbHex turns the
 * table's RRGGBB literals into COLORREFs. Several static helpers (DockGradientRect,
 * FloatingTitleBands, IsRightDockStyle, BuildGlyphPixels) are tested directly with traced numbers.
 */
#include <gtest/gtest.h>
#include "CControlBar.h"
#include "CTKPColorManager.h"
#include "CTKPCommandBar.h"
#include "CTKPOffice2003Theme.h"
#include "DibCanvas.h"
#include "FakeSystemColours.h"
#include "ThemeFixture.h"
#include "MoreThemesFixture.h"

using TKPPaintThemes::CTKPOffice2003Theme;

namespace {

TEST(Office2003ThemeTest, ColourRgbHexSwapsRedAndBlue)
{
    // RRGGBB 0xFFEEC2 becomes COLORREF 0x00BBGGRR = 0x00C2EEFF, so red and blue trade places and
    // green stays.
    EXPECT_EQ(0x00C2EEFFu, RgbHex(0xFFEEC2));
    EXPECT_EQ(0x00962D00u, RgbHex(0x002D96));
}

TEST(Office2003ThemeTest, SchemePalettesAfterRefresh)
{
    struct Case { int scheme; int index; DWORD rrggbb; } cases[] = {
        {CTKPColorManager::kLunaBlue, 31, 0xFFEEC2},  {CTKPColorManager::kLunaBlue, 43, 0x002D96},
        {CTKPColorManager::kLunaBlue, 30, 0xC4DBF9},  {CTKPColorManager::kLunaBlue, 38, 0x274176},
        {CTKPColorManager::kLunaOlive, 32, 0x3F5D38}, {CTKPColorManager::kLunaOlive, 50, 0x3F5D38},
        {CTKPColorManager::kLunaOlive, 30, 0xD1DEAD}, {CTKPColorManager::kLunaSilver, 41, 0xFDFAFF},
        {CTKPColorManager::kLunaSilver, 12, 0x9B9AB3}, {CTKPColorManager::kLunaSilver, 37, 0x4B4B6F},
    };
    // A fresh theme is built and refreshed per case, so one forced scheme cannot carry over into
    // the next.
    for (const Case& c : cases) {
        LunaSchemeOverride forced(c.scheme);
        CTKPOffice2003Theme theme;
        theme.RefreshMetrics();
        EXPECT_TRUE(theme.IsLuna());
        EXPECT_EQ(RgbHex(c.rrggbb), theme.GetColor(c.index)) << c.scheme << " colour " << c.index;
        // In every scheme, entries 58, 60 and 35 are the same grey, and entry 61 follows the
        // caption back colour.
        for (int grey : {58, 60, 35})
            EXPECT_EQ(0x8D8D8Du, theme.GetColor(grey)) << grey;
        EXPECT_EQ(theme.CaptionBackColor().Effective(), theme.GetColor(61));
    }
    LunaSchemeOverride silver(CTKPColorManager::kLunaSilver);
    CTKPOffice2003Theme theme;
    theme.RefreshMetrics();
    EXPECT_EQ(RgbHex(0xD7D7E5), theme.DockGradient().Start().Effective());
    EXPECT_EQ(RgbHex(0x9C9BB7), theme.ToolbarGradient().End().Effective());
    EXPECT_FLOAT_EQ(0.75f, theme.ToolbarGradient().Factor());
    EXPECT_EQ(RgbHex(0x7C7C94), theme.ToolbarEdgeColour());
    EXPECT_EQ(RgbHex(0xECEADA), theme.StatusPaneColour());
    EXPECT_EQ(RgbHex(0xC0C0D3), theme.TearOffColour());
}

TEST(Office2003ThemeTest, ClassicSchemeDerivesFromSystemColoursAndKeepsOfficeRules)
{
    // Both overrides must be in place before the refresh. With no scheme forced, the dock gradient
    // runs from the 3D face colour to face blended with window colour by 205.
    FakeSystemColours palette(FakeSystemColours::Classic());
    LunaSchemeOverride classic(CTKPColorManager::kLunaNone);
    CTKPOffice2003Theme theme;
    theme.RefreshMetrics();
    EXPECT_FALSE(theme.IsLuna());
    EXPECT_EQ(theme.GetColor(COLOR_3DFACE), theme.DockGradient().Start().Effective());
    EXPECT_EQ(CTKPColorManager::BlendColors(theme.GetColor(COLOR_3DFACE), theme.GetColor(COLOR_WINDOW), 205),
              theme.DockGradient().End().Effective());
    EXPECT_EQ(theme.GetColor(30), theme.ToolbarEdgeColour());
    // A hot toolbar button: the Office rules' frame 32 and fill 31, no gradient.
    GiveUniqueColours(theme);
    DibCanvas canvas(20, 20);
    theme.DrawRectangle(&canvas.Dc(), CRect(0, 0, 20, 20), 1, 0, 1, 0, FALSE, 1, 0);
    EXPECT_EQ(32, EntryOf(canvas.Pixel(0, 0)));
    EXPECT_EQ(31, EntryOf(canvas.Pixel(10, 10)));
}

TEST(Office2003ThemeTest, LowColourDisplayMakesTheBarGradientsSolid)
{
    // With FakeSystemColours given 8 as its second argument, the four bar gradients collapse to
    // the face colour. The checked, pressed and hot gradients keep their fixed colours.
    FakeSystemColours palette(FakeSystemColours::Classic(), 8);
    LunaSchemeOverride classic(CTKPColorManager::kLunaNone);
    CTKPOffice2003Theme theme;
    theme.RefreshMetrics();
    const COLORREF face = theme.GetColor(COLOR_3DFACE);
    for (const CTKPPaintManagerColorGradient* g : {&theme.DockGradient(), &theme.ToolbarGradient(),
                                                     &theme.OpenItemGradient(), &theme.ExpandButtonGradient()}) {
        EXPECT_EQ(face, g->Start().Effective());
        EXPECT_EQ(face, g->End().Effective());
    }
    EXPECT_EQ(RgbHex(0xFFD58C), theme.CheckedGradient().Start().Effective());
    EXPECT_EQ(RgbHex(0xFE8E4B), theme.PressedGradient().Start().Effective());
    EXPECT_EQ(RgbHex(0xFFD497), theme.HotGradient().End().Effective());
}

TEST(Office2003ThemeTest, GlyphPixelsAreColumnsOfTheIntensityTable)
{
    // The result is a 16 x 16 table read at y * 16 + x. Pixel (0, 0) is the mask colour and (13,
    // 12) takes the second colour given.
    const std::array<COLORREF, 256> pixels = CTKPOffice2003Theme::BuildGlyphPixels(RgbHex(0xE3EFFE), RgbHex(0x81A9E2));
    struct Case { int x, y; COLORREF expected; } cases[] = {
        {0, 0, CTKPOffice2003Theme::kGlyphMask},
        {13, 12, RgbHex(0x81A9E2)},
        {4, 0, RgbHex(0xDAE9FB)},
        {0, 4, RgbHex(0xE1EEFD)},   // 252
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, pixels[static_cast<size_t>(c.y * 16 + c.x)]) << c.x << "," << c.y;
    LunaSchemeOverride blue(CTKPColorManager::kLunaBlue);
    CTKPOffice2003Theme theme;
    theme.RefreshMetrics();
    // After refresh the glyph image list holds exactly one image.
    EXPECT_EQ(1, theme.GlyphImage().GetImageCount());
}

TEST(Office2003ThemeTest, LunaButtonsUseGradientsExceptCheckedValueTwo)
{
    LunaSchemeOverride blue(CTKPColorManager::kLunaBlue);
    CTKPOffice2003Theme theme;
    theme.RefreshMetrics();
    // Checked value 2 gets a solid top of entry 51 inside frame 50, where checked 1 gets a
    // gradient. The top pixel is compared with tolerance 4 because it lies on a gradient.
    struct Case { const char* name; int selected, pressed, checked; COLORREF top; COLORREF frame; } cases[] = {
        {"hot", 1, 0, 0, RgbHex(0xFFF2C8), theme.GetColor(32)},
        {"pressed and hot", 1, 1, 0, RgbHex(0xFE8E4B), theme.GetColor(50)},
        {"checked", 0, 0, 1, RgbHex(0xFFD58C), theme.GetColor(37)},
        {"checked value 2", 0, 0, 2, theme.GetColor(51), theme.GetColor(50)},
    };
    for (const Case& c : cases) {
        DibCanvas canvas(24, 24);
        theme.DrawRectangle(&canvas.Dc(), CRect(0, 0, 24, 24), c.selected, c.pressed, 1, c.checked, FALSE, 1, 0);
        EXPECT_EQ(c.frame, canvas.Pixel(0, 0)) << c.name;
        EXPECT_TRUE(Near(c.top, canvas.Pixel(12, 1), 4)) << c.name << " " << std::hex << canvas.Pixel(12, 1);
    }
}

// A window standing in for a dock bar, with a control-bar style.
class StyledBar : public CControlBar {
public:
    // The control-bar style word is stored directly, and the theme reads it as the dock bar's
    // style.
    explicit StyledBar(DWORD barStyle) { m_dwStyle = barStyle; }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

// Bars up to half the screen wide share one gradient of half the screen's width (the test
// display is 1280 wide, so both bars here are narrower than 640).
TEST(Office2003ThemeTest, DockBarsShareColoursAtTheSameXAndTheRightOneIsSolid)
{
    // Both bars (300 and 600 wide) must lie within the shared half-screen gradient, or their
    // colours at x 150 would differ.
    const int halfScreen = GetSystemMetrics(SM_CXFULLSCREEN) / 2;
    ASSERT_GE(halfScreen, 600);
    LunaSchemeOverride blue(CTKPColorManager::kLunaBlue);
    CTKPOffice2003Theme theme;
    theme.RefreshMetrics();
    // The right bar's style is filled solid with the gradient's end colour, checked at two
    // opposite corners.
    StyledBar narrow(0x2800), wide(0x2800), right(0x4100);
    ASSERT_TRUE(narrow.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 300, 20), nullptr, 0));
    ASSERT_TRUE(wide.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 600, 20), nullptr, 0));
    ASSERT_TRUE(right.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 30, 200), nullptr, 0));
    DibCanvas a(300, 20), b(600, 20), c(30, 200);
    theme.FillDockBar(&a.Dc(), &narrow);
    theme.FillDockBar(&b.Dc(), &wide);
    theme.FillDockBar(&c.Dc(), &right);
    EXPECT_TRUE(Near(a.Pixel(150, 10), b.Pixel(150, 10), 1));
    EXPECT_EQ(theme.DockGradient().Start().Effective(), b.Pixel(0, 10));
    EXPECT_EQ(theme.DockGradient().End().Effective(), c.Pixel(0, 0));
    EXPECT_EQ(theme.DockGradient().End().Effective(), c.Pixel(28, 199));
    EXPECT_NE(a.Pixel(0, 10), a.Pixel(299, 10));
    narrow.DestroyWindow();
    wide.DestroyWindow();
    right.DestroyWindow();
}

TEST(Office2003ThemeTest, BordersTitlesAndTheme)
{
    CTKPOffice2003Theme theme;
    CTKPCommandBar bar;
    // Positions 0 and 1 get a 4-pixel left border; positions 2 and 4 get 2 on every side.
    struct Case { int position; CRect borders; } cases[] = {
        {0, CRect(4, 2, 2, 2)}, {1, CRect(4, 2, 2, 2)}, {2, CRect(2, 2, 2, 2)}, {4, CRect(2, 2, 2, 2)}};
    for (const Case& c : cases) {
        bar.SetPosition(c.position);
        EXPECT_EQ(c.borders, theme.GetCommandBarBorders(&bar)) << c.position;
    }
    EXPECT_FALSE(theme.ShowsFloatingTitle(&bar));
    // Flag 0x4 makes the floating title show, and m_flatToolBar set to TRUE hides it again.
    bar.SetFlags(0x4);
    EXPECT_TRUE(theme.ShowsFloatingTitle(&bar));
    theme.m_flatToolBar = TRUE;
    EXPECT_FALSE(theme.ShowsFloatingTitle(&bar));
    EXPECT_EQ(2, theme.BaseTheme());
}

TEST(Office2003ThemeTest, FactoryMakesTheThemeOfIdTwo)
{
    TKPPaintThemes::RegisterOffice2003Theme();
    CTKPPaintManager* made = CreatePaintTheme(CTKPPaintManager::themeOffice2003);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(2, made->BaseTheme());
    // The factory's result is released through InternalRelease once checked.
    made->InternalRelease();
}

}  // namespace

namespace {

TEST(Office2003ThemeTest, DockGradientIsAtLeastHalfTheScreenWide)
{
    // A client narrower than half the full-screen width is widened to the right up to that half:
    // 10..20 with 100 gives 10..60. A wider client, such as -40..1500 against 640, is kept as it
    // is.
    struct Case { CRect client; int fullScreen; CRect expected; } cases[] = {
        {CRect(0, 0, 300, 20), 2560, CRect(0, 0, 1280, 20)},
        {CRect(0, 0, 1200, 20), 2560, CRect(0, 0, 1280, 20)},
        {CRect(-40, 0, 1500, 20), 1280, CRect(-40, 0, 1500, 20)},
        {CRect(10, 5, 20, 9), 100, CRect(10, 5, 60, 9)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CTKPOffice2003Theme::DockGradientRect(c.client, c.fullScreen));
    // Styles 0x4000 and 0x0100 count as right docks; 0x2800 and 0x1400 do not.
    EXPECT_TRUE(CTKPOffice2003Theme::IsRightDockStyle(0x4000));
    EXPECT_TRUE(CTKPOffice2003Theme::IsRightDockStyle(0x0100));
    EXPECT_FALSE(CTKPOffice2003Theme::IsRightDockStyle(0x2800));
    EXPECT_FALSE(CTKPOffice2003Theme::IsRightDockStyle(0x1400));
}

}  // namespace

namespace {

// A floating bar with a title gets one gradient band per row of controls below the title and
// one more band for the rest (the band of a row reaches one pixel below it).
TEST(Office2003FloatingTitle, BandsPerRowTable)
{
    using Band = TKPPaintThemes::CTKPOffice2003Theme::Band;
    // Each case gives the control rectangles and the bands expected below a title ending at 17.
    struct Case {
        const char* name;
        std::vector<CRect> controls;
        std::vector<Band> expected;
    };
    const Case kCases[] = {
        {"no controls: one band below the title", {}, {{17, 60}}},
        {"one row", {CRect(2, 19, 24, 41), CRect(24, 19, 46, 41)}, {{17, 42}, {42, 60}}},
        {"two rows", {CRect(2, 19, 24, 41), CRect(2, 41, 24, 63), CRect(24, 41, 46, 63)}, {{17, 42}, {42, 64}, {64, 80}}},
        {"a taller control widens its row", {CRect(2, 19, 24, 41), CRect(24, 19, 46, 45)}, {{17, 46}, {46, 60}}},
        {"rows reaching the bottom leave no rest", {CRect(2, 19, 24, 59)}, {{17, 60}}},
    };
    for (const Case& c : kCases) {
        // The two-row case needs a taller bar, 80, so a rest band still follows its second row.
        const int bottom = c.controls.size() == 3 ? 80 : 60;
        // Trace: a row spanning 19..41 yields band 17..42, one pixel past the row, then the rest
        // band 42..60. A control reaching 59 yields 17..60, and no rest band follows.
        const auto bands = TKPPaintThemes::CTKPOffice2003Theme::FloatingTitleBands(c.controls, 17, bottom);
        ASSERT_EQ(c.expected.size(), bands.size()) << c.name;
        for (size_t i = 0; i < bands.size(); ++i) {
            EXPECT_EQ(c.expected[i].top, bands[i].top) << c.name << " band " << i;
            EXPECT_EQ(c.expected[i].bottom, bands[i].bottom) << c.name << " band " << i;
        }
    }
}

}  // namespace
