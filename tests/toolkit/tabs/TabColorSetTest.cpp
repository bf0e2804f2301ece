/*
 * Tests for the tab colour sets: the base defaults, how each named set picks its colours under a
 * forced Luna scheme or a given appearance, and what the fill routines actually paint. The fixture
 * tests change appearance, colour or position through the paint manager of a TabTestManager and
 * then read the set it currently holds through Colours(), fetched again after each change rather
 * than kept. Painting tests draw into a DibCanvas and sample single pixels. Small expected values
 * are colour table indices read with Effective(), while Resolve and UniqueTableColours::Entry give
 * the colour that an index maps to.
 */
#include <gtest/gtest.h>
#include "CColorSetDefault.h"
#include "CColorSetOffice2003.h"
#include "CColorSetOffice2007.h"
#include "CColorSetVisualStudio.h"
#include "CColorSetWhidbey.h"
#include "CColorSetWinXP.h"
#include "CTKPTabManagerNavigateButton.h"
#include "DibCanvas.h"
#include "TabColourFixture.h"
#include "TabTestManager.h"

using testsupport::DibCanvas;
using ColorSet = CTKPTabPaintManager::CColorSet;

namespace {

// Sentinel meaning no colour. As a base it leaves a line undrawn, and as an override it falls back
// to the base, as the flat-tab test shows.
const COLORREF kNone = ColorSet::kNone;

// The base defaults, seen through a set that adds nothing but a button face.
class BaseColorSet : public ColorSet {
public:
    // The empty override is the only change, so every other member read in BaseDefaults keeps the
    // value the base class assigns.
    void FillNavigateButton(CDC*, CTKPTabManagerNavigateButton*, CRect&) override {}
};

// One row of the defaults table. A pointer-to-member lets a single loop check each colour and name
// it in the failure message.
struct MemberCase {
    const char* name;
    CTKPPaintManagerColor ColorSet::*member;
    COLORREF expected;
};

// Reads the unresolved table indices, so the result does not depend on the system colours of the
// machine running it.
TEST(TabColorSet, BaseDefaults)
{
    static const MemberCase kCases[] = {
        {"frame border", &ColorSet::m_frameBorder, 16}, {"page face", &ColorSet::m_pageFace, 15},
        {"workspace face", &ColorSet::m_workspaceFace, 15}, {"highlight", &ColorSet::m_highlight, 20},
        {"selected face", &ColorSet::m_selectedFace, 15}, {"hot face", &ColorSet::m_hotFace, 15},
        {"pressed face", &ColorSet::m_pressedFace, 15}, {"normal face", &ColorSet::m_normalFace, 15},
        {"text normal", &ColorSet::m_textNormal, 18}, {"text inactive", &ColorSet::m_textInactive, 18},
        {"text selected", &ColorSet::m_textSelected, 18}, {"text hot", &ColorSet::m_textHot, RGB(0, 0, 128)},
        {"text disabled", &ColorSet::m_textDisabled, 17}, {"light edge", &ColorSet::m_lightEdge, 20},
        {"shadow", &ColorSet::m_shadow, 16}, {"dark shadow", &ColorSet::m_darkShadow, 21},
        {"border 2003", &ColorSet::m_border2003, 16}, {"frame 2003", &ColorSet::m_frame2003, 16},
        {"highlight 2003", &ColorSet::m_highlight2003, 15},
        {"second highlight 2003", &ColorSet::m_secondHighlight2003, 15},
    };
    BaseColorSet set;
    // The defaults are only assigned here, so the reads below must come after this call.
    set.RefreshMetrics();
    for (const MemberCase& c : kCases)
        EXPECT_EQ(c.expected, (set.*c.member).Effective()) << c.name;
    // Gradient members expose their two ends separately. Only one end of each is pinned here.
    EXPECT_EQ(15u, set.m_headerFace.Start().Effective());
    EXPECT_EQ(5u, set.m_stateSelectedFace.Start().Effective());
    EXPECT_EQ(13u, set.m_stateSelectedBorder.End().Effective());
    // Six colours per navigation button state. kNone marks slots that the selected state leaves
    // unpainted but the normal state fills.
    static const COLORREF kSelected[6] = {18, 16, 18, kNone, kNone, kNone};
    static const COLORREF kNormal[6] = {18, 16, 18, 5, 16, kNone};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(kSelected[i], set.m_buttonSelected[i].Effective()) << "selected button colour " << i;
        EXPECT_EQ(kNormal[i], set.m_buttonNormal[i].Effective()) << "normal button colour " << i;
    }
}

