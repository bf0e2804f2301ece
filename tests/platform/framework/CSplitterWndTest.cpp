/*
 * Checks the splitter window in two ways. First, the row and column layout routine is run alone on
 * a table of sizes. Then a real splitter inside a frame is checked for pane ids, initial updates,
 * hit codes, collapse below a minimum and bar dragging. Each fixture test creates a static grid on
 * the fixture's frame and fills the cells with CountingPane through CreateView. It then sizes the
 * splitter with Size and reads pane geometry back through PaneRect in splitter client coordinates.
 * Panes delete themselves once their windows are destroyed.
 */
#include "CFrameWnd.h"
#include "CSplitterWnd.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

namespace {

// A pane that counts its initial updates and deletes itself like a view.
class CountingPane : public CWnd
{
    // Dynamic creation lets CreateView build this pane from RUNTIME_CLASS(CountingPane).
    DECLARE_DYNCREATE(CountingPane)
public:
    int initialUpdates = 0;
    // Counts constructions across all tests in the process, so a test compares it before and after
    // a call rather than against a fixed value.
    static inline int created = 0;
    CountingPane() { ++created; }

protected:
    // Runs on WM_INITIALUPDATE; the count lets a test tell whether CreateView sent it.
    LRESULT OnInitialUpdate(WPARAM, LPARAM)
    {
        ++initialUpdates;
        return 0;
    }
    // Panes come from dynamic creation and the tests never delete them, so a pane frees itself
    // once its window is gone.
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CountingPane, CWnd)
BEGIN_MESSAGE_MAP(CountingPane, CWnd)
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdate)
END_MESSAGE_MAP()

// A splitter whose metrics the tests can read.
class TestSplitter : public CSplitterWnd
{
public:
    // Expose the protected gap and border widths, so expected coordinates are built from the
    // splitter's own metrics.
    int Gap() const { return m_cxSplitterGap; }
    int Border() const { return m_cxBorder; }
};

TEST(CSplitterLayoutTest, RowsAndColumnsShareTheSpace)
{
    struct Case
    {
        const char* name;
        int ideal0, min0, ideal1, min1, size;
        int cur0, cur1;
    };
    static const Case cases[] = {
        {"ideal sizes, last takes the rest", 200, 0, 600, 0, 800, 200, 593},
        {"first below its minimum collapses", 30, 50, 600, 0, 800, 0, 793},
        {"first clipped to the space", 200, 0, 600, 0, 100, 100, 0},
        {"rest below the last one's minimum", 200, 0, 0, 700, 800, 0 + 200, 0},
        {"no space at all", 200, 0, 600, 0, 0, 0, 0},
        {"first keeps a space below its minimum", 200, 50, 600, 0, 20, 20, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The current size starts at -1, so an expected 0 shows that the layout wrote it.
        CSplitterWnd::CRowColInfo info[2] = {{c.min0, c.ideal0, -1}, {c.min1, c.ideal1, -1}};
        // Lays out two entries in size pixels with 7 between them. In the first case 200 fits, so
        // the first entry keeps its ideal and the last gets 800 - 200 - 7 = 593. In the second
        // case the ideal 30 is below the minimum 50, so the first becomes 0 and the last gets 800
        // - 7 = 793. The last case shows that a first entry clipped to 20 keeps that size although
        // its minimum is 50.
        CSplitterWnd::LayoutRowCol(info, 2, c.size, 7);
        EXPECT_EQ(c.cur0, info[0].nCurSize);
        EXPECT_EQ(c.cur1, info[1].nCurSize);
    }
}

class SplitterFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // The frame is created on the heap and destroyed through its saved handle in TearDown; the
        // splitter member becomes its child in each test.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"splitter", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
        m_hFrame = m_pFrame->GetSafeHwnd();
    }
    void TearDown() override
    {
        ::DestroyWindow(m_hFrame);
        // Handles the messages left by the destruction before the next test starts.
        testsupport::PumpMessages();
    }
    // Places the splitter at a fixed client size so that the geometry is known.
    void Size(int cx, int cy)
    {
        // Sets the splitter's size in its parent, then lays the panes out again for that size so
        // PaneRect reads the new geometry.
        m_splitter.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        m_splitter.RecalcLayout();
    }
    CRect PaneRect(int row, int col)
    {
        CRect rect;
        // Window rectangles are in screen coordinates; converting them to splitter client
        // coordinates makes them comparable with border and bar offsets.
        m_splitter.GetPane(row, col)->GetWindowRect(&rect);
        m_splitter.ScreenToClient(&rect);
        return rect;
    }

    CFrameWnd* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    TestSplitter m_splitter;
};

