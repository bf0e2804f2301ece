/*
 * Tests for the ribbon paint theme: fixed colour-table entries, fonts rebuilt from the ribbon
 * metrics and the custom face name, and pixel checks of popup, separator and status-bar pieces
 * drawn on an offscreen DibCanvas. The RibbonThemeDrawTest fixture creates a theme and refreshes
 * its metrics before each test, then releases it afterwards. StatusBarPicturesTest adds a hidden
 * STATIC window that stands in for a status bar. Store objects are created on the stack before the
 * refresh or draw call they must affect, and they go away at the end of their scope. The static
 * helpers StatusBarLightRight, ComboFieldLook and EditFieldLook are checked by tables without a
 * fixture.
 */
#include <gtest/gtest.h>
#include <memory>
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPPopupBar.h"
#include "CTKPRibbonTheme.h"
#include "DibCanvas.h"
#include "MoreThemesFixture.h"
#include "OsVersionInfo.h"
#include "TKWindowHelpers.h"

using TKPPaintThemes::CTKPRibbonTheme;
using testsupport::DibCanvas;

namespace {

// Dark and light lines of the engraved edges and separators, as the checks below expect them.
const COLORREF kDark = RGB(197, 198, 197);
const COLORREF kLight = RGB(245, 245, 245);
// Flat fill of the popup icon column, and also both ends of the glyph gradient.
const COLORREF kBand = RGB(233, 238, 238);

// A ribbon theme with its metrics refreshed; released with the fixture.
class RibbonThemeDrawTest : public ::testing::Test {
protected:
    // RefreshMetrics runs before any getter is used; tests that change a setting call it again
    // themselves.
    void SetUp() override
    {
        m_theme = new CTKPRibbonTheme();
        m_theme->RefreshMetrics();
    }
    // Releases the theme made in SetUp, both for this fixture and for StatusBarPicturesTest.
    void TearDown() override { m_theme->InternalRelease(); }

    // If GetObjectW fails, the zero-initialised structure is returned, so a bad handle shows up as
    // a failed expectation rather than stray memory.
    static LOGFONTW FontOf(CFont& font)
    {
        LOGFONTW lf = {};
        ::GetObjectW(font.GetSafeHandle(), sizeof(lf), &lf);
        return lf;
    }

