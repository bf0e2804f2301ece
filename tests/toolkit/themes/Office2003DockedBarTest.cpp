// The docked toolbar of the Office 2003 look drawn into a canvas and read back pixel by pixel:
// its band with rounded ends, the edge line along its outer long side, the gripper dots, the
// separators and the expand button at its end.
#include <gtest/gtest.h>
#include "CTKPColorManager.h"
#include "CTKPControlButton.h"
#include "CTKPControls.h"
#include "CTKPOffice2003Theme.h"
#include "DibCanvas.h"
#include "FakeUxTheme.h"
#include "ThemeFixture.h"

using TKPPaintThemes::CTKPOffice2003Theme;

namespace {

const COLORREF kCanvas = RGB(1, 2, 3);

class BlueScheme {
public:
    BlueScheme() { ColorManagerInstance().SetForcedLunaScheme(CTKPColorManager::kLunaBlue); }
    ~BlueScheme() { ColorManagerInstance().SetForcedLunaScheme(CTKPColorManager::kFollowSystem); }
    BlueScheme(const BlueScheme&) = delete;
    BlueScheme& operator=(const BlueScheme&) = delete;
};

// A docked bar window of the given client size, with one button whose rectangle the test gives.
class DockedBar : public TestBar {
public:
    DockedBar(int position, int width, int height, CRect button) : TestBar(CTKPPaintManager::barTypeNormal, position)
    {
        CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr);
        m_button = GetControls()->Add(tkpControlButton, 1, L"");
        m_button->SetRect(button);
    }
    ~DockedBar() override { DestroyWindow(); }
    CTKPControl* m_button = nullptr;
};

class Office2003DockedBar : public testing::Test {
protected:
    void SetUp() override { m_theme.RefreshMetrics(); }
    COLORREF Edge() const { return m_theme.ToolbarEdgeColour(); }
    COLORREF BandEnd() const { return m_theme.ToolBarGradient().End().Effective(); }
    COLORREF BandStart() const { return m_theme.ToolBarGradient().Start().Effective(); }

    BlueScheme m_scheme;
    CTKPOffice2003Theme m_theme;
};

// 60 x 30 at the top, the button's row ends at 24: gradient to row 24, end colour to row 28,
// edge line on row 29 from x 5 to x 57.
TEST_F(Office2003DockedBar, TheHorizontalBandShowsItsEdgeLineAndRoundedEnds)
{
    DockedBar bar(CTKPPaintManager::barTop, 60, 30, CRect(6, 2, 28, 24));
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    DibCanvas canvas(60, 30, kCanvas);
    m_theme.FillCommandBar(&canvas.Dc(), &bar);
    const COLORREF dockAt = canvas.Pixel(1, 15);  // the gripper's side keeps the dock gradient
    EXPECT_NE(BandEnd(), dockAt);
    const struct {
        const char* what;
        int x, y;
        COLORREF expected;
    } cases[] = {
        {"edge line start", 5, 29, Edge()},
        {"edge line middle", 30, 29, Edge()},
        {"edge line end", 57, 29, Edge()},
        {"end colour below the row", 30, 28, BandEnd()},
        {"end colour right after the row", 30, 25, BandEnd()},
        {"band top", 30, 1, BandStart()},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(c.expected, canvas.Pixel(c.x, c.y), 3)) << c.what << " " << std::hex << canvas.Pixel(c.x, c.y);
    // Outside the band and at its four corner pixels the dock gradient shows through.
    for (CPoint p : {CPoint(4, 29), CPoint(58, 29), CPoint(30, 0), CPoint(3, 1), CPoint(59, 1), CPoint(3, 28),
                     CPoint(59, 28), CPoint(2, 10)}) {
        EXPECT_FALSE(Near(BandEnd(), canvas.Pixel(p.x, p.y), 3)) << p.x << "," << p.y;
        EXPECT_FALSE(Near(Edge(), canvas.Pixel(p.x, p.y), 3)) << p.x << "," << p.y;
        EXPECT_NE(kCanvas, canvas.Pixel(p.x, p.y)) << p.x << "," << p.y;
    }
    // A corner pixel shows the dock gradient as its neighbour outside the band does.
    EXPECT_TRUE(Near(canvas.Pixel(2, 1), canvas.Pixel(3, 1), 3)) << std::hex << canvas.Pixel(3, 1);
    EXPECT_TRUE(Near(canvas.Pixel(59, 0), canvas.Pixel(59, 1), 3)) << std::hex << canvas.Pixel(59, 1);
}