// Each test gets a fresh tab manager, so changes to appearance, colour, position and options do
// not carry from one test to the next.
class TabColorSetTest : public testing::Test {
protected:
    CTKPTabPaintManager* Pm() { return m_tabs.GetPaintManager(); }
    ColorSet* Colours() { return Pm()->GetColorSet(); }
    TabTestManager m_tabs;
};

TEST_F(TabColorSetTest, DefaultSelectedStateButtonIsHalftoneInASunkenFrame)
{
    // Its Entry values are what the pixels are compared against. The halftone check below relies
    // on the face and highlight entries being different colours.
    UniqueTableColours colours;
    Pm()->SetAppearance(CTKPTabPaintManager::kAppearanceStateButtons);
    Pm()->SetColor(CTKPTabPaintManager::kColorDefault);
    m_tabs.AddTabs({L"a"});
    m_tabs.SetSelectedItem(m_tabs.GetItem(0));
    DibCanvas canvas(40, 30);
    Colours()->FillStateButton(&canvas.Dc(), CRect(0, 0, 40, 30), m_tabs.GetItem(0));
    // a and b are horizontal neighbours and below sits under a. In a checker pattern b and below
    // match, so this proves alternation on both axes.
    const COLORREF a = canvas.Pixel(10, 10), b = canvas.Pixel(11, 10), below = canvas.Pixel(10, 11);
    const COLORREF face = UniqueTableColours::Entry(COLOR_BTNFACE);
    const COLORREF light = UniqueTableColours::Entry(COLOR_BTNHIGHLIGHT);
    // Either phase of the checker is accepted, because which colour lands on (10,10) depends on
    // where the pattern starts.
    EXPECT_TRUE((a == face && b == light) || (a == light && b == face));
    EXPECT_EQ(b, below);   // the pattern alternates along both axes
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_BTNSHADOW), canvas.Pixel(0, 5));       // sunken: shadow top left
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_BTNHIGHLIGHT), canvas.Pixel(39, 5));   // highlight bottom right
}

// No colour is set here, so the separator comes from whatever set the fresh manager holds. The tab
// is not selected, unlike in the previous test.
TEST_F(TabColorSetTest, OtherStateButtonsGetAnEtchedSeparator)
{
    UniqueTableColours colours;
    Pm()->SetAppearance(CTKPTabPaintManager::kAppearanceStateButtons);
    m_tabs.AddTabs({L"a"});
    DibCanvas canvas(40, 30);
    Colours()->FillStateButton(&canvas.Dc(), CRect(0, 0, 40, 30), m_tabs.GetItem(0));
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_BTNSHADOW), canvas.Pixel(38, 15));
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_BTNHIGHLIGHT), canvas.Pixel(39, 15));
    // Column 38 holds the shadow half of the etch at mid height but is still the canvas fill at
    // row 1. The separator therefore stops short of the ends, and (20,15) shows that the face
    // itself is not painted.
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(38, 1));   // kept 2 pixels off the ends
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(20, 15));
}

// Expected resolved colours for one Luna scheme: frame, normal tab face and the two header
// gradient ends.
struct LunaCase {
    int scheme;
    COLORREF frame;
    COLORREF normalFace;
    COLORREF headerStart;
    COLORREF headerEnd;
};

