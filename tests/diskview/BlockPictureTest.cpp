// What a drive row shows of its blocks, read back as pixels: the caption bitmaps over a block's
// coloured strip, and the extended partition's own print (usage bar, frame and veil) under its
// logical drives.
#include "CDiskviewBasic.h"
#include "CSpaceBlockPainter.h"
#include "CTKPColorManager.h"
#include "DibCanvas.h"
#include "MapViewFixture.h"
#include "TKBitmap32.h"
#include "WindowProbe.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A colour seen through the white veil of that strength.
COLORREF Veiled(COLORREF c, int alpha)
{
    auto one = [alpha](int v) { return v + (255 - v) * alpha / 255; };
    return RGB(one(GetRValue(c)), one(GetGValue(c)), one(GetBValue(c)));
}

void ExpectNear(COLORREF expected, COLORREF seen, const char* where)
{
    SCOPED_TRACE(where);
    EXPECT_NEAR(GetRValue(expected), GetRValue(seen), 3);
    EXPECT_NEAR(GetGValue(expected), GetGValue(seen), 3);
    EXPECT_NEAR(GetBValue(expected), GetBValue(seen), 3);
}

// One resource bitmap's pixels, top row first, as B, G, R, A (unmultiplied).
struct ResourceImage {
    explicit ResourceImage(UINT id)
    {
        HBITMAP bitmap = LoadResourceBitmap32(id);
        if (!bitmap)
            return;
        BITMAP bm{};
        ::GetObjectW(bitmap, sizeof(bm), &bm);
        width = bm.bmWidth;
        height = bm.bmHeight;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bits.resize(static_cast<size_t>(width) * height);
        HDC screen = ::GetDC(nullptr);
        ::GetDIBits(screen, bitmap, 0, height, bits.data(), &info, DIB_RGB_COLORS);
        ::ReleaseDC(nullptr, screen);
        ::DeleteObject(bitmap);
    }
    // The pixel drawn over `under` with its alpha.
    COLORREF Over(int x, int y, COLORREF under) const
    {
        const DWORD p = bits[static_cast<size_t>(y) * width + x];
        const int a = p >> 24;
        auto mix = [a](int src, int dst) { return (src * a + dst * (255 - a)) / 255; };
        return RGB(mix((p >> 16) & 0xFF, GetRValue(under)), mix((p >> 8) & 0xFF, GetGValue(under)),
                   mix(p & 0xFF, GetBValue(under)));
    }
    int width = 0, height = 0;
    std::vector<DWORD> bits;
};

class BlockPictureTest : public MapViewTest {
protected:
    CDiskviewBasic* Basic() { return dynamic_cast<CDiskviewBasic*>(RowOfDisk(7)); }

    // A block's rectangle in its row's client coordinates.
    CRect InRow(CDiskviewPartGui* space)
    {
        CRect r;
        space->GetWindowRect(&r);
        Basic()->ScreenToClient(&r);
        return r;
    }

    // Waits until the first-paint fade of the block has settled at the normal veil.
    void Settle(CDiskviewPartGui* space)
    {
        ASSERT_TRUE(testsupport::PumpUntil([space] { return !space->Fade().Running(); }, 5000));
        ASSERT_EQ(hvdv::CFadeAnimation::kNormalLevel, space->VeilLevel());
    }
};

