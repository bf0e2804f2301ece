// The map and the list of the main window once the program has made more than 65,535 objects (a
// long session of rescans and operations): object ids then hold values of any size, a volume's
// number (low 16 bits zero) among them, and still a block chooses its own row of the list, every
// part of a volume over several disks the volume's one row, and a row its own block.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CDiskviewVolume.h"
#include "CReportView.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessagePump.h"
#include "tCDevice.h"

namespace {

// The first volume number; volume numbers go by 65,536.
const DWORD kVolumeNumberStep = 0x10000;

// Disk 0: basic, with the plain partition Plain (P). Disks 1 to 3: dynamic, with `fillers` simple
// volumes declared first, then Mirror (M) on disks 1 and 2 and the RAID-5 volume Parity (R) on
// disks 1 to 3. The engine numbers the volumes it reads in the order they are declared, on from
// the last number it gave: the fillers lift the mirror's number.
std::wstring DiskSetWithFillers(DWORD fillers)
{
    std::wstring set = L"disk number=0 type=basic capacity=100G\n"
                       L"partition start=1M size=10G fs=NTFS label=\"Plain\" letter=P used=1G\n";
    for (DWORD i = 0; i < fillers; ++i)
        set += L"volume id=f" + std::to_wstring(i) + L" type=simple fs=NTFS label=\"Filler\" used=1M\n";
    set += L"volume id=mirror type=mirrored fs=NTFS label=\"Mirror\" letter=M used=1G\n"
           L"volume id=parity type=raid5 fs=NTFS label=\"Parity\" letter=R used=1G\n"
           L"disk number=1 type=dynamic capacity=100G\n";
    for (DWORD i = 0; i < fillers; ++i)
        set += L"part volume=f" + std::to_wstring(i) + L" start=" + std::to_wstring(1 + 16 * i) + L"M size=16M\n";
    set += L"part volume=mirror start=20G size=10G\n"
           L"part volume=parity start=40G size=10G\n"
           L"disk number=2 type=dynamic capacity=100G\n"
           L"part volume=mirror start=1M size=10G\n"
           L"part volume=parity start=20G size=10G\n"
           L"disk number=3 type=dynamic capacity=100G\n"
           L"part volume=parity start=1M size=10G\n";
    return set;
}

std::wstring TitleOf(CDiskviewPartGui* space)
{
    PartInfo info;
    space->GetInfo(info);
    return static_cast<LPCWSTR>(info.m_title);
}

// The block on the disk whose record has this title; null when none.
CDiskviewPartGui* BlockOn(int disk, const wchar_t* title)
{
    CDiskViewDrive* row = RowOfDisk(disk);
    for (int flat = 0; row != nullptr && flat < row->FlatSpaceCount(); ++flat)
        if (CDiskviewPartGui* space = row->SpaceAt(flat); space && TitleOf(space) == title)
            return space;
    return nullptr;
}

std::vector<std::wstring> SelectedRowTitles()
{
    std::vector<std::wstring> titles;
    CListCtrl& list = g_reportView->GetListCtrl();
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemState(row, LVIS_SELECTED) != 0)
            titles.push_back(static_cast<LPCWSTR>(list.GetItemText(row, 1)));
    return titles;
}

int RowsTitled(const wchar_t* title)
{
    int rows = 0;
    CListCtrl& list = g_reportView->GetListCtrl();
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows += list.GetItemText(row, 1) == title ? 1 : 0;
    return rows;
}

// The map's selected blocks and the parts marked as members of the selected volume, each as
// "disk:title".
std::vector<std::wstring> Chosen(bool marked)
{
    std::vector<std::wstring> blocks;
    for (int row = 0; g_diskView != nullptr && row < g_diskView->RowCount(); ++row)
        for (CDiskviewPartGui* space : SpacesOfRow(row)) {
            auto* part = dynamic_cast<CDiskviewVolume*>(space);
            if (marked ? part != nullptr && part->IsMemberMarked() : space->IsSelected())
                blocks.push_back(std::to_wstring(g_diskView->Row(row)->GetNumber()) + L":" + TitleOf(space));
        }
    return blocks;
}

struct BlockCase {
    int disk;
    const wchar_t* title; // of the block, and of the row it chooses
};

// A click on each block selects the one row of its space (its volume's for a part of a volume
// over several disks), and that row alone.
void ExpectEachBlockChoosesItsRow(const std::vector<BlockCase>& cases)
{
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::to_wstring(c.disk) + L":" + c.title));
        CDiskviewPartGui* block = BlockOn(c.disk, c.title);
        ASSERT_NE(nullptr, block);
        ClickBlock(block);
        ASSERT_TRUE(block->IsSelected());
        testsupport::PumpMessages();
        EXPECT_EQ(std::vector<std::wstring>{c.title}, SelectedRowTitles());
    }
}

