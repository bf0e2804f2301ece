// What the window halves make and when: a block's tooltip only once the pointer reaches it, a
// row's event only with its window, no window for a child button no kind shows, a row's blocks
// moved in one batch; and the progress repaint throttle shared by worker threads.
#include "CDriveGadget.h"
#include "CFrameworkTestHost.h"
#include "CLibConfig.h"
#include "CDiskViewConfig.h"
#include "CPartGadget.h"
#include "MessagePump.h"
#include "SpaceProgress.h"

#include <gtest/gtest.h>
#include <atomic>
#include <commctrl.h>
#include <thread>
#include <vector>

namespace {

class PlainSpace : public hvdv::CPartGadget {};

// A block whose children follow its own client area, as the extended partition's do.
class FramingSpace : public hvdv::CPartGadget {
public:
    bool MovesAlone() const override { return true; }
    void Place(CWnd* parent, const CRect& rect) override
    {
        ++places;
        hvdv::CPartGadget::Place(parent, rect);
    }
    int places = 0;
};

// Counts the moves the system reports to the block's window.
class MoveCountingSpace : public hvdv::CPartGadget {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_WINDOWPOSCHANGING)
            ++moves;
        return hvdv::CPartGadget::WindowProc(message, wParam, lParam);
    }
    int moves = 0;
};

// Counts the erase messages the block's window receives.
class EraseCountingSpace : public hvdv::CPartGadget {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND || message == WM_NCPAINT)
            ++erases;
        return hvdv::CPartGadget::WindowProc(message, wParam, lParam);
    }
    int erases = 0;
};

class PlainRow : public hvdv::CDriveGadget {
public:
    bool IsSelected() override { return false; }
    void Refresh() override {}
};

struct BlockTips {
    HWND block;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTip(HWND hwnd, LPARAM data)
{
    auto* tips = reinterpret_cast<BlockTips*>(data);
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 64);
    if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0)
        return TRUE;
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = tips->block;
    tool.uId = hvdv::CPartGadget::kToolId;
    if (::SendMessageW(hwnd, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)))
        tips->found.push_back(hwnd);
    return TRUE;
}

// The tooltip windows of this thread that have a tool for the block, found without asking the
// block.
std::vector<HWND> TipsOwnedBy(HWND block)
{
    BlockTips tips{block, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectTip, reinterpret_cast<LPARAM>(&tips));
    return tips.found;
}

