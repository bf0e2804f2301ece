#include <gtest/gtest.h>
#include "CTKPTabClientWorkspace.h"
#include "CTKPTabManagerNavigateButton.h"
#include "CTKPTabPaintManager.h"
#include "CTKPTickSource.h"
#include "FakeCursor.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "MessageRecorder.h"
#include "ScreenCapture.h"
#include "WindowProbe.h"
#include "TabClientTestFrame.h"

#include <windowsx.h>

using testsupport::PumpMessages;
using testsupport::PumpUntil;
using testsupport::ScreenGrab;

namespace {

LPARAM At(CPoint point)
{
    return MAKELPARAM(point.x, point.y);
}

// A frame with three children shown as tabs.
class TabClientWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = TabClientTestFrame::Make(500, 300);
        ASSERT_NE(nullptr, m_frame);
        for (const wchar_t* title : {L"First", L"Second", L"Third"})
            ASSERT_NE(nullptr, m_frame->AddChild(title));
        ASSERT_TRUE(m_client.Attach(m_frame));
        PumpMessages();
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->Close();
        PumpMessages();
    }

    CTKPTabClientWorkspace* Tabs() { return m_client.GetWorkspace(0); }
    CPoint TabCentre(int index) { return Tabs()->GetItem(index)->GetRect().CenterPoint(); }
    HWND Child(int index) { return m_frame->Children()[static_cast<size_t>(index)]; }
    HWND TabWindow(int index) { return reinterpret_cast<HWND>(Tabs()->GetItem(index)->GetData()); }
    void Post(UINT message, WPARAM keys, CPoint point)
    {
        testsupport::PostMouse(m_client.GetSafeHwnd(), message, keys, point);
    }
    // A press and release at a point, queued before the press is handled, as a quick click.
    void Click(CPoint point)
    {
        testsupport::PostClick(m_client.GetSafeHwnd(), point);
        PumpMessages();
    }

    TabClientTestFrame* m_frame = nullptr;
    CTKPTabClientWnd m_client;
};

TEST_F(TabClientWndTest, EveryChildGetsATabAndTheActiveOneIsSelected)
{
    ASSERT_EQ(1, m_client.GetWorkspaceCount());
    ASSERT_EQ(3, Tabs()->GetItemCount());
    static const wchar_t* const kTitles[] = {L"First", L"Second", L"Third"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(kTitles[i], Tabs()->GetItem(i)->GetCaptionText());
        EXPECT_EQ(Child(i), TabWindow(i));
        EXPECT_EQ(Tabs()->GetItem(i), m_client.FindItem(Child(i)));
    }
    EXPECT_EQ(m_frame->ActiveChild(), Child(2));
    EXPECT_EQ(Tabs()->GetItem(2), Tabs()->GetSelectedItem());
    EXPECT_EQ(nullptr, m_client.FindItem(m_frame->GetSafeHwnd()));

    // The tab client is the frame's pane and the MDI client lies on the page under the tabs.
    CRect page = Tabs()->GetClientRect();
    ::MapWindowPoints(m_client.GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&page), 2);
    CRect mdi;
    ::GetWindowRect(m_frame->m_hWndMDIClient, &mdi);
    EXPECT_EQ(page, mdi);
    CRect frameClient;
    m_frame->GetClientRect(&frameClient);
    CRect pane;
    m_client.GetClientRect(&pane);
    EXPECT_EQ(frameClient.Size(), pane.Size());
}

// What the screen shows: the page frame around the MDI client under the tabs; the picture is kept
// for review.
TEST_F(TabClientWndTest, TheFrameShowsTheTabsAboveThePage)
{
    ::SetForegroundWindow(m_frame->GetSafeHwnd());
    ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDITILE, MDITILE_VERTICAL, 0);
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
    // The screen shows the strip of tabs as the tab client draws it (once the display caught up).
    CPoint origin(0, 0);
    ::ClientToScreen(m_client.GetSafeHwnd(), &origin);
    CRect frameWindow;
    m_frame->GetWindowRect(&frameWindow);
    const CPoint offset(origin.x - frameWindow.left, origin.y - frameWindow.top);
    const CRect header = Tabs()->GetHeaderRect();
    const bool shown = PumpUntil([&] {
        const testsupport::WindowProbe drawn(m_client.GetSafeHwnd());
        const ScreenGrab grab(m_frame->GetSafeHwnd());
        for (int x = header.left; x < header.right; x += 7) {
            for (int y = header.top; y < header.bottom; y += 5) {
                if (grab.At(CPoint(x, y) + offset) != drawn.Pixel(x, y))
                    return false;
            }
        }
        return true;
    });
    EXPECT_TRUE(shown);
    const ScreenGrab grab(m_frame->GetSafeHwnd());
    grab.SaveIfAsked(L"tab-client-frame.bmp");
    CRect page = Tabs()->GetClientRect();
    page.InflateRect(2, 2);   // the page's frame of two lines
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), grab.At(page.TopLeft() + offset));
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), grab.At(CPoint(page.right - 1, page.bottom - 1) + offset));
}

