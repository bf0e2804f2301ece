/*
 * Tests CTKSplitterWnd, its Ex variant and its themes inside a host window: hit-code decoding,
 * hiding and showing rows and columns, style flags, drag tracking, swapping and replacing views,
 * the top border and theme choice. The SplitterTest fixture builds a grid of PaneView panes in a
 * 500 by 400 splitter and finds panes by control ID, so the tests see which window carries each
 * row and column ID after renumbering. ProbeSplitter opens protected size tables and hit
 * rectangles to the tests. ScopedFullDrag fixes the drag setting that IsFullDrag reads, so those
 * results do not depend on the machine.
 */
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CTKPColorManager.h"
#include "CTKSplitterWndEx.h"
#include "CTKSplitterWndTheme.h"
#include "CTKSplitterWndThemeFactory.h"
#include "CTKSplitterWndThemeOffice2003.h"
#include "FakeCursor.h"
#include "MessagePump.h"
#include "WindowProbe.h"
#include <memory>

namespace {

// A pane that paints itself in one colour and counts its initial updates.
class PaneView : public CView {
    // Dynamic creation lets CreateView and ReplaceView build this class from RUNTIME_CLASS.
    DECLARE_DYNCREATE(PaneView)
public:
    void OnDraw(CDC* dc) override
    {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, RGB(250, 250, 250));
    }
    // Counted so that ReplaceViewByClass can check a new view gets exactly one initial update.
    void OnInitialUpdate() override { ++initialUpdates; }
    int initialUpdates = 0;
};
IMPLEMENT_DYNCREATE(PaneView, CView)

class OtherPaneView : public PaneView {
    // A separate runtime class, so ReplaceView sees a change of class and builds a new view.
    DECLARE_DYNCREATE(OtherPaneView)
};
IMPLEMENT_DYNCREATE(OtherPaneView, PaneView)

// A view whose window refuses to be created.
class FailingView : public PaneView {
    DECLARE_DYNCREATE(FailingView)
protected:
    // Answering -1 to WM_CREATE makes window creation fail, which drives ReplaceView down its
    // failure path.
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(FailingView, PaneView)
BEGIN_MESSAGE_MAP(FailingView, PaneView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// The system's drag setting pinned while the object lives.
class ScopedFullDrag : public CTKSplitterWnd::SystemSettings {
public:
    explicit ScopedFullDrag(BOOL full) : m_full(full) {}
    // Answers the pinned value in place of the system setting.
    BOOL DragFullWindows() const override { return m_full; }

private:
    BOOL m_full;
    // Members are constructed in declaration order, so m_full already holds its value when
    // m_installed is built from this object.
    Scoped m_installed{*this};
};

// A splitter whose protected size table the tests read.
class ProbeSplitter : public CTKSplitterWnd {
public:
    // Reads the base class's protected column table; col must be within the columns that exist,
    // hidden ones included.
    int IdealColumn(int col) const { return m_pColInfo[col].nIdealSize; }
    int IdealRow(int row) const { return m_pRowInfo[row].nIdealSize; }
    int InsideTop() const
    {
        CRect inside;
        GetInsideRect(inside);
        return inside.top;
    }
    // Returns the client rectangle GetHitRect gives for a hit code; hSplitterBar1 is the bar
    // between the first two columns, vSplitterBar1 the bar between the first two rows.
    CRect HitRect(int ht)
    {
        CRect rect;
        GetHitRect(ht, rect);
        return rect;
    }
};

class SplitterTest : public testing::Test {
protected:
    // Each pane is a PaneView with the given ideal size, then the splitter is sized and laid out.
    // An ASSERT failure here returns only from this helper, not from the calling test.
    template <class Splitter>
    void CreateGrid(Splitter& splitter, int rows, int cols, int size = 100)
    {
        ASSERT_TRUE(splitter.CreateStatic(&m_host, rows, cols));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c)
                ASSERT_TRUE(splitter.CreateView(r, c, RUNTIME_CLASS(PaneView), CSize(size, size), nullptr));
        }
        splitter.MoveWindow(0, 0, 500, 400);
        splitter.RecalcLayout();
    }
    // Panes are measured in splitter client coordinates so they compare directly with hit
    // rectangles.
    static CRect PaneRect(CSplitterWnd& splitter, CWnd* pane)
    {
        CRect rect;
        pane->GetWindowRect(&rect);
        splitter.ScreenToClient(&rect);
        return rect;
    }
    // Looks the pane up by the control ID for (row, col) rather than through GetPane, so it shows
    // which window holds that ID right now.
    static HWND PaneHwnd(CSplitterWnd& splitter, int row, int col)
    {
        return ::GetDlgItem(splitter.GetSafeHwnd(), splitter.IdFromRowCol(row, col));
    }

