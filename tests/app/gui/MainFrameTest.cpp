// The main window as the program builds it: the engine-ready timer, the task panel's links and
// details, its click notifications, and the report list's rows, over the real resource library
// and the simulated engine.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "AppCommands.h"
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "NEalControl.h"
#include "AppGuiScratch.h"
#include "MainWindowFixture.h"
#include "CChildFrame.h"
#include "CGraphControl.h"
#include "DriveInfo.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewUnallocated.h"
#include "CMainFrame.h"
#include "CReportView.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "CTrellisApp.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPCustomizeSheet.h"
#include "CTKPImageManager.h"
#include "MessageBoxRecorder.h"
#include "ModalScript.h"
#include "MessagePump.h"
#include "NEal.h"
#include "ResourceLoader.h"
#include "TKPTaskPanelDefs.h"
#include "QuonrsIds.h"
#include "DiskCommandMasks.h"

namespace {

DWORD WINAPI SelectFromWorker(LPVOID)
{
    RefreshReportViewAndSelect(0x00010001);
    return 0;
}

} // namespace

using MainFrameTest = MainWindowFixture;

TEST_F(MainFrameTest, WaitsForTheEngineThenLoadsTheMapOnce)
{
    ASSERT_NE(nullptr, g_diskView);
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
    EXPECT_STREQ(MAKECSTRRESOURCE(IDS_WAITING_FOR_ENGINE), StatusText());
    EXPECT_EQ(0, g_diskView->RowCount());
    EXPECT_EQ(0, m_frame->CommandGroup()->GetItemCount());

    m_app.SetEngineReady(true);
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
    EXPECT_STREQ(L"", StatusText());
    EXPECT_GT(g_diskView->RowCount(), 0);
    // Without a selection: rescan and load links; the details name every drive.
    const auto links = Captions(m_frame->CommandGroup());
    ASSERT_EQ(2u, links.size());
    EXPECT_EQ(std::wstring(MAKECSTRRESOURCE(IDS_LINK_RESCAN_DISKS)), links[0]);
    EXPECT_EQ(std::wstring(MAKECSTRRESOURCE(IDS_LINK_LOAD_DISK_MAP)), links[1]);
    const auto details = Captions(m_frame->DetailsGroup());
    EXPECT_EQ(static_cast<size_t>(g_diskView->RowCount()) * 5u, details.size());
    ASSERT_FALSE(details.empty());
    EXPECT_EQ(L"Disk 0", details[0].substr(0, 6));   // the disks come in disk-number order

    // Once loaded the timer is gone: a stray tick changes nothing.
    const int rows = g_diskView->RowCount();
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId + 1);
    EXPECT_STREQ(L"", StatusText());
    EXPECT_EQ(rows, g_diskView->RowCount());
}

namespace {

// Moves and resizes of the windows of one class while the hook is set (this thread's windows).
struct PaneMoves {
    static HHOOK hook;
    static const wchar_t* className;
    static int count;
    static RECT last;
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && message->message == WM_WINDOWPOSCHANGED) {
            const auto* position = reinterpret_cast<const WINDOWPOS*>(message->lParam);
            wchar_t name[64] = {};
            ::GetClassNameW(message->hwnd, name, 64);
            if (wcscmp(name, className) == 0 && (position->flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE)) {
                ++count;
                ::GetWindowRect(message->hwnd, &last);
            }
        }
        return ::CallNextHookEx(hook, code, wParam, lParam);
    }
};
HHOOK PaneMoves::hook = nullptr;
const wchar_t* PaneMoves::className = L"TKPTaskPanel";
int PaneMoves::count = 0;
RECT PaneMoves::last = {};

// The frame made and shown with the side panel's moves counted.
class FrameLayoutTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        PaneMoves::count = 0;
        PaneMoves::hook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, &PaneMoves::Watch, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(nullptr, PaneMoves::hook);
        MainWindowFixture::SetUp();
        ::UnhookWindowsHookEx(PaneMoves::hook);
        PaneMoves::hook = nullptr;
    }
};

} // namespace

// The frame's bars and panes are laid out once, when all of them are made: the side panel is
// placed once, already below the menu bar and above the status bar (each pass before moved
// and sized every pane again).
TEST_F(FrameLayoutTest, TheFrameIsLaidOutOnceWhenItsBarsAreIn)
{
    EXPECT_EQ(1, PaneMoves::count);
    CTKPCommandBar* menuBar = m_frame->GetCommandBars()->GetMenuBar();
    ASSERT_NE(nullptr, menuBar);
    CRect menu, status;
    menuBar->GetWindowRect(&menu);
    m_frame->StatusBar().GetWindowRect(&status);
    EXPECT_EQ(menu.bottom, PaneMoves::last.top);
    EXPECT_EQ(status.top, PaneMoves::last.bottom);
    EXPECT_GT(PaneMoves::last.right - PaneMoves::last.left, 0);
}

TEST_F(MainFrameTest, PartitionDetailsSkipEmptyTextsAndUseTheVolumeSize)
{
    PartInfo info;
    info.m_title = L"Data (D)";
    info.m_fileSystemText = L"NTFS";
    info.m_sizeText = L"10.00 GB";
    info.m_volumeSizeText = L"30.00 GB";
    info.m_multiPart = 1;
    info.m_freeText = L"";
    info.m_statusText = L"Healthy";
    info.m_size = 10ll << 30;
    info.m_free = 4ll << 30;
    info.m_colour = 0xFF00FF00;
    m_frame->ShowPartitionDetails(info);
    const auto details = Captions(m_frame->DetailsGroup());
    ASSERT_GE(details.size(), 4u);
    EXPECT_EQ(L"Data (D)", details[0]);
    EXPECT_EQ(Formatted(IDS_DETAILS_FILE_SYSTEM, L"NTFS"), details[1]);
    EXPECT_EQ(Formatted(IDS_DETAILS_SIZE, L"30.00 GB"), details[2]);
    EXPECT_EQ(Formatted(IDS_DETAILS_STATUS, L"Healthy"), details[3]);
    EXPECT_TRUE(m_frame->DetailsGroup()->GetAt(0)->IsBold());

    info.m_multiPart = 0;
    m_frame->ShowPartitionDetails(info);
    EXPECT_EQ(Formatted(IDS_DETAILS_SIZE, L"10.00 GB"), Captions(m_frame->DetailsGroup())[2]);
}