TEST_F(TabClientWndTest, AClickOnATabActivatesItsChild)
{
    Click(TabCentre(0));
    EXPECT_EQ(Tabs()->GetItem(0), Tabs()->GetSelectedItem());
    EXPECT_EQ(Child(0), m_frame->ActiveChild());
    EXPECT_EQ(Child(0), m_client.GetActiveChild()->GetSafeHwnd());
    // A click beside the tabs changes nothing.
    Click(CPoint(Tabs()->GetHeaderRect().right - 2, TabCentre(0).y));
    EXPECT_EQ(Child(0), m_frame->ActiveChild());
}

TEST_F(TabClientWndTest, ActivatingAChildSelectsItsTab)
{
    ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Child(1)), 0);
    PumpMessages();
    EXPECT_EQ(Tabs()->GetItem(1), Tabs()->GetSelectedItem());
}

TEST_F(TabClientWndTest, KeysMoveTheSelectionAndTheActiveChild)
{
    static const struct { UINT key; int expected; } kSteps[] = {
        {VK_HOME, 0}, {VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_RIGHT, 2}, {VK_LEFT, 1}, {VK_END, 2},
    };
    for (const auto& step : kSteps) {
        testsupport::PostKey(m_client.GetSafeHwnd(), step.key);
        PumpMessages();
        EXPECT_EQ(Tabs()->GetItem(step.expected), Tabs()->GetSelectedItem()) << "key " << step.key;
        EXPECT_EQ(TabWindow(step.expected), m_frame->ActiveChild()) << "key " << step.key;
    }
}

TEST_F(TabClientWndTest, DraggingATabOntoAnotherSwapsThem)
{
    const CPoint from = TabCentre(0);
    const CPoint to = TabCentre(2);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Post(WM_MOUSEMOVE, MK_LBUTTON, to);
    Post(WM_LBUTTONUP, 0, to);
    PumpMessages();
    EXPECT_EQ(Child(2), TabWindow(0));
    EXPECT_EQ(Child(1), TabWindow(1));
    EXPECT_EQ(Child(0), TabWindow(2));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i, Tabs()->GetItem(i)->GetIndex());
    // The dragged tab ends selected and its child active.
    EXPECT_EQ(Child(0), reinterpret_cast<HWND>(Tabs()->GetSelectedItem()->GetData()));
    EXPECT_EQ(Child(0), m_frame->ActiveChild());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(TabClientWndTest, WithoutReorderADragOnlySelects)
{
    Tabs()->SetAllowReorder(FALSE);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, TabCentre(0));
    Post(WM_MOUSEMOVE, MK_LBUTTON, TabCentre(2));
    Post(WM_LBUTTONUP, 0, TabCentre(2));
    PumpMessages();
    EXPECT_EQ(Child(0), TabWindow(0));
    EXPECT_EQ(Child(0), m_frame->ActiveChild());
}

TEST_F(TabClientWndTest, ANewChildGetsATabAndAClosedOneLosesIt)
{
    HWND fourth = m_frame->AddChild(L"Fourth");
    PumpMessages();
    ASSERT_EQ(4, Tabs()->GetItemCount());
    EXPECT_EQ(fourth, TabWindow(3));
    EXPECT_EQ(Tabs()->GetItem(3), Tabs()->GetSelectedItem());
    ::SetWindowTextW(fourth, L"Renamed");
    EXPECT_STREQ(L"Renamed", Tabs()->GetItem(3)->GetCaptionText());
    ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(fourth), 0);
    PumpMessages();
    EXPECT_EQ(3, Tabs()->GetItemCount());
    EXPECT_EQ(nullptr, m_client.FindItem(fourth));
}

