// A close that reaches the main window while a command's dialogs hold it (a taskbar's "Close
// window" posts it to the disabled window) waits for the command's whole flow: its dialog, then
// its question, then its operation. Once the operation's engine call has begun, the close is
// asked as any close while an operation runs, naming it; before that, nothing closes. The
// close question names each running operation once, a volume on several disks too.
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartition.h"
#include "CMessageBoxes.h"
#include "AppGuiScratch.h"
#include "AskingScourSettings.h"
#include "HeldStep.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "ResourceLoader.h"
#include "QuonrsIds.h"

namespace {

const wchar_t kDiskSet[] = L"volume id=t type=spanned fs=NTFS label=\"TempDB\" letter=T used=2G\n"
                           L"disk number=1 type=basic capacity=40G\n"
                           L"partition start=1M size=20G fs=NTFS label=\"Data\" letter=D used=5G\n"
                           L"disk number=2 type=dynamic capacity=40G\n"
                           L"part volume=t start=1M size=10G\n"
                           L"disk number=3 type=dynamic capacity=40G\n"
                           L"part volume=t start=1M size=10G\n";

const DWORD kFlowTimeoutMs = 20000;

std::wstring Str(UINT id) { return static_cast<LPCWSTR>(MAKECSTRRESOURCE(id)); }

std::wstring CloseQuestionNaming(UINT operation, const wchar_t* target)
{
    CString question;
    question.Format(MAKECSTRRESOURCE(IDS_CLOSE_WHILE_STOPPABLE), Str(operation).c_str(), target);
    return static_cast<LPCWSTR>(question);
}

// The boxes of a flow as the user meets them: a worker's box (the command's question) stays open
// until the test answers it, as a user takes a while to read it; a box of the interface's thread
// (the close question) is recorded and answered Cancel, its default.
class HeldBoxes : public IMessageBoxes {
public:
    HeldBoxes() : m_release(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) { }
    ~HeldBoxes() override
    {
        ::SetEvent(m_release);
        m_installed.reset();
        ::CloseHandle(m_release);
    }
    HeldBoxes(const HeldBoxes&) = delete;
    HeldBoxes& operator=(const HeldBoxes&) = delete;

    std::vector<std::wstring> WorkerBoxes() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_worker;
    }
    std::vector<std::wstring> InterfaceBoxes() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_interface;
    }
    std::vector<UINT> InterfaceTypes() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_interfaceTypes;
    }
    // The worker's box held now is answered OK (and any later one at once).
    void AnswerWorkerOk() { ::SetEvent(m_release); }

private:
    int WindowBox(HWND, LPCWSTR text, LPCWSTR, UINT type) override { return Box(text, type); }
    int ApplicationBox(LPCWSTR text, UINT type, UINT) override { return Box(text, type); }
    int Box(LPCWSTR text, UINT type)
    {
        if (::GetCurrentThreadId() == m_interfaceThread) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_interface.push_back(text != nullptr ? text : L"");
            m_interfaceTypes.push_back(type);
            return IDCANCEL;
        }
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_worker.push_back(text != nullptr ? text : L"");
        }
        ::WaitForSingleObject(m_release, kFlowTimeoutMs);
        return IDOK;
    }

    const DWORD m_interfaceThread = ::GetCurrentThreadId();
    HANDLE m_release;
    mutable std::mutex m_lock;
    std::vector<std::wstring> m_worker;
    std::vector<std::wstring> m_interface;
    std::vector<UINT> m_interfaceTypes;
    std::unique_ptr<CMessageBoxes::Scoped> m_installed = std::make_unique<CMessageBoxes::Scoped>(*this);
};

// Whether the worker of the partition on the disk still runs (false once the map has gone).
bool WorkerRunsOn(int disk)
{
    const CDiskviewPartition* part = FirstPartitionOn(disk);
    return part != nullptr && part->IsThreadActive();
}

class CloseBehindDialogsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
        // The dialogs' and boxes' owner, as in the program: a dialog disables it.
        m_app.m_pMainWnd = m_frame;
        testsupport::PumpMessages();
    }

    // The taskbar's close, posted to the main window that the dialog holds disabled.
    void CloseFromTheTaskbarUnder(HWND dialog)
    {
        ASSERT_TRUE(testsupport::PumpUntil([this] { return !m_frame->IsWindowEnabled(); }, kFlowTimeoutMs))
            << "the dialog does not hold the main window";
        m_frame->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
        testsupport::PumpMessages();
        ASSERT_TRUE(::IsWindow(dialog));
        ASSERT_TRUE(::IsWindow(m_frame->GetSafeHwnd())) << "closed under the dialog";
    }

    // Whether the main window is still there; a window that went is no longer the fixture's.
    bool FrameStays()
    {
        if (::IsWindow(m_frame->GetSafeHwnd()))
            return true;
        m_frame = nullptr;
        return false;
    }
};

} // namespace

