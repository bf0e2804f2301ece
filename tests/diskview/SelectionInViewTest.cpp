// A disk of 120 partitions below seven small disks, more than the map shows at once across and
// down: the block or drive chosen with the keyboard or from the list is scrolled wholly into the
// map's view, so a command then never runs on a block the user cannot see.
#include "MapViewFixture.h"

#include "CDiskviewPartition.h"
#include "DiskSetFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const int kSmallDisks = 7;
const int kPartitions = 120;

class SelectionInViewTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        static const std::wstring set = testsupport::ManyPartitionsDiskSet(kSmallDisks, kPartitions);
        return set.c_str();
    }

    void Keys(UINT key, int times)
    {
        for (int i = 0; i < times; ++i) {
            testsupport::PostKey(m_view->GetSafeHwnd(), key);
            testsupport::PumpMessages();
        }
    }

    // Whether the rectangle (screen) shows in the map's client area: wholly, or from its top left
    // corner as far as the area reaches where it is larger.
    bool WhollyInView(CRect screen)
    {
        m_view->ScreenToClient(&screen);
        CRect client;
        m_view->GetClientRect(&client);
        CRect both;
        both.IntersectRect(&screen, &client);
        return !screen.IsRectEmpty() && both.TopLeft() == screen.TopLeft()
            && both.Width() == std::min(screen.Width(), client.Width())
            && both.Height() == std::min(screen.Height(), client.Height());
    }

    bool BlockInView(CDiskviewPartGui* block)
    {
        CRect r;
        block->GetWindowRect(&r);
        return WhollyInView(r);
    }

    bool HeaderInView(CDiskViewDrive* row)
    {
        CRect r;
        row->GetWindowRect(&r);
        r.right = r.left + hvdv::CLibConfig::Current()->HeaderWidth();
        return WhollyInView(r);
    }

    // The block of the partition with that label, on any disk.
    CDiskviewPartition* Block(const std::wstring& label)
    {
        for (int i = 0; i < m_view->RowCount(); ++i) {
            CDiskViewDrive* row = m_view->Row(i);
            for (int s = 0; s < row->FlatSpaceCount(); ++s)
                if (auto* used = dynamic_cast<CDiskviewPartition*>(row->SpaceAt(s));
                    used && used->GetVolumeLabel() && label == used->GetVolumeLabel())
                    return used;
        }
        return nullptr;
    }

    CDiskviewPartGui* SelectedBlock()
    {
        for (int i = 0; i < m_view->RowCount(); ++i) {
            CDiskViewDrive* row = m_view->Row(i);
            for (int s = 0; s < row->FlatSpaceCount(); ++s)
                if (CDiskviewPartGui* space = row->SpaceAt(s); space && space->IsSelected())
                    return space;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(SelectionInViewTest, TheKeyboardScrollsTheChosenDriveAndBlockIntoView)
{
    CDiskViewDrive* big = RowOfDisk(kSmallDisks);
    ASSERT_NE(nullptr, big);
    ASSERT_GE(big->FlatSpaceCount(), kPartitions);
    ASSERT_FALSE(HeaderInView(big)) << "the big disk's row starts below the map's view";
    ClickHeader(m_view->Row(0));
    ASSERT_TRUE(m_view->Row(0)->IsSelected());

    Keys(VK_DOWN, kSmallDisks);
    ASSERT_TRUE(big->IsSelected());
    EXPECT_TRUE(HeaderInView(big)) << "the drive chosen with Down";

    static const struct {
        const char* name;
        UINT key;
        int times;
    } moves[] = {
        {"60 x Right", VK_RIGHT, 60},
        {"60 x Right more", VK_RIGHT, 60},
        {"90 x Left", VK_LEFT, 90},
    };
    for (const auto& move : moves) {
        Keys(move.key, move.times);
        CDiskviewPartGui* chosen = SelectedBlock();
        ASSERT_NE(nullptr, chosen) << move.name;
        EXPECT_TRUE(BlockInView(chosen)) << move.name;
    }
    // The last partition lies far right of the first view.
    EXPECT_LT(0, m_view->GetScrollPosition().x);

    Keys(VK_UP, kSmallDisks);
    ASSERT_TRUE(m_view->Row(0)->IsSelected());
    EXPECT_TRUE(HeaderInView(m_view->Row(0))) << "the first drive, chosen with Up";
}

TEST_F(SelectionInViewTest, TheBlockChosenFromTheListIsScrolledIntoView)
{
    static const wchar_t* const chosen[] = {L"P120", L"P1", L"P61", L"Small0", L"P90"};
    for (const wchar_t* label : chosen) {
        CDiskviewPartition* block = Block(label);
        ASSERT_NE(nullptr, block) << testing::PrintToString(std::wstring(label));
        m_view->SelectReportEntry(block->GetId());
        testsupport::PumpMessages();
        ASSERT_TRUE(block->IsSelected());
        EXPECT_TRUE(BlockInView(block)) << testing::PrintToString(std::wstring(label));
    }
}