TEST_F(MainFrameTest, TaskPanelClicksAreRoutedOnlyForItemClicks)
{
    CTKPTaskPanelGroupItem* unrouted = m_frame->CommandGroup()->AddLinkItem(IDS_GROUP_DISK_ENGINE);
    EXPECT_EQ(1, m_frame->SendMessage(TKPWM_TASKPANEL_NOTIFY, TKPTPN_ITEMCLICK, reinterpret_cast<LPARAM>(unrouted)));
    EXPECT_EQ(1, m_frame->SendMessage(TKPWM_TASKPANEL_NOTIFY, TKPTPN_ITEMCLICK, 0));
    CTKPTaskPanelGroupItem* rescan = m_frame->CommandGroup()->AddLinkItem(IDS_LINK_RESCAN_DISKS);
    EXPECT_EQ(1, m_frame->SendMessage(TKPWM_TASKPANEL_NOTIFY, 2, reinterpret_cast<LPARAM>(rescan)));
    m_app.SetEngineReady(true);
    EXPECT_EQ(0, m_frame->SendMessage(TKPWM_TASKPANEL_NOTIFY, TKPTPN_ITEMCLICK, reinterpret_cast<LPARAM>(rescan)));
    // The rescan loaded the map.
    EXPECT_GT(g_diskView->RowCount(), 0);
}

// The side panel's 44 link images (ids 0 to 43) are the panel's own; the command bars' store,
// which answers for command ids, stays free of them.
TEST_F(MainFrameTest, TheLinkImagesLiveInThePanelsOwnImageManager)
{
    CTKPImageManager* panelImages = m_frame->TaskPanel().GetImageManager();
    ASSERT_NE(&ImageManagerInstance(), panelImages);
    for (UINT id : {0u, 21u, 43u}) {
        EXPECT_NE(nullptr, panelImages->FindIcon(id, 20)) << id;
        EXPECT_FALSE(ImageManagerInstance().HasImage(id)) << id;
    }
    EXPECT_FALSE(panelImages->HasImage(44));
}

TEST_F(MainFrameTest, RefreshViewsClearsBothGroups)
{
    m_frame->CommandGroup()->AddLinkItem(IDS_LINK_RESCAN_DISKS);
    m_frame->DetailsGroup()->AddTextItem(L"x");
    RefreshViews();
    EXPECT_EQ(0, m_frame->CommandGroup()->GetItemCount());
    EXPECT_EQ(0, m_frame->DetailsGroup()->GetItemCount());
}

TEST_F(MainFrameTest, ReportRowsMatchByIdAndVolume)
{
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    PartInfo single;
    single.m_id = 0x00010005;
    single.m_title = L"single";
    PartInfo part;
    part.m_id = 0x00020007;
    part.m_multiPart = 1;
    part.m_volumeUnique = 0x00030000;
    part.m_title = L"volume";
    report->AddRowIfMissing(single);
    report->AddRowIfMissing(part);
    PartInfo otherPart = part;
    otherPart.m_id = 0x00030009;  // another part of the same volume: no second row
    report->AddRowIfMissing(otherPart);
    EXPECT_EQ(2, report->GetListCtrl().GetItemCount());

    // Updates take exact ids only.
    PartInfo renamed = part;
    renamed.m_title = L"renamed";
    report->UpdateRowsById(0x00030009, renamed);
    EXPECT_STREQ(L"volume", report->GetListCtrl().GetItemText(report->FindRow(part.m_id), 1));
    report->UpdateRowsById(part.m_id, renamed);
    EXPECT_STREQ(L"renamed", report->GetListCtrl().GetItemText(report->FindRow(part.m_id), 1));

    report->SelectRowById(0x00030001);
    EXPECT_EQ(report->FindRow(part.m_id), report->GetListCtrl().GetSelectionMark());
    report->SelectRowById(0x7FFF0000);  // nobody's: the selection goes
    EXPECT_EQ(-1, report->GetListCtrl().GetSelectionMark());
    EXPECT_EQ(0, report->GetListCtrl().GetSelectedCount());

    report->RemoveRowById(single.m_id);
    EXPECT_EQ(1, report->GetListCtrl().GetItemCount());
    EXPECT_EQ(-1, report->FindRow(single.m_id));
}

TEST_F(MainFrameTest, SelectionFromAnotherThreadArrivesPosted)
{
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    PartInfo info;
    info.m_id = 0x00010001;
    report->AddRowIfMissing(info);
    HANDLE thread = ::CreateThread(nullptr, 0, &SelectFromWorker, nullptr, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    ::WaitForSingleObject(thread, 5000);
    ::CloseHandle(thread);
    EXPECT_EQ(-1, report->GetListCtrl().GetSelectionMark());  // not yet: posted
    testsupport::PumpMessages();
    EXPECT_EQ(0, report->GetListCtrl().GetSelectionMark());
}

namespace {


const wchar_t kPlacementTestKey[] = L"HalvarMainFrameTest";

bool PlacementSaved()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest\\Halvar Calder\\Settings", 0, KEY_READ,
                        &key) != ERROR_SUCCESS)
        return false;
    const bool found = ::RegQueryValueExW(key, L"Placement", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    return found;
}

} // namespace

TEST_F(MainFrameTest, ClosingAsksWhileNothingCanRescanAndARefusalSavesNothing)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
    m_app.SetRegistryKey(kPlacementTestKey);
    HWND window = m_frame->GetSafeHwnd();
    {
        // The engine is not ready, so no rescan is possible: the question comes.
        testsupport::MessageBoxRecorder cancel(IDCANCEL);
        m_frame->SendMessage(WM_CLOSE);
        ASSERT_EQ(1u, cancel.Count());
        EXPECT_EQ(std::wstring(MAKECSTRRESOURCE(IDS_CLOSE_WHILE_PENDING)), cancel.Texts()[0]);
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION), cancel.Types()[0]);
    }
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_FALSE(PlacementSaved());
    {
        testsupport::MessageBoxRecorder ok(IDOK);
        m_frame->SendMessage(WM_CLOSE);
        EXPECT_EQ(1u, ok.Count());
    }
    testsupport::PumpMessages();
    EXPECT_FALSE(::IsWindow(window));
    m_frame = nullptr;
    EXPECT_TRUE(PlacementSaved());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
}

namespace {

// Counts the frame's layout passes while it lives: each pass asks every bar for its place with
// WM_SIZEPARENT, the status bar among them.
class LayoutPasses {
public:
    explicit LayoutPasses(HWND statusBar)
    {
        s_bar = statusBar;
        s_count = 0;
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &Watch, nullptr, ::GetCurrentThreadId());
    }
    ~LayoutPasses()
    {
        ::UnhookWindowsHookEx(m_hook);
        s_bar = nullptr;
    }
    LayoutPasses(const LayoutPasses&) = delete;
    LayoutPasses& operator=(const LayoutPasses&) = delete;
    int Count() const { return s_count; }

private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->hwnd == s_bar && message->message == WM_SIZEPARENT)
            ++s_count;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static HWND s_bar;
    static int s_count;
    HHOOK m_hook = nullptr;
};
HWND LayoutPasses::s_bar = nullptr;
int LayoutPasses::s_count = 0;

