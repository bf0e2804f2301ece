// The side panel's command links in the main window: collected from one look at the map for all
// the command masks, they are the links the application's answers give asked mask by mask,
// whatever is selected and busy; a worker that ends while they are collected leaves the links of
// one moment, and the panel follows the map once the worker has ended. While an operation's
// dialog waits, nothing in the window reads as running.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>
#include "AppCommands.h"
#include "AskingScourSettings.h"
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "DibCanvas.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "ScreenCapture.h"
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

namespace {

const wchar_t* const kRunningWords[] = {L"Wiping", L"Busy with an operation", L"Formatting"};

bool ReadsAsRunning(const std::wstring& text)
{
    for (const wchar_t* word : kRunningWords)
        if (text.find(word) != std::wstring::npos)
            return true;
    return false;
}

// Whether the drive row's header shows its state line in the warning red.
bool HeaderIsRed(CDiskViewDrive* drive)
{
    RECT window = {};
    ::GetWindowRect(drive->GetSafeHwnd(), &window);
    testsupport::DibCanvas canvas(window.right - window.left, window.bottom - window.top);
    testsupport::PrintWindowInto(canvas, drive->GetSafeHwnd());
    const int kHeaderWidth = 100;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < kHeaderWidth && x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) == RGB(255, 0, 0))
                return true;
    return false;
}

} // namespace

// An operation whose dialog or question waits for the user has not started: no status, no
// header, no detail and no list row reads as running, and the side panel offers nothing to
// cancel. Each flow is then cancelled in its dialog.
TEST_F(SidePanelLinksTest, NothingReadsAsRunningWhileAnOperationsDialogWaits)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    AskingScourSettings scour;
    testsupport::MessageBoxRecorder boxes(IDOK);
    auto spaceNamed = [](const wchar_t* title, int disk) -> CDiskviewPartGui* {
        for (int row = 0; row < g_diskView->RowCount(); ++row) {
            CDiskViewDrive* drive = g_diskView->Row(row);
            if (drive->GetNumber() != disk)
                continue;
            for (int flat = 0; flat < drive->FlatSpaceCount(); ++flat) {
                CDiskviewPartGui* space = drive->SpaceAt(flat);
                PartInfo info;
                space->GetInfo(info);
                if (std::wstring(info.m_title) == title)
                    return space;
            }
        }
        return nullptr;
    };
    struct Row {
        const char* what;
        std::function<void()> select;
        UINT command;
    };
    const Row rows[] = {
        {"the wipe-method dialog of Wipe Disk",
         [] {
             g_diskView->SelectDrive(static_cast<DWORD>(-1));
             g_diskView->SelectDrive(g_diskView->Row(0)->GetId());
         },
         ID_DISK_WIPE},
        {"the new-partition wizard", [&] { g_diskView->SelectEntry(spaceNamed(L"Unallocated", 0)->GetId()); },
         ID_NEW_PARTITION},
        {"the drive-letter dialog", [this] { SelectData(); }, ID_PARTITION_CHANGE_LETTER},
        {"the wipe-method dialog of a part of a spanned volume",
         [&] { g_diskView->SelectEntry(spaceNamed(L"Archive (S)", 2)->GetId()); }, ID_VOLUME_WIPE},
    };
    for (const Row& row : rows) {
        row.select();
        m_frame->RebuildTaskPanelLinks();
        m_frame->PostMessage(WM_COMMAND, row.command);
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog) << row.what;
        testsupport::PumpUntil([] { return false; }, 400);

        for (int index = 0; index < g_diskView->RowCount(); ++index) {
            CDiskViewDrive* drive = g_diskView->Row(index);
            hvdv::DriveInfo info;
            drive->GetInfo(info);
            EXPECT_FALSE(ReadsAsRunning(static_cast<LPCWSTR>(info.m_statusText)))
                << row.what << ": " << testing::PrintToString(std::wstring(info.m_statusText));
            EXPECT_FALSE(HeaderIsRed(drive)) << row.what << ": disk " << drive->GetNumber();
            for (int flat = 0; flat < drive->FlatSpaceCount(); ++flat) {
                PartInfo space;
                drive->SpaceAt(flat)->GetInfo(space);
                EXPECT_FALSE(ReadsAsRunning(static_cast<LPCWSTR>(space.m_statusText)))
                    << row.what << ": " << testing::PrintToString(std::wstring(space.m_title)) << " "
                    << testing::PrintToString(std::wstring(space.m_statusText));
            }
        }
        for (const std::wstring& line : Captions(m_frame->DetailsGroup()))
            EXPECT_FALSE(ReadsAsRunning(line)) << row.what << ": " << testing::PrintToString(line);
        EXPECT_FALSE(Holds(Shown(m_frame->CommandGroup()), IDS_LINK_CANCEL_OPERATIONS)) << row.what;

        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, 5000)) << row.what;
        ASSERT_TRUE(WaitIdle()) << row.what;
    }
}
