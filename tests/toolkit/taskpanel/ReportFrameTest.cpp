// The list controls together as the program's main window holds them: a frame split by the
// themed splitter into a link pane and a nine-column report list.
#include "ListControlsFixture.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "ScreenCapture.h"
#include "CTKHyperLink.h"
#include "FakeCursor.h"
#include "CTKSortClass.h"
#include "CTKSplitterWndEx.h"
#include "CTKSplitterWndTheme.h"
#include "CTKHeaderCtrlTheme.h"
#include "WindowProbe.h"
#include <cstdio>

using listtests::ScopedProfile;

namespace {

// The link is created with this ID, and the message map routes its STN_CLICKED to OnLinkClicked.
const UINT kLinkId = 1091;
const int kColumns = 9;
const int kRows = 12;
// This is pane 0's starting width. The splitter test expects it and then 50 more after the drag.
const int kLinkPaneWidth = 200;

// The side pane: one hyperlink whose clicks the pane counts, as a dialog handles them.
class LinkPane : public CView {
    DECLARE_DYNCREATE(LinkPane)
public:
    CTKHyperLink link;
    int clicks = 0;

    void OnDraw(CDC* dc) override
    {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        if (CView::OnCreate(cs) == -1)
            return -1;
        link.m_bOpenOnClick = FALSE;
        // A failed Create returns -1, which fails the view's creation, so the splitter's
        // CreateView in ReportFrame fails too.
        return link.Create(L"Defragment the partition", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(12, 16, 190, 36), this,
                           kLinkId)
                   ? 0
                   : -1;
    }
    // Counts each STN_CLICKED from kLinkId; HyperlinkClickReachesItsPane expects exactly one.
    afx_msg void OnLinkClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(LinkPane, CView)
BEGIN_MESSAGE_MAP(LinkPane, CView)
    ON_WM_CREATE()
    ON_STN_CLICKED(kLinkId, OnLinkClicked)
END_MESSAGE_MAP()

// The report: nine columns, sorted by the list base's hook with the sort class.
class ReportView : public CTKListView {
    DECLARE_DYNCREATE(ReportView)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        cs.style |= LVS_REPORT | LVS_SHOWSELALWAYS;
        return CTKListView::PreCreateWindow(cs);
    }
    void OnInitialUpdate() override
    {
        CTKListView::OnInitialUpdate();
        SubclassHeader(FALSE);
        HighlightSortColumn(true);
        static const wchar_t* const titles[kColumns] = {L"Disk", L"Partition", L"Size", L"Used", L"Free",
                                                        L"Type", L"Status", L"Letter", L"Label"};
        for (const wchar_t* title : titles)
            AddColumn(title, LVCFMT_LEFT, 70);
        for (int r = 0; r < kRows; ++r) {
            CString text;
            // Column 0 repeats "Disk 0" to "Disk 2", so a text sort on it meets ties.
            text.Format(L"Disk %d", r % 3);
            const int row = ListView_InsertItem(m_hWnd, &ItemOf(r, text));
            for (int c = 1; c < kColumns; ++c) {
                // Column 2 reads (r * 37) % 100 * 13 MB. Row 0 gives 0 MB and row 8 gives 96 * 13
                // = 1248 MB, the largest. Every other column reads "cell" plus 'A' + c and the
                // row, so column 8 reads "cell I0", "cell I1", and so on.
                text.Format(c == 2 ? L"%d MB" : L"cell %c%d", c == 2 ? (r * 37) % 100 * 13 : L'A' + c, r);
                ListView_SetItemText(m_hWnd, row, c, const_cast<LPWSTR>(text.GetString()));
            }
        }
        // Without a saved entry the columns take these widths.
        EnableAutoSave(nullptr, nullptr, L"70,70,70,70,70,70,70,70,70,");
    }
    bool SortList(int column, bool ascending) override
    {
        CTKSortClass sorter(m_hWnd, column);
        // Only column 2 is sorted as integers, so "0 MB" comes before "1248 MB" even though text
        // order would not put it there.
        sorter.Sort(ascending, column == 2 ? CTKSortClass::kInteger : CTKSortClass::kText);
        return true;
    }

private:
    static LVITEMW& ItemOf(int row, CString& text)
    {
        // The item is static so the returned reference outlives the call. Its pszText points into
        // the caller's CString, so the item has to be inserted before that text is formatted
        // again.
        static LVITEMW item;
        item = {};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<LPWSTR>(text.GetString());
        return item;
    }
};
IMPLEMENT_DYNCREATE(ReportView, CTKListView)

class ReportFrame : public CFrameWnd {
public:
    CTKSplitterWndEx splitter;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override
    {
        // One row, two columns: the link pane starts at kLinkPaneWidth and the report takes the
        // rest. Because of &&, a failure in any step stops the remaining steps and fails the
        // frame's creation.
        return splitter.CreateStatic(this, 1, 2) &&
               splitter.CreateView(0, 0, RUNTIME_CLASS(LinkPane), CSize(kLinkPaneWidth, 0), nullptr) &&
               splitter.CreateView(0, 1, RUNTIME_CLASS(ReportView), CSize(0, 0), nullptr);
    }
};

// Saves the screen under the window as a BMP (what the user sees on the display).
void SaveWindowBitmap(HWND hwnd, const char* path)
{
    RECT rect;
    ::GetWindowRect(hwnd, &rect);
    // This copies what is on the screen, so the window must be on top and uncovered; Screenshot
    // calls SetForegroundWindow first for that.
    testsupport::WriteScreenFile(path, rect, true);
}

class ReportFrameTest : public testing::Test {
protected:
    void OpenFrame()
    {
        m_frame = new ReportFrame();
        ASSERT_TRUE(m_frame->Create(nullptr, L"Report frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 860, 420)));
        m_frame->UpdateWindow();
        // Handles queued messages before the panes are looked up and the tests read the window.
        testsupport::PumpMessages();
        // If a pane is not of the expected class, dynamic_cast yields null and the ASSERT_NE below
        // stops the test.
        m_links = dynamic_cast<LinkPane*>(CWnd::FromHandlePermanent(Pane(0)));
        m_report = dynamic_cast<ReportView*>(CWnd::FromHandlePermanent(Pane(1)));
        ASSERT_NE(nullptr, m_links);
        ASSERT_NE(nullptr, m_report);
    }
    void CloseFrame()
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();   // the frame deletes itself
        m_frame = nullptr;
    }
    void TearDown() override { CloseFrame(); }
    // Finds the pane by the splitter's child ID for row 0, column col. After HideColumn(0), pane 0
    // is the report.
    HWND Pane(int col) { return ::GetDlgItem(m_frame->splitter.GetSafeHwnd(), m_frame->splitter.IdFromRowCol(0, col)); }
    HWND Header() { return ListView_GetHeader(m_report->GetSafeHwnd()); }
    CString Cell(int row, int col)
    {
        wchar_t text[64] = {};
        ListView_GetItemText(m_report->GetSafeHwnd(), row, col, text, 64);
        return text;
    }
    void ClickHeader(int col)
    {
        CRect item;
        Header_GetItemRect(Header(), col, &item);
        // The click is posted, so the header handles it, and the sort runs, only while messages
        // are pumped.
        testsupport::PostClick(Header(), item.CenterPoint());
        testsupport::PumpMessages();
    }
    CRect PaneRect(int col)
    {
        CRect rect;
        ::GetWindowRect(Pane(col), &rect);
        // Splitter client coordinates, so pane edges can be compared with the points given to
        // HitTest and the mouse messages.
        m_frame->splitter.ScreenToClient(&rect);
        return rect;
    }

    // Declared before the frame is opened, so the frame's auto-save writes to the scratch INI. It
    // outlives TearDown's CloseFrame, so the saved widths can be read back.
    ScopedProfile m_profile;
    testsupport::FakeCursor m_cursor;
    ReportFrame* m_frame = nullptr;
    LinkPane* m_links = nullptr;
    ReportView* m_report = nullptr;
};

TEST_F(ReportFrameTest, HeaderClicksSortWithAnArrowAndReverse)
{
    OpenFrame();
    EXPECT_EQ(kColumns, m_report->GetColumnCount());
    // The first click sorts column 2 ascending, the second reverses it, and the sort image stays
    // on column 2 with its direction flipped.
    ClickHeader(2);
    EXPECT_STREQ(L"0 MB", Cell(0, 2).GetString());
    BOOL ascending = FALSE;
    EXPECT_EQ(2, m_report->GetXTHeader()->GetSortImage(ascending));
    EXPECT_TRUE(ascending);
    ClickHeader(2);
    EXPECT_EQ(2, m_report->GetXTHeader()->GetSortImage(ascending));
    EXPECT_FALSE(ascending);
    EXPECT_STREQ(L"1248 MB", Cell(0, 2).GetString());
    // Ascending text order on column 8 puts "cell I0" first.
    ClickHeader(8);
    EXPECT_STREQ(L"cell I0", Cell(0, 8).GetString());
}

TEST_F(ReportFrameTest, ColumnWidthsSurviveClosingAndOpening)
{
    OpenFrame();
    // The widths are changed directly on the list; CloseFrame is what saves them.
    ListView_SetColumnWidth(m_report->GetSafeHwnd(), 3, 133);
    ListView_SetColumnWidth(m_report->GetSafeHwnd(), 8, 41);
    CloseFrame();
    const CString saved = m_profile.Read(L"Settings", L"Column Info");
    EXPECT_STREQ(L"70,70,70,133,70,70,70,70,41,", saved.GetString());
    // Reopening loads the saved widths instead of the default list.
    OpenFrame();
    EXPECT_EQ(133, ListView_GetColumnWidth(m_report->GetSafeHwnd(), 3));
    EXPECT_EQ(41, ListView_GetColumnWidth(m_report->GetSafeHwnd(), 8));
}

TEST_F(ReportFrameTest, SplitterDragsAndHidesTheLinkPane)
{
    OpenFrame();
    CTKSplitterWndEx& splitter = m_frame->splitter;
    EXPECT_EQ(kLinkPaneWidth, PaneRect(0).Width());
    // The splitter leaves a strip of kDefaultTopBorder above the panes.
    EXPECT_EQ(CTKSplitterWndEx::kDefaultTopBorder, PaneRect(0).top);
    // Two pixels right of pane 0 lies on the bar. Pane 1 starting 4 pixels after pane 0 (checked
    // below) puts the bar in that gap.
    const CPoint bar(PaneRect(0).right + 2, 100);
    EXPECT_EQ(CSplitterWnd::hSplitterBar1, splitter.HitTest(bar));
    // These messages are sent, not posted, so the drag has finished when SendMessage returns and
    // no pump is needed.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar.x + 50, bar.y));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(bar.x + 50, bar.y));
    EXPECT_EQ(kLinkPaneWidth + 50, PaneRect(0).Width());
    EXPECT_EQ(PaneRect(0).right + 4, PaneRect(1).left);

    const HWND report = m_report->GetSafeHwnd();
    // Hiding column 0 makes the report pane 0 and gives it the splitter's full client width.
    // ShowColumn brings the link pane back at its dragged width of 250.
    splitter.HideColumn(0);
    EXPECT_FALSE(::IsWindowVisible(m_links->GetSafeHwnd()));
    EXPECT_EQ(report, Pane(0));
    CRect client;
    splitter.GetClientRect(&client);
    EXPECT_EQ(client.Width(), PaneRect(0).Width());
    splitter.ShowColumn();
    EXPECT_TRUE(::IsWindowVisible(m_links->GetSafeHwnd()));
    EXPECT_EQ(kLinkPaneWidth + 50, PaneRect(0).Width());
}

TEST_F(ReportFrameTest, HyperlinkClickReachesItsPane)
{
    OpenFrame();
    // The centre of the link's text, in the link's client coordinates; it is converted to screen
    // coordinates for the fake cursor.
    CPoint on = m_links->link.TextRect().CenterPoint();
    CPoint screen = on;
    m_links->link.ClientToScreen(&screen);
    // The link reads where the pointer is to tell a click on its text.
    m_cursor.at = screen;
    testsupport::PostClick(m_links->link.GetSafeHwnd(), on);
    testsupport::PumpMessages();
    EXPECT_EQ(1, m_links->clicks);
    EXPECT_TRUE(m_links->link.GetVisited());
}

TEST_F(ReportFrameTest, Screenshot)
{
    // Set before opening, so the first paint already draws the link in its normal colour.
    m_cursor.at = CPoint(1200, 1000); // away from the link, so it shows the link colour
    OpenFrame();
    ClickHeader(2);
    ListView_SetItemState(m_report->GetSafeHwnd(), 1, LVIS_SELECTED, LVIS_SELECTED);
    m_frame->SetForegroundWindow();
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testsupport::PumpMessages();
    SaveWindowBitmap(m_frame->GetSafeHwnd(), "listctl_frame.bmp");

    // The top strip and the bar carry the splitter's face; the sort column has its own band.
    CClientDC dc(&m_frame->splitter);
    const COLORREF face = m_frame->splitter.GetTheme()->GetFaceColor();
    // Point (300, 3) lies in the top strip above the panes. The second point lies on the bar, one
    // pixel right of pane 0.
    EXPECT_EQ(face, dc.GetPixel(300, 3));
    EXPECT_EQ(face, dc.GetPixel(PaneRect(0).right + 1, 200));
    CClientDC list(m_report);
    CRect header;
    ::GetWindowRect(Header(), &header);
    m_report->ScreenToClient(&header);
    CRect sortCell;
    // A point 20 pixels below the last row's cell in the sort column lies in the empty area under
    // the rows, which is painted with the sort column's background.
    ListView_GetSubItemRect(m_report->GetSafeHwnd(), kRows - 1, 2, LVIR_BOUNDS, &sortCell);
    EXPECT_EQ(m_report->GetSortColumnBackground(), list.GetPixel(sortCell.left + 3, sortCell.bottom + 20));
}

} // namespace
