// The rich-text renderer over the system's windowless text services: RTF and plain text,
// measuring the smallest box within a width, drawing, and the default character format.
#include <gtest/gtest.h>
#include <windows.h>
#include "CTKPRichRender.h"
#include "DibCanvas.h"

using testsupport::DibCanvas;

namespace {

// The canvas starts white (red 255), so only pixels drawn darker than mid-grey are counted.
int DarkPixels(const DibCanvas& canvas, const RECT& area)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += GetRValue(canvas.Pixel(x, y)) < 128 ? 1 : 0;
    return count;
}

// SetText returns the number of characters of text it read. RTF control words do not count: "Bold"
// (4) plus " text" (5) gives 9, plain "plain words" gives 11 and the empty string gives 0.
TEST(RichRenderTest, RtfAndPlainTextAreRead)
{
    CTKPRichRender render;
    ASSERT_TRUE(render.HasTextServices());
    static const struct {
        const wchar_t* text;
        int read;
    } kCases[] = {
        {L"{\\rtf1\\ansi {\\b Bold} text}", 9},
        {L"plain words", 11},
        {L"", 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.read, render.SetText(c.text)) << c.text;
}

// GetTextExtent returns the smallest box within the width limit. A single word stays far narrower
// than the 1000 limit, while long text at 80 wraps to more than two single-line heights.
TEST(RichRenderTest, OneWordMeasuresItsOwnWidthNotTheLimit)
{
    CTKPRichRender render;
    ASSERT_TRUE(render.HasTextServices());
    DibCanvas canvas(400, 200, RGB(255, 255, 255));
    render.SetText(L"Word");
    const CSize word = render.GetTextExtent(&canvas.Dc(), 1000);
    EXPECT_GT(word.cx, 0);
    EXPECT_LT(word.cx, 200);
    EXPECT_GT(word.cy, 0);
    render.SetText(L"many words that cannot possibly fit on one line of eighty pixels");
    const CSize wrapped = render.GetTextExtent(&canvas.Dc(), 80);
    EXPECT_LE(wrapped.cx, 80);
    EXPECT_GT(wrapped.cy, 2 * word.cy) << "wrapped onto several lines";
}

// The text is drawn at the rectangle's left edge of 100; the left half of the canvas must keep no
// dark pixel.
TEST(RichRenderTest, DrawsIntoTheRectangleOnly)
{
    CTKPRichRender render;
    ASSERT_TRUE(render.HasTextServices());
    render.SetText(L"{\\rtf1\\ansi XXXX}");
    DibCanvas canvas(200, 60, RGB(255, 255, 255));
    render.DrawText(&canvas.Dc(), RECT{100, 10, 200, 50});
    EXPECT_GT(DarkPixels(canvas, RECT{100, 10, 200, 50}), 0);
    EXPECT_EQ(0, DarkPixels(canvas, RECT{0, 0, 100, 60}));
}

// A new renderer starts with this mask and the button-text colour. SetCharFormat makes the given
// format the default, and nullptr leaves the last one in place.
TEST(RichRenderTest, CharFormatBecomesTheDefault)
{
    CTKPRichRender render;
    EXPECT_EQ(0xE800000Fu, render.GetCharFormat().dwMask);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), render.GetCharFormat().crTextColor);
    CHARFORMATW format = render.GetCharFormat();
    format.crTextColor = RGB(0, 0, 255);
    render.SetCharFormat(&format);
    EXPECT_EQ(RGB(0, 0, 255), render.GetCharFormat().crTextColor);
    render.SetCharFormat(nullptr);
    EXPECT_EQ(RGB(0, 0, 255), render.GetCharFormat().crTextColor);
}

}  // namespace
