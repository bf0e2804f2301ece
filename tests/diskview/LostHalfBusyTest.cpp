// The half of a mirror on a missing disk while its volume runs an operation (a format started
// from the readable half): the lost half offers what any busy part offers, the cancel, and
// neither its delete nor the removal of the mirror until the operation ends, in the map's
// answers and in its own context menu.
#include "MapViewFixture.h"

#include "CDiskViewDrive.h"
#include "CDiskviewVolume.h"
#include "HeldStep.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>

namespace {

class LostHalfBusyTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"volume id=data type=mirrored fs=NTFS label=\"Data\" letter=V used=2G\n"
               L"disk number=1 type=dynamic capacity=40G\n"
               L"part volume=data start=1M size=10G\n"
               L"disk number=2 type=dynamic capacity=40G drivestate=7\n"
               L"part volume=data start=1M size=10G\n";
    }

    CDiskviewVolume* HalfOn(int disk)
    {
        CDiskViewDrive* row = RowOfDisk(disk);
        for (int i = 0; row && i < row->FlatSpaceCount(); ++i)
            if (auto* part = dynamic_cast<CDiskviewVolume*>(row->SpaceAt(i)))
                return part;
        return nullptr;
    }

    // On the menu and not greyed.
    static bool Offered(HMENU menu, UINT id)
    {
        const UINT state = ::GetMenuState(menu, id, MF_BYCOMMAND);
        return state != static_cast<UINT>(-1) && (state & MF_GRAYED) == 0;
    }
};

} // namespace

TEST_F(LostHalfBusyTest, TheLostHalfOffersItsCancelButNoDeleteOrRemovalWhileItsVolumeIsBusy)
{
    static const struct {
        const char* name;
        DWORD mask;
        UINT item;
    } commands[] = {
        {"Delete", hvdv::mask::Delete, ID_MIRROR_DELETE},
        {"Remove Mirror", hvdv::mask::RemoveMirror, ID_MIRROR_REMOVE},
    };
    CDiskviewVolume* readable = HalfOn(1);
    CDiskviewVolume* lost = HalfOn(2);
    ASSERT_NE(nullptr, readable);
    ASSERT_NE(nullptr, lost);
    // Idle, the lost half offers both.
    ClickSpace(lost);
    ASSERT_TRUE(lost->IsSelected());
    HMENU idleMenu = lost->LoadContextMenu();
    ASSERT_NE(nullptr, idleMenu);
    for (const auto& c : commands) {
        EXPECT_TRUE(m_view->IsCommandEnabled(c.mask)) << c.name << " while the volume is idle";
        EXPECT_TRUE(Offered(::GetSubMenu(idleMenu, 0), c.item)) << c.name << " while the volume is idle";
    }
    ::DestroyMenu(idleMenu);

    ClickSpace(readable);
    ASSERT_TRUE(readable->IsSelected());
    hvdv::FormatAnswer format;
    format.ok = true;
    format.label = L"Data";
    format.fileSystem = L"NTFS";
    format.quick = 0;
    m_dialogs.AnswerFormat(format);
    HeldStep latch(L"Format", 2);
    m_view->Forward(hvdv::opcode::Format);
    ASSERT_TRUE(latch.WaitHeld());
    testsupport::PumpMessages();
    ASSERT_TRUE(lost->IsBusySpace());

    ClickSpace(lost);
    ASSERT_TRUE(lost->IsSelected());
    HMENU menu = lost->LoadContextMenu();
    ASSERT_NE(nullptr, menu);
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(m_view->IsCommandEnabled(c.mask));
        EXPECT_FALSE(Offered(::GetSubMenu(menu, 0), c.item));
    }
    ::DestroyMenu(menu);
    // What the busy volume offers instead: its cancel, from the lost half too (once the running
    // format has reached the rows' facts, which a busy machine may show a moment later).
    EXPECT_TRUE(testsupport::PumpUntil([this] { return m_view->IsCommandEnabled(hvdv::mask::Cancel); }, 10000));
    latch.Release();
    WaitAllIdle();
}
