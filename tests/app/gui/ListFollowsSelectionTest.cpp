// The report list follows a selection made in the map: the row of the block chosen there, with
// the mouse or the keyboard, becomes the list's focused row too, so that Down in the list goes on
// from that row.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "CDiskView.h"
#include "CDiskviewPartGui.h"
#include "CReportView.h"
#include "InputMessages.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessagePump.h"

namespace {

const wchar_t kDiskSet[] = L"disk number=0 type=basic capacity=100G\n"
                           L"partition start=1M size=20G fs=NTFS label=First letter=F used=1G\n"
                           L"partition start=20481M size=20G fs=NTFS label=Second letter=S used=1G\n"
                           L"partition start=40961M size=20G fs=NTFS label=Third letter=T used=1G\n";

CDiskviewPartGui* BlockOf(const wchar_t* label)
{
    for (CDiskviewPartGui* space : Spaces())
        if (space->GetVolumeLabel() != nullptr && std::wstring(space->GetVolumeLabel()) == label)
            return space;
    return nullptr;
}

class ListFollowsSelectionTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
    }
};

} // namespace

TEST_F(ListFollowsSelectionTest, DownInTheListGoesOnFromTheRowChosenElsewhere)
{
    struct Way {
        const char* name;
        std::function<void(CDiskviewPartGui*)> choose;
    };
    const Way ways[] = {
        {"a click on the block", [](CDiskviewPartGui* block) { ClickBlock(block); }},
        {"Right in the map from the block before",
         [](CDiskviewPartGui*) {
             ClickBlock(BlockOf(L"First"));
             testsupport::PostKey(g_diskView->GetSafeHwnd(), VK_RIGHT);
         }},
    };
    CDiskviewPartGui* second = BlockOf(L"Second");
    ASSERT_NE(nullptr, second);
    CListCtrl& list = g_reportView->GetListCtrl();
    const int secondRow = g_reportView->FindRow(IdOfReportRow(L"Second (S)"));
    const int thirdRow = g_reportView->FindRow(IdOfReportRow(L"Third (T)"));
    ASSERT_GE(secondRow, 0);
    ASSERT_GE(thirdRow, 0);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The list's focus on the first partition's row, chosen there.
        ClickReportRow(L"First (F)");
        way.choose(second);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return second->IsSelected(); }));
        testsupport::PumpMessages();
        EXPECT_EQ(secondRow, list.GetNextItem(-1, LVNI_SELECTED));
        EXPECT_EQ(secondRow, list.GetNextItem(-1, LVNI_FOCUSED));
        testsupport::PostKey(list.GetSafeHwnd(), VK_DOWN);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return list.GetNextItem(-1, LVNI_SELECTED) == thirdRow; }))
            << "selected: " << list.GetNextItem(-1, LVNI_SELECTED);
    }
}