TEST_F(TabColorSetTest, Office2003TakesTheForcedLunaScheme)
{
    static const LunaCase kCases[] = {
        {CTKPColorManager::kLunaBlue, RGB(59, 97, 156), RGB(162, 192, 246), RGB(196, 218, 250), RGB(252, 253, 254)},
        {CTKPColorManager::kLunaOlive, RGB(96, 128, 88), RGB(208, 222, 170), RGB(242, 241, 228), RGB(252, 254, 254)},
        {CTKPColorManager::kLunaSilver, RGB(124, 124, 148), RGB(217, 217, 230), RGB(243, 243, 247), RGB(252, 254, 254)},
    };
    for (const LunaCase& c : kCases) {
        // Forces the scheme for this iteration only. SetColor is called inside the loop so the set
        // picks up each scheme in turn.
        ForcedLuna luna(c.scheme);
        Pm()->SetColor(CTKPTabPaintManager::kColorOffice2003);
        // The cast relies on SetColor(kColorOffice2003) having installed that set; IsLunaColors is
        // only reachable through it.
        auto* set = static_cast<CTKPTabPaintManager::CColorSetOffice2003*>(Colours());
        EXPECT_TRUE(set->IsLunaColors()) << c.scheme;
        EXPECT_EQ(c.frame, ColorSet::Resolve(set->m_frameBorder)) << c.scheme;
        EXPECT_EQ(c.frame, ColorSet::Resolve(set->m_buttonSelected[0])) << c.scheme;
        // Slot 3 of the selected button colours stays unpainted in every scheme, while slot 0
        // takes the frame colour.
        EXPECT_EQ(kNone, ColorSet::Resolve(set->m_buttonSelected[3])) << c.scheme;
        EXPECT_EQ(c.normalFace, ColorSet::Resolve(set->m_normalFace)) << c.scheme;
        EXPECT_EQ(c.headerStart, ColorSet::Resolve(set->m_headerFace.Start())) << c.scheme;
        EXPECT_EQ(c.headerEnd, ColorSet::Resolve(set->m_headerFace.End())) << c.scheme;
        EXPECT_EQ(RGB(255, 194, 115), ColorSet::Resolve(set->m_selectedFace)) << c.scheme;
    }
}

// The first block runs with Luna colours off; the second turns the scheme on again but switches to
// state buttons.
TEST_F(TabColorSetTest, Office2003WithoutLunaDerivesFromTheTableAndStateButtonsKeepAPlainHeader)
{
    UniqueTableColours colours;
    {
        // The TRUE argument leaves the scheme forced but switches Luna colours off, as
        // IsLunaColors confirms below.
        ForcedLuna off(CTKPColorManager::kLunaBlue, TRUE);
        Pm()->SetColor(CTKPTabPaintManager::kColorOffice2003);
        auto* set = static_cast<CTKPTabPaintManager::CColorSetOffice2003*>(Colours());
        EXPECT_FALSE(set->IsLunaColors());
        EXPECT_EQ(UniqueTableColours::Entry(16), ColorSet::Resolve(set->m_frameBorder));
        EXPECT_EQ(UniqueTableColours::Entry(36), ColorSet::Resolve(set->m_hotFace));
        EXPECT_EQ(UniqueTableColours::Entry(15), ColorSet::Resolve(set->m_headerFace.Start()));
        // Without Luna the header end is derived rather than taken from the table: a blend of
        // entries 15 and 5 with weight 205.
        EXPECT_EQ(CTKPColorManager::BlendColors(UniqueTableColours::Entry(15), UniqueTableColours::Entry(5), 205),
                  ColorSet::Resolve(set->m_headerFace.End()));
    }
    // The inner block has ended, so Luna colours are back on here. Even so, state buttons keep the
    // header and auto-hide face at plain table index 15 at both ends.
    ForcedLuna blue(CTKPColorManager::kLunaBlue);
    Pm()->SetAppearance(CTKPTabPaintManager::kAppearanceStateButtons);
    Pm()->SetColor(CTKPTabPaintManager::kColorOffice2003);
    EXPECT_EQ(15u, Colours()->m_headerFace.Start().Effective());
    EXPECT_EQ(15u, Colours()->m_headerFace.End().Effective());
    EXPECT_EQ(15u, Colours()->m_autoHideFace.End().Effective());
}