// The frame made and not yet shown, as the program has it before ActivateFrame; no placement saved.
class FrameShowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        m_showFrame = false;
        MainWindowFixture::SetUp();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
        m_app.SetRegistryKey(kPlacementTestKey);
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
    }
    void ExpectLaidOutAtANewSize(int showCommand)
    {
        CRect made;
        m_frame->GetClientRect(&made);
        int passes = -1;
        {
            LayoutPasses counted(m_frame->StatusBar().GetSafeHwnd());
            m_frame->ActivateFrame(showCommand);
            passes = counted.Count();
        }
        EXPECT_GE(passes, 1);
        CRect shown;
        m_frame->GetClientRect(&shown);
        ASSERT_NE(made.Size(), shown.Size());
        EXPECT_EQ(shown.bottom, StatusBarPlace().bottom);
        EXPECT_EQ(shown.right, StatusBarPlace().right);
    }
    // The status bar's rectangle in the frame's client coordinates.
    CRect StatusBarPlace()
    {
        CRect place;
        m_frame->StatusBar().GetWindowRect(&place);
        m_frame->ScreenToClient(&place);
        return place;
    }
};

} // namespace

// The frame is laid out at the end of its creation; its first showing sends WM_SIZE with the
// same client size, and a pass then would ask every bar again and move nothing.
TEST_F(FrameShowTest, ShowingTheFrameAtTheSizeItWasMadeWithLaysItOutNoMore)
{
    ASSERT_FALSE(m_frame->IsWindowVisible());
    CRect made;
    m_frame->GetClientRect(&made);
    const CRect statusMade = StatusBarPlace();
    int passes = -1;
    {
        LayoutPasses counted(m_frame->StatusBar().GetSafeHwnd());
        m_frame->ActivateFrame(-1);
        passes = counted.Count();
    }
    EXPECT_EQ(0, passes);
    EXPECT_TRUE(m_frame->IsWindowVisible());
    CRect shown;
    m_frame->GetClientRect(&shown);
    EXPECT_EQ(made.Size(), shown.Size());
    EXPECT_EQ(statusMade, StatusBarPlace());
    EXPECT_EQ(shown.bottom, StatusBarPlace().bottom);
}

// A showing that changes the frame's size is still laid out: the status bar ends at the new
// bottom, whether the size comes from the showing itself or from the saved placement after it.
TEST_F(FrameShowTest, ShowingTheFrameMaximisedLaysItOutAtThatSize)
{
    ExpectLaidOutAtANewSize(SW_SHOWMAXIMIZED);
}

TEST_F(FrameShowTest, ShowingTheFrameAtASavedSizeLaysItOutAtThatSize)
{
    m_app.WriteProfileString(L"Settings", L"Placement", L"0,1,-1,-1,-1,-1,20,20,620,470");
    ExpectLaidOutAtANewSize(-1);
}

TEST_F(MainFrameTest, ClosingWhenIdleAndReadyAsksNothing)
{
    m_app.SetEngineReady(true);
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
    HWND window = m_frame->GetSafeHwnd();
    testsupport::MessageBoxRecorder cancel(IDCANCEL);
    m_frame->SendMessage(WM_CLOSE);
    testsupport::PumpMessages();
    EXPECT_EQ(0u, cancel.Count());
    EXPECT_FALSE(::IsWindow(window));
    m_frame = nullptr;
}


TEST_F(MainFrameTest, FormatFromTheMenuRunsThroughTheDialogAndABusyDriveRefusesASecondCommand)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    m_app.SetEngineReady(true);
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
    // A volume without open files: one that has them is never formatted.
    const DWORD data = IdOfReportRow(L"Media (E)");
    ASSERT_NE(0u, data);
    g_diskView->SelectEntry(data);
    ASSERT_TRUE(m_app.IsCommandEnabled(hvdv::mask::Format));

    FormatLatch latch;
    NEalControl::ClearCallLog();
    // The menu's Format command, as the frame receives it.
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_FORMAT);
    // The format dialog, then whatever the flow confirms with, each answered OK.
    std::vector<std::wstring> captions;
    while (!latch.Reached() && captions.size() < 4) {
        HWND dialog = WaitForWorkerDialog();
        if (dialog == nullptr)
            break;
        wchar_t caption[128] = {};
        ::GetWindowTextW(dialog, caption, 128);
        captions.push_back(caption);
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, 5000);
    }
    ASSERT_TRUE(latch.WaitHeld()) << captions.size();
    ASSERT_FALSE(captions.empty());

    // While the drive formats, the menu's Format is greyed (the frame does not run it) and the
    // side panel's Format link, which nothing greys, is refused with the drive-busy box.
    {
        testsupport::MessageBoxRecorder ok(IDOK);
        m_frame->SendMessage(WM_COMMAND, ID_PARTITION_FORMAT);
        EXPECT_EQ(0u, ok.Count());
        CTKPTaskPanelGroupItem* link = m_frame->CommandGroup()->AddLinkItem(IDS_LINK_FORMAT);
        m_frame->SendMessage(TKPWM_TASKPANEL_NOTIFY, TKPTPN_ITEMCLICK, reinterpret_cast<LPARAM>(link));
        ASSERT_EQ(1u, ok.Count());
        EXPECT_EQ(std::wstring(MAKECSTRRESOURCE(IDS_DRIVE_BUSY)), ok.Texts()[0]);
    }
    latch.Release();
    const bool done = testsupport::PumpUntil([] { return !g_diskView->IsCommandEnabled(hvdv::mask::Cancel); }, 20000);
    NEalControl::SetStepHook(nullptr, nullptr);
    EXPECT_TRUE(done);
    int formats = 0;
    for (const auto& call : NEalControl::CallLog())
        formats += call.method == L"Format" ? 1 : 0;
    EXPECT_EQ(1, formats);
}

