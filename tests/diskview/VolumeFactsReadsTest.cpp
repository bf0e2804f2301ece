// How often the map reads from the engine what it judges volumes over several dynamic disks by
// (a busy member disk, a lost member), each read a walk over every disk: once per menu and per
// change, not for every item of a menu nor at every paint of a failed volume's part; and read
// afresh after a change, so a whole-disk wipe of a member disk still takes the volume's
// commands away.
#include "MapViewFixture.h"

#include "DibCanvas.h"
#include "DiskCommandTable.h"
#include "HeldStep.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>

namespace {

class VolumeFactsReadsTest : public MapViewTest {
protected:
    // A mirror over disks 0 and 1, a RAID-5 volume over disks 0, 2 and 3 that lost disk 2, and
    // four empty dynamic disks more that every walk passes.
    const wchar_t* DiskSet() override
    {
        return L"volume id=data type=mirrored fs=NTFS label=\"Data\" letter=D used=2G\n"
               L"volume id=shares type=raid5 fs=NTFS label=\"Shares\" letter=S used=3G\n"
               L"disk number=0 type=dynamic capacity=40G\n"
               L"part volume=data start=1M size=10G\n"
               L"part volume=shares start=11G size=10G\n"
               L"disk number=1 type=dynamic capacity=40G\n"
               L"part volume=data start=1M size=10G\n"
               L"disk number=2 type=dynamic capacity=40G state=3\n"
               L"part volume=shares start=11G size=10G\n"
               L"disk number=3 type=dynamic capacity=40G\n"
               L"part volume=shares start=11G size=10G\n"
               L"disk number=4 type=dynamic capacity=40G\n"
               L"disk number=5 type=dynamic capacity=40G\n"
               L"disk number=6 type=dynamic capacity=40G\n"
               L"disk number=7 type=dynamic capacity=40G\n";
    }

    // The walks over the disks since the counters were reset.
    static int Walks() { return NEalControl::Counters().driveCountReads; }

    // The items of the menu that a command mask enables or greys.
    static int MaskedItems(HMENU menu)
    {
        int items = 0;
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
            items += hvdv::CommandMaskForId(::GetMenuItemID(menu, i)) != 0 ? 1 : 0;
        return items;
    }

    static bool Offered(HMENU menu, UINT id)
    {
        const UINT state = ::GetMenuState(menu, id, MF_BYCOMMAND);
        return state != static_cast<UINT>(-1) && (state & MF_GRAYED) == 0;
    }

    // The map's rows rebuilt from a rescan: what was read of the volumes is gone.
    void Rescan()
    {
        m_view->Rebuild();
        testsupport::PumpMessages();
    }
};

} // namespace

TEST_F(VolumeFactsReadsTest, AMenuReadsTheVolumeFactsOnceAndNotAgainUntilAChange)
{
    static const struct {
        const char* name;
        int disk;
        const wchar_t* label; // null: the disk's header
    } menus[] = {
        {"a mirror half", 0, L"Data"},
        {"a part of the RAID-5 volume that lost a member", 3, L"Shares"},
        {"a dynamic disk", 0, nullptr},
    };
    for (const auto& m : menus) {
        SCOPED_TRACE(m.name);
        if (m.label)
            ClickSpace(Part(m.disk, m.label));
        else
            ClickHeader(Disk(m.disk));
        Rescan();
        NEalControl::ResetCounters();
        HMENU menu = m_view->LoadContextMenu();
        ASSERT_NE(nullptr, menu);
        EXPECT_LE(Walks(), 1) << "one walk for the whole menu";
        ASSERT_GE(MaskedItems(::GetSubMenu(menu, 0)), 3) << "a menu of several items asked for";
        ::DestroyMenu(menu);

        NEalControl::ResetCounters();
        menu = m_view->LoadContextMenu();
        ASSERT_NE(nullptr, menu);
        EXPECT_EQ(0, Walks()) << "the same menu again, nothing changed";
        ::DestroyMenu(menu);
    }

    // Read afresh after a change: a whole-disk wipe of the mirror's other disk takes the
    // commands of the half that were offered while that disk was idle.
    CDiskviewVolume* half = Part(0, L"Data");
    ASSERT_NE(nullptr, half);
    ClickSpace(half);
    // Read while the member disk is idle: offered.
    HMENU menu = m_view->LoadContextMenu();
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(Offered(::GetSubMenu(menu, 0), ID_MIRROR_DELETE));
    ::DestroyMenu(menu);

    m_shell.answer = IDOK;
    m_dialogs.AnswerWipeMethod({0, true});
    HeldStep held(L"ScourDisk", 2);
    ClickHeader(Disk(1));
    m_view->Forward(hvdv::opcode::WipeDisk);
    ASSERT_TRUE(held.WaitHeld());
    testsupport::PumpMessages();

    ClickSpace(half);
    ASSERT_TRUE(half->IsSelected());
    menu = m_view->LoadContextMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_FALSE(Offered(::GetSubMenu(menu, 0), ID_MIRROR_DELETE)) << "while disk 1 is wiped";
    EXPECT_FALSE(m_view->IsCommandEnabled(hvdv::mask::Delete));
    ::DestroyMenu(menu);
    held.Release();
    WaitAllIdle();
}

TEST_F(VolumeFactsReadsTest, AFailedVolumesPartReadsItsLostMemberOncePerChangeNotAtEveryPaint)
{
    CDiskviewVolume* part = Part(3, L"Shares");
    ASSERT_NE(nullptr, part);
    const std::wstring failedRedundancy = static_cast<LPCWSTR>(m_shell.LoadText(IDS_STATE_FAILED_REDUNDANCY));
    Rescan();
    NEalControl::ResetCounters();
    testsupport::DibCanvas canvas(220, 80);
    for (int paint = 0; paint < 5; ++paint)
        ::SendMessageW(part->GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Hdc()), PRF_CLIENT);
    EXPECT_LE(Walks(), 1) << "five paints";
    EXPECT_EQ(failedRedundancy, std::wstring(part->StatusText()));
}
