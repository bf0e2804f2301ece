// Message and error boxes with the box function injected: the composition of engine errors,
// error-code texts, the answer word, and the serialisation of boxes from two threads.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "AppGuiScratch.h"
#include "CMessageBoxes.h"
#include "MessageBoxRecorder.h"
#include "MessageBoxes.h"
#include "ResourceLoader.h"
#include "QuonrsIds.h"

namespace {

std::wstring Str(UINT id)
{
    return std::wstring(MAKECSTRRESOURCE(id));
}

std::wstring Fmt(UINT id, const std::wstring& a)
{
    CString s;
    s.Format(MAKECSTRRESOURCE(id), a.c_str());
    return std::wstring(s);
}

std::wstring Fmt(UINT id, const std::wstring& a, const std::wstring& b)
{
    CString s;
    s.Format(MAKECSTRRESOURCE(id), a.c_str(), b.c_str());
    return std::wstring(s);
}

// The real resource library as the resource handle, and the boxes recorded.
class BoxTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, m_resources.Module()); }
    testsupport::MessageBoxRecorder m_boxes;
    testsupport::ResourceLibraryScope m_resources;
};

} // namespace

TEST_F(BoxTest, EngineErrorComposition)
{
    const std::wstring accessDenied = std::wstring(FormatErrorCode(5));
    struct Row
    {
        const char* name;
        int type;
        int code;
        DWORD system;
        std::wstring text;
        std::wstring caption;
        UINT icon;
    };
    const Row rows[] = {
        {"result 101 has no body", 0, 101, 0, Str(IDS_OPERATION_FAILED_NO_DETAILS), Str(IDS_CAPTION_ERROR),
         MB_ICONERROR},
        {"result 101 with system detail", 0, 101, 5, Fmt(IDS_OPERATION_FAILED_DETAILS, accessDenied),
         Str(IDS_CAPTION_ERROR), MB_ICONERROR},
        {"result 102 body", 0, 102, 0, Fmt(IDS_ERROR_BODY, Str(IDS_RESULT_INVALID_ARGUMENT)), Str(IDS_CAPTION_ERROR),
         MB_ICONERROR},
        {"result 513 body and detail", 0, 513, 5, Fmt(IDS_ERROR_WITH_DETAILS, Str(IDS_RESULT_MIRROR_NOT_SYNCHRONIZED),
         accessDenied), Str(IDS_CAPTION_ERROR), MB_ICONERROR},
        // The user asked for the stop: told as information, not as an error.
        {"result 110 cancelled", 0, 110, 0, Fmt(IDS_ERROR_BODY, Str(IDS_RESULT_CANCELLED)),
         Str(IDS_CAPTION_INFORMATION), MB_ICONINFORMATION},
        {"result 300 in no row", 0, 300, 0, Str(IDS_OPERATION_FAILED_NO_DETAILS), Str(IDS_CAPTION_ERROR), 0},
        {"no table, system detail", 2, 0, 5, Fmt(IDS_OPERATION_FAILED_DETAILS, accessDenied), L"", 0},
        {"no table, nothing", 2, 0, 0, Str(IDS_OPERATION_FAILED_NO_DETAILS), Str(IDS_CAPTION_ERROR), 0},
        {"status -9 is other", 1, -9, 0, Fmt(IDS_ERROR_BODY, Str(IDS_ENGINE_UNEXPECTED_ERROR)), Str(IDS_CAPTION_ERROR),
         MB_ICONERROR},
        {"status -4 warning", 1, -4, 0, Fmt(IDS_ERROR_BODY, Str(IDS_DEVICE_IN_USE)), Str(IDS_CAPTION_INFORMATION),
         MB_ICONWARNING},
        {"status -8 warning caption", 1, -8, 0, Fmt(IDS_ERROR_BODY, Str(IDS_FINISHED_WITH_WARNINGS)),
         Str(IDS_CAPTION_WARNING), MB_ICONWARNING},
        {"status 0 falls back to the error caption", 1, 0, 0, Str(IDS_OPERATION_FAILED_NO_DETAILS),
         Str(IDS_CAPTION_ERROR), 0},
        {"status 0 with detail keeps its caption", 1, 0, 5, Fmt(IDS_OPERATION_FAILED_DETAILS, accessDenied),
         Str(IDS_CAPTION_INFORMATION), 0},
        {"operation 6 information", 3, 6, 0, Fmt(IDS_ERROR_BODY, Str(IDS_PARTITION_RESIZED)),
         Str(IDS_CAPTION_INFORMATION), MB_ICONINFORMATION},
        {"operation 4 in no row", 3, 4, 0, Str(IDS_OPERATION_FAILED_NO_DETAILS), Str(IDS_CAPTION_ERROR), 0},
        {"type 7 has no table", 7, 1, 0, Str(IDS_OPERATION_FAILED_NO_DETAILS), Str(IDS_CAPTION_ERROR), 0},
    };
    for (const Row& row : rows) {
        const ENGINE_ERROR_TEXT box = ComposeEngineError(row.type, row.code, row.system);
        EXPECT_EQ(row.text, std::wstring(box.strText)) << row.name;
        EXPECT_EQ(row.caption, std::wstring(box.strCaption)) << row.name;
        EXPECT_EQ(row.icon, box.nIconFlags) << row.name;
    }
}

