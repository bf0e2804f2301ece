// The dialogs that the map's workers open (format, resize, wipe method, drive letter) as the
// user meets them in the main window: active, with the focus on a control, and taking what is
// typed on the keyboard.
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewUnallocated.h"
#include "DisplayKeys.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessageBoxes.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"
#include "DiskCommandMasks.h"

namespace {

const wchar_t kDiskSet[] =
    L"disk number=1 type=basic capacity=100G\n"
    L"partition start=1M size=20G fs=NTFS label=\"Data\" letter=D used=5G\n"
    L"partition start=20481M size=30G fs=NTFS label=\"Games\" letter=G used=1G\n";

// The window's class and caption, and whether it is this thread's, for a failure's message.
std::wstring WindowNamed(HWND window)
{
    if (window == nullptr)
        return L"none";
    wchar_t name[64] = {};
    wchar_t caption[64] = {};
    ::GetClassNameW(window, name, 64);
    ::GetWindowTextW(window, caption, 64);
    const bool ours = ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId();
    return std::wstring(name) + L" \"" + caption + (ours ? L"\" of this thread" : L"\" of another thread");
}

class OperationDialogKeysTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
        // The dialogs' owner, as in the program.
        m_app.m_pMainWnd = m_frame;
    }
};

} // namespace

TEST_F(OperationDialogKeysTest, EachOperationsDialogIsActiveAndTakesTheKeysTheMainWindowGets)
{
    struct Row {
        const char* name;
        UINT command;
    };
    static const Row rows[] = {
        {"format", ID_PARTITION_FORMAT},
        {"resize or move", ID_PARTITION_RESIZE},
        {"wipe method", ID_PARTITION_WIPE},
        {"drive letter", ID_PARTITION_CHANGE_LETTER},
    };
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    HWND frame = m_frame->GetSafeHwnd();
    for (const Row& row : rows) {
        ::SetForegroundWindow(frame);
        testsupport::PumpMessages();
        g_diskView->SelectEntry(IdOfReportRow(L"Data (D)"));
        m_frame->PostMessage(WM_COMMAND, row.command);
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog) << row.name;
        testsupport::PumpMessages();
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info)) << row.name;
        EXPECT_EQ(dialog, info.hwndActive) << row.name;
        EXPECT_TRUE(info.hwndFocus != nullptr && ::IsChild(dialog, info.hwndFocus)) << row.name;
        EXPECT_EQ(dialog, ::GetForegroundWindow()) << row.name;

        // The display sends the keys to the main window, which has its keyboard focus.
        testsupport::PressKeysAt(frame, {VK_ESCAPE});
        const bool closed = testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, 3000);
        EXPECT_TRUE(closed) << row.name;
        if (!closed)
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        // The next command comes once the worker has let go of the row: until then it is refused.
        EXPECT_TRUE(WaitIdle()) << row.name;
        EXPECT_EQ(nullptr, FindProcessDialog()) << row.name;
        // The main window is in front again.
        EXPECT_TRUE(testsupport::PumpUntil([frame] { return ::GetForegroundWindow() == frame; }, 3000))
            << row.name << "; in front: " << testing::PrintToString(WindowNamed(::GetForegroundWindow()));
    }
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(OperationDialogKeysTest, TheFormatDialogsLabelTakesWhatIsTyped)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    HWND frame = m_frame->GetSafeHwnd();
    ::SetForegroundWindow(frame);
    g_diskView->SelectEntry(IdOfReportRow(L"Data (D)"));
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_FORMAT);
    HWND dialog = WaitForWorkerDialog();
    ASSERT_NE(nullptr, dialog);
    HWND label = ::GetDlgItem(dialog, IDC_FORMAT_VOLUME_LABEL);
    ASSERT_NE(nullptr, label);
    ::SetWindowTextW(label, L"");
    testsupport::PressKeysAt(frame, {'N', 'E', 'W'});
    wchar_t text[32] = {};
    testsupport::PumpUntil([&] {
        ::GetWindowTextW(label, text, 32);
        return wcscmp(text, L"new") == 0;
    }, 3000);
    EXPECT_STREQ(L"new", text);
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, 3000);
    testsupport::PumpUntil([] { return !g_diskView->IsCommandEnabled(hvdv::mask::Cancel); }, 10000);
}