TEST_F(MainFrameTest, CustomizeOpensTheSheetOnceAndItsCancelEndsIt)
{
    testsupport::ModalScript script;
    HWND sheet = nullptr;
    script.OnAbort([&sheet] {
        if (sheet != nullptr)
            ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    script
        .Then("the sheet shows", [&sheet] {
            if (!CTKPCustomizeSheet::IsOpen())
                return false;
            sheet = FindProcessDialog();
            return sheet != nullptr;
        })
        .Then("a second customize opens nothing more", [this, &sheet] {
            m_frame->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE);
            EXPECT_EQ(sheet, FindProcessDialog());
            return true;
        })
        .Then("cancel ends it", [&sheet] {
            ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
    script.Start();
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE);
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    EXPECT_FALSE(CTKPCustomizeSheet::IsOpen());
    EXPECT_FALSE(::IsWindow(sheet));
}

TEST_F(MainFrameTest, TheDrivesMenuCarriesTheSelectionsCommandsOrADisabledEntry)
{
    m_app.SetEngineReady(true);
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
    CTKPCommandBar* menuBar = m_frame->GetCommandBars()->GetMenuBar();
    ASSERT_NE(nullptr, menuBar);
    CTKPCommandBar* drives = menuBar->GetControls()->GetControlAt(1)->GetCommandBar();
    ASSERT_NE(nullptr, drives);
    const int before = drives->GetControls()->GetCount();
    // The entry reads the same, mnemonic included, whether it is grey or carries the commands.
    ASSERT_GT(before, 1);
    const CString greyCaption = drives->GetControls()->GetControlAt(1)->GetCaption();
    EXPECT_NE(-1, greyCaption.Find(L'&'));

    g_diskView->SelectEntry(IdOfReportRow(L"Data (D)"));
    m_frame->RefreshDrivesPopup();
    m_frame->RefreshDrivesPopup();  // a second refresh replaces the entry, it does not add one
    CTKPControls* controls = drives->GetControls();
    ASSERT_GT(controls->GetCount(), 1);
    EXPECT_LE(controls->GetCount(), before + 1);
    CTKPControl* entry = controls->GetControlAt(1);
    EXPECT_STREQ(MAKECSTRRESOURCE(IDS_SELECTED_DRIVE_MENU), entry->GetCaption());
    EXPECT_STREQ(greyCaption, entry->GetCaption());
    ASSERT_NE(nullptr, entry->GetCommandBar());
    EXPECT_GT(entry->GetCommandBar()->GetControls()->GetCount(), 0);

    g_diskView->SelectDrive(static_cast<DWORD>(-1));
    m_frame->RefreshDrivesPopup();
    entry = drives->GetControls()->GetControlAt(1);
    EXPECT_FALSE(entry->GetEnabled());
    if (entry->GetCommandBar() != nullptr)
        EXPECT_EQ(0, entry->GetCommandBar()->GetControls()->GetCount());
}

TEST_F(MainFrameTest, ClosingWhileAFormatRunsAsksAndCancelKeepsItRunning)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    m_app.SetEngineReady(true);
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
    g_diskView->SelectEntry(IdOfReportRow(L"Media (E)"));
    FormatLatch latch;
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_FORMAT);
    // The format dialog and what the flow confirms with, each answered OK.
    for (int answered = 0; answered < 4 && !latch.Reached(); ++answered) {
        HWND dialog = WaitForWorkerDialog();
        if (dialog == nullptr)
            break;
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, 5000);
    }
    ASSERT_TRUE(latch.WaitHeld());
    {
        // An operation can be cancelled: closing asks whether to close while it is pending, and
        // Cancel keeps the window.
        testsupport::MessageBoxRecorder cancel(IDCANCEL);
        m_frame->SendMessage(WM_CLOSE);
        ASSERT_EQ(1u, cancel.Count());
        EXPECT_EQ(std::wstring(MAKECSTRRESOURCE(IDS_CLOSE_WHILE_PENDING)), cancel.Texts()[0]);
    }
    EXPECT_TRUE(::IsWindow(m_frame->GetSafeHwnd()));
    latch.Release();
    EXPECT_TRUE(testsupport::PumpUntil([] { return !g_diskView->IsCommandEnabled(hvdv::mask::Cancel); }, 20000));
    NEalControl::SetStepHook(nullptr, nullptr);
}

// The report view goes while a worker is held in its format (as at shutdown, when the frame's
// windows go before the workers end): the rows the worker changes when it goes on find no view.
TEST_F(MainFrameTest, RowsAWorkerChangesAfterTheReportViewWentFindNoView)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    LoadMap();
    g_diskView->SelectEntry(IdOfReportRow(L"Media (E)"));
    FormatLatch latch;
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_FORMAT);
    for (int answered = 0; answered < 4 && !latch.Reached(); ++answered) {
        HWND dialog = WaitForWorkerDialog();
        if (dialog == nullptr)
            break;
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, 5000);
    }
    ASSERT_TRUE(latch.WaitHeld());
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    const HWND reportWindow = report->GetSafeHwnd();
    report->DestroyWindow();  // the view deletes itself with its window
    ASSERT_FALSE(::IsWindow(reportWindow));
    EXPECT_EQ(nullptr, g_reportView);
    EXPECT_FALSE(m_shell.HasReportList());

    latch.Release();
    EXPECT_TRUE(testsupport::PumpUntil([] { return !g_diskView->IsCommandEnabled(hvdv::mask::Cancel); }, 20000));
    testsupport::PumpMessages();
    EXPECT_EQ(nullptr, g_reportView);
    // The worker's own thread may change rows too once the view is gone.
    HANDLE worker = ::CreateThread(
        nullptr, 0,
        [](LPVOID) WINAPI -> DWORD {
            RemoveReportRowById(0x00010001);
            RefreshReportViewAndSelect(0x00010001);
            ChangeReportRows([](CReportView& view) { view.DeleteAllRows(); });
            return 0;
        },
        nullptr, 0, nullptr);
    ASSERT_NE(nullptr, worker);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(worker, 5000));
    ::CloseHandle(worker);
    NEalControl::SetStepHook(nullptr, nullptr);
}

namespace {

// Holds the report view's destruction at the step the frame's closing reaches it: the view has
// handled WM_DESTROY, its window is still there. A worker then changes report rows, and this
// thread handles what the worker sends it until the worker has ended.
struct HeldReportDestroy {
    CAppDiskMapShell* shell = nullptr;
    PartInfo info;
    WNDPROC viewProc = nullptr;
    bool workerEnded = false;
    int rowsAfter = -1;
};
HeldReportDestroy* g_heldDestroy = nullptr;

LRESULT CALLBACK HoldingReportProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HeldReportDestroy* held = g_heldDestroy;
    const LRESULT result = ::CallWindowProcW(held->viewProc, hwnd, message, wParam, lParam);
    if (message != WM_DESTROY)
        return result;
    HANDLE worker = ::CreateThread(
        nullptr, 0,
        [](LPVOID param) WINAPI -> DWORD {
            auto* h = static_cast<HeldReportDestroy*>(param);
            h->shell->AddReportRowIfMissing(h->info);
            h->shell->UpdateReportRows(h->info.m_id, h->info);
            return 0;
        },
        held, 0, nullptr);
    while (::MsgWaitForMultipleObjects(1, &worker, FALSE, 5000, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    held->workerEnded = ::WaitForSingleObject(worker, 0) == WAIT_OBJECT_0;
    ::CloseHandle(worker);
    held->rowsAfter = static_cast<int>(::SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0));
    return result;
}

} // namespace