    CTKPRibbonTheme* m_theme = nullptr;
};

TEST_F(RibbonThemeDrawTest, FixedMenuColoursHoldWithAndWithoutTheStoreText)
{
    // Two passes: first with no store, then with StoreOnThemeModule alive, to show that these
    // entries are the same either way.
    for (bool withText : {false, true}) {
        std::unique_ptr<StoreOnThemeModule> store;
        if (withText)
            store = std::make_unique<StoreOnThemeModule>();
        // Refreshed after the store is (or isn't) created, so the values read below belong to this
        // pass.
        m_theme->RefreshMetrics();
        // Colour-table indices paired with the value each must hold in both passes.
        const struct { int index; COLORREF colour; } kCases[] = {
            {35, RGB(167, 167, 167)}, {58, RGB(134, 134, 134)}, {41, RGB(250, 250, 250)}, {42, RGB(0, 0, 0)},
        };
        for (const auto& c : kCases)
            EXPECT_EQ(c.colour, m_theme->GetColor(c.index)) << "entry " << c.index << " text " << withText;
        // Both gradient ends resolve to kBand, so the glyph gradient is flat.
        EXPECT_EQ(kBand, m_theme->GlyphGradient().Start().Effective()) << withText;
        EXPECT_EQ(kBand, m_theme->GlyphGradient().End().Effective()) << withText;
    }
}

TEST_F(RibbonThemeDrawTest, ControlStatusAndSmallCaptionFontsAreRebuiltFromTheRibbonFont)
{
    // Stops the test unless the reported OS is XP or later.
    ASSERT_TRUE(tkp::GetOsVersionInfo().IsWinXPOrLater());
    NONCLIENTMETRICSW nonClient = {};
    // Read from the same metrics source the paint manager uses, so face names can be compared
    // directly.
    CTKPPaintManager::MetricsSource::Current().NonClientMetrics(&nonClient);
    // The icon and status fonts are expected to take this height rather than the system font
    // height.
    const int height = m_theme->GetRibbonMetrics().logFontHeight;

    const LOGFONTW regular = FontOf(m_theme->GetIconFont().Font());
    const LOGFONTW bold = FontOf(m_theme->GetIconBoldFont().Font());
    // The regular and bold icon fonts share height and face and differ only in weight: 400 and
    // 700.
    const struct { const char* name; LOGFONTW lf; LONG weight; } kControls[] = {
        {"regular", regular, 400}, {"bold", bold, 700},
    };
    for (const auto& c : kControls) {
        EXPECT_EQ(height, c.lf.lfHeight) << c.name;
        EXPECT_EQ(c.weight, c.lf.lfWeight) << c.name;
        // The icon fonts take the menu font's face, even though the custom face is switched on by
        // default (see the next test).
        EXPECT_STREQ(nonClient.lfMenuFont.lfFaceName, c.lf.lfFaceName) << c.name;
    }
    const LOGFONTW status = FontOf(m_theme->GetStatusFont().Font());
    EXPECT_EQ(height, status.lfHeight);
    EXPECT_EQ(6, status.lfQuality);
    // The small-caption font keeps the system small-caption face and has its own quality value,
    // distinct from the status font's.
    const LOGFONTW smallCaption = FontOf(m_theme->GetSmallCaptionFont().Font());
    EXPECT_EQ(5, smallCaption.lfQuality);
    EXPECT_STREQ(nonClient.lfSmCaptionFont.lfFaceName, smallCaption.lfFaceName);
}

// The ribbon's own font and the status font take the custom face, "Segoe UI" from the start,
// when it is on and installed; otherwise the menu and status fonts' faces.
TEST_F(RibbonThemeDrawTest, TheCustomFaceGoesToTheRibbonAndStatusFontsWhenInstalled)
{
    EXPECT_EQ(CString(L"Segoe UI"), m_theme->GetCustomFaceName());
    EXPECT_TRUE(m_theme->IsCustomFaceNameUsed());
    NONCLIENTMETRICSW nonClient = {};
    CTKPPaintManager::MetricsSource::Current().NonClientMetrics(&nonClient);
    // An installed face other than the system's own, so that the result tells them apart.
    CString installed;
    // The first candidate that is installed and differs from both the menu and status faces wins.
    // This means a pass cannot come from a fallback to a system face.
    for (LPCWSTR candidate : {L"Tahoma", L"Marlett", L"Symbol", L"Courier New", L"Wingdings", L"Arial"}) {
        if (installed.IsEmpty() && IsFontFaceInstalled(candidate) &&
            lstrcmpiW(candidate, nonClient.lfMenuFont.lfFaceName) != 0 &&
            lstrcmpiW(candidate, nonClient.lfStatusFont.lfFaceName) != 0)
            installed = candidate;
    }
    // Without such a face, the custom face and the fallback could not be told apart.
    ASSERT_FALSE(installed.IsEmpty());
    const struct {
        const char* name;
        LPCWSTR face;
        BOOL use;
        LPCWSTR groupFace;   // expected face of the group-caption font
        LPCWSTR statusFace;
    } kCases[] = {
        {"installed and on", installed, TRUE, installed, installed},
        {"installed but off", installed, FALSE, nonClient.lfMenuFont.lfFaceName, nonClient.lfStatusFont.lfFaceName},
        {"not installed", L"No Such Face 7", TRUE, nonClient.lfMenuFont.lfFaceName, nonClient.lfStatusFont.lfFaceName},
    };
    // All cases run on one theme in turn, so each sets both the face and the switch before
    // refreshing. For example, "No Such Face 7" with the switch on still falls back to the menu
    // and status faces.
    for (const auto& c : kCases) {
        m_theme->SetCustomFaceName(c.face);
        m_theme->UseCustomFaceName(c.use);
        m_theme->RefreshMetrics();
        EXPECT_STREQ(c.groupFace, FontOf(m_theme->GetGroupCaptionFont()).lfFaceName) << c.name;
        EXPECT_STREQ(c.statusFace, FontOf(m_theme->GetStatusFont().Font()).lfFaceName) << c.name;
    }
}

TEST_F(RibbonThemeDrawTest, AnApplicationControlFontSurvivesARefresh)
{
    // Starts from the current regular icon font and changes only its height.
    LOGFONTW custom = FontOf(m_theme->GetIconFont().Font());
    custom.lfHeight = -31;
    // A font set by the application must outlive RefreshMetrics. The bold icon font, which was not
    // set, is still rebuilt from the ribbon height.
    m_theme->GetIconFont().SetCustomFont(custom);
    m_theme->RefreshMetrics();
    EXPECT_EQ(-31, FontOf(m_theme->GetIconFont().Font()).lfHeight);
    EXPECT_EQ(m_theme->GetRibbonMetrics().logFontHeight, FontOf(m_theme->GetIconBoldFont().Font()).lfHeight);
}

TEST_F(RibbonThemeDrawTest, PopupIconColumnIsAFlatBandWithAnEngravedEdge)
{
    DibCanvas canvas(40, 10);
    // Column from x 0 to 30: band from 0 to 28, dark line at 29, light line at 30 (just past the
    // width), and the canvas untouched from 31 on.
    m_theme->DrawPopupBarGripper(&canvas.Dc(), 0, 0, 30, 10, FALSE);
    const struct { int x; COLORREF colour; } kCases[] = {
        {0, kBand}, {28, kBand}, {29, kDark}, {30, kLight}, {31, DibCanvas::kDefaultFill},
    };
    // Each column is checked on the top and bottom rows, so it spans the full height.
    for (const auto& c : kCases)
        for (int y : {0, 9})
            EXPECT_EQ(c.colour, canvas.Pixel(c.x, y)) << c.x << "," << y;

    // The expanded-items column keeps the inherited drawing.
    DibCanvas expanded(40, 10);
    // With the expanded flag set, x 29 is not the dark edge.
    m_theme->DrawPopupBarGripper(&expanded.Dc(), 0, 0, 30, 10, TRUE);
    EXPECT_NE(kDark, expanded.Pixel(29, 5));
}

TEST_F(RibbonThemeDrawTest, PopupLabelIsAStripWithABottomLine)
{
    DibCanvas canvas(40, 12);
    // Rect 5..35 by 0..10: entry 56 fills rows 0 to 8, and row 9 is the dark bottom line from x 5
    // to 34. Nothing at x 35 or y 10 is painted.
    m_theme->FillPopupLabel(&canvas.Dc(), CRect(5, 0, 35, 10));
    EXPECT_EQ(m_theme->GetColor(56), canvas.Pixel(20, 0));
    EXPECT_EQ(m_theme->GetColor(56), canvas.Pixel(20, 8));
    EXPECT_EQ(kDark, canvas.Pixel(5, 9));
    EXPECT_EQ(kDark, canvas.Pixel(34, 9));
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(35, 9));
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(20, 10));
}

