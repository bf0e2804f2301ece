#include <gtest/gtest.h>
#include "CCmdUI.h"
#include "CTKPTabClientWorkspace.h"
#include "CTKPTabGroupSplit.h"
#include "CTKPTabPaintManager.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "ScreenCapture.h"
#include "WindowProbe.h"
#include "TabClientTestFrame.h"

using testsupport::PumpMessages;
using testsupport::PumpUntil;
using testsupport::ScreenGrab;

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

// Splitting the newest, smallest group again and again: the parts stay in order, inside the
// length, and the first keeps about half of it.
TEST(TabGroupSplit, ManySplitsOfTheSmallestPartKeepAValidLayout)
{
    const int kSplits = 40;
    const int kTotal = 2000;
    CTKPTabGroupSplit split;
    split.Resize(1);
    for (int i = 0; i < kSplits; ++i)
        split.Split(split.GetCount() - 1);
    ASSERT_EQ(kSplits + 1, split.GetCount());
    const auto parts = split.Layout(kTotal);
    ASSERT_EQ(static_cast<size_t>(kSplits + 1), parts.size());
    EXPECT_EQ(0, parts.front().start);
    EXPECT_EQ(kTotal, parts.back().end);
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_LE(parts[i].start, parts[i].end) << i;
        if (i > 0)
            EXPECT_EQ(parts[i - 1].end + kBar, parts[i].start) << i;
    }
    const int available = kTotal - kSplits * kBar;
    EXPECT_NEAR(available / 2, parts[0].end, 2);
    EXPECT_NEAR(available / 4, parts[1].end - parts[1].start, 2);
}

// Records what a command update handler decides.
class EnableProbe : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    int enabled = -1;
};