// Scripted time for the arrows' press loop: every reading moves the clock on by a step.
class SteppingClock : public CTKPTickSource {
public:
    explicit SteppingClock(DWORD step) : m_step(step) {}
    DWORD Now() override { return m_now += m_step; }

private:
    DWORD m_now = 0;
    DWORD m_step;
};

TEST_F(TabClientWndTest, AnOverflowingRowIsScrolledWithTheArrows)
{
    // Three tabs of at least 80 pixels in a frame under 180 wide.
    m_client.GetPaintManager()->GetOptions().minTabLength = 80;
    m_client.GetPaintManager()->OnPropertyChanged();
    m_frame->SetWindowPos(nullptr, 0, 0, 180, 300, SWP_NOZORDER | SWP_NOMOVE);
    PumpMessages();
    CTKPTabManagerNavigateButton* left = Tabs()->GetNavigateButton(CTKPTabManager::kButtonLeft);
    CTKPTabManagerNavigateButton* right = Tabs()->GetNavigateButton(CTKPTabManager::kButtonRight);
    ASSERT_FALSE(right->GetRect().IsRectEmpty());
    ASSERT_TRUE(right->IsEnabled());
    Tabs()->SetScrollOffset(0);
    const int offsetBefore = Tabs()->GetScrollOffset();

    {   // A click shorter than one repeat step does not scroll.
        SteppingClock frozen(0);
        CTKPTickSource::Scoped clock(frozen);
        Click(right->GetRect().CenterPoint());
        EXPECT_EQ(offsetBefore, Tabs()->GetScrollOffset());
    }
    {   // Held, the arrow steps every 20 ms until the row's end is in view.
        SteppingClock quick(25);
        CTKPTickSource::Scoped clock(quick);
        Click(right->GetRect().CenterPoint());
        EXPECT_LT(Tabs()->GetScrollOffset(), offsetBefore);
        EXPECT_FALSE(right->IsEnabled());
        EXPECT_TRUE(left->IsEnabled());
        const CTKPTabManagerItem* last = Tabs()->GetItem(2);
        EXPECT_LE(last->GetRect().right, Tabs()->GetHeaderRect().right);

        Click(left->GetRect().CenterPoint());
        EXPECT_EQ(0, Tabs()->GetScrollOffset());
        EXPECT_FALSE(left->IsEnabled());
    }
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(TabClientWndTest, TheCloseButtonClosesTheSelectedChild)
{
    CTKPTabManagerNavigateButton* close = Tabs()->GetNavigateButton(CTKPTabManager::kButtonClose);
    close->SetShowMode(CTKPTabManagerNavigateButton::kShowWhenNeeded);
    m_client.Refresh(FALSE);
    ASSERT_FALSE(close->GetRect().IsRectEmpty());
    Click(close->GetRect().CenterPoint());
    PumpUntil([&] { return Tabs()->GetItemCount() == 2; });
    EXPECT_EQ(2, Tabs()->GetItemCount());
    EXPECT_FALSE(::IsWindow(Child(2)));
}

TEST_F(TabClientWndTest, WorkspaceIndexesAreChecked)
{
    EXPECT_THROW(m_client.GetWorkspace(-1), CInvalidArgException*);
    EXPECT_THROW(m_client.GetWorkspace(1), CInvalidArgException*);
    EXPECT_EQ(0, m_client.FindWorkspaceIndex(Tabs()));
    EXPECT_EQ(-1, m_client.FindWorkspaceIndex(nullptr));
}

struct ActionCase {
    int workspaces;
    bool stacked;
    int activeWorkspace;   // where the active child's tab lies
    int tabsThere;
    bool previous, next, newStacked, newSideBySide;
};

TEST_F(TabClientWndTest, WorkspaceActionsFollowTheGroups)
{
    static const ActionCase kCases[] = {
        {1, false, 0, 3, false, false, true, true},
        {1, true, 0, 3, false, false, true, true},
        {2, false, 0, 2, false, true, false, true},
        {2, true, 1, 2, true, false, true, false},
        {2, false, 1, 1, true, false, false, false},
    };
    // Without grouping nothing is offered.
    EXPECT_FALSE(m_client.IsWorkspaceActionEnabled(CTKPTabClientWnd::kCommandNextGroup, nullptr));
    m_client.SetGrouping(TRUE);
    for (const ActionCase& c : kCases) {
        while (m_client.GetWorkspaceCount() < c.workspaces)
            m_client.AddWorkspace();
        m_client.SetStackedGroups(c.stacked);
        // Move tabs so that the active child's group holds the given number of tabs.
        CTKPTabClientWorkspace* target = m_client.GetWorkspace(c.activeWorkspace);
        for (int w = 0; w < m_client.GetWorkspaceCount(); ++w)
            m_client.GetWorkspace(w)->DeleteAllItems();
        HWND active = m_frame->ActiveChild();
        target->AddChild(active);
        for (int i = 0, added = 1; i < 3 && added < c.tabsThere; ++i) {
            if (Child(i) != active) {
                target->AddChild(Child(i));
                ++added;
            }
        }
        CTKPTabManagerItem* item = nullptr;
        EXPECT_EQ(c.previous, !!m_client.IsWorkspaceActionEnabled(CTKPTabClientWnd::kCommandPreviousGroup, &item));
        EXPECT_EQ(c.next, !!m_client.IsWorkspaceActionEnabled(CTKPTabClientWnd::kCommandNextGroup, &item));
        EXPECT_EQ(c.newStacked, !!m_client.IsWorkspaceActionEnabled(CTKPTabClientWnd::kCommandNewStackedGroup, &item));
        EXPECT_EQ(c.newSideBySide,
                  !!m_client.IsWorkspaceActionEnabled(CTKPTabClientWnd::kCommandNewSideBySideGroup, &item));
        EXPECT_TRUE(m_client.IsWorkspaceActionEnabled(ID_FILE_OPEN, nullptr));
        EXPECT_EQ(target->FindChild(active), item);
    }
}

TEST(TabClientWnd, FindItemLooksThroughTheGroupsInOrder)
{
    CTKPTabClientWnd client;
    CTKPTabClientWorkspace* second = client.AddWorkspace();
    HWND window = ::CreateWindowExW(0, L"STATIC", L"w", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    CTKPTabManagerItem* inSecond = second->AddChild(window);
    EXPECT_EQ(inSecond, client.FindItem(window));
    CTKPTabManagerItem* inFirst = client.GetWorkspace(0)->AddChild(window);
    EXPECT_EQ(inFirst, client.FindItem(window));
    EXPECT_EQ(nullptr, client.FindItem(nullptr));
    client.GetWorkspace(0)->DeleteAllItems();
    second->DeleteAllItems();
    ::DestroyWindow(window);
}

TEST(TabClientWnd, SavedGroupRectanglesRoundTripAndDamagedCountsAreRefused)
{
    std::vector<CRect> saved = {CRect(0, 0, 100, 50), CRect(100, 0, 200, 50)};
    CMemFile file;
    {
        CArchive out(&file, CArchive::store);
        CTKPTabClientWnd::SerializeRects(out, saved);
    }
    EXPECT_EQ(2u + 2 * 16, file.GetLength());   // a WORD count and 16-byte records
    file.SeekToBegin();
    std::vector<CRect> loaded;
    {
        CArchive in(&file, CArchive::load);
        CTKPTabClientWnd::SerializeRects(in, loaded);
    }
    EXPECT_EQ(saved, loaded);

    // A count far beyond any layout is refused before anything is read.
    CMemFile damaged;
    {
        CArchive out(&damaged, CArchive::store);
        out.WriteCount(0x10000000);
    }
    damaged.SeekToBegin();
    CArchive in(&damaged, CArchive::load);
    std::vector<CRect> none;
    EXPECT_THROW(CTKPTabClientWnd::SerializeRects(in, none), CArchiveException*);
    EXPECT_TRUE(none.empty());
}

} // namespace

namespace {

// With selection on release, a press that leaves the tab before the release selects nothing.
TEST_F(TabClientWndTest, SelectingOnReleaseNeedsTheReleaseOnTheTab)
{
    Tabs()->SetAllowReorder(FALSE);
    m_client.GetPaintManager()->GetOptions().selectOnButtonDown = FALSE;
    const CPoint first = TabCentre(0);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, first);
    Post(WM_MOUSEMOVE, MK_LBUTTON, CPoint(first.x, first.y + 100));
    Post(WM_LBUTTONUP, 0, CPoint(first.x, first.y + 100));
    PumpMessages();
    EXPECT_EQ(Child(2), m_frame->ActiveChild());
    EXPECT_EQ(nullptr, Tabs()->GetPressedItem());

    Click(first);
    EXPECT_EQ(Child(0), m_frame->ActiveChild());
    EXPECT_EQ(Tabs()->GetItem(0), Tabs()->GetSelectedItem());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(TabClientWndTest, RefreshTakesTheHotTabFromTheCursor)
{
    m_client.GetPaintManager()->GetOptions().hotTracking = TRUE;
    ::SetActiveWindow(m_frame->GetSafeHwnd());
    PumpMessages();
    ASSERT_EQ(m_frame->GetSafeHwnd(), ::GetActiveWindow());
    // No messages run between moving the cursor and the refresh: only the refresh can find the tab.
    // (The refresh reads where the pointer is.)
    testsupport::FakeCursor cursor;
    CPoint over = TabCentre(1);
    ::ClientToScreen(m_client.GetSafeHwnd(), &over);
    cursor.at = over;
    m_client.Refresh(FALSE);
    EXPECT_EQ(Tabs()->GetItem(1), Tabs()->GetHighlightedItem());
    CPoint page = Tabs()->GetClientRect().CenterPoint();
    ::ClientToScreen(m_client.GetSafeHwnd(), &page);
    cursor.at = page;
    m_client.Refresh(FALSE);
    EXPECT_EQ(nullptr, Tabs()->GetHighlightedItem());
    PumpMessages();
}

TEST_F(TabClientWndTest, RefreshWithRepositionHasTheFrameLayTheGroupedWindowOutAgain)
{
    CRect before;
    m_client.GetWindowRect(&before);
    testsupport::MessageRecorder recorder(m_client.GetSafeHwnd(), nullptr);
    recorder.RecordOnly({WM_SIZE});
    // Without grouping the window stays where it is.
    m_client.Refresh(TRUE);
    EXPECT_TRUE(recorder.Messages().empty());
    // With grouping it is shrunk to nothing and the frame gives it its place back.
    m_client.SetGrouping(TRUE);
    m_client.Refresh(TRUE);
    const testsupport::ExpectedMessage kExpected[] = {
        {WM_SIZE, testsupport::kSent | testsupport::kDefProc | testsupport::kLParam, 0, MAKELPARAM(0, 0)},
        {WM_SIZE, testsupport::kSent | testsupport::kDefProc | testsupport::kLParam, 0, MAKELPARAM(before.Width(), before.Height())},
    };
    EXPECT_TRUE(recorder.Matches(kExpected));
    CRect after;
    m_client.GetWindowRect(&after);
    EXPECT_EQ(before, after);
    // The MDI client follows onto the page laid out at the final size.
    CRect page = Tabs()->GetClientRect();
    ::MapWindowPoints(m_client.GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&page), 2);
    CRect mdiClient;
    ::GetWindowRect(m_frame->m_hWndMDIClient, &mdiClient);
    EXPECT_EQ(page, mdiClient);
}

TEST_F(TabClientWndTest, WorkspaceActionsNeedAnActiveChildThatHasATab)
{
    m_client.SetGrouping(TRUE);
    const UINT kCommands[] = {CTKPTabClientWnd::kCommandPreviousGroup, CTKPTabClientWnd::kCommandNextGroup,
                              CTKPTabClientWnd::kCommandNewStackedGroup, CTKPTabClientWnd::kCommandNewSideBySideGroup,
                              ID_FILE_OPEN};
    CTKPTabManagerItem* item = nullptr;
    ASSERT_TRUE(m_client.IsWorkspaceActionEnabled(CTKPTabClientWnd::kCommandNewStackedGroup, &item));
    ASSERT_NE(nullptr, item);
    // The active child without a tab: nothing, not even other commands, and the out value stays.
    Tabs()->DeleteAllItems();
    ASSERT_NE(nullptr, m_frame->ActiveChild());
    CTKPTabManagerItem* untouched = item;
    for (UINT command : kCommands) {
        EXPECT_FALSE(m_client.IsWorkspaceActionEnabled(command, &item)) << command;
        EXPECT_EQ(untouched, item) << command;
    }
    // No active child at all.
    for (int i = 0; i < 3; ++i)
        ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(Child(i)), 0);
    PumpMessages();
    ASSERT_EQ(nullptr, m_frame->ActiveChild());
    for (UINT command : kCommands)
        EXPECT_FALSE(m_client.IsWorkspaceActionEnabled(command, &item)) << command;
}