TEST_F(RibbonThemeDrawTest, PopupSeparatorsByLayout)
{
    // A popup bar with no parent and one control gives the theme a layout to measure.
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(nullptr);
    CTKPControl* control = popup->GetControls()->AddControl(new CTKPControl(), 501, L"Item");
    // Horizontal separator lines start after the icon column plus the theme's text indent.
    const int textLeft = m_theme->GetPopupBarGripperWidth(popup) + m_theme->m_popupTextIndent;

    // A control on its own line: two lines above it, after the icon column.
    DibCanvas lines(120, 50);
    control->SetRect(CRect(0, 20, 100, 42));
    // On its own line, a control whose top is 20 gets a dark line at y 18 and a light line at y
    // 19, from textLeft to x 99. The returned size is 2 by 2.
    EXPECT_EQ(CSize(2, 2), m_theme->DrawCommandBarSeparator(&lines.Dc(), popup, control, TRUE));
    const struct { int x, y; COLORREF colour; } kLineCases[] = {
        {textLeft, 18, kDark}, {99, 18, kDark}, {textLeft, 19, kLight}, {99, 19, kLight},
        {textLeft - 1, 18, DibCanvas::kDefaultFill}, {100, 18, DibCanvas::kDefaultFill},
        {50, 17, DibCanvas::kDefaultFill}, {50, 20, DibCanvas::kDefaultFill},
    };
    for (const auto& c : kLineCases)
        EXPECT_EQ(c.colour, lines.Pixel(c.x, c.y)) << c.x << "," << c.y;

    // A control laid out beside another in a row: one vertical line 2 pixels left of it.
    DibCanvas row(120, 50);
    // A row rect wider than the control places it beside another item. The separator turns
    // vertical at x 48 and spans the control's rows 20 to 41.
    control->SetRowRect(CRect(0, 20, 100, 42));
    control->SetRect(CRect(50, 20, 100, 42));
    m_theme->DrawCommandBarSeparator(&row.Dc(), popup, control, TRUE);
    const struct { int x, y; COLORREF colour; } kRowCases[] = {
        {48, 20, kDark}, {48, 41, kDark}, {48, 42, DibCanvas::kDefaultFill}, {49, 30, DibCanvas::kDefaultFill},
        {60, 18, DibCanvas::kDefaultFill},
    };
    for (const auto& c : kRowCases)
        EXPECT_EQ(c.colour, row.Pixel(c.x, c.y)) << c.x << "," << c.y;
    popup->InternalRelease();
}