TEST_F(BoxTest, ErrorCodeTexts)
{
    EXPECT_EQ(Str(IDS_ENGINE_LICENSE_INVALID), std::wstring(FormatErrorCode(0xE0000003)));
    EXPECT_EQ(Str(IDS_ENGINE_NOT_INITIALIZED), std::wstring(FormatErrorCode(0xE0000001)));
    EXPECT_EQ(Str(IDS_ENGINE_COMPONENT_MISSING), std::wstring(FormatErrorCode(0xE0000007)));
    EXPECT_EQ(L"0xE0000008\n", std::wstring(FormatErrorCode(0xE0000008)));
    EXPECT_EQ(L"0x20000000\n", std::wstring(FormatErrorCode(0x20000000)));
    EXPECT_EQ(L"0x0FEDCBA9\n", std::wstring(FormatErrorCode(0x0FEDCBA9)));  // no system text
    const std::wstring denied = std::wstring(FormatErrorCode(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(denied.empty());
    EXPECT_NE(0u, denied.rfind(L"0x", 0)); // a text, not the code
}

TEST_F(BoxTest, SystemTextsWithInsertsComeBackUnfilled)
{
    // ERROR_BAD_EXE_FORMAT's text names the program as %1; no argument is read for it.
    const std::wstring text = std::wstring(FormatErrorCode(ERROR_BAD_EXE_FORMAT));
    ASSERT_NE(0u, text.rfind(L"0x", 0)) << text;
    EXPECT_NE(std::wstring::npos, text.find(L"%1")) << text;
}

TEST_F(BoxTest, AnswerWordIsInAndOut)
{
    m_boxes.QueueAnswers({IDRETRY});
    int answer = MB_RETRYCANCEL;
    ShowEngineError(1, -4, 0, &answer);
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(static_cast<UINT>(MB_RETRYCANCEL | MB_ICONWARNING), m_boxes.Boxes()[0].type);
    EXPECT_EQ(Fmt(IDS_ERROR_BODY, Str(IDS_DEVICE_IN_USE)), m_boxes.Boxes()[0].text);
    EXPECT_EQ(Str(IDS_CAPTION_INFORMATION), m_boxes.Boxes()[0].caption);
    EXPECT_FALSE(m_boxes.Boxes()[0].nullCaption); // an empty caption would stay empty
    EXPECT_EQ(IDRETRY, answer);

    // Without an answer word the box still shows, with the row's icon alone.
    ShowEngineError(0, 102, 0, nullptr);
    ASSERT_EQ(2u, m_boxes.Count());
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), m_boxes.Boxes()[1].type);
}

TEST_F(BoxTest, LastErrorAndApplicationMessages)
{
    SetLastError(ERROR_FILE_NOT_FOUND);
    ShowLastError();
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(std::wstring(FormatErrorCode(ERROR_FILE_NOT_FOUND)), m_boxes.Boxes()[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OK), m_boxes.Boxes()[0].type);

    m_boxes.QueueAnswers({IDCANCEL});
    EXPECT_EQ(IDCANCEL, ShowAppMessage(IDS_DRIVE_BUSY, MB_ICONWARNING));
    ASSERT_EQ(2u, m_boxes.Count());
    EXPECT_EQ(Str(IDS_DRIVE_BUSY), m_boxes.Boxes()[1].text);
    EXPECT_EQ(L"Halvar Calder", m_boxes.Boxes()[1].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), m_boxes.Boxes()[1].type);
    EXPECT_EQ(nullptr, m_boxes.Boxes()[1].owner); // no main window yet
}

namespace {

// Boxes that stay open until the test lets them close, so overlap can be observed.
struct Gate
{
    HANDLE entered = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    volatile LONG open = 0;
    volatile LONG maxOpen = 0;
    ~Gate()
    {
        CloseHandle(entered);
        CloseHandle(release);
    }
};
// Installed for its lifetime: every window box waits at the gate.
class GatedBoxes : public IMessageBoxes
{
public:
    int WindowBox(HWND, LPCWSTR, LPCWSTR, UINT) override
    {
        const LONG now = InterlockedIncrement(&gate.open);
        LONG seen = gate.maxOpen;
        while (now > seen && InterlockedCompareExchange(&gate.maxOpen, now, seen) != seen)
            seen = gate.maxOpen;
        SetEvent(gate.entered);
        WaitForSingleObject(gate.release, 10000);
        InterlockedDecrement(&gate.open);
        return IDOK;
    }
    int ApplicationBox(LPCWSTR, UINT, UINT) override { return IDOK; }

