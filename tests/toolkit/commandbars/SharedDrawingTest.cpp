/*
 * Checks the paint manager's shared drawing helpers pixel by pixel, drawing through
 * FakePaintManager onto small DIB canvases: sizes of check and radio marks, the antialiased disc
 * and check dot, drop-down glyph and arrow, window animations and the fade blend, status bar
 * border and gripper, and caption text measuring and embossing. Where a system colour matters, the
 * test overrides it with a distinct near-black red, so a pixel's exact value shows which colour
 * drew it.
 */
#include <gtest/gtest.h>
#include "DibCanvas.h"

using testsupport::DibCanvas;
using testsupport::Near;
#include "CTKPPaintAnimation.h"
#include "FakePaintManager.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

}  // namespace

// The mark size is 13 x 13 in every state, whether drawing or only measuring, and even when the
// rectangle is smaller than the mark, as in 40 x 5.
TEST(CheckAndRadioMarks, AlwaysThirteenSquareDrawnOrNot)
{
    FakePaintManager pm;
    DibCanvas canvas(20, 20);
    for (BOOL draw : {FALSE, TRUE}) {
        for (int state : {0, 1, 2}) {
            EXPECT_EQ(CSize(13, 13), pm.DrawCheckMark(&canvas.Dc(), CRect(0, 0, 20, 20), draw, FALSE, FALSE, state, TRUE));
            EXPECT_EQ(CSize(13, 13), pm.DrawRadioMark(&canvas.Dc(), CRect(0, 0, 40, 5), draw, TRUE, TRUE, state, FALSE));
        }
    }
}

TEST(CheckAndRadioMarks, MeasuringDrawsNothing)
{
    FakePaintManager pm;
    DibCanvas canvas(20, 20, kWhite);
    // draw FALSE only measures, so the 13 x 13 area must stay the white it was filled with.
    pm.DrawCheckMark(&canvas.Dc(), CRect(0, 0, 13, 13), FALSE, FALSE, FALSE, 1, TRUE);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(kWhite, canvas.Pixel(x, y)) << x << "," << y;
}

// Disc of 6 pixels: r = 2.25 around (2.5, 2.5); inside r the colour, from r to r + 1 a blend
// colour + (existing - colour) x (d - r), beyond untouched.
TEST(AntialiasedDisc, PixelTable)
{
    FakePaintManager pm;
    DibCanvas canvas(6, 6, kWhite);
    // Black disc on white, so each pixel's grey level shows how much of the disc covers it.
    CTKPPaintManager::DrawAntialiasedCircle(&canvas.Dc(), CRect(0, 0, 6, 6), kBlack);
    // Worked blend for (2, 0): the distance from (2.5, 2.5) is sqrt(0.25 + 6.25) = 2.55, and (2.55
    // - 2.25) x 255 = 76.5, which is expected as 76. For (1, 0), 2.92 gives 0.67 x 255, about 170.
    const struct {
        int x, y;
        int grey;
    } cases[] = {
        {0, 0, 255},  // d 3.54: outside
        {5, 5, 255},
        {2, 2, 0},    // d 0.71: inside
        {3, 3, 0},
        {2, 0, 76},   // d 2.55: (2.55 - 2.25) x 255
        {0, 3, 76},
        {1, 0, 169},  // d 2.92
        {1, 1, 0},    // d 2.12: inside
    };
    // A tolerance of 2 absorbs rounding in the blend.
    for (const auto& c : cases)
        EXPECT_TRUE(Near(RGB(c.grey, c.grey, c.grey), canvas.Pixel(c.x, c.y), 2))
            << c.x << "," << c.y << " is " << std::hex << canvas.Pixel(c.x, c.y);
}

TEST(AntialiasedDisc, CheckDotSitsInTheSixSquareAroundTheCentre)
{
    FakePaintManager pm;
    DibCanvas canvas(20, 20, kWhite);
    // A 20 x 20 rectangle has its centre at (10, 10), so the dot covers 9 and 10 but neither 13
    // nor 6.
    pm.DrawCheckDot(&canvas.Dc(), CRect(0, 0, 20, 20), kBlack);
    EXPECT_EQ(kBlack, canvas.Pixel(9, 9));
    EXPECT_EQ(kBlack, canvas.Pixel(10, 10));
    EXPECT_EQ(kWhite, canvas.Pixel(13, 10)) << "outside the square from centre - 3 to centre + 3";
    EXPECT_EQ(kWhite, canvas.Pixel(6, 10));
}

