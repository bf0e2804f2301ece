/*
 * Tests for the tab paint manager's appearance sets: header margins, button draw rectangles,
 * default colour sets and row gaps for each appearance; how choosing an appearance replaces the
 * colour set; the Visio bar layout; and pixel checks of single tab buttons drawn onto a DibCanvas.
 * The fixture owns a TabTestManager whose paint manager is given a Tahoma font of height -11.
 * SetAppearance switches the appearance, refreshes the appearance and colour metrics, and then
 * repositions the tabs, in that order, before any rect is read. Colour fixtures such as
 * UniqueTableColours and ForcedLuna are created before the refresh or draw they must affect.
 */
#include <gtest/gtest.h>
#include "CAppearanceSetPropertyPage.h"
#include "CAppearanceSetPropertyPage2003.h"
#include "CColorSetDefault.h"
#include "CColorSetOffice2003.h"
#include "CColorSetVisualStudio.h"
#include "DibCanvas.h"
#include "TabColourFixture.h"
#include "TabTestManager.h"

using testsupport::DibCanvas;

namespace {

class TabAppearanceSetTest : public testing::Test {
protected:
    void SetUp() override
    {
        LOGFONTW font = {};
        font.lfHeight = -11;
        lstrcpyW(font.lfFaceName, L"Tahoma");
        Pm()->SetFontIndirect(&font, FALSE);
        // Refreshed after the font is set, so the first test sees metrics built from it.
        Pm()->GetAppearanceSet()->RefreshMetrics();
    }
    CTKPTabPaintManager* Pm() { return m_tabs.GetPaintManager(); }
    // Refreshing both metric sets before Reposition means the item and client rects read
    // afterwards follow the new appearance.
    void SetAppearance(int code)
    {
        Pm()->SetAppearance(code);
        Pm()->GetAppearanceSet()->RefreshMetrics();
        Pm()->GetColorSet()->RefreshMetrics();
        m_tabs.Reposition();
    }

