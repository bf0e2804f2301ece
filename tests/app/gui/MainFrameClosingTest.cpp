#include "MainFrameTestSupport.h"
#include "CWorkerGraveyard.h"
#include <atomic>

using namespace mainframetest;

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

TEST_F(MainFrameTest, ClosingWhileAFormatRunsNamesItAndCancelTheDefaultKeepsItRunning)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    m_app.SetEngineReady(true);
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
    g_diskView->SelectEntry(IdOfReportRow(L"Media (E)"));
    FormatLatch latch;
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_FORMAT);
    ASSERT_TRUE(latch.AnswerOkUntilHeld());
    {
        // The question names the format and what it formats, and Enter (its default) keeps the
        // window and the format.
        testsupport::MessageBoxRecorder cancel(IDCANCEL);
        m_frame->SendMessage(WM_CLOSE);
        ASSERT_EQ(1u, cancel.Count());
        CString question;
        question.Format(MAKECSTRRESOURCE(IDS_CLOSE_WHILE_STOPPABLE),
                        static_cast<LPCWSTR>(MAKECSTRRESOURCE(IDS_OPERATION_FORMAT)), L"Media (E) on Disk 1");
        EXPECT_EQ(std::wstring(question), cancel.Texts()[0]);
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2), cancel.Types()[0]);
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
    ASSERT_TRUE(latch.AnswerOkUntilHeld());
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    const HWND reportWindow = report->GetSafeHwnd();
    report->DestroyWindow(); // the view deletes itself with its window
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
            RemoveReportRowByKey(0x00010001);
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
    EXPECT_EQ(1u, boxes.Count()); // no exit question after the notice
    m_frame = nullptr;
}

// Closing while a disk is being converted: the question names the conversion and the disk with
// Cancel as its default; Cancel keeps the program, OK lets it wait for the conversion, showing
// its progress, and close only once it has finished.
TEST_F(MainFrameTest, ClosingWhileAConversionRunsNamesItAndWaitsForItsEnd)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
    m_app.SetRegistryKey(kPlacementTestKey);
    m_app.SetEngineReady(true);
    m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
    LoadMapOf(L"disk number=0 type=basic capacity=100G caption=\"Data Disk\" serial=D1\n"
              L"partition start=1M size=20G fs=NTFS label=Data letter=G used=1G\n");
    ASSERT_NE(nullptr, g_diskView);
    ASSERT_EQ(1, g_diskView->RowCount());
    g_diskView->SelectDrive(g_diskView->Row(0)->GetId());
    HeldStep latch(L"ToDynamic", 1);
    {
        // A disk that holds a volume is asked about before it becomes dynamic.
        testsupport::MessageBoxRecorder convert(IDOK);
        m_frame->PostMessage(WM_COMMAND, ID_DISK_TO_DYNAMIC);
        ASSERT_TRUE(latch.WaitHeld());
        ASSERT_EQ(1u, convert.Count());
    }
    HWND window = m_frame->GetSafeHwnd();
    CString question;
    question.Format(MAKECSTRRESOURCE(IDS_CLOSE_WHILE_OPERATION),
                    static_cast<LPCWSTR>(MAKECSTRRESOURCE(IDS_OPERATION_TO_DYNAMIC)), L"Disk 0");
    {
        testsupport::MessageBoxRecorder cancel(IDCANCEL);
        m_frame->SendMessage(WM_CLOSE);
        ASSERT_EQ(1u, cancel.Count());
        EXPECT_EQ(std::wstring(question), cancel.Texts()[0]);
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2), cancel.Types()[0]);
    }
    testsupport::PumpMessages();
    EXPECT_TRUE(::IsWindow(window));
    {
        testsupport::MessageBoxRecorder ok(IDOK);
        m_frame->SendMessage(WM_CLOSE);
        ASSERT_EQ(1u, ok.Count());
        EXPECT_EQ(std::wstring(question), ok.Texts()[0]);
        // The window stays while the conversion runs, and says what it waits for.
        testsupport::PumpMessages();
        ASSERT_TRUE(::IsWindow(window));
        CString waiting;
        waiting.Format(MAKECSTRRESOURCE(IDS_CLOSE_WAITING),
                       static_cast<LPCWSTR>(MAKECSTRRESOURCE(IDS_OPERATION_TO_DYNAMIC)), L"Disk 0");
        EXPECT_TRUE(testsupport::PumpUntil([this, &waiting] { return StatusText() == waiting; }, 10000))
            << testing::PrintToString(std::wstring(StatusText()));
        // A second close while it waits asks nothing more.
        m_frame->SendMessage(WM_CLOSE);
        EXPECT_EQ(1u, ok.Count());
        EXPECT_TRUE(::IsWindow(window));
        latch.Release();
        EXPECT_TRUE(testsupport::PumpUntil([window] { return !::IsWindow(window); }, 20000));
        EXPECT_EQ(1u, ok.Count());
    }
    m_frame = nullptr;
    NEalControl::SetStepHook(nullptr, nullptr);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
}