TEST(DropDownGlyph, TriangleByHalfWidth)
{
    FakePaintManager pm;
    const struct {
        CRect rect;
        CPoint inside;     // just above the tip
        CPoint belowTip;
        CPoint leftOfTop;  // one past the top edge's left end
    } cases[] = {
        // width 20: f = 6, top edge y = 5 - 3 = 2 from x 4 to 16, tip (10, 8).
        {CRect(0, 0, 20, 10), CPoint(10, 7), CPoint(10, 9), CPoint(3, 2)},
        // width 10: half 5 gives f = 2, top y = 5 - 1 = 4 from x 3 to 7, tip (5, 6).
        {CRect(0, 0, 10, 10), CPoint(5, 5), CPoint(5, 7), CPoint(2, 4)},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh white canvas, so one glyph cannot leave pixels that the next case
        // reads.
        DibCanvas canvas(24, 12, kWhite);
        pm.DrawDropDownGlyph(&canvas.Dc(), c.rect, kBlack);
        EXPECT_EQ(kBlack, canvas.Pixel(c.inside.x, c.inside.y)) << c.rect.Width();
        EXPECT_EQ(kWhite, canvas.Pixel(c.belowTip.x, c.belowTip.y)) << c.rect.Width();
        EXPECT_EQ(kWhite, canvas.Pixel(c.leftOfTop.x, c.leftOfTop.y)) << c.rect.Width();
    }
}

TEST(DropDownArrow, ColourOfAnEnabledOrDisabledToolbarEntry)
{
    FakePaintManager pm;
    pm.SetColorOverride(COLOR_BTNTEXT, RGB(10, 0, 0));
    pm.SetColorOverride(COLOR_GRAYTEXT, RGB(20, 0, 0));
    DibCanvas canvas(20, 20, kWhite);
    // Only the sixth argument differs between these two calls: the TRUE call is expected in the
    // text colour, the FALSE one in the grey text colour.
    pm.DrawDropDownArrow(&canvas.Dc(), nullptr, CPoint(5, 5), FALSE, FALSE, TRUE, FALSE);
    pm.DrawDropDownArrow(&canvas.Dc(), nullptr, CPoint(15, 5), FALSE, FALSE, FALSE, FALSE);
    EXPECT_EQ(RGB(10, 0, 0), canvas.Pixel(5, 5));
    EXPECT_EQ(RGB(20, 0, 0), canvas.Pixel(15, 5));
    // Three pixels below the arrow's point is outside the arrow.
    EXPECT_EQ(kWhite, canvas.Pixel(5, 8));
}

TEST(AnimateWindow, NoStepsOrUnknownAnimationDrawsNothing)
{
    FakePaintManager pm;
    DibCanvas target(10, 10, kWhite), source(10, 10, kBlack);
    const struct {
        int steps;
        int animation;
    } cases[] = {{0, 2}, {0, 3}, {0, 4}, {-1, 4}, {10, 0}, {10, 1}, {10, 5}};
    for (const auto& c : cases) {
        // m_animationTime 0 keeps the loop from waiting between steps. Zero or negative steps and
        // animations 0, 1 and 5 must all leave the target white.
        pm.m_animationSteps = c.steps;
        pm.m_animationTime = 0;
        pm.AnimateWindow(&target.Dc(), &source.Dc(), CRect(0, 0, 10, 10), c.animation);
        EXPECT_EQ(kWhite, target.Pixel(5, 5)) << c.steps << " steps, animation " << c.animation;
    }
}

TEST(AnimateWindow, SlideAndUnfoldEndWithTheWholeImage)
{
    FakePaintManager pm;
    pm.m_animationSteps = 3;
    pm.m_animationTime = 0;
    // Whatever the steps in between, animations 2 and 3 must end with the source copied to both
    // corners.
    for (int animation : {2, 3}) {
        DibCanvas target(10, 10, kWhite), source(10, 10, kBlack);
        pm.AnimateWindow(&target.Dc(), &source.Dc(), CRect(0, 0, 10, 10), animation);
        EXPECT_EQ(kBlack, target.Pixel(0, 0)) << animation;
        EXPECT_EQ(kBlack, target.Pixel(9, 9)) << animation;
    }
}

TEST(AnimateWindow, FadeBlendsChannelsByTheStepFactor)
{
    const struct {
        DWORD next, old;
        int k;
        DWORD blended;
    } cases[] = {
        {0x00FFFFFF, 0x00000000, 128, 0x007F7F7F},
        {0x00000000, 0x00FFFFFF, 128, 0x007E7E7E},
        {0x00FF0000, 0x0000FF00, 255, 0x00FE0000},
        {0x00102030, 0x00102030, 0, 0x000F1F2F},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.blended, CTKPPaintAnimation::BlendPixel(c.next, c.old, c.k)) << std::hex << c.next;
}