TEST_F(CloseBehindDialogsTest, ACloseDuringTheFormatDialogWaitsForItsQuestionAndThenNamesTheFormat)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    ASSERT_TRUE(MoveAndClickBlock(FirstPartitionOn(1)));
    HeldBoxes boxes;
    FormatLatch latch(1);
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_FORMAT);
    HWND dialog = WaitForWorkerDialog();
    ASSERT_NE(nullptr, dialog);
    CloseFromTheTaskbarUnder(dialog);
    PressDialogButton(dialog, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return !boxes.WorkerBoxes().empty(); }, kFlowTimeoutMs))
        << "no question after the format dialog";
    EXPECT_NE(std::wstring::npos, boxes.WorkerBoxes()[0].find(L"Data (D)")) << "not the format's question";
    // While its question is still to be answered the format has not started: nothing closes
    // and nothing is asked, however long the user reads.
    testsupport::PumpUntil([this] { return !::IsWindow(m_frame->GetSafeHwnd()); }, 1000);
    ASSERT_TRUE(FrameStays()) << "the program closed under the format's question";
    EXPECT_TRUE(boxes.InterfaceBoxes().empty());

    // OK: the format starts, and the kept close asks about it, Cancel the default.
    boxes.AnswerWorkerOk();
    ASSERT_TRUE(latch.WaitHeld(kFlowTimeoutMs));
    ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return !boxes.InterfaceBoxes().empty(); }, kFlowTimeoutMs))
        << "the close was dropped";
    EXPECT_EQ(CloseQuestionNaming(IDS_OPERATION_FORMAT, L"Data (D) on Disk 1"), boxes.InterfaceBoxes()[0]);
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2), boxes.InterfaceTypes()[0]);
    ASSERT_TRUE(FrameStays()) << "Cancel closed the program";
    latch.Release();
    EXPECT_TRUE(testsupport::PumpUntil([] { return !WorkerRunsOn(1); }, kFlowTimeoutMs));
    EXPECT_EQ(1u, boxes.InterfaceBoxes().size());
}

// The wipe reads "awaiting an answer" until its first progress, but from its engine call on it
// runs: the close names it, and the program does not end under it.
TEST_F(CloseBehindDialogsTest, ACloseDuringTheWipeDialogNamesTheWipeOnceItsEngineCallBegan)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    AskingScourSettings settings;
    ASSERT_TRUE(MoveAndClickBlock(FirstPartitionOn(1)));
    HeldBoxes boxes;
    HeldStep held(L"ScourPartition", 0, kFlowTimeoutMs);
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_WIPE);
    HWND dialog = WaitForWorkerDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_NE(nullptr, ::GetDlgItem(dialog, IDC_WIPE_METHOD)) << "not the wipe-method dialog";
    CloseFromTheTaskbarUnder(dialog);
    PressDialogButton(dialog, IDOK);
    ASSERT_TRUE(held.WaitHeld(kFlowTimeoutMs));
    ASSERT_TRUE(FrameStays()) << "the program closed under the wipe";
    ASSERT_TRUE(FirstPartitionOn(1)->IsAwaitingAnswer()) << "the wipe shows progress before its first step";
    ASSERT_TRUE(testsupport::PumpUntil(
        [this, &boxes] { return !boxes.InterfaceBoxes().empty() || !::IsWindow(m_frame->GetSafeHwnd()); },
        kFlowTimeoutMs));
    ASSERT_TRUE(FrameStays()) << "the program closed under the wipe";
    EXPECT_EQ(CloseQuestionNaming(IDS_OPERATION_WIPE, L"Data (D) on Disk 1"), boxes.InterfaceBoxes()[0]);
    EXPECT_TRUE(boxes.WorkerBoxes().empty()) << "the method dialog asked, no question follows it";
    boxes.AnswerWorkerOk();
    held.Release();
    EXPECT_TRUE(testsupport::PumpUntil([] { return !WorkerRunsOn(1); }, kFlowTimeoutMs));
}

// The wipe of a volume on Disks 2 and 3, started from either part, once it has taken the label
// with the file system: the close question names it once, as it was asked.
TEST_F(CloseBehindDialogsTest, TheCloseQuestionNamesTheWipeOfAVolumeOnTwoDisksOnce)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    AskingScourSettings settings;
    for (int startedOn : {2, 3}) {
        SCOPED_TRACE(startedOn == 2 ? "started on disk 2" : "started on disk 3");
        LoadMapOf(kDiskSet);
        testsupport::MessageBoxRecorder boxes(IDCANCEL);
        CDiskviewPartition* started = FirstPartitionOn(startedOn);
        ASSERT_NE(nullptr, started);
        ASSERT_TRUE(MoveAndClickBlock(started));
        HeldStep held(L"ScourPartition", 2, kFlowTimeoutMs);
        m_frame->PostMessage(WM_COMMAND, ID_VOLUME_WIPE);
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog);
        PressDialogButton(dialog, IDOK);
        ASSERT_TRUE(held.WaitHeld(kFlowTimeoutMs));
        // The other part reads the volume again without its label.
        CDiskviewPartition* other = FirstPartitionOn(startedOn == 2 ? 3 : 2);
        ASSERT_TRUE(testsupport::PumpUntil(
            [&other, startedOn] {
                other = FirstPartitionOn(startedOn == 2 ? 3 : 2);
                return other != nullptr && other->QuestionName(true).find(L"TempDB") == std::wstring::npos;
            },
            kFlowTimeoutMs));

        m_frame->SendMessage(WM_CLOSE);
        ASSERT_EQ(1u, boxes.Count());
        // The wipe once, with what it has taken: no "Also running" naming its other part.
        std::wstring expected = CloseQuestionNaming(IDS_OPERATION_WIPE, L"TempDB (T) on Disks 2 and 3");
        CString taken;
        taken.Format(MAKECSTRRESOURCE(IDS_CLOSE_WIPE_TOOK_FILE_SYSTEM), L"TempDB (T) on Disks 2 and 3");
        expected.insert(expected.rfind(L'\n') + 1, std::wstring(static_cast<LPCWSTR>(taken)) + L"\n\n");
        EXPECT_EQ(expected, boxes.Texts()[0]);
        ASSERT_TRUE(::IsWindow(m_frame->GetSafeHwnd()));
        m_frame->PostMessage(WM_COMMAND, ID_CANCEL_OPERATIONS);
        held.Release();
        ASSERT_TRUE(testsupport::PumpUntil([] { return !WorkerRunsOn(2) && !WorkerRunsOn(3); }, kFlowTimeoutMs));
    }
}
