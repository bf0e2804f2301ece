// Pixels of space blocks painted into a 32-bit DIB.
#include <gtest/gtest.h>
#include "CLibConfig.h"
#include "CSpaceBlockPainter.h"
#include "DibCanvas.h"

using namespace hvdv;
using testsupport::DibCanvas;

namespace {

// The block is placed inside a larger canvas, so a margin of the canvas colour stays around it,
// and any stray pixels painted outside the block would be seen.
const RECT kBlock{10, 2, 210, 78};

// A fade level of 0 means no veil, so the measured pixels are the pure paint colours.
SpaceLook Look(double usage)
{
    SpaceLook l;
    l.usage = usage;
    l.fadeLevel = 0;   // no veil unless a test asks for one
    return l;
}

} // namespace

TEST(SpaceBlockPainter, FlatUsageBarShowsTheUsedPartAfterTheBackground)
{
    // RGB(1, 2, 3) is used as the canvas colour only so that pixels the painter leaves alone can
    // be told apart from painted ones.
    DibCanvas canvas(220, 80, RGB(1, 2, 3));
    CSpaceBlockPainter::PrintSpace(canvas.Dc(), kBlock, Look(0.5), false);
    const RECT bar = UsageBarRect(kBlock, CSpaceBlockPainter::Metrics());
    const COLORREF used = ArgbToColorref(CLibConfig::Current()->UsedBarColour());
    const COLORREF rest = CLibConfig::Current()->UsageBarColour();
    const int mid = (bar.top + bar.bottom) / 2;
    const int usedWidth = UsedBarWidth(bar.right - bar.left, 0.5);
    // The probes skip the 1 px frame and sit on each side of the used/unused boundary: left +
    // usedWidth − 1 is the last used column and left + usedWidth + 1 is past it.
    EXPECT_EQ(used, canvas.Pixel(bar.left + 2, mid));
    EXPECT_EQ(used, canvas.Pixel(bar.left + usedWidth - 1, mid));
    EXPECT_EQ(rest, canvas.Pixel(bar.left + usedWidth + 1, mid));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), canvas.Pixel(bar.left, mid));  // the frame
    // The caption strip in the kind's colour, the body in the space background.
    EXPECT_EQ(ArgbToColorref(0xFF000080), canvas.Pixel(50, 10));
    EXPECT_EQ(CLibConfig::Current()->SpaceBackColour(), canvas.Pixel(150, 50));
}

// At 0 % usage, the flat style fills the whole bar interior with the face colour. Shrinking the
// bar by 1 px on each side leaves the frame out of the count.
TEST(SpaceBlockPainter, EmptyBarInTheEmptyColourAndNoGradientFill)
{
    DibCanvas flat(220, 80, RGB(1, 2, 3));
    CSpaceBlockPainter::PrintSpace(flat.Dc(), kBlock, Look(0.0), false);
    const RECT bar = UsageBarRect(kBlock, CSpaceBlockPainter::Metrics());
    RECT inner = bar;
    InflateRect(&inner, -1, -1);
    const int area = (inner.right - inner.left) * (inner.bottom - inner.top);
    EXPECT_EQ(area, flat.Count(inner, CLibConfig::Current()->FaceColour()));

    DibCanvas gradient(220, 80, RGB(1, 2, 3));
    CSpaceBlockPainter::PrintSpace(gradient.Dc(), kBlock, Look(0.0), true);
    // No fill: the block background shows through, inside the white frame.
    EXPECT_EQ(area, gradient.Count(inner, CLibConfig::Current()->ViewBackColour()));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), gradient.Pixel(bar.left, bar.top));
}

// At 50 %, the left end of the bar is filled while the right end still shows the view background.
TEST(SpaceBlockPainter, GradientBarFillsTheUsedPart)
{
    DibCanvas canvas(220, 80, RGB(1, 2, 3));
    CSpaceBlockPainter::PrintSpace(canvas.Dc(), kBlock, Look(0.5), true);
    const RECT bar = UsageBarRect(kBlock, CSpaceBlockPainter::Metrics());
    const COLORREF back = CLibConfig::Current()->ViewBackColour();
    const int mid = (bar.top + bar.bottom) / 2;
    EXPECT_NE(back, canvas.Pixel(bar.left + 3, mid));
    EXPECT_EQ(back, canvas.Pixel(bar.right - 3, mid));
}