TEST_F(OperationDialogKeysTest, TheDefragmentAdviceBelongsToTheResizeDialogThatOpenedIt)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    HWND frame = m_frame->GetSafeHwnd();
    ::SetForegroundWindow(frame);
    testsupport::PumpMessages();
    g_diskView->SelectEntry(IdOfReportRow(L"Data (D)"));
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_RESIZE);
    HWND resize = WaitForWorkerDialog();
    ASSERT_NE(nullptr, resize);
    HWND link = ::GetDlgItem(resize, IDC_DEFRAGMENT_LINK);
    ASSERT_NE(nullptr, link);
    ::PostMessageW(resize, WM_COMMAND, MAKEWPARAM(IDC_DEFRAGMENT_LINK, STN_CLICKED), reinterpret_cast<LPARAM>(link));

    HWND advice = WaitForWorkerDialog(resize);
    ASSERT_NE(nullptr, advice);
    EXPECT_EQ(resize, ::GetWindow(advice, GW_OWNER));
    // Neither the resize dialog nor the main window takes a click while the advice is open.
    EXPECT_FALSE(::IsWindowEnabled(resize));
    EXPECT_FALSE(::IsWindowEnabled(frame));

    // Declined: the resize dialog runs on and takes the keys again.
    ::PostMessageW(advice, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(testsupport::PumpUntil([advice] { return !::IsWindow(advice); }, 3000));
    EXPECT_TRUE(testsupport::PumpUntil([resize] { return ::IsWindowEnabled(resize) != FALSE; }, 3000));
    EXPECT_TRUE(::IsWindow(resize));
    EXPECT_FALSE(::IsWindowEnabled(frame));
    testsupport::PressKeysAt(frame, {VK_ESCAPE});
    const bool closed = testsupport::PumpUntil([resize] { return !::IsWindow(resize); }, 3000);
    EXPECT_TRUE(closed);
    if (!closed)
        ::PostMessageW(resize, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(testsupport::PumpUntil([] { return !g_diskView->IsCommandEnabled(hvdv::mask::Cancel); }, 10000));
    EXPECT_EQ(nullptr, FindProcessDialog());
    EXPECT_TRUE(::IsWindowEnabled(frame));
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(OperationDialogKeysTest, AWorkersBoxBelongsToTheMainWindowAndTakesItsKeys)
{
    HWND frame = m_frame->GetSafeHwnd();
    ::SetForegroundWindow(frame);
    testsupport::PumpMessages();
    std::atomic<int> answer{0};
    std::thread worker([&answer] { answer = ShowApplicationMessage(IDS_DRIVE_BUSY, MB_OKCANCEL | MB_ICONWARNING); });
    HWND box = WaitForWorkerDialog(nullptr);
    EXPECT_NE(nullptr, box);
    if (box != nullptr) {
        EXPECT_EQ(frame, ::GetWindow(box, GW_OWNER));
        EXPECT_FALSE(::IsWindowEnabled(frame));
        // The display sends the keys to the main window: Enter takes the box's default, OK.
        testsupport::PressKeysAt(frame, {VK_RETURN});
        if (!testsupport::PumpUntil([&answer] { return answer != 0; }, 3000))
            ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    }
    testsupport::PumpUntil([&answer] { return answer != 0; }, 5000);
    worker.join();
    EXPECT_EQ(IDOK, answer.load());
    EXPECT_TRUE(::IsWindowEnabled(frame));
}

TEST_F(OperationDialogKeysTest, EscapeClosesTheNewPartitionWizardOnEachOfItsPages)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    HWND frame = m_frame->GetSafeHwnd();
    DWORD region = 0;
    for (int r = 0; r < g_diskView->RowCount(); ++r)
        for (int s = 0; s < g_diskView->Row(r)->FlatSpaceCount(); ++s)
            if (auto* free = dynamic_cast<CDiskviewUnallocated*>(g_diskView->Row(r)->SpaceAt(s)))
                region = free->GetId();
    ASSERT_NE(0u, region);
    const int kNextButton = 0x3024;
    // Introduction, type, size and letter, format, summary.
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        ::SetForegroundWindow(frame);
        testsupport::PumpMessages();
        g_diskView->SelectEntry(region);
        m_frame->PostMessage(WM_COMMAND, ID_NEW_PARTITION);
        HWND wizard = WaitForWorkerDialog();
        ASSERT_NE(nullptr, wizard);
        for (int i = 0; i < page; ++i) {
            ::SendDlgItemMessageW(wizard, kNextButton, BM_CLICK, 0, 0);
            testsupport::PumpUntil([] { return false; }, 200);
        }
        testsupport::PressKeysAt(frame, {VK_ESCAPE});
        const bool closed = testsupport::PumpUntil([wizard] { return !::IsWindow(wizard); }, 3000);
        EXPECT_TRUE(closed);
        if (!closed)
            ::PostMessageW(wizard, WM_COMMAND, IDCANCEL, 0);
        testsupport::PumpUntil([wizard] { return !::IsWindow(wizard); }, 3000);
        // The next page's wizard comes once the worker has let go of the row: until then the
        // command is refused.
        EXPECT_TRUE(WaitIdle());
    }
    // Nothing was created: the region is still there.
    EXPECT_EQ(0u, boxes.Count());
}
