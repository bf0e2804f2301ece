// The colour table: accessors, blending and contrast arithmetic, the refresh for pinned
// palettes, and the Luna schemes through a fake UxTheme.
#include <gtest/gtest.h>
#include "CTKPColorManager.h"
#include "FakeSystemColours.h"
#include "FakeUxTheme.h"

namespace {

// UxTheme inactive, so a refresh sees no Luna scheme whatever the system has.
struct NoVisualStyle : FakeUxTheme {
    // Both flags are cleared, so the refresh treats the theme as neither active nor applied to the
    // application.
    NoVisualStyle() { themeActive = false; appThemed = false; }
};

// One expected table value: the entry index and the colour ColorByIndex must return for it.
struct Entry {
    int index;
    COLORREF colour;
};

} // namespace

TEST(CTKPColorManagerTest, ColorByIndexAnswersEntriesAndPassesLiteralColours)
{
    // The fakes are declared before the manager, and the table is checked without a RefreshColors
    // call, so construction already reads colours through them.
    FakeSystemColours palette(FakeSystemColours::Classic());
    NoVisualStyle style;
    CTKPColorManager manager;

    // Indices up to 62 are table entries (0 and 62 hold 0 here). 63 and above are returned as
    // literal colours, so 63 comes back as 63.
    struct Case { DWORD index; COLORREF expected; } const cases[] = {
        {0, 0}, {COLOR_BTNFACE, 0xC0C0C0}, {62, 0}, {63, 63}, {0xFFFFFF, 0xFFFFFF}, {0x123456, 0x123456},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, manager.ColorByIndex(c.index)) << "index " << c.index;

    manager.SetOverrideColor(0, 0x00FF00);
    manager.SetOverrideColor(62, 0x0000FF);
    EXPECT_EQ(0x00FF00u, manager.ColorByIndex(0));
    EXPECT_EQ(0x0000FFu, manager.ColorByIndex(62));
    manager.RefreshColors();
    EXPECT_EQ(0x00FF00u, manager.ColorByIndex(0)) << "overrides survive a refresh";
    // Setting -1 removes the override, and the entry falls back to its table value, 0.
    manager.SetOverrideColor(0, static_cast<COLORREF>(-1));
    EXPECT_EQ(0u, manager.ColorByIndex(0)) << "-1 removes the override";
}

TEST(CTKPColorManagerTest, BlendColorsDivisorDependsOnWeight)
{
    // Bytes are rounded to nearest. With weight 100: R = (0x80*100 + 0x60*900) / 1000 = 99.2,
    // giving 0x63; G = (64*100 + 160*900) / 1000 = 150.4, giving 0x96. Weight 0 gives the second
    // colour.
    struct Case { int weight; COLORREF expected; } const cases[] = {
        {99, 0x224180},   // divisor 100: 99 % of the first colour
        {100, 0xB09663},  // divisor 1000: 10 %
        {165, 0xA69065},
        {215, 0x9E8B67},
        {0, 0xC0A060},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CTKPColorManager::BlendColors(0x204080, 0xC0A060, c.weight)) << "weight " << c.weight;
    // The high byte of 0xFFFFFFFF must not leak into the result.
    EXPECT_EQ(0xFFFFFFu, CTKPColorManager::BlendColors(0xFFFFFF, 0xFFFFFFFF, 500)) << "result stays 24-bit";
}

TEST(CTKPColorManagerTest, ContrastArithmetic)
{
    // White is bright, so the threshold is taken as given: 100 weighted units from white along
    // the grey line is 0xC5C5C5, whether black is moved toward white or a light grey pushed away.
    EXPECT_EQ(0xC5C5C5u, CTKPColorManager::MoveTowardColor(0xFFFFFF, 0x000000, 100));
    EXPECT_EQ(0xC5C5C5u, CTKPColorManager::EnsureContrast(0xFFFFFF, 0xF0F0F0, 100));
    // Black is dark: the threshold doubles and the colour is pushed toward white.
    EXPECT_EQ(0x3A3A3Au, CTKPColorManager::EnsureContrast(0x000000, 0x101010, 50));

    // 0xC4 and 0xC6 bracket the 0xC5C5C5 threshold point above, so the boundary here agrees with
    // MoveTowardColor.
    EXPECT_TRUE(CTKPColorManager::ColorsDiffer(0xFFFFFF, 0xC4C4C4, 100));
    EXPECT_FALSE(CTKPColorManager::ColorsDiffer(0xFFFFFF, 0xC6C6C6, 100));
    // The same distance is not enough next to a dark colour.
    EXPECT_TRUE(CTKPColorManager::ColorsDiffer(0x000000, 0x3B3B3B, 50));
    EXPECT_FALSE(CTKPColorManager::ColorsDiffer(0x000000, 0x393939, 50));
}