// The report view goes (as the frame's windows go at shutdown) and a worker hands report rows
// while its window is still being destroyed: the rows find no view, none is added to the list
// that has let its rows go.
TEST_F(MainFrameTest, RowsAWorkerHandsWhileTheReportViewGoesFindNoView)
{
    LoadMap();
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    ASSERT_TRUE(testsupport::PumpUntil([report] { return report->GetListCtrl().GetItemCount() > 0; }, 5000));
    HeldReportDestroy held;
    held.shell = &m_shell;
    ASSERT_NE(nullptr, report->RowRecord(0));
    held.info = *report->RowRecord(0);
    g_heldDestroy = &held;
    const HWND reportWindow = report->GetSafeHwnd();
    held.viewProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(reportWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HoldingReportProc)));
    report->DestroyWindow(); // the view deletes itself with its window
    g_heldDestroy = nullptr;
    EXPECT_TRUE(held.workerEnded);
    EXPECT_EQ(0, held.rowsAfter) << "a row came into the list of a view that was going";
    EXPECT_EQ(nullptr, g_reportView);
}

TEST_F(MainFrameTest, SizeColumnsSortByMiBWhateverTheUnitTexts)
{
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    PartInfo large;
    large.m_id = 0x00010001;
    large.m_size = 2048ll << 20;
    large.m_sizeText = L"2.00 GB";  // before "1536 MB" as text or as a number read from the text
    PartInfo small;
    small.m_id = 0x00010002;
    small.m_size = 1536ll << 20;
    small.m_sizeText = L"1536 MB";
    report->AddRowIfMissing(large);
    report->AddRowIfMissing(small);
    report->SetSortColumn(6, TRUE);
    report->SortByCurrentColumn();
    EXPECT_EQ(0, report->FindRow(small.m_id));
    EXPECT_EQ(1, report->FindRow(large.m_id));
    report->SetSortColumn(6, FALSE);
    report->SortByCurrentColumn();
    EXPECT_EQ(0, report->FindRow(large.m_id));
    EXPECT_EQ(1, report->FindRow(small.m_id));
}

namespace {

// Records which properties the map asked to show, from whichever thread it asks.
class PropertiesRecorder : public hvdv::CDiskMapDialogs {
public:
    void ShowDriveProperties(const hvdv::DrivePropertiesRequest&) override { Note(L"drive"); }
    void ShowVolumeProperties(const hvdv::VolumePropertiesRequest&) override { Note(L"volume"); }
    std::vector<std::wstring> Shown()
    {
        CSingleLock lock(&m_lock, TRUE);
        return m_shown;
    }

private:
    void Note(const wchar_t* what)
    {
        CSingleLock lock(&m_lock, TRUE);
        m_shown.push_back(what);
    }
    CCriticalSection m_lock;
    std::vector<std::wstring> m_shown;
};

} // namespace

TEST_F(MainFrameTest, PropertiesLinkShowsTheSelectionsPropertiesAndTheLoadLinkLoadsTheMap)
{
    // The load-disk-map link loads the map directly, before anything else did.
    m_app.SetEngineReady(true);
    ASSERT_EQ(0, g_diskView->RowCount());
    CTKPTaskPanelGroupItem* load = m_frame->CommandGroup()->AddLinkItem(IDS_LINK_LOAD_DISK_MAP);
    EXPECT_EQ(0, m_frame->SendMessage(TKPWM_TASKPANEL_NOTIFY, TKPTPN_ITEMCLICK, reinterpret_cast<LPARAM>(load)));
    EXPECT_GT(g_diskView->RowCount(), 0);

    // The properties link shows the drive properties and then the volume properties: whichever
    // of the two the selection has.
    struct Row {
        bool drive;  // the drive row selected, else the data partition
        const wchar_t* shown;
    };
    static const Row rows[] = {{false, L"volume"}, {true, L"drive"}};
    for (const Row& row : rows) {
        PropertiesRecorder dialogs;
        hvdv::CDiskMapDialogs::Scoped scope(dialogs);
        if (row.drive)
            g_diskView->SelectDrive(g_diskView->Row(0)->GetId());
        else
            g_diskView->SelectEntry(IdOfReportRow(L"Data (D)"));
        CTKPTaskPanelGroupItem* properties = m_frame->CommandGroup()->AddLinkItem(IDS_LINK_PROPERTIES);
        EXPECT_EQ(0, m_frame->SendMessage(TKPWM_TASKPANEL_NOTIFY, TKPTPN_ITEMCLICK,
                                          reinterpret_cast<LPARAM>(properties)));
        testsupport::PumpUntil([&dialogs] { return !dialogs.Shown().empty(); }, 3000);
        testsupport::PumpMessages();
        EXPECT_EQ(std::vector<std::wstring>{row.shown}, dialogs.Shown()) << row.drive;
    }
}

