// The window halves on their own: drive and space gadgets and the view's worker entry points.
#include "CDiskView.h"
#include "CTKPDefaultTheme.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMouseManager.h"
#include "ModalScript.h"
#include "CDriveGadget.h"
#include "CFrameworkTestHost.h"
#include "CLibConfig.h"
#include "CPartGadget.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "MessageRecorder.h"
#include "ToolkitPopupShell.h"
#include "DiskCommandMasks.h"
#include "MapViewFixture.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testsupport::ExpectedMessage;
using testsupport::kDefProc;
using testsupport::kLParam;
using testsupport::kPosted;
using testsupport::kSent;
using testsupport::kWParam;

// Counts what the row's handlers were asked to do; the messages that asked are recorded apart.
class RecordingRow : public hvdv::CDriveGadget {
public:
    bool IsSelected() override { return false; }
    void Refresh() override { ++refreshes; }
    void OnRightUp(UINT, CPoint) override { ++rightUps; }
    // The placement is counted before the throw, so a failed layout still shows in the count.
    void PlaceSpaces(UINT, int, int) override
    {
        ++placements;
        if (throwInLayout)
            throw std::runtime_error("layout");
    }
    // The menu is loaded only when giveMenu is set. It holds one popup with a single item, and
    // lastMenu keeps its handle so the test can later check that the row destroyed it.
    HMENU LoadContextMenu() override
    {
        if (!giveMenu)
            return nullptr;
        ++menuLoads;
        lastMenu = ::CreateMenu();
        HMENU popup = ::CreatePopupMenu();
        ::AppendMenuW(popup, MF_STRING, kMenuCommand, L"Command");
        ::AppendMenuW(lastMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"Row");
        return lastMenu;
    }
    static const UINT kMenuCommand = 4711;
    int refreshes = 0, rightUps = 0, placements = 0, menuLoads = 0;
    bool throwInLayout = false, giveMenu = false, menuSeenOpen = false;
    HMENU lastMenu = nullptr;
};

class PlainSpace : public hvdv::CPartGadget {};

// A view whose worker holds its run until released.
class HeldView : public CDiskView {
public:
    // Both events are manual-reset and start unsignalled.
    HeldView() : release(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), started(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~HeldView() override
    {
        ::CloseHandle(release);
        ::CloseHandle(started);
    }
    // Run signals started, then blocks until release is set or 10 seconds pass, so the test
    // decides when the worker ends.
    void Run() override
    {
        ::SetEvent(started);
        ::WaitForSingleObject(release, 10000);
    }
    HANDLE release, started;
};

DWORD WINAPI HighlightFromWorker(LPVOID space)
{
    // The level is set from a thread that is not the window's own thread.
    static_cast<PlainSpace*>(space)->SetVeilLevel(hvdv::CFadeAnimation::kHighlightLevel);
    return 0;
}

} // namespace

TEST(DriveGadget, FontsHaveTheConfiguredFaceAndHeights)
{
    RecordingRow row;
    LOGFONTW bold{}, normal{};
    ASSERT_TRUE(::GetObjectW(row.BoldFont(), sizeof(bold), &bold));
    ASSERT_TRUE(::GetObjectW(row.NormalFont(), sizeof(normal), &normal));
    EXPECT_EQ(13, bold.lfHeight);
    EXPECT_EQ(FW_BOLD, bold.lfWeight);
    EXPECT_EQ(12, normal.lfHeight);
    EXPECT_EQ(FW_NORMAL, normal.lfWeight);
    EXPECT_STREQ(hvdv::CLibConfig::Current()->DriveBoldFace(), bold.lfFaceName);
    EXPECT_STREQ(hvdv::CLibConfig::Current()->DriveNormalFace(), normal.lfFaceName);
}