TEST(CTKPColorManagerTest, EnsureContrastFarFromTheLineStaysDefined)
{
    // Yellow lies further from the line through red than the threshold: no point of the line is
    // exactly that far, and the nearest one (red itself) is the answer, not a square root of a
    // negative number.
    EXPECT_EQ(0x0000FFu, CTKPColorManager::EnsureContrast(0x00FFFF, 0x0000FF, 30));
}

TEST(CTKPColorManagerTest, RefreshWithClassicPaletteGivesGoldenTable)
{
    FakeSystemColours palette(FakeSystemColours::Classic());
    NoVisualStyle style;
    CTKPColorManager manager;

    // These values pin the refresh arithmetic for the classic palette with no visual style;
    // changing any blend or contrast helper moves them.
    static const Entry kGolden[] = {
        {22, 0xCFCFCF}, {30, 0xCACACA}, {31, 0xD1ADAD}, {32, 0x800000}, {33, 0xC08080}, {34, 0x9C8181},
        {35, 0xA6A6A6}, {36, 0xD7CBCB}, {37, 0x800000}, {38, 0x999999}, {39, 0xA6A6A6}, {40, 0x8D8D8D},
        {41, 0xF6F6F6}, {42, 0xBABABA}, {43, 0x666666}, {44, 0x000000}, {45, 0x000000}, {46, 0x000000},
        {47, 0xFFFFFF}, {48, 0xE3E3E3}, {49, 0x555555}, {50, 0x800000}, {51, 0xC0C0C0}, {52, 0x808080},
        {53, 0xCACACA}, {54, 0x808080}, {55, 0xC0C0C0}, {56, 0xC0C0C0}, {57, 0x808080}, {58, 0x8D8D8D},
        {59, 0x000000}, {60, 0x8D8D8D}, {61, 0x6D6D6D}, {62, 0x000000},
    };
    for (const Entry& e : kGolden)
        EXPECT_EQ(e.colour, manager.ColorByIndex(e.index)) << "entry " << e.index;

    EXPECT_EQ(CTKPColorManager::kLunaNone, manager.GetDetectedLunaScheme());
    struct Gradient { int n; COLORREF start, end; } const kGradients[] = {
        {1, 0x808080, 0x808080}, {2, 0xC0C0C0, 0xF1F1F1}, {3, 0xC0C0C0, 0x808080}, {4, 0xF2F2F2, 0xC0C0C0},
        {5, 0xF6F6F6, 0xC4C4C4}, {6, 0xE6E6E6, 0xBDBDBD}, {7, 0xF5F5F5, 0xE5E5E5},
    };
    for (const Gradient& g : kGradients) {
        EXPECT_EQ(g.start, manager.SchemeGradient(g.n).Start().Effective()) << "G" << g.n;
        EXPECT_EQ(g.end, manager.SchemeGradient(g.n).End().Effective()) << "G" << g.n;
        EXPECT_FLOAT_EQ(0.5f, manager.SchemeGradient(g.n).Factor());
    }
    struct Fixed { int n; COLORREF start, end; } const kFixed[] = {
        {1, 0x8CD5FF, 0x55ADFF}, {2, 0x4B8EFE, 0x8BCFFF}, {3, 0xC8F2FF, 0x97D4FF},
    };
    for (const Fixed& f : kFixed) {
        EXPECT_EQ(f.start, manager.FixedGradient(f.n).Start().Effective()) << "F" << f.n;
        EXPECT_EQ(f.end, manager.FixedGradient(f.n).End().Effective()) << "F" << f.n;
        EXPECT_FLOAT_EQ(0.5f, manager.FixedGradient(f.n).Factor());
    }
}