TEST_F(MainFrameTest, EnablingFollowsTheMapOnceTheEngineIsReadyAndNeverAsks)
{
    using namespace hvdv::mask;
    const DWORD masks[] = {Cancel, Rescan, Delete, Format, SetActive, NewPartition, DriveProperties, VolumeProperties};
    testsupport::MessageBoxRecorder boxes(IDOK);
    // Not ready: nothing, not even the engine-ready mask, and the map is not asked.
    EXPECT_FALSE(m_app.IsCommandEnabled(hvdv::mask::EngineReady));
    for (DWORD mask : masks)
        EXPECT_FALSE(m_app.IsCommandEnabled(mask)) << std::hex << mask;
    LoadMap();
    struct Row {
        const wchar_t* selection;  // report row title, or null for none
    };
    static const Row rows[] = {{nullptr}, {L"Data (D)"}, {L"Windows (C)"}};
    int enabledSeen = 0;
    for (const Row& row : rows) {
        if (row.selection != nullptr)
            g_diskView->SelectEntry(IdOfReportRow(row.selection));
        else
            g_diskView->SelectDrive(static_cast<DWORD>(-1));
        EXPECT_TRUE(m_app.IsCommandEnabled(hvdv::mask::EngineReady));
        // Every other mask is the map's answer.
        for (DWORD mask : masks) {
            const BOOL expected = g_diskView->IsCommandEnabled(mask) ? TRUE : FALSE;
            EXPECT_EQ(expected, m_app.IsCommandEnabled(mask)) << std::hex << mask;
            enabledSeen += expected;
        }
    }
    EXPECT_GT(enabledSeen, 0);
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(MainFrameTest, AnEngineThatNeverComesClosesTheWindowWithoutTheExitQuestion)
{
    // Whatever the user would answer to a question: the window must still go.
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    HWND window = m_frame->GetSafeHwnd();
    // The frame's own timer may already have ticked while the fixture pumped (100 ms a tick on a
    // loaded machine): stop it, so only the ticks below count. The exact thousandth tick is the
    // wait rule's own table test; here the window gives up within a thousand ticks.
    ::KillTimer(window, CMainFrame::kEngineTimerId);
    const int kTicksToGiveUp = 1000;
    int sent = 0;
    while (sent < kTicksToGiveUp && boxes.Count() == 0) {
        m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
        ++sent;
        if (boxes.Count() == 0)
            ASSERT_STREQ(MAKECSTRRESOURCE(IDS_WAITING_FOR_ENGINE), StatusText()) << "tick " << sent;
    }
    ASSERT_EQ(1u, boxes.Count()) << "no notice after " << sent << " ticks";
    EXPECT_EQ(std::wstring(MAKECSTRRESOURCE(IDS_ENGINE_START_TIMEOUT)), boxes.Texts()[0]);
    testsupport::PumpMessages();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(1u, boxes.Count());  // no exit question after the notice
    m_frame = nullptr;
}

namespace {

struct Slice {
    float value;
    DWORD colour;
    DWORD edge;
    bool operator==(const Slice& other) const
    {
        return value == other.value && colour == other.colour && edge == other.edge;
    }
};

std::vector<Slice> ChartSlices(CMainFrame& frame)
{
    std::vector<Slice> slices;
    auto* chart = dynamic_cast<CGraphControl*>(CWnd::FromHandlePermanent(frame.TaskPanel().GetDlgItem(1)->GetSafeHwnd()));
    if (chart == nullptr)
        return slices;
    for (int i = 0; i < chart->Items().GetCount(); ++i) {
        const CGraphItem* item = chart->Items().GetAt(i);
        slices.push_back({item->m_value, item->m_topColor, item->m_sideColor});
    }
    return slices;
}

} // namespace

TEST_F(MainFrameTest, DiskAndPartitionDetailsWithTheirCharts)
{
    hvdv::DriveInfo drive;
    drive.m_title = L"Disk 7";
    drive.m_sizeText = L"";  // an empty size text leaves its line out
    drive.m_kindText = L"Basic";
    drive.m_statusText = L"Online";
    drive.m_size = 1000;
    drive.m_free = 250;
    m_frame->ShowDiskDetails(drive);
    const std::vector<std::wstring> diskLines
        = {L"Disk 7", Formatted(IDS_DETAILS_TYPE, L"Basic"), Formatted(IDS_DETAILS_STATUS, L"Online"), L"", L" "};
    auto lines = Captions(m_frame->DetailsGroup());
    ASSERT_EQ(diskLines.size() + 1, lines.size());  // and the chart
    lines.pop_back();
    EXPECT_EQ(diskLines, lines);
    EXPECT_TRUE(m_frame->DetailsGroup()->GetAt(0)->IsBold());
    EXPECT_EQ((std::vector<Slice>{{750.0f, 0x7FA52A2A, 0xFFF5F5F5}, {1.0f, 0xFF3882B4, 0xFFFFFFFF}}),
              ChartSlices(*m_frame));

    // With its size text the drive gets the size line; a drive of no size gets no chart.
    drive.m_sizeText = L"1000 bytes";
    drive.m_size = 0;
    m_frame->ShowDiskDetails(drive);
    EXPECT_EQ((std::vector<std::wstring>{L"Disk 7", Formatted(IDS_DETAILS_DRIVE_SIZE, L"1000 bytes"),
                                         Formatted(IDS_DETAILS_TYPE, L"Basic"),
                                         Formatted(IDS_DETAILS_STATUS, L"Online"), L""}),
              Captions(m_frame->DetailsGroup()));

    PartInfo part;
    part.m_title = L"Data (D)";
    part.m_size = 400;
    part.m_free = 100;
    part.m_colour = 0xFF00AA00;
    m_frame->ShowPartitionDetails(part);
    EXPECT_EQ((std::vector<Slice>{{300.0f, 0xFFA52A2A, 0xFFF5F5F5}, {1.0f, 0xFF00AA00, 0xFFF5F5F5}}),
              ChartSlices(*m_frame));
    // Every text empty: the name, the blank line and the chart only.
    EXPECT_EQ(3, m_frame->DetailsGroup()->GetItemCount());
}

TEST_F(MainFrameTest, ColumnsAreFittedOnAFirstStartAndRestoredOnLaterOnes)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
    m_app.SetRegistryKey(kPlacementTestKey);
    LoadMap();  // no placement saved yet: a first start, the columns are fitted
    ASSERT_NE(nullptr, g_childFrame);
    CListCtrl& list = g_reportView->GetListCtrl();
    const int kColumns = 9;
    std::vector<int> fitted;
    for (int column = 0; column < kColumns; ++column)
        fitted.push_back(list.GetColumnWidth(column));

    // A later start: the placement exists and the saved widths come back.
    std::vector<int> saved;
    for (int column = 0; column < kColumns; ++column) {
        saved.push_back(40 + column);
        list.SetColumnWidth(column, saved.back());
    }
    g_reportView->SaveColumnWidths();
    m_app.WriteProfileString(L"Settings", L"Placement", L"0,1,0,0,0,0,10,10,700,500");
    for (int column = 0; column < kColumns; ++column)
        list.SetColumnWidth(column, 10);
    g_childFrame->RestoreColumns();
    std::vector<int> restored;
    for (int column = 0; column < kColumns; ++column)
        restored.push_back(list.GetColumnWidth(column));
    EXPECT_EQ(saved, restored);

    // Without a placement it is a first start again: fitted, whatever was saved.
    m_app.WriteProfileString(L"Settings", L"Placement", L"");
    g_childFrame->RestoreColumns();
    std::vector<int> again;
    for (int column = 0; column < kColumns; ++column)
        again.push_back(list.GetColumnWidth(column));
    EXPECT_EQ(fitted, again);
    EXPECT_NE(saved, again);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
}

// Widths saved before the list had its last columns (an older version's text): the columns the
// text names get their widths, the others keep the widths they are made with, never 0.
TEST_F(MainFrameTest, ColumnsTheSavedWidthsDoNotNameKeepTheirOwnWidths)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
    m_app.SetRegistryKey(kPlacementTestKey);
    m_app.WriteProfileString(L"Settings", L"Placement", L"0,1,0,0,0,0,10,10,700,500");
    m_app.WriteProfileString(L"Settings", L"Column Info", L"41,42,43,");
    LoadMap();
    ASSERT_NE(nullptr, g_reportView);
    CListCtrl& list = g_reportView->GetListCtrl();
    const int kColumns = 9;
    for (int column = 0; column < kColumns; ++column) {
        if (column < 3)
            EXPECT_EQ(41 + column, list.GetColumnWidth(column)) << column;
        else
            EXPECT_GT(list.GetColumnWidth(column), 0) << column;
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
}

