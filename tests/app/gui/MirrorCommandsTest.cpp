// The commands of mirrored and failed volumes in the main window, on a disk set with two dynamic
// disks: the system volume mirrored on both, a data mirror beside it and a failed simple volume.
// What the side panel and the context menu offer must be what the command can do, also right
// after an operation has changed the volume.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CDiskviewVolume.h"
#include "CReportView.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "InputMessages.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"
#include "DiskCommandMasks.h"

namespace {

const wchar_t kDiskSet[] =
    L"volume id=sys type=mirrored fs=NTFS label=System letter=C system=1\n"
    L"volume id=data type=mirrored fs=NTFS label=Data letter=M\n"
    L"volume id=failed type=simple fs=NTFS label=Failed letter=F state=3\n"
    L"disk number=1 type=dynamic capacity=100G\n"
    L"part volume=sys start=1M size=30G\n"
    L"part volume=data start=31G size=20G\n"
    L"part volume=failed start=52G size=10G\n"
    L"disk number=2 type=dynamic capacity=100G\n"
    L"part volume=sys start=1M size=30G\n"
    L"part volume=data start=31G size=20G\n";

const DWORD kFlowTimeoutMs = 20000;

// The first block on disk 1 of the volume with this label.
CDiskviewVolume* VolumeBlock(const wchar_t* label)
{
    CDiskViewDrive* drive = g_diskView != nullptr ? g_diskView->Row(0) : nullptr;
    for (int flat = 0; drive != nullptr && flat < drive->FlatSpaceCount(); ++flat)
        if (auto* volume = dynamic_cast<CDiskviewVolume*>(drive->SpaceAt(flat)))
            if (volume->GetVolumeLabel() && std::wstring(volume->GetVolumeLabel()) == label)
                return volume;
    return nullptr;
}

bool Greyed(HMENU menu, UINT id)
{
    const UINT state = ::GetMenuState(menu, id, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_GRAYED) != 0;
}

class MirrorCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
    }
    std::vector<UINT> Links() { return LinkIds(m_frame->CommandGroup()); }
};

} // namespace

TEST_F(MirrorCommandsTest, DeleteNowOfTheMirroredSystemVolumeIsGreyedLikeDelete)
{
    CDiskviewVolume* system = VolumeBlock(L"System");
    ASSERT_NE(nullptr, system);
    ClickBlock(system);
    ASSERT_TRUE(system->IsSelected());
    EXPECT_FALSE(Holds(Links(), IDS_LINK_DELETE));
    HMENU menu = g_diskView->LoadContextMenu();
    ASSERT_NE(nullptr, menu);
    HMENU popup = ::GetSubMenu(menu, 0);
    EXPECT_TRUE(Greyed(popup, ID_MIRROR_DELETE));
    EXPECT_TRUE(Greyed(popup, ID_MIRROR_DELETE_NOW));
    ::DestroyMenu(menu);

    // The data mirror can be deleted: both delete commands are offered.
    CDiskviewVolume* data = VolumeBlock(L"Data");
    ASSERT_NE(nullptr, data);
    ClickBlock(data);
    menu = g_diskView->LoadContextMenu();
    ASSERT_NE(nullptr, menu);
    popup = ::GetSubMenu(menu, 0);
    EXPECT_FALSE(Greyed(popup, ID_MIRROR_DELETE));
    EXPECT_FALSE(Greyed(popup, ID_MIRROR_DELETE_NOW));
    ::DestroyMenu(menu);
}

TEST_F(MirrorCommandsTest, AFailedVolumeOffersReactivateWithoutALinkThatDoesNothing)
{
    CDiskviewVolume* failed = VolumeBlock(L"Failed");
    ASSERT_NE(nullptr, failed);
    ClickBlock(failed);
    ASSERT_TRUE(failed->IsSelected());
    const std::vector<UINT> links = Links();
    EXPECT_TRUE(Holds(links, IDS_LINK_REACTIVATE_VOLUME));
    EXPECT_FALSE(Holds(links, IDS_GROUP_PARTITION));
    EXPECT_FALSE(Holds(links, IDS_GROUP_DISK_ENGINE));
}

TEST_F(MirrorCommandsTest, AfterABreakThePanelNoLongerOffersToBreakTheMirror)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder confirm(IDOK);
    CDiskviewVolume* data = VolumeBlock(L"Data");
    ASSERT_NE(nullptr, data);
    ClickBlock(data);
    ASSERT_TRUE(Holds(Links(), IDS_LINK_BREAK_MIRROR));

    m_frame->PostMessage(WM_COMMAND, ID_MIRROR_BREAK);
    // The mirror is gone once the map shows the data volume as a simple one and reads idle (while
    // the break runs its command is refused as well).
    ASSERT_TRUE(testsupport::PumpUntil(
        [] {
            CDiskviewVolume* now = VolumeBlock(L"Data");
            return now != nullptr && now->GetType() == hvdv::eVolumePart && now->IsSelected()
                && !g_diskView->IsCommandEnabled(hvdv::mask::Cancel)
                && g_diskView->IsCommandEnabled(hvdv::mask::Rescan);
        },
        kFlowTimeoutMs));
    testsupport::PumpMessages();
    // Without another click the panel follows: no link to break a mirror that is no more.
    EXPECT_FALSE(Holds(Links(), IDS_LINK_BREAK_MIRROR));
    EXPECT_FALSE(Holds(Links(), IDS_LINK_REMOVE_MIRROR));
}
