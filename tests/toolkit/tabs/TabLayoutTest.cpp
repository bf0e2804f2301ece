/*
 * Checks the tab control's geometry and painting through a TabTestManager whose paint manager each
 * test reconfigures: position, layout, client frame, margins, fonts and options. Most tests read
 * rectangles and lengths back after a layout, so the expected numbers follow from the fixture's
 * 50-pixel fixed tabs and 20-pixel header. Where a test edits options and then reads laid-out
 * rectangles, it first calls OnPropertyChanged or a setter such as SetLayout or SetPosition.
 * Values computed on demand, such as GetHeaderHeight and ClampItemLength, are read straight after
 * the option edit. The painting tests pair UniqueTableColours with a colour-set RefreshMetrics, so
 * each pixel can be traced to the table entry that drew it.
 */
#include <gtest/gtest.h>
#include "CTKPTabCaptionText.h"
#include "DibCanvas.h"
#include "TabColourFixture.h"
#include "CTKPTabRowFitter.h"
#include "TabTestManager.h"

namespace {

// Tabs of a known length: the fixed layout, or a minimum and maximum of the same value. The
// header height is the icon room (16 + 4 = 20) as long as the font's row height stays below it,
// which the fixture makes sure of with a small font.
class TabLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A -11 Tahoma font keeps the row height under the 20-pixel icon room, so the header
        // height in every later expectation is 20.
        LOGFONTW font = {};
        font.lfHeight = -11;
        lstrcpyW(font.lfFaceName, L"Tahoma");
        Pm()->SetFontIndirect(&font, FALSE);
        // Metrics are refreshed after the font change so that the row height and header height
        // queries use the new font.
        Pm()->GetAppearanceSet()->RefreshMetrics();
        Pm()->GetOptions().fixedTabLength = 50;
        // A 50-pixel fixed layout is what gives the 2..52 and 52..102 tab spans seen in the
        // position cases.
        Pm()->SetLayout(CTKPTabPaintManager::kLayoutFixed);
    }
    CTKPTabPaintManager* Pm() { return m_tabs.GetPaintManager(); }
    // Equal minimum and maximum pin a tab to one length in the layouts that clamp, for example 50
    // in shrink or 60 in multi-row.
    void SetTabLength(int length)
    {
        Pm()->GetOptions().minTabLength = length;
        Pm()->GetOptions().maxTabLength = length;
    }

    TabTestManager m_tabs;
};

TEST_F(TabLayoutTest, RowHeightOfTheSmallFontIsBelowTheIconRoom)
{
    // ASSERT rather than EXPECT: if the font row reached 20, the header would follow the font and
    // every later header number would be wrong.
    ASSERT_LT(Pm()->GetAppearanceSet()->GetRowHeight(), 20);
    EXPECT_EQ(20, Pm()->GetAppearanceSet()->GetHeaderHeight(&m_tabs));
}

struct PositionCase {
    int position;
    CRect header;
    CRect page;
    CRect firstTab;
    CRect secondTab;
};

// Property-page header margin (2, 3, 6, 0): the strip is 20 + 3 thick, the page overlaps it by one
// pixel and keeps a frame of 2; tabs start 2 pixels into the strip, 3 pixels off its outer edge.
TEST_F(TabLayoutTest, HeaderPageAndTabsFollowThePosition)
{
    // Top example: the strip is 20 + 3 = 23 deep, the page starts at 24 with a 2-pixel side frame,
    // and the tabs run 2..52 and 52..102. Bottom mirrors this at 160 - 23 = 137. Left and right
    // swap the axes.
    static const PositionCase kCases[] = {
        {CTKPTabManager::kPositionTop, CRect(0, 0, 299, 23), CRect(2, 24, 298, 158), CRect(2, 3, 52, 23),
         CRect(52, 3, 102, 23)},
        {CTKPTabManager::kPositionLeft, CRect(0, 0, 23, 159), CRect(24, 2, 298, 158), CRect(3, 2, 23, 52),
         CRect(3, 52, 23, 102)},
        {CTKPTabManager::kPositionBottom, CRect(0, 137, 299, 160), CRect(2, 2, 298, 136), CRect(2, 137, 52, 157),
         CRect(52, 137, 102, 157)},
        {CTKPTabManager::kPositionRight, CRect(277, 0, 300, 159), CRect(2, 2, 276, 158), CRect(277, 2, 297, 52),
         CRect(277, 52, 297, 102)},
    };
    m_tabs.SetControl(CRect(0, 0, 300, 160));
    m_tabs.AddTabs({L"a", L"b"});
    for (const PositionCase& c : kCases) {
        Pm()->SetPosition(c.position);
        EXPECT_EQ(c.header, m_tabs.GetHeaderRect()) << "position " << c.position;
        EXPECT_EQ(c.page, m_tabs.GetClientRect()) << "position " << c.position;
        EXPECT_EQ(c.firstTab, m_tabs.GetItem(0)->GetRect()) << "position " << c.position;
        EXPECT_EQ(c.secondTab, m_tabs.GetItem(1)->GetRect()) << "position " << c.position;
    }
}

