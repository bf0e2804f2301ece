// The scroll view: bar computation, scrolling that carries the child windows along, the wheel.
#include "CFrameworkTestHost.h"
#include "Framework.h"
#include "WindowProbe.h"
#include <gtest/gtest.h>

using testsupport::CFrameworkTestHost;

namespace {

// Paints in content coordinates and leaves all scrolling to CScrollView. The empty PostNcDestroy
// keeps the stack-owned objects from being deleted when their windows go.
class CRowsView : public CScrollView
{
public:
    void OnDraw(CDC* pDC) override
    {
        // Content coordinates: a red band at y 100..110 of the content.
        pDC->FillSolidRect(0, 0, 1000, 1000, RGB(255, 255, 255));
        // A red band over content rows 100 to 109 on white, used to see where the view draws after
        // scrolling.
        pDC->FillSolidRect(0, 100, 1000, 10, RGB(255, 0, 0));
    }
    void PostNcDestroy() override {}   // the tests own the object
};

// The child's screen rectangle converted to the parent's client coordinates, so its top shows how
// far scrolling has moved it.
CRect ChildRectInParent(const CWnd& child, const CWnd& parent)
{
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

struct BarCase
{
    const char* pszName;
    SIZE sizeTotal;
    bool bHorz;
    bool bVert;
};

// Client area 200 x 150 without bars.
const BarCase kBars[] = {
    {"fits", {150, 100}, false, false},
    {"too tall", {150, 400}, false, true},
    {"too wide", {400, 100}, true, false},
    {"both", {400, 400}, true, true},
    {"the vertical bar makes it too wide", {195, 400}, true, true},
    {"exactly the client", {200, 150}, false, false},
};

TEST(ScrollViewTest, BarsAppearWhenTheContentDoesNotFit)
{
    CFrameworkTestHost host;
    for (const BarCase& c : kBars)
    {
        CRowsView view;
        ASSERT_TRUE(view.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 200, 150), &host, AFX_IDW_PANE_FIRST));
        // For the 195-wide case, the vertical bar needed for height 400 takes client width, so 195
        // no longer fits and the horizontal bar appears too.
        view.SetScrollSizes(MM_TEXT, c.sizeTotal);
        EXPECT_EQ(c.bHorz, (view.GetStyle() & WS_HSCROLL) != 0) << c.pszName;
        EXPECT_EQ(c.bVert, (view.GetStyle() & WS_VSCROLL) != 0) << c.pszName;
        if (c.bVert)
        {
            SCROLLINFO info;
            ASSERT_TRUE(view.GetScrollInfo(SB_VERT, &info));
            CRect client;
            view.GetClientRect(&client);
            // The range runs from 0 to the total minus 1 and the page is the client height; for
            // example, a total height of 400 gives nMax 399.
            EXPECT_EQ(c.sizeTotal.cy - 1, info.nMax) << c.pszName;
            EXPECT_EQ(static_cast<UINT>(client.Height()), info.nPage) << c.pszName;
        }
        view.DestroyWindow();
    }
}

// The system scrolls only a shown window; a hidden one moves its children itself.
class ScrollViewChildren : public ::testing::TestWithParam<bool>
{
};

TEST_P(ScrollViewChildren, ScrollingMovesChildWindows)
{
    // The parameter chooses a shown or hidden host, covering both ways the children are moved.
    CFrameworkTestHost host(400, 300, GetParam() ? WS_POPUP | WS_VISIBLE : WS_POPUP);
    CRowsView view;
    ASSERT_TRUE(view.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 200, 150), &host, AFX_IDW_PANE_FIRST));
    // A page of 100 and a line of 20, which the positions below are built on.
    view.SetScrollSizes(MM_TEXT, CSize(200, 1000), CSize(0, 100), CSize(0, 20));
    CWnd row;
    // The child's top starts at 60, so after each scroll it should sit at 60 minus the position.
    ASSERT_TRUE(row.Create(nullptr, L"", WS_VISIBLE, CRect(0, 60, 150, 90), &view, 1));

    // One line down gives position 20, and the child's top becomes 60 - 20 = 40.
    view.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(CPoint(0, 20), view.GetScrollPosition());
    EXPECT_EQ(40, ChildRectInParent(row, view).top);

    // A page adds 100, giving 120, and the child's top becomes 60 - 120 = -60.
    view.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(120, view.GetScrollPosition().y);
    EXPECT_EQ(-60, ChildRectInParent(row, view).top);

    view.SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(0, view.GetScrollPosition().y);
    EXPECT_EQ(60, ChildRectInParent(row, view).top);

    // The end: the position stops where the last page shows.
    view.SendMessage(WM_VSCROLL, SB_BOTTOM);
    CRect client;
    view.GetClientRect(&client);
    // The last position shows the final client-height rows, so it is 1000 minus the client height.
    EXPECT_EQ(1000 - client.Height(), view.GetScrollPosition().y);
    EXPECT_EQ(60 - (1000 - client.Height()), ChildRectInParent(row, view).top);
}

INSTANTIATE_TEST_SUITE_P(HiddenAndShown, ScrollViewChildren, ::testing::Values(false, true));

TEST(ScrollViewTest, WheelScrollsByWheelLines)
{
    CFrameworkTestHost host;
    CRowsView view;
    ASSERT_TRUE(view.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 200, 150), &host, AFX_IDW_PANE_FIRST));
    view.SetScrollSizes(MM_TEXT, CSize(200, 1000), CSize(0, 100), CSize(0, 10));
    // The value 3 stays in place if the setting cannot be read. With a line of 10, one notch moves
    // uLines * 10.
    UINT uLines = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &uLines, 0);

    // A negative wheel delta scrolls down by one notch's worth of lines.
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(static_cast<LONG>(uLines * 10), view.GetScrollPosition().y);
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(0, view.GetScrollPosition().y);
    // Scrolling up at the top keeps the position at 0 instead of going negative.
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);   // already at the top
    EXPECT_EQ(0, view.GetScrollPosition().y);
}

TEST(ScrollViewTest, ShrinkingTheContentClampsThePosition)
{
    CFrameworkTestHost host;
    CRowsView view;
    ASSERT_TRUE(view.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 200, 150), &host, AFX_IDW_PANE_FIRST));
    view.SetScrollSizes(MM_TEXT, CSize(200, 1000));
    view.ScrollToPosition(CPoint(0, 500));
    EXPECT_EQ(500, view.GetScrollPosition().y);
    // A 100 by 100 total fits the 200 by 150 client, so the position returns to the origin and
    // both bars go.
    view.SetScrollSizes(MM_TEXT, CSize(100, 100));
    EXPECT_EQ(CPoint(0, 0), view.GetScrollPosition());
    EXPECT_EQ(0u, view.GetStyle() & (WS_VSCROLL | WS_HSCROLL));
}

TEST(ScrollViewTest, DrawingFollowsTheScrollPosition)
{
    CFrameworkTestHost host;
    CRowsView view;
    ASSERT_TRUE(view.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 200, 150), &host, AFX_IDW_PANE_FIRST));
    view.SetScrollSizes(MM_TEXT, CSize(200, 1000));
    view.ScrollToPosition(CPoint(0, 80));
    testsupport::WindowProbe probe(view.m_hWnd);
    // At position 80, client row 25 shows content row 105, which is inside the red band.
    EXPECT_EQ(RGB(255, 0, 0), probe.Pixel(10, 25));      // content y 105
    EXPECT_EQ(RGB(255, 255, 255), probe.Pixel(10, 5));   // content y 85
}

} // namespace