TEST(CTKPColorManagerTest, RefreshWithLunaBluePaletteGivesGoldenTable)
{
    FakeSystemColours palette(FakeSystemColours::LunaBlue());
    // The theme's border colour shows up unchanged as entry 57.
    FakeUxTheme style;   // blue Luna, TREEVIEW border 0xB99D7F
    CTKPColorManager manager;

    static const Entry kGolden[] = {
        {30, 0xDEEDEF}, {31, 0xEED2C1}, {33, 0xE2B598}, {35, 0xC5C2B8}, {36, 0xE8E6E1}, {38, 0xB1BCBF},
        {40, 0xA3B1B4}, {41, 0xF9FCFC}, {43, 0x7A868A}, {47, 0x494949}, {48, 0xE9FBFF}, {49, 0x727E81},
        {54, 0x962D00}, {57, 0xB99D7F}, {61, 0x828F92},
    };
    for (const Entry& e : kGolden)
        EXPECT_EQ(e.colour, manager.ColorByIndex(e.index)) << "entry " << e.index;
}

TEST(CTKPColorManagerTest, BlackButtonFaceGivesFixedHighlightAndShadow)
{
    auto colours = FakeSystemColours::Classic();
    colours[COLOR_BTNFACE] = 0;
    FakeSystemColours palette(colours);
    NoVisualStyle style;
    CTKPColorManager manager;
    // With a black button face, entries 48 and 49 take the fixed values 0x232323 and 0x7F7F7F.
    EXPECT_EQ(0x232323u, manager.ColorByIndex(48));
    EXPECT_EQ(0x7F7F7Fu, manager.ColorByIndex(49));
}

TEST(CTKPColorManagerTest, LowColourDisplayKeepsDefaultsAndSolidGradients)
{
    // The second argument gives an 8-bit display, under which the defaults below hold and
    // gradients 2 and 4 are solid 0xC0C0C0.
    FakeSystemColours palette(FakeSystemColours::Classic(), 8);
    FakeUxTheme style;   // an active Luna style does not count on 256 colours
    CTKPColorManager manager;

    EXPECT_EQ(CTKPColorManager::kLunaNone, manager.GetDetectedLunaScheme());
    static const Entry kDefaults[] = {
        {30, 0xC0C0C0}, {31, 0xFFFFFF}, {32, 0x800000}, {33, 0x800000}, {34, 0x808080}, {35, 0x808080},
        {36, 0xFFFFFF}, {41, 0xFFFFFF}, {44, 0}, {47, 0xFFFFFF}, {48, 0x808080}, {49, 0xFFFFFF},
        {53, 0xC0C0C0}, {57, 0x808080}, {58, 0x808080}, {59, 0}, {61, 0x808080}, {22, 0xC0C0C0},
    };
    for (const Entry& e : kDefaults)
        EXPECT_EQ(e.colour, manager.ColorByIndex(e.index)) << "entry " << e.index;
    for (int n : {2, 4}) {
        EXPECT_EQ(0xC0C0C0u, manager.SchemeGradient(n).Start().Effective()) << "G" << n;
        EXPECT_EQ(0xC0C0C0u, manager.SchemeGradient(n).End().Effective()) << "G" << n;
    }
    EXPECT_TRUE(CTKPColorManager::IsLowColorDisplay());
}