// 30 x 60 at the left, the button's column ends at 24: the edge line runs down column 29 from
// row 5 to row 57.
TEST_F(Office2003DockedBar, TheVerticalBandShowsItsEdgeLineAndRoundedEnds)
{
    DockedBar bar(CTKPPaintManager::barLeft, 30, 60, CRect(2, 6, 24, 28));
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    DibCanvas canvas(30, 60, kCanvas);
    m_theme.FillCommandBar(&canvas.Dc(), &bar);
    for (int y : {5, 30, 57})
        EXPECT_TRUE(Near(Edge(), canvas.Pixel(29, y), 3)) << y << " " << std::hex << canvas.Pixel(29, y);
    EXPECT_TRUE(Near(BandEnd(), canvas.Pixel(28, 30), 3));
    EXPECT_TRUE(Near(BandStart(), canvas.Pixel(1, 30), 3));
    for (CPoint p : {CPoint(29, 4), CPoint(29, 58), CPoint(1, 3), CPoint(28, 3), CPoint(1, 59), CPoint(28, 59),
                     CPoint(15, 1)}) {
        EXPECT_FALSE(Near(BandEnd(), canvas.Pixel(p.x, p.y), 3)) << p.x << "," << p.y;
        EXPECT_FALSE(Near(Edge(), canvas.Pixel(p.x, p.y), 3)) << p.x << "," << p.y;
    }
    EXPECT_TRUE(Near(canvas.Pixel(1, 2), canvas.Pixel(1, 3), 3)) << std::hex << canvas.Pixel(1, 3);
}

// Dots every 4 pixels: a light 2 x 2 square under a dark one moved up and left by one.
TEST_F(Office2003DockedBar, GripperDotsRunAlongTheBar)
{
    const struct {
        int position, width, height;
        CPoint light, dark, lastDark, pastLast;
    } cases[] = {
        // 8, 12, ... while the place - 3 < 30 - 7 across the bar: the last dot at 24.
        {CTKPPaintManager::barTop, 60, 30, {8, 7}, {6, 5}, {6, 21}, {6, 25}},
        {CTKPPaintManager::barLeft, 30, 60, {7, 8}, {5, 6}, {21, 6}, {25, 6}},
    };
    for (const auto& c : cases) {
        DockedBar bar(c.position, c.width, c.height, CRect(0, 0, 0, 0));
        DibCanvas canvas(c.width, c.height, kCanvas);
        m_theme.DrawFloatingBarCaption(&canvas.Dc(), &bar, TRUE);
        EXPECT_EQ(m_theme.GetColor(COLOR_WINDOW), canvas.Pixel(c.light.x, c.light.y)) << c.position;
        EXPECT_EQ(m_theme.GetColor(38), canvas.Pixel(c.dark.x, c.dark.y)) << c.position;
        EXPECT_EQ(m_theme.GetColor(38), canvas.Pixel(c.lastDark.x, c.lastDark.y)) << c.position;
        EXPECT_EQ(kCanvas, canvas.Pixel(c.pastLast.x, c.pastLast.y)) << c.position;
    }
}

// A separator four pixels before the control, over its row less four pixels at each end, with
// its highlight line one pixel to the right.
TEST_F(Office2003DockedBar, SeparatorsStandFourPixelsBeforeTheControl)
{
    DockedBar bar(CTKPPaintManager::barTop, 80, 30, CRect(30, 3, 52, 25));
    bar.m_button->SetRowRect(CRect(0, 2, 80, 26));
    DibCanvas canvas(80, 30, kCanvas);
    m_theme.DrawCommandBarSeparator(&canvas.Dc(), &bar, bar.m_button, TRUE);
    EXPECT_EQ(m_theme.GetColor(39), canvas.Pixel(26, 6));
    EXPECT_EQ(m_theme.GetColor(39), canvas.Pixel(26, 21));
    EXPECT_EQ(kCanvas, canvas.Pixel(26, 5));
    EXPECT_EQ(kCanvas, canvas.Pixel(26, 22));
    EXPECT_EQ(m_theme.GetColor(COLOR_3DHIGHLIGHT), canvas.Pixel(27, 10));
    EXPECT_EQ(kCanvas, canvas.Pixel(25, 10));
    // The highlight is one pixel shorter than the line at each end.
    EXPECT_EQ(m_theme.GetColor(COLOR_3DHIGHLIGHT), canvas.Pixel(27, 7));
    EXPECT_EQ(m_theme.GetColor(COLOR_3DHIGHLIGHT), canvas.Pixel(27, 20));
    EXPECT_EQ(kCanvas, canvas.Pixel(27, 6));
    EXPECT_EQ(kCanvas, canvas.Pixel(27, 21));
}

// A control that starts a row: the line runs four pixels above it from its left + 4 to four
// pixels short of the bar's right edge; the highlight below it is shorter by one at each end.
TEST_F(Office2003DockedBar, ARowSeparatorRunsAcrossTheBar)
{
    DockedBar bar(CTKPPaintManager::barTop, 80, 60, CRect(6, 32, 28, 54));
    bar.m_button->SetWrap(TRUE);
    DibCanvas canvas(80, 60, kCanvas);
    m_theme.DrawCommandBarSeparator(&canvas.Dc(), &bar, bar.m_button, TRUE);
    EXPECT_EQ(m_theme.GetColor(39), canvas.Pixel(10, 28));
    EXPECT_EQ(m_theme.GetColor(39), canvas.Pixel(75, 28));
    EXPECT_EQ(kCanvas, canvas.Pixel(9, 28));
    EXPECT_EQ(kCanvas, canvas.Pixel(76, 28));
    EXPECT_EQ(m_theme.GetColor(COLOR_3DHIGHLIGHT), canvas.Pixel(11, 29));
    EXPECT_EQ(m_theme.GetColor(COLOR_3DHIGHLIGHT), canvas.Pixel(74, 29));
    EXPECT_EQ(kCanvas, canvas.Pixel(10, 29));
    EXPECT_EQ(kCanvas, canvas.Pixel(75, 29));
}