namespace {

// Answers the format dialog with a full NTFS format, and a volume's resize with "defragment
// first" once, then as cancelled (the resize asks again after the defragmentation).
class CloseFlowDialogs : public hvdv::CDiskMapDialogs {
public:
    hvdv::FormatAnswer AskFormat(const hvdv::FormatRequest&) override
    {
        hvdv::FormatAnswer answer;
        answer.ok = true;
        answer.fileSystem = L"NTFS";
        answer.clusterSize = 4096;
        answer.quick = 0;
        return answer;
    }
    hvdv::CreateVolumeAnswer AskCreateVolume(const hvdv::CreateVolumeRequest&) override
    {
        hvdv::CreateVolumeAnswer answer;
        answer.finished = m_resizeAsked++ == 0;
        answer.defragmentFirst = answer.finished;
        return answer;
    }

private:
    std::atomic<int> m_resizeAsked{0};
};

} // namespace

// Whichever worker runs an operation (a space's own, a disk row's, the map's own for a volume's
// resize), closing names it with its target and Cancel as the default; OK stops what a cancel
// stops and the window closes only once it has stopped. A log-off meanwhile is refused.
TEST_F(MainFrameTest, ClosingWhileAnOperationRunsNamesItStopsItAndClosesOnlyOnceItHasStopped)
{
    struct Row {
        const char* name;
        const wchar_t* diskSet; // null: the built-in set
        const wchar_t* entry; // the report row the command runs on
        UINT command;
        const wchar_t* engineStep;
        UINT operationText;
        const wchar_t* target;
    };
    static const Row rows[] = {
        {"a format on the partition's own worker", nullptr, L"Media (E)", ID_PARTITION_FORMAT, L"Format",
         IDS_OPERATION_FORMAT, L"Media (E) on Disk 1"},
        {"the defragmentation ahead of a volume's resize, on the map's own worker",
         L"volume id=v type=spanned fs=NTFS label=\"Span\" letter=S used=2G\n"
         L"disk number=1 type=dynamic capacity=40G\n"
         L"part volume=v start=1M size=10G\n"
         L"disk number=2 type=dynamic capacity=40G\n"
         L"part volume=v start=1M size=10G\n",
         L"Span (S)", ID_VOLUME_RESIZE, L"Defrag", IDS_OPERATION_DEFRAGMENT, L"Span (S) on Disks 1 and 2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (m_frame == nullptr) {
            m_frame = new CMainFrame;
            ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
            m_frame->ShowWindow(SW_SHOW);
        }
        CloseFlowDialogs dialogs;
        hvdv::CDiskMapDialogs::Scoped scope(dialogs);
        m_app.SetEngineReady(true);
        if (row.diskSet != nullptr)
            LoadMapOf(row.diskSet);
        else
            m_frame->SendMessage(WM_TIMER, CMainFrame::kEngineTimerId);
        HWND window = m_frame->GetSafeHwnd();
        EXPECT_NE(0, m_frame->SendMessage(WM_QUERYENDSESSION)) << "nothing runs yet";
        ASSERT_NE(0u, IdOfReportRow(row.entry));
        g_diskView->SelectReportEntry(IdOfReportRow(row.entry));
        HeldStep held(row.engineStep, 1, 20000);
        {
            testsupport::MessageBoxRecorder questions(IDOK); // what the operation asks before it starts
            m_frame->PostMessage(WM_COMMAND, row.command);
            ASSERT_TRUE(held.WaitHeld(20000));
        }
        EXPECT_EQ(0, m_frame->SendMessage(WM_QUERYENDSESSION)) << "a log-off would cut the operation short";
        CString question;
        question.Format(MAKECSTRRESOURCE(IDS_CLOSE_WHILE_STOPPABLE),
                        static_cast<LPCWSTR>(MAKECSTRRESOURCE(row.operationText)), row.target);
        {
            testsupport::MessageBoxRecorder cancel(IDCANCEL);
            m_frame->SendMessage(WM_CLOSE);
            ASSERT_EQ(1u, cancel.Count());
            EXPECT_EQ(std::wstring(question), cancel.Texts()[0]);
            EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2), cancel.Types()[0]);
        }
        testsupport::PumpMessages();
        ASSERT_TRUE(::IsWindow(window));
        testsupport::MessageBoxRecorder ok(IDOK);
        m_frame->SendMessage(WM_CLOSE);
        ASSERT_GE(ok.Count(), 1u);
        EXPECT_EQ(std::wstring(question), ok.Texts()[0]);
        // The operation is held in its step: the window waits for it and says so.
        const std::wstring waiting = std::wstring(MAKECSTRRESOURCE(IDS_CLOSE_WAITING_PERCENT)).substr(0, 10);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return std::wstring(StatusText()).find(waiting) == 0; }, 5000))
            << testing::PrintToString(std::wstring(StatusText()));
        ASSERT_TRUE(::IsWindow(window));
        held.Release();
        EXPECT_TRUE(testsupport::PumpUntil([window] { return !::IsWindow(window); }, 20000));
        m_frame = nullptr;
        // Stopped at the step after the held one, not run to its end.
        const std::vector<int> steps = held.Steps();
        ASSERT_FALSE(steps.empty());
        EXPECT_LE(steps.back(), 2) << "the operation ran on to step " << steps.back();
        // The map went with the window: its workers end on their own once they have stopped.
        EXPECT_EQ(0u, CWorkerGraveyard::Drain(20000));
    }
}
