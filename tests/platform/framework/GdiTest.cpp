// GDI wrappers: drawing helpers read back from a memory bitmap, the output/attribute split of a
// device context, and typed temporary wrappers from selections.
#include "DibCanvas.h"
#include "Framework.h"
#include <gtest/gtest.h>

namespace {

// Every canvas is 64 by 64 pixels, so each point the tests probe, up to (50, 50), lies on the
// bitmap.
const int kSurfaceSize = 64;
const COLORREF kWhite = RGB(255, 255, 255);

// One pixel to read back from the canvas and the colour the drawing call should have left there.
struct PixelCase
{
    int x;
    int y;
    COLORREF color;
};

TEST(GdiTest, Draw3dRectPaintsTwoColouredEdges)
{
    testsupport::DibCanvas surface(kSurfaceSize, kSurfaceSize, kWhite);
    // The rectangle's right and bottom are exclusive, so its right edge is column 29 and its
    // bottom edge is row 19, and column 30 is already outside.
    surface.Dc().Draw3dRect(CRect(10, 10, 30, 20), RGB(255, 0, 0), RGB(0, 0, 255));
    const PixelCase kPixels[] = {
        {10, 10, RGB(255, 0, 0)},    // top-left corner: top/left colour
        {20, 10, RGB(255, 0, 0)},    // top edge
        {10, 15, RGB(255, 0, 0)},    // left edge
        {29, 15, RGB(0, 0, 255)},    // right edge
        {20, 19, RGB(0, 0, 255)},    // bottom edge
        {29, 10, RGB(0, 0, 255)},    // top-right corner belongs to the right edge
        {20, 15, RGB(255, 255, 255)},   // inside untouched
        {30, 15, RGB(255, 255, 255)},   // outside untouched
    };
    // The coordinates go into the failure message so a wrong colour names the pixel that failed.
    for (const PixelCase& p : kPixels)
        EXPECT_EQ(p.color, surface.Pixel(p.x, p.y)) << p.x << "," << p.y;
}

TEST(GdiTest, RegionDifferencePaintsOnlyWhatIsLeft)
{
    // The ring is the 40 by 40 square minus a 20 by 20 hole in its middle.
    testsupport::DibCanvas surface(kSurfaceSize, kSurfaceSize, kWhite);
    CRgn outer;
    CRgn inner;
    CRgn ring;
    ASSERT_TRUE(outer.CreateRectRgn(0, 0, 40, 40));
    ASSERT_TRUE(inner.CreateRectRgn(10, 10, 30, 30));
    // The ring has to exist as a region before CombineRgn writes the result into it, and an empty
    // rectangle serves for that.
    ASSERT_TRUE(ring.CreateRectRgn(0, 0, 0, 0));
    // Cutting a hole out of a rectangle leaves a shape that no single rectangle describes, so the
    // combine reports COMPLEXREGION.
    EXPECT_EQ(COMPLEXREGION, ring.CombineRgn(&outer, &inner, RGN_DIFF));
    CBrush brush(RGB(0, 128, 0));
    surface.Dc().FillRgn(&ring, &brush);
    // (5, 5) lies in the ring, (20, 20) lies in the hole and (50, 50) lies beyond the outer
    // square.
    EXPECT_EQ(RGB(0, 128, 0), surface.Pixel(5, 5));
    EXPECT_EQ(RGB(255, 255, 255), surface.Pixel(20, 20));
    EXPECT_EQ(RGB(255, 255, 255), surface.Pixel(50, 50));
}

TEST(GdiTest, SettersReachBothDCsAndQueriesTheAttributeDC)
{
    // The screen DC only serves as the model for the two memory DCs.
    CClientDC screen(nullptr);
    HDC hOutput = ::CreateCompatibleDC(screen.m_hDC);
    HDC hAttrib = ::CreateCompatibleDC(screen.m_hDC);
    {
        CDC dc;
        dc.SetOutputDC(hOutput);
        dc.SetAttribDC(hAttrib);
        dc.SetTextColor(RGB(1, 2, 3));
        dc.SetMapMode(MM_TEXT);
        // The viewport origin is set to (-5, -7), and reading y back from the output DC shows that
        // the setter reached it.
        dc.SetViewportOrg(-5, -7);
        EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(hOutput));
        EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(hAttrib));
        POINT pt;
        ::GetViewportOrgEx(hOutput, &pt);
        EXPECT_EQ(-7, pt.y);

        // A query answers from the attribute DC only.
        ::SetBkColor(hAttrib, RGB(9, 9, 9));
        ::SetBkColor(hOutput, RGB(8, 8, 8));
        EXPECT_EQ(RGB(9, 9, 9), dc.GetBkColor());
        // Both handles are taken off the wrapper before it leaves scope, and the test then deletes
        // them itself with DeleteDC.
        dc.ReleaseOutputDC();
        dc.ReleaseAttribDC();
    }
    ::DeleteDC(hOutput);
    ::DeleteDC(hAttrib);
}

TEST(GdiTest, SelectionsAnswerTypedWrappersOfThePreviousObject)
{
    testsupport::DibCanvas surface(kSurfaceSize, kSurfaceSize, kWhite);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    // Selecting an object returns a typed wrapper of the object it replaced, here the canvas's
    // original pen.
    CPen* pOld = surface.Dc().SelectObject(&red);
    ASSERT_NE(nullptr, pOld);
    EXPECT_EQ(static_cast<UINT>(OBJ_PEN), pOld->GetObjectType());
    CPen* pRed = surface.Dc().SelectObject(pOld);
    EXPECT_EQ(red.m_hObject, pRed->m_hObject);   // a temporary wrapper of our own pen...
    EXPECT_NE(&red, pRed);                        // ...not the pen object itself

    CFont font;
    LOGFONT lf = {};
    lf.lfHeight = 13;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = DEFAULT_CHARSET;
    // A 13-unit bold font, which GetLogFont must describe with the same height and weight.
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    LOGFONT back = {};
    ASSERT_TRUE(font.GetLogFont(&back));
    EXPECT_EQ(13, back.lfHeight);
    EXPECT_EQ(FW_BOLD, back.lfWeight);
    CFont* pOldFont = surface.Dc().SelectObject(&font);
    EXPECT_EQ(font.m_hObject, surface.Dc().GetCurrentFont()->m_hObject);
    // Selecting the previous font back leaves the canvas as it was before the font object goes out
    // of scope.
    surface.Dc().SelectObject(pOldFont);
}

TEST(GdiTest, ObjectsDeleteTheirHandleUnlessDetached)
{
    HGDIOBJ hKept = nullptr;
    HGDIOBJ hDeleted = nullptr;
    {
        CBrush kept(RGB(1, 1, 1));
        CBrush deleted(RGB(2, 2, 2));
        // Detach gives up ownership, so only the brush that keeps its handle deletes it when the
        // scope ends.
        hKept = kept.Detach();
        hDeleted = deleted.m_hObject;
    }
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), ::GetObjectType(hKept));
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(0u, ::GetObjectType(hDeleted));
    ::DeleteObject(hKept);
}

} // namespace
