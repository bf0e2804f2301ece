/*
 * Builds and dismantles the main-window fixture, and gives the GUI tests helpers to find and
 * answer dialogs, read task-panel captions and ids, and click report rows or side-panel links.
 * SetUp loads the resource library as data, registers the paint themes, starts the engine,
 * installs the fixture's shell and creates the frame; TearDown closes leftover dialogs, waits for
 * map workers, destroys the frame and undoes the rest in reverse. Dialogs are found by enumerating
 * this process's visible top-level windows of the standard dialog class, and a worker's dialog is
 * one owned by a thread other than the caller's. ReadDialogOf shares g_capture with a thread-less
 * timer callback that polls for the dialog, reads it and closes it.
 */
#include "MainWindowFixture.h"
#include <prsht.h>
#include "CShellLayout.h"

#include <algorithm>

#include "AppGuiScratch.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CReportView.h"
#include "CTKPDefaultTheme.h"
#include "CTKPOffice2003Theme.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "NEal.h"
#include "NEalControl.h"
#include "ResourceLoader.h"
#include "QuonrsIds.h"
#include "CWorkerGraveyard.h"

namespace {

const DWORD kDialogTimeoutMs = 5000;
// How long the teardown waits for what a test left running to end.
const DWORD kLeftRunningMs = 20000;

// A threadToSkip of 0 skips no thread, because a valid window always has a nonzero thread id;
// found stays null when nothing matches.
struct DialogSearch {
    DWORD threadToSkip;
    HWND windowToSkip;
    HWND found;
};

// Returning TRUE lets EnumWindows go on; FALSE stops it at the first match.
BOOL CALLBACK FindDialog(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<DialogSearch*>(param);
    DWORD process = 0;
    const DWORD thread = ::GetWindowThreadProcessId(window, &process);
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    // "#32770" is the system dialog class, and the 16-character buffer holds it with room to
    // spare.
    if (window == search->windowToSkip || process != ::GetCurrentProcessId() || thread == search->threadToSkip
        || !::IsWindowVisible(window) || wcscmp(name, L"#32770") != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND SearchDialog(DWORD threadToSkip, HWND windowToSkip = nullptr)
{
    DialogSearch search = {threadToSkip, windowToSkip, nullptr};
    ::EnumWindows(&FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The texts a capture reads from the next dialog of this process, which it then closes.
struct DialogCapture {
    std::map<int, std::wstring> texts;
    bool done = false;
};
DialogCapture* g_capture = nullptr;

// Fires every 50 ms from this thread's message pump and keeps firing until a dialog appears; it
// then kills itself, so the dialog is read and closed only once.
void CALLBACK CaptureDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindProcessDialog();
    if (dialog == nullptr || g_capture == nullptr)
        return;
    ::KillTimer(nullptr, timer);
    // Each key was preset by ReadDialogOf; a control the dialog lacks leaves its text empty
    // because the buffer starts zeroed.
    for (auto& entry : g_capture->texts) {
        wchar_t text[1024] = {};
        ::GetDlgItemTextW(dialog, entry.first, text, 1024);
        entry.second = text;
    }
    ::PostMessageW(dialog, WM_COMMAND, IDCLOSE, 0);
    g_capture->done = true;
}

// Whether a worker of the map, of its rows or of their spaces still holds its object.
bool AnyMapWorkerActive()
{
    // With no map there is nothing to wait for; otherwise the map, each row and each of a row's
    // flat spaces is asked in turn.
    if (g_diskView == nullptr)
        return false;
    if (g_diskView->IsThreadActive())
        return true;
    for (int row = 0; row < g_diskView->RowCount(); ++row) {
        CDiskViewDrive* drive = g_diskView->Row(row);
        if (drive->IsThreadActive())
            return true;
        for (int flat = 0; flat < drive->FlatSpaceCount(); ++flat)
            if (CDiskviewPartGui* space = drive->SpaceAt(flat); space != nullptr && space->IsThreadActive())
                return true;
    }
    return false;
}

// Cancels the dialogs a test left open (the workers that wait in them go on); answers whether
// none is left.
bool CloseLeftDialogs()
{
    // Each pass cancels at most one dialog, so nested or chained dialogs are closed one after
    // another until none is found or kLeftRunningMs passes.
    return testsupport::PumpUntil(
        [] {
            HWND dialog = FindProcessDialog();
            if (dialog != nullptr)
                ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return dialog == nullptr;
        },
        kLeftRunningMs);
}

} // namespace

std::vector<std::wstring> Captions(CTKPTaskPanelGroup* group)
{
    std::vector<std::wstring> captions;
    for (int i = 0; i < group->GetItemCount(); ++i)
        captions.push_back(static_cast<LPCWSTR>(group->GetAt(i)->GetCaption()));
    return captions;
}

std::vector<UINT> LinkIds(CTKPTaskPanelGroup* group)
{
    std::vector<UINT> ids;
    for (int i = 0; i < group->GetItemCount(); ++i)
        ids.push_back(group->GetAt(i)->GetID());
    return ids;
}

bool Holds(const std::vector<UINT>& ids, UINT id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Fills the format string of resource id with one value, giving the text the code under test
// builds from the same resource.
std::wstring Formatted(UINT id, LPCWSTR value)
{
    CString text;
    text.Format(MAKECSTRRESOURCE(id), value);
    return static_cast<LPCWSTR>(text);
}

// Posts the command, then clicks Next on each page and Finish once Finish is visible and enabled;
// it answers whether the wizard closed.
bool GoThroughWizard(CFrameWnd* frame, UINT command)
{
    frame->PostMessage(WM_COMMAND, command);
    HWND wizard = WaitForWorkerDialog();
    if (wizard == nullptr)
        return false;
    // Identifiers of the property sheet's Next and Finish buttons.
    const int kNextButton = 0x3024;
    const int kFinishButton = 0x3025;
    // At most 8 clicks, so a wizard that never accepts a page cannot hold the test forever.
    for (int page = 0; page < 8 && ::IsWindow(wizard); ++page) {
        HWND finish = ::GetDlgItem(wizard, kFinishButton);
        const bool last = finish != nullptr && ::IsWindowVisible(finish) && ::IsWindowEnabled(finish);
        // The current page's handle is kept so the wait below can tell that the click moved to
        // another page or closed the sheet.
        const LRESULT shown = ::SendMessageW(wizard, PSM_GETCURRENTPAGEHWND, 0, 0);
        ::SendDlgItemMessageW(wizard, last ? kFinishButton : kNextButton, BM_CLICK, 0, 0);
        testsupport::PumpUntil(
            [wizard, shown] {
                return !::IsWindow(wizard) || ::SendMessageW(wizard, PSM_GETCURRENTPAGEHWND, 0, 0) != shown;
            },
            3000);
    }
    return testsupport::PumpUntil([wizard] { return !::IsWindow(wizard); }, 3000);
}

// Skipping the calling thread's dialogs leaves only those that worker threads open; returns null
// after kDialogTimeoutMs.
HWND WaitForWorkerDialog(HWND skip)
{
    HWND found = nullptr;
    testsupport::PumpUntil([&] { return (found = SearchDialog(::GetCurrentThreadId(), skip)) != nullptr; },
                           kDialogTimeoutMs);
    return found;
}

HWND FindProcessDialog()
{
    return SearchDialog(0);
}

// The timer is set before the command is posted, so it is already polling when the dialog appears.
// On success the callback has killed it; it is killed here only when no dialog came.
std::map<int, std::wstring> ReadDialogOf(CFrameWnd* frame, UINT command, std::initializer_list<int> controls)
{
    DialogCapture capture;
    for (int id : controls)
        capture.texts[id];
    g_capture = &capture;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, CaptureDialog);
    frame->PostMessage(WM_COMMAND, command);
    testsupport::PumpUntil([&] { return capture.done && FindProcessDialog() == nullptr; }, 8000);
    if (!capture.done)
        ::KillTimer(nullptr, timer);
    // Cleared so a later tick of a stray timer returns at once.
    g_capture = nullptr;
    EXPECT_TRUE(capture.done) << "no dialog came for command " << command;
    return capture.texts;
}

// Returns the first row whose title matches, or 0 when none does.
DWORD IdOfReportRow(const wchar_t* title)
{
    for (int row = 0; row < g_reportView->GetListCtrl().GetItemCount(); ++row) {
        const PartInfo* info = g_reportView->RowRecord(row);
        if (info != nullptr && info->m_title == title)
            return info->m_id;
    }
    return 0;
}

// Posts a real click at the label's centre, waits until the list marks the row selected, then
// pumps what the selection set off.
void ClickReportRow(const wchar_t* title)
{
    const int row = g_reportView->FindRow(IdOfReportRow(title));
    ASSERT_GE(row, 0) << testing::PrintToString(std::wstring(title));
    CListCtrl& list = g_reportView->GetListCtrl();
    CRect rect;
    list.GetItemRect(row, &rect, LVIR_LABEL);
    testsupport::PostClick(list.GetSafeHwnd(), rect.CenterPoint());
    ASSERT_TRUE(testsupport::PumpUntil([&list, row] { return list.GetItemState(row, LVIS_SELECTED) != 0; }));
    testsupport::PumpMessages();
}

// The graveyard must start empty so a test's count of parked workers begins at zero.
void MainWindowFixture::SetUp()
{
    // A test counts what it parks in the graveyard from an empty one.
    ASSERT_EQ(0u, CWorkerGraveyard::Drain(kLeftRunningMs)) << "an earlier test left workers behind";
    m_resources = ::LoadLibraryExW(BesideTest(L"quonrs.dll").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(nullptr, m_resources);
    AfxSetResourceHandle(m_resources);
    // The command bars' looks, as the program registers them at start.
    TKPPaintThemes::RegisterDefaultTheme();
    TKPPaintThemes::RegisterOffice2003Theme();
    NEal::InitHVDIEngine();
    // The previous shell is kept so TearDown can put it back.
    m_previousShell = hvdv::CDiskMapShell::Install(&m_shell);
    // Each test starts from the built-in layout of the panes, whatever an earlier frame saved.
    CShellLayout::Forget();
    m_frame = new CMainFrame;
    ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    // m_showFrame is cleared by fixtures such as FrameShowTest before this runs, to get a frame
    // that is made but not shown.
    if (m_showFrame)
        m_frame->ShowWindow(SW_SHOW);
    testsupport::PumpMessages();
}

// Answers IDOK to up to four worker dialogs, stopping early once the latch is reached or no dialog
// comes within the timeout, then reports whether the format reached its hold.
bool FormatLatch::AnswerOkUntilHeld()
{
    for (int answered = 0; answered < 4 && !Reached(); ++answered) {
        HWND dialog = WaitForWorkerDialog();
        if (dialog == nullptr)
            break;
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, 5000);
    }
    return WaitHeld();
}

void MainWindowFixture::TearDown()
{
    // The next test finds no dialog, no worker, no kept object and no engine control of this one,
    // and the engine's built-in disks as they were, whatever this test changed or left running.
    // A test that made the frame the application's main window (the dialogs' owner, as in the
    // program) has it undone first: a main window that goes would end the message loop.
    m_app.m_pMainWnd = nullptr;
    EXPECT_TRUE(CloseLeftDialogs()) << "a dialog stayed open";
    EXPECT_TRUE(testsupport::PumpUntil([] { return !AnyMapWorkerActive(); }, kLeftRunningMs))
        << "a worker of the map still runs";
    // A test may already have destroyed the frame, so it is destroyed only when its window still
    // exists.
    if (m_frame != nullptr && ::IsWindow(m_frame->GetSafeHwnd()))
        m_frame->DestroyWindow();
    testsupport::PumpMessages();
    EXPECT_EQ(0u, CWorkerGraveyard::Drain(kLeftRunningMs)) << "workers of the test are still kept";
    hvdv::CDiskMapShell::Install(m_previousShell);
    CShellLayout::Forget();
    NEal::DeinitHVDIEngine();
    // The resource handle goes back to the executable before the library is freed, so MFC holds no
    // handle into an unloaded module.
    AfxSetResourceHandle(::GetModuleHandleW(nullptr));
    if (m_resources != nullptr)
        ::FreeLibrary(m_resources);
    NEalControl::Reset();
    // The engine control is reset and its default disk set reloaded, so the next test sees the
    // built-in disks even after LoadMapOf changed them.
    NEalControl::LoadDiskSet(NEalControl::DefaultDiskSet().c_str(), nullptr);
}

// Sends the engine timer's tick itself, as the frame's own timer would, after marking the engine
// ready.
void MainWindowFixture::LoadMap()
{
    m_app.SetEngineReady(true);
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
}

CTKPTaskPanelGroupItem* MainWindowFixture::CommandLink(UINT id)
{
    CTKPTaskPanelGroup* commands = m_frame->CommandGroup();
    for (int i = 0; i < commands->GetItemCount(); ++i) {
        if (commands->GetAt(i)->GetID() == id)
            return commands->GetAt(i);
    }
    return nullptr;
}

void MainWindowFixture::ClickSidePanelLink(CTKPTaskPanelGroupItem* link)
{
    // The centre is taken first because LinkCenter pumps until the groups stop moving.
    const CPoint center = LinkCenter(link);
    // What the display queued for this thread is read before the window is activated.
    testsupport::PumpMessages();
    m_frame->SetForegroundWindow();
    const HWND panel = m_frame->TaskPanel().GetSafeHwnd();
    testsupport::PostMouseMove(panel, center);
    testsupport::PostClick(panel, center);
    testsupport::PumpMessages();
}

// Waits up to 10 s for every group's current rectangle to reach its target, then shifts the
// hit-test rectangle up by the scroll offset; a link at 300 with an offset of 120 is clicked near
// 180.
CPoint MainWindowFixture::LinkCenter(CTKPTaskPanelGroupItem* link)
{
    CTKPTaskPanel& panel = m_frame->TaskPanel();
    const bool settled = testsupport::PumpUntil(
        [&panel] {
            for (int i = 0; i < panel.GetGroupCount(); ++i)
                if (!panel.GetAt(i)->GetCurrentRect().EqualRect(panel.GetAt(i)->GetTargetRect()))
                    return false;
            return true;
        },
        10000);
    EXPECT_TRUE(settled) << "the side panel's groups still move";
    CRect rect = link->GetHitTestRect();
    rect.OffsetRect(0, -m_frame->TaskPanel().GetScrollOffset());
    return rect.CenterPoint();
}

// Fails the test with the engine's error text when the disk set does not load, before the map is
// loaded from it.
void MainWindowFixture::LoadMapOf(const wchar_t* diskSet)
{
    std::wstring error;
    ASSERT_TRUE(NEalControl::LoadDiskSet(diskSet, &error)) << testing::PrintToString(error);
    LoadMap();
}