    Gate gate;

private:
    CMessageBoxes::Scoped m_installed{*this};
};

DWORD WINAPI ErrorBoxThread(void*)
{
    int answer = 0;
    ShowEngineError(0, 102, 0, &answer);
    return 0;
}

DWORD WINAPI PlainBoxThread(void*)
{
    ShowAppMessage(IDS_DRIVE_BUSY, 0);
    return 0;
}

} // namespace

TEST_F(BoxTest, BoxesOfOneKindAreSerialisedAcrossThreads)
{
    GatedBoxes boxes;
    Gate& gate = boxes.gate;

    HANDLE first = CreateThread(nullptr, 0, &ErrorBoxThread, nullptr, 0, nullptr);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(gate.entered, 5000));
    HANDLE second = CreateThread(nullptr, 0, &ErrorBoxThread, nullptr, 0, nullptr);
    // The second error box waits for the first: it does not enter while the first is open.
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(gate.entered, 300));
    // A plain box is not held up by an open error box.
    HANDLE plain = CreateThread(nullptr, 0, &PlainBoxThread, nullptr, 0, nullptr);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(gate.entered, 5000));
    EXPECT_EQ(2, gate.maxOpen);

    SetEvent(gate.release);
    HANDLE threads[] = {first, second, plain};
    EXPECT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(3, threads, TRUE, 10000));
    EXPECT_EQ(2, gate.maxOpen);
    for (HANDLE h : threads)
        CloseHandle(h);
}

namespace {

// Boxes as the system makes them on an owner of another thread: the owner is disabled as the box
// opens and enabled as it closes, each a message sent to the owner's thread. A box off the
// owner's thread stays open until the test lets it close.
class OwnerDisablingBoxes : public IMessageBoxes {
public:
    int WindowBox(HWND owner, LPCWSTR, LPCWSTR, UINT) override
    {
        if (owner == nullptr || ::GetWindowThreadProcessId(owner, nullptr) == ::GetCurrentThreadId())
            return IDOK;
        ::EnableWindow(owner, FALSE);
        SetEvent(opened);
        WaitForSingleObject(release, 10000);
        ::EnableWindow(owner, TRUE);
        return IDOK;
    }
    int ApplicationBox(LPCWSTR, UINT, UINT) override { return IDOK; }

    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ~OwnerDisablingBoxes() override
    {
        CloseHandle(opened);
        CloseHandle(release);
    }

private:
    CMessageBoxes::Scoped m_installed{*this};
};

// The main window's thread: it makes the main window, lets a worker open its box on it, and asks
// for a box of the same kind while the worker's is open.
struct MainThread {
    OwnerDisablingBoxes* boxes = nullptr;
    void (*show)() = nullptr;
    HANDLE worker = nullptr;
    bool answered = false;
};

DWORD WINAPI RunMainThread(void* param)
{
    auto* main = static_cast<MainThread*>(param);
    CWnd window;
    window.CreateEx(0, AfxRegisterWndClass(0), L"main", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0);
    AfxGetApp()->m_pMainWnd = &window;
    main->worker = CreateThread(
        nullptr, 0,
        [](void* show) WINAPI -> DWORD {
            reinterpret_cast<void (*)()>(show)();
            return 0;
        },
        reinterpret_cast<void*>(main->show), 0, nullptr);
    // The worker's box disables the window while it opens: its message is handled here.
    while (MsgWaitForMultipleObjects(1, &main->boxes->opened, FALSE, 5000, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    SetEvent(main->boxes->release); // the worker's box closes while this thread asks for its own
    main->show();
    main->answered = true;
    AfxGetApp()->m_pMainWnd = nullptr;
    window.DestroyWindow();
    return 0;
}

} // namespace

// A worker's box is open on the main window while the main window's thread asks for a box of the
// same kind: the worker's box closes, then the other one is shown; neither waits for the other.
TEST_F(BoxTest, ABoxOnTheMainWindowsThreadWaitsForAWorkersBoxWithoutHoldingItUp)
{
    struct Case {
        const char* name;
        void (*show)();
    } cases[] = {
        {"plain boxes", [] { ShowAppMessage(IDS_DRIVE_BUSY, 0); }},
        {"engine error boxes",
         [] {
             int answer = 0;
             ShowEngineError(0, 102, 0, &answer);
         }},
    };
    CWinApp app(L"HalvarBoxLockTest");
    for (const Case& c : cases) {
        // Left to the process when the threads hang: they still use them.
        auto* boxes = new OwnerDisablingBoxes;
        auto* main = new MainThread;
        main->boxes = boxes;
        main->show = c.show;
        HANDLE thread = CreateThread(nullptr, 0, &RunMainThread, main, 0, nullptr);
        ASSERT_NE(nullptr, thread) << c.name;
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 5000)) << c.name << ": the two boxes wait for each other";
        EXPECT_TRUE(main->answered) << c.name;
        ASSERT_NE(nullptr, main->worker) << c.name;
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(main->worker, 5000)) << c.name;
        CloseHandle(main->worker);
        CloseHandle(thread);
        delete main;
        delete boxes;
    }
}
