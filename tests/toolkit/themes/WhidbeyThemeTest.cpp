/*
 * Checks the Whidbey look against fixed colours per Luna scheme: gradients reached through member
 * pointers of the Office 2003 base, single colour-table entries and extra accessors, the classic
 * scheme against a plain Office 2003 theme, and drawing through unique colours. Each case forces a
 * scheme with LunaSchemeOverride and builds a new theme, then calls RefreshMetrics before reading
 * anything. The drawing tests give each table entry a unique colour with GiveUniqueColours, so
 * EntryOf can tell which entry painted a pixel.
 */
#include <gtest/gtest.h>
#include "CTKPColorManager.h"
#include "CTKPWhidbeyTheme.h"
#include "MoreThemesFixture.h"
#include "ThemeFixture.h"

using TKPPaintThemes::CTKPOffice2003Theme;
using TKPPaintThemes::CTKPWhidbeyTheme;

namespace {

struct GradientCase {
    int scheme;
    // Pointer to a gradient accessor of the Office 2003 base; the Whidbey theme derives from it,
    // so the pointer applies to it too.
    const CTKPPaintManagerColorGradient& (CTKPOffice2003Theme::*gradient)() const;
    // Expected colours written as 0xRRGGBB and compared through RgbHex.
    DWORD start, end;
    float factor;
};

TEST(WhidbeyThemeTest, SchemeGradients)
{
    const GradientCase cases[] = {
        {CTKPColorManager::kLunaBlue, &CTKPOffice2003Theme::ToolbarGradient, 0xFAF9F5, 0xC0C0A8, 0.75f},
        {CTKPColorManager::kLunaBlue, &CTKPOffice2003Theme::ExpandButtonGradient, 0xEEEDEA, 0x98987E, 0.75f},
        {CTKPColorManager::kLunaBlue, &CTKPOffice2003Theme::DockGradient, 0xE5E5D7, 0xF4F1E7, 0.5f},
        {CTKPColorManager::kLunaBlue, &CTKPOffice2003Theme::ExpandedItemGradient, 0xCCC7BA, 0xCCC7BA, 0.5f},
        {CTKPColorManager::kLunaBlue, &CTKPOffice2003Theme::GlyphGradient, 0xFAF9F5, 0xC0C0A8, 0.75f},
        {CTKPColorManager::kLunaOlive, &CTKPOffice2003Theme::ToolbarGradient, 0xFAF9F5, 0xC0C0A8, 0.75f},
        {CTKPColorManager::kLunaOlive, &CTKPOffice2003Theme::ExpandButtonGradient, 0xEEEDEA, 0xB0AC9E, 0.75f},
        {CTKPColorManager::kLunaSilver, &CTKPOffice2003Theme::ToolbarGradient, 0xF3F4FA, 0x9997B5, 0.75f},
        {CTKPColorManager::kLunaSilver, &CTKPOffice2003Theme::DockGradient, 0xD7D7E5, 0xF3F3F7, 0.5f},
        {CTKPColorManager::kLunaSilver, &CTKPOffice2003Theme::ExpandedItemGradient, 0xD7D7E2, 0x8583A2, 0.5f},
        {CTKPColorManager::kLunaSilver, &CTKPOffice2003Theme::GlyphGradient, 0xE8E8F1, 0xB0AEC5, 0.5f},
    };
    // Each case gets its own override and theme, so a case never reads colours built under the
    // scheme of an earlier case.
    for (const GradientCase& c : cases) {
        LunaSchemeOverride forced(c.scheme);
        CTKPWhidbeyTheme theme;
        theme.RefreshMetrics();
        const CTKPPaintManagerColorGradient& gradient = (theme.*c.gradient)();
        EXPECT_EQ(RgbHex(c.start), gradient.Start().Effective()) << c.scheme << " " << std::hex << c.start;
        EXPECT_EQ(RgbHex(c.end), gradient.End().Effective()) << c.scheme << " " << std::hex << c.end;
        // EXPECT_FLOAT_EQ compares within a few units in the last place, so a computed factor need
        // not match bit for bit.
        EXPECT_FLOAT_EQ(c.factor, gradient.Factor()) << c.scheme;
        // The classic Office 2003 path, never its Luna palette: buttons keep the flat rules.
        EXPECT_FALSE(theme.IsLuna());
    }
}

TEST(WhidbeyThemeTest, SchemeColours)
{
    const struct {
        int scheme, index;
        DWORD rrggbb;
    } cases[] = {
        {CTKPColorManager::kLunaSilver, 31, 0xFFEEC2}, {CTKPColorManager::kLunaSilver, 32, 0x4B4B6F},
        {CTKPColorManager::kLunaSilver, 37, 0x4B4B6F}, {CTKPColorManager::kLunaSilver, 50, 0x4B4B6F},
        {CTKPColorManager::kLunaSilver, 33, 0xFE803E}, {CTKPColorManager::kLunaSilver, 36, 0xFFC06F},
        {CTKPColorManager::kLunaSilver, 47, 0x000000}, {CTKPColorManager::kLunaSilver, 60, 0x8D8D8D},
        {CTKPColorManager::kLunaSilver, 35, 0x8D8D8D}, {CTKPColorManager::kLunaSilver, 39, 0x6E6D8F},
        {CTKPColorManager::kLunaSilver, 38, 0x545475}, {CTKPColorManager::kLunaSilver, 30, 0xDBDAE4},
        {CTKPColorManager::kLunaSilver, 61, 0x7A7999},
        {CTKPColorManager::kLunaOlive, 31, 0xB6C68D},  {CTKPColorManager::kLunaOlive, 36, 0xB6C68D},
        {CTKPColorManager::kLunaOlive, 33, 0x93A070},  {CTKPColorManager::kLunaOlive, 47, 0xFFFFFF},
    };
    // Colour-table entries are compared one at a time; the scheme and index are streamed so a
    // failing row can be found.
    for (const auto& c : cases) {
        LunaSchemeOverride forced(c.scheme);
        CTKPWhidbeyTheme theme;
        theme.RefreshMetrics();
        EXPECT_EQ(RgbHex(c.rrggbb), theme.GetColor(c.index)) << c.scheme << " colour " << c.index;
    }
    // A silver theme built once more for the values kept outside the colour table.
    LunaSchemeOverride silver(CTKPColorManager::kLunaSilver);
    CTKPWhidbeyTheme theme;
    theme.RefreshMetrics();
    EXPECT_EQ(RgbHex(0xC0C0D3), theme.TearOffColour());
    EXPECT_EQ(RgbHex(0x7A7999), theme.CaptionBackColor().Effective());
    EXPECT_EQ(RgbHex(0x7C7C94), theme.ToolbarEdgeColour());
    EXPECT_EQ(4, theme.BaseTheme());
}

TEST(WhidbeyThemeTest, ClassicSchemeKeepsTheOffice2003ClassicColours)
{
    LunaSchemeOverride classic(CTKPColorManager::kLunaNone);
    CTKPWhidbeyTheme theme;
    CTKPOffice2003Theme office2003;
    theme.RefreshMetrics();
    office2003.RefreshMetrics();
    // Walks every entry from 0 through kLastColorIndex inclusive, so a single differing entry
    // fails the test.
    for (int i = 0; i <= CTKPPaintManager::kLastColorIndex; ++i)
        EXPECT_EQ(office2003.GetColor(i), theme.GetColor(i)) << i;
    EXPECT_EQ(office2003.ToolbarGradient().Start().Effective(), theme.ToolbarGradient().Start().Effective());
    // Only the expand button differs: window blended into face, to the shadow colour.
    EXPECT_EQ(CTKPColorManager::BlendColors(theme.GetColor(COLOR_WINDOW), theme.GetColor(COLOR_3DFACE), 550),
              theme.ExpandButtonGradient().Start().Effective());
    EXPECT_EQ(theme.GetColor(COLOR_3DSHADOW), theme.ExpandButtonGradient().End().Effective());
}

// A separator between two buttons of a docked toolbar: the Office 2003 look adds a highlight line
// (colour 20) beside the separator line (colour 39); Whidbey draws the line alone.
TEST(WhidbeyThemeTest, SeparatorsHaveNoHighlightLine)
{
    LunaSchemeOverride blue(CTKPColorManager::kLunaBlue);
    TestBar bar(CTKPPaintManager::barTypeNormal, CTKPPaintManager::barTop);
    CTKPControlButton button;
    button.SetParent(&bar);
    // The button's left edge is x = 20, so the separator line is looked for at x = 16 and the
    // highlight beside it at x = 17.
    button.SetRect(CRect(20, 2, 42, 24));
    const struct {
        BOOL whidbey;
        int besideLine;
    } rows[] = {{FALSE, 20}, {TRUE, -1}};
    for (const auto& row : rows) {
        // Both looks are handled through the base pointer; each is deleted at the end of its row.
        CTKPOffice2003Theme* theme = row.whidbey ? new CTKPWhidbeyTheme() : new CTKPOffice2003Theme();
        theme->RefreshMetrics();
        // Unique colours are given after RefreshMetrics, so the refresh does not overwrite them.
        GiveUniqueColours(*theme);
        DibCanvas canvas(60, 30);
        theme->DrawCommandBarSeparator(&canvas.Dc(), &bar, &button, TRUE);
        EXPECT_EQ(39, EntryOf(canvas.Pixel(16, 12))) << row.whidbey;
        // -1 means the column beside the line keeps the canvas colour, so no highlight is drawn
        // there.
        EXPECT_EQ(row.besideLine, EntryOf(canvas.Pixel(17, 12))) << row.whidbey;
        delete theme;
    }
}

}  // namespace