    // The host is a little larger than the 500 by 400 splitter that CreateGrid sets.
    testsupport::CFrameworkTestHost m_host{520, 420, WS_POPUP | WS_VISIBLE};
};

// The decoding the table shows: 0 to 3 are bare kinds; 101 to 115 are row bars with row = code -
// 101; 201 to 215 are column bars with col = code - 201; 301 to 525 are crossings with row = (code
// - 301) / 15 and col = (code - 301) % 15, so 316 gives row 1, col 0 and 525 gives 14, 14. 116 and
// 526 fall outside and decode to none.
TEST(SplitterHitCodeTest, DecodeTable)
{
    using Hit = CTKSplitterWnd::SplitterHit;
    const struct {
        int code;
        Hit expected;
    } cases[] = {
        {0, {CTKSplitterWnd::kHitNone, -1, -1}},
        {1, {CTKSplitterWnd::kHitRowBar, -1, -1}},
        {2, {CTKSplitterWnd::kHitColumnBar, -1, -1}},
        {3, {CTKSplitterWnd::kHitCrossing, -1, -1}},
        {101, {CTKSplitterWnd::kHitRowBar, 0, -1}},
        {115, {CTKSplitterWnd::kHitRowBar, 14, -1}},
        {116, {CTKSplitterWnd::kHitNone, -1, -1}},
        {201, {CTKSplitterWnd::kHitColumnBar, -1, 0}},
        {215, {CTKSplitterWnd::kHitColumnBar, -1, 14}},
        {301, {CTKSplitterWnd::kHitCrossing, 0, 0}},
        {302, {CTKSplitterWnd::kHitCrossing, 0, 1}},
        {316, {CTKSplitterWnd::kHitCrossing, 1, 0}},
        {525, {CTKSplitterWnd::kHitCrossing, 14, 14}},
        {526, {CTKSplitterWnd::kHitNone, -1, -1}},
    };
    for (const auto& c : cases) {
        const Hit hit = CTKSplitterWnd::DecodeHitCode(c.code);
        EXPECT_EQ(c.expected.kind, hit.kind) << c.code;
        EXPECT_EQ(c.expected.row, hit.row) << c.code;
        EXPECT_EQ(c.expected.col, hit.col) << c.code;
    }
}