// The gradient style draws the same pixels as a GDI+ gradient fill of each block over the
// block's background, whatever the block's width and place, for each colour, drawn again.
TEST(SpaceBlockPainter, GradientStripAndBarMatchAGradientFillOverTheBackground)
{
    // For each case, the expected image is built by filling the strip (from colour & mask to
    // colour) and the used bar with FillGradient over a canvas of the view background. Only
    // frame-free interiors are compared, allowing a difference of 1. The repeated case checks that
    // a block drawn before is drawn alike again.
    const COLORREF back = CLibConfig::Current()->ViewBackColour();
    const DWORD mask = CLibConfig::Current()->GradientMask();
    const BlockMetrics m = CSpaceBlockPainter::Metrics();
    struct Case {
        RECT block;
        DWORD colour;
        double usage;
    } cases[] = {
        {{10, 2, 210, 78}, 0xFF000080, 0.5},  {{3, 1, 40, 77}, 0xFF008000, 0.9},
        {{120, 0, 136, 76}, 0xFF000080, 1.0}, {{10, 2, 210, 78}, 0xFFC0C000, 0.25},
        {{10, 2, 210, 78}, 0xFF000080, 0.5},  // again, once drawn before
        {{17, 3, 217, 79}, 0xFF000080, 0.5},  // the same size elsewhere
    };
    for (const Case& c : cases) {
        // The trace encodes left and right of the block, e.g. 10210 for the 10..210 block.
        SCOPED_TRACE(c.block.left * 1000 + c.block.right);
        SpaceLook look = Look(c.usage);
        look.colour = c.colour;
        DibCanvas painted(220, 80, RGB(1, 2, 3));
        CSpaceBlockPainter::PrintSpace(painted.Dc(), c.block, look, true);

        const RECT strip = CaptionStripRect(c.block, m);
        const RECT bar = UsageBarRect(c.block, m);
        const RECT used{bar.left, bar.top, bar.left + UsedBarWidth(bar.right - bar.left, c.usage), bar.bottom};
        DibCanvas expected(220, 80, back);
        ASSERT_TRUE(CSpaceBlockPainter::FillGradient(expected.Dc(), strip, c.colour & mask, c.colour));
        ASSERT_TRUE(CSpaceBlockPainter::FillGradient(expected.Dc(), used, CLibConfig::Current()->UsedBarColour(),
                                                     CLibConfig::Current()->PaintColour()));
        // Inside the frames the strip and the bar draw around them.
        int compared = 0, differing = 0;
        for (const RECT& area : {strip, used})
            for (int y = area.top + 1; y < area.bottom - 1; ++y)
                for (int x = area.left + 1; x < area.right - 1; ++x, ++compared)
                    differing += !testsupport::Near(expected.Pixel(x, y), painted.Pixel(x, y), 1);
        // This guards against empty rectangles, which would make the zero-difference check pass
        // without comparing anything.
        EXPECT_GT(compared, 0);
        EXPECT_EQ(0, differing);
    }
}

// Only a selected block gets grey hatch pixels in its text area. A plain block has none.
TEST(SpaceBlockPainter, SelectedTextAreaIsHatched)
{
    SpaceLook plain = Look(0.0);
    SpaceLook selected = plain;
    selected.selected = true;
    const RECT text = TextRect(kBlock, CSpaceBlockPainter::Metrics());
    DibCanvas a(220, 80, RGB(1, 2, 3)), b(220, 80, RGB(1, 2, 3));
    CSpaceBlockPainter::PrintSpace(a.Dc(), kBlock, plain, false);
    CSpaceBlockPainter::PrintSpace(b.Dc(), kBlock, selected, false);
    EXPECT_EQ(0, a.Count(text, RGB(0x80, 0x80, 0x80)));
    EXPECT_GT(b.Count(text, RGB(0x80, 0x80, 0x80)), 100);
}

// A warning draws the third line in the warning colour, so its glyphs add pixels of that colour to
// the text area.
TEST(SpaceBlockPainter, WarningLineInTheWarningColour)
{
    SpaceLook l = Look(0.0);
    l.line3 = L"WWWWWWWW";
    l.warning = true;
    DibCanvas canvas(220, 80, RGB(1, 2, 3));
    CSpaceBlockPainter::PrintSpace(canvas.Dc(), kBlock, l, false);
    EXPECT_GT(canvas.Count(TextRect(kBlock, CSpaceBlockPainter::Metrics()),
                           CLibConfig::Current()->WarningTextColour()), 10);
}

// The veil covers only the left half of a black canvas. Black under alpha a comes out with a red
// channel of about a, and the right half stays black.
TEST(SpaceBlockPainter, VeilLightensByItsAlpha)
{
    struct Case {
        bool dimmed;
        int level;
        int expected;   // black under the veil
    } cases[] = {{true, 70, 127}, {false, 70, 70}, {false, 100, 100}, {false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        DibCanvas canvas(40, 40, RGB(0, 0, 0));
        CSpaceBlockPainter::PaintVeil(canvas.Dc(), RECT{0, 0, 20, 40}, VeilAlpha(c.dimmed, c.level));
        EXPECT_NEAR(c.expected, GetRValue(canvas.Pixel(10, 20)), 1);
        EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(30, 20));
    }
    // A block clamped to zero width gets no veil and no failure.
    DibCanvas canvas(40, 40, RGB(0, 0, 0));
    // A rectangle of zero width paints nothing, even with a nonzero alpha.
    CSpaceBlockPainter::PaintVeil(canvas.Dc(), RECT{20, 0, 20, 40}, 127);
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(20, 20));
}