// Office 2003 tabs: a gradient from a light blend to the face, the hot and pressed tabs in their
// own faces; a hot navigation button gets the Luna gradient in a frame of the button border.
TEST_F(TabColorSetTest, Office2003HotTabsAndButtonsInBlue)
{
    // Hot tracking, a fixed 50-pixel layout and eight tabs make up the setup. The assertion at 300
    // checks that it leaves the right navigation button enabled, so the hot button can be tested.
    ForcedLuna blue(CTKPColorManager::kLunaBlue);
    Pm()->SetAppearance(CTKPTabPaintManager::kAppearancePropertyPage2003);
    Pm()->GetOptions().hotTracking = TRUE;
    Pm()->GetOptions().fixedTabLength = 50;
    Pm()->SetLayout(CTKPTabPaintManager::kLayoutFixed);
    m_tabs.AddTabs({L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"});
    CTKPTabManagerItem* normal = m_tabs.GetItem(0);
    CTKPTabManagerItem* hot = m_tabs.GetItem(1);
    // Hovering the centre of the second tab makes it the highlighted item. Without hot tracking
    // on, the fill would treat it as normal.
    m_tabs.PerformMouseMove(nullptr, hot->GetRect().CenterPoint());
    ASSERT_EQ(hot, m_tabs.GetHighlightedItem());

    DibCanvas canvas(40, 20);
    // FillPropertyButton returns the face it used as well as painting. The bottom row, next to the
    // page, carries that face.
    EXPECT_EQ(RGB(162, 192, 246), Colours()->FillPropertyButton(&canvas.Dc(), CRect(0, 0, 40, 20), normal));
    EXPECT_TRUE(testsupport::Near(RGB(162, 192, 246), canvas.Pixel(20, 19), 8));   // the face at the page side
    // The top row holds the light end of the gradient, a 300-weight blend of the face with white.
    // The tolerance of 8 covers gradient rounding.
    EXPECT_TRUE(testsupport::Near(CTKPColorManager::BlendColors(RGB(162, 192, 246), RGB(255, 255, 255), 300),
                                  canvas.Pixel(20, 0), 8));
    EXPECT_EQ(RGB(255, 240, 201), Colours()->FillPropertyButton(&canvas.Dc(), CRect(0, 0, 40, 20), hot));

    CTKPTabManagerNavigateButton* right = m_tabs.GetNavigateButton(CTKPTabManager::kButtonRight);
    ASSERT_TRUE(right->IsEnabled());
    // Hovering the button, not the tab, is what makes it hot. The hot tab from before no longer
    // matters for this fill.
    m_tabs.PerformMouseMove(nullptr, right->GetRect().CenterPoint());
    ASSERT_TRUE(right->IsHot());
    DibCanvas button(14, 15);
    CRect rect(0, 0, 14, 15);
    // Besides painting the frame and gradient, the fill leaves the DC's text colour set for the
    // glyph, which is checked last.
    Colours()->FillNavigateButton(&button.Dc(), right, rect);
    EXPECT_EQ(RGB(0, 0, 128), button.Pixel(0, 7));                            // frame
    EXPECT_TRUE(testsupport::Near(RGB(255, 242, 200), button.Pixel(7, 1), 8));  // gradient top
    EXPECT_EQ(ColorSet::Resolve(COLOR_BTNTEXT), button.Dc().GetTextColor());
}

TEST_F(TabColorSetTest, Office2007WithoutItsColourTextIsBlueWithLunaOn)
{
    // Even with no Luna scheme forced, the Office 2007 set reports Luna colours and resolves to
    // the blue values.
    ForcedLuna none(CTKPColorManager::kLunaNone);
    Pm()->SetColor(CTKPTabPaintManager::kColorOffice2007);
    auto* set = static_cast<CTKPTabPaintManager::CColorSetOffice2007*>(Colours());
    EXPECT_TRUE(set->IsLunaColors());
    EXPECT_EQ(RGB(59, 97, 156), ColorSet::Resolve(set->m_frameBorder));
    EXPECT_EQ(RGB(162, 192, 246), ColorSet::Resolve(set->m_normalFace));
    EXPECT_EQ(RGB(255, 240, 201), ColorSet::Resolve(set->m_hotFace));
    EXPECT_EQ(RGB(196, 218, 250), ColorSet::Resolve(set->m_headerFace.Start()));
}

TEST_F(TabColorSetTest, WhidbeyTintsBySchemeWhenLunaColoursAreOff)
{
    UniqueTableColours colours;
    // Silver is forced with Luna colours off, so the Whidbey set tints its header and normal face
    // by scheme instead of borrowing the Office 2003 colours.
    ForcedLuna silver(CTKPColorManager::kLunaSilver, TRUE);
    Pm()->SetColor(CTKPTabPaintManager::kColorWhidbey);
    EXPECT_EQ(RGB(238, 238, 238), ColorSet::Resolve(Colours()->m_headerFace.Start()));
    EXPECT_EQ(RGB(245, 245, 248), ColorSet::Resolve(Colours()->m_normalFace));
    EXPECT_EQ(UniqueTableColours::Entry(57), ColorSet::Resolve(Colours()->m_frameBorder));
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_WINDOW), ColorSet::Resolve(Colours()->m_selectedFace));
}

