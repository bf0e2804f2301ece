// What a rescan costs on screen: rows whose picture did not change are not repainted, the row
// that changed keeps the windows of its blocks and gains only the new block's.
#include "CDiskviewGpt.h"
#include "CDiskviewPrimary.h"
#include "CFadeAnimation.h"
#include "CDiskviewUnallocated.h"
#include "MapViewFixture.h"

#include <gtest/gtest.h>
#include <functional>
#include <set>

namespace {

const long long kGb = 1024LL * 1024 * 1024;

std::set<HWND> ChildWindows(HWND parent)
{
    std::set<HWND> windows;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        windows.insert(child);
    return windows;
}

class RescanRepaintTest : public MapViewTest {
protected:
    // Three GPT disks, each with two partitions and room between and after them.
    const wchar_t* DiskSet() override
    {
        return L"disk number=0 type=gpt capacity=100G\n"
               L"partition start=1M size=10G fs=NTFS label=\"A\" used=1G\n"
               L"partition start=40G size=10G fs=NTFS label=\"B\" used=1G\n"
               L"disk number=1 type=gpt capacity=100G\n"
               L"partition start=1M size=10G fs=NTFS label=\"C\" used=1G\n"
               L"partition start=40G size=10G fs=NTFS label=\"D\" used=1G\n"
               L"disk number=2 type=gpt capacity=100G\n"
               L"partition start=1M size=10G fs=NTFS label=\"E\" used=1G\n"
               L"partition start=40G size=10G fs=NTFS label=\"F\" used=1G\n";
    }

    std::vector<bool> Repainted()
    {
        std::vector<bool> rows;
        for (int i = 0; i < m_view->RowCount(); ++i)
            rows.push_back(m_view->Row(i)->LastRefreshRepainted());
        return rows;
    }

