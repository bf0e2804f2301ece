/*
 * Tests the scroll bar base on a vertical bar 16 pixels wide. The first group calls the static
 * helpers directly: CalcGeometry places the thumb, HitTestPosInfo names the part under a point,
 * PositionFromOffset turns a drag offset into a position, and StyleForThemeKind maps theme kinds
 * to styles. The second group drives PerformTrackInit through a subclass that records every
 * DoScroll call. Its mouse messages are posted before PerformTrackInit is called, so they are
 * already queued when it runs, and the tests expect tracking to use them and return.
 */
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CTKPScrollBase.h"
#include "InputMessages.h"
#include <utility>
#include <vector>

namespace {

// Arrow length given to CalcGeometry; every table below expects a 16-pixel arrow at each end of a
// bar of normal length.
const int kArrow = 16;

// Builds a vertical position info for the bar rectangle and the range min..max, page and pos, and
// lets CalcGeometry fill in the thumb fields.
CTKPScrollBase::SCROLLBARPOSINFO Geometry(RECT bar, int min, int max, int page, int pos)
{
    CTKPScrollBase::SCROLLBARPOSINFO info = {};
    info.rc = bar;
    info.fVert = true;
    // SCROLLINFO fields in order: cbSize, fMask, nMin, nMax, nPage, nPos, nTrackPos.
    SCROLLINFO si = { sizeof(SCROLLINFO), SIF_ALL, min, max, static_cast<UINT>(page), pos, 0 };
    CTKPScrollBase::CalcGeometry(info, si, kArrow);
    return info;
}

struct GeometryCase {
    const char* name;
    int length;
    int max;
    int page;
    int pos;
    int thumbTop;
    int thumbBottom;
};

TEST(ScrollBaseTest, GeometryTable)
{
    // Worked case: a bar of 200 leaves a track from 16 to 184, which is 168 pixels; a page of 10
    // out of 100 positions is 16.8 pixels, so the thumb is 16..33. At pos 90, the last position
    // (99 - 10 + 1), the thumb ends on the down arrow at 184.
    const GeometryCase cases[] = {
        { "at the start", 200, 99, 10, 0, 16, 33 },
        { "at the end the thumb meets the down arrow", 200, 99, 10, 90, 167, 184 },
        { "thumb never below half the arrow", 200, 999, 1, 0, 16, 24 },
        { "page equal to the range: one pixel before the track", 200, 9, 10, 0, 15, 15 + 168 },
        { "short bar: arrows take half each", 20, 99, 10, 0, 10, 18 },
    };
    for (const GeometryCase& c : cases) {
        const auto info = Geometry({ 0, 0, 16, c.length }, 0, c.max, c.page, c.pos);
        EXPECT_EQ(c.thumbTop, info.pxThumbTop) << c.name;
        EXPECT_EQ(c.thumbBottom, info.pxThumbBottom) << c.name;
    }
}

TEST(ScrollBaseTest, HitTestParts)
{
    // Thumb 17 pixels on a free length of 151; pos 45 of 90 puts its top near 91. So y 20 is above
    // the thumb, y 180 is below it, and y 5 and 195 fall on the arrows.
    const auto info = Geometry({ 0, 0, 16, 200 }, 0, 99, 10, 45);   // thumb around the middle
    struct { int y; int part; } cases[] = {
        { 5, CTKPScrollBase::kHitLineUp },       { 195, CTKPScrollBase::kHitLineDown },
        { 20, CTKPScrollBase::kHitPageUp },      { info.pxThumbTop + 1, CTKPScrollBase::kHitThumb },
        { 180, CTKPScrollBase::kHitPageDown },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.part, CTKPScrollBase::HitTestPosInfo(info, CPoint(8, c.y))) << "y " << c.y;
    // x 20 is right of the 16-pixel bar, so no part is hit.
    EXPECT_EQ(CTKPScrollBase::kHitNone, CTKPScrollBase::HitTestPosInfo(info, CPoint(20, 100)));
    auto split = info;
    // A nonzero pxPopup makes the test expect y 160, otherwise page-down, to report the split
    // area.
    split.pxPopup = 150;
    EXPECT_EQ(CTKPScrollBase::kHitSplit, CTKPScrollBase::HitTestPosInfo(split, CPoint(8, 160)));
}

TEST(ScrollBaseTest, ThumbDragPositions)
{
    const auto info = Geometry({ 0, 0, 16, 200 }, 0, 99, 10, 0);   // free length 151
    // Offsets are clamped: a negative offset gives 0, and the full free length 151 gives 90, the
    // last position with a page of 10. 75 x 90 / 151 is 44.7, which the test expects as 45.
    EXPECT_EQ(0, CTKPScrollBase::PositionFromOffset(info, -5));
    EXPECT_EQ(45, CTKPScrollBase::PositionFromOffset(info, 75));
    EXPECT_EQ(90, CTKPScrollBase::PositionFromOffset(info, 151));
    const auto noPage = Geometry({ 0, 0, 16, 200 }, 0, 99, 0, 0);
    // With no page the last position is max itself, and an offset past the track clamps to it.
    EXPECT_EQ(99, CTKPScrollBase::PositionFromOffset(noPage, 500));
}

TEST(ScrollBaseTest, StyleByThemeKind)
{
    // Pins the mapping: kinds 5 and 6 share a style, and kinds 0 and 2 map to different styles.
    EXPECT_EQ(2, CTKPScrollBase::StyleForThemeKind(0));
    EXPECT_EQ(5, CTKPScrollBase::StyleForThemeKind(5));
    EXPECT_EQ(5, CTKPScrollBase::StyleForThemeKind(6));
    EXPECT_EQ(3, CTKPScrollBase::StyleForThemeKind(2));
}

} // namespace

