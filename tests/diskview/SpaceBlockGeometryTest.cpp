// Geometry of space blocks and the fade of their veil.
#include <gtest/gtest.h>
#include "CFadeAnimation.h"
#include "SpaceBlockGeometry.h"

using namespace hvdv;

// The bar is inset 6 px from each side and bottom and is 10 px tall: 100 − 6 = 94, 74 − 6 = 68, 68
// − 10 = 58. The used part of the 88 px bar at 60 % is 52.8 px, which comes out as 53, so it is
// rounded, not truncated.
TEST(SpaceBlockGeometry, UsageBarOfA100PxBlockAt60Percent)
{
    const RECT block{0, 0, 100, 74};
    const RECT bar = UsageBarRect(block, BlockMetrics());
    EXPECT_EQ(6, bar.left);
    EXPECT_EQ(94, bar.right);
    EXPECT_EQ(68, bar.bottom);
    EXPECT_EQ(58, bar.top);
    EXPECT_EQ(88, bar.right - bar.left);
    EXPECT_EQ(53, UsedBarWidth(bar.right - bar.left, UsageRatio(60, 100)));
}

// UsageRatio clamps to the range 0 to 1. A negative used size gives 0, a zero size gives 0 rather
// than dividing, and more used than the size gives 1.
TEST(SpaceBlockGeometry, UsageRatioTable)
{
    struct Case {
        long long used, size;
        double ratio;
    } cases[] = {
        {0, 100, 0.0}, {-5, 100, 0.0}, {25, 100, 0.25}, {100, 100, 1.0},
        {10, 0, 0.0},       // size unknown (invalid region)
        {300, 100, 1.0},    // never more than full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.used);
        EXPECT_DOUBLE_EQ(c.ratio, UsageRatio(c.used, c.size));
    }
    // UsedBarWidth scales the bar's width by the ratio, so a bar of zero width yields zero
    // whatever the ratio.
    EXPECT_EQ(0, UsedBarWidth(88, 0.0));
    EXPECT_EQ(0, UsedBarWidth(0, 0.5));  // a block clamped to zero width
    EXPECT_EQ(88, UsedBarWidth(88, 1.0));
}

// The alpha byte is dropped and the low and high colour bytes trade places, so that the byte order
// matches what the RGB macro builds.
TEST(SpaceBlockGeometry, ArgbToColorrefDropsAlphaAndSwapsRedAndBlue)
{
    EXPECT_EQ(RGB(0xA5, 0x2A, 0x2A), ArgbToColorref(0x7FA52A2A));
    EXPECT_EQ(RGB(0, 0, 0x80), ArgbToColorref(0xFF000080));
    EXPECT_EQ(RGB(0, 0xFF, 0), ArgbToColorref(0xFF00FF00));
}

// The 200 × 74 block at x = 10 gives a 17 px caption strip across its full width, and a text area
// inset 4 px on each side. That area starts 2 px below the strip and ends 2 px above the usage
// bar, whose top is 74 − 6 − 10 = 58.
TEST(SpaceBlockGeometry, TextAreaStripAndVolumeMark)
{
    const RECT block{10, 0, 210, 74};
    const BlockMetrics m;
    const RECT strip = CaptionStripRect(block, m);
    EXPECT_EQ((RECT{10, 0, 210, 17}).bottom, strip.bottom);
    EXPECT_EQ(210, strip.right);
    const RECT text = TextRect(block, m);
    EXPECT_EQ(14, text.left);
    EXPECT_EQ(206, text.right);
    EXPECT_EQ(19, text.top);          // strip 17 + gap 2
    EXPECT_EQ(74 - 6 - 10 - 2, text.bottom);
    // Text lines start 4 px in from the text area and 1 px below it. The second and third lines
    // follow at y = 34 and y = 46.
    EXPECT_EQ(18, TextLineOrigin(text, 1).x);
    EXPECT_EQ(20, TextLineOrigin(text, 1).y);
    EXPECT_EQ(34, TextLineOrigin(text, 2).y);
    EXPECT_EQ(46, TextLineOrigin(text, 3).y);
    // The volume mark spans from the strip's bottom (17) to the bar's top (58), inset 2 px on the
    // left and 1 px on the right.
    const RECT mark = VolumeMarkRect(block, m);
    EXPECT_EQ(12, mark.left);
    EXPECT_EQ(209, mark.right);
    EXPECT_EQ(17, mark.top);
    EXPECT_EQ(58, mark.bottom);
}

// A dimmed block always gets alpha 127, whatever its level. Otherwise the level is the alpha,
// clamped to 0–255.
TEST(SpaceBlockGeometry, VeilAlpha)
{
    EXPECT_EQ(127, VeilAlpha(true, 70));
    EXPECT_EQ(70, VeilAlpha(false, 70));
    EXPECT_EQ(100, VeilAlpha(false, 100));
    EXPECT_EQ(255, VeilAlpha(false, 400));
    EXPECT_EQ(0, VeilAlpha(false, -3));
}

