// The drawing canvas: what is drawn into its DC reads back pixel for pixel.
#include "DibCanvas.h"

#include <gtest/gtest.h>

using testsupport::DibCanvas;

namespace {

TEST(DibCanvasTest, DrawnPixelsReadBackExactly)
{
    DibCanvas canvas(40, 30);
    // Both opposite corners hold the default fill before anything is drawn.
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(0, 0));
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(39, 29));

    // A 4x3 rectangle from (10,5) covers x 10-13 and y 5-7. So (13,7) is its last pixel, and
    // (14,7) and (13,8) lie just past its right and bottom edges.
    canvas.Dc().FillSolidRect(10, 5, 4, 3, RGB(200, 100, 50));
    SetPixel(canvas.Hdc(), 39, 0, RGB(7, 8, 9));
    EXPECT_EQ(RGB(200, 100, 50), canvas.Pixel(10, 5));
    EXPECT_EQ(RGB(200, 100, 50), canvas.Pixel(13, 7));
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(14, 7));
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(13, 8));
    EXPECT_EQ(RGB(7, 8, 9), canvas.Pixel(39, 0));   // top-down: row 0 is the top

    // The whole canvas holds 4 x 3 = 12 marked pixels. The second rectangle keeps only columns
    // 12-13 of rows 5-6, because its bottom edge 7 is exclusive; that gives 4, while its right
    // edge 100 is cut at 40.
    EXPECT_EQ(12, canvas.Count(RECT{0, 0, 40, 30}, RGB(200, 100, 50)));
    EXPECT_EQ(4, canvas.Count(RECT{12, 0, 100, 7}, RGB(200, 100, 50)));   // clipped to the canvas
}

TEST(DibCanvasTest, OutsideTheCanvasReadsInvalid)
{
    DibCanvas canvas(8, 6, RGB(0, 0, 0));
    // Each point lies one step past an edge; x 8 and y 6 equal the width and height, so they are
    // already outside.
    const POINT kOutside[] = {{-1, 0}, {0, -1}, {8, 0}, {0, 6}};
    for (const POINT& p : kOutside)
        EXPECT_EQ(CLR_INVALID, canvas.Pixel(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(7, 5));
}

TEST(DibCanvasTest, FillAndBitmapCoverTheWholeCanvas)
{
    DibCanvas canvas(16, 9);
    canvas.Fill(RGB(255, 255, 255));
    EXPECT_EQ(16 * 9, canvas.Count(RECT{0, 0, 16, 9}, RGB(255, 255, 255)));
    BITMAP info{};
    // GetObjectW answers the number of bytes it filled. A whole BITMAP back shows that the handle
    // is a bitmap.
    ASSERT_EQ(static_cast<int>(sizeof(info)), GetObjectW(canvas.Bitmap(), sizeof(info), &info));
    EXPECT_EQ(16, info.bmWidth);
    EXPECT_EQ(9, info.bmHeight);
    EXPECT_EQ(32, info.bmBitsPixel);
    // The bitmap stays selected into the canvas DC, so drawing through Hdc() lands in these
    // pixels.
    EXPECT_EQ(canvas.Bitmap(), GetCurrentObject(canvas.Hdc(), OBJ_BITMAP));
}

TEST(DibCanvasTest, NearComparesEachChannel)
{
    // Each channel may differ by up to the tolerance. Differences of +2 and -2 pass, while 3 in
    // blue or in red fails.
    EXPECT_TRUE(testsupport::Near(RGB(10, 20, 30), RGB(12, 18, 30), 2));
    EXPECT_FALSE(testsupport::Near(RGB(10, 20, 30), RGB(10, 20, 33), 2));
    EXPECT_FALSE(testsupport::Near(RGB(10, 20, 30), RGB(7, 20, 30), 2));
}

} // namespace