    CDiskviewGpt* Gpt(int row) { return dynamic_cast<CDiskviewGpt*>(m_view->Row(row)); }
};

TEST_F(RescanRepaintTest, ARescanRepaintsOnlyTheRowsWhosePictureChanged)
{
    ASSERT_EQ(3, m_view->RowCount());
    EXPECT_EQ((std::vector<bool>{true, true, true}), Repainted()) << "a new row paints";

    m_view->Rebuild();
    EXPECT_EQ((std::vector<bool>{false, false, false}), Repainted()) << "nothing changed";

    // A partition added on the middle disk: that row only.
    CDiskviewGpt* middle = Gpt(1);
    ASSERT_NE(nullptr, middle);
    ASSERT_GE(middle->UnallocatedCount(), 1);
    const std::set<HWND> blocksBefore = ChildWindows(middle->GetSafeHwnd());
    const int spacesBefore = middle->SpaceCount();
    int index = -1;
    ASSERT_NE(0, middle->Unallocated(0)->CreatePartition(0, 2 * kGb, hvdv::eBasicPrimary, 0, &index));
    m_view->Rebuild();
    ASSERT_EQ(middle, m_view->Row(1)) << "the row is kept";
    EXPECT_EQ((std::vector<bool>{false, true, false}), Repainted());

    // Every block window the row had is still there; the one new space brings one new window.
    const std::set<HWND> blocksAfter = ChildWindows(middle->GetSafeHwnd());
    for (HWND block : blocksBefore)
        if (::IsWindow(block))
            EXPECT_TRUE(blocksAfter.count(block)) << "a kept block lost its window";
    EXPECT_EQ(spacesBefore + 1, middle->SpaceCount());
    EXPECT_EQ(blocksBefore.size() + 1, blocksAfter.size());
}

TEST_F(RescanRepaintTest, AChangedLookRepaintsItsRowAtTheNextRescan)
{
    m_view->Rebuild();
    ASSERT_EQ((std::vector<bool>{false, false, false}), Repainted());
    // The block's selection changes its picture without moving it.
    CDiskviewGpt* last = Gpt(2);
    ASSERT_NE(nullptr, last);
    ASSERT_GE(last->PrimaryCount(), 1);
    last->Primary(0)->SetSelectedFlag(true);
    m_view->Rebuild();
    EXPECT_EQ((std::vector<bool>{false, false, true}), Repainted());
    m_view->Rebuild();
    EXPECT_EQ((std::vector<bool>{false, false, false}), Repainted());
}

// The rescan reads where each block lies once and keeps it until the window moves or shows or
// hides: a block moved, resized or hidden by anyone else is still found so and put back.
TEST_F(RescanRepaintTest, ABlockMovedOrHiddenBesideTheLayoutIsPutBack)
{
    m_view->Rebuild();
    CDiskviewGpt* middle = Gpt(1);
    ASSERT_NE(nullptr, middle);
    ASSERT_GE(middle->PrimaryCount(), 1);
    CDiskviewPrimary* block = middle->Primary(0);
    const HWND hwnd = block->GetSafeHwnd();
    ASSERT_NE(nullptr, hwnd);
    auto placeInRow = [&]() {
        CRect r;
        ::GetWindowRect(hwnd, &r);
        ::MapWindowPoints(nullptr, middle->GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    const CRect laidOut = placeInRow();
    struct Change {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"moved", [&] { ::SetWindowPos(hwnd, nullptr, laidOut.left + 7, laidOut.top + 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }},
        {"resized", [&] { ::SetWindowPos(hwnd, nullptr, 0, 0, 5, 5, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }},
        {"hidden", [&] { ::ShowWindow(hwnd, SW_HIDE); }},
        {"hidden through its style", [&] { ::SetWindowLongW(hwnd, GWL_STYLE, ::GetWindowLongW(hwnd, GWL_STYLE) & ~WS_VISIBLE); }},
        {"moved by its parent's batch", [&] {
             HDWP batch = ::BeginDeferWindowPos(1);
             batch = ::DeferWindowPos(batch, hwnd, nullptr, 1, 1, 9, 9, SWP_NOZORDER | SWP_NOACTIVATE);
             ::EndDeferWindowPos(batch);
         }},
    };
    for (const Change& change : changes) {
        change.apply();
        ASSERT_TRUE(placeInRow() != laidOut || !(::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE)) << change.name;
        m_view->Rebuild();
        EXPECT_EQ(laidOut, placeInRow()) << change.name;
        EXPECT_TRUE(block->IsShown()) << change.name;
        EXPECT_EQ(laidOut, block->KnownPlacement().rect) << change.name;
    }
}

} // namespace

namespace {

// Moves a window by (dx, dy) within its parent (or on the screen).
void MoveBy(CWnd& window, int dx, int dy)
{
    CRect rect;
    window.GetWindowRect(&rect);
    if (CWnd* parent = window.GetParent())
        parent->ScreenToClient(&rect);
    window.SetWindowPos(nullptr, rect.left + dx, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// Where the map lies (its frame moved, the panes laid out again after the load) is not its
// picture: the next rescan repaints nothing; a row that did change is still repainted there.
TEST_F(RescanRepaintTest, AMovedMapIsNotAChangedPicture)
{
    struct Move {
        const char* what;
        bool host;   // the window that holds the view, else the view within it
    };
    const Move moves[] = {{"the view within its parent", false}, {"the window that holds the view", true}};
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        m_view->Rebuild();
        ASSERT_EQ((std::vector<bool>{false, false, false}), Repainted());
        MoveBy(move.host ? *m_host : *static_cast<CWnd*>(m_view), 37, 23);
        testsupport::PumpMessages();
        m_view->Rebuild();
        EXPECT_EQ((std::vector<bool>{false, false, false}), Repainted());

        CDiskviewGpt* first = Gpt(0);
        ASSERT_NE(nullptr, first);
        ASSERT_GE(first->UnallocatedCount(), 1);
        int index = -1;
        ASSERT_NE(0, first->Unallocated(0)->CreatePartition(0, kGb, hvdv::eBasicPrimary, 0, &index));
        MoveBy(move.host ? *m_host : *static_cast<CWnd*>(m_view), -11, 5);
        testsupport::PumpMessages();
        m_view->Rebuild();
        EXPECT_EQ((std::vector<bool>{true, false, false}), Repainted());
    }
}

// A block's veil changes repaint the block itself (its fade-in after the first paint, a
// highlight): a rescan after them repaints nothing more.
TEST_F(RescanRepaintTest, AVeilThatChangedSinceIsNotAChangedPicture)
{
    m_view->Rebuild();
    ASSERT_EQ((std::vector<bool>{false, false, false}), Repainted());
    CDiskviewGpt* last = Gpt(2);
    ASSERT_NE(nullptr, last);
    ASSERT_GE(last->PrimaryCount(), 1);
    CDiskviewPrimary* block = last->Primary(0);
    for (const int level : {hvdv::CFadeAnimation::kHighlightLevel, hvdv::CFadeAnimation::kNormalLevel}) {
        SCOPED_TRACE(level);
        block->SetVeilLevel(level);
        EXPECT_EQ(level, block->VeilLevel());
        EXPECT_TRUE(block->RepaintNeeded()) << "the block repaints itself";
        m_view->Rebuild();
        EXPECT_EQ((std::vector<bool>{false, false, false}), Repainted());
    }
}