// With Luna colours on, Whidbey resolves the olive frame colour listed in the Office 2003 cases.
TEST_F(TabColorSetTest, WhidbeyWithLunaColoursIsOffice2003)
{
    ForcedLuna olive(CTKPColorManager::kLunaOlive);
    Pm()->SetColor(CTKPTabPaintManager::kColorWhidbey);
    EXPECT_EQ(RGB(96, 128, 88), ColorSet::Resolve(Colours()->m_frameBorder));
}

TEST_F(TabColorSetTest, VisualStudioHeaderIsTheLightFaceExceptForExcelAndStateButtons)
{
    static const struct { int appearance; COLORREF header; COLORREF text; } kCases[] = {
        {CTKPTabPaintManager::kAppearanceFlat, 48, 18},
        {CTKPTabPaintManager::kAppearanceVisualStudio, 48, 49},
        {CTKPTabPaintManager::kAppearanceExcel, 15, 18},
        {CTKPTabPaintManager::kAppearanceStateButtons, 15, 18},
    };
    // Only the appearance changes, yet the colour must already be the Visual Studio set, so the
    // appearance alone selects it.
    for (const auto& c : kCases) {
        Pm()->SetAppearance(c.appearance);
        ASSERT_EQ(CTKPTabPaintManager::kColorVisualStudio, Pm()->GetColor());
        EXPECT_EQ(c.header, Colours()->m_headerFace.Start().Effective()) << c.appearance;
        EXPECT_EQ(c.text, Colours()->m_textNormal.Effective()) << c.appearance;
    }
}

// The Excel rule of the default set: white normal tabs, face-coloured selected tab, black frame.
TEST_F(TabColorSetTest, DefaultColoursForExcelTabs)
{
    // The appearance is set before the colour, so the Excel rule applies when the default set is
    // chosen.
    Pm()->SetAppearance(CTKPTabPaintManager::kAppearanceExcel);
    Pm()->SetColor(CTKPTabPaintManager::kColorDefault);
    EXPECT_EQ(15u, Colours()->m_selectedFace.Effective());
    EXPECT_EQ(5u, Colours()->m_normalFace.Effective());
    EXPECT_EQ(18u, Colours()->m_frameBorder.Effective());
}

// Overrides win over the standard colour, -1 as an override falls back to it, and -1 as the
// standard colour leaves the line out: seen on a flat tab's frame.
TEST_F(TabColorSetTest, OverridesAndSkippedLinesOnAFlatTab)
{
    UniqueTableColours colours;
    Pm()->SetAppearance(CTKPTabPaintManager::kAppearanceFlat);
    m_tabs.AddTabs({L""});
    CTKPTabManagerItem* item = m_tabs.GetItem(0);
    item->SetRect(CRect(10, 10, 50, 30));
    // A 40 by 20 tab at (10,10): (10,20) lies on the left edge, (30,10) on the top edge and
    // (30,20) inside the face.
    static const struct { COLORREF standard; COLORREF override; COLORREF expected; } kCases[] = {
        {16, kNone, UniqueTableColours::Entry(16)},
        {16, RGB(200, 10, 10), RGB(200, 10, 10)},
        {kNone, kNone, UniqueTableColours::Entry(COLOR_BTNFACE)},   // no frame: the face shows
    };
    for (const auto& c : kCases) {
        Colours()->m_frameBorder.SetBase(c.standard);
        Colours()->m_frameBorder.SetOverride(c.override);
        DibCanvas canvas(60, 40);
        Pm()->GetAppearanceSet()->DrawSingleButton(&canvas.Dc(), item);
        EXPECT_EQ(c.expected, canvas.Pixel(10, 20)) << "left edge";
        EXPECT_EQ(c.expected, canvas.Pixel(30, 10)) << "top edge";
        EXPECT_EQ(UniqueTableColours::Entry(COLOR_BTNFACE), canvas.Pixel(30, 20)) << "face";
    }
    // Clears the override left by the last case.
    Colours()->m_frameBorder.SetOverride(kNone);
}