// Case 1: no pane (-1) gives 200 - 3 = 197. Case 2: a first pane ending at 120 gives 117. Case 3:
// 0 gives -3, with no clamping at zero.
TEST(RibbonThemeStatusBarTest, LightPartEndsThreePixelsBeforeTheFirstPane)
{
    const struct { int width, firstPaneRight, expected; } kCases[] = {
        {200, -1, 197}, {200, 120, 117}, {200, 0, -3},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.expected, CTKPRibbonTheme::StatusBarLightRight(c.width, c.firstPaneRight)) << c.firstPaneRight;
}

// A plain child window standing in for a status bar without panes.
class StatusBarPicturesTest : public RibbonThemeDrawTest {
protected:
    void SetUp() override
    {
        RibbonThemeDrawTest::SetUp();
        // A hidden STATIC popup window of 200 by 22 with no panes, matching the canvas size, so
        // the divider falls at 197.
        ASSERT_TRUE(m_bar.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 200, 22), nullptr, 0));
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        RibbonThemeDrawTest::TearDown();
    }
    CWnd m_bar;
};

TEST_F(StatusBarPicturesTest, LightDividerAndDarkPartsFromTheStore)
{
    // The store must be alive while FillStatusBar runs.
    StoreOnThemeModule store;
    DibCanvas canvas(200, 22);
    m_theme->FillStatusBar(&canvas.Dc(), &m_bar);
    // The divider starts at 197: its highlight, then its shadow line.
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(197, 11));
    EXPECT_EQ(RGB(111, 145, 193), canvas.Pixel(198, 11));
    // Gradient pixels are compared with a tolerance of 6 rather than exactly.
    EXPECT_TRUE(testsupport::Near(RGB(221, 236, 254), canvas.Pixel(10, 0), 6)) << std::hex << canvas.Pixel(10, 0);
    EXPECT_TRUE(testsupport::Near(RGB(193, 217, 247), canvas.Pixel(100, 21), 6)) << std::hex << canvas.Pixel(100, 21);
    // No pixel of the bar keeps the canvas fill.
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, 200, 22), DibCanvas::kDefaultFill));
}

TEST_F(StatusBarPicturesTest, WithoutPicturesTheOfficeStatusBarIsDrawn)
{
    // With this store in place, x 198 does not carry the divider's shadow colour. That pixel
    // equals one far to the left in the same row, so no divider is drawn there.
    StoreOnThisProgram store;
    DibCanvas canvas(200, 22);
    m_theme->FillStatusBar(&canvas.Dc(), &m_bar);
    EXPECT_NE(RGB(111, 145, 193), canvas.Pixel(198, 11));
    EXPECT_EQ(canvas.Pixel(10, 11), canvas.Pixel(198, 11));
}