// The flat style draws the caption strip in the kind's colour with the three caption bitmaps of
// the configuration blended over it: the left end, the stretched middle, the right end.
TEST_F(BlockPictureTest, TheCaptionStripCarriesTheConfiguredBitmapsOverTheKindsColour)
{
    const hvdv::CLibConfig* c = hvdv::CLibConfig::Current();
    const ResourceImage left(c->CaptionBitmapLeft()), middle(c->CaptionBitmapMiddle()),
        right(c->CaptionBitmapRight());
    ASSERT_GT(left.width, 0);
    ASSERT_GT(middle.width, 0);
    ASSERT_GT(right.width, 0);
    ASSERT_EQ(c->CaptionHeight(), middle.height);

    struct Case {
        const char* name;
        std::function<CDiskviewPartGui*(CDiskviewBasic*)> space;
        DWORD colour;
    } cases[] = {
        {"primary", [](CDiskviewBasic* b) { return static_cast<CDiskviewPartGui*>(b->Primary(0)); }, c->PrimaryColour()},
        {"logical", [](CDiskviewBasic* b) { return static_cast<CDiskviewPartGui*>(b->Extended()->Logical(0)); },
         c->LogicalColour()},
        {"unallocated", [](CDiskviewBasic* b) { return static_cast<CDiskviewPartGui*>(b->Unallocated(0)); },
         hvdv::kUnallocatedColour},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CDiskviewPartGui* space = k.space(Basic());
        ASSERT_NE(nullptr, space);
        testsupport::WindowProbe first(space->GetSafeHwnd());
        Settle(space);
        const CRect block = InRow(space);
        const COLORREF colour = hvdv::ArgbToColorref(k.colour);
        testsupport::WindowProbe row(Basic()->GetSafeHwnd());
        for (int y : {1, c->CaptionHeight() - 2}) {
            SCOPED_TRACE(y);
            ExpectNear(Veiled(left.Over(0, y, colour), 100), row.Pixel(block.left, block.top + y), "left end");
            ExpectNear(Veiled(middle.Over(0, y, colour), 100), row.Pixel(block.CenterPoint().x, block.top + y),
                       "middle");
            ExpectNear(Veiled(right.Over(right.width - 1, y, colour), 100), row.Pixel(block.right - 1, block.top + y),
                       "right end");
        }
    }
}

// The extended partition prints itself as every block does, before its children: in the flat
// style the usage bar and then its frame, in the gradient style its selection frame and then the
// bar's frame; the white veil lies over the whole block. Printed alone, the bar and the veiled
// frame show; in the row the veiled side bars show beside the logical drives.
TEST_F(BlockPictureTest, TheExtendedBlockPrintsItsBarFrameAndVeilUnderItsChildren)
{
    const hvdv::CLibConfig* c = hvdv::CLibConfig::Current();
    CDiskviewExtended* extended = Basic()->Extended();
    ASSERT_NE(nullptr, extended);
    ASSERT_GT(extended->BlockCount(), 0);
    testsupport::WindowProbe first(extended->GetSafeHwnd());
    Settle(extended);
    const COLORREF green = hvdv::ArgbToColorref(c->ExtendedColour());
    const COLORREF white = ColorManagerInstance().ColorByIndex(COLOR_BTNHIGHLIGHT);

    const CRect r(4, 4, 204, 4 + c->RowHeight() - 6);
    const RECT bar = hvdv::UsageBarRect(r, hvdv::CSpaceBlockPainter::Metrics());
    const int barMiddle = (bar.top + bar.bottom) / 2;
    {
        SCOPED_TRACE("flat");
        testsupport::DibCanvas canvas(220, 100);
        extended->PrintAt(canvas.Dc(), r);
        ExpectNear(Veiled(green, 100), canvas.Pixel(r.left, r.CenterPoint().y), "left side bar");
        ExpectNear(Veiled(green, 100), canvas.Pixel(r.right - 1, r.CenterPoint().y), "right side bar");
        ExpectNear(green, canvas.Pixel(r.CenterPoint().x, r.top - 1), "above the block: no veil");
        ExpectNear(Veiled(white, 100), canvas.Pixel(bar.left, barMiddle), "bar frame");
        ExpectNear(Veiled(c->FaceColour(), 100), canvas.Pixel(bar.left + 3, barMiddle), "empty bar");
    }
    {
        SCOPED_TRACE("gradient");
        m_shell.SetGradientStyle(true);
        testsupport::DibCanvas canvas(220, 100);
        extended->PrintAt(canvas.Dc(), r);
        m_shell.SetGradientStyle(false);
        ExpectNear(Veiled(green, 100), canvas.Pixel(r.left, r.CenterPoint().y), "selection frame");
        ExpectNear(Veiled(white, 100), canvas.Pixel(bar.left, barMiddle), "bar frame over the frame's inside");
        ExpectNear(Veiled(c->ViewBackColour(), 100), canvas.Pixel(bar.left + 3, barMiddle), "empty bar");
    }
    {
        SCOPED_TRACE("in the row");
        const CRect block = InRow(extended);
        testsupport::WindowProbe row(Basic()->GetSafeHwnd());
        ExpectNear(Veiled(green, 100), row.Pixel(block.left, block.CenterPoint().y), "left side bar");
        ExpectNear(Veiled(green, 100), row.Pixel(block.right - 1, block.CenterPoint().y), "right side bar");
    }
}

} // namespace