TEST_F(TabLayoutTest, ClientFrameDecidesThePageInset)
{
    // A full frame insets the page by 2 on three sides, a single line only moves its top below the
    // strip, and no frame lets the page start at 22, inside the 23-pixel strip.
    static const struct { int clientFrame; CRect page; } kCases[] = {
        {CTKPTabPaintManager::kClientFrameFull, CRect(2, 24, 298, 98)},
        {CTKPTabPaintManager::kClientFrameSingleLine, CRect(0, 24, 300, 100)},
        {CTKPTabPaintManager::kClientFrameNone, CRect(0, 22, 300, 100)},
    };
    m_tabs.AddTabs({L"a"});
    for (const auto& c : kCases) {
        Pm()->GetOptions().clientFrame = c.clientFrame;
        Pm()->OnPropertyChanged();
        EXPECT_EQ(c.page, m_tabs.GetClientRect()) << "client frame " << c.clientFrame;
    }
}

TEST_F(TabLayoutTest, AnEmptyControlStillPlacesItsButtonsAndKeepsThePage)
{
    m_tabs.GetNavigateButton(CTKPTabManager::kButtonClose)->SetShowMode(CTKPTabManagerNavigateButton::kShowAlways);
    m_tabs.Reposition();
    // The close button is 14 wide at the far end (285..299); its bottom is (0 + 23) / 2 + 7 = 18
    // and it is 15 tall. With no tabs the page still covers the whole control.
    EXPECT_EQ(CRect(285, 3, 299, 18), m_tabs.GetNavigateButton(CTKPTabManager::kButtonClose)->GetRect());
    EXPECT_EQ(CRect(0, 0, 300, 100), m_tabs.GetClientRect());
}

TEST_F(TabLayoutTest, HeaderHeightLeavesRoomForIconsOnlyWhenAsked)
{
    Pm()->GetOptions().iconSize = CSize(24, 24);
    Pm()->GetOptions().buttonMargin = CRect(0, 1, 0, 2);
    const int rowHeight = Pm()->GetAppearanceSet()->GetRowHeight();
    // A 24-pixel icon plus 4, plus the button margin's top 1 and bottom 2: 24 + 4 + 3 = 31.
    EXPECT_EQ(24 + 4 + 3, Pm()->GetAppearanceSet()->GetHeaderHeight(&m_tabs));
    Pm()->GetOptions().showIcons = FALSE;
    // Without icons only the font row plus the same 3 margin pixels counts.
    EXPECT_EQ(rowHeight + 3, Pm()->GetAppearanceSet()->GetHeaderHeight(&m_tabs));
}