TEST_F(SplitterTest, HideAndShowColumnRenumbersPanesAndKeepsTheWidth)
{
    ProbeSplitter splitter;
    CreateGrid(splitter, 1, 3);
    // The middle column gets a width of 140, so the test can follow that width while the column is
    // hidden and shown.
    splitter.SetColumnInfo(1, 140, 10);
    splitter.RecalcLayout();
    const HWND panes[3] = {PaneHwnd(splitter, 0, 0), PaneHwnd(splitter, 0, 1), PaneHwnd(splitter, 0, 2)};

    // Hiding moves the hidden column to the end: its pane takes the last ID, the old third pane
    // moves to index 1, and the count drops to 2 while the 140 stays in column 2's table entry.
    splitter.HideColumn(1);
    EXPECT_EQ(1, splitter.GetHiddenColumn());
    EXPECT_EQ(2, splitter.GetColumnCount());
    EXPECT_EQ(panes[2], PaneHwnd(splitter, 0, 1));
    EXPECT_EQ(panes[1], PaneHwnd(splitter, 0, 2));
    EXPECT_FALSE(::IsWindowVisible(panes[1]));
    EXPECT_EQ(140, splitter.IdealColumn(2));

    // Hiding it again changes nothing.
    splitter.HideColumn(1);
    EXPECT_EQ(2, splitter.GetColumnCount());
    EXPECT_EQ(panes[2], PaneHwnd(splitter, 0, 1));

    // ShowColumn takes no index; it brings back the column remembered as hidden and gives every
    // pane its first ID again.
    splitter.ShowColumn();
    EXPECT_EQ(-1, splitter.GetHiddenColumn());
    EXPECT_EQ(3, splitter.GetColumnCount());
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(panes[c], PaneHwnd(splitter, 0, c)) << c;
    EXPECT_TRUE(::IsWindowVisible(panes[1]));
    EXPECT_EQ(140, splitter.IdealColumn(1));
    int current = 0, minimum = 0;
    splitter.GetColumnInfo(1, current, minimum);
    EXPECT_EQ(140, current);
}

TEST_F(SplitterTest, HidingASecondColumnShowsTheFirstAgain)
{
    ProbeSplitter splitter;
    CreateGrid(splitter, 2, 3);
    const HWND topFirst = PaneHwnd(splitter, 0, 0);
    const HWND bottomSecond = PaneHwnd(splitter, 1, 1);
    splitter.HideColumn(1);
    // With column 1 already hidden, hiding column 0 first shows column 1 again, then hides column
    // 0: the original second pane ends at index 0 and the first pane at the end, invisible.
    splitter.HideColumn(0);
    EXPECT_EQ(0, splitter.GetHiddenColumn());
    EXPECT_EQ(2, splitter.GetColumnCount());
    EXPECT_EQ(bottomSecond, PaneHwnd(splitter, 1, 0));
    EXPECT_TRUE(::IsWindowVisible(bottomSecond));
    EXPECT_EQ(topFirst, PaneHwnd(splitter, 0, 2));
    EXPECT_FALSE(::IsWindowVisible(topFirst));
}

TEST_F(SplitterTest, HidingTheActivePanesColumnMovesTheFocusToTheNextColumn)
{
    ProbeSplitter splitter;
    CreateGrid(splitter, 1, 3);
    const HWND next = PaneHwnd(splitter, 0, 2);
    ::SetFocus(PaneHwnd(splitter, 0, 1));
    splitter.HideColumn(1);
    EXPECT_EQ(next, ::GetFocus());
    splitter.ShowColumn();
    ::SetFocus(PaneHwnd(splitter, 0, 2));
    splitter.HideColumn(2);   // the last column: the first takes over
    EXPECT_EQ(PaneHwnd(splitter, 0, 0), ::GetFocus());
}

TEST_F(SplitterTest, HideAndShowRow)
{
    ProbeSplitter splitter;
    CreateGrid(splitter, 3, 1);
    const HWND middle = PaneHwnd(splitter, 1, 0);
    const HWND last = PaneHwnd(splitter, 2, 0);
    // The row version follows the same renumbering as columns: the hidden row's pane gives up its
    // index to the next row.
    splitter.HideRow(1);
    EXPECT_EQ(2, splitter.GetRowCount());
    EXPECT_EQ(last, PaneHwnd(splitter, 1, 0));
    EXPECT_FALSE(::IsWindowVisible(middle));
    splitter.ShowRow();
    EXPECT_EQ(middle, PaneHwnd(splitter, 1, 0));
    EXPECT_TRUE(::IsWindowVisible(middle));
}