class TabClientGroupsTest : public GroupingTabClientFixture {
protected:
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
        testsupport::PostMouse(m_client.GetSafeHwnd(), message, wParam, point);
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
    testsupport::PostClick(m_client.GetSafeHwnd(), first);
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
    testsupport::PostClick(m_client.GetSafeHwnd(), second);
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


// The group of the child a new one opens beside, and how a maximised child behaves among groups.
class TabClientGroupChildrenTest : public TabClientGroupsTest {
protected:
    void SetUp() override
    {
        TabClientGroupsTest::SetUp();
        Command(CTKPTabClientWnd::kCommandNewSideBySideGroup);   // First, Second | Third (active)
        ASSERT_EQ(2, m_client.GetWorkspaceCount());
    }
    CTKPTabManager* GroupOf(HWND child)
    {
        CTKPTabManagerItem* item = m_client.FindItem(child);
        return item != nullptr ? item->GetTabManager() : nullptr;
    }
    // The client area of a child in screen coordinates.
    CRect ScreenClient(HWND child)
    {
        CRect client;
        ::GetClientRect(child, &client);
        ::MapWindowPoints(child, nullptr, reinterpret_cast<POINT*>(&client), 2);
        return client;
    }
    bool HasRegion(HWND window)
    {
        HRGN probe = ::CreateRectRgn(0, 0, 0, 0);
        const bool has = ::GetWindowRgn(window, probe) != ERROR;
        ::DeleteObject(probe);
        return has;
    }
    // The window the user meets at a point of the tab client.
    HWND WindowAtClientPoint(CPoint point)
    {
        ::ClientToScreen(m_client.GetSafeHwnd(), &point);
        return ::WindowFromPoint(point);
    }
    void ClickTab(int group, int index)
    {
        const CPoint centre = Group(group)->GetItem(index)->GetRect().CenterPoint();
        testsupport::PostClick(m_client.GetSafeHwnd(), centre);
        PumpMessages();
    }
};

TEST_F(TabClientGroupChildrenTest, ANewChildOpensInTheGroupOfTheActiveChild)
{
    HWND fourth = m_frame->AddChild(L"Fourth");
    ASSERT_NE(nullptr, fourth);
    PumpMessages();
    EXPECT_EQ(Group(1), GroupOf(fourth));
    ASSERT_EQ(2, Group(1)->GetItemCount());
    EXPECT_EQ(2, Group(0)->GetItemCount());
    EXPECT_EQ(m_client.FindItem(fourth), Group(1)->GetSelectedItem());
    EXPECT_EQ(Group(0)->GetItem(1), Group(0)->GetSelectedItem());   // the other group is left as it was
    // The second group's page shows the new child; the first still shows its own.
    EXPECT_EQ(ScreenPage(1), WindowRect(fourth));
    EXPECT_EQ(fourth, ::WindowFromPoint(ScreenPage(1).CenterPoint()));
    EXPECT_EQ(Child(1), ::WindowFromPoint(ScreenPage(0).CenterPoint()));

    // After a click into the first group, the next child opens there, however it is made.
    ClickTab(0, 0);
    ASSERT_EQ(Child(0), m_frame->ActiveChild());
    HWND fifth = m_frame->AddChild(L"Fifth");
    PumpMessages();
    EXPECT_EQ(Group(0), GroupOf(fifth));
    EXPECT_EQ(ScreenPage(0), WindowRect(fifth));
    ClickTab(1, 0);
    HWND direct = ::CreateWindowExW(WS_EX_MDICHILD, L"TabClientTestChild", L"Direct", WS_CHILD | WS_VISIBLE, 0, 0,
                                    100, 80, m_frame->m_hWndMDIClient, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, direct);
    PumpMessages();
    EXPECT_EQ(Group(1), GroupOf(direct));
    EXPECT_EQ(3, Group(1)->GetItemCount());
}

TEST_F(TabClientGroupChildrenTest, TheScreenShowsTheNewChildInTheSecondGroup)
{
    HWND fourth = m_frame->AddChild(L"Fourth");
    ASSERT_NE(nullptr, fourth);
    ::SetForegroundWindow(m_frame->GetSafeHwnd());
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
    const CRect frameWindow = WindowRect(m_frame->GetSafeHwnd());
    CPoint origin(0, 0);
    ::ClientToScreen(m_client.GetSafeHwnd(), &origin);
    const CPoint offset(origin.x - frameWindow.left, origin.y - frameWindow.top);
    const CRect header = Group(1)->GetHeaderRect();
    // The second strip, now with two tabs, is on the screen as the tab client draws it.
    const bool shown = PumpUntil([&] {
        const testsupport::WindowProbe drawn(m_client.GetSafeHwnd());
        const ScreenGrab grab(m_frame->GetSafeHwnd());
        for (int x = header.left; x < header.right; x += 5) {
            for (int y = header.top; y < header.bottom; y += 4) {
                if (grab.At(CPoint(x, y) + offset) != drawn.Pixel(x, y))
                    return false;
            }
        }
        return true;
    });
    EXPECT_TRUE(shown);
    const ScreenGrab grab(m_frame->GetSafeHwnd());
    grab.SaveIfAsked(L"tab-client-new-child-in-second-group.bmp");
    // The new tab is drawn (the strip differs from the empty header right of the last tab).
    const CRect newTab = m_client.FindItem(fourth)->GetRect();
    const testsupport::WindowProbe drawn(m_client.GetSafeHwnd());
    EXPECT_EQ(Group(1)->GetItem(1)->GetRect(), newTab);
    EXPECT_GT(newTab.left, Group(1)->GetItem(0)->GetRect().left);
    bool inked = false;
    for (int x = newTab.left + 3; x < newTab.right - 3 && !inked; ++x)
        inked = grab.At(CPoint(x, newTab.CenterPoint().y) + offset) != grab.At(CPoint(newTab.left + 3, newTab.top + 3) + offset);
    EXPECT_TRUE(inked) << "no caption drawn on the new tab";
    const CPoint page = ScreenPage(1).CenterPoint() + CPoint(0, 40);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), grab.At(CPoint(page.x - frameWindow.left, page.y - frameWindow.top)));
}

