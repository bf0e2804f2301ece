// Alt+F4 while a resize runs, as a keyboard user meets it with the pointer off the main window: the
// close question stays open, the resize ends and its notices open over the question; after Enter
// on each, the question says what is so now (the resize has ended) and takes the keys typed on
// the display: Tab, Escape, and then Alt+F4 on the main window closes the idle program. The keys
// are typed through the display into the program (another process) and the window in front is
// asked: the test runs serially (tests/app/gui/CMakeLists.txt).
#include "DisplayKeys.h"
#include "ProgramTestSupport.h"

#include <functional>

using namespace programtest;

namespace {

using testsupport::KeyboardOf;
using testsupport::TypeThroughTheDisplay;

std::wstring BoxText(HWND box)
{
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(box, kMessageBoxText, text, 1024);
    return text;
}

struct BoxSearch {
    DWORD processId;
    const std::wstring* text;
    HWND found;
};

// A window enumeration callback: the system calls it with its own calling convention, which a
// lambda does not have on 32-bit Windows.
BOOL CALLBACK FindBoxSaying(HWND window, LPARAM param)
{
    auto* s = reinterpret_cast<BoxSearch*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != s->processId || !::IsWindowVisible(window) || !OfClass(window, L"#32770"))
        return TRUE;
    if (BoxText(window) != *s->text)
        return TRUE;
    s->found = window;
    return FALSE;
}

// A visible box of the process whose text is this, waited for; null when none came.
HWND WaitForBoxSaying(DWORD processId, const std::wstring& text, DWORD timeoutMs)
{
    BoxSearch search = {processId, &text, nullptr};
    PumpUntil(
        [&] {
            search.found = nullptr;
            ::EnumWindows(&FindBoxSaying, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeoutMs);
    return search.found;
}

} // namespace

// The resize runs long enough for a close to come while it runs: half a second a step.
class ProgramCloseQuestionKeys : public ProgramFormat {
protected:
    void SetUp() override
    {
        ProgramFormat::SetUp();
        if (HasFatalFailure())
            return;
        // The real pointer away from the main window: the display then gives the keys to no
        // window of the program unless the program itself has the focus.
        ASSERT_TRUE(testsupport::MovePointerOffWindow(m_frame)) << "the main window covers the screen";
    }

    // Waits until the window is in front with the keyboard, then types the key through the
    // display until `done` holds (a key typed before the display gave the program its focus is
    // lost, never late), a few times at most.
    bool TypeInto(HWND window, const wchar_t* key, const std::function<bool()>& done)
    {
        PumpUntil([&] { return ::GetForegroundWindow() == window && KeyboardOf(window).hwndActive == window; },
                  kChangeTimeoutMs);
        const int kTries = 5;
        const DWORD kTryMs = 1000;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            if (!TypeThroughTheDisplay(key))
                return false;
            if (PumpUntil(done, kTryMs))
                return true;
        }
        return false;
    }

    ScopedEnvironment m_slowSteps{L"ROVIVAD_STEP_MS", L"500"};
};

TEST_F(ProgramCloseQuestionKeys, AfterTheResizesNoticesTheCloseQuestionSaysItEndedAndTakesTheKeys)
{
    const DWORD process = m_program.info.dwProcessId;
    ::PostMessageW(m_frame, WM_COMMAND, ID_PARTITION_RESIZE, 0);
    HWND dialog = WaitForTopWindow(process, L"#32770");
    ASSERT_NE(nullptr, dialog);
    NoteWorkerOf(dialog);
    ASSERT_NE(nullptr, ::GetDlgItem(dialog, IDC_RESIZE_NEW_SIZE)) << "not the resize dialog";
    ::SetDlgItemTextW(dialog, IDC_RESIZE_NEW_SIZE, L"15 GB");
    PressDialogButton(dialog, IDOK);
    ASSERT_TRUE(WaitUntilClosed(dialog)) << "the resize dialog stayed open";
    HWND confirm = WaitForTopWindow(process, L"#32770");
    ASSERT_NE(nullptr, confirm) << "no question before the resize";
    PressDialogButton(confirm, IDYES);
    ASSERT_TRUE(WaitUntilClosed(confirm));

    // Alt+F4 on the main window while the resize runs: the question names it.
    const std::wstring running
        = FormatProgramString(IDS_CLOSE_WHILE_OPERATION, ProgramString(IDS_OPERATION_RESIZE), L"Data (D) on Disk 1");
    ASSERT_TRUE(
        PumpUntil([&] { return ::GetForegroundWindow() == m_frame && ::IsWindowEnabled(m_frame); }, kChangeTimeoutMs));
    HWND question = nullptr;
    ASSERT_TRUE(TypeInto(m_frame, L"alt+F4", [&] {
        return (question = WaitForBoxSaying(process, running, 50)) != nullptr;
    })) << "no close question";

    // The resize's two notices open over the question; each is answered with Enter on the display.
    const std::wstring notices[] = {ProgramString(IDS_CHECK_RESIZED_FILE_SYSTEM), ProgramString(IDS_PARTITION_RESIZED)};
    for (const std::wstring& notice : notices) {
        HWND box = WaitForBoxSaying(process, notice, kFormatTimeoutMs);
        ASSERT_NE(nullptr, box) << "no notice " << std::string(notice.begin(), notice.end());
        ASSERT_TRUE(TypeInto(box, L"Return", [&] { return !::IsWindow(box); }))
            << "Enter did not reach " << std::string(notice.begin(), notice.end());
    }

    // The question says what is so now, and the display's keys reach it.
    const std::wstring ended
        = FormatProgramString(IDS_CLOSE_OPERATION_ENDED, ProgramString(IDS_OPERATION_RESIZE), L"Data (D) on Disk 1");
    HWND renewed = WaitForBoxSaying(process, ended, kFormatTimeoutMs);
    ASSERT_NE(nullptr, renewed) << "the question was not brought up to date; it says: " << WindowClassName(question)
                                << " " << (::IsWindow(question) ? "still open" : "gone");
    EXPECT_FALSE(::IsWindow(question) && BoxText(question) == running) << "the old question stays open";
    // Cancel is its default: Tab takes the focus to OK.
    HWND cancel = ::GetDlgItem(renewed, IDCANCEL);
    HWND ok = ::GetDlgItem(renewed, IDOK);
    ASSERT_NE(nullptr, ok);
    EXPECT_TRUE(PumpUntil([&] { return KeyboardOf(renewed).hwndFocus == cancel; }, kChangeTimeoutMs));
    EXPECT_TRUE(TypeInto(renewed, L"Tab", [&] { return KeyboardOf(renewed).hwndFocus != cancel; }))
        << "Tab did not reach the question";
    EXPECT_EQ(ok, KeyboardOf(renewed).hwndFocus);
    ASSERT_TRUE(TypeInto(renewed, L"Escape", [&] { return !::IsWindow(renewed); }))
        << "Escape did not reach the question";
    ASSERT_TRUE(::IsWindow(m_frame)) << "Escape closed the program";
    ASSERT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(m_program.info.hProcess, 0));

    // Nothing runs: Alt+F4 on the main window closes the program without a question.
    ASSERT_TRUE(TypeInto(m_frame, L"alt+F4", [&] {
        return ::WaitForSingleObject(m_program.info.hProcess, 0) == WAIT_OBJECT_0;
    })) << "Alt+F4 did not close the idle program";
    EXPECT_EQ(0u, m_program.Wait());
    m_frame = nullptr;
}