    TabTestManager m_tabs;
};

struct SetCase {
    // Appearance code passed to SetAppearance.
    int appearance;
    CRect marginWithoutRow;   // the header margin before the row-height share
    int rowShareLeft;         // parts of the row height added: 2 = whole, 1 = half, 0 = none
    int rowShareRight;
    CRect drawRect;           // for a tab at (10, 0, 60, 20)
    // Colour-set code the appearance picks by default, which the paint manager then reports.
    int colourCode;
    // Expected GetRowGap value.
    int rowGap;
};

TEST_F(TabAppearanceSetTest, EachSetGivesItsMarginsDrawRectangleAndColours)
{
    static const SetCase kCases[] = {
        {CTKPTabPaintManager::kAppearancePropertyPage, CRect(2, 3, 6, 0), 0, 0, CRect(8, -2, 62, 22), 1, -2},
        {CTKPTabPaintManager::kAppearancePropertyPageSelected, CRect(2, 3, 6, 0), 0, 0, CRect(8, -2, 62, 22), 1, -2},
        {CTKPTabPaintManager::kAppearancePropertyPageFlat, CRect(2, 2, 4, 0), 0, 0, CRect(10, 0, 60, 20), 1, -2},
        {CTKPTabPaintManager::kAppearancePropertyPage2003, CRect(2, 3, 6, 0), 2, 0, CRect(-10, 0, 62, 20), 4, -2},
        {CTKPTabPaintManager::kAppearanceStateButtons, CRect(2, 2, 4, 2), 0, 0, CRect(10, 0, 60, 20), 2, 0},
        {CTKPTabPaintManager::kAppearanceVisualStudio, CRect(4, 2, 4, 0), 0, 0, CRect(10, 0, 60, 20), 2, -2},
        {CTKPTabPaintManager::kAppearanceFlat, CRect(2, 2, 4, 0), 0, 0, CRect(10, 0, 60, 20), 2, -2},
        {CTKPTabPaintManager::kAppearanceExcel, CRect(2, 3, 2, 0), 1, 1, CRect(0, 0, 70, 20), 2, -2},
        {CTKPTabPaintManager::kAppearanceVisio, CRect(0, 0, 0, 0), 0, 0, CRect(10, 0, 60, 20), 1, -2},
        {CTKPTabPaintManager::kAppearanceVisualStudio2005, CRect(2, 3, 6, 0), 1, 0, CRect(0, 0, 70, 20), 4, -2},
    };
    // One tab is reused for every case.
    m_tabs.AddTabs({L"a"});
    CTKPTabManagerItem* item = m_tabs.GetItem(0);
    for (const SetCase& c : kCases) {
        SetAppearance(c.appearance);
        CTKPTabPaintManager::CAppearanceSet* set = Pm()->GetAppearanceSet();
        const int row = set->GetRowHeight();
        CRect margin = c.marginWithoutRow;
        // Worked example: PropertyPage2003 has a left share of 2, so its left margin is 2 plus the
        // whole row height. Excel has shares of 1 and 1, so it adds half the row height to each
        // side.
        margin.left += c.rowShareLeft == 2 ? row : c.rowShareLeft == 1 ? row / 2 : 0;
        margin.right += c.rowShareRight == 1 ? row / 2 : 0;
        // Reset on each pass, because the draw rect is computed from the item rect. For instance,
        // PropertyPage turns (10, 0, 60, 20) into (8, -2, 62, 22).
        item->SetRect(CRect(10, 0, 60, 20));
        EXPECT_EQ(margin, set->GetHeaderMargin()) << "appearance " << c.appearance;
        EXPECT_EQ(c.drawRect, set->GetButtonDrawRect(item)) << "appearance " << c.appearance;
        EXPECT_EQ(c.colourCode, set->GetDefaultColorSet()) << "appearance " << c.appearance;
        // The colour set the appearance chooses is the one the paint manager then uses.
        EXPECT_EQ(c.colourCode, Pm()->GetColor()) << "appearance " << c.appearance;
        EXPECT_EQ(c.rowGap, set->GetRowGap()) << "appearance " << c.appearance;
    }
}

TEST_F(TabAppearanceSetTest, ChoosingAnAppearanceReplacesAColourChosenBefore)
{
    Pm()->SetColor(CTKPTabPaintManager::kColorWhidbey);
    // The Office 2003 appearance replaces the Whidbey colour chosen just before with its own set.
    Pm()->SetAppearance(CTKPTabPaintManager::kAppearancePropertyPage2003);
    EXPECT_NE(nullptr, dynamic_cast<CTKPTabPaintManager::CColorSetOffice2003*>(Pm()->GetColorSet()));
    EXPECT_EQ(CTKPTabPaintManager::kColorOffice2003, Pm()->GetColor());
    // The new colour set points back to this paint manager.
    EXPECT_EQ(Pm(), Pm()->GetColorSet()->GetPaintManager());
    Pm()->SetAppearance(42);   // unknown: the property page
    EXPECT_NE(nullptr, dynamic_cast<CTKPTabPaintManager::CAppearanceSetPropertyPage*>(Pm()->GetAppearanceSet()));
    EXPECT_NE(nullptr, dynamic_cast<CTKPTabPaintManager::CColorSetDefault*>(Pm()->GetColorSet()));
    // The unknown code is still stored as given.
    EXPECT_EQ(42, Pm()->GetAppearance());
}

TEST_F(TabAppearanceSetTest, VisioBarsGatherAtTheBottomAroundTheSelectedPage)
{
    SetAppearance(CTKPTabPaintManager::kAppearanceVisio);
    // Control of 100 by 200. With a header height of 20, every bar is 20 high.
    m_tabs.SetControl(CRect(0, 0, 100, 200));
    m_tabs.AddTabs({L"0", L"1", L"2", L"3"});
    m_tabs.SetSelectedItem(m_tabs.GetItem(1));
    ASSERT_EQ(20, Pm()->GetAppearanceSet()->GetHeaderHeight(&m_tabs));
    // Bars 0 and 1 (1 is selected) stack at the top, and bars 2 and 3 at the bottom. Each bar is
    // inset one pixel at the left and right for the frame line.
    static const CRect kBars[] = {CRect(1, 0, 99, 20), CRect(1, 20, 99, 40), CRect(1, 160, 99, 180),
                                  CRect(1, 180, 99, 200)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(kBars[i], m_tabs.GetItem(i)->GetRect()) << "bar " << i;
    // The page runs from bar 1's bottom (40) plus a frame line to bar 2's top (160).
    EXPECT_EQ(CRect(1, 41, 99, 160), m_tabs.GetClientRect());
    EXPECT_TRUE(m_tabs.GetHeaderRect().IsRectEmpty());

    // Without a client frame, the bars take the full width of 100; OnPropertyChanged applies the
    // option.
    Pm()->GetOptions().clientFrame = CTKPTabPaintManager::kClientFrameNone;
    Pm()->OnPropertyChanged();
    EXPECT_EQ(CRect(0, 0, 100, 20), m_tabs.GetItem(0)->GetRect());
    EXPECT_EQ(CRect(0, 41, 100, 160), m_tabs.GetClientRect());

    // The last bar selected: the page runs to the bottom, less the frame line.
    Pm()->GetOptions().clientFrame = CTKPTabPaintManager::kClientFrameFull;
    // With the last bar selected, all four bars sit at the top (0 to 80), so the page runs from 81
    // to 199.
    m_tabs.SetSelectedItem(m_tabs.GetItem(3));
    EXPECT_EQ(CRect(1, 81, 99, 199), m_tabs.GetClientRect());
    // A click on a bar hits it even without a header strip.
    EXPECT_EQ(m_tabs.GetItem(1), m_tabs.HitTest(CPoint(50, 30)));
}

TEST_F(TabAppearanceSetTest, PropertyPageTabEdgesComeFromTheColourSetAndMinusOneSkipsThem)
{
    // Gives each system colour index a distinct value, so every edge can be identified. The
    // RefreshMetrics call that follows picks them up.
    UniqueTableColours colours;
    Pm()->GetColorSet()->RefreshMetrics();
    m_tabs.AddTabs({L""});
    CTKPTabManagerItem* item = m_tabs.GetItem(0);
    item->SetRect(CRect(10, 10, 60, 30));
    DibCanvas canvas(80, 40);
    Pm()->GetAppearanceSet()->DrawSingleButton(&canvas.Dc(), item);
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_BTNHIGHLIGHT), canvas.Pixel(10, 20));   // light edge
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_BTNHIGHLIGHT), canvas.Pixel(30, 10));   // top edge
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_3DDKSHADOW), canvas.Pixel(59, 20));     // dark edge
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_BTNSHADOW), canvas.Pixel(58, 20));      // inner shadow
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_BTNFACE), canvas.Pixel(30, 20));        // face

    // With the light edge's base set to kNone, the left and top edges are skipped while the dark
    // edge is still drawn.
    Pm()->GetColorSet()->m_lightEdge.SetBase(CTKPTabPaintManager::CColorSet::kNone);
    // The canvas is cleared so that the skipped edges show the default fill.
    canvas.Fill(DibCanvas::kDefaultFill);
    Pm()->GetAppearanceSet()->DrawSingleButton(&canvas.Dc(), item);
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(10, 20));
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(30, 10));
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_3DDKSHADOW), canvas.Pixel(59, 20));
}