TEST(CTKPColorManagerTest, EachLunaSchemeSetsItsGradientsAndEntry54)
{
    struct Gradient { COLORREF start, end; float factor; };
    struct Scheme { const wchar_t* colourName; int scheme; COLORREF entry54; Gradient g[7]; } const kSchemes[] = {
        {L"NormalColor", 1, 0x962D00,
         {{0xD68759, 0x962D00, 0.5f}, {0xF5BE9E, 0xFADAC4, 0.5f}, {0xD68759, 0x962D00, 0.5f},
          {0xFEECDD, 0xE2A981, 0.75f}, {0xFFEFE3, 0xE4AD87, 0.5f}, {0xF6DDCB, 0xDCA179, 0.5f},
          {0xFFEFE3, 0xE7B593, 0.5f}}},
        {L"HomeStead", 2, 0x588060,
         {{0x82C0AF, 0x447A63, 0.5f}, {0xA7D9D9, 0xE4F1F2, 0.5f}, {0x6F8E78, 0x435B49, 0.5f},
          {0xDEF7F4, 0x91C6B7, 0.3f}, {0xEDFFFF, 0x92C7B8, 0.3f}, {0xD1E6E6, 0x78B4A4, 0.3f},
          {0xD5F0EC, 0x9FCEC2, 0.5f}}},
        {L"Metallic", 3, 0x947C7C,
         {{0xBFA7A8, 0x916F70, 0.5f}, {0xE5D7D7, 0xF7F3F3, 0.5f}, {0xBFA7A8, 0x977677, 0.5f},
          {0xFFF9F9, 0xB79B9C, 0.75f}, {0xFFF9F9, 0xB99D9F, 0.75f}, {0xE2D7D7, 0x9E7E80, 0.75f},
          {0xF1E7E9, 0xCDB9BA, 0.5f}}},
    };
    FakeSystemColours palette(FakeSystemColours::LunaBlue());
    FakeUxTheme style;
    for (const Scheme& s : kSchemes) {
        SCOPED_TRACE(testing::Message() << "scheme " << s.scheme);
        // The colour name is set before a new manager is built, since detection happens at
        // construction.
        style.colourName = s.colourName;
        CTKPColorManager manager;
        EXPECT_EQ(s.scheme, manager.GetDetectedLunaScheme());
        EXPECT_EQ(s.scheme, manager.GetCurrentLunaScheme());
        EXPECT_EQ(s.entry54, manager.ColorByIndex(54));
        for (int n = 1; n <= 7; ++n) {
            EXPECT_EQ(s.g[n - 1].start, manager.SchemeGradient(n).Start().Effective()) << "G" << n;
            EXPECT_EQ(s.g[n - 1].end, manager.SchemeGradient(n).End().Effective()) << "G" << n;
            EXPECT_FLOAT_EQ(s.g[n - 1].factor, manager.SchemeGradient(n).Factor()) << "G" << n;
        }
    }
}

TEST(CTKPColorManagerTest, LunaDetectionNeedsLunaFileAndKnownColour)
{
    // Upper- and lower-case names both match. A file named Luna with another extension and
    // directory still counts. Another theme file, an unknown colour name or an inactive theme
    // gives 0.
    struct Case { const wchar_t* file; const wchar_t* colour; bool active; int expected; } const cases[] = {
        {L"C:\\Themes\\Luna\\LUNA.MSSTYLES", L"metallic", true, 3},
        {L"C:\\Skins\\Office\\Luna.tkskin", L"HomeStead", true, 2},
        {L"C:\\Themes\\Royale\\Royale.msstyles", L"NormalColor", true, 0},
        {L"C:\\Themes\\Luna\\Luna.msstyles", L"Sapphire", true, 0},
        {L"C:\\Themes\\Luna\\Luna.msstyles", L"NormalColor", false, 0},
    };
    FakeSystemColours palette(FakeSystemColours::LunaBlue());
    FakeUxTheme style;
    for (const Case& c : cases) {
        style.fileName = c.file;
        style.colourName = c.colour;
        style.themeActive = c.active;
        CTKPColorManager manager;
        EXPECT_EQ(c.expected, manager.GetDetectedLunaScheme()) << "file " << testing::PrintToString(std::wstring(c.file));
    }
}

TEST(CTKPColorManagerTest, LunaDisabledFlagForcesSchemeNone)
{
    FakeSystemColours palette(FakeSystemColours::Classic());
    FakeUxTheme style;
    CTKPColorManager manager;
    ASSERT_EQ(CTKPColorManager::kLunaBlue, manager.GetDetectedLunaScheme());
    manager.SetLunaColorsDisabled(TRUE);
    manager.RefreshColors();
    EXPECT_TRUE(manager.IsLunaColorsDisabled());
    // Disabling keeps the detected scheme but builds the table without it. Entry 54 and gradients
    // 1 and 2 then equal the classic values.
    EXPECT_EQ(CTKPColorManager::kLunaBlue, manager.GetDetectedLunaScheme());
    EXPECT_EQ(0x808080u, manager.ColorByIndex(54)) << "no scheme colour";
    EXPECT_EQ(0x808080u, manager.SchemeGradient(1).Start().Effective());
    EXPECT_EQ(0xF1F1F1u, manager.SchemeGradient(2).End().Effective());
}

