#include <gtest/gtest.h>
#include "CCmdUI.h"
#include "CTKPTabClientWorkspace.h"
#include "CTKPTabGroupSplit.h"
#include "CTKPTabPaintManager.h"
#include "MessagePump.h"
#include "ScreenGrab.h"
#include "WindowProbe.h"
#include "TabClientTestFrame.h"

using testsupport::PumpMessages;
using testsupport::PumpUntil;

namespace {

const int kBar = CTKPTabGroupSplit::kBarSize;
const int kMinPart = CTKPTabGroupSplit::kMinPart;

struct SplitCase {
    const char* name;
    int count;
    int total;
    int splitAt;       // part halved first, -1 none
    int moveBar;       // bar moved after that, -1 none
    int moveTo;
    std::vector<CTKPTabGroupSplit::Part> expected;
};

TEST(TabGroupSplit, PartsBarsSplitsAndMovesTable)
{
    const SplitCase kCases[] = {
        {"one part fills all", 1, 100, -1, -1, 0, {{0, 100}}},
        {"two equal parts and a bar", 2, 104, -1, -1, 0, {{0, 50}, {54, 104}}},
        {"three parts share the rest", 3, 308, -1, -1, 0, {{0, 100}, {104, 204}, {208, 308}}},
        {"splitting halves one part", 2, 208, 1, -1, 0, {{0, 100}, {104, 154}, {158, 208}}},
        {"a bar moves", 2, 104, -1, 0, 70, {{0, 70}, {74, 104}}},
        {"a bar stops at the minimum before", 2, 104, -1, 0, 3, {{0, kMinPart}, {kMinPart + kBar, 104}}},
        {"a bar stops at the minimum after", 2, 104, -1, 0, 500, {{0, 104 - kBar - kMinPart}, {104 - kMinPart, 104}}},
        {"a bar without room stays", 2, 40, -1, 0, 30, {{0, 18}, {22, 40}}},
        {"a length below the bars gives empty parts", 3, 5, -1, -1, 0, {{0, 0}, {4, 4}, {8, 8}}},
    };
    for (const SplitCase& c : kCases) {
        CTKPTabGroupSplit split;
        split.Resize(c.count);
        if (c.splitAt >= 0)
            split.Split(c.splitAt);
        if (c.moveBar >= 0)
            split.MoveBar(c.moveBar, c.moveTo, c.total);
        const auto parts = split.Layout(c.total);
        ASSERT_EQ(c.expected.size(), parts.size()) << c.name;
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(c.expected[i].start, parts[i].start) << c.name << " part " << i;
            EXPECT_EQ(c.expected[i].end, parts[i].end) << c.name << " part " << i;
        }
    }
}

TEST(TabGroupSplit, MovedBarsKeepTheirProportionsAndRemovedPartsGoToTheirNeighbour)
{
    CTKPTabGroupSplit split;
    split.Resize(2);
    split.MoveBar(0, 25, 104);                    // 25 : 75
    auto parts = split.Layout(204);
    EXPECT_EQ(50, parts[0].end);
    EXPECT_EQ(0, split.BarAt(52, 204));
    EXPECT_EQ(-1, split.BarAt(49, 204));
    EXPECT_EQ(-1, split.BarAt(54, 204));
    split.Resize(3);                              // another count: equal parts again
    split.Remove(1);
    parts = split.Layout(104);
    EXPECT_EQ(66, parts[0].end);                   // 2 : 1 of the 100 left after the bar
    split.Remove(0);
    EXPECT_EQ(100, split.Layout(100)[0].end);
    EXPECT_THROW(split.Remove(3), CInvalidArgException*);
}

// Records what a command update handler decides.
class EnableProbe : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    int enabled = -1;
};

LPARAM At(CPoint point)
{
    return MAKELPARAM(point.x, point.y);
}

