/*
 * Checks CTKPPopupPlacement::Calc as a pure computation on a fixed 1024 x 768 screen. Place fills
 * a CInput from a PlacementCase, taking the work area from ReserveShadow and using the same rect
 * as both the exclude rect and the side-by-side exclude rect. The result gives the rect, the flags
 * that were finally used, and whether the popup scrolls or was refit. Most cases sit in one table;
 * the tests after it check scrolling on the larger side and popups that must fit.
 */
#include <gtest/gtest.h>
#include "CTKPPopupPlacement.h"

namespace {

const RECT kScreen = { 0, 0, 1024, 768 };
// Traced: a sub-menu at x 1000 would end at 1150 > 1024, so it opens left of its entry at 850 -
// 150 = 700 and reports kFar. A kFar context menu at x 500 ends at the point: 350..500. A kFar
// sub-menu at x 10 would start at -140, so it flips right to the entry's right edge 160 and drops
// kFar.
const int kFar = CTKPPopupPlacement::kFarSide;
// Traced: below a menu title at y 700, 700 + 200 = 900 > 763, so the popup goes above the title
// top 680 and spans 480..680. A context menu at (1000, 700) goes up to 500..700 and is pushed left
// against 1024 to 874..1024.
const int kBelow = CTKPPopupPlacement::kBelow;

struct PlacementCase {
    const char* name;
    POINT point;
    RECT exclude;
    int flags;
    SIZE size;
    bool mustFit;
    RECT expected;
    int expectedFlags;
    bool scroll;
};

CTKPPopupPlacement::CResult Place(const PlacementCase& c)
{
    CTKPPopupPlacement::CInput input = {};
    // ReserveShadow takes 5 pixels off the bottom, to 763. A popup from y 563 with height 200 ends
    // exactly at 763 and stays below; from 564 it would end at 764, so it flips up to 364..564.
    input.workArea = CTKPPopupPlacement::ReserveShadow(kScreen);
    input.point = c.point;
    input.exclude = c.exclude;
    input.flags = c.flags;
    input.size = c.size;
    input.mustFit = c.mustFit;
    input.excludeBeside = c.exclude;
    return CTKPPopupPlacement::Calc(input);
}

// Work area 1024 x 768, bottom 763 after the 5-pixel shadow reserve.
const PlacementCase kPlacements[] = {
    { "context menu with room", { 100, 100 }, { 100, 100, 100, 100 }, kBelow, { 150, 200 }, false,
      { 100, 100, 250, 300 }, kBelow, false },
    { "sub-menu at the right edge opens leftwards", { 1000, 200 }, { 850, 200, 1000, 220 }, 0, { 150, 100 }, false,
      { 700, 200, 850, 300 }, kFar, false },
    { "menu-bar popup near the bottom opens above its title", { 400, 700 }, { 400, 680, 450, 700 }, kBelow,
      { 120, 200 }, false, { 400, 480, 520, 680 }, kBelow, false },
    { "context menu near bottom-right goes up and left", { 1000, 700 }, { 1000, 700, 1000, 700 }, kBelow,
      { 150, 200 }, false, { 874, 500, 1024, 700 }, kBelow, false },
    { "right-aligned context menu ends at the point", { 500, 100 }, { 500, 100, 500, 100 }, kFar | kBelow,
      { 150, 200 }, false, { 350, 100, 500, 300 }, kFar | kBelow, false },
    { "taller than the work area scrolls", { 100, 50 }, { 100, 50, 100, 50 }, kBelow, { 150, 2000 }, false,
      { 100, 0, 250, 763 }, kBelow, true },
    { "the 5-pixel reserve: ending at 763 stays", { 100, 563 }, { 100, 563, 100, 563 }, kBelow, { 150, 200 },
      false, { 100, 563, 250, 763 }, kBelow, false },
    { "the 5-pixel reserve: one pixel more flips up", { 100, 564 }, { 100, 564, 100, 564 }, kBelow, { 150, 200 },
      false, { 100, 364, 250, 564 }, kBelow, false },
    { "sub-menu too tall beside its entry moves up to fit", { 300, 600 }, { 150, 600, 300, 620 }, 0, { 150, 300 },
      false, { 300, 463, 450, 763 }, 0, false },
    { "left of the work area: a sub-menu opened leftwards flips right", { 10, 100 }, { 10, 100, 160, 120 }, kFar,
      { 150, 100 }, false, { 160, 100, 310, 200 }, 0, false },
};

// Each edge is compared on its own so that a failure names both the edge and the case. Traced: a
// sub-menu 300 high beside an entry at 600 would end at 900, so it moves up until its bottom is
// 763, giving a top of 463, and keeps flags 0.
TEST(PopupPlacementTest, PlacesByTable)
{
    for (const PlacementCase& c : kPlacements) {
        const CTKPPopupPlacement::CResult result = Place(c);
        EXPECT_EQ(c.expected.left, result.rect.left) << c.name;
        EXPECT_EQ(c.expected.top, result.rect.top) << c.name;
        EXPECT_EQ(c.expected.right, result.rect.right) << c.name;
        EXPECT_EQ(c.expected.bottom, result.rect.bottom) << c.name;
        EXPECT_EQ(c.expectedFlags, result.flags) << c.name;
        EXPECT_EQ(c.scroll, result.scroll) << c.name;
    }
}

TEST(PopupPlacementTest, TallPopupBelowAControlScrollsOnTheLargerSide)
{
    // Opening below a control in the upper half with no room above: it scrolls below the control.
    const PlacementCase below = { "", { 200, 120 }, { 200, 100, 260, 120 }, kBelow, { 150, 1000 }, false, {}, 0, false };
    // The control at 100..120 has 100 pixels above it and 643 below (763 - 120), so the 1000-pixel
    // popup scrolls below: 120..763.
    CTKPPopupPlacement::CResult result = Place(below);
    EXPECT_EQ(120, result.rect.top);
    EXPECT_EQ(763, result.rect.bottom);
    EXPECT_TRUE(result.scroll);
    // The same control in the lower half: the popup scrolls above it.
    const PlacementCase above = { "", { 200, 620 }, { 200, 600, 260, 620 }, kBelow, { 150, 1000 }, false, {}, 0, false };
    // The control at 600..620 has 600 pixels above it and only 143 below, so the popup scrolls
    // above it: 0..600.
    result = Place(above);
    EXPECT_EQ(0, result.rect.top);
    EXPECT_EQ(600, result.rect.bottom);
    EXPECT_TRUE(result.scroll);
}

TEST(PopupPlacementTest, MustFitPopupNeverScrolls)
{
    // mustFit keeps a 2000-pixel popup from scrolling. Calc reports refit instead and starts the
    // rect at the work area's top, 0.
    const PlacementCase c = { "", { 100, 50 }, { 100, 50, 100, 50 }, kBelow, { 150, 2000 }, true, {}, 0, false };
    const CTKPPopupPlacement::CResult result = Place(c);
    EXPECT_FALSE(result.scroll);
    EXPECT_TRUE(result.refit);
    EXPECT_EQ(0, result.rect.top);
}

} // namespace
