// The main window over a disk of 120 partitions below seven small disks, more rows than the
// report list and more blocks than the map show at once: a block chosen with the keyboard in the
// map has its list row shown, and a row chosen with the keyboard in the list has its block shown
// in the map.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "CReportView.h"
#include "DiskSetFixtures.h"
#include "InputMessages.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessagePump.h"

namespace {

const int kSmallDisks = 7;
const int kPartitions = 120;

class ChosenRowInViewTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(testsupport::ManyPartitionsDiskSet(kSmallDisks, kPartitions).c_str());
        ASSERT_NE(nullptr, g_reportView);
        ASSERT_NE(nullptr, g_diskView);
        ASSERT_NE(nullptr, RowOfDisk(kSmallDisks));
        ASSERT_GT(List().GetItemCount(), List().GetCountPerPage()) << "the list shows only some of its rows";
    }

    static CListCtrl& List() { return g_reportView->GetListCtrl(); }

    static void Keys(HWND window, UINT key, int times)
    {
        for (int i = 0; i < times; ++i) {
            testsupport::PostKey(window, key);
            testsupport::PumpMessages();
        }
    }

    // The selected row of the list lies among the rows it shows.
    static bool SelectedRowShown()
    {
        const int row = List().GetNextItem(-1, LVNI_SELECTED);
        const int top = List().GetTopIndex();
        return row >= 0 && row >= top && row < top + List().GetCountPerPage();
    }

    // The block shows in the map's client area: wholly, or from its top left corner as far as
    // the area reaches where it is larger.
    static bool BlockShown(CDiskviewPartGui* block)
    {
        CRect r;
        block->GetWindowRect(&r);
        g_diskView->ScreenToClient(&r);
        CRect client;
        g_diskView->GetClientRect(&client);
        CRect both;
        both.IntersectRect(&r, &client);
        return !r.IsRectEmpty() && both.TopLeft() == r.TopLeft() && both.Width() == std::min(r.Width(), client.Width())
            && both.Height() == std::min(r.Height(), client.Height());
    }
};

} // namespace

TEST_F(ChosenRowInViewTest, ABlockChosenWithTheKeysInTheMapHasItsListRowShown)
{
    testsupport::PostClick(g_diskView->Row(0)->GetSafeHwnd(), CPoint(40, 40));
    ASSERT_TRUE(testsupport::PumpUntil([] { return g_diskView->Row(0)->IsSelected(); }));
    const HWND map = g_diskView->GetSafeHwnd();
    Keys(map, VK_DOWN, kSmallDisks);
    ASSERT_TRUE(RowOfDisk(kSmallDisks)->IsSelected());

    static const struct {
        const char* name;
        UINT key;
        int times;
    } moves[] = {
        {"40 x Right", VK_RIGHT, 40},
        {"40 x Right more", VK_RIGHT, 40},
        {"60 x Left", VK_LEFT, 60},
    };
    for (const auto& move : moves) {
        Keys(map, move.key, move.times);
        CDiskviewPartGui* chosen = SelectedSpace();
        ASSERT_NE(nullptr, chosen) << move.name;
        EXPECT_TRUE(BlockShown(chosen)) << move.name;
        EXPECT_TRUE(SelectedRowShown()) << move.name;
    }
}

TEST_F(ChosenRowInViewTest, ARowChosenWithTheKeysInTheListHasItsBlockShownInTheMap)
{
    const HWND list = List().GetSafeHwnd();
    ::SetFocus(list);
    static const struct {
        const char* name;
        UINT key;
        int times;
    } moves[] = {
        {"End", VK_END, 1},
        {"Home", VK_HOME, 1},
        {"30 x Down", VK_DOWN, 30},
        {"Page Down", VK_NEXT, 1},
    };
    for (const auto& move : moves) {
        Keys(list, move.key, move.times);
        CDiskviewPartGui* chosen = SelectedSpace();
        ASSERT_NE(nullptr, chosen) << move.name;
        EXPECT_TRUE(BlockShown(chosen)) << move.name;
        EXPECT_TRUE(SelectedRowShown()) << move.name;
    }
}
