// The disk selected before a rescan stays selected in the row that the rescan makes for it, and
// only for it: another disk that took its number is a new disk and is not selected.
#include "MapViewFixture.h"
#include "NEalControl.h"

#include <string>

namespace {

class SelectionIdentityTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"disk number=0 type=basic capacity=40G caption=\"First Disk\" serial=S0\n"
               L"disk number=1 type=basic capacity=40G caption=\"Old Disk\" serial=S1\n"
               L"partition start=1M size=10G fs=NTFS label=\"Old\" letter=O used=1G\n";
    }
};

} // namespace

TEST_F(SelectionIdentityTest, TheSelectionFollowsTheDiskNotItsNumber)
{
    const struct {
        const char* name;
        const wchar_t* arriving;
        bool selected;
    } cases[] = {
        {"another disk took the number", L"disk number=1 type=basic capacity=80G caption=\"New Disk\" serial=S9\n",
         false},
        {"the same disk came back", L"disk number=1 type=basic capacity=40G caption=\"Old Disk\" serial=S1\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        CDiskViewDrive* before = RowOfDisk(1);
        ASSERT_NE(nullptr, before);
        ClickHeader(before);
        ASSERT_TRUE(before->IsSelected());
        NEalControl::QueueDiskRemoval(1);
        std::wstring error;
        ASSERT_NE(0, NEalControl::QueueDiskArrival(c.arriving, &error)) << std::string(error.begin(), error.end());
        m_view->Rebuild();
        testsupport::PumpMessages();
        CDiskViewDrive* after = RowOfDisk(1);
        ASSERT_NE(nullptr, after);
        EXPECT_EQ(c.selected, after->IsSelected());
        EXPECT_FALSE(RowOfDisk(0)->IsSelected());
    }
}
