// The memory DC the map's windows share for their paints: a picture drawn through it reaches
// the target's origin clipped to its size, every lend starts in the state of a new memory DC
// whatever the last paint left selected, and a paint that finds it lent or too large for it
// gets none (and makes its own).
#include "CGadgetPaintBuffer.h"
#include "DibCanvas.h"
#include "Framework.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// These two colours tell untouched target pixels apart from pixels drawn through the buffer.
const COLORREF kTarget = RGB(200, 0, 0);
const COLORREF kDrawn = RGB(0, 0, 200);

// Fills far beyond the picture: only the picture's own rectangle may reach the target.
void FillBeyond(HDC dc)
{
    // ETO_OPAQUE with an empty string fills the whole rectangle with the background colour.
    const RECT all{-100, -100, 1000, 1000};
    ::SetBkColor(dc, kDrawn);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
}

TEST(GadgetPaintBuffer, APictureReachesTheTargetsOriginClippedToItsSize)
{
    // A larger picture first: the buffer's bitmap is then larger than the second picture.
    struct Case {
        int width, height;
    };
    static const Case kCases[] = {{60, 40}, {20, 10}, {35, 25}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        testsupport::DibCanvas target(80, 60, kTarget);
        {
            // The inner braces end the paint, so the copy to the target has happened before the
            // counts below run.
            const hvdv::CGadgetPaintBuffer buffer(target.Hdc(), RECT{0, 0, c.width, c.height});
            ASSERT_NE(nullptr, buffer.Dc());
            RECT clip{};
            ::GetClipBox(buffer.Dc(), &clip);
            EXPECT_EQ(CRect(0, 0, c.width, c.height), CRect(clip));
            FillBeyond(buffer.Dc());
            EXPECT_EQ(kTarget, target.Pixel(0, 0)) << "copied only when the paint ends";
        }
        // With 20x10, exactly 200 pixels are drawn, even though the bitmap left from the 60x40
        // case is larger.
        EXPECT_EQ(c.width * c.height, target.Count(RECT{0, 0, 80, 60}, kDrawn));
        EXPECT_EQ(kDrawn, target.Pixel(c.width - 1, c.height - 1));
        // The pixels just past the right edge and the bottom edge stay in the target's colour.
        EXPECT_EQ(kTarget, target.Pixel(c.width, c.height - 1));
        EXPECT_EQ(kTarget, target.Pixel(c.width - 1, c.height));
    }
}

TEST(GadgetPaintBuffer, OnlyTheAreaAskedForIsDrawnAndCopiedInPlace)
{
    testsupport::DibCanvas target(80, 60, kTarget);
    // The area is 40 by 25, placed away from the origin at 30,20.
    const RECT area{30, 20, 70, 45};
    {
        const hvdv::CGadgetPaintBuffer buffer(target.Hdc(), area);
        ASSERT_NE(nullptr, buffer.Dc());
        RECT clip{};
        ::GetClipBox(buffer.Dc(), &clip);
        // The clip box is in the target's coordinates, so a paint draws at its own coordinates and
        // needs no offset.
        EXPECT_EQ(CRect(area), CRect(clip));
        FillBeyond(buffer.Dc());
    }
    EXPECT_EQ(40 * 25, target.Count(RECT{0, 0, 80, 60}, kDrawn));
    // All 1000 drawn pixels fall inside the area, so the copy is made in place and not moved to
    // the origin.
    EXPECT_EQ(40 * 25, target.Count(area, kDrawn)) << "in place";
}