// With children, the frame is only a border around a hollow interior. Without them, it is filled
// and reaches 2 px beyond the rectangle at the top (row 8 is painted, row 7 is not).
TEST(SpaceBlockPainter, ExtendedFrameWithAndWithoutChildren)
{
    const COLORREF green = ArgbToColorref(0xFF008000);
    const RECT r{10, 10, 110, 60};
    DibCanvas with(120, 80, RGB(1, 2, 3)), without(120, 80, RGB(1, 2, 3));
    CSpaceBlockPainter::PaintExtendedFrame(with.Dc(), r, 0xFF008000, true);
    CSpaceBlockPainter::PaintExtendedFrame(without.Dc(), r, 0xFF008000, false);
    EXPECT_EQ(green, with.Pixel(11, 30));
    EXPECT_EQ(green, with.Pixel(108, 30));
    EXPECT_EQ(RGB(1, 2, 3), with.Pixel(60, 30));
    EXPECT_EQ(green, without.Pixel(60, 30));
    EXPECT_EQ(green, without.Pixel(60, 8));   // 2 px taller above and below
    EXPECT_EQ(RGB(1, 2, 3), without.Pixel(60, 7));
}

// A block printed over another look of the same size, or the same look elsewhere, shows
// exactly the pixels of that look drawn afresh: nothing that changes a block's pixels is left
// out of what identifies its kept image.
TEST(SpaceBlockPainter, PrintedBlockMatchesTheLookDrawnAfresh)
{
    // A second font is used so that the "font" case changes the glyph pixels. It is created once
    // for all cases.
    static const HFONT otherFont = CreateFontW(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                               DEFAULT_PITCH, L"Arial");
    SpaceLook base = Look(0.5);
    base.line1 = L"C: System";
    base.line2 = L"100 GB NTFS";
    base.line3 = L"Healthy";
    struct Case {
        const char* name;
        void (*change)(SpaceLook&);
        bool gradient;
        RECT block;
    } cases[] = {
        {"same look", [](SpaceLook&) {}, false, kBlock},
        {"same look elsewhere", [](SpaceLook&) {}, false, {3, 1, 203, 77}},
        {"usage", [](SpaceLook& l) { l.usage = 0.75; }, false, kBlock},
        {"colour", [](SpaceLook& l) { l.colour = 0xFF008000; }, false, kBlock},
        {"no usage bar", [](SpaceLook& l) { l.hasUsageBar = false; }, false, kBlock},
        {"first line", [](SpaceLook& l) { l.line1 = L"D: Data"; }, false, kBlock},
        {"second line", [](SpaceLook& l) { l.line2 = L"200 GB NTFS"; }, false, kBlock},
        {"third line", [](SpaceLook& l) { l.line3 = L"Busy"; }, false, kBlock},
        {"warning", [](SpaceLook& l) { l.warning = true; }, false, kBlock},
        {"dimmed", [](SpaceLook& l) { l.dimmed = true; }, false, kBlock},
        {"veil", [](SpaceLook& l) { l.fadeLevel = 100; }, false, kBlock},
        {"volume mark", [](SpaceLook& l) { l.volumeMark = true; }, false, kBlock},
        {"font", [](SpaceLook& l) { l.normalFont = otherFont; }, false, kBlock},
        {"selected", [](SpaceLook& l) { l.selected = true; }, false, {11, 3, 211, 79}},
        {"gradient style", [](SpaceLook&) {}, true, kBlock},
        {"narrower", [](SpaceLook&) {}, false, {10, 2, 150, 78}},
    };
    // Each case prints base at kBlock and then the changed look through PrintSpace, which may
    // reuse a kept image. The expected canvas draws the same look afresh with DrawSpace. Any field
    // left out of the kept image's identity would show up as differing pixels somewhere on the
    // whole canvas.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpaceLook look = base;
        c.change(look);
        DibCanvas printed(220, 80, RGB(1, 2, 3));
        CSpaceBlockPainter::PrintSpace(printed.Dc(), kBlock, base, false);
        CSpaceBlockPainter::PrintSpace(printed.Dc(), c.block, look, c.gradient);
        DibCanvas drawn(220, 80, RGB(1, 2, 3));
        CSpaceBlockPainter::PrintSpace(drawn.Dc(), kBlock, base, false);
        CSpaceBlockPainter::DrawSpace(drawn.Dc(), c.block, look, c.gradient);
        int differing = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 220; ++x)
                differing += printed.Pixel(x, y) != drawn.Pixel(x, y);
        EXPECT_EQ(0, differing);
    }
}