// The outer frame grows the block by 2 px above and below, and the inner frame shrinks it by 2 px
// on the left and right.
TEST(SpaceBlockGeometry, ExtendedFrames)
{
    const RECT block{100, 2, 300, 78};
    const RECT a = ExtendedFrameOuter(block), b = ExtendedFrameInner(block);
    EXPECT_EQ(0, a.top);
    EXPECT_EQ(80, a.bottom);
    EXPECT_EQ(102, b.left);
    EXPECT_EQ(298, b.right);
}

// Per the case comments, mode 0 fades toward 0 over 16 steps by default and mode 1 toward 255 over
// 8. The step, (level − target) / steps, is pushed by ±0.5 and truncated. A step of 0 starts no
// timer, as with 100 → 99.45.
TEST(FadeAnimation, StartFadeStepTable)
{
    struct Case {
        int level, percent, mode, steps;
        int step;
        bool timer;
    } cases[] = {
        {170, 100, 0, 0, 11, true},   // to 0 over 16: 10.625 + 0.5
        {170, 0, 1, 0, -11, true},    // to 255 over 8: -10.625 - 0.5
        {170, 100, 0, 8, 21, true},
        {100, 61, 0, 4, 0, false},    // target 99.45: 0.14 + 0.5 rounds to 0
        {100, 61, 1, 0, 0, false},
        {70, 100, 1, 7, 9, true},     // 10 - 0.5 truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.percent << " " << c.mode);
        CFadeAnimation f;
        f.SetLevel(c.level);
        EXPECT_EQ(c.timer, f.StartFade(c.percent, c.mode, c.steps));
        EXPECT_EQ(c.step, f.Step());
        EXPECT_EQ(c.timer, f.Running());
    }
}

// A 110 % target lies below 0 and a −10 % target lies above 255, so a single tick overshoots. The
// level is clamped to a byte and the fade ends. Only the 30 → 15 case keeps running.
TEST(FadeAnimation, TicksClampTheLevelToAByteAndEndTheFade)
{
    struct Case {
        int level, percent, mode, steps;
        int after;
    } cases[] = {
        {5, 110, 0, 1, 0},      // step 31 would give -26
        {250, -10, 1, 1, 255},  // step -31 would give 281
        {30, 100, 0, 2, 15},    // an ordinary tick: 30 - 15, the fade goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CFadeAnimation f;
        f.SetLevel(c.level);
        ASSERT_TRUE(f.StartFade(c.percent, c.mode, c.steps));
        const bool goesOn = f.Tick();
        EXPECT_EQ(c.after, f.Level());
        EXPECT_EQ(c.after == 15, goesOn);
        EXPECT_EQ(goesOn, f.Running());
    }
}

TEST(FadeAnimation, AFadeEndsAtItsTargetAfterItsSteps)
{
    CFadeAnimation f;
    f.SetLevel(10);
    ASSERT_TRUE(f.StartFade(100, 0, 0));  // 10 / 16 + 0.5 = 1
    // The count starts at 1 because the tenth tick, which reaches 0, returns false and is not
    // counted by the loop.
    int ticks = 1;
    while (f.Tick())
        ++ticks;
    EXPECT_EQ(0, f.Level());
    EXPECT_EQ(10, ticks);
    EXPECT_FALSE(f.Tick());
}

// A new animation starts at 170. Seven ticks of 9 reach 107, and the eighth lands on the normal
// level and ends the fade.
TEST(FadeAnimation, FirstPaintFadesInToTheNormalVeilOnce)
{
    CFadeAnimation f;
    EXPECT_EQ(170, f.Level());
    ASSERT_TRUE(f.FirstPaint());
    EXPECT_EQ(9, f.Step());  // (170 - 100) / 8 + 0.5
    int ticks = 0;
    while (f.Tick())
        ++ticks;
    EXPECT_EQ(7, ticks);     // the eighth tick ends it
    EXPECT_EQ(CFadeAnimation::kNormalLevel, f.Level());
    // The first paint starts the fade-in only once, even after that fade has finished.
    EXPECT_FALSE(f.FirstPaint());
}

// Setting a level mid-fade stops the timer, and it also uses up the first-paint fade-in.
TEST(FadeAnimation, SetLevelEndsARunningFade)
{
    CFadeAnimation f;
    ASSERT_TRUE(f.FirstPaint());
    f.SetLevel(CFadeAnimation::kHighlightLevel);
    EXPECT_FALSE(f.Running());
    EXPECT_FALSE(f.Tick());
    EXPECT_EQ(70, f.Level());
    EXPECT_FALSE(f.FirstPaint());
}
