// GDI wrappers: drawing helpers read back from a memory bitmap, the output/attribute split of a
// device context, and typed temporary wrappers from selections.
#include "Framework.h"
#include <gtest/gtest.h>

namespace {

// A 64 x 64 32-bit memory surface whose pixels can be read back.
class CMemorySurface
{
public:
    CMemorySurface()
    {
        CClientDC screen(nullptr);
        m_dc.CreateCompatibleDC(&screen);
        m_bitmap.CreateCompatibleBitmap(&screen, 64, 64);
        m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, 64, 64, RGB(255, 255, 255));
    }
    ~CMemorySurface() { m_dc.SelectObject(m_pOldBitmap); }

    CDC m_dc;

private:
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap;
};

struct PixelCase
{
    int x;
    int y;
    COLORREF color;
};

TEST(GdiTest, Draw3dRectPaintsTwoColouredEdges)
{
    CMemorySurface surface;
    surface.m_dc.Draw3dRect(CRect(10, 10, 30, 20), RGB(255, 0, 0), RGB(0, 0, 255));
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
    for (const PixelCase& p : kPixels)
        EXPECT_EQ(p.color, surface.m_dc.GetPixel(p.x, p.y)) << p.x << "," << p.y;
}

TEST(GdiTest, RegionDifferencePaintsOnlyWhatIsLeft)
{
    CMemorySurface surface;
    CRgn outer;
    CRgn inner;
    CRgn ring;
    ASSERT_TRUE(outer.CreateRectRgn(0, 0, 40, 40));
    ASSERT_TRUE(inner.CreateRectRgn(10, 10, 30, 30));
    ASSERT_TRUE(ring.CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(COMPLEXREGION, ring.CombineRgn(&outer, &inner, RGN_DIFF));
    CBrush brush(RGB(0, 128, 0));
    surface.m_dc.FillRgn(&ring, &brush);
    EXPECT_EQ(RGB(0, 128, 0), surface.m_dc.GetPixel(5, 5));
    EXPECT_EQ(RGB(255, 255, 255), surface.m_dc.GetPixel(20, 20));
    EXPECT_EQ(RGB(255, 255, 255), surface.m_dc.GetPixel(50, 50));
}

TEST(GdiTest, SettersReachBothDCsAndQueriesTheAttributeDC)
{
    CClientDC screen(nullptr);
    HDC hOutput = ::CreateCompatibleDC(screen.m_hDC);
    HDC hAttrib = ::CreateCompatibleDC(screen.m_hDC);
    {
        CDC dc;
        dc.SetOutputDC(hOutput);
        dc.SetAttribDC(hAttrib);
        dc.SetTextColor(RGB(1, 2, 3));
        dc.SetMapMode(MM_TEXT);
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
        dc.ReleaseOutputDC();
        dc.ReleaseAttribDC();
    }
    ::DeleteDC(hOutput);
    ::DeleteDC(hAttrib);
}

TEST(GdiTest, SelectionsAnswerTypedWrappersOfThePreviousObject)
{
    CMemorySurface surface;
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* pOld = surface.m_dc.SelectObject(&red);
    ASSERT_NE(nullptr, pOld);
    EXPECT_EQ(static_cast<UINT>(OBJ_PEN), pOld->GetObjectType());
    CPen* pRed = surface.m_dc.SelectObject(pOld);
    EXPECT_EQ(red.m_hObject, pRed->m_hObject);   // a temporary wrapper of our own pen...
    EXPECT_NE(&red, pRed);                        // ...not the pen object itself

    CFont font;
    LOGFONT lf = {};
    lf.lfHeight = 13;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = DEFAULT_CHARSET;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    LOGFONT back = {};
    ASSERT_TRUE(font.GetLogFont(&back));
    EXPECT_EQ(13, back.lfHeight);
    EXPECT_EQ(FW_BOLD, back.lfWeight);
    CFont* pOldFont = surface.m_dc.SelectObject(&font);
    EXPECT_EQ(font.m_hObject, surface.m_dc.GetCurrentFont()->m_hObject);
    surface.m_dc.SelectObject(pOldFont);
}

TEST(GdiTest, ObjectsDeleteTheirHandleUnlessDetached)
{
    HGDIOBJ hKept = nullptr;
    HGDIOBJ hDeleted = nullptr;
    {
        CBrush kept(RGB(1, 1, 1));
        CBrush deleted(RGB(2, 2, 2));
        hKept = kept.Detach();
        hDeleted = deleted.m_hObject;
    }
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), ::GetObjectType(hKept));
    EXPECT_EQ(0u, ::GetObjectType(hDeleted));
    ::DeleteObject(hKept);
}

} // namespace