TEST_F(MainFrameTest, APartOfAVolumeSortsByTheWholeVolumesSizeItShows)
{
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    // A 200 GB spanned volume whose part on this disk is 60 GB, beside 80 GB and 100 GB partitions.
    PartInfo span;
    span.m_id = 0x00030001;
    span.m_multiPart = 1;
    span.m_volumeUnique = 0x00030000;
    span.m_size = 60ll << 30;
    span.m_free = 10ll << 30;
    span.m_volumeSize = 200ll << 30;
    span.m_volumeFree = 150ll << 30;
    span.m_volumeSizeText = L"200.00 GB";
    span.m_volumeFreeText = L"150.00 GB";
    PartInfo eighty;
    eighty.m_id = 0x00010001;
    eighty.m_size = 80ll << 30;
    eighty.m_free = 20ll << 30;
    PartInfo hundred;
    hundred.m_id = 0x00010002;
    hundred.m_size = 100ll << 30;
    hundred.m_free = 30ll << 30;
    for (const PartInfo* info : {&span, &eighty, &hundred})
        report->AddRowIfMissing(*info);
    for (int column : {6, 7}) {
        report->SetSortColumn(column, TRUE);
        report->SortByCurrentColumn();
        EXPECT_EQ(0, report->FindRow(eighty.m_id)) << column;
        EXPECT_EQ(1, report->FindRow(hundred.m_id)) << column;
        EXPECT_EQ(2, report->FindRow(span.m_id)) << column;
    }
}

TEST_F(MainFrameTest, TheDetailsTitleIsBoldAndUnderlinedItsLinesAreNot)
{
    PartInfo part;
    part.m_title = L"Data (D)";
    part.m_fileSystemText = L"NTFS";
    m_frame->ShowPartitionDetails(part);
    CTKPTaskPanelGroup* details = m_frame->DetailsGroup();
    ASSERT_LE(2, details->GetItemCount());
    struct Row {
        int item;
        LONG weight;
        BYTE underline;
    };
    const Row rows[] = {{0, FW_BOLD, TRUE}, {1, FW_NORMAL, FALSE}};
    for (const Row& row : rows) {
        CFont* font = details->GetAt(row.item)->GetItemFont();
        ASSERT_NE(nullptr, font) << row.item;
        LOGFONTW face = {};
        ASSERT_NE(0, ::GetObjectW(font->GetSafeHandle(), sizeof(face), &face)) << row.item;
        EXPECT_EQ(row.weight, face.lfWeight) << row.item;
        EXPECT_EQ(row.underline, face.lfUnderline) << row.item;
    }
}

// "Rescan disks" with nothing changed: the map, the report list and the side panel keep their
// picture (nothing waits for a paint afterwards) and their items. With a row of the list
// selected, the list keeps its selection and the map its picture, while the panel fills the
// selection's details in again beside the links it keeps.
//
// Whether an item was kept is read from a mark put on it, not from its address: a replaced
// item can be allocated where the freed one was.
TEST_F(MainFrameTest, ARescanThatChangedNothingRepaintsNothingAndKeepsTheSelection)
{
    LoadMap();
    ASSERT_NE(nullptr, g_reportView);
    CListCtrl& list = g_reportView->GetListCtrl();
    ASSERT_GT(list.GetItemCount(), 1);
    const HWND report = g_reportView->GetSafeHwnd();
    const HWND map = g_diskView->GetSafeHwnd();
    const HWND panel = m_frame->TaskPanel().GetSafeHwnd();
    const auto allDrives = Captions(m_frame->DetailsGroup());
    ASSERT_FALSE(allDrives.empty());
    const DWORD_PTR kKept = 0x4B455054;
    // The mark on a group's first item; 0 when the group has none.
    const auto firstMark = [](CTKPTaskPanelGroup* group) {
        return group->GetItemCount() > 0 ? group->GetAt(0)->GetItemData() : DWORD_PTR{0};
    };
    for (const bool selection : {false, true}) {
        if (selection)
            list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        const DWORD selectedId = g_reportView->RowRecord(1)->m_id;
        const auto links = Captions(m_frame->CommandGroup());
        const auto details = Captions(m_frame->DetailsGroup());
        ASSERT_GT(m_frame->CommandGroup()->GetItemCount(), 0);
        ASSERT_GT(m_frame->DetailsGroup()->GetItemCount(), 0);
        m_frame->CommandGroup()->GetAt(0)->SetItemData(kKept);
        m_frame->DetailsGroup()->GetAt(0)->SetItemData(kKept);
        testsupport::PumpMessages();
        m_frame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        for (HWND window : {report, map, panel})
            ASSERT_FALSE(::GetUpdateRect(window, nullptr, FALSE));

        m_frame->SendMessage(WM_COMMAND, kCommandRescan);

        EXPECT_FALSE(::GetUpdateRect(report, nullptr, FALSE)) << selection;
        EXPECT_FALSE(::GetUpdateRect(map, nullptr, FALSE)) << selection;
        EXPECT_EQ(selection, ::GetUpdateRect(panel, nullptr, FALSE) != FALSE) << selection;
        EXPECT_EQ(links, Captions(m_frame->CommandGroup())) << selection;
        EXPECT_EQ(kKept, firstMark(m_frame->CommandGroup())) << selection;
        // The selected partition keeps its details beside its links; without one, every drive's.
        EXPECT_EQ(selection ? details : allDrives, Captions(m_frame->DetailsGroup())) << selection;
        EXPECT_EQ(selection, firstMark(m_frame->DetailsGroup()) != kKept) << selection;
        const int selected = list.GetNextItem(-1, LVNI_SELECTED);
        EXPECT_EQ(selection, selected >= 0);
        if (selection && selected >= 0)
            EXPECT_EQ(selectedId, g_reportView->RowRecord(selected)->m_id);
    }
}

namespace {

// Whether the window or one of its descendants waits for a paint.
bool WaitsForPaint(HWND window)
{
    if (::GetUpdateRect(window, nullptr, FALSE))
        return true;
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        if (WaitsForPaint(child))
            return true;
    return false;
}

} // namespace