// A frame with three children in a grouping tab client; the frame routes the group commands to
// the tab client.
class TabClientGroupsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = TabClientTestFrame::Make(600, 360);
        ASSERT_NE(nullptr, m_frame);
        for (const wchar_t* title : {L"First", L"Second", L"Third"})
            ASSERT_NE(nullptr, m_frame->AddChild(title));
        ASSERT_TRUE(m_client.Attach(m_frame, TRUE));
        m_frame->RouteCommandsTo(&m_client);
        PumpMessages();
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->Close();
        PumpMessages();
    }

    CTKPTabClientWorkspace* Group(int index) { return m_client.GetWorkspace(index); }
    HWND Child(int index) { return m_frame->Children()[static_cast<size_t>(index)]; }
    HWND TabWindow(int group, int index) { return Group(group)->GetItemWindow(Group(group)->GetItem(index)); }
    void Command(UINT id)
    {
        ::PostMessageW(m_frame->GetSafeHwnd(), WM_COMMAND, id, 0);
        PumpMessages();
    }
    void Post(UINT message, WPARAM wParam, CPoint point)
    {
        ::PostMessageW(m_client.GetSafeHwnd(), message, wParam, At(point));
    }
    // The page of a group in screen coordinates.
    CRect ScreenPage(int group)
    {
        CRect page = Group(group)->GetClientRect();
        ::MapWindowPoints(m_client.GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&page), 2);
        return page;
    }
    CRect WindowRect(HWND window)
    {
        CRect rect;
        ::GetWindowRect(window, &rect);
        return rect;
    }
    // Asked as a menu or a toolbar asks: through the frame's command routing.
    bool Enabled(UINT id)
    {
        EnableProbe probe;
        probe.m_nID = id;
        probe.DoUpdate(m_frame, FALSE);
        EXPECT_NE(-1, probe.enabled) << "no update handler for " << id;
        return probe.enabled == TRUE;
    }

    TabClientTestFrame* m_frame = nullptr;
    CTKPTabClientWnd m_client;
};

TEST_F(TabClientGroupsTest, NewSideBySideGroupTakesTheActiveTabAndEachGroupShowsItsChild)
{
    ASSERT_EQ(Child(2), m_frame->ActiveChild());
    Command(CTKPTabClientWnd::kCommandNewSideBySideGroup);
    ASSERT_EQ(2, m_client.GetWorkspaceCount());
    EXPECT_FALSE(m_client.IsStackedGroups());
    ASSERT_EQ(2, Group(0)->GetItemCount());
    ASSERT_EQ(1, Group(1)->GetItemCount());
    EXPECT_EQ(Child(0), TabWindow(0, 0));
    EXPECT_EQ(Child(1), TabWindow(0, 1));
    EXPECT_EQ(Child(2), TabWindow(1, 0));
    EXPECT_EQ(Group(1)->GetItem(0), Group(1)->GetSelectedItem());
    EXPECT_EQ(Group(0)->GetItem(1), Group(0)->GetSelectedItem());   // the group left keeps a selection
    EXPECT_EQ(Child(2), m_frame->ActiveChild());

    // Side by side with a bar between them, and every child fills its group's page.
    const CRect left = Group(0)->GetWorkspaceRect();
    const CRect right = Group(1)->GetWorkspaceRect();
    EXPECT_EQ(left.right + kBar, right.left);
    EXPECT_EQ(left.top, right.top);
    EXPECT_LE(std::abs(left.Width() - right.Width()), 1);
    EXPECT_EQ(CRect(left.right, left.top, right.left, left.bottom), m_client.GetSplitterRect(0));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ScreenPage(0), WindowRect(Child(i))) << "child " << i;
    EXPECT_EQ(ScreenPage(1), WindowRect(Child(2)));
    // The MDI client shows only through the pages: not under the tabs of the second group.
    CPoint tab = Group(1)->GetItem(0)->GetRect().CenterPoint();
    ::ClientToScreen(m_client.GetSafeHwnd(), &tab);
    EXPECT_EQ(m_client.GetSafeHwnd(), ::WindowFromPoint(tab));
    HWND underPage = ::WindowFromPoint(ScreenPage(1).CenterPoint());
    EXPECT_TRUE(underPage == Child(2) || ::IsChild(Child(2), underPage));
}