TEST(DriveGadget, NotificationsNeedAWindow)
{
    RecordingRow row;
    // A row with no window and a null row are both ignored: no refresh is counted.
    hvdv::CDriveGadget::NotifyGadget(&row, hvdv::CDriveGadget::kCmdRefresh, false);
    hvdv::CDriveGadget::NotifyGadget(nullptr, hvdv::CDriveGadget::kCmdRefresh, false);
    EXPECT_EQ(0, row.refreshes);

    testsupport::CFrameworkTestHost host(400, 200);
    ASSERT_TRUE(row.CreateRow(&host, CRect(0, 0, 400, 82), 1));
    testsupport::MessageRecorder recorder(row.GetSafeHwnd());
    // Only WM_COMMAND is recorded, so other traffic to the row does not affect the match.
    recorder.RecordOnly({WM_COMMAND});
    hvdv::CDriveGadget::NotifyGadget(&row, hvdv::CDriveGadget::kCmdRefresh, false);
    EXPECT_EQ(1, row.refreshes);
    // Passing true posts the command instead of sending it.
    hvdv::CDriveGadget::NotifyGadget(&row, hvdv::CDriveGadget::kCmdRefresh, true);
    EXPECT_EQ(1, row.refreshes);   // posted: handled when the queue runs
    testsupport::PumpMessages();
    EXPECT_EQ(2, row.refreshes);
    // The row's own command, sent and then posted; nothing goes on to the parent.
    const ExpectedMessage kRefreshes[] = {
        {WM_COMMAND, kSent | kWParam, hvdv::CDriveGadget::kCmdRefresh},
        {WM_COMMAND, kPosted | kWParam, hvdv::CDriveGadget::kCmdRefresh},
    };
    EXPECT_TRUE(recorder.Matches(kRefreshes));
    row.DestroyWindow();
}