CRect RectIn(HWND parent, HWND child)
{
    CRect r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class GadgetCostTest : public testing::Test {
protected:
    void SetUp() override { hvdv::CLibConfig::Current()->SetCurrent(&g_diskViewConfig); }
};

TEST_F(GadgetCostTest, ABlocksTooltipIsMadeWhenThePointerFirstMovesOverIt)
{
    // The host window is 400 by 200, which leaves room for a block and, after the later move, for
    // a wider one.
    testsupport::CFrameworkTestHost host(400, 200);
    PlainSpace space;
    // A block placed at 10,2 to 110,78 has a client area of 100 by 76, which is the tool rectangle
    // expected below.
    space.Place(&host, CRect(10, 2, 110, 78));
    ASSERT_NE(nullptr, space.GetSafeHwnd());
    EXPECT_TRUE(TipsOwnedBy(space.GetSafeHwnd()).empty()) << "no tooltip before the pointer came";

    ::SendMessageW(space.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    const std::vector<HWND> tips = TipsOwnedBy(space.GetSafeHwnd());
    ASSERT_EQ(1u, tips.size());
    // The tooltip found by looking through the thread's windows must be the same one the block
    // reports.
    EXPECT_EQ(tips[0], space.ToolTip());
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = space.GetSafeHwnd();
    tool.uId = hvdv::CPartGadget::kToolId;
    EXPECT_TRUE(::SendMessageW(tips[0], TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(CRect(0, 0, 100, 76), CRect(tool.rect)) << "the tool covers the block";

    // Later moves and a move of the block use the same tooltip.
    ::SendMessageW(space.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(30, 20));
    // The block grows to 200 by 76, so the tool rectangle checked below grows to 0,0,200,76.
    space.Place(&host, CRect(20, 2, 220, 78));
    // The list is still exactly the one tooltip: neither the second pointer move nor the
    // re-placing made another.
    EXPECT_EQ(tips, TipsOwnedBy(space.GetSafeHwnd()));
    EXPECT_TRUE(::SendMessageW(tips[0], TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(CRect(0, 0, 200, 76), CRect(tool.rect)) << "the tool follows the block";
    space.DestroyWindow();
}

TEST_F(GadgetCostTest, AWindowlessBlockHasNoTooltip)
{
    PlainSpace space;
    // The block was never placed, so it has no window, and it reports no tooltip.
    EXPECT_EQ(nullptr, space.ToolTip());
}

TEST_F(GadgetCostTest, PlaceAllMovesCreatesAndLeavesBlocksAsPlaceWould)
{
    testsupport::CFrameworkTestHost host(600, 200);
    // Each block tests one case: moved changes its rectangle, kept is given the same one, fresh
    // has no window yet, hidden keeps its rectangle but must be shown again, and framing moves
    // alone.
    PlainSpace moved, kept, fresh, hidden;
    FramingSpace framing;
    moved.Place(&host, CRect(0, 0, 50, 40));
    kept.Place(&host, CRect(60, 0, 110, 40));
    hidden.Place(&host, CRect(120, 0, 170, 40));
    hidden.ShowWindow(SW_HIDE);
    framing.Place(&host, CRect(180, 0, 230, 40));
    // The handle is saved so the test can show that the kept block's window was neither destroyed
    // nor made again.
    const HWND keptWindow = kept.GetSafeHwnd();

    struct Case {
        hvdv::CPartGadget* block;
        CRect rect;
    } cases[] = {{&moved, CRect(5, 2, 95, 42)},   {&kept, CRect(60, 0, 110, 40)},
                 {&fresh, CRect(300, 0, 350, 40)}, {&hidden, CRect(120, 0, 170, 40)},
                 {&framing, CRect(400, 0, 480, 40)}};
    std::vector<std::pair<hvdv::CPartGadget*, CRect>> blocks;
    for (const Case& c : cases)
        blocks.emplace_back(c.block, c.rect);
    // All five blocks go to PlaceAll together, however each one differs from its current state.
    hvdv::CPartGadget::PlaceAll(&host, blocks);

    for (const Case& c : cases) {
        ASSERT_NE(nullptr, c.block->GetSafeHwnd());
        // After the batch, each window must sit at its asked rectangle in the host's client
        // coordinates, the same as a call to Place would leave it.
        EXPECT_EQ(c.rect, RectIn(host.GetSafeHwnd(), c.block->GetSafeHwnd()));
        EXPECT_TRUE(c.block->IsShown());
    }
    EXPECT_EQ(keptWindow, kept.GetSafeHwnd());
    // One call to Place comes from the setup and one from PlaceAll, which makes two.
    EXPECT_EQ(2, framing.places) << "a block that moves alone is placed by its own Place";
    for (const Case& c : cases)
        c.block->DestroyWindow();
}

TEST_F(GadgetCostTest, PlaceAllTouchesOnlyTheBlocksThatMovedWhereverTheRowLies)
{
    struct Case {
        const char* name;
        POINT hostAt;
        DWORD exStyle;
    } cases[] = {{"at the screen's corner", {0, 0}, 0},
                 {"away from the corner", {137, 61}, 0},
                 {"laid out right to left", {137, 61}, WS_EX_LAYOUTRTL}};
    for (const Case& c : cases) {
        // The host is made again for each case, so moves and styles never carry over from one case
        // to the next.
        testsupport::CFrameworkTestHost host(600, 200);
        ::SetWindowLongW(host.GetSafeHwnd(), GWL_EXSTYLE, ::GetWindowLongW(host.GetSafeHwnd(), GWL_EXSTYLE) | c.exStyle);
        ::SetWindowPos(host.GetSafeHwnd(), nullptr, c.hostAt.x, c.hostAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        MoveCountingSpace first, second, third;
        first.Place(&host, CRect(0, 0, 50, 40));
        second.Place(&host, CRect(60, 0, 110, 40));
        third.Place(&host, CRect(120, 0, 170, 40));
        // The counts are reset so that moves made by the setup's Place calls do not count.
        first.moves = second.moves = third.moves = 0;

        // Only the second block changes: its left edge goes from 60 to 70. The first and third
        // blocks are given the rectangles they already have.
        hvdv::CPartGadget::PlaceAll(&host, {{&first, CRect(0, 0, 50, 40)},
                                            {&second, CRect(70, 0, 110, 40)},
                                            {&third, CRect(120, 0, 170, 40)}});
        EXPECT_EQ(0, first.moves) << c.name;
        EXPECT_LT(0, second.moves) << c.name;
        EXPECT_EQ(0, third.moves) << c.name;
        EXPECT_EQ(CRect(70, 0, 110, 40), RectIn(host.GetSafeHwnd(), second.GetSafeHwnd())) << c.name;
        first.DestroyWindow();
        second.DestroyWindow();
        third.DestroyWindow();
    }
}

// A block moves without a repaint (the row repaints what changed), so a move has nothing to
// erase at once: a part still waiting for its paint is erased when the paint comes, not during
// each block's move. Whether moved in a batch or on its own.
TEST_F(GadgetCostTest, AMovedBlockLeavesItsEraseToItsPaint)
{
    struct Case {
        const char* name;
        bool alone;
    } cases[] = {{"in a batch", false}, {"on its own", true}};
    for (const Case& c : cases) {
        // The host is visible, so the block's paints and erases really happen.
        testsupport::CFrameworkTestHost host(600, 200, WS_POPUP | WS_VISIBLE);
        EraseCountingSpace block, neighbour;
        block.Place(&host, CRect(0, 0, 50, 40));
        neighbour.Place(&host, CRect(60, 0, 110, 40));
        // Painting the host here clears the paints left from setup, so the only paint still
        // waiting is the one caused by the invalidation below.
        host.UpdateWindow();
        ::InvalidateRect(block.GetSafeHwnd(), nullptr, TRUE);
        block.erases = 0;

        if (c.alone)
            block.Place(&host, CRect(5, 2, 55, 42));
        else
            hvdv::CPartGadget::PlaceAll(&host, {{&block, CRect(5, 2, 55, 42)}, {&neighbour, CRect(70, 0, 120, 40)}});
        EXPECT_EQ(0, block.erases) << c.name << ": erased during the move";
        EXPECT_EQ(CRect(5, 2, 55, 42), RectIn(host.GetSafeHwnd(), block.GetSafeHwnd())) << c.name;

        // UpdateWindow delivers the pending paint at once, and the erase that waited happens
        // there.
        block.UpdateWindow();
        EXPECT_LT(0, block.erases) << c.name << ": the paint erases what waited";
        block.DestroyWindow();
        neighbour.DestroyWindow();
    }
}

TEST_F(GadgetCostTest, ARowsEventComesWithItsWindow)
{
    PlainRow row;
    // Before CreateRow the row has no window, and it also has no event.
    EXPECT_EQ(nullptr, row.Event()) << "a candidate row makes no event";
    testsupport::CFrameworkTestHost host(400, 200);
    ASSERT_TRUE(row.CreateRow(&host, CRect(0, 0, 300, 80), 1));
    ASSERT_NE(nullptr, row.Event());
    // With a zero timeout, the wait returns WAIT_OBJECT_0 only if the event is already signalled.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(row.Event(), 0)) << "created signalled";
    row.DestroyWindow();
}

// No space or drive kind shows its child button: neither a block nor a row has a window below
// it, where each had a hidden button.
TEST_F(GadgetCostTest, BlocksAndRowsMakeNoWindowForTheChildButtonNoKindShows)
{
    testsupport::CFrameworkTestHost host(400, 200);
    PlainSpace space;
    space.Place(&host, CRect(10, 2, 110, 78));
    PlainRow row;
    ASSERT_TRUE(row.CreateRow(&host, CRect(0, 100, 300, 180), 1));
    for (CWnd* window : {static_cast<CWnd*>(&space), static_cast<CWnd*>(&row)}) {
        ASSERT_NE(nullptr, window->GetSafeHwnd());
        // GW_CHILD returns null here, meaning the window has no child window at all, hidden or
        // shown.
        EXPECT_EQ(nullptr, ::GetWindow(window->GetSafeHwnd(), GW_CHILD));
    }
    space.DestroyWindow();
    row.DestroyWindow();
}

TEST(RepaintThrottle, ThreadsAskingAtOnceGetOneRepaint)
{
    const int kThreads = 8, kRounds = 200;
    // The rounds repeat because two threads asking at the same moment only collide some of the
    // time.
    for (int round = 0; round < kRounds; ++round) {
        // Each round uses a new throttle, so it starts with no repaint granted yet.
        hvdv::CRepaintThrottle throttle(250);
        std::atomic<int> ready{0}, granted{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                ++ready;
                // Each thread spins until all eight have started, so their calls to Due land as
                // close together as the scheduler allows.
                while (ready.load() < kThreads) {
                }
                if (throttle.Due(1000))
                    ++granted;
            });
        for (std::thread& t : threads)
            t.join();
        // Exactly one of the eight calls may return true in each round.
        ASSERT_EQ(1, granted.load()) << "round " << round;
    }
}

} // namespace