TEST(StatusBarParts, ClassicPaneBorderIsShadowAboveAndHighlightBelow)
{
    FakePaintManager pm;
    pm.SetColorOverride(COLOR_BTNSHADOW, RGB(16, 0, 0));
    pm.SetColorOverride(COLOR_BTNHIGHLIGHT, RGB(20, 0, 0));
    DibCanvas canvas(20, 10, kWhite);
    // Shadow on the left column and top row, highlight on the right column and bottom row; the
    // inside is untouched.
    pm.DrawStatusBarPaneBorder(&canvas.Dc(), CRect(0, 0, 20, 10), FALSE);
    EXPECT_EQ(RGB(16, 0, 0), canvas.Pixel(0, 5));
    EXPECT_EQ(RGB(16, 0, 0), canvas.Pixel(10, 0));
    EXPECT_EQ(RGB(20, 0, 0), canvas.Pixel(19, 5));
    EXPECT_EQ(RGB(20, 0, 0), canvas.Pixel(10, 9));
    EXPECT_EQ(kWhite, canvas.Pixel(10, 5));
}

TEST(CaptionText, MeasuringTakesOnlyTheSize)
{
    FakePaintManager pm;
    DibCanvas canvas(100, 30, kWhite);
    // The fonts are built before the regular font is selected into the canvas.
    pm.RefreshFonts();
    CFont* old = canvas.Dc().SelectObject(&pm.GetRegularFont());
    // The last argument TRUE only measures: the longer text must be wider, and the row through the
    // text's middle stays white.
    const CSize wide = pm.DrawControlCaptionText(&canvas.Dc(), L"Wide caption", CRect(0, 0, 100, 30), 0, FALSE, FALSE, TRUE);
    const CSize narrow = pm.DrawControlCaptionText(&canvas.Dc(), L"W", CRect(0, 0, 100, 30), 0, FALSE, FALSE, TRUE);
    canvas.Dc().SelectObject(old);
    EXPECT_GT(wide.cx, narrow.cx);
    EXPECT_GT(narrow.cy, 0);
    for (int x = 0; x < 100; ++x)
        ASSERT_EQ(kWhite, canvas.Pixel(x, 15));
}

TEST(CaptionText, DisabledCaptionIsEmbossedInHighlight)
{
    FakePaintManager pm;
    pm.RefreshFonts();
    pm.SetColorOverride(COLOR_BTNHIGHLIGHT, RGB(0, 200, 0));
    // Highlight is overridden to green and the text is grey, so only the embossing can leave a
    // pixel whose green exceeds its red by more than 40; grey and white have equal channels.
    auto countHighlight = [&](BOOL embossed) {
        pm.m_embossedDisabledText = embossed;
        DibCanvas canvas(60, 30, kWhite);
        canvas.Dc().SetBkMode(TRANSPARENT);
        canvas.Dc().SetTextColor(RGB(128, 128, 128));
        CFont* old = canvas.Dc().SelectObject(&pm.GetRegularFont());
        pm.DrawControlCaptionText(&canvas.Dc(), L"III", CRect(0, 0, 60, 30), 0, TRUE, FALSE, FALSE);
        canvas.Dc().SelectObject(old);
        int count = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x)
                count += GetGValue(canvas.Pixel(x, y)) > GetRValue(canvas.Pixel(x, y)) + 40;
        return count;
    };
    EXPECT_GT(countHighlight(TRUE), 0);
    EXPECT_EQ(0, countHighlight(FALSE));
}

TEST(StatusBarParts, ClassicGripperSitsInTheBottomRightCorner)
{
    FakePaintManager pm;
    pm.SetColorOverride(COLOR_BTNSHADOW, RGB(16, 0, 0));
    pm.SetColorOverride(COLOR_BTNHIGHLIGHT, RGB(20, 0, 0));
    DibCanvas canvas(40, 20, kWhite);
    // Every non-white pixel must lie in the bottom-right 14 x 14 corner, with more shadow pixels
    // than highlight pixels.
    pm.DrawStatusBarGripper(&canvas.Dc(), CRect(0, 0, 40, 20));
    int shadow = 0, light = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const COLORREF p = canvas.Pixel(x, y);
            shadow += p == RGB(16, 0, 0);
            light += p == RGB(20, 0, 0);
            if (p != kWhite)
                ASSERT_TRUE(x >= 40 - 14 && y >= 20 - 14) << x << "," << y << " outside the corner";
        }
    EXPECT_GT(shadow, light) << "two-pixel shadow strokes, one-pixel highlight strokes";
    EXPECT_GT(light, 0);
}