TEST_F(TabClientGroupsTest, GroupCommandsMoveTabsAndAnEmptiedGroupGoes)
{
    Command(CTKPTabClientWnd::kCommandNewSideBySideGroup);
    ASSERT_EQ(2, m_client.GetWorkspaceCount());
    // The active child is in the last group: only "previous" moves it.
    EXPECT_TRUE(Enabled(CTKPTabClientWnd::kCommandPreviousGroup));
    EXPECT_FALSE(Enabled(CTKPTabClientWnd::kCommandNextGroup));
    Command(CTKPTabClientWnd::kCommandNextGroup);
    EXPECT_EQ(1, Group(1)->GetItemCount());
    EXPECT_FALSE(m_client.ExecuteWorkspaceAction(CTKPTabClientWnd::kCommandNextGroup));

    Command(CTKPTabClientWnd::kCommandPreviousGroup);
    ASSERT_EQ(1, m_client.GetWorkspaceCount());
    ASSERT_EQ(3, Group(0)->GetItemCount());
    EXPECT_EQ(Child(2), TabWindow(0, 2));
    EXPECT_EQ(Group(0)->GetItem(2), Group(0)->GetSelectedItem());
    EXPECT_EQ(Child(2), m_frame->ActiveChild());
    EXPECT_TRUE(m_client.GetSplitterRect(0).IsRectEmpty());
    // One group again: the MDI client lies on its page, unclipped.
    EXPECT_EQ(ScreenPage(0), WindowRect(m_frame->m_hWndMDIClient));
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(ERROR, ::GetWindowRgn(m_frame->m_hWndMDIClient, region));
    ::DeleteObject(region);

    // Stacked: the first child, activated by a click on its tab, goes to a new group below.
    CPoint first = Group(0)->GetItem(0)->GetRect().CenterPoint();
    Post(WM_LBUTTONDOWN, MK_LBUTTON, first);
    Post(WM_LBUTTONUP, 0, first);
    PumpMessages();
    ASSERT_EQ(Child(0), m_frame->ActiveChild());
    EXPECT_FALSE(Enabled(CTKPTabClientWnd::kCommandNextGroup));
    Command(CTKPTabClientWnd::kCommandNewStackedGroup);
    ASSERT_EQ(2, m_client.GetWorkspaceCount());
    EXPECT_TRUE(m_client.IsStackedGroups());
    EXPECT_EQ(Child(0), TabWindow(1, 0));
    EXPECT_EQ(Group(0)->GetWorkspaceRect().bottom + kBar, Group(1)->GetWorkspaceRect().top);
    EXPECT_EQ(ScreenPage(1), WindowRect(Child(0)));
    // Stacked groups take no side-by-side group, and a lone tab makes no new group.
    EXPECT_FALSE(Enabled(CTKPTabClientWnd::kCommandNewSideBySideGroup));
    EXPECT_FALSE(Enabled(CTKPTabClientWnd::kCommandNewStackedGroup));
    Command(CTKPTabClientWnd::kCommandNewSideBySideGroup);
    EXPECT_EQ(2, m_client.GetWorkspaceCount());
    EXPECT_TRUE(m_client.IsStackedGroups());
}

TEST_F(TabClientGroupsTest, AClickOnATabOfTheOtherGroupActivatesItsChild)
{
    Command(CTKPTabClientWnd::kCommandNewSideBySideGroup);
    CPoint second = Group(0)->GetItem(1)->GetRect().CenterPoint();
    Post(WM_LBUTTONDOWN, MK_LBUTTON, second);
    Post(WM_LBUTTONUP, 0, second);
    PumpMessages();
    EXPECT_EQ(Child(1), m_frame->ActiveChild());
    EXPECT_EQ(Group(0)->GetItem(1), Group(0)->GetSelectedItem());
    EXPECT_EQ(Group(1)->GetItem(0), Group(1)->GetSelectedItem());   // the other group keeps its tab
    EXPECT_EQ(ScreenPage(0), WindowRect(Child(1)));
    EXPECT_EQ(ScreenPage(1), WindowRect(Child(2)));
}

TEST_F(TabClientGroupsTest, DraggingTheSplitterResizesBothGroupsWithinTheirMinimum)
{
    Command(CTKPTabClientWnd::kCommandNewSideBySideGroup);
    const CRect bar = m_client.GetSplitterRect(0);
    ASSERT_FALSE(bar.IsRectEmpty());
    const int leftWidth = Group(0)->GetWorkspaceRect().Width();
    const int rightWidth = Group(1)->GetWorkspaceRect().Width();
    const CPoint grip = bar.CenterPoint();
    const int kDrag = 60;
    Post(WM_LBUTTONDOWN, MK_LBUTTON, grip);
    Post(WM_MOUSEMOVE, MK_LBUTTON, grip + CPoint(kDrag / 2, 0));
    Post(WM_MOUSEMOVE, MK_LBUTTON, grip + CPoint(kDrag, 7));
    PumpMessages();
    EXPECT_EQ(m_client.GetSafeHwnd(), ::GetCapture());
    Post(WM_LBUTTONUP, 0, grip + CPoint(kDrag, 7));
    PumpMessages();
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(leftWidth + kDrag, Group(0)->GetWorkspaceRect().Width());
    EXPECT_EQ(rightWidth - kDrag, Group(1)->GetWorkspaceRect().Width());
    EXPECT_EQ(ScreenPage(1), WindowRect(Child(2)));
    EXPECT_EQ(ScreenPage(0), WindowRect(Child(1)));

    // Far to the left: the first group keeps its minimum; later moves without the button do nothing.
    const CPoint moved = m_client.GetSplitterRect(0).CenterPoint();
    Post(WM_LBUTTONDOWN, MK_LBUTTON, moved);
    Post(WM_MOUSEMOVE, MK_LBUTTON, CPoint(-400, moved.y));
    Post(WM_LBUTTONUP, 0, CPoint(-400, moved.y));
    Post(WM_MOUSEMOVE, 0, CPoint(300, moved.y));
    PumpMessages();
    EXPECT_EQ(kMinPart, Group(0)->GetWorkspaceRect().Width());
    // A press on a tab is no drag of the bar.
    const CRect before = Group(0)->GetWorkspaceRect();
    const CPoint tab = Group(1)->GetItem(0)->GetRect().CenterPoint();
    Post(WM_LBUTTONDOWN, MK_LBUTTON, tab);
    Post(WM_MOUSEMOVE, MK_LBUTTON, tab + CPoint(-100, 0));
    Post(WM_LBUTTONUP, 0, tab + CPoint(-100, 0));
    PumpMessages();
    EXPECT_EQ(before, Group(0)->GetWorkspaceRect());
}