TEST_F(TabAppearanceSetTest, SelectedPropertyPageTabStandsOutAndOpensIntoThePage)
{
    UniqueTableColours colours;
    Pm()->GetColorSet()->RefreshMetrics();
    m_tabs.AddTabs({L""});
    CTKPTabManagerItem* item = m_tabs.GetItem(0);
    // The tab is selected before drawing so the selected look is used.
    m_tabs.SetSelectedItem(item);
    item->SetRect(CRect(10, 10, 60, 30));
    DibCanvas canvas(80, 40);
    Pm()->GetAppearanceSet()->DrawSingleButton(&canvas.Dc(), item);
    // Grown by 2 to the left, top and right: the light edge is at x = 8, the top edge at y = 8.
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_BTNHIGHLIGHT), canvas.Pixel(8, 20));
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_BTNHIGHLIGHT), canvas.Pixel(30, 8));
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_3DDKSHADOW), canvas.Pixel(61, 20));
    // The bottom line takes the face colour, so the tab merges with the page.
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_BTNFACE), canvas.Pixel(30, 29));
}

TEST_F(TabAppearanceSetTest, Office2003TabIsAPolygonWithASlopeIntoItsLeftNeighbour)
{
    UniqueTableColours colours;
    // Forced classic colours, so the outline comes from the button shadow entry.
    ForcedLuna classic(CTKPColorManager::kLunaNone);
    SetAppearance(CTKPTabPaintManager::kAppearancePropertyPage2003);
    m_tabs.AddTabs({L""});
    CTKPTabManagerItem* item = m_tabs.GetItem(0);
    item->SetRect(CRect(30, 10, 80, 30));   // height 20: the slope reaches x = 30 + 6 - 20 = 16
    DibCanvas canvas(100, 40);
    Pm()->GetAppearanceSet()->DrawSingleButton(&canvas.Dc(), item);
    const COLORREF outline = UniqueTableColours::Entry(COLOR_BTNSHADOW);   // border 2003
    // The slope runs one pixel left per row, from (32, 12) through (24, 20) to (16, 28). At y 14
    // it is at x 30, so (20, 14) lies outside.
    EXPECT_EQ(outline, canvas.Pixel(32, 12));     // start of the slope
    EXPECT_EQ(outline, canvas.Pixel(24, 20));     // on the slope
    EXPECT_EQ(outline, canvas.Pixel(16, 28));     // its foot
    EXPECT_EQ(outline, canvas.Pixel(80, 20));     // the straight right edge
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(20, 14));   // outside, above the slope
    EXPECT_NE(DibCanvas::kDefaultFill, canvas.Pixel(50, 20));   // filled inside
    EXPECT_NE(DibCanvas::kDefaultFill, canvas.Pixel(26, 26));   // filled under the slope
}