TEST(DriveGadget, ARightClickReachesTheRowAndShowsAndFreesItsMenu)
{
    TKPPaintThemes::RegisterDefaultTheme();   // as the program does at start
    ToolkitPopupShell<> shell;                // the menu as the program shows it
    hvdv::CDiskMapShell::Scoped installedShell(shell);
    testsupport::CFrameworkTestHost host(400, 200);
    RecordingRow row;
    row.giveMenu = true;
    ASSERT_TRUE(row.CreateRow(&host, CRect(0, 0, 400, 82), 1));
    host.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(host.GetSafeHwnd());
    row.SetFocus();
    // Focus and foreground are settled and pumped before the right click, so the menu opens in a
    // window that is ready for it.
    testsupport::PumpMessages();
    // Inside the menu's own loop: see it showing, then close it with Esc as its keyboard hook
    // reads it.
    testsupport::ModalScript script;
    // If the script does not finish, the tracked bars are closed so the menu's loop does not keep
    // running.
    script.OnAbort([] { GetThreadMouseManager()->CloseTrackedBars(); });
    script
        .Then("the menu shows", [&row] {
            // The menu is found by its window class, without asking the row.
            HWND menu = ::FindWindowW(L"TKPPopupBar", nullptr);
            row.menuSeenOpen = menu != nullptr && ::IsWindowVisible(menu);
            return row.menuSeenOpen;
        })
        .Then("escape closes it", [] {
            testsupport::HookKey(&CTKPKeyboardManager::KeyboardHookProc, VK_ESCAPE);
            return true;
        });
    testsupport::MessageRecorder recorder(row.GetSafeHwnd());
    recorder.RecordOnly({WM_RBUTTONUP, WM_CONTEXTMENU});
    script.Start();
    ::PostMessageW(row.GetSafeHwnd(), WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
    // The script runs inside the menu's modal loop, and the pump waits up to 15000 for it to
    // finish.
    testsupport::PumpUntil([&script] { return script.Finished(); }, 15000);
    script.Stop();
    testsupport::PumpMessages();
    // An empty TimedOut means every step of the script finished.
    EXPECT_EQ("", script.TimedOut());
    EXPECT_EQ(1, row.rightUps);
    // The button's release itself opens the menu: no context-menu message comes before it.
    const ExpectedMessage kRightClick[] = {{WM_RBUTTONUP, kPosted | kLParam, 0, MAKELPARAM(20, 20)}};
    EXPECT_TRUE(recorder.Matches(kRightClick));
    EXPECT_EQ(1, row.menuLoads);
    EXPECT_TRUE(row.menuSeenOpen);
    ASSERT_NE(nullptr, row.lastMenu);
    EXPECT_FALSE(::IsMenu(row.lastMenu));   // closed without a choice, and destroyed by the row
    row.DestroyWindow();
}

TEST(DriveGadget, AFailedLayoutDoesNotStopTheNextOne)
{
    testsupport::CFrameworkTestHost host(400, 200);
    RecordingRow row;
    ASSERT_TRUE(row.CreateRow(&host, CRect(0, 0, 400, 82), 1));
    testsupport::MessageRecorder recorder(row.GetSafeHwnd());
    recorder.RecordOnly({WM_SIZE});
    row.throwInLayout = true;
    // Resizing the row sends WM_SIZE, which reaches PlaceSpaces, and this time it throws.
    row.MoveWindow(0, 0, 300, 82);
    const int failedPlacements = row.placements;
    // The check is at least one, not exactly one, because a single MoveWindow may lay the row out
    // more than once.
    EXPECT_GE(failedPlacements, 1);
    row.throwInLayout = false;
    row.MoveWindow(0, 0, 350, 82);
    EXPECT_GT(row.placements, failedPlacements);
    // Both sizes reached the row; the failed layout did not stop the second one.
    const ExpectedMessage kSizes[] = {
        {WM_SIZE, kSent | kDefProc | kLParam, 0, MAKELPARAM(300, 82)},
        {WM_SIZE, kSent | kDefProc | kLParam, 0, MAKELPARAM(350, 82)},
    };
    EXPECT_TRUE(recorder.Matches(kSizes));
    CRect client;
    row.GetClientRect(&client);
    EXPECT_EQ(350, client.Width());
    row.DestroyWindow();
}

TEST(PartGadget, PlacedTwiceMovesItsOneWindow)
{
    testsupport::CFrameworkTestHost host(400, 200);
    PlainSpace space;
    // The block has no window until it is placed.
    EXPECT_TRUE(space.HasNoWindow());
    space.Place(&host, CRect(10, 2, 110, 78));
    const HWND first = space.GetSafeHwnd();
    ASSERT_NE(nullptr, first);
    wchar_t name[32] = {};
    ::GetClassNameW(first, name, 32);
    EXPECT_STREQ(L"HvPartGadget", name);
    EXPECT_TRUE(space.GetStyle() & WS_CHILD);
    space.Place(&host, CRect(120, 2, 300, 78));
    EXPECT_EQ(first, space.GetSafeHwnd());
    CRect r;
    space.GetWindowRect(&r);
    // ScreenToClient on a CRect converts both corners, so the rectangle can be compared with the
    // one passed to Place.
    host.ScreenToClient(&r);
    EXPECT_EQ(CRect(120, 2, 300, 78), r);
    ASSERT_NE(nullptr, space.ToolTip());
    space.DestroyWindow();
}

TEST(PartGadget, VeilLevelFromAnotherThreadArrivesThroughTheQueue)
{
    testsupport::CFrameworkTestHost host(400, 200);
    PlainSpace space;
    space.Place(&host, CRect(10, 2, 110, 78));
    HANDLE thread = ::CreateThread(nullptr, 0, HighlightFromWorker, &space, 0, nullptr);
    ::WaitForSingleObject(thread, 5000);
    ::CloseHandle(thread);
    // The worker has finished, but the level is unchanged: the change reaches the block through
    // its message queue, not on the worker.
    EXPECT_EQ(hvdv::CFadeAnimation::kStartLevel, space.VeilLevel());
    EXPECT_TRUE(testsupport::PumpUntil([&] { return space.VeilLevel() == hvdv::CFadeAnimation::kHighlightLevel; }));
    EXPECT_TRUE(space.RepaintNeeded());
    space.DestroyWindow();
}

TEST(DiskViewWorker, AViewCommandWhileTheWorkerRunsIsRefusedWithTheBusyBoxAndThePendingOneStays)
{
    RecordingMapShell shell;
    hvdv::IDiskMapShell* previous = hvdv::CDiskMapShell::Install(&shell);
    // The previous shell is put back when the test ends, however it ends.
    const CScopeExit restore([previous] { hvdv::CDiskMapShell::Install(previous); });
    HeldView view;
    ASSERT_TRUE(view.StartViewCommand(hvdv::mask::NewSpannedVolume));
    // Waiting for started makes sure the worker is inside Run and held before the other commands
    // are tried.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(view.started, 5000));
    // Every command that the map's own worker runs is refused alike, and says why.
    for (DWORD command : {hvdv::mask::AddMirror, hvdv::mask::ExtendVolume, hvdv::mask::ResizeVolume2,
                          hvdv::mask::NewMirroredVolume, hvdv::mask::NewStripedVolume, hvdv::mask::NewRaid5Volume}) {
        // The boxes are cleared for each command, so each refusal must show exactly one box.
        shell.boxes.clear();
        EXPECT_FALSE(view.StartViewCommand(command));
        ASSERT_EQ(1u, shell.boxes.size());
        EXPECT_EQ(static_cast<UINT>(IDS_DRIVE_BUSY), shell.boxes[0].id);
    }
    EXPECT_EQ(hvdv::mask::NewSpannedVolume, view.PendingCommand());
    ::SetEvent(view.release);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !view.IsThreadActive(); }));
    // Once the worker has ended, a new command is accepted and becomes the pending one.
    EXPECT_TRUE(view.StartViewCommand(hvdv::mask::AddMirror));
    EXPECT_EQ(hvdv::mask::AddMirror, view.PendingCommand());
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !view.IsThreadActive(); }));
}
