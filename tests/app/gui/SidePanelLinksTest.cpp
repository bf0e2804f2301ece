// The side panel's command links in the main window: collected from one look at the map for all
// the command masks, they are the links the application's answers give asked mask by mask,
// whatever is selected and busy; a worker that ends while they are collected leaves the links of
// one moment, and the panel follows the map once the worker has ended.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>
#include "AppCommands.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "DiskCommandMasks.h"
#include "MainWindowFixture.h"
#include "MessagePump.h"
#include "QuonrsIds.h"

namespace {

using Links = std::vector<std::pair<UINT, int>>;   // item id, image

Links Shown(CTKPTaskPanelGroup* group)
{
    Links links;
    for (int i = 0; i < group->GetItemCount(); ++i)
        links.emplace_back(group->GetAt(i)->GetID(), group->GetAt(i)->GetIconIndex());
    return links;
}

Links OfTable(const std::vector<TaskPanelLink>& table)
{
    Links links;
    for (const TaskPanelLink& link : table)
        links.emplace_back(link.itemId, link.image);
    return links;
}

bool Holds(const Links& links, UINT id)
{
    return std::any_of(links.begin(), links.end(), [id](const std::pair<UINT, int>& link) { return link.first == id; });
}

CDiskviewPartGui* SpaceWithId(DWORD id)
{
    for (int row = 0; row < g_diskView->RowCount(); ++row) {
        CDiskViewDrive* drive = g_diskView->Row(row);
        for (int flat = 0; flat < drive->FlatSpaceCount(); ++flat)
            if (CDiskviewPartGui* space = drive->SpaceAt(flat); space != nullptr && space->GetId() == id)
                return space;
    }
    return nullptr;
}

class SidePanelLinksTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMap();
        m_data = SpaceWithId(IdOfReportRow(L"Data (D)"));
        ASSERT_NE(nullptr, m_data);
    }
    void TearDown() override
    {
        if (m_data != nullptr && m_data->IsBusyFlag())
            m_data->ResetOperationState();
        MainWindowFixture::TearDown();
    }

    // The links as the application answers each mask alone.
    Links AskedMaskByMask()
    {
        return OfTable(CollectTaskPanelLinks([this](DWORD mask) { return m_app.IsCommandEnabled(mask, true) != FALSE; }));
    }
    void SelectData() { g_diskView->SelectEntry(m_data->GetId()); }
    void SelectNothing() { g_diskView->SelectDrive(static_cast<DWORD>(-1)); }

    CDiskviewPartGui* m_data = nullptr;
};

} // namespace

TEST_F(SidePanelLinksTest, ThePanelShowsTheLinksOfEveryMaskAskedAlone)
{
    struct Row {
        const char* what;
        std::function<void()> set;
        bool rescan, cancel, format;   // links expected among the others
    };
    const Row rows[] = {
        {"nothing selected", [this] { SelectNothing(); }, true, false, false},
        {"a drive selected",
         [this] {
             SelectNothing();
             g_diskView->SelectDrive(g_diskView->Row(1)->GetId());
         },
         true, false, false},
        {"a partition selected", [this] { SelectData(); }, true, false, true},
        {"another partition busy formatting",
         [this] {
             SelectNothing();
             m_data->OperationStart(hvdv::opcode::Format);
         },
         false, false, false},
        {"the selected partition busy formatting",
         [this] {
             SelectData();
             m_data->OperationStart(hvdv::opcode::Format);
         },
         false, true, false},
    };
    for (const Row& row : rows) {
        row.set();
        m_frame->RebuildTaskPanelLinks();
        const Links shown = Shown(m_frame->CommandGroup());
        EXPECT_EQ(AskedMaskByMask(), shown) << row.what;
        EXPECT_EQ(row.rescan, Holds(shown, IDS_LINK_RESCAN_DISKS)) << row.what;
        EXPECT_EQ(row.cancel, Holds(shown, IDS_LINK_CANCEL_OPERATIONS)) << row.what;
        EXPECT_EQ(row.format, Holds(shown, IDS_LINK_FORMAT)) << row.what;
        if (m_data->IsBusyFlag())
            m_data->ResetOperationState();
    }
}

// The worker's end is simulated by leaving the busy state at the moment a given mask is asked:
// the links stay those of the map as it was when the collection looked at it (never the cancel
// link beside the rescan link, which asking each mask of the map anew gave).
TEST_F(SidePanelLinksTest, AWorkerEndingWhileTheLinksAreCollectedLeavesTheLinksOfOneMoment)
{
    SelectData();
    m_data->OperationStart(hvdv::opcode::Format);
    const Links busy = AskedMaskByMask();
    ASSERT_TRUE(Holds(busy, IDS_LINK_CANCEL_OPERATIONS));
    ASSERT_FALSE(Holds(busy, IDS_LINK_RESCAN_DISKS));
    const DWORD moments[] = {0x10000001, hvdv::mask::Cancel, hvdv::mask::Rescan, 0x88000000};
    for (DWORD endAt : moments) {
        m_data->OperationStart(hvdv::opcode::Format);
        const MaskAnswers answers = CommandAnswersNow();
        const Links links = OfTable(CollectTaskPanelLinks([&](DWORD mask) {
            if (mask == endAt)
                m_data->ResetOperationState();
            return answers(mask);
        }));
        EXPECT_EQ(busy, links) << std::hex << endAt;
        EXPECT_FALSE(m_data->IsBusyFlag());
    }
    // The map itself is idle now.
    const Links idle = AskedMaskByMask();
    EXPECT_TRUE(Holds(idle, IDS_LINK_RESCAN_DISKS));
    EXPECT_FALSE(Holds(idle, IDS_LINK_CANCEL_OPERATIONS));
}

// The panel is cleared and refilled while the operation's worker still runs; the worker then
// ends without a word to the panel: the frame, which saw the map busy when it filled the panel,
// looks again until the map is idle and shows its links then.
TEST_F(SidePanelLinksTest, ThePanelFollowsTheMapOnceTheWorkerHasEnded)
{
    SelectData();
    m_data->OperationStart(hvdv::opcode::Format);
    RefreshViews();
    ASSERT_TRUE(testsupport::PumpUntil([this] { return m_frame->CommandGroup()->GetItemCount() > 0; }, 5000));
    const Links whileBusy = Shown(m_frame->CommandGroup());
    EXPECT_TRUE(Holds(whileBusy, IDS_LINK_CANCEL_OPERATIONS));
    EXPECT_FALSE(Holds(whileBusy, IDS_LINK_RESCAN_DISKS));

    m_data->ResetOperationState();
    EXPECT_TRUE(testsupport::PumpUntil(
        [this] { return Holds(Shown(m_frame->CommandGroup()), IDS_LINK_RESCAN_DISKS); }, 5000));
    const Links afterwards = Shown(m_frame->CommandGroup());
    EXPECT_FALSE(Holds(afterwards, IDS_LINK_CANCEL_OPERATIONS));
    EXPECT_EQ(AskedMaskByMask(), afterwards);
}