namespace {

// A scroll bar 16 x 200 at the left of a window, recording the scroll codes it is sent.
class RecordingScroll : public CTKPScrollBase {
public:
    // Puts the same range in m_si and in the position info, so the geometry computed here matches
    // what GetScrollInfo later reports during tracking.
    RecordingScroll()
    {
        RECT bar = { 0, 0, 16, 200 };
        SCROLLINFO si = { sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 0, 0 };
        m_si = si;
        CalcScrollBarInfo(&bar, &GetPosInfo(), &si);
    }
    CRect GetScrollBarRect() override { return CRect(0, 0, 16, 200); }
    void GetScrollInfo(SCROLLINFO* info) override { *info = m_si; }
    // Records every scroll code in call order so the tests can compare the whole sequence.
    void DoScroll(int code, int position) override { codes.push_back({ code, position }); }
    void RedrawScrollBar() override {}
    CTKPPaintManager* GetScrollBarPaintManager() const override { return nullptr; }

    struct Call { int code; int position; };
    std::vector<Call> codes;

private:
    SCROLLINFO m_si;
};

TEST(ScrollBaseTrackingTest, ThumbDragTracksPositionsAndEndsOnRelease)
{
    testsupport::CFrameworkTestHost host(100, 220, WS_POPUP | WS_VISIBLE);
    RecordingScroll scroll;
    const HWND window = host.GetSafeHwnd();
    // Grabbed 4 pixels into the thumb (16..33), dragged to y 95: offset 75 of 151 free pixels.
    testsupport::PostMouse(window, WM_MOUSEMOVE, MK_LBUTTON, POINT{8, 95});
    // Posted after the move, so tracking sees the drag before the release that ends it.
    testsupport::PostMouse(window, WM_LBUTTONUP, 0, POINT{8, 95});
    scroll.PerformTrackInit(window, CPoint(8, 20), &scroll.GetPosInfo(), FALSE);
    // Pressing on the thumb reports its current position 0, the move reports 45, and the release
    // reports the final position and then the end of scrolling.
    const std::vector<std::pair<int, int>> expected = {
        { SB_THUMBTRACK, 0 }, { SB_THUMBTRACK, 45 }, { SB_THUMBPOSITION, 45 }, { SB_ENDSCROLL, 0 } };
    ASSERT_EQ(expected.size(), scroll.codes.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, scroll.codes[i].code) << i;
        EXPECT_EQ(expected[i].second, scroll.codes[i].position) << i;
    }
    // After the release, the tracking state is cleared and the window no longer has mouse capture.
    EXPECT_EQ(nullptr, scroll.GetTrackInfo());
    EXPECT_NE(window, GetCapture());
}

TEST(ScrollBaseTrackingTest, PagePressScrollsOnceAndEndsOnRelease)
{
    testsupport::CFrameworkTestHost host(100, 220, WS_POPUP | WS_VISIBLE);
    RecordingScroll scroll;
    testsupport::PostMouse(host.GetSafeHwnd(), WM_LBUTTONUP, 0, POINT{8, 150});
    // y 150 lies below the thumb (16..33), so the press pages down once before the queued release
    // ends tracking.
    scroll.PerformTrackInit(host.GetSafeHwnd(), CPoint(8, 150), &scroll.GetPosInfo(), FALSE);
    ASSERT_EQ(2u, scroll.codes.size());
    EXPECT_EQ(SB_PAGEDOWN, scroll.codes[0].code);
    EXPECT_EQ(SB_ENDSCROLL, scroll.codes[1].code);
}

} // namespace