TEST_F(SplitterTest, SplitterStyleTable)
{
    // The system setting is pinned to full drag, so a FALSE from IsFullDrag can only come from the
    // style flag.
    ScopedFullDrag full(TRUE);
    ProbeSplitter splitter;
    CreateGrid(splitter, 1, 2);
    const CRect bar = splitter.HitRect(CSplitterWnd::hSplitterBar1);
    CPoint onBar = bar.CenterPoint();
    // WM_NCHITTEST carries screen coordinates, so the bar's centre is converted first.
    splitter.ClientToScreen(&onBar);
    // kStyleNoFullDrag turns full drag off; kStyleFixed makes the bar answer HTBORDER in place of
    // HTCLIENT; each flag works whatever the other is set to.
    const struct {
        DWORD flags;
        BOOL fullDrag;
        LRESULT hit;
    } cases[] = {{0, TRUE, HTCLIENT},
                 {CTKSplitterWnd::kStyleNoFullDrag, FALSE, HTCLIENT},
                 {CTKSplitterWnd::kStyleFixed, TRUE, HTBORDER},
                 {CTKSplitterWnd::kStyleFixed | CTKSplitterWnd::kStyleNoFullDrag, FALSE, HTBORDER}};
    for (const auto& c : cases) {
        splitter.SetSplitterStyle(c.flags);
        EXPECT_EQ(c.fullDrag, splitter.IsFullDrag()) << c.flags;
        EXPECT_EQ(c.hit, splitter.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(onBar.x, onBar.y))) << c.flags;
        // A setting change reads the system again, and the flag still forces no full drag.
        splitter.SendMessage(WM_SETTINGCHANGE);
        EXPECT_EQ(c.fullDrag, splitter.IsFullDrag()) << c.flags;
    }
}

TEST_F(SplitterTest, FixedSplitterShowsNoSplitCursor)
{
    ProbeSplitter splitter;
    CreateGrid(splitter, 1, 2);
    CPoint onBar = splitter.HitRect(CSplitterWnd::hSplitterBar1).CenterPoint();
    splitter.ClientToScreen(&onBar);
    // The cursor choice reads where the pointer is, not the message.
    testsupport::FakeCursor cursor;
    cursor.at = onBar;
    splitter.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(splitter.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    const HCURSOR split = ::GetCursor();
    // Over a movable bar the cursor must be something other than the arrow, or the fixed-style
    // check below would prove nothing.
    EXPECT_NE(::LoadCursorW(nullptr, IDC_ARROW), split);
    splitter.SetSplitterStyle(CTKSplitterWnd::kStyleFixed);
    splitter.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(splitter.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::LoadCursorW(nullptr, IDC_ARROW), ::GetCursor());
}

TEST_F(SplitterTest, FullDragMovesPanesLiveAndFlatReleaseTakesTheBarBottomMinusFour)
{
    ScopedFullDrag full(TRUE);
    ProbeSplitter splitter;
    // Clearing the style flags before creation leaves full drag to depend only on the pinned
    // setting.
    splitter.SetSplitterStyle(0);
    CreateGrid(splitter, 2, 1, 150);
    ASSERT_TRUE(splitter.IsFullDrag());
    const CRect bar = splitter.HitRect(CSplitterWnd::vSplitterBar1);
    const CPoint down = bar.CenterPoint();
    const int moved = 60;
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(down.x, down.y + moved));
    // The top pane follows while the button is down.
    EXPECT_EQ(bar.top + moved, PaneRect(splitter, splitter.GetPane(0, 0)).bottom);
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(down.x, down.y + moved));
    // After the drag the bar's bottom edge sits 60 lower; the row height taken is 4 less than that
    // edge, measured from the inside rectangle's top.
    const int barBottom = bar.bottom + moved;
    int height = 0, minimum = 0;
    splitter.GetRowInfo(0, height, minimum);
    // The row's current height and its ideal height must both take the dropped value.
    EXPECT_EQ(barBottom - 4 - splitter.InsideTop(), height);
    EXPECT_EQ(height, splitter.IdealRow(0));
}

