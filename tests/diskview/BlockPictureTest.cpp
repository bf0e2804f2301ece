// What a drive row shows of its blocks, read back as pixels: the caption bitmaps over a block's
// coloured strip, and the extended partition's own print (usage bar, frame and veil) under its
// logical drives.
#include "CDiskviewBasic.h"
#include "CSpaceBlockPainter.h"
#include "CTKPColorManager.h"
#include "DibCanvas.h"
#include "BitmapFile.h"
#include "MapViewFixture.h"
#include "ScreenCapture.h"
#include "TKBitmap32.h"
#include "WindowProbe.h"

#include <algorithm>
#include <cstdlib>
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
        BITMAPINFO info = {};
        info.bmiHeader = testsupport::TopDown32Header(width, height);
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

// After the window grows, every row shows on the screen what it paints: the blocks laid out
// anew, the logical drives inside the extended partition whole (none half drawn over by their
// container), every row down to the last.
TEST_F(BlockPictureTest, AfterTheViewGrowsTheScreenShowsEveryBlockWhole)
{
    auto settle = [this] { return WaitUntilFadesEnd(); };
    // On the display, as the user has it.
    m_host->ShowWindow(SW_SHOWNOACTIVATE);
    m_host->UpdateWindow();
    testsupport::PumpMessages();
    ASSERT_TRUE(settle());
    // Inside the 1280-pixel display.
    const CRect grown(0, 0, 1240, 700);
    m_host->MoveWindow(grown);
    m_view->MoveWindow(grown);
    testsupport::PumpMessages();
    ASSERT_TRUE(settle());

    for (int i = 0; i < m_view->RowCount(); ++i) {
        CDiskViewDrive* row = m_view->Row(i);
        SCOPED_TRACE(testing::Message() << "disk " << row->GetNumber());
        const testsupport::WindowProbe painted(row->GetSafeHwnd());
        const testsupport::ScreenGrab shown(row->GetSafeHwnd(), testsupport::ScreenGrab::Area::Client);
        CRect visible;
        m_view->GetClientRect(&visible);
        m_view->MapWindowPoints(row, &visible);
        visible.IntersectRect(&visible, CRect(0, 0, painted.Width(), painted.Height()));
        for (int s = 0; s < row->FlatSpaceCount(); ++s) {
            CDiskviewPartGui* space = row->SpaceAt(s);
            if (!space || !space->IsShown())
                continue;
            CRect block;
            space->GetWindowRect(&block);
            row->ScreenToClient(&block);
            block.IntersectRect(&block, &visible);
            int wrong = 0;
            POINT first{-1, -1};
            for (int y = block.top; y < block.bottom; y += 2)
                for (int x = block.left; x < block.right; x += 2)
                    if (!testsupport::Near(painted.Pixel(x, y), shown.At(POINT{x, y}), 3) && wrong++ == 0)
                        first = POINT{x, y};
            EXPECT_EQ(0, wrong) << "block " << s << " at " << block.left << "," << block.top << " "
                                << block.Width() << "x" << block.Height() << "; first at " << first.x << ","
                                << first.y << std::hex << " painted " << painted.Pixel(first.x, first.y)
                                << " shown " << shown.At(first);
        }
    }
}

// A GPT disk with a hidden partition (the reserved one a system keeps): nothing of the hidden
// partition is shown, and the row's blocks still fill the row to its right edge like any other
// row's.
class HiddenPartitionRowTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"disk number=0 type=gpt capacity=100G\n"
               L"partition start=1M size=100M fs=FAT32 label=\"EFI\" used=20M\n"
               L"partition start=101M size=16M hidden=1\n"
               L"partition start=117M size=40G fs=NTFS label=\"P\" used=1G\n"
               L"disk number=1 type=basic capacity=100G\n"
               L"partition start=1M size=40G fs=NTFS label=\"B\" used=1G\n";
    }
};

TEST_F(HiddenPartitionRowTest, TheBlocksFillTheRowToItsRightEdge)
{
    const hvdv::CLibConfig* c = hvdv::CLibConfig::Current();
    for (int disk : {0, 1}) {
        SCOPED_TRACE(disk);
        CDiskViewDrive* row = RowOfDisk(disk);
        ASSERT_NE(nullptr, row);
        CRect client;
        row->GetClientRect(&client);
        const int contentRight = client.right - c->RowMarginSide() - 1;
        int right = 0;
        for (int s = 0; s < row->FlatSpaceCount(); ++s) {
            CDiskviewPartGui* space = row->SpaceAt(s);
            if (!space || !space->IsShown())
                continue;
            CRect r;
            space->GetWindowRect(&r);
            row->ScreenToClient(&r);
            right = std::max<int>(right, r.right);
        }
        EXPECT_EQ(contentRight, right);
        // On the picture: a block's caption strip up to the edge, not the row's background.
        const testsupport::WindowProbe painted(row->GetSafeHwnd());
        EXPECT_NE(c->RowBackColour(), painted.Pixel(contentRight - 10, c->RowMarginTop() + c->CaptionHeight() / 2));
    }
}

} // namespace
