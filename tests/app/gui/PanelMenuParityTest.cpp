// The side panel and the context menu of one target (a drive row or a space) offer the same
// commands: every command the menu offers has its link in the panel, and the panel offers no link
// of the target's that the menu greys or does not hold. The panel's own links (rescan, loading the
// map) belong to no target and stay out of the comparison.
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CTKPTaskPanelGroup.h"
#include "DiskCommandTable.h"
#include "DiskViewOperations.h"
#include "MainWindowFixture.h"
#include "MessagePump.h"
#include "QuonrsIds.h"

namespace {

// A mirror whose second half lies on a disk set offline, a simple volume on that disk, and a
// simple volume with free room beside it on the disk that serves.
const wchar_t kOfflineMemberSet[] = L"volume id=data type=mirrored fs=NTFS label=Data letter=M used=5G\n"
                                    L"volume id=solo type=simple fs=NTFS label=Solo letter=S used=1G\n"
                                    L"volume id=home type=simple fs=NTFS label=Home letter=H used=1G\n"
                                    L"disk number=1 type=dynamic capacity=100G\n"
                                    L"part volume=data start=1M size=20G\n"
                                    L"part volume=home start=21G size=10G\n"
                                    L"disk number=2 type=dynamic capacity=100G state=4\n"
                                    L"part volume=data start=1M size=20G\n"
                                    L"part volume=solo start=21G size=10G\n";

using LinkSet = std::set<UINT>;

// The links of the program's own rows (rescan, loading the map): offered for no target.
bool ProgramsOwnLink(UINT link)
{
    for (const hvdv::CommandRow& row : hvdv::AllCommandRows())
        if (row.link == link && !hvdv::RunsOnView(row))
            return true;
    return false;
}

void CollectOffered(HMENU popup, LinkSet& links)
{
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
        if (HMENU sub = ::GetSubMenu(popup, i)) {
            CollectOffered(sub, links);
            continue;
        }
        const UINT id = ::GetMenuItemID(popup, i);
        if (id == 0 || id == static_cast<UINT>(-1) || (::GetMenuState(popup, i, MF_BYPOSITION) & MF_GRAYED) != 0)
            continue;
        if (const hvdv::CommandRow* row = hvdv::FindCommandRow(id); row != nullptr && row->link != 0)
            links.insert(row->link);
    }
}

std::string Names(const LinkSet& links)
{
    std::ostringstream text;
    for (UINT link : links)
        text << link << " ";
    return text.str();
}

class PanelMenuParityTest : public MainWindowFixture {
protected:
    // The links of the selection's context menu that are not greyed.
    LinkSet MenuOffers()
    {
        LinkSet links;
        HMENU menu = g_diskView->LoadContextMenu();
        if (menu == nullptr)
            return links;
        CollectOffered(::GetSubMenu(menu, 0), links);
        ::DestroyMenu(menu);
        return links;
    }
    // The panel's links for the selection, less the program's own.
    LinkSet PanelOffers()
    {
        testsupport::PumpMessages();
        m_frame->RebuildTaskPanelLinks();
        LinkSet links;
        for (UINT link : LinkIds(m_frame->CommandGroup()))
            if (!ProgramsOwnLink(link))
                links.insert(link);
        return links;
    }
    // Every drive row and every space of the map, each selected in turn.
    void ExpectParityOverEveryTarget(const char* set)
    {
        int targets = 0;
        for (int r = 0; r < g_diskView->RowCount(); ++r) {
            CDiskViewDrive* drive = g_diskView->Row(r);
            g_diskView->SelectDrive(drive->GetId());
            ExpectSameOffers(set, "disk row", r, -1);
            ++targets;
            for (int s = 0; s < drive->FlatSpaceCount(); ++s) {
                CDiskviewPartGui* space = drive->SpaceAt(s);
                if (space == nullptr)
                    continue;
                g_diskView->SelectEntry(space->GetId());
                if (!space->IsSelected())
                    continue; // an extended partition's frame is no target of its own
                ExpectSameOffers(set, "space", r, s);
                ++targets;
            }
        }
        EXPECT_GT(targets, 4) << set;
    }
    void ExpectSameOffers(const char* set, const char* what, int row, int space)
    {
        const LinkSet menu = MenuOffers();
        const LinkSet panel = PanelOffers();
        EXPECT_EQ(menu, panel) << set << ", " << what << " " << row << "/" << space << ": menu " << Names(menu)
                               << "; panel " << Names(panel);
    }
};

} // namespace

TEST_F(PanelMenuParityTest, EveryTargetOfTheBuiltInSetOffersTheSameInThePanelAndItsMenu)
{
    LoadMap();
    ExpectParityOverEveryTarget("built-in set");
}

TEST_F(PanelMenuParityTest, EveryTargetBesideAnOfflineMemberOffersTheSameInThePanelAndItsMenu)
{
    LoadMapOf(kOfflineMemberSet);
    ExpectParityOverEveryTarget("offline member");
    // The mirror's readable half still holds all its data: it is formatted and wiped as before,
    // from its menu as from the panel; the disk that serves offers a new volume in both.
    ClickReportRow(L"Data (M)");
    const LinkSet half = MenuOffers();
    EXPECT_EQ(1u, half.count(IDS_LINK_FORMAT));
    EXPECT_EQ(1u, half.count(IDS_LINK_WIPE_PARTITION));
    EXPECT_EQ(half, PanelOffers());
    g_diskView->SelectDrive(g_diskView->Row(0)->GetId());
    const LinkSet disk = MenuOffers();
    EXPECT_EQ(1u, disk.count(IDS_LINK_NEW_SIMPLE_VOLUME));
    EXPECT_EQ(disk, PanelOffers());
}
