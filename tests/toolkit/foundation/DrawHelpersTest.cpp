// Gradient fills read back from a DIB, with msimg32 and with the banded fallback; the memory and
// buffer DCs; the selection guards; triangles, pixel blending and right-to-left layout.
#include <gtest/gtest.h>
#include <memory>
#include "CTKMemDC.h"
#include "CTKPBitmapDC.h"
#include "CTKPBrushDC.h"
#include "CTKPBufferDC.h"
#include "CTKPCompatibleDC.h"
#include "CTKPDrawHelpers.h"
#include "CTKPFontDC.h"
#include "CTKPMsimg32.h"
#include "CTKPPenDC.h"
#include "DibCanvas.h"
#include "FakeSystemColours.h"
#include "TKBitmap32.h"
#include "TKWindowHelpers.h"

using testsupport::DibCanvas;
using testsupport::Near;

namespace {

// The same value is DibCanvas's default fill, so a pixel still holding it was never painted.
const COLORREF kBackground = RGB(1, 2, 3);

// msimg32 without its GradientFill while the object lives: the helpers fill in bands.
class NoGradientFill : public CTKPMsimg32 {
public:
    // Reporting false sends the helpers down the banded path. The GradientFill override below
    // fails the test if the banded check is skipped.
    bool HasGradientFill() const override { return false; }
    BOOL GradientFill(HDC, TRIVERTEX*, ULONG, void*, ULONG, ULONG) override
    {
        ADD_FAILURE() << "GradientFill called although it is missing";
        return FALSE;
    }

private:
    // Initialised with the object itself, so the replacement lasts exactly as long as this
    // NoGradientFill.
    Scoped m_installed{*this};
};

// Runs the body once with msimg32's GradientFill and once with the banded fallback.
class GradientTest : public testing::TestWithParam<bool> {
protected:
    // The assertion makes sure the true case really uses msimg32's GradientFill. The false case
    // installs NoGradientFill, and TearDown removes it before the next test.
    void SetUp() override
    {
        ASSERT_TRUE(CTKPMsimg32::Current().HasGradientFill());
        if (!GetParam())
            m_banded.reset(new NoGradientFill);
    }
    void TearDown() override { m_banded.reset(); }
    std::unique_ptr<NoGradientFill> m_banded;
};

// Gives the two instances readable suffixes instead of 0 and 1.
std::string Name(const testing::TestParamInfo<bool>& info)
{
    return info.param ? "GradientFill" : "Banded";
}

} // namespace

TEST_P(GradientTest, EndPixelsCarryTheEndColours)
{
    const COLORREF from = RGB(200, 40, 0), to = RGB(0, 100, 250);
    DibCanvas canvas(64, 32);
    DrawHelpers().FillGradient(&canvas.Dc(), CRect(0, 0, 64, 16), from, to, TRUE);
    DrawHelpers().FillGradient(&canvas.Dc(), CRect(0, 16, 64, 32), from, to, FALSE);
    EXPECT_TRUE(Near(from, canvas.Pixel(0, 5), 4));
    EXPECT_TRUE(Near(to, canvas.Pixel(63, 5), 6));
    // BlendColorsByFactor weights its first colour by the factor, so 0.5 gives (100, 70, 125)
    // here.
    EXPECT_TRUE(Near(CTKPDrawHelpers::BlendColorsByFactor(from, to, 0.5), canvas.Pixel(32, 5), 6));
    EXPECT_EQ(canvas.Pixel(10, 0), canvas.Pixel(10, 15)) << "horizontal: columns are uniform";
    EXPECT_TRUE(Near(from, canvas.Pixel(30, 16), 4));
    EXPECT_TRUE(Near(to, canvas.Pixel(30, 31), 20)) << "16 rows: the last row is one step short of the end";
    EXPECT_EQ(canvas.Pixel(0, 20), canvas.Pixel(63, 20)) << "vertical: rows are uniform";
}

TEST_P(GradientTest, SplitHalvesMeetAtTheFactorsBlend)
{
    // White to black, so the red value where the halves meet is 255 times the factor, truncated:
    // 127.5 gives 127, 191.25 gives 191 and 76.5 gives 76. Pixel 50 is the middle of the 100-pixel
    // bar.
    struct Case { float factor; int meet; } const cases[] = {{0.5f, 127}, {0.75f, 191}, {0.3f, 76}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "factor " << c.factor);
        DibCanvas canvas(100, 4);
        const CTKPPaintManagerColorGradient gradient(RGB(255, 255, 255), RGB(0, 0, 0), c.factor);
        DrawHelpers().FillGradientSplit(&canvas.Dc(), CRect(0, 0, 100, 4), gradient, TRUE);
        EXPECT_NEAR(c.meet, GetRValue(canvas.Pixel(50, 2)), 4);
        EXPECT_NEAR(255, GetRValue(canvas.Pixel(0, 2)), 3);
        EXPECT_NEAR(0, GetRValue(canvas.Pixel(99, 2)), 6);
    }
}

