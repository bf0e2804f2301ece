/*
 * Checks the rectangle, point and size types against the Win32 rectangle rules: intersection,
 * union, offsets, exclusive right and bottom edges, inflating, deflating and normalising, and the
 * signed unpacking of packed mouse coordinates.
 */
#include "Framework.h"

#include <gtest/gtest.h>

namespace {

TEST(CRect, OperatorsMatchWin32Rules)
{
    const CRect a(0, 0, 10, 10);
    const CRect b(5, 5, 20, 15);
    // The intersection keeps only the overlap from 5 to 10, and the union is the bounding box (0,
    // 0, 20, 15).
    EXPECT_EQ(CRect(5, 5, 10, 10), a & b);
    EXPECT_EQ(CRect(0, 0, 20, 15), a | b);
    // Two rectangles that meet at x = 10 share no pixel, because the right edge is exclusive.
    EXPECT_TRUE((a & CRect(10, 0, 20, 10)).IsRectEmpty());
    EXPECT_EQ(CRect(3, 4, 13, 14), a + CPoint(3, 4));
    EXPECT_EQ(CRect(-2, -2, 8, 8), a - CSize(2, 2));

    EXPECT_TRUE(a.PtInRect(CPoint(0, 0)));
    EXPECT_FALSE(a.PtInRect(CPoint(10, 5)));  // right edge is outside

    CRect r(a);
    r.DeflateRect(1, 2);
    EXPECT_EQ(CRect(1, 2, 9, 8), r);
    // The four values grow left, top, right and bottom separately: (1, 2, 9, 8) becomes (0, 0, 12,
    // 12).
    r.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(CRect(0, 0, 12, 12), r);
    // Deflating by (1, 1, 2, 2) gives (1, 1, 10, 10), which is 9 by 9.
    r.DeflateRect(CRect(1, 1, 2, 2));
    EXPECT_EQ(CSize(9, 9), r.Size());
    r.MoveToXY(100, 200);
    EXPECT_EQ(CRect(100, 200, 109, 209), r);
    // (100 + 109) / 2 rounds down to 104.
    EXPECT_EQ(CPoint(104, 204), r.CenterPoint());

    CRect flipped(10, 20, 0, 5);
    flipped.NormalizeRect();
    EXPECT_EQ(CRect(0, 5, 10, 20), flipped);
    EXPECT_EQ(CPoint(0, 5), flipped.TopLeft());
    // BottomRight returns a reference, so this assignment moves right to 1 and the width becomes 1
    // - 0 = 1.
    flipped.BottomRight() = CPoint(1, 6);
    EXPECT_EQ(1, flipped.Width());
}

TEST(CPoint, ArithmeticAndMousePacking)
{
    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_EQ(CPoint(4, 5), p);
    EXPECT_EQ(CSize(3, 3), p - CPoint(1, 2));
    EXPECT_EQ(CPoint(-4, -5), -p);
    // Mouse coordinates left of or above a window arrive as negative 16-bit values.
    EXPECT_EQ(CPoint(-2, 7), CPoint(static_cast<LPARAM>(MAKELONG(-2, 7))));
}

} // namespace