namespace {

// Whidbey keeps the flat Office rules in every scheme (its refresh takes the classic path):
// frame and fill entries by state, on toolbars and popup rows alike.
TEST(WhidbeyThemeTest, ButtonStatesFollowTheFlatRules)
{
    // Blue is forced to show that even a Luna scheme keeps the flat rules.
    LunaSchemeOverride blue(CTKPColorManager::kLunaBlue);
    CTKPWhidbeyTheme theme;
    theme.RefreshMetrics();
    // The theme is built once and reused, since DrawRectangle takes every state as an argument.
    GiveUniqueColours(theme);
    const struct {
        const char* what;
        int selected, pressed, enabled, checked, type, position;
        int frame, fill;
    } cases[] = {
        {"hot", 1, 0, 1, 0, 1, 0, 32, 31},
        {"hot and pressed", 1, 1, 1, 0, 1, 0, 50, 33},
        {"checked", 0, 0, 1, 1, 1, 0, 37, 36},
        {"disabled, checked", 0, 0, 0, 1, 1, 0, 58, 36},
        {"popup row, hot", 1, 0, 1, 0, 2, 5, 32, 31},
        {"idle", 0, 0, 1, 0, 1, 0, -1, -1},
    };
    for (const auto& c : cases) {
        // (0, 0) is the frame corner and (20, 11) the middle of the 40 x 22 rectangle; -1 for both
        // means an idle button draws nothing.
        DibCanvas canvas(40, 22);
        theme.DrawRectangle(&canvas.Dc(), CRect(0, 0, 40, 22), c.selected, c.pressed, c.enabled, c.checked, FALSE,
                            c.type, c.position);
        EXPECT_EQ(c.frame, EntryOf(canvas.Pixel(0, 0))) << c.what;
        EXPECT_EQ(c.fill, EntryOf(canvas.Pixel(20, 11))) << c.what;
    }
}

}  // namespace