TEST_F(TabClientGroupChildrenTest, WhenTheActiveChildsGroupGoesTheChildActiveThenDecides)
{
    // Closing the only child of the second group removes it; the child the client activates next
    // (in the first group) decides where the next one opens.
    ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(Child(2)), 0);
    PumpMessages();
    ASSERT_EQ(1, m_client.GetWorkspaceCount());
    HWND fourth = m_frame->AddChild(L"Fourth");
    PumpMessages();
    EXPECT_EQ(Group(0), GroupOf(fourth));
    // With every child gone, no child is active: the next one opens in the group that is left.
    for (HWND child : {Child(0), Child(1), fourth})
        ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
    PumpMessages();
    ASSERT_EQ(nullptr, m_frame->ActiveChild());
    ASSERT_EQ(1, m_client.GetWorkspaceCount());
    HWND fresh = m_frame->AddChild(L"Fresh");
    PumpMessages();
    EXPECT_EQ(Group(0), GroupOf(fresh));
    EXPECT_EQ(m_client.FindItem(fresh), Group(0)->GetSelectedItem());
}

struct MaximiseWay {
    const char* name;
    void (*maximise)(HWND client, HWND child);
    void (*restore)(HWND client, HWND child);
};

void RestoreThroughTheClient(HWND client, HWND child)
{
    ::SendMessageW(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
}

void RestoreThroughTheSystemMenu(HWND, HWND child)
{
    ::SendMessageW(child, WM_SYSCOMMAND, SC_RESTORE, 0);
}

TEST_F(TabClientGroupChildrenTest, AChildMaximisedAmongGroupsStaysWithinItsGroup)
{
    static const MaximiseWay kWays[] = {
        {"the client's maximise message",
         [](HWND client, HWND child) { ::SendMessageW(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child), 0); },
         RestoreThroughTheClient},
        {"the child's system command",
         [](HWND, HWND child) { ::SendMessageW(child, WM_SYSCOMMAND, SC_MAXIMIZE, 0); }, RestoreThroughTheSystemMenu},
        {"showing the child maximised", [](HWND, HWND child) { ::ShowWindow(child, SW_SHOWMAXIMIZED); },
         RestoreThroughTheClient},
    };
    for (const MaximiseWay& way : kWays) {
        way.maximise(m_frame->m_hWndMDIClient, Child(0));
        PumpMessages();
        EXPECT_TRUE(m_client.IsMaximizedInGroups()) << way.name;
        EXPECT_FALSE(::IsZoomed(Child(0))) << way.name;
        EXPECT_EQ(Child(0), m_frame->ActiveChild()) << way.name;
        EXPECT_EQ(Group(0)->GetItem(0), Group(0)->GetSelectedItem()) << way.name;
        ASSERT_EQ(2, m_client.GetWorkspaceCount()) << way.name;
        // Each group's page shows its child's client area only; nothing covers the other group
        // or the tabs.
        EXPECT_EQ(ScreenPage(0), ScreenClient(Child(0))) << way.name;
        EXPECT_EQ(ScreenPage(1), ScreenClient(Child(2))) << way.name;
        EXPECT_EQ(Child(0), ::WindowFromPoint(ScreenPage(0).CenterPoint())) << way.name;
        EXPECT_EQ(Child(2), ::WindowFromPoint(ScreenPage(1).CenterPoint())) << way.name;
        for (int group = 0; group < 2; ++group) {
            EXPECT_EQ(m_client.GetSafeHwnd(), WindowAtClientPoint(Group(group)->GetItem(0)->GetRect().CenterPoint()))
                << way.name << ", tabs of group " << group;
        }
        EXPECT_EQ(m_client.GetSafeHwnd(), WindowAtClientPoint(m_client.GetSplitterRect(0).CenterPoint())) << way.name;

        // A restore gives every child its whole window on its page again.
        way.restore(m_frame->m_hWndMDIClient, Child(0));
        PumpMessages();
        EXPECT_FALSE(m_client.IsMaximizedInGroups()) << way.name;
        EXPECT_EQ(ScreenPage(0), WindowRect(Child(0))) << way.name;
        EXPECT_FALSE(HasRegion(Child(0))) << way.name;
        ClickTab(1, 0);   // the next way starts with the other group's child active
    }
}