TEST(GadgetPaintBuffer, EveryLendStartsAsANewMemoryDcWhateverTheLastPaintLeft)
{
    testsupport::DibCanvas target(40, 40, kTarget);
    // This newly made memory DC gives the default state that the lent DC is compared with.
    HDC fresh = ::CreateCompatibleDC(target.Hdc());
    HFONT font = ::CreateFontW(20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    HDC lent = nullptr;
    {
        const hvdv::CGadgetPaintBuffer first(target.Hdc(), RECT{0, 0, 40, 40});
        ASSERT_NE(nullptr, first.Dc());
        // The handle is kept so the test can show that the second lend returns this same DC.
        lent = first.Dc();
        // What a careless paint might leave behind.
        ::SelectObject(first.Dc(), font);
        ::SelectObject(first.Dc(), ::GetStockObject(BLACK_BRUSH));
        ::SelectObject(first.Dc(), ::GetStockObject(WHITE_PEN));
        ::SetTextColor(first.Dc(), RGB(1, 2, 3));
        ::SetBkColor(first.Dc(), RGB(4, 5, 6));
        ::SetBkMode(first.Dc(), TRANSPARENT);
        ::SetROP2(first.Dc(), R2_XORPEN);
        ::SetTextAlign(first.Dc(), TA_RIGHT);
        ::SetViewportOrgEx(first.Dc(), 7, 8, nullptr);
        ::SetMapMode(first.Dc(), MM_LOMETRIC);
        ::IntersectClipRect(first.Dc(), 0, 0, 3, 3);
    }
    const hvdv::CGadgetPaintBuffer second(target.Hdc(), RECT{0, 0, 40, 40});
    ASSERT_EQ(lent, second.Dc()) << "the DC is kept between paints";
    HDC dc = second.Dc();
    EXPECT_EQ(::GetCurrentObject(fresh, OBJ_FONT), ::GetCurrentObject(dc, OBJ_FONT));
    EXPECT_EQ(::GetCurrentObject(fresh, OBJ_BRUSH), ::GetCurrentObject(dc, OBJ_BRUSH));
    EXPECT_EQ(::GetCurrentObject(fresh, OBJ_PEN), ::GetCurrentObject(dc, OBJ_PEN));
    EXPECT_EQ(::GetTextColor(fresh), ::GetTextColor(dc));
    EXPECT_EQ(::GetBkColor(fresh), ::GetBkColor(dc));
    EXPECT_EQ(::GetBkMode(fresh), ::GetBkMode(dc));
    EXPECT_EQ(::GetROP2(fresh), ::GetROP2(dc));
    EXPECT_EQ(::GetTextAlign(fresh), ::GetTextAlign(dc));
    EXPECT_EQ(MM_TEXT, ::GetMapMode(dc));
    POINT origin{-1, -1};
    ::GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(0, origin.x);
    EXPECT_EQ(0, origin.y);
    RECT clip{};
    ::GetClipBox(dc, &clip);
    EXPECT_EQ(CRect(0, 0, 40, 40), CRect(clip));
    ::DeleteObject(font);
    ::DeleteDC(fresh);
}

TEST(GadgetPaintBuffer, APaintThatFindsItLentOrTooLargeGetsNone)
{
    testsupport::DibCanvas target(40, 40, kTarget);
    {
        const hvdv::CGadgetPaintBuffer outer(target.Hdc(), RECT{0, 0, 30, 30});
        ASSERT_NE(nullptr, outer.Dc());
        const hvdv::CGadgetPaintBuffer inner(target.Hdc(), RECT{0, 0, 10, 10});
        EXPECT_EQ(nullptr, inner.Dc()) << "a paint inside a paint";
        // The value starts as 1 so that a null result shows it was really written by the thread.
        HDC onOtherThread = reinterpret_cast<HDC>(1);
        std::thread other([&onOtherThread] {
            testsupport::DibCanvas own(20, 20, kTarget);
            // The temporary buffer ends at the end of this statement, after Dc has been read.
            onOtherThread = hvdv::CGadgetPaintBuffer(own.Hdc(), RECT{0, 0, 10, 10}).Dc();
        });
        other.join();
        EXPECT_EQ(nullptr, onOtherThread) << "a paint on another thread meanwhile";
    }
    // A 5000 by 5000 request gets no DC, even though nothing else holds the buffer at this point.
    EXPECT_EQ(nullptr, hvdv::CGadgetPaintBuffer(target.Hdc(), RECT{0, 0, 5000, 5000}).Dc()) << "above the bound";
    EXPECT_EQ(nullptr, hvdv::CGadgetPaintBuffer(target.Hdc(), RECT{0, 0, 0, 10}).Dc()) << "nothing to paint";
    // Each temporary buffer above is given back at the end of its own statement, so this request
    // finds the buffer free.
    EXPECT_NE(nullptr, hvdv::CGadgetPaintBuffer(target.Hdc(), RECT{0, 0, 10, 10}).Dc()) << "handed back after each";
}

} // namespace