// Ends a press loop from inside it: the window loses the mouse capture.
void CALLBACK TakeCaptureAway(HWND window, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(window, id);
    ::ReleaseCapture();
}

// Ends a press loop that is still running with a release at the point the timer's id carries.
void CALLBACK ReleaseAtTheEnd(HWND window, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(window, id);
    ::PostMessageW(window, WM_LBUTTONUP, 0, static_cast<LPARAM>(id));
}

struct PressEnd {
    const char* name;
    UINT message;   // posted after the press; 0: the capture is taken away
    WPARAM wParam;
};

// A press on a tab that ends without a release on it (cancelled or capture lost) selects nothing,
// and the release that follows is no click.
TEST_F(TabClientWndTest, ACancelledPressOnATabSelectsNothing)
{
    static const PressEnd kEnds[] = {
        {"cancel mode", WM_CANCELMODE, 0},
        {"right button", WM_RBUTTONDOWN, MK_RBUTTON},
        {"escape", WM_KEYDOWN, VK_ESCAPE},
        {"capture lost", 0, 0},
    };
    const UINT kTakeAwayMs = 10;
    const UINT kSafetyMs = 1000;
    const UINT_PTR kTakeAwayTimer = 1;
    Tabs()->SetAllowReorder(FALSE);
    m_client.GetPaintManager()->GetOptions().selectOnButtonDown = FALSE;
    const CPoint first = TabCentre(0);
    for (const PressEnd& end : kEnds) {
        Post(WM_LBUTTONDOWN, MK_LBUTTON, first);
        if (end.message != 0)
            Post(end.message, end.wParam, first);
        else
            ::SetTimer(m_client.GetSafeHwnd(), kTakeAwayTimer, kTakeAwayMs, TakeCaptureAway);
        // Should the end go unnoticed, this release ends the loop as a click and the test fails.
        ::SetTimer(m_client.GetSafeHwnd(), static_cast<UINT_PTR>(At(first)), kSafetyMs, ReleaseAtTheEnd);
        PumpMessages();   // the press loop runs in here until it ends
        ::KillTimer(m_client.GetSafeHwnd(), static_cast<UINT_PTR>(At(first)));
        Post(WM_LBUTTONUP, 0, first);
        PumpMessages();
        EXPECT_EQ(Child(2), m_frame->ActiveChild()) << end.name;
        EXPECT_EQ(Tabs()->GetItem(2), Tabs()->GetSelectedItem()) << end.name;
        EXPECT_EQ(nullptr, Tabs()->GetPressedItem()) << end.name;
        EXPECT_EQ(nullptr, ::GetCapture()) << end.name;
    }
}