using SelectionPastManyObjectsTest = MainWindowFixture;

} // namespace

TEST_F(SelectionPastManyObjectsTest, EveryPartOfAVolumeOverSeveralDisksChoosesItsOneRow)
{
    // Every object of the map is made past the 65,536th.
    hvdv::tCDevice::AdvanceIdsTo(kVolumeNumberStep);
    LoadMap();
    ASSERT_NE(nullptr, g_reportView);
    ExpectEachBlockChoosesItsRow({{2, L"Archive (S)"},
                                  {3, L"Archive (S)"},
                                  {2, L"Mirror (M)"},
                                  {3, L"Mirror (M)"},
                                  {3, L"Scratch (T)"},
                                  {1, L"Data (D)"}});
    EXPECT_EQ(1, RowsTitled(L"Archive (S)"));
    EXPECT_EQ(1, RowsTitled(L"Mirror (M)"));

    // The volume's row chooses one part in the map and marks the other as its member.
    ClickReportRow(L"Mirror (M)");
    const std::vector<std::wstring> selected = Chosen(false);
    ASSERT_EQ(1u, selected.size()) << testing::PrintToString(selected);
    const std::wstring other = selected[0] == L"2:Mirror (M)" ? L"3:Mirror (M)" : L"2:Mirror (M)";
    EXPECT_EQ(std::vector<std::wstring>{other}, Chosen(true));
}

TEST_F(SelectionPastManyObjectsTest, APlainPartitionWhoseIdsMeetAVolumesNumberChoosesItsOwnRow)
{
    // The objects of the map get ids whose high 16 bits are the mirror's number: the volumes
    // declared before it lift its number past the ids given so far, and the counter is moved on
    // to that number, as 65,536 objects made per volume number would move it.
    LoadMapOf(DiskSetWithFillers(0).c_str());
    ASSERT_NE(nullptr, VolumeOn(1, L"Parity"));
    const DWORD next = VolumeOn(1, L"Parity")->VolumeUnique() + kVolumeNumberStep;
    const DWORD ids = hvdv::tCDevice::NextId();
    const DWORD fillers = ids < next ? 0 : (ids - next) / kVolumeNumberStep + 1;
    const DWORD mirrorNumber = next + fillers * kVolumeNumberStep;
    hvdv::tCDevice::AdvanceIdsTo(mirrorNumber);
    LoadMapOf(DiskSetWithFillers(fillers).c_str());
    ASSERT_NE(nullptr, g_reportView);
    CDiskviewVolume* half = VolumeOn(1, L"Mirror");
    ASSERT_NE(nullptr, half);
    ASSERT_EQ(mirrorNumber, half->VolumeUnique());
    CDiskviewPartGui* plain = BlockOn(0, L"Plain (P)");
    ASSERT_NE(nullptr, plain);
    ASSERT_EQ(mirrorNumber, plain->GetId() & 0xFFFF0000u);

    EXPECT_EQ(1, RowsTitled(L"Plain (P)"));
    EXPECT_EQ(1, RowsTitled(L"Mirror (M)"));
    EXPECT_EQ(1, RowsTitled(L"Parity (R)"));
    ExpectEachBlockChoosesItsRow({{0, L"Plain (P)"},
                                  {1, L"Mirror (M)"},
                                  {2, L"Mirror (M)"},
                                  {1, L"Parity (R)"},
                                  {2, L"Parity (R)"},
                                  {3, L"Parity (R)"}});

    // The plain partition's row chooses that partition alone: no volume's part is marked.
    ClickReportRow(L"Plain (P)");
    EXPECT_EQ(std::vector<std::wstring>{L"0:Plain (P)"}, Chosen(false));
    EXPECT_TRUE(Chosen(true).empty()) << testing::PrintToString(Chosen(true));
    // The mirror's row chooses one half and marks the other.
    ClickReportRow(L"Mirror (M)");
    const std::vector<std::wstring> selected = Chosen(false);
    ASSERT_EQ(1u, selected.size()) << testing::PrintToString(selected);
    const std::wstring other = selected[0] == L"1:Mirror (M)" ? L"2:Mirror (M)" : L"1:Mirror (M)";
    EXPECT_EQ(std::vector<std::wstring>{other}, Chosen(true));
}