TEST_F(SplitterFixture, PanesCarryTheirGridIds)
{
    // Two rows of three panes; the splitter itself takes the frame's first pane id.
    ASSERT_TRUE(m_splitter.CreateStatic(m_pFrame, 2, 3));
    EXPECT_EQ(AFX_IDW_PANE_FIRST, m_splitter.GetDlgCtrlID());
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            ASSERT_TRUE(m_splitter.CreateView(row, col, RUNTIME_CLASS(CountingPane), CSize(100, 100), nullptr));
    struct Case
    {
        int row, col, id;
    };
    // The expected ids are fixed values. Each must agree with IdFromRowCol and with the pane
    // window's own id, and IsChildPane must map the pane back to the same row and column.
    static const Case cases[] = {{0, 0, 0xE900}, {0, 2, 0xE902}, {1, 0, 0xE910}, {1, 2, 0xE912}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.id, m_splitter.IdFromRowCol(c.row, c.col));
        ASSERT_NE(nullptr, m_splitter.GetPane(c.row, c.col));
        EXPECT_EQ(c.id, m_splitter.GetPane(c.row, c.col)->GetDlgCtrlID());
        int row = -1, col = -1;
        EXPECT_TRUE(m_splitter.IsChildPane(m_splitter.GetPane(c.row, c.col), &row, &col));
        EXPECT_EQ(c.row, row);
        EXPECT_EQ(c.col, col);
    }
}

TEST_F(SplitterFixture, CreateViewSendsTheInitialUpdateOnlyWithoutContext)
{
    ASSERT_TRUE(m_splitter.CreateStatic(m_pFrame, 1, 2));
    // An empty context: passing any context, rather than null, is what suppresses the initial
    // update here.
    CCreateContext context;
    ASSERT_TRUE(m_splitter.CreateView(0, 0, RUNTIME_CLASS(CountingPane), CSize(100, 100), &context));
    ASSERT_TRUE(m_splitter.CreateView(0, 1, RUNTIME_CLASS(CountingPane), CSize(100, 100), nullptr));
    auto* pWithContext = dynamic_cast<CountingPane*>(m_splitter.GetPane(0, 0));
    auto* pWithout = dynamic_cast<CountingPane*>(m_splitter.GetPane(0, 1));
    ASSERT_NE(nullptr, pWithContext);
    ASSERT_NE(nullptr, pWithout);
    EXPECT_EQ(0, pWithContext->initialUpdates);
    EXPECT_EQ(1, pWithout->initialUpdates);
    // A pane that exists already is not made twice.
    const int before = CountingPane::created;
    // Cell (0,1) already holds a pane, so CreateView fails. The unchanged count shows it fails
    // before constructing a new pane object.
    EXPECT_FALSE(m_splitter.CreateView(0, 1, RUNTIME_CLASS(CountingPane), CSize(1, 1), nullptr));
    EXPECT_EQ(before, CountingPane::created);
}