TEST_F(SplitterTest, InvertedTrackerMovesPanesOnlyOnRelease)
{
    ScopedFullDrag full(FALSE);
    ProbeSplitter splitter;
    CreateGrid(splitter, 1, 2, 150);
    ASSERT_FALSE(splitter.IsFullDrag());
    // The style is set first so the test can see the tracker remove it during the drag and restore
    // it on release.
    splitter.ModifyStyle(0, WS_CLIPCHILDREN);
    const CRect bar = splitter.HitRect(CSplitterWnd::hSplitterBar1);
    const CPoint down = bar.CenterPoint();
    const int before = PaneRect(splitter, splitter.GetPane(0, 0)).right;
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    EXPECT_FALSE(splitter.GetStyle() & WS_CLIPCHILDREN);   // the tracker is drawn over the panes
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(down.x + 40, down.y));
    // Without full drag the pane keeps its edge while the mouse moves; it jumps only on button up.
    EXPECT_EQ(before, PaneRect(splitter, splitter.GetPane(0, 0)).right);
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(down.x + 40, down.y));
    EXPECT_EQ(bar.left + 40, PaneRect(splitter, splitter.GetPane(0, 0)).right);
    EXPECT_TRUE(splitter.GetStyle() & WS_CLIPCHILDREN);
}

TEST_F(SplitterTest, SwitchViewSwapsTwoPanes)
{
    ProbeSplitter splitter;
    CreateGrid(splitter, 1, 2);
    CWnd* left = splitter.GetPane(0, 0);
    CWnd* right = splitter.GetPane(0, 1);
    const HWND leftHwnd = left->GetSafeHwnd(), rightHwnd = right->GetSafeHwnd();
    const CRect leftRect = PaneRect(splitter, left);
    // Swapping puts the right pane at (0, 0) and the left pane at (0, 1), each taking the other's
    // place and both staying visible.
    EXPECT_TRUE(splitter.SwitchView(0, 0, right));
    EXPECT_EQ(rightHwnd, PaneHwnd(splitter, 0, 0));
    EXPECT_EQ(leftHwnd, PaneHwnd(splitter, 0, 1));
    EXPECT_EQ(leftRect, PaneRect(splitter, CWnd::FromHandle(rightHwnd)));
    EXPECT_TRUE(::IsWindowVisible(leftHwnd));
    EXPECT_TRUE(::IsWindowVisible(rightHwnd));
    // Switching to the window already in that place still reports success.
    EXPECT_TRUE(splitter.SwitchView(0, 0, CWnd::FromHandle(rightHwnd)));
}

TEST_F(SplitterTest, ReplaceViewWithAWindow)
{
    ProbeSplitter splitter;
    CreateGrid(splitter, 1, 2);
    const HWND old = PaneHwnd(splitter, 0, 1);
    const CRect place = PaneRect(splitter, CWnd::FromHandle(old));
    CStatic spare;
    // The spare is created hidden, with an ID of its own, so the test can see ReplaceView show it
    // and give it the pane's ID.
    ASSERT_TRUE(spare.Create(L"spare", WS_CHILD, CRect(0, 0, 10, 10), &splitter, 4000));
    CWnd* returned = splitter.ReplaceView(0, 1, &spare);
    ASSERT_NE(nullptr, returned);
    EXPECT_EQ(old, returned->GetSafeHwnd());
    // The old pane is returned with its ID cleared and hidden, while the new window takes its ID
    // and rectangle.
    EXPECT_EQ(0, ::GetDlgCtrlID(old));
    EXPECT_FALSE(::IsWindowVisible(old));
    EXPECT_EQ(spare.GetSafeHwnd(), PaneHwnd(splitter, 0, 1));
    EXPECT_TRUE(spare.IsWindowVisible());
    EXPECT_EQ(place, PaneRect(splitter, &spare));
}

