/*
 * Checks the default look: converting 0xRRGGBB literals to COLORREFs, the factory handing out the
 * default theme for any id, and the global paint manager falling back to it. It also checks
 * constructor defaults, and table-driven paints and metrics on m_theme that are read back by
 * colour-table entry from a DibCanvas. Factory-made managers are freed through the Released
 * deleter. Tests that draw with a null DC use only the returned size.
 */
#include <gtest/gtest.h>
#include <memory>
#include "ThemeFixture.h"
#include "TKPThemeColor.h"

using TKPPaintThemes::CTKPDefaultTheme;

namespace {

// Initial canvas colour; a pixel still equal to it was left unpainted.
const COLORREF kCanvas = RGB(1, 2, 3);
// Short names for the two bar types the tables mix; popup bars in the tables sit at position 5.
constexpr int kPopupType = CTKPPaintManager::barTypePopup;
constexpr int kNormalType = CTKPPaintManager::barTypeNormal;

// unique_ptr deleter that releases factory-made paint managers with InternalRelease rather than
// delete.
struct Released {
    void operator()(CTKPPaintManager* pm) const { pm->InternalRelease(); }
};

}  // namespace

// RgbHex swaps red and blue into COLORREF order, so 0xFFEEC2 becomes RGB(0xFF, 0xEE, 0xC2), whose
// value is 0xC2EEFF.
TEST(ThemeColours, HexLiteralsBecomeColorRefs)
{
    const struct {
        DWORD hex;
        COLORREF colour;
    } cases[] = {
        {0xFFEEC2, RGB(0xFF, 0xEE, 0xC2)},
        {0x000080, RGB(0, 0, 0x80)},
        {0x800000, RGB(0x80, 0, 0)},
        {0x123456, RGB(0x12, 0x34, 0x56)},
        {0x000000, RGB(0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.colour, RgbHex(c.hex)) << std::hex << c.hex;
    // Also checked at compile time, so RgbHex has to stay usable in constant expressions.
    static_assert(RgbHex(0xFF0000) == 0x0000FF, "red lands in the low byte");
}

// Once the default theme is registered, any id, including negative ones, yields a CTKPDefaultTheme
// with base theme 0 that keeps the requested id.
TEST(DefaultThemeFactory, RegisteredDefaultThemeServesUnknownIds)
{
    TKPPaintThemes::RegisterDefaultTheme();
    const struct {
        int id;
    } cases[] = {{0}, {3}, {6}, {9}, {-4}};
    for (const auto& c : cases) {
        std::unique_ptr<CTKPPaintManager, Released> pm(CreatePaintTheme(c.id));
        ASSERT_NE(nullptr, pm) << c.id;
        EXPECT_EQ(0, pm->BaseTheme()) << c.id;
        EXPECT_EQ(c.id, pm->GetThemeId()) << c.id;
        EXPECT_NE(nullptr, dynamic_cast<CTKPDefaultTheme*>(pm.get())) << c.id;
    }
}

// Releasing first makes GetGlobalPaintManager build a new one. The last release leaves no global
// manager behind for later tests.
TEST(DefaultThemeFactory, GlobalPaintManagerIsTheDefaultThemeUntilOneIsInstalled)
{
    TKPPaintThemes::RegisterDefaultTheme();
    ReleaseGlobalPaintManager();
    CTKPPaintManager* pm = GetGlobalPaintManager();
    ASSERT_NE(nullptr, pm);
    EXPECT_EQ(0, pm->BaseTheme());
    EXPECT_GT(pm->GetLineHeight(), 0) << "installed with its metrics";
    ReleaseGlobalPaintManager();
}

// A freshly constructed default theme has icon fading and shadows off and uses button text in
// popups.
TEST(DefaultTheme, ConstructorTurnsFadingAndShadowsOff)
{
    CTKPDefaultTheme theme;
    EXPECT_FALSE(theme.m_fadedIcons);
    EXPECT_FALSE(theme.m_iconShadows);
    EXPECT_EQ(COLOR_BTNTEXT, theme.GetPopupTextColorIndex());
}

// After RefreshMetrics, the effective caption colours equal the active-caption and caption-text
// system colours.
TEST_F(ThemeTest, RefreshTakesCaptionColoursFromTheActiveCaption)
{
    CTKPDefaultTheme theme;
    theme.RefreshMetrics();
    EXPECT_EQ(theme.GetColor(COLOR_ACTIVECAPTION), theme.CaptionBackColor().Effective());
    EXPECT_EQ(theme.GetColor(COLOR_CAPTIONTEXT), theme.CaptionTextColor().Effective());
}

// In popups, disabled wins over hot and gives grey text, and hot alone gives highlight text.
// Toolbars and menu bars give grey text when disabled and button text otherwise, hot included.
TEST_F(ThemeTest, RectangleTextColourTable)
{
    const struct {
        const char* what;
        int selected, enabled, barType, barPosition;
        int index;
    } cases[] = {
        {"popup, disabled", 0, 0, kPopupType, 5, COLOR_GRAYTEXT},
        {"popup, disabled and hot", 1, 0, kPopupType, 5, COLOR_GRAYTEXT},
        {"popup, hot", 1, 1, kPopupType, 5, COLOR_HIGHLIGHTTEXT},
        {"popup, other", 0, 1, kPopupType, 5, COLOR_BTNTEXT},
        {"toolbar, disabled", 0, 0, kNormalType, 0, COLOR_GRAYTEXT},
        {"toolbar at position 5", 0, 1, kNormalType, 5, COLOR_BTNTEXT},
        {"toolbar, hot", 1, 1, kNormalType, 0, COLOR_BTNTEXT},
        {"menu bar", 0, 1, CTKPPaintManager::barTypeMenuBar, 0, COLOR_BTNTEXT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Entry(c.index), m_theme.GetRectangleTextColor(c.selected, 0, c.enabled, 0, FALSE, c.barType,
                                                                c.barPosition))
            << c.what;
}

// Frame top-left, frame bottom-right and centre of a 16 x 16 state rectangle at (2, 2).
TEST_F(ThemeTest, RectangleByStateTable)
{
    // Popup bars turn the frame and centre to highlight when hot or pressed. Other bars draw a
    // raised frame for hot or pressed alone, and a sunken one for hot and pressed, a drop-down
    // press (pressed 2), popped up or checked; their centre always gives -1.
    constexpr int kShadow = COLOR_BTNSHADOW, kLight = COLOR_BTNHIGHLIGHT, kSel = COLOR_HIGHLIGHT;
    // When disabled, only keyboard selection (selected 2) and checked keep the sunken frame; mouse
    // selection (1) draws nothing.
    const struct {
        const char* what;
        int selected, pressed, enabled, checked;
        BOOL popuped;
        int barType;
        int topLeft, bottomRight, centre;
    } cases[] = {
        {"popup hot", 1, 0, 1, 0, FALSE, kPopupType, kSel, kSel, kSel},
        {"popup pressed", 0, 1, 1, 0, FALSE, kPopupType, kSel, kSel, kSel},
        {"popup idle", 0, 0, 1, 0, FALSE, kPopupType, -1, -1, -1},
        {"hot", 1, 0, 1, 0, FALSE, kNormalType, kLight, kShadow, -1},
        {"pressed only", 0, 1, 1, 0, FALSE, kNormalType, kLight, kShadow, -1},
        {"hot and pressed", 1, 1, 1, 0, FALSE, kNormalType, kShadow, kLight, -1},
        {"drop-down press", 0, 2, 1, 0, FALSE, kNormalType, kShadow, kLight, -1},
        {"popped up", 0, 0, 1, 0, TRUE, kNormalType, kShadow, kLight, -1},
        {"idle", 0, 0, 1, 0, FALSE, kNormalType, -1, -1, -1},
        {"checked hot", 1, 0, 1, 1, FALSE, kNormalType, kShadow, kLight, -1},
        {"disabled idle", 0, 0, 0, 0, FALSE, kNormalType, -1, -1, -1},
        {"disabled, keyboard selected", 2, 0, 0, 0, FALSE, kNormalType, kShadow, kLight, -1},
        {"disabled, mouse selected", 1, 0, 0, 0, FALSE, kNormalType, -1, -1, -1},
        {"disabled checked", 0, 0, 0, 1, FALSE, kNormalType, kShadow, kLight, -1},
    };
    for (const auto& c : cases) {
        DibCanvas canvas(20, 20, kCanvas);
        m_theme.DrawRectangle(&canvas.Dc(), CRect(2, 2, 18, 18), c.selected, c.pressed, c.enabled, c.checked, c.popuped,
                              c.barType, 0);
        EXPECT_EQ(c.topLeft, EntryOf(canvas.Pixel(2, 2))) << c.what;
        EXPECT_EQ(c.bottomRight, EntryOf(canvas.Pixel(17, 17))) << c.what;
        EXPECT_EQ(c.centre, EntryOf(canvas.Pixel(10, 10))) << c.what;
        EXPECT_EQ(kCanvas, canvas.Pixel(1, 1)) << c.what << ": nothing outside";
    }
}

// A checked button that is neither hot nor pressed: face and highlight alternate inside a sunken frame.
TEST_F(ThemeTest, CheckedIdleButtonIsDithered)
{
    DibCanvas canvas(20, 20, kCanvas);
    m_theme.DrawRectangle(&canvas.Dc(), CRect(2, 2, 18, 18), 0, 0, 1, 1, FALSE, kNormalType, 0);
    EXPECT_EQ(COLOR_BTNSHADOW, EntryOf(canvas.Pixel(2, 2)));
    EXPECT_EQ(COLOR_BTNHIGHLIGHT, EntryOf(canvas.Pixel(17, 17)));
    // The dither may start on either colour, so the test only asserts that horizontal neighbours
    // differ and diagonal ones match.
    const int a = EntryOf(canvas.Pixel(8, 8)), b = EntryOf(canvas.Pixel(9, 8)), c = EntryOf(canvas.Pixel(9, 9));
    EXPECT_TRUE((a == COLOR_BTNFACE && b == COLOR_BTNHIGHLIGHT) || (a == COLOR_BTNHIGHLIGHT && b == COLOR_BTNFACE))
        << a << " " << b;
    EXPECT_EQ(a, c) << "diagonal neighbours match";
}

// Popup bars get 3-pixel borders and 8-pixel separators. Docked toolbars get 2 and 6 whether
// horizontal or on the left (position 2).
TEST_F(ThemeTest, BordersSeparatorsAndImageSizes)
{
    TestBar popup(kPopupType, 5), toolbar(kNormalType, 0), left(kNormalType, 2);
    EXPECT_EQ(CRect(3, 3, 3, 3), m_theme.GetCommandBarBorders(&popup));
    EXPECT_EQ(CRect(2, 2, 2, 2), m_theme.GetCommandBarBorders(&toolbar));
    EXPECT_EQ(CRect(2, 2, 2, 2), m_theme.GetCommandBarBorders(&left));

    CTKPControlButton control;
    EXPECT_EQ(CSize(8, 8), m_theme.DrawCommandBarSeparator(nullptr, &popup, &control, FALSE));
    EXPECT_EQ(CSize(6, 6), m_theme.DrawCommandBarSeparator(nullptr, &toolbar, &control, FALSE));
    EXPECT_EQ(CSize(6, 6), m_theme.DrawCommandBarSeparator(nullptr, &left, &control, FALSE));

    const struct {
        int lineHeight;
        CSize icon;
        CSize image;
    } images[] = {
        {19, CSize(16, 16), CSize(20, 20)}, {24, CSize(16, 16), CSize(24, 24)}, {20, CSize(32, 24), CSize(36, 28)},
    };
    for (const auto& c : images)
        EXPECT_EQ(c.image, CTKPDefaultTheme::PopupImageSize(c.lineHeight, c.icon)) << c.lineHeight;
    EXPECT_EQ(CTKPDefaultTheme::PopupImageSize(m_theme.GetLineHeight(), CSize(16, 16)),
              m_theme.GetPopupBarImageSize(&popup));
}

// Positions 0 and 1 reserve 6 pixels across, positions 2 and 3 reserve 8 down, and a popup
// reserves nothing.
TEST_F(ThemeTest, GripperReservationsByPosition)
{
    const struct {
        int position;
        CSize reservation;
    } cases[] = {{0, CSize(6, 0)}, {1, CSize(6, 0)}, {2, CSize(0, 8)}, {3, CSize(0, 8)}};
    for (const auto& c : cases) {
        TestBar bar(kNormalType, c.position);
        EXPECT_EQ(c.reservation, m_theme.DrawFloatingBarCaption(nullptr, &bar, FALSE)) << c.position;
    }
    TestBar popup(kPopupType, 5);
    EXPECT_EQ(CSize(0, 0), m_theme.DrawFloatingBarCaption(nullptr, &popup, FALSE));
}

// The width is always 6. The height is 22 up to line height 18, then line height plus 4, so 19
// gives 23 and 30 gives 34.
TEST_F(ThemeTest, DialogGripperHeightFollowsTheLineFrom18)
{
    const struct {
        int lineHeight;
        CSize size;
    } cases[] = {{0, CSize(6, 22)}, {17, CSize(6, 22)}, {18, CSize(6, 22)}, {19, CSize(6, 23)}, {30, CSize(6, 34)}};
    for (const auto& c : cases)
        EXPECT_EQ(c.size, CTKPDefaultTheme::DialogGripperSize(c.lineHeight)) << c.lineHeight;
}

// A selected strip fills with the active caption colour, otherwise the inactive one. Row 7 of the
// 8-row rect stays canvas. The returned size is 0 x 8 either way, even for a null DC and an empty
// rect.
TEST_F(ThemeTest, TearOffStripFillsWithTheCaptionColourOfItsState)
{
    const struct {
        BOOL selected;
        int fill;
    } cases[] = {{TRUE, COLOR_ACTIVECAPTION}, {FALSE, COLOR_INACTIVECAPTION}};
    for (const auto& c : cases) {
        DibCanvas canvas(30, 10, kCanvas);
        EXPECT_EQ(CSize(0, 8), m_theme.DrawTearOffGripper(&canvas.Dc(), CRect(0, 0, 30, 8), c.selected, TRUE));
        EXPECT_EQ(c.fill, EntryOf(canvas.Pixel(15, 3)));
        EXPECT_EQ(kCanvas, canvas.Pixel(15, 7)) << "one pixel short at the bottom";
    }
    EXPECT_EQ(CSize(0, 8), m_theme.DrawTearOffGripper(nullptr, CRect(), FALSE, FALSE));
}

// The popup position leaves the rect alone. A popup-type parent elsewhere narrows it by 1 on each
// side. A horizontal toolbar widens it by 1 on each side, and a vertical one lengthens it by 1 at
// top and bottom.
TEST_F(ThemeTest, ExcludeRectangleByParent)
{
    const struct {
        const char* what;
        int barType, position;
        BOOL vertical;
        CRect adjusted;
    } cases[] = {
        {"popup position", kPopupType, 5, FALSE, CRect(10, 10, 50, 30)},
        {"popup-type parent", kPopupType, 0, FALSE, CRect(11, 10, 49, 30)},
        {"horizontal toolbar", kNormalType, 0, FALSE, CRect(9, 10, 51, 30)},
        {"vertical toolbar", kNormalType, 2, TRUE, CRect(10, 9, 50, 31)},
    };
    for (const auto& c : cases) {
        TestBar bar(c.barType, c.position);
        CTKPControlButton control;
        // The adjustment follows the control's parent bar, so each case gives the control its own
        // bar.
        control.SetParent(&bar);
        CRect rect(10, 10, 50, 30);
        m_theme.AdjustExcludeRect(rect, &control, c.vertical);
        EXPECT_EQ(c.adjusted, rect) << c.what;
    }
}