// "Rescan disks" after the frame moved (so did every block on the screen) and a partition came
// on one drive: that drive's row is repainted, no other row of the map.
TEST_F(MainFrameTest, ARescanAfterTheFrameMovedRepaintsOnlyTheRowThatChanged)
{
    LoadMap();
    ASSERT_NE(nullptr, g_diskView);
    // The layout after the load resized the rows: the first rescan lays them out at their size.
    m_frame->SendMessage(WM_COMMAND, kCommandRescan);
    CDiskviewUnallocated* region = nullptr;
    int changed = -1;
    for (int row = 0; row < g_diskView->RowCount() && region == nullptr; ++row) {
        CDiskViewDrive* drive = g_diskView->Row(row);
        for (int i = 0; i < drive->FlatSpaceCount() && region == nullptr; ++i) {
            auto* free = dynamic_cast<CDiskviewUnallocated*>(drive->SpaceAt(i));
            if (free != nullptr && free->GetSize() > 2LL * 1024 * 1024 * 1024) {
                region = free;
                changed = row;
            }
        }
    }
    ASSERT_NE(nullptr, region) << "the disk set has room for a partition";
    CRect client;
    g_diskView->GetClientRect(&client);
    g_diskView->ClientToScreen(&client);
    std::vector<HWND> shown;   // the rows in the map's client area, by row
    for (int row = 0; row < g_diskView->RowCount(); ++row) {
        CRect rect, both;
        g_diskView->Row(row)->GetWindowRect(&rect);
        shown.push_back(both.IntersectRect(&rect, &client) ? g_diskView->Row(row)->GetSafeHwnd() : nullptr);
    }
    ASSERT_NE(nullptr, shown[changed]) << "the changed row is in sight";

    CRect frame;
    m_frame->GetWindowRect(&frame);
    m_frame->SetWindowPos(nullptr, frame.left + 31, frame.top + 17, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    testsupport::PumpMessages();
    m_frame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_FALSE(WaitsForPaint(g_diskView->GetSafeHwnd()));
    int index = -1;
    ASSERT_NE(0, region->CreatePartition(0, 1024LL * 1024 * 1024, hvdv::eBasicPrimary, 0, &index));

    m_frame->SendMessage(WM_COMMAND, kCommandRescan);

    for (int row = 0; row < static_cast<int>(shown.size()); ++row)
        if (shown[row] != nullptr)
            EXPECT_EQ(row == changed, WaitsForPaint(shown[row])) << "row " << row;
}

namespace {

// A window that counts the idle updates it is given.
class IdleUpdateCounter : public CWnd {
public:
    int updates = 0;

protected:
    afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++updates;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(IdleUpdateCounter, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

} // namespace

// The idle pass hands its update to the windows of the frame, the child frame included, but to
// nothing inside the disk map, whose rows and blocks are most of the program's windows.
TEST_F(MainFrameTest, TheIdlePassLeavesTheWindowsInsideTheMapOut)
{
    LoadMap();
    ASSERT_NE(nullptr, g_childFrame);
    ASSERT_GT(g_diskView->RowCount(), 0);
    HWND row = g_diskView->Row(0)->GetSafeHwnd();
    ASSERT_NE(nullptr, row);
    IdleUpdateCounter outside, inRow, inView;
    ASSERT_TRUE(outside.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 1, 1), g_childFrame, 1));
    ASSERT_TRUE(inView.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 1, 1), g_diskView, 0x7FF0));
    ASSERT_TRUE(inRow.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 1, 1), CWnd::FromHandle(row), 0x7FF1));
    m_app.m_pMainWnd = m_frame;
    m_app.OnIdle(0);
    m_app.m_pMainWnd = nullptr;
    EXPECT_EQ(1, outside.updates);
    EXPECT_EQ(0, inView.updates);
    EXPECT_EQ(0, inRow.updates);
    for (CWnd* window : {static_cast<CWnd*>(&outside), static_cast<CWnd*>(&inView), static_cast<CWnd*>(&inRow)})
        window->DestroyWindow();
}

namespace {

// Counts the sent messages of a kind that `root` and the windows below it are given while it
// lives, on this thread.
class MessageCounter {
public:
    MessageCounter(HWND root, std::vector<UINT> messages)
    {
        s_root = root;
        s_messages = std::move(messages);
        s_count = 0;
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, ::GetCurrentThreadId());
    }
    ~MessageCounter()
    {
        if (m_hook != nullptr)
            ::UnhookWindowsHookEx(m_hook);
        s_root = nullptr;
    }
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;
    bool Hooked() const { return m_hook != nullptr; }
    static int Count() { return s_count; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message != nullptr && s_root != nullptr &&
            std::find(s_messages.begin(), s_messages.end(), message->message) != s_messages.end() &&
            (message->hwnd == s_root || ::IsChild(s_root, message->hwnd)))
            ++s_count;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK m_hook = nullptr;
    static HWND s_root;
    static std::vector<UINT> s_messages;
    static int s_count;
};

HWND MessageCounter::s_root = nullptr;
std::vector<UINT> MessageCounter::s_messages;
int MessageCounter::s_count = 0;

} // namespace

// The map and the report list are filled and laid out again at their restored layout while the
// child frame is shown: nothing of it is erased or painted before it is complete, and afterwards
// it is shown again and everything in it waits for one paint, which leaves nothing unpainted.
TEST_F(MainFrameTest, TheLoadedMapIsDrawnOnceAtItsRestoredLayout)
{
    ASSERT_NE(nullptr, g_childFrame);
    ASSERT_NE(nullptr, g_reportView);
    const HWND child = g_childFrame->GetSafeHwnd();
    m_frame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_TRUE(::IsWindowVisible(child));
    {
        MessageCounter drawing(child, {WM_ERASEBKGND, WM_NCPAINT, WM_PAINT});
        ASSERT_TRUE(drawing.Hooked());
        LoadMap();
        EXPECT_EQ(0, MessageCounter::Count());
    }
    ASSERT_GT(g_diskView->RowCount(), 0);
    const HWND map = g_diskView->GetSafeHwnd();
    const HWND report = g_reportView->GetSafeHwnd();
    const HWND row = g_diskView->Row(0)->GetSafeHwnd();
    for (HWND window : {child, map, report, row}) {
        EXPECT_TRUE(::IsWindowVisible(window));
        EXPECT_TRUE(::GetUpdateRect(window, nullptr, FALSE));
    }
    // The layout restored: the report list takes the height its rows need, the map the rest.
    CRect listRect, mapRect;
    ::GetWindowRect(report, &listRect);
    ::GetWindowRect(map, &mapRect);
    EXPECT_GT(listRect.Height(), 0);
    EXPECT_GT(mapRect.Height(), 0);
    EXPECT_LT(listRect.bottom, mapRect.bottom);
    // The report list is laid out before it is drawn: its first paint lays out no header (each
    // layout moved the header and redrew the list's frame on screen).
    ASSERT_NE(nullptr, g_reportView->GetListCtrl().GetHeaderCtrlHandle());
    {
        MessageCounter layouts(report, {HDM_LAYOUT});
        ASSERT_TRUE(layouts.Hooked());
        m_frame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_EQ(0, MessageCounter::Count());
    }
    for (HWND window : {child, map, report, row})
        EXPECT_FALSE(::GetUpdateRect(window, nullptr, FALSE));
}