TEST_F(TabClientGroupsTest, ClosingTheLastChildOfAGroupRemovesTheGroup)
{
    Command(CTKPTabClientWnd::kCommandNewSideBySideGroup);
    ASSERT_EQ(2, m_client.GetWorkspaceCount());
    ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(Child(2)), 0);
    PumpMessages();
    ASSERT_EQ(1, m_client.GetWorkspaceCount());
    EXPECT_EQ(2, Group(0)->GetItemCount());
    EXPECT_NE(nullptr, Group(0)->GetSelectedItem());
    EXPECT_EQ(ScreenPage(0), WindowRect(m_frame->m_hWndMDIClient));
}

TEST_F(TabClientGroupsTest, AChildMadeWithoutTheClientsCreateMessageGetsATab)
{
    HWND made = ::CreateWindowExW(WS_EX_MDICHILD, L"TabClientTestChild", L"Direct", WS_CHILD | WS_VISIBLE, 0, 0, 100,
                                  80, m_frame->m_hWndMDIClient, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, made);
    // No Refresh: the tab is there as soon as the window is.
    CTKPTabManagerItem* item = m_client.FindItem(made);
    ASSERT_NE(nullptr, item);
    EXPECT_STREQ(L"Direct", item->GetCaptionText());
    PumpMessages();
    ::DestroyWindow(made);
    PumpMessages();
    EXPECT_EQ(nullptr, m_client.FindItem(made));
    EXPECT_EQ(3, Group(0)->GetItemCount());
}

TEST_F(TabClientGroupsTest, ScreenShowsBothGroupsTheirTabsAndTheBar)
{
    Command(CTKPTabClientWnd::kCommandNewSideBySideGroup);
    ::SetForegroundWindow(m_frame->GetSafeHwnd());
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
    CPoint origin(0, 0);
    ::ClientToScreen(m_client.GetSafeHwnd(), &origin);
    const CRect frameWindow = WindowRect(m_frame->GetSafeHwnd());
    const CPoint offset(origin.x - frameWindow.left, origin.y - frameWindow.top);
    const CRect bar = m_client.GetSplitterRect(0);
    CRect headers[2] = {Group(0)->GetHeaderRect(), Group(1)->GetHeaderRect()};
    // The screen shows both strips of tabs and the bar as the tab client draws them.
    const bool shown = PumpUntil([&] {
        const testsupport::WindowProbe drawn(m_client.GetSafeHwnd());
        const ScreenGrab grab(m_frame->GetSafeHwnd());
        for (const CRect& header : headers) {
            for (int x = header.left; x < header.right; x += 7) {
                for (int y = header.top; y < header.bottom; y += 5) {
                    if (grab.At(CPoint(x, y) + offset) != drawn.Pixel(x, y))
                        return false;
                }
            }
        }
        for (int y = bar.top + 2; y < bar.bottom - 2; y += 9) {
            if (grab.At(CPoint(bar.left + 2, y) + offset) != drawn.Pixel(bar.left + 2, y))
                return false;
        }
        return true;
    });
    EXPECT_TRUE(shown);
    const ScreenGrab grab(m_frame->GetSafeHwnd());
    grab.SaveIfAsked(L"tab-client-groups.bmp");
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), grab.At(CPoint(bar.left + 2, bar.CenterPoint().y) + offset));
    // Each page shows its own child: the child's window colour below its title.
    for (int group = 0; group < 2; ++group) {
        CPoint inside = ScreenPage(group).CenterPoint() + CPoint(0, 40);
        EXPECT_EQ(::GetSysColor(COLOR_WINDOW), grab.At(CPoint(inside.x - frameWindow.left, inside.y - frameWindow.top))) << "group " << group;
    }
}

} // namespace