TEST_F(TabLayoutTest, OverflowShowsTheArrowsAndEnablesThemByScrollRoom)
{
    m_tabs.AddTabs({L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"});   // 400 pixels in 300
    CTKPTabManagerNavigateButton* left = m_tabs.GetNavigateButton(CTKPTabManager::kButtonLeft);
    CTKPTabManagerNavigateButton* right = m_tabs.GetNavigateButton(CTKPTabManager::kButtonRight);
    // Bottom = (0 + 23) / 2 + 7 = 18.
    EXPECT_EQ(CRect(271, 3, 285, 18), left->GetRect());
    EXPECT_EQ(CRect(285, 3, 299, 18), right->GetRect());
    // At offset 0 there is nothing to the left, so only the right arrow starts enabled.
    EXPECT_FALSE(left->IsEnabled());
    EXPECT_TRUE(right->IsEnabled());
    // The header ends where the left arrow begins, at 271.
    EXPECT_EQ(CRect(0, 0, 271, 23), m_tabs.GetHeaderRect());

    // Selecting the last tab scrolls it in, right against the buttons.
    m_tabs.SetSelectedItem(m_tabs.GetItem(7));
    // The tabs start at 2, so tab 7's right edge is 2 + 400 + offset; setting it to 271 gives
    // -131.
    EXPECT_EQ(-131, m_tabs.GetScrollOffset());
    EXPECT_EQ(271, m_tabs.GetItem(7)->GetRect().right);
    EXPECT_TRUE(left->IsEnabled());

    // Held, the right arrow scrolls until header - margins - both arrows (299 - 8 - 28 = 263) is no
    // longer below the tabs' length + offset; the layout pulls a step past the end back.
    for (int step = 0; step < 10; ++step)
        m_tabs.OnScroll(TRUE);
    // 400 - 137 = 263, the visible length, so scrolling stops there and the right arrow turns off.
    EXPECT_EQ(-137, m_tabs.GetScrollOffset());
    EXPECT_FALSE(right->IsEnabled());
    EXPECT_TRUE(left->IsEnabled());
    for (int step = 0; step < 10; ++step)
        m_tabs.OnScroll(FALSE);
    EXPECT_EQ(0, m_tabs.GetScrollOffset());
    EXPECT_FALSE(left->IsEnabled());

    // Widening the control brings the offset back so that no room is left after the last tab.
    m_tabs.SetControl(CRect(0, 0, 600, 100));
    // At 600 wide the 400 pixels of tabs fit, so the offset returns to 0 and both arrows get empty
    // rectangles.
    EXPECT_EQ(0, m_tabs.GetScrollOffset());
    EXPECT_TRUE(left->GetRect().IsRectEmpty());
    EXPECT_TRUE(right->GetRect().IsRectEmpty());
}

TEST_F(TabLayoutTest, ShrinkAndMultiRowLayoutsNeverShowArrows)
{
    m_tabs.AddTabs({L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"});
    SetTabLength(50);
    for (int layout : {CTKPTabPaintManager::kLayoutShrink, CTKPTabPaintManager::kLayoutMultiRow}) {
        Pm()->SetLayout(layout);
        EXPECT_TRUE(m_tabs.GetNavigateButton(CTKPTabManager::kButtonLeft)->GetRect().IsRectEmpty()) << layout;
        EXPECT_TRUE(m_tabs.GetNavigateButton(CTKPTabManager::kButtonRight)->GetRect().IsRectEmpty()) << layout;
    }
    // Shrunk: 8 tied tabs share 300 - 2 - 6 = 292, the caption marked as cut.
    Pm()->SetLayout(CTKPTabPaintManager::kLayoutShrink);
    // 292 / 8 = 36.5, kept as 36; the full length stays the unshrunk 50.
    EXPECT_EQ(36, m_tabs.GetItem(0)->GetLength());
    EXPECT_EQ(50, m_tabs.GetItem(0)->GetFullLength());
    EXPECT_TRUE(m_tabs.GetItem(0)->IsItemShrinked());
}

TEST_F(TabLayoutTest, MultiRowPutsTheSelectedRowNextToThePage)
{
    m_tabs.SetControl(CRect(0, 0, 158, 200));   // L = 158 - 2 - 6 = 150
    SetTabLength(60);
    m_tabs.AddTabs({L"0", L"1", L"2", L"3", L"4"});
    // Five 60-pixel tabs (300) in 150 pixels need three rows.
    Pm()->SetLayout(CTKPTabPaintManager::kLayoutMultiRow);
    m_tabs.SetSelectedItem(m_tabs.GetItem(3));
    // Rows are 20 deep but step by 18 (3, 21, 39), so neighbouring rows overlap by 2. The
    // single-tab row stretches to 150 and each pair to 75.
    ASSERT_EQ(3, m_tabs.GetRowCount());
    // Balanced rows [0] [1 2] [3 4], stretched to 150; the selected row swaps with row 0.
    static const struct { int row; CRect rect; } kExpected[] = {
        {2, CRect(2, 3, 152, 23)},  {1, CRect(2, 21, 77, 41)}, {1, CRect(77, 21, 152, 41)},
        {0, CRect(2, 39, 77, 59)}, {0, CRect(77, 39, 152, 59)},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(kExpected[i].row, m_tabs.GetItem(i)->GetRow()) << "tab " << i;
        EXPECT_EQ(kExpected[i].rect, m_tabs.GetItem(i)->GetRect()) << "tab " << i;
    }
    // Three rows end at 59; the width ends at 157, one short of the control.
    EXPECT_EQ(CRect(0, 0, 157, 59), m_tabs.GetHeaderRect());

    Pm()->GetOptions().keepRowOrder = TRUE;
    Pm()->OnPropertyChanged();
    // With keepRowOrder tab 0 stays in row 0, next to the page at y 39..59, and the selected tab 3
    // stays in row 2.
    EXPECT_EQ(0, m_tabs.GetItem(0)->GetRow());
    EXPECT_EQ(2, m_tabs.GetItem(3)->GetRow());
    EXPECT_EQ(CRect(2, 39, 152, 59), m_tabs.GetItem(0)->GetRect());

    Pm()->GetOptions().balanceRows = FALSE;
    Pm()->OnPropertyChanged();
    // Greedy rows [0 1] [2 3] [4], not stretched.
    EXPECT_EQ(CRect(2, 39, 62, 59), m_tabs.GetItem(0)->GetRect());
    EXPECT_EQ(CRect(2, 3, 62, 23), m_tabs.GetItem(4)->GetRect());
}

TEST_F(TabLayoutTest, CompressedLayoutMeasuresTheNewSelectionAtOnce)
{
    Pm()->SetLayout(CTKPTabPaintManager::kLayoutCompressed);
    m_tabs.AddTabs({L"First caption", L"Second caption", L"Third"}, 0);
    m_tabs.SetSelectedItem(m_tabs.GetItem(0));
    // In the compressed layout an unselected tab measures only 16 + 8, its icon room.
    EXPECT_EQ(16 + 8, m_tabs.GetItem(1)->GetLength());
    m_tabs.SetSelectedItem(m_tabs.GetItem(1));
    // Selecting lays out with the new selection: the new tab shows its caption right away, the
    // old one shrinks to its icon.
    EXPECT_GT(m_tabs.GetItem(1)->GetLength(), 16 + 8 + 20);
    EXPECT_EQ(16 + 8, m_tabs.GetItem(0)->GetLength());
    // The stored length and the laid-out rectangle agree, so no stale length from the old
    // selection is left.
    EXPECT_EQ(m_tabs.GetItem(1)->GetLength(), m_tabs.GetItem(1)->GetRect().Width());
}

TEST_F(TabLayoutTest, RotatedLayoutStepsByTheHeaderHeight)
{
    SetTabLength(60);
    Pm()->SetLayout(CTKPTabPaintManager::kLayoutRotated);
    m_tabs.AddTabs({L"a", L"b"});
    // Two rotated tabs take one 20-pixel header height each, whatever their 60-pixel length.
    EXPECT_EQ(2 * 20, m_tabs.GetItemsLength());
    // Standing tabs reach from the page side up 60 pixels, one header height apart.
    EXPECT_EQ(CRect(2, 3, 22, 63), m_tabs.GetItem(0)->GetRect());
    EXPECT_EQ(CRect(22, 3, 42, 63), m_tabs.GetItem(1)->GetRect());
}

TEST_F(TabLayoutTest, ItemLengthIsClampedAfterTheButtonMargins)
{
    // Left 3 plus right 4 adds 7 to every value before clamping.
    Pm()->GetOptions().buttonMargin = CRect(3, 0, 4, 0);
    // 50 + 7 = 57 with no bounds; a minimum of 80 raises it, a maximum of 40 lowers it, and
    // 20..100 leaves 57. A zero bound means no bound here.
    static const struct { int value, minimum, maximum, expected; } kCases[] = {
        {50, 0, 0, 57}, {50, 80, 0, 80}, {50, 0, 40, 40}, {50, 20, 100, 57},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.expected, Pm()->ClampItemLength(c.value, c.minimum, c.maximum));
}

TEST_F(TabLayoutTest, SmallFontsGetReadableVerticalFonts)
{
    LOGFONTW font = {};
    font.lfHeight = -9;
    lstrcpyW(font.lfFaceName, L"Tahoma");
    Pm()->SetFontIndirect(&font);
    LOGFONTW normal = {}, vertical = {}, verticalBold = {};
    Pm()->GetNormalFont()->GetLogFont(&normal);
    Pm()->GetVerticalNormalFont()->GetLogFont(&vertical);
    Pm()->GetVerticalBoldFont()->GetLogFont(&verticalBold);
    EXPECT_EQ(-9, normal.lfHeight);
    // The vertical font is two units larger than the -9 normal font; the tests expect -11.
    EXPECT_EQ(-11, vertical.lfHeight);
    // LOGFONT angles are in tenths of a degree: escapement 270 degrees, orientation 90.
    EXPECT_EQ(2700, vertical.lfEscapement);
    EXPECT_EQ(900, vertical.lfOrientation);
    EXPECT_EQ(FW_BOLD, verticalBold.lfWeight);
    EXPECT_EQ(FW_NORMAL, vertical.lfWeight);
}

TEST(TabCaptionText, CutInTheMiddleKeepsTheWidestHeadAndTail)
{
    // A memory DC on the screen is enough to measure text; it is deleted at the end.
    HDC dc = ::CreateCompatibleDC(nullptr);
    CDC* cdc = CDC::FromHandle(dc);
    const CString caption = L"abcdefghijklmnopqrstuvwxyz";
    const int full = CTKPTabCaptionText::TextWidth(cdc, caption);
    // A caption that fits its full width comes back unchanged.
    EXPECT_EQ(caption, CTKPTabCaptionText::CutInMiddle(cdc, caption, full));
    const CString cut = CTKPTabCaptionText::CutInMiddle(cdc, caption, full / 2);
    EXPECT_LE(CTKPTabCaptionText::TextWidth(cdc, cut), full / 2);
    EXPECT_EQ(0, cut.Find(L"abc"));
    EXPECT_EQ(cut.GetLength() - 3, cut.Find(L"xyz"));
    // The ellipsis follows at least the three kept head letters.
    EXPECT_GE(cut.Find(L"..."), 3);
    // One more character would not fit.
    const int kept = cut.GetLength() - 3;
    // Builds the next longer candidate from kept + 1 characters, split as in the cut: for kept =
    // 10, six head and five tail letters around the ellipsis.
    const CString longer = caption.Left((kept + 2) / 2) + L"..." + caption.Right(kept + 1 - (kept + 2) / 2);
    EXPECT_GT(CTKPTabCaptionText::TextWidth(cdc, longer), full / 2);
    // When even one character does not fit, only the ellipsis is left.
    EXPECT_EQ(CString(L"..."), CTKPTabCaptionText::CutInMiddle(cdc, caption, 1));
    ::DeleteDC(dc);
}

} // namespace

namespace {

// Arrow glyphs are filled while enabled and hollow while disabled, in the colour set's glyph
// colour (button text for the default set); the close button is an X.
TEST_F(TabLayoutTest, NavigateButtonGlyphsShowTheirState)
{
    // Every table entry now has its own colour, so the glyph colour is the COLOR_BTNTEXT entry and
    // no other.
    UniqueTableColours colours;
    // The colour set reads the table again; without this it would keep the colours it had before
    // the override.
    Pm()->GetColorSet()->RefreshMetrics();
    m_tabs.GetNavigateButton(CTKPTabManager::kButtonClose)->SetShowMode(CTKPTabManagerNavigateButton::kShowAlways);
    // Eight 50-pixel tabs overflow 300 pixels, so both arrows are shown and the left one is
    // disabled.
    m_tabs.AddTabs({L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"});
    testsupport::DibCanvas canvas(300, 100);
    m_tabs.DrawControl(&canvas.Dc(), CRect(0, 0, 300, 100));
    const COLORREF glyph = UniqueTableColours::Entry(COLOR_BTNTEXT);

    const CPoint left = m_tabs.GetNavigateButton(CTKPTabManager::kButtonLeft)->GetRect().CenterPoint();
    ASSERT_FALSE(m_tabs.GetNavigateButton(CTKPTabManager::kButtonLeft)->IsEnabled());
    // The outline point, up and right of the centre, is drawn in the glyph colour whatever the
    // state.
    EXPECT_EQ(glyph, canvas.Pixel(left.x + 2, left.y - 3));    // on the outline
    // A point just inside the disabled arrow must not be the glyph colour, which proves the arrow
    // is hollow.
    EXPECT_NE(glyph, canvas.Pixel(left.x + 1, left.y - 1));    // hollow inside

    const CPoint right = m_tabs.GetNavigateButton(CTKPTabManager::kButtonRight)->GetRect().CenterPoint();
    ASSERT_TRUE(m_tabs.GetNavigateButton(CTKPTabManager::kButtonRight)->IsEnabled());
    EXPECT_EQ(glyph, canvas.Pixel(right.x - 2, right.y - 3));
    // The same inner point in the enabled right arrow is filled.
    EXPECT_EQ(glyph, canvas.Pixel(right.x - 1, right.y - 1));  // filled inside

    const CRect close = m_tabs.GetNavigateButton(CTKPTabManager::kButtonClose)->GetRect();
    EXPECT_EQ(glyph, canvas.Pixel(close.left + 3, close.top + 3));
    EXPECT_EQ(glyph, canvas.Pixel(close.left + 3, close.bottom - 6));
    // The X's arms pass near the corners, so the point at the left edge halfway down must stay
    // clear.
    EXPECT_NE(glyph, canvas.Pixel(close.left + 1, close.top + 7));
}

} // namespace

namespace {

// Captions of vertical rows run top to bottom inside their tabs.
TEST_F(TabLayoutTest, VerticalCaptionsLandInsideTheirTabs)
{
    UniqueTableColours colours;
    Pm()->GetColorSet()->RefreshMetrics();
    // The natural layout sizes tabs from their captions, so the caption text decides each tab's
    // length.
    Pm()->SetLayout(CTKPTabPaintManager::kLayoutNatural);
    for (int position : {CTKPTabManager::kPositionLeft, CTKPTabManager::kPositionRight}) {
        Pm()->SetPosition(position);
        // Clearing the tabs and setting the control again gives each position a fresh layout.
        m_tabs.DeleteAllItems();
        m_tabs.SetControl(CRect(0, 0, 200, 300));
        m_tabs.AddTabs({L"Partitions", L"Volumes"});
        testsupport::DibCanvas canvas(200, 300);
        m_tabs.DrawControl(&canvas.Dc(), CRect(0, 0, 200, 300));
        const COLORREF face = UniqueTableColours::Entry(COLOR_BTNFACE);
        for (int i = 0; i < 2; ++i) {
            CRect inner = m_tabs.GetItem(i)->GetRect();
            EXPECT_GT(inner.Height(), inner.Width()) << "tabs stand along the row";
            // Deflating by 3 leaves out the tab's border, so only caption pixels differ from the
            // face colour.
            inner.DeflateRect(3, 3);
            // Pixels that are not the COLOR_BTNFACE entry are counted as text; more than 20 means
            // the caption landed inside this tab.
            const int textPixels = inner.Width() * inner.Height() - canvas.Count(inner, face);
            EXPECT_GT(textPixels, 20) << "position " << position << " tab " << i;
        }
    }
}

} // namespace