TEST_F(TabColorSetTest, HeaderGradientRunsFromThePageSideByPosition)
{
    // Each row names the pixel where the first gradient colour should appear: the page-facing side
    // for each position, which moves to the opposite side when the gradient is inverted.
    static const struct { int position; BOOL invert; POINT startPixel; } kCases[] = {
        {CTKPTabManager::kPositionTop, FALSE, {20, 0}},
        {CTKPTabManager::kPositionBottom, FALSE, {20, 39}},
        {CTKPTabManager::kPositionLeft, FALSE, {0, 20}},
        {CTKPTabManager::kPositionRight, FALSE, {39, 20}},
        {CTKPTabManager::kPositionTop, TRUE, {20, 39}},
    };
    Pm()->SetColor(CTKPTabPaintManager::kColorDefault);
    for (const auto& c : kCases) {
        Pm()->SetPosition(c.position);
        Pm()->GetOptions().invertGradient = c.invert;
        // Set on every pass, so each case starts from a known red-to-blue header whatever the
        // position change did to the set.
        Colours()->m_headerFace.SetBaseColors(RGB(255, 0, 0), RGB(0, 0, 255));
        DibCanvas canvas(40, 40);
        Colours()->FillHeader(&canvas.Dc(), CRect(0, 0, 40, 40), &m_tabs);
        // Only the starting end is checked, with a tolerance of 16 because the edge pixel may
        // already be a step into the gradient.
        EXPECT_TRUE(testsupport::Near(RGB(255, 0, 0), canvas.Pixel(c.startPixel.x, c.startPixel.y), 16))
            << "position " << c.position << " invert " << c.invert;
    }
}

// Under a visual style the tab is the style's part, turned for other positions; without one the
// default set's colours and edges stand.
TEST_F(TabColorSetTest, WindowsXPTabsComeFromTheVisualStyleWhenOneIsActive)
{
    UniqueTableColours colours;
    Pm()->SetColor(CTKPTabPaintManager::kColorWinXP);
    auto* set = static_cast<CTKPTabPaintManager::CColorSetWinXP*>(Colours());
    m_tabs.AddTabs({L"", L"", L""});
    CTKPTabManagerItem* middle = m_tabs.GetItem(1);
    // The outcome depends on the machine. Without an active visual style the test checks the
    // default colours and returns, so the theme checks below run only when one is active.
    if (!set->IsAppThemed()) {
        DibCanvas canvas(40, 30);
        const COLORREF face = set->FillPropertyButton(&canvas.Dc(), CRect(0, 0, 40, 30), middle);
        EXPECT_EQ(UniqueTableColours::Entry(COLOR_BTNFACE), face);
        EXPECT_EQ(face, canvas.Pixel(20, 15));
        EXPECT_EQ(20u, set->m_lightEdge.Effective());
        return;
    }
    // Under a style the set drops its own edges and gives hot text the normal text colour, since
    // the style's part supplies them.
    EXPECT_EQ(kNone, set->m_lightEdge.Effective());
    EXPECT_EQ(kNone, set->m_darkShadow.Effective());
    EXPECT_EQ(set->m_textNormal.Effective(), set->m_textHot.Effective());

    DibCanvas top(40, 31);
    set->FillPropertyButton(&top.Dc(), CRect(0, 0, 40, 30), middle);
    Pm()->SetPosition(CTKPTabManager::kPositionLeft);
    DibCanvas left(31, 40);
    set->FillPropertyButton(&left.Dc(), CRect(0, 0, 30, 40), middle);
    Pm()->SetPosition(CTKPTabManager::kPositionBottom);
    DibCanvas bottom(40, 31);
    // The bottom rect starts at row 1 of a 31-row canvas, so row 30 - y of the bottom tab lines up
    // with row y of the top tab.
    set->FillPropertyButton(&bottom.Dc(), CRect(0, 1, 40, 31), middle);

    EXPECT_EQ(DibCanvas::kDefaultFill, top.Pixel(0, 15));     // one pixel in at each end
    EXPECT_NE(DibCanvas::kDefaultFill, top.Pixel(20, 15));
    int compared = 0;
    // y takes 11 values from 0 to 30 and x takes 13 from 1 to 37, so 143 points are compared. x
    // skips the outermost columns, which stay unpainted.
    for (int y = 0; y < 31; y += 3) {
        for (int x = 1; x < 39; x += 3) {
            EXPECT_EQ(top.Pixel(x, y), left.Pixel(y, x)) << "transposed at " << x << "," << y;
            EXPECT_EQ(top.Pixel(x, y), bottom.Pixel(x, 30 - y)) << "mirrored at " << x << "," << y;
            ++compared;
        }
    }
    // Guards against the loops being cut short: 143 comparisons are expected.
    EXPECT_GT(compared, 100);
}

} // namespace