// Without a visual style the status-bar gripper is three hatches, 5 pixels apart, each of three
// dark lines and a light one nearer the corner.
TEST_F(Office2003DockedBar, TheClassicStatusGripperHatches)
{
    NoUxTheme noStyles;
    CTKPOffice2003Theme theme;
    theme.RefreshMetrics();
    GiveUniqueColours(theme);
    DibCanvas canvas(40, 30, kCanvas);
    theme.DrawStatusBarGripper(&canvas.Dc(), CRect(0, 0, 40, 30));
    // Along the bottom row each line shows one pixel: x = right - reach + d + 1.
    const int expected[] = {-1, 16, 16, 16, 20, -1, 16, 16, 16, 20, -1, 16, 16, 16, 20};
    for (int i = 0; i < 15; ++i) {
        const int x = 25 + i;
        if (expected[i] < 0)
            EXPECT_EQ(kCanvas, canvas.Pixel(x, 29)) << x;
        else
            EXPECT_EQ(expected[i], EntryOf(canvas.Pixel(x, 29))) << x;
    }
    // The lines run diagonally up to the right edge.
    EXPECT_EQ(16, EntryOf(canvas.Pixel(39, 29 - 13)));
    EXPECT_EQ(20, EntryOf(canvas.Pixel(39, 29 - 10)));
    EXPECT_EQ(kCanvas, canvas.Pixel(39, 29 - 14));
}

// The expand button: its gradient without the four corner pixels, and the glyph's dash ten
// pixels above the bottom, centred.
TEST_F(Office2003DockedBar, TheExpandButtonHasCutCornersAndItsGlyph)
{
    DockedBar bar(CTKPPaintManager::barTop, 60, 30, CRect(0, 0, 0, 0));
    CTKPControl* expand = bar.m_button;
    expand->SetRect(CRect(40, 2, 53, 28));
    DibCanvas canvas(60, 30, kCanvas);
    m_theme.DrawSpecialControl(&canvas.Dc(), CTKPPaintManager::specialExpandButton, expand, &bar, TRUE, nullptr);
    for (CPoint corner : {CPoint(40, 2), CPoint(52, 2), CPoint(40, 27), CPoint(52, 27)})
        EXPECT_EQ(kCanvas, canvas.Pixel(corner.x, corner.y)) << corner.x << "," << corner.y;
    EXPECT_TRUE(Near(m_theme.ExpandButtonGradient().Start().Effective(), canvas.Pixel(41, 2), 4))
        << std::hex << canvas.Pixel(41, 2);
    const int centre = 46;
    EXPECT_EQ(m_theme.GetColor(COLOR_WINDOW), canvas.Pixel(centre, 28 - 10));
    EXPECT_EQ(m_theme.GetColor(COLOR_3DHIGHLIGHT), canvas.Pixel(centre + 3, 28 - 9));
}

// A bar that hides controls marks its expand button with two double arrows pointing along the
// bar: right at the top of a horizontal bar's button, down at the left of a vertical bar's.
TEST_F(Office2003DockedBar, TheExpandButtonOfABarWithHiddenControlsShowsTheMarks)
{
    int hidden = 1;
    const struct {
        int position;
        CRect button;
        CPoint tip, shadowOnly, past;
    } cases[] = {
        // '>' marks from top + 5: rows 0..2 at left + 3 + row, tip at (left + 5, top + 7).
        {CTKPPaintManager::barTop, CRect(40, 2, 53, 28), {45, 9}, {46, 10}, {46, 9}},
        // 'v' marks from left + 5: columns at left + 5 + row and left + 9 - row, tip at (left + 7, top + 5).
        {CTKPPaintManager::barLeft, CRect(2, 40, 28, 53), {9, 45}, {12, 44}, {9, 47}},
    };
    for (const auto& c : cases) {
        DockedBar bar(c.position, 60, 60, CRect(0, 0, 0, 0));
        CTKPControl* expand = bar.m_button;
        expand->SetRect(c.button);
        DibCanvas canvas(60, 60, kCanvas);
        m_theme.DrawSpecialControl(&canvas.Dc(), CTKPPaintManager::specialExpandButton, expand, &bar, TRUE, &hidden);
        EXPECT_EQ(m_theme.GetColor(COLOR_WINDOW), canvas.Pixel(c.tip.x, c.tip.y)) << c.position;
        EXPECT_EQ(m_theme.GetColor(COLOR_3DHIGHLIGHT), canvas.Pixel(c.shadowOnly.x, c.shadowOnly.y)) << c.position;
        EXPECT_NE(m_theme.GetColor(COLOR_WINDOW), canvas.Pixel(c.past.x, c.past.y)) << c.position;
    }
}

}  // namespace