TEST(CTKPColorManagerTest, ForcedSchemeOverridesDetectedOne)
{
    FakeSystemColours palette(FakeSystemColours::Classic());
    NoVisualStyle style;
    CTKPColorManager manager;
    EXPECT_EQ(0, manager.GetCurrentLunaScheme());
    manager.SetForcedLunaScheme(CTKPColorManager::kLunaSilver);
    // Forcing changes only the current scheme; kFollowSystem returns to the detected one.
    EXPECT_EQ(3, manager.GetCurrentLunaScheme());
    EXPECT_EQ(0, manager.GetDetectedLunaScheme());
    manager.SetForcedLunaScheme(CTKPColorManager::kFollowSystem);
    EXPECT_EQ(0, manager.GetCurrentLunaScheme());
}

TEST(CTKPColorManagerTest, ThemeBorderColourOnlyWhenAppThemed)
{
    FakeSystemColours palette(FakeSystemColours::Classic());
    FakeUxTheme style;
    style.appThemed = false;
    CTKPColorManager manager;
    // With the application not themed, entry 57 is 0x808080 even though the theme is active. The
    // TREEVIEW class is still opened, and the handle counts must balance.
    EXPECT_EQ(0x808080u, manager.ColorByIndex(57));
    EXPECT_EQ(L"TREEVIEW", style.lastClass);
    EXPECT_EQ(style.opened, style.closed) << "the refresh's wrapper closes what it opened";
}

TEST(CTKPPaintManagerColorGradientTest, ConstructorsAndCopies)
{
    CTKPPaintManagerColorGradient none;
    EXPECT_EQ(CTKPPaintManagerColor::kNone, none.Start().Effective());
    EXPECT_FLOAT_EQ(0.5f, none.Factor());

    CTKPPaintManagerColorGradient source(0x112233, 0x445566, 0.75f);
    source.End().SetOverride(0x778899);
    CTKPPaintManagerColorGradient copy(0x000001);
    copy.Start().SetOverride(0x000002);
    // Effective colours become the target's bases, so the source's End override 0x778899 becomes
    // End's base. The target's own overrides stay, and the factor is copied.
    copy.CopyEffectiveColors(source);
    EXPECT_EQ(0x112233u, copy.Start().Base());
    EXPECT_EQ(0x778899u, copy.End().Base());
    EXPECT_EQ(0x000002u, copy.Start().Effective()) << "overrides stay untouched";
    EXPECT_FLOAT_EQ(0.75f, copy.Factor());
    copy.SetBaseColor(0xABCDEF);
    EXPECT_EQ(0xABCDEFu, copy.End().Base());
    // SetBaseColor also resets the factor to 0.5.
    EXPECT_FLOAT_EQ(0.5f, copy.Factor());
}

TEST(CTKPPaintManagerColorGradientTest, SerializeRoundTripsInFixedLayout)
{
    CTKPPaintManagerColorGradient stored(0x112233, 0x445566, 0.75f);
    stored.End().SetOverride(0x778899);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        stored.Serialize(ar);
    }
    ASSERT_EQ(20u, file.GetLength()) << "four colours and a float";
    file.SeekToBegin();
    DWORD words[5] = {};
    file.Read(words, sizeof(words));
    EXPECT_EQ(0x112233u, words[0]);
    // The words are Start base, Start override, End base, End override; kNone is written as
    // 0xFFFFFFFF, and the float follows.
    EXPECT_EQ(0xFFFFFFFFu, words[1]);
    EXPECT_EQ(0x445566u, words[2]);
    EXPECT_EQ(0x778899u, words[3]);

    file.SeekToBegin();
    CTKPPaintManagerColorGradient loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(0x112233u, loaded.Start().Base());
    // Reading 0xFFFFFFFF back gives kNone, so a cleared override survives the round trip.
    EXPECT_EQ(CTKPPaintManagerColor::kNone, loaded.Start().Override());
    EXPECT_EQ(0x778899u, loaded.End().Effective());
    EXPECT_FLOAT_EQ(0.75f, loaded.Factor());
}
