// What the map says and offers about a DVD, a mirrored volume and unused room on basic and
// dynamic disks: the medium is a healthy primary partition of a basic drive, the volume's
// questions and menu items speak of volumes, and only basic room is offered for wiping.
#include "CDiskviewBasic.h"
#include "CDiskviewDynamic.h"
#include "CDiskviewOptical.h"
#include "CDiskviewVolume.h"
#include "DiskCommandMasks.h"
#include "MapViewFixture.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class SpaceWordingTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"volume id=mirror type=mirrored fs=NTFS label=\"Mirror\" letter=M used=1G\n"
               L"volume id=simple type=simple fs=NTFS label=\"Simple\" letter=S used=1G\n"
               L"disk number=0 type=basic capacity=60G\n"
               L"partition start=1M size=10G fs=NTFS label=\"Data\" letter=D used=1G\n"
               L"disk number=1 type=dynamic capacity=50G\n"
               L"part volume=mirror start=1M size=10G\n"
               L"part volume=simple start=20G size=5G\n"
               L"disk number=2 type=dynamic capacity=50G\n"
               L"part volume=mirror start=1M size=10G\n"
               L"disk number=5 type=optical-writer caption=\"DVD\"\n"
               L"medium size=4706074624 fs=UDF label=\"DISC\" letter=R used=4706074624\n";
    }

    CDiskviewVolume* Volume(int disk, const wchar_t* label)
    {
        CDiskViewDrive* row = RowOfDisk(disk);
        for (int i = 0; row && i < row->FlatSpaceCount(); ++i) {
            auto* v = dynamic_cast<CDiskviewVolume*>(row->SpaceAt(i));
            if (v && v->GetVolumeLabel() && std::wstring(v->GetVolumeLabel()) == label)
                return v;
        }
        return nullptr;
    }

    std::wstring Text(UINT id) { return static_cast<LPCWSTR>(m_shell.LoadText(id)); }
};

// The medium of an optical drive is a primary partition of kind 1 (its role text says so) on a
// drive whose kind text is the basic one, healthy while the drive is online.
TEST_F(SpaceWordingTest, TheDvdMediumIsAHealthyPrimaryPartitionOfABasicDrive)
{
    auto* optical = dynamic_cast<CDiskviewOptical*>(RowOfDisk(5));
    ASSERT_NE(nullptr, optical);
    ASSERT_NE(nullptr, optical->Medium());
    PartInfo info;
    optical->Medium()->GetInfo(info);
    EXPECT_EQ(Text(IDS_STATE_HEALTHY), std::wstring(info.m_statusText));
    EXPECT_EQ(L"(" + Text(IDS_ROLE_PRIMARY_PARTITION) + L")", std::wstring(info.m_rolesText));
    EXPECT_EQ(Text(IDS_BASIC), std::wstring(info.m_driveKindText));
}

// Deleting a mirrored volume asks a question that calls it a volume, not a partition; the volume's own menu offers to wipe a
// volume.
TEST_F(SpaceWordingTest, AVolumeIsAskedAndOfferedForAsAVolume)
{
    CDiskviewVolume* mirror = Volume(1, L"Mirror");
    ASSERT_NE(nullptr, mirror);
    ClickSpace(mirror);
    m_shell.answer = IDCANCEL;
    Send(hvdv::opcode::Delete);
    m_shell.answer = IDOK;
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        ASSERT_EQ(1u, m_shell.boxes.size());
        const std::wstring question = m_shell.boxes[0].text;
        EXPECT_NE(std::wstring::npos, question.find(L"delete the volume")) << testing::PrintToString(question);
        EXPECT_EQ(std::wstring::npos, question.find(L"partition")) << testing::PrintToString(question);
    }
    EXPECT_EQ(0, Calls(L"DeleteVolume"));

    CDiskviewVolume* simple = Volume(1, L"Simple");
    ASSERT_NE(nullptr, simple);
    HMENU menu = simple->LoadContextMenu();
    ASSERT_NE(nullptr, menu);
    wchar_t item[64] = {};
    ::GetMenuStringW(::GetSubMenu(menu, 0), ID_VOLUME_WIPE, item, 64, MF_BYCOMMAND);
    ::DestroyMenu(menu);
    EXPECT_NE(nullptr, wcsstr(item, L"Volume")) << testing::PrintToString(std::wstring(item));
}

// Unallocated room on a basic disk can be wiped; on a dynamic disk it is offered for volumes only.
TEST_F(SpaceWordingTest, OnlyBasicRoomIsOfferedForWiping)
{
    struct Case {
        int disk;
        bool wipe;
    } cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disk);
        CDiskViewDrive* row = RowOfDisk(c.disk);
        ASSERT_NE(nullptr, row);
        CDiskviewPartGui* room = nullptr;
        for (int i = 0; i < row->FlatSpaceCount() && !room; ++i)
            if (dynamic_cast<CDiskviewUnallocated*>(row->SpaceAt(i)))
                room = row->SpaceAt(i);
        ASSERT_NE(nullptr, room);
        ClickSpace(room);
        EXPECT_EQ(c.wipe, room->IsCommandEnabled(hvdv::mask::WipeRegion));
        EXPECT_EQ(c.wipe, m_view->IsCommandEnabled(hvdv::mask::WipeRegion));
    }
}

} // namespace
