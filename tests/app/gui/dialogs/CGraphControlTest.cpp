#include "CFrameworkTestHost.h"
#include "CGraphControl.h"
#include "DialogsTestSupport.h"
#include "MessagePump.h"
#include "WindowProbe.h"

#include <gtest/gtest.h>

TEST(GraphControlLayout, FitsTheEllipseToTheWidthOrTheHeight)
{
    struct Row
    {
        int cx;
        int cy;
        int width;
        int ellipse;
        int depth;
    };
    static const Row kRows[] = {
        {201, 200, 200, 100, 20},
        {201, 100, 160, 80, 19},   // too low: fitted to the height
        {201, 122, 194, 97, 24},   // d + e + 1 equals h: fitted as well
        {11, 11, 10, 5, 1},
        {3, 3, 4, 2, 0},           // fitted; no depth, so nothing is drawn
    };
    for (const Row& row : kRows) {
        const CGraphControl::PieLayout layout = CGraphControl::ComputeLayout(row.cx, row.cy);
        EXPECT_EQ(row.width, layout.width) << row.cx << "x" << row.cy;
        EXPECT_EQ(row.ellipse, layout.ellipseHeight) << row.cx << "x" << row.cy;
        EXPECT_EQ(row.depth, layout.depth) << row.cx << "x" << row.cy;
    }
}

TEST(GraphControlSlices, SweepsFollowTheValuesAndTheCloseCircleFlag)
{
    CGraphItemList items;
    items.Add(25.0f, 0xFF000000, 0xFFFFFFFF);
    items.Add(75.0f, 0xFF000000, 0xFFFFFFFF);
    auto slices = CGraphControl::ComputeSlices(items, 0.0f, 100.0f, 0.0f, 0);
    ASSERT_EQ(2u, slices.size());
    EXPECT_FLOAT_EQ(0.0f, slices[0].start);
    EXPECT_FLOAT_EQ(90.0f, slices[0].sweep);
    EXPECT_FLOAT_EQ(90.0f, slices[1].start);
    EXPECT_FLOAT_EQ(270.0f, slices[1].sweep);

    // Close circle: the last item takes whatever is left of the circle.
    items.Clear();
    items.Add(40.0f, 0, 0);
    items.Add(10.0f, 0, 0);
    slices = CGraphControl::ComputeSlices(items, 0.0f, 100.0f, 30.0f, 1);
    ASSERT_EQ(2u, slices.size());
    EXPECT_FLOAT_EQ(144.0f, slices[0].sweep);
    EXPECT_FLOAT_EQ(174.0f, slices[1].start);
    EXPECT_FLOAT_EQ(216.0f, slices[1].sweep);

    // A zero item draws nothing, and when it is the last one nothing is closed.
    items.Clear();
    items.Add(40.0f, 0, 0);
    items.Add(0.0f, 0, 0);
    slices = CGraphControl::ComputeSlices(items, 0.0f, 100.0f, 0.0f, 1);
    ASSERT_EQ(1u, slices.size());
    EXPECT_EQ(0, slices[0].item);
    EXPECT_FLOAT_EQ(144.0f, slices[0].sweep);

    // A single zero-valued first item and a last item closing the whole circle.
    items.Clear();
    items.Add(0.0f, 0, 0);
    items.Add(100.0f, 0, 0);
    slices = CGraphControl::ComputeSlices(items, 0.0f, 100.0f, 0.0f, 1);
    ASSERT_EQ(1u, slices.size());
    EXPECT_EQ(1, slices[0].item);
    EXPECT_FLOAT_EQ(360.0f, slices[0].sweep);
}

TEST(GraphItemList, GrowsByAHundredAndReadsOnlyInRange)
{
    CGraphItemList items;
    EXPECT_EQ(10, items.GetCapacity());
    for (int i = 0; i < 10; ++i)
        items.Add(static_cast<float>(i), 0xFF000000u + i, 0xFFFFFFFF);
    EXPECT_EQ(10, items.GetCapacity());
    items.Add(10.0f, 1, 2);
    EXPECT_EQ(110, items.GetCapacity());
    EXPECT_EQ(11, items.GetCount());
    for (int i = 0; i < 11; ++i)
        ASSERT_FLOAT_EQ(static_cast<float>(i), items.GetAt(i)->m_value);
    EXPECT_EQ(0xFF000003u, items.GetAt(3)->m_topColor);
    EXPECT_EQ(nullptr, items.GetAt(11));
    EXPECT_EQ(nullptr, items.GetAt(-1));
    items.Clear();
    EXPECT_EQ(0, items.GetCount());
    EXPECT_EQ(nullptr, items.GetAt(0));
}

namespace {

// A chart of 201 x 200 pixels as a child of a host window: ellipse 200 x 100, depth 20.
class GraphWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_chart.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 201, 200), &m_host, 1));
    }
    testsupport::CFrameworkTestHost m_host{300, 260};
    CGraphControl m_chart;
};

} // namespace

TEST_F(GraphWindowTest, SlicesAreDrawnWhereTheirAnglesSay)
{
    m_chart.SetMaximum(100.0f);
    m_chart.Items().Add(25.0f, 0xFFFF0000, 0xFFA00000);   // red: 0 to 90 degrees (lower right)
    m_chart.Items().Add(75.0f, 0xFF0000FF, 0xFF0000A0);   // blue: the rest
    m_chart.RenderPie();
    testsupport::WindowProbe probe(m_chart.m_hWnd);
    ASSERT_EQ(201, probe.Width());
    // The top surface is the ellipse (0, 1, 200, 100): centre (100, 51).
    EXPECT_EQ('r', dialogtests::DominantChannel(probe.Pixel(150, 70)));
    EXPECT_EQ('b', dialogtests::DominantChannel(probe.Pixel(50, 30)));
    EXPECT_EQ('b', dialogtests::DominantChannel(probe.Pixel(60, 75)));    // lower left: past 90 degrees
    EXPECT_EQ('b', dialogtests::DominantChannel(probe.Pixel(150, 30)));   // upper right: 270 to 360
    // The sides show below the top surface down to the depth.
    EXPECT_EQ('r', dialogtests::DominantChannel(probe.Pixel(140, 110)));
    EXPECT_EQ('b', dialogtests::DominantChannel(probe.Pixel(40, 100)));
    // Outside the chart: the background colour.
    EXPECT_EQ(RGB(255, 255, 255), probe.Pixel(3, 190));
    EXPECT_EQ(RGB(255, 255, 255), probe.Pixel(198, 150));
}

TEST_F(GraphWindowTest, ClearedItemsLeaveOnlyTheBackgroundAndSizeChangesRenderAgain)
{
    m_chart.SetBackColor(0xFF00FF00);
    m_chart.Items().Add(50.0f, 0xFFFF0000, 0xFFFF0000);
    m_chart.RenderPie();
    EXPECT_EQ('r', dialogtests::DominantChannel(testsupport::WindowProbe(m_chart.m_hWnd).Pixel(150, 60)));

    m_chart.Items().Clear();
    m_chart.SetWindowPos(nullptr, 0, 0, 101, 100, SWP_NOMOVE | SWP_NOZORDER);   // renders again
    testsupport::WindowProbe probe(m_chart.m_hWnd);
    EXPECT_EQ(101, probe.Width());
    EXPECT_EQ(RGB(0, 255, 0), probe.Pixel(50, 40));
}
