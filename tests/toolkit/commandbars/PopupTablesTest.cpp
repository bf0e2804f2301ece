/*
 * Checks the pure helpers behind popups against fixed inputs: which animation kind an option, the
 * system flags and a random number select; which part of a split button a point hits; one fade
 * step blending two pictures; and where shadow strips go and how dark each shadow pixel is. Each
 * test calls a static helper directly and creates no windows.
 */
#include <gtest/gtest.h>
#include "CTKPCommandBarAnimation.h"
#include "CTKPControlPopup.h"
#include "CTKPPopupBar.h"
#include "CTKPShadowsManager.h"

namespace {

TEST(PopupTablesTest, AnimationKindMapping)
{
    // Option 0 follows the flags: no animation gives none, animation with fade gives fade, and
    // animation without fade gives unfold. Option 1 picks by the random value: 0 gives fade, 1
    // unfold, and 2 and 5 slide. Option 3 is unfold and option 5 is none, whatever the flags say.
    struct { int option; BOOL animation; BOOL fade; int random; int kind; } cases[] = {
        { 0, FALSE, TRUE, 0, CTKPPopupBar::kAnimateNone },   { 0, TRUE, TRUE, 0, CTKPPopupBar::kAnimateFade },
        { 0, TRUE, FALSE, 0, CTKPPopupBar::kAnimateUnfold }, { 1, FALSE, FALSE, 0, CTKPPopupBar::kAnimateFade },
        { 1, FALSE, FALSE, 1, CTKPPopupBar::kAnimateUnfold }, { 1, FALSE, FALSE, 2, CTKPPopupBar::kAnimateSlide },
        { 1, FALSE, FALSE, 5, CTKPPopupBar::kAnimateSlide }, { 3, FALSE, FALSE, 0, CTKPPopupBar::kAnimateUnfold },
        { 5, TRUE, TRUE, 0, CTKPPopupBar::kAnimateNone },
    };
    // The streamed option and random value name the failing row, since the table has no names.
    for (const auto& c : cases)
        EXPECT_EQ(c.kind, CTKPPopupBar::AnimationKindFor(c.option, c.animation, c.fade, c.random))
            << "option " << c.option << " random " << c.random;
}

TEST(PopupTablesTest, SplitButtonParts)
{
    const int width = 40;
    const int arrow = 12;
    // With width 40 and arrow 12 the arrow part starts at 40 - 12 = 28, so 27 is the last button
    // pixel and 28 to 39 belong to the arrow.
    EXPECT_EQ(CTKPControlPopup::kPartButton, CTKPControlPopup::SplitPartAt(0, width, arrow));
    EXPECT_EQ(CTKPControlPopup::kPartButton, CTKPControlPopup::SplitPartAt(27, width, arrow));
    EXPECT_EQ(CTKPControlPopup::kPartArrow, CTKPControlPopup::SplitPartAt(28, width, arrow));
    EXPECT_EQ(CTKPControlPopup::kPartArrow, CTKPControlPopup::SplitPartAt(39, width, arrow));
}

TEST(PopupTablesTest, FadeStepsBlendTowardsTheNewPicture)
{
    const BYTE oldBits[4] = { 0, 0, 200, 255 };
    const BYTE newBits[4] = { 255, 100, 200, 0 };
    BYTE out[4] = { 9, 9, 9, 9 };
    CTKPCommandBarAnimation::BlendStep(oldBits, newBits, out, 4, 3);   // alpha 127
    // Each byte moves from the old value towards the new one: 0 to 255 lands at 126, 0 to 100 at
    // 49, 255 to 0 at 127, and two equal 200s give 199.
    EXPECT_EQ(126, out[0]);
    EXPECT_EQ(49, out[1]);
    EXPECT_EQ(199, out[2]);
    EXPECT_EQ(127, out[3]);
    // A later step moves further along, taking the first byte from 0 to 254.
    CTKPCommandBarAnimation::BlendStep(oldBits, newBits, out, 4, 6);
    EXPECT_EQ(254, out[0]);
    BYTE untouched[4] = { 9, 9, 9, 9 };
    CTKPCommandBarAnimation::BlendStep(oldBits, newBits, untouched, 4, 0);   // no step draws nothing
    EXPECT_EQ(9, untouched[0]);
}

TEST(PopupTablesTest, ShadowStripGeometry)
{
    // For depth 4 the strip below is shifted right by the depth and hangs depth pixels under the
    // bar: 100..200 becomes 104..204, and 300 becomes 300..304. The right strip starts depth
    // pixels below the bar's top and stops at its bottom.
    const CRect bar(100, 100, 200, 300);
    EXPECT_EQ(CRect(104, 300, 204, 304), CTKPShadowsManager::StripRect(CTKPShadowsManager::kOrientationBelow, bar, 4));
    EXPECT_EQ(CRect(200, 104, 204, 300), CTKPShadowsManager::StripRect(CTKPShadowsManager::kOrientationRight, bar, 4));
    EXPECT_EQ(CRect(102, 300, 202, 302), CTKPShadowsManager::StripRect(CTKPShadowsManager::kOrientationBelow, bar, 2));
    // A strip below meeting an existing right-hand strip at its end is shortened there.
    EXPECT_EQ(CRect(104, 300, 200, 304),
              CTKPShadowsManager::ClipAgainst(CTKPShadowsManager::kOrientationBelow, CRect(104, 300, 204, 304),
                                              CRect(200, 104, 204, 304)));
    // A right-hand strip far off at x 400 does not meet the strip below, so that strip stays
    // whole.
    EXPECT_EQ(CRect(104, 300, 204, 304),
              CTKPShadowsManager::ClipAgainst(CTKPShadowsManager::kOrientationBelow, CRect(104, 300, 204, 304),
                                              CRect(400, 104, 404, 304)));
}

TEST(PopupTablesTest, ShadowAlphaTable)
{
    // The alpha is a base of 120 (dark) or 60 (light) times the scale. At the outer edge (across
    // 3) the scale is a quarter, giving 30. Near either end of the 100-pixel strip a ramp in
    // twentieths also applies: along 0 at the edge gives 120 x 1/20 = 6, along 3 gives 120 x 16/20
    // = 96, and along 99 light gives 60 x 4/20 = 12.
    struct { int along; int across; BOOL light; int alpha; int num; int den; } cases[] = {
        { 50, 0, FALSE, 120, 4, 4 },   // next to the bar, mid strip
        { 50, 3, FALSE, 30, 1, 4 },    // outer edge
        { 50, 0, TRUE, 60, 4, 4 },
        { 0, 3, FALSE, 6, 1, 20 },     // corner: one step from the end, outer edge
        { 3, 0, FALSE, 96, 16, 20 },   // corner: four steps in, next to the bar
        { 99, 0, TRUE, 12, 4, 20 },    // the far end ramps too
    };
    for (const auto& c : cases) {
        const CTKPShadowsManager::CShadowPixel p = CTKPShadowsManager::AlphaPixel(c.along, c.across, 100, c.light);
        EXPECT_EQ(c.alpha, p.alpha) << "along " << c.along << " across " << c.across;
        // Scales are compared as twentieths, so a helper answering 1/5 instead of 4/20 still
        // passes.
        EXPECT_EQ(c.num * 20 / c.den, p.scaleNumerator * 20 / p.scaleDenominator) << "along " << c.along;
    }
}

} // namespace