TEST_F(SplitterFixture, HitCodesFollowTheBars)
{
    ASSERT_TRUE(m_splitter.CreateStatic(m_pFrame, 2, 3));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            ASSERT_TRUE(m_splitter.CreateView(row, col, RUNTIME_CLASS(CountingPane), CSize(100, 80), nullptr));
    // CreateView asked for 100 by 80. In 400 by 300 the first two columns and the first row keep
    // those sizes, and the last column and row take the rest.
    Size(400, 300);
    const int gap = m_splitter.Gap();
    const int b = m_splitter.Border();
    // Columns 100, 100, rest; rows 80, rest: bars start after each pane.
    const int col0Bar = b + 100, col1Bar = b + 100 + gap + 100, row0Bar = b + 80;
    struct Case
    {
        int x, y, hit;
    };
    // A point inside a pane gives noHit. One pixel into the first column bar expects 201, and the
    // last pixel of the second column bar expects 202. The row bar expects 101, and its crossings
    // with the second and first column bars expect 302 and 301. The point at row0Bar + gap is the
    // first pixel of the second pane row and hits nothing.
    const Case cases[] = {
        {b + 10, b + 10, CSplitterWnd::noHit},
        {col0Bar + 1, b + 10, 201},
        {col1Bar + gap - 1, b + 10, 202},
        {b + 10, row0Bar + 2, 101},
        {col1Bar + 2, row0Bar + 2, 301 + 15 * 0 + 1},
        {col0Bar + 2, row0Bar + 2, 301},
        {b + 10, row0Bar + gap, CSplitterWnd::noHit},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
        EXPECT_EQ(c.hit, m_splitter.HitTest(CPoint(c.x, c.y)));
    }
    EXPECT_EQ(CRect(b, b, b + 100, b + 80), PaneRect(0, 0));
    // The last row and column run up to the far border, at 400 - b and 300 - b.
    EXPECT_EQ(CRect(col1Bar + gap, row0Bar + gap, 400 - b, 300 - b), PaneRect(1, 2));
}

TEST_F(SplitterFixture, PaneBelowItsMinimumCollapses)
{
    ASSERT_TRUE(m_splitter.CreateStatic(m_pFrame, 1, 2));
    ASSERT_TRUE(m_splitter.CreateView(0, 0, RUNTIME_CLASS(CountingPane), CSize(200, 100), nullptr));
    ASSERT_TRUE(m_splitter.CreateView(0, 1, RUNTIME_CLASS(CountingPane), CSize(200, 100), nullptr));
    // Column 0 asks for 30 pixels but needs at least 50, so layout collapses it to 0. Column 1
    // then gets the whole inside less one bar: 400 - 2b - gap.
    m_splitter.SetColumnInfo(0, 30, 50);
    Size(400, 300);
    int cur = -1, min = -1;
    m_splitter.GetColumnInfo(0, cur, min);
    EXPECT_EQ(0, cur);
    EXPECT_EQ(50, min);
    EXPECT_EQ(0, PaneRect(0, 0).Width());
    EXPECT_EQ(400 - 2 * m_splitter.Border() - m_splitter.Gap(), PaneRect(0, 1).Width());
}

TEST_F(SplitterFixture, DraggingAColumnBarResizesTheColumn)
{
    ASSERT_TRUE(m_splitter.CreateStatic(m_pFrame, 1, 2));
    ASSERT_TRUE(m_splitter.CreateView(0, 0, RUNTIME_CLASS(CountingPane), CSize(150, 100), nullptr));
    ASSERT_TRUE(m_splitter.CreateView(0, 1, RUNTIME_CLASS(CountingPane), CSize(150, 100), nullptr));
    Size(400, 300);
    // Two pixels right of column 0's 150-pixel pane, which is inside the bar that follows it.
    const int barX = m_splitter.Border() + 150 + 2;
    const int y = 100;
    // A press, a 40-pixel move and a release drive the whole drag through messages, so column 0
    // ends at 150 + 40 = 190.
    m_splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(barX, y));
    m_splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(barX + 40, y));
    m_splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(barX + 40, y));
    int cur = -1, min = -1;
    m_splitter.GetColumnInfo(0, cur, min);
    EXPECT_EQ(190, cur);
    EXPECT_EQ(190, PaneRect(0, 0).Width());

    // Dragged below the minimum, the column collapses.
    m_splitter.SetColumnInfo(0, 190, 60);
    // Same grab point on the moved bar. Dragging 150 left would leave 40, below the minimum of 60,
    // so the column drops to 0.
    const int barX2 = m_splitter.Border() + 190 + 2;
    m_splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(barX2, y));
    m_splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(barX2 - 150, y));
    m_splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(barX2 - 150, y));
    m_splitter.GetColumnInfo(0, cur, min);
    EXPECT_EQ(0, cur);
}

} // namespace