TEST_P(GradientTest, ClippedGradientIsTheSameSliceOfTheWhole)
{
    const COLORREF from = RGB(250, 0, 10), to = RGB(10, 200, 90);
    const CRect rect(0, 0, 20, 90);
    DibCanvas whole(20, 90);
    DrawHelpers().FillGradient(&whole.Dc(), rect, from, to, FALSE);

    // The "top cut" clip runs past the bottom and the "bottom cut" clip starts above the top, so
    // each tests one open side of the intersection with rect.
    struct Case { const char* name; CRect clip; } const cases[] = {
        {"both ends cut", CRect(5, 30, 15, 60)},
        {"top cut", CRect(0, 40, 20, 200)},
        {"bottom cut", CRect(0, -10, 20, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DibCanvas part(20, 90);
        DrawHelpers().FillGradientClipped(&part.Dc(), rect, from, to, FALSE, c.clip);
        CRect inside;
        inside.IntersectRect(rect, c.clip);
        // Samples every third row and every fourth column. Inside the intersection each pixel must
        // match the unclipped fill; outside it the background must be untouched.
        for (int y = 0; y < 90; y += 3) {
            for (int x = 0; x < 20; x += 4) {
                if (inside.PtInRect(CPoint(x, y)))
                    EXPECT_TRUE(Near(whole.Pixel(x, y), part.Pixel(x, y), 4)) << "at " << x << "," << y;
                else
                    EXPECT_EQ(kBackground, part.Pixel(x, y)) << "outside the clip at " << x << "," << y;
            }
        }
    }
    DibCanvas missed(20, 90);
    DrawHelpers().FillGradientClipped(&missed.Dc(), rect, from, to, FALSE, CRect(0, 100, 20, 120));
    DrawHelpers().FillGradient(&missed.Dc(), rect, from, to, TRUE, CRect(30, 0, 40, 90));
    for (int y = 0; y < 90; y += 10)
        EXPECT_EQ(kBackground, missed.Pixel(10, y)) << "a clip that misses paints nothing";
}

// testing::Bool() runs each GradientTest with false (banded) and with true (GradientFill).
INSTANTIATE_TEST_SUITE_P(BothFills, GradientTest, testing::Bool(), Name);

TEST(CTKPDrawHelpersTest, EqualColoursOrLowColourGiveASolidFill)
{
    DibCanvas canvas(40, 4);
    DrawHelpers().FillGradient(&canvas.Dc(), CRect(0, 0, 40, 4), RGB(9, 99, 199), RGB(9, 99, 199), TRUE);
    EXPECT_EQ(RGB(9, 99, 199), canvas.Pixel(39, 0));

    // While lowColour lives, the same red-to-blue fill must come out solid in its start colour at
    // both corners.
    FakeSystemColours lowColour(FakeSystemColours::Classic(), 8);
    DrawHelpers().FillGradient(&canvas.Dc(), CRect(0, 0, 40, 4), RGB(250, 0, 0), RGB(0, 0, 250), TRUE);
    EXPECT_EQ(RGB(250, 0, 0), canvas.Pixel(0, 0));
    EXPECT_EQ(RGB(250, 0, 0), canvas.Pixel(39, 3));
}

TEST(CTKPDrawHelpersTest, BandedFillDrawsOnlyInsideTheClipBox)
{
    NoGradientFill banded;
    DibCanvas canvas(40, 10);
    canvas.Dc().IntersectClipRect(10, 0, 20, 10);
    DrawHelpers().FillGradient(&canvas.Dc(), CRect(0, 0, 40, 10), RGB(255, 0, 0), RGB(0, 0, 255), TRUE);
    EXPECT_EQ(kBackground, canvas.Pixel(5, 5));
    EXPECT_EQ(kBackground, canvas.Pixel(25, 5));
    // Column 15 lies inside the 10-20 clip, and its expected colour is the blend for factor 1 -
    // 15/40 = 0.625. With the truncation shown below, that is RGB(159, 0, 95).
    EXPECT_EQ(CTKPDrawHelpers::BlendColorsByFactor(RGB(255, 0, 0), RGB(0, 0, 255), 1.0 - 15 / 40.0),
              canvas.Pixel(15, 5));
}

TEST(CTKPDrawHelpersTest, BlendColorsByFactorTruncates)
{
    // Red: 255 * 0.75 = 191.25 becomes 191. Green: 255 * 0.25 = 63.75 becomes 63. A factor of 1.0
    // returns the first colour unchanged.
    EXPECT_EQ(RGB(191, 63, 0), CTKPDrawHelpers::BlendColorsByFactor(RGB(255, 0, 0), RGB(0, 255, 0), 0.75));
    EXPECT_EQ(RGB(100, 100, 100), CTKPDrawHelpers::BlendColorsByFactor(RGB(100, 100, 100), RGB(7, 7, 7), 1.0));
}

TEST(CTKMemDCTest, NullTargetMakesNothing)
{
    CTKMemDC mem(nullptr, CRect(0, 0, 10, 10), CTKPPaintManagerColorGradient(RGB(255, 0, 0)));
    EXPECT_EQ(nullptr, mem.GetSafeHdc());
}

// Memory (0, 0) maps to target (10, 5). The gradient background fills the rest of the rectangle,
// and everything is copied back only when mem goes out of scope. Pixels (9, 5) and (30, 24) lie
// one pixel outside the rectangle.
TEST(CTKMemDCTest, CopiesBackAtTheRectangleWithItsBackground)
{
    DibCanvas target(40, 30);
    {
        CTKMemDC mem(&target.Dc(), CRect(10, 5, 30, 25), CTKPPaintManagerColorGradient(RGB(0, 128, 255)));
        ASSERT_NE(nullptr, mem.GetSafeHdc());
        mem.SetPixel(0, 0, RGB(255, 255, 0));
        EXPECT_EQ(kBackground, target.Pixel(15, 10)) << "nothing reaches the target before the end";
    }
    EXPECT_EQ(RGB(255, 255, 0), target.Pixel(10, 5)) << "memory coordinates start at the rectangle";
    EXPECT_EQ(RGB(0, 128, 255), target.Pixel(29, 24));
    EXPECT_EQ(kBackground, target.Pixel(9, 5));
    EXPECT_EQ(kBackground, target.Pixel(30, 24));
}

// An empty rectangle takes the target's clip box, so only 5..14 on each axis is copied back.
TEST(CTKMemDCTest, EmptyRectangleStandsForTheClipBox)
{
    DibCanvas target(20, 20);
    target.Dc().IntersectClipRect(5, 5, 15, 15);
    {
        CTKMemDC mem(&target.Dc(), CRect(), CTKPPaintManagerColorGradient(RGB(0, 200, 0)));
        EXPECT_EQ(CRect(5, 5, 15, 15), mem.Rect());
    }
    EXPECT_EQ(RGB(0, 200, 0), target.Pixel(5, 5));
    EXPECT_EQ(RGB(0, 200, 0), target.Pixel(14, 14));
    EXPECT_EQ(kBackground, target.Pixel(4, 4));
}

// After Discard, the end of mem's life copies nothing back.
TEST(CTKMemDCTest, DiscardLeavesTheTargetUntouched)
{
    DibCanvas target(20, 20);
    {
        CTKMemDC mem(&target.Dc(), CRect(0, 0, 20, 20), CTKPPaintManagerColorGradient(RGB(255, 0, 0)));
        mem.Discard();
    }
    EXPECT_EQ(kBackground, target.Pixel(10, 10));
}

// FillFromTarget seeds the memory DC from the target. Target (12, 7) is memory (2, 2) because the
// origin is (10, 5), and the copy back then returns the same value.
TEST(CTKMemDCTest, FillFromTargetStartsFromTheScreen)
{
    DibCanvas target(20, 20);
    target.Dc().SetPixel(12, 7, RGB(9, 8, 7));
    {
        CTKMemDC mem(&target.Dc(), CRect(10, 5, 20, 20));
        mem.FillFromTarget();
        EXPECT_EQ(RGB(9, 8, 7), mem.GetPixel(2, 2));
    }
    EXPECT_EQ(RGB(9, 8, 7), target.Pixel(12, 7));
}

// The buffer draws in target coordinates, so the 300 x 300 fill reaches the target only inside
// (200, 250)-(260, 290).
TEST(CTKPBufferDCTest, DrawsInTargetCoordinatesAndCopiesTheRectangle)
{
    DibCanvas target(300, 300);
    {
        CTKPBufferDC buffer(target.Dc().m_hDC, CRect(200, 250, 260, 290));
        buffer.FillSolidRect(0, 0, 300, 300, RGB(0, 255, 0));
    }
    EXPECT_EQ(RGB(0, 255, 0), target.Pixel(200, 250));
    EXPECT_EQ(RGB(0, 255, 0), target.Pixel(259, 289));
    EXPECT_EQ(kBackground, target.Pixel(199, 250));
    EXPECT_EQ(kBackground, target.Pixel(100, 100));
}

TEST(DcGuardTest, GuardsRestoreWhatWasSelected)
{
    DibCanvas canvas(10, 10);
    HDC dc = canvas.Dc().m_hDC;
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    const HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    const COLORREF text = GetTextColor(dc);
    {
        CTKPPenDC penGuard(dc, RGB(1, 1, 1));
        EXPECT_NE(pen, GetCurrentObject(dc, OBJ_PEN));
        // SetColor replaces the selected pen, so the pen now selected must carry the new colour.
        penGuard.SetColor(RGB(2, 2, 2));
        LOGPEN logPen = {};
        GetObjectW(GetCurrentObject(dc, OBJ_PEN), sizeof(logPen), &logPen);
        EXPECT_EQ(RGB(2, 2, 2), logPen.lopnColor);
        CTKPBrushDC brushGuard(dc, RGB(3, 3, 3));
        EXPECT_NE(brush, GetCurrentObject(dc, OBJ_BRUSH));

        CFont first, second;
        first.CreateStockObject(ANSI_VAR_FONT);
        second.CreateStockObject(SYSTEM_FIXED_FONT);
        CTKPFontDC fontGuard(&canvas.Dc(), &first);
        fontGuard.SetFont(&second);
        fontGuard.SetColor(RGB(4, 4, 4));
        EXPECT_EQ(second.GetSafeHandle(), GetCurrentObject(dc, OBJ_FONT));

        CBitmap other;
        other.Attach(CreateBitmap(2, 2, 1, 32, nullptr));
        {
            CTKPBitmapDC bitmapGuard(&canvas.Dc(), &other);
            EXPECT_EQ(other.GetSafeHandle(), GetCurrentObject(dc, OBJ_BITMAP));
        }
        EXPECT_EQ(bitmap, GetCurrentObject(dc, OBJ_BITMAP));
        // Detaches the stock handles from the CFont wrappers before those wrappers go out of
        // scope.
        first.Detach();
        second.Detach();
    }
    EXPECT_EQ(pen, GetCurrentObject(dc, OBJ_PEN));
    EXPECT_EQ(brush, GetCurrentObject(dc, OBJ_BRUSH));
    EXPECT_EQ(font, GetCurrentObject(dc, OBJ_FONT)) << "the font before the first one";
    EXPECT_EQ(text, GetTextColor(dc));
    {
        // A guard given no font selects nothing, and on exit it must leave the current font alone.
        CTKPFontDC noFont(&canvas.Dc(), nullptr);
    }
    EXPECT_EQ(font, GetCurrentObject(dc, OBJ_FONT)) << "a guard that selected nothing restores nothing";
}

// A bitmap can be selected into only one DC at a time, so the second CTKPCompatibleDC can select
// it only if the first guard released it.
TEST(DcGuardTest, CompatibleDCSelectsAndReleasesTheBitmap)
{
    DibCanvas canvas(4, 4, RGB(7, 7, 7));
    CBitmap bitmap;
    bitmap.Attach(Create32BitDIBSection(nullptr, 3, 3, nullptr));
    {
        CTKPCompatibleDC dc(&canvas.Dc(), &bitmap);
        ASSERT_NE(nullptr, dc.GetSafeHdc());
        EXPECT_EQ(bitmap.GetSafeHandle(), GetCurrentObject(dc.m_hDC, OBJ_BITMAP));
    }
    // Selectable again elsewhere: the guard's DC let it go.
    CTKPCompatibleDC again(nullptr, static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    EXPECT_EQ(bitmap.GetSafeHandle(), GetCurrentObject(again.m_hDC, OBJ_BITMAP));
}

// (10, 6) lies inside the triangle, (3, 2) on its top edge and (2, 15) outside its left edge.
TEST(DrawingTest, FilledTriangleUsesItsColourAndRestoresPenAndBrush)
{
    DibCanvas canvas(20, 20);
    const HGDIOBJ pen = GetCurrentObject(canvas.Dc().m_hDC, OBJ_PEN);
    DrawFilledTriangle(&canvas.Dc(), CPoint(2, 2), CPoint(18, 2), CPoint(10, 18), RGB(200, 0, 100));
    EXPECT_EQ(RGB(200, 0, 100), canvas.Pixel(10, 6));
    EXPECT_EQ(RGB(200, 0, 100), canvas.Pixel(3, 2)) << "outline in the same colour";
    EXPECT_EQ(kBackground, canvas.Pixel(2, 15));
    EXPECT_EQ(pen, GetCurrentObject(canvas.Dc().m_hDC, OBJ_PEN));
}

// Points come in pairs of a pixel and an offset. (5, 5) with offset (1, 0) is averaged with (6,
// 5): 200/2 = 100, 100/2 = 50 and 51/2 = 25, truncated. The lone third point is ignored, and a
// count of 0 changes nothing.
TEST(DrawingTest, BlendPixelsWithOffsetUsesCompletePairsOnly)
{
    DibCanvas canvas(10, 10, RGB(0, 0, 0));
    canvas.Dc().SetPixel(5, 5, RGB(200, 100, 51));
    canvas.Dc().SetPixel(6, 5, RGB(0, 0, 0));
    canvas.Dc().SetPixel(1, 1, RGB(90, 90, 90));
    const POINT points[3] = {{5, 5}, {1, 0}, {1, 1}};   // a pair, then a point without its offset
    BlendPixelsWithOffset(&canvas.Dc(), points, 3);
    EXPECT_EQ(RGB(100, 50, 25), canvas.Pixel(5, 5));
    EXPECT_EQ(RGB(90, 90, 90), canvas.Pixel(1, 1));
    BlendPixelsWithOffset(&canvas.Dc(), points, 0);
    EXPECT_EQ(RGB(100, 50, 25), canvas.Pixel(5, 5));
}

TEST(DrawingTest, RightToLeftLayout)
{
    DibCanvas canvas(4, 4);
    EXPECT_FALSE(IsDCRightToLeft(&canvas.Dc()));
    SetDCRightToLeft(&canvas.Dc(), TRUE);
    EXPECT_TRUE(IsDCRightToLeft(&canvas.Dc()));
    SetDCRightToLeft(&canvas.Dc(), FALSE);
    EXPECT_FALSE(IsDCRightToLeft(&canvas.Dc()));
    // A null DC reports left-to-right.
    EXPECT_FALSE(IsDCRightToLeft(nullptr));
}

TEST(DrawingTest, BitmapPartWithoutSourceSizeIsNotStretched)
{
    DibCanvas source(4, 4, RGB(0, 0, 0));
    // Opaque (premultiplied) quarters: the top-left 2 x 2 red, the rest blue.
    BYTE* bits = nullptr;
    HBITMAP bitmap = Create32BitDIBSection(nullptr, 4, 4, &bits);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool topLeft = x < 2 && y < 2;
            // The DIB is bottom-up, so row y is stored at row 3 - y, and the bytes are ordered
            // blue, green, red, alpha.
            BYTE* p = bits + ((3 - y) * 4 + x) * 4;   // bottom-up
            p[0] = topLeft ? 0 : 255;
            p[1] = 0;
            p[2] = topLeft ? 255 : 0;
            p[3] = 255;
        }
    DibCanvas target(10, 10);
    // Draws the 2 x 2 red quarter at (3, 3) with a zero source size. Both target pixels must stay
    // red, so the part is copied one to one.
    EXPECT_TRUE(DrawBitmapPartAlpha(&target.Dc(), bitmap, 3, 3, 2, 2, 0, 0, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), target.Pixel(3, 3));
    EXPECT_EQ(RGB(255, 0, 0), target.Pixel(4, 4)) << "a squeezed copy would show blue here";
    EXPECT_EQ(kBackground, target.Pixel(5, 5));
    DeleteObject(bitmap);
}

TEST(DrawingTest, ToolkitWindowClassIsRegisteredOnce)
{
    // Registering an existing class again must still report success, and the class keeps the style
    // and arrow cursor asked for.
    EXPECT_TRUE(RegisterToolkitWindowClass(nullptr, L"TKTestToolkitClass", CS_DBLCLKS));
    EXPECT_TRUE(RegisterToolkitWindowClass(nullptr, L"TKTestToolkitClass", CS_DBLCLKS));
    WNDCLASSW wc = {};
    ASSERT_TRUE(GetClassInfoW(AfxGetInstanceHandle(), L"TKTestToolkitClass", &wc));
    EXPECT_EQ(static_cast<UINT>(CS_DBLCLKS), wc.style);
    EXPECT_EQ(::LoadCursorW(nullptr, IDC_ARROW), wc.hCursor);
}