// A drag ended by Escape keeps the places it took and still selects the dragged tab through
// the normal path, so its child is activated.
TEST_F(TabClientWndTest, ADragEndedByEscapeKeepsTheMoveAndSelectsTheDraggedTab)
{
    ASSERT_TRUE(Tabs()->IsAllowReorder());
    const CPoint first = TabCentre(0);
    const CPoint last = TabCentre(2);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, first);
    Post(WM_MOUSEMOVE, MK_LBUTTON, last);
    testsupport::PostKey(m_client.GetSafeHwnd(), VK_ESCAPE);
    PumpMessages();
    Post(WM_LBUTTONUP, 0, last);
    PumpMessages();
    EXPECT_EQ(Child(0), TabWindow(2));
    EXPECT_EQ(Child(2), TabWindow(0));
    EXPECT_EQ(Tabs()->GetItem(2), Tabs()->GetSelectedItem());
    EXPECT_EQ(Child(0), m_frame->ActiveChild());
    EXPECT_EQ(nullptr, ::GetCapture());
}

// The close button counts only a release inside it.
TEST_F(TabClientWndTest, TheCloseButtonReleasedOutsideClosesNothing)
{
    CTKPTabManagerNavigateButton* close = Tabs()->GetNavigateButton(CTKPTabManager::kButtonClose);
    close->SetShowMode(CTKPTabManagerNavigateButton::kShowWhenNeeded);
    m_client.Refresh(FALSE);
    const CPoint inside = close->GetRect().CenterPoint();
    const CPoint outside = Tabs()->GetClientRect().CenterPoint();
    Post(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    Post(WM_MOUSEMOVE, MK_LBUTTON, outside);
    Post(WM_LBUTTONUP, 0, outside);
    PumpMessages();
    EXPECT_TRUE(::IsWindow(Child(2)));
    EXPECT_EQ(3, Tabs()->GetItemCount());
    EXPECT_FALSE(close->IsPressed());
    EXPECT_EQ(nullptr, ::GetCapture());
}

} // namespace
