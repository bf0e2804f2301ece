// Pixels and positions of a drive row's header and background.
#include <gtest/gtest.h>
#include "CBlockLayout.h"
#include "CDiskViewConfig.h"
#include "CDriveRowPainter.h"
#include "DibCanvas.h"

using namespace hvdv;
using testsupport::DibCanvas;

namespace {

// The row sits at the origin, so every position checked below is an offset from the row's top-left
// corner.
const RECT kRow{0, 0, 600, 82};

DriveLook Look()
{
    // The state line's text gives the state area the painted pixels that the busy test counts.
    DriveLook l;
    l.title = L"Disk 0";
    l.kindText = L"Basic";
    l.sizeText = L"100 GB";
    l.stateLine = L"WWWWWW";
    return l;
}

int CountInRect(const DibCanvas& c, const RECT& r, COLORREF colour)
{
    return c.Count(r, colour);
}

} // namespace

TEST(DriveRowPainter, HeaderPositions)
{
    // The selected flag moves the title right, from x 8 to x 20, while its top stays at 8.
    EXPECT_EQ(8, CDriveRowPainter::TitleOrigin(kRow, false).x);
    EXPECT_EQ(8, CDriveRowPainter::TitleOrigin(kRow, false).y);
    EXPECT_EQ(20, CDriveRowPainter::TitleOrigin(kRow, true).x);
    // The second argument to KindOrigin shifts the kind and size lines right: with 32 the kind
    // line starts at x 46.
    EXPECT_EQ(46, CDriveRowPainter::KindOrigin(kRow, 32).x);
    EXPECT_EQ(30, CDriveRowPainter::KindOrigin(kRow, 32).y);
    EXPECT_EQ(42, CDriveRowPainter::SizeOrigin(kRow, 32).y);
    EXPECT_EQ(8, CDriveRowPainter::StateOrigin(kRow).x);
    EXPECT_EQ(62, CDriveRowPainter::StateOrigin(kRow).y);
    EXPECT_EQ(8, CDriveRowPainter::IconOrigin(kRow).x);
    EXPECT_EQ(28, CDriveRowPainter::IconOrigin(kRow).y);
    // The selection frame ends at x 96, inside the header, which ends at x 110.
    EXPECT_EQ(96, CDriveRowPainter::SelectionFrameRect(kRow).right);
    EXPECT_EQ(110, CDriveRowPainter::HeaderRect(kRow).right);
}

TEST(DriveRowPainter, StateLineIsRedOnlyWhileBusy)
{
    const COLORREF red = CLibConfig::Current()->WarningTextColour();
    const POINT s = CDriveRowPainter::StateOrigin(kRow);
    // The area starts at the state origin (8, 62), is 14 pixels high and stops at x 108, just
    // inside the header's right edge of 110.
    const RECT stateArea{s.x, s.y, 108, s.y + 14};
    DriveLook idle = Look(), busy = Look();
    busy.busy = true;
    // Both canvases start from an odd background, so a pixel the painter leaves alone still reads
    // RGB(1, 2, 3).
    DibCanvas a(600, 82, RGB(1, 2, 3)), b(600, 82, RGB(1, 2, 3));
    CDriveRowPainter::Paint(a.Dc(), kRow, idle);
    CDriveRowPainter::Paint(b.Dc(), kRow, busy);
    EXPECT_EQ(0, CountInRect(a, stateArea, red));
    EXPECT_GT(CountInRect(b, stateArea, red), 10);
    // The title stays in the normal colour.
    const RECT titleArea{8, 8, 100, 22};
    // Checked on the busy canvas: only the state line turns red, not the whole header.
    EXPECT_EQ(0, CountInRect(b, titleArea, red));
}

TEST(DriveRowPainter, ContentAreaLeftToTheBlocksOrFilledWithoutSpaces)
{
    const RECT content = CBlockLayout::ContentRect(kRow, LayoutMetrics());
    const COLORREF face = CLibConfig::Current()->ViewBackColour();
    const COLORREF window = CLibConfig::Current()->RowBackColour();
    DriveLook with = Look(), without = Look();
    without.hasSpaces = false;
    DibCanvas a(600, 82, RGB(1, 2, 3)), b(600, 82, RGB(1, 2, 3));
    CDriveRowPainter::Paint(a.Dc(), kRow, with);
    CDriveRowPainter::Paint(b.Dc(), kRow, without);
    // With spaces the content area is untouched (the blocks print there) and the margins
    // around it take the row colour.
    EXPECT_EQ(RGB(1, 2, 3), a.Pixel(300, 40));
    // One pixel below the content rectangle lies in the margin, which the painter fills with the
    // row colour.
    EXPECT_EQ(window, a.Pixel(300, content.bottom + 1));
    // Without spaces the whole area takes the header colour.
    const int area = (content.right - content.left) * (content.bottom - content.top);
    // Every pixel of the content rectangle must be the view colour: the count equals the area only
    // if nothing is left unpainted.
    EXPECT_EQ(area, CountInRect(b, content, face));
}

TEST(DriveRowPainter, SelectedHeaderIsFramed)
{
    DriveLook l = Look();
    l.selected = true;
    DibCanvas a(600, 82, RGB(1, 2, 3));
    CDriveRowPainter::Paint(a.Dc(), kRow, l);
    const RECT f = CDriveRowPainter::SelectionFrameRect(kRow);
    // Both pixels are taken at y 40, mid-row. The frame's left edge uses the button shadow colour
    // and its right edge (right minus 1) the highlight.
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), a.Pixel(f.left, 40));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), a.Pixel(f.right - 1, 40));
}