TEST_F(SplitterTest, ReplaceViewByClass)
{
    ProbeSplitter splitter;
    CreateGrid(splitter, 1, 2);
    // A width of 180 lets the test check that the new view keeps the column's size.
    splitter.SetColumnInfo(0, 180, 0);
    splitter.RecalcLayout();
    const HWND old = PaneHwnd(splitter, 0, 0);

    // The same class: nothing changes.
    EXPECT_EQ(nullptr, splitter.ReplaceView(0, 0, RUNTIME_CLASS(PaneView)));
    EXPECT_EQ(old, PaneHwnd(splitter, 0, 0));

    // A view that cannot be made: the old pane keeps its place.
    EXPECT_EQ(nullptr, splitter.ReplaceView(0, 0, RUNTIME_CLASS(FailingView)));
    EXPECT_EQ(old, PaneHwnd(splitter, 0, 0));
    EXPECT_TRUE(::IsWindowVisible(old));

    CWnd* returned = splitter.ReplaceView(0, 0, RUNTIME_CLASS(OtherPaneView));
    ASSERT_NE(nullptr, returned);
    EXPECT_EQ(old, returned->GetSafeHwnd());
    EXPECT_EQ(0, ::GetDlgCtrlID(old));
    // The permanent handle map returns the C++ object, so the cast checks the pane really is an
    // OtherPaneView.
    OtherPaneView* made = dynamic_cast<OtherPaneView*>(CWnd::FromHandlePermanent(PaneHwnd(splitter, 0, 0)));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(1, made->initialUpdates);
    EXPECT_TRUE(made->IsWindowVisible());
    EXPECT_EQ(180, PaneRect(splitter, made).Width());
    ::DestroyWindow(old);
}

TEST_F(SplitterTest, ExLayoutLeavesTheTopBorderAndHidesTinyPanes)
{
    CTKSplitterWndEx splitter;
    CreateGrid(splitter, 1, 2, 150);
    CWnd* left = splitter.GetPane(0, 0);
    CWnd* right = splitter.GetPane(0, 1);
    // The Ex splitter leaves 6 pixels of top border above the panes; with an ideal width of 150,
    // the left pane ends at 150 and the right one starts at 154.
    EXPECT_EQ(CRect(0, 6, 150, 400), PaneRect(splitter, left));
    EXPECT_EQ(CRect(154, 6, 500, 400), PaneRect(splitter, right));

    splitter.ShowTopBorder(FALSE, 6);
    EXPECT_EQ(0, PaneRect(splitter, left).top);
    splitter.ShowTopBorder(TRUE, 10);
    EXPECT_EQ(10, PaneRect(splitter, left).top);

    // A column one pixel wide hides its pane; giving it 100 again shows the pane.
    splitter.SetColumnInfo(0, 1, 0);
    splitter.RecalcLayout();
    EXPECT_FALSE(left->IsWindowVisible());
    splitter.SetColumnInfo(0, 100, 0);
    splitter.RecalcLayout();
    EXPECT_TRUE(left->IsWindowVisible());
}

TEST_F(SplitterTest, ExTopBorderPixels)
{
    CTKSplitterWndEx splitter;
    CreateGrid(splitter, 1, 2, 150);
    splitter.UpdateWindow();
    CClientDC window(&splitter);
    CRect client;
    splitter.GetClientRect(&client);
    // Render the strip into a bitmap through the same drawing the paint uses.
    CDC memory;
    memory.CreateCompatibleDC(&window);
    CBitmap bitmap;
    // Eight rows are enough to hold the sampled rows 0, 1 and 3 of the border.
    bitmap.CreateCompatibleBitmap(&window, client.Width(), 8);
    CBitmap* old = memory.SelectObject(&bitmap);
    // The bitmap is first filled as the splitter erases its background, then the border is drawn
    // over it.
    splitter.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.GetSafeHdc()));
    splitter.DrawTopBorder(&memory);
    const CTKPColorManager& colours = ColorManagerInstance();
    // Row 0 of the strip takes the shadow colour, row 1 the highlight and row 3 the theme's face
    // colour.
    EXPECT_EQ(colours.ColorByIndex(COLOR_BTNSHADOW), memory.GetPixel(40, 0));
    EXPECT_EQ(colours.ColorByIndex(COLOR_BTNHIGHLIGHT), memory.GetPixel(40, 1));
    EXPECT_EQ(splitter.GetTheme()->GetFaceColor(), memory.GetPixel(40, 3));
    memory.SelectObject(old);
}