TEST_F(TabAppearanceSetTest, TurnedPolygonsFollowThePosition)
{
    UniqueTableColours colours;
    ForcedLuna classic(CTKPColorManager::kLunaNone);
    SetAppearance(CTKPTabPaintManager::kAppearancePropertyPage2003);
    // Bottom position mirrors the shape within rows 10 to 29. For example, the foot at y 28 moves
    // to 10 + 29 - 28 = 11, and (20, 14) becomes (20, 25).
    Pm()->SetPosition(CTKPTabManager::kPositionBottom);
    m_tabs.AddTabs({L""});
    CTKPTabManagerItem* item = m_tabs.GetItem(0);
    item->SetRect(CRect(30, 10, 80, 30));
    DibCanvas canvas(100, 40);
    Pm()->GetAppearanceSet()->DrawSingleButton(&canvas.Dc(), item);
    const COLORREF outline = UniqueTableColours::Entry(COLOR_BTNSHADOW);
    // Mirrored across the row: the slope's foot is now at the top.
    EXPECT_EQ(outline, canvas.Pixel(16, 11));
    EXPECT_EQ(outline, canvas.Pixel(24, 19));
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(20, 25));
}

TEST_F(TabAppearanceSetTest, ExcelTabIsATrapezoidOutlinedInTheButtonColours)
{
    UniqueTableColours colours;
    SetAppearance(CTKPTabPaintManager::kAppearanceExcel);
    m_tabs.AddTabs({L""});
    CTKPTabManagerItem* item = m_tabs.GetItem(0);
    item->SetRect(CRect(30, 10, 80, 30));
    DibCanvas canvas(100, 40);
    Pm()->GetAppearanceSet()->DrawSingleButton(&canvas.Dc(), item);
    // One pixel off the bottom, then moved left by a quarter of that height (19 / 4 = 4):
    // (26, 10, 76, 29), f = 9.
    const COLORREF text = UniqueTableColours::Entry(COLOR_BTNTEXT);   // first and third button colours
    EXPECT_EQ(text, canvas.Pixel(50, 10));     // top
    // The left slope spans f = 9 pixels: its top end is 26 + 9 = 35 and its foot is at 26. The
    // right slope runs from 76 at the top to 76 + 9 = 85 at the foot.
    EXPECT_EQ(text, canvas.Pixel(35, 10));     // top end of the left slope
    EXPECT_EQ(text, canvas.Pixel(76, 10));     // top of the right slope
    EXPECT_EQ(text, canvas.Pixel(85, 29));     // foot of the right slope
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(28, 12));   // outside the left slope
    // The face inside is filled from the window colour entry.
    EXPECT_EQ(UniqueTableColours::Entry(COLOR_WINDOW), canvas.Pixel(50, 20));   // normal face 5
}

} // namespace