TEST_F(TabClientGroupsTest, AMaximisedChildStaysMaximisedWithinItsGroupAndAfterTheGroupsMerge)
{
    ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(Child(2)), 0);
    PumpMessages();
    ASSERT_TRUE(::IsZoomed(Child(2)));
    EXPECT_FALSE(m_client.IsMaximizedInGroups());   // one group: the client's own maximise

    Command(CTKPTabClientWnd::kCommandNewSideBySideGroup);
    ASSERT_EQ(2, m_client.GetWorkspaceCount());
    EXPECT_TRUE(m_client.IsMaximizedInGroups());
    EXPECT_FALSE(::IsZoomed(Child(2)));
    CRect client;
    ::GetClientRect(Child(2), &client);
    ::MapWindowPoints(Child(2), nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(ScreenPage(1), client);
    ::GetClientRect(Child(1), &client);
    ::MapWindowPoints(Child(1), nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(ScreenPage(0), client);
    CPoint tab = Group(1)->GetItem(0)->GetRect().CenterPoint();
    ::ClientToScreen(m_client.GetSafeHwnd(), &tab);
    EXPECT_EQ(m_client.GetSafeHwnd(), ::WindowFromPoint(tab));
    // On the screen the pages show the children's client areas from their first row: no caption.
    ::SetForegroundWindow(m_frame->GetSafeHwnd());
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
    const CRect frameWindow = WindowRect(m_frame->GetSafeHwnd());
    const auto onFrame = [&](CPoint screen) { return CPoint(screen.x - frameWindow.left, screen.y - frameWindow.top); };
    const bool clientsShown = PumpUntil([&] {
        const ScreenGrab grab(m_frame->GetSafeHwnd());
        for (int group = 0; group < 2; ++group) {
            const CRect page = ScreenPage(group);
            for (int x = page.left + 1; x < page.right - 1; x += 11) {
                if (grab.At(onFrame(CPoint(x, page.top + 1))) != ::GetSysColor(COLOR_WINDOW))
                    return false;
            }
        }
        return true;
    });
    EXPECT_TRUE(clientsShown);
    ScreenGrab(m_frame->GetSafeHwnd()).SaveIfAsked(L"tab-client-maximised-in-groups.bmp");

    // A child made now is maximised within its group as well.
    HWND fourth = m_frame->AddChild(L"Fourth");
    PumpMessages();
    ::GetClientRect(fourth, &client);
    ::MapWindowPoints(fourth, nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(ScreenPage(1), client);
    ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(fourth), 0);
    PumpMessages();

    // Back to one group: the active child is the client's maximised child again, and no child
    // keeps a clipping region.
    const CPoint third = Group(1)->GetItem(0)->GetRect().CenterPoint();
    testsupport::PostClick(m_client.GetSafeHwnd(), third);
    PumpMessages();
    ASSERT_EQ(Child(2), m_frame->ActiveChild());
    Command(CTKPTabClientWnd::kCommandPreviousGroup);
    ASSERT_EQ(1, m_client.GetWorkspaceCount());
    EXPECT_TRUE(::IsZoomed(Child(2)));
    EXPECT_FALSE(m_client.IsMaximizedInGroups());
    HRGN probe = ::CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ERROR, ::GetWindowRgn(Child(i), probe)) << "child " << i;
    ::DeleteObject(probe);
    // A restore now is the client's own: the children come back inside the client.
    ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(Child(2)), 0);
    PumpMessages();
    EXPECT_FALSE(::IsZoomed(Child(2)));
    CRect inside;
    ::GetClientRect(m_frame->m_hWndMDIClient, &inside);
    ::MapWindowPoints(m_frame->m_hWndMDIClient, nullptr, reinterpret_cast<POINT*>(&inside), 2);
    for (int i = 0; i < 2; ++i) {
        CRect window = WindowRect(Child(i));
        EXPECT_TRUE(inside.PtInRect(window.TopLeft())) << "child " << i;
    }
}

} // namespace