TEST(SplitterThemeTest, Office2003TakesTheLunaColoursOnlyWhileTheyAreInUse)
{
    CTKPColorManager& colours = ColorManagerInstance();
    CTKSplitterWndThemeOffice2003 theme;
    // Forced schemes 1 to 3 each give fixed face and shadow colours, while scheme 0 falls back to
    // the system colours.
    const struct {
        int scheme;
        COLORREF face;
        COLORREF shadow;
    } cases[] = {{1, RGB(216, 231, 252), RGB(158, 190, 245)},
                 {2, RGB(226, 231, 191), RGB(171, 192, 138)},
                 {3, RGB(223, 223, 234), RGB(177, 176, 195)},
                 {0, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNSHADOW)}};
    for (const auto& c : cases) {
        colours.SetForcedLunaScheme(c.scheme);
        // The theme takes its colours only when RefreshMetrics runs, so it is called after each
        // scheme change.
        theme.RefreshMetrics();
        EXPECT_EQ(c.face, theme.GetFaceColor()) << c.scheme;
        EXPECT_EQ(c.shadow, theme.GetShadowColor()) << c.scheme;
    }
    colours.SetForcedLunaScheme(1);
    // With Luna colours disabled, even a forced scheme gives system colours.
    colours.SetLunaColorsDisabled(TRUE);
    theme.RefreshMetrics();
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), theme.GetFaceColor());
    colours.SetLunaColorsDisabled(FALSE);
    colours.SetForcedLunaScheme(CTKPColorManager::kFollowSystem);
    // The theme number is 2 whatever scheme is in force.
    EXPECT_EQ(2, theme.GetThemeNumber());
}

} // namespace

namespace {

TEST(SplitterThemeFactoryTest, ThemeNumberTable)
{
    CTKSplitterWndThemeFactory factory;
    for (int theme : {0, 1, 2, 3, -1}) {
        // The unique_ptr deletes through the CTKThemeManagerStyle pointer the factory returns.
        std::unique_ptr<CTKThemeManagerStyle> made(factory.CreateTheme(theme));
        CTKSplitterWndTheme* splitterTheme = dynamic_cast<CTKSplitterWndTheme*>(made.get());
        ASSERT_NE(nullptr, splitterTheme) << theme;
        // The factory keeps 1 and 2 and maps every other number it is given, -1 included, to 0;
        // every result is a CTKSplitterWndTheme.
        EXPECT_EQ(theme == 1 || theme == 2 ? theme : 0, splitterTheme->GetThemeNumber()) << theme;
    }
}

TEST_F(SplitterTest, MainFrameSplitterTakesTheOffice2003Theme)
{
    CTKSplitterWndEx splitter;
    EXPECT_EQ(0, splitter.GetTheme()->GetThemeNumber());
    // Setting theme 2 gives a top border that is shown and 6 pixels high.
    splitter.SetTheme(2);
    EXPECT_EQ(2, splitter.GetTheme()->GetThemeNumber());
    EXPECT_TRUE(splitter.IsTopBorderShown());
    EXPECT_EQ(6, splitter.GetTopBorderHeight());
}

TEST_F(SplitterTest, FlatLookSetsTheBarWidth)
{
    ProbeSplitter splitter;
    CreateGrid(splitter, 1, 2, 150);
    // With the flat look the bar is 6 pixels wide; turning it off widens the bar and the gap
    // between the panes to 7, while each pane keeps its ID.
    EXPECT_EQ(6, splitter.HitRect(CSplitterWnd::hSplitterBar1).Width());
    splitter.EnableFlatLook(FALSE);
    EXPECT_FALSE(splitter.IsFlatLook());
    EXPECT_EQ(7, splitter.HitRect(CSplitterWnd::hSplitterBar1).Width());
    EXPECT_EQ(splitter.GetPane(0, 0)->GetSafeHwnd(), PaneHwnd(splitter, 0, 0));
    CRect left = PaneRect(splitter, splitter.GetPane(0, 0)), right = PaneRect(splitter, splitter.GetPane(0, 1));
    EXPECT_EQ(7, right.left - left.right);
}

} // namespace