TEST_F(RibbonThemeDrawTest, GripperPictureSitsFourPixelsAboveTheBottom)
{
    StoreOnThemeModule store;
    DibCanvas canvas(40, 30);
    // In a 40 by 30 rect, the lowest dot is at (37, 23) and its highlight at (39, 25). Rows 26 to
    // 29, the last four, hold no dot.
    m_theme->DrawStatusBarGripper(&canvas.Dc(), CRect(0, 0, 40, 30));
    const COLORREF dot = RGB(86, 125, 176);
    EXPECT_EQ(dot, canvas.Pixel(37, 23));                       // lowest right dot
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(39, 25));        // its highlight
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(28, 14));   // the key colour stays out
    EXPECT_EQ(0, canvas.Count(CRect(0, 26, 40, 30), dot));
    // No magenta pixel anywhere in the rect.
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, 40, 30), RGB(255, 0, 255)));
}

TEST(RibbonThemeFieldTest, ComboBoxFieldByState)
{
    // Only these two fills are named; the other fill, frame and drop values are compared as plain
    // numbers.
    const int kRibbon = CTKPRibbonTheme::kFillRibbonEdit, kNoFill = CTKPRibbonTheme::kFillNone;
    // Precedence runs disabled, then focused, then selected. The popup flag only matters when the
    // field is enabled, unfocused and unselected, where it picks no fill instead of the ribbon
    // edit fill. The frame is 53 in every case.
    const struct { BOOL enabled, focused, selected, popup; int fill, frame, drop; } kCases[] = {
        {FALSE, TRUE, TRUE, FALSE, 15, 53, 4},  // disabled wins over everything
        {TRUE, TRUE, FALSE, FALSE, 5, 53, 3},   // edit focus
        {TRUE, TRUE, TRUE, TRUE, 5, 53, 3},
        {TRUE, FALSE, TRUE, FALSE, 5, 53, 2},   // selected
        {TRUE, FALSE, FALSE, FALSE, kRibbon, 53, 0},
        {TRUE, FALSE, FALSE, TRUE, kNoFill, 53, 0},
    };
    for (const auto& c : kCases) {
        const CTKPRibbonTheme::FieldLook look = CTKPRibbonTheme::ComboFieldLook(c.enabled, c.focused, c.selected, c.popup);
        EXPECT_EQ(c.fill, look.fill) << c.enabled << c.focused << c.selected << c.popup;
        EXPECT_EQ(c.frame, look.frame) << c.enabled << c.focused << c.selected << c.popup;
        EXPECT_EQ(c.drop, look.dropState) << c.enabled << c.focused << c.selected << c.popup;
    }
}

TEST(RibbonThemeFieldTest, EditFieldAndTextColourByState)
{
    const int kRibbon = CTKPRibbonTheme::kFillRibbonEdit, kNoFill = CTKPRibbonTheme::kFillNone;
    // Disabled always gives fill 15. Its frame is 32 only when selected, and its text is 35 only
    // in a popup. When enabled, selection gives fill 5 with text 46, or 45 in a popup. Unselected
    // gives no fill with text 44 in a popup, or the ribbon fill with text 46 outside one.
    const struct { BOOL enabled, selected, popup; int fill, frame, text; } kCases[] = {
        {FALSE, TRUE, FALSE, 15, 32, 60}, {FALSE, FALSE, FALSE, 15, 53, 60}, {FALSE, FALSE, TRUE, 15, 53, 35},
        {TRUE, TRUE, FALSE, 5, 53, 46},   {TRUE, TRUE, TRUE, 5, 53, 45},     {TRUE, FALSE, TRUE, kNoFill, 53, 44},
        {TRUE, FALSE, FALSE, kRibbon, 53, 46},
    };
    for (const auto& c : kCases) {
        const CTKPRibbonTheme::FieldLook look = CTKPRibbonTheme::EditFieldLook(c.enabled, c.selected, c.popup);
        EXPECT_EQ(c.fill, look.fill) << c.enabled << c.selected << c.popup;
        EXPECT_EQ(c.frame, look.frame) << c.enabled << c.selected << c.popup;
        EXPECT_EQ(c.text, CTKPRibbonTheme::EditTextColorIndex(c.enabled, c.selected, c.popup))
            << c.enabled << c.selected << c.popup;
    }
}

}  // namespace
