#include "DisplayKeys.h"
#include "ProgramTestSupport.h"

using namespace programtest;

namespace {

// Real key input: the program is another process, and its bars read keys through a keyboard hook
// that only input reaches. The tests that type run serially (tests/app/gui/CMakeLists.txt).
void KeyEvent(WORD key, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    ::SendInput(1, &input, sizeof(INPUT));
}

} // namespace

namespace {

void TypeKey(WORD key)
{
    KeyEvent(key, 0);
    KeyEvent(key, KEYEVENTF_KEYUP);
}

// A visible top-level window of the process with this class now, or null.
HWND VisibleTopWindow(DWORD processId, const wchar_t* className)
{
    OwnedSearch search = {processId, className, nullptr};
    ::EnumWindows(&FindOwnedOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

TEST_F(ProgramFormat, ThroughTheBlocksContextMenu)
{
    // Right-click on the block: the toolkit's popup comes; the mnemonic of "&Format..." picks it.
    Click(MouseButton::Right);
    ASSERT_NE(nullptr, WaitForPopup());
    TypeKey('F');
    RunFormat(L"Backup", L"FAT32");
}

// Alt+F4 while the format runs, as the user presses it: the question names the format and what
// it formats, and its default is Cancel, so Enter keeps the window and the format; OK stops the
// format and the program ends once it has stopped, never under it, and no box of the format
// keeps it open.
TEST_F(ProgramFormat, AltF4WhileItRunsNamesItEnterKeepsItAndOkStopsItBeforeTheProgramEnds)
{
    Click(MouseButton::Right);
    ASSERT_NE(nullptr, WaitForPopup());
    TypeKey('F');
    AnswerFormatDialog(L"Spare", L"FAT32");
    WatchProgress();
    const std::wstring question
        = FormatProgramString(IDS_CLOSE_WHILE_STOPPABLE, ProgramString(IDS_OPERATION_FORMAT), L"Data (D) on Disk 1");
    struct Answer {
        const char* name;
        bool enter; // Enter takes the default button; otherwise OK is pressed
    };
    static const Answer answers[] = {{"Enter", true}, {"OK", false}};
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        // Alt+F4 reaches the active window: the main window, as the user had it.
        ::SetForegroundWindow(m_frame);
        ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == m_frame; }, kChangeTimeoutMs));
        KeyEvent(VK_MENU, 0);
        TypeKey(VK_F4);
        KeyEvent(VK_MENU, KEYEVENTF_KEYUP);
        HWND box = WaitForTopWindow(m_program.info.dwProcessId, L"#32770");
        ASSERT_NE(nullptr, box);
        wchar_t text[1024] = {};
        ::GetDlgItemTextW(box, kMessageBoxText, text, 1024);
        EXPECT_EQ(question, text);
        if (answer.enter) {
            ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == box; }, kChangeTimeoutMs));
            TypeKey(VK_RETURN);
        } else {
            PressDialogButton(box, IDOK);
        }
        WaitUntilClosed(box);
        EXPECT_FALSE(::IsWindow(box));
        EXPECT_TRUE(::IsWindow(m_frame)) << "the program ended under its format";
    }
    // OK: the format is stopped, and once it has stopped the program ends. The user chose to
    // close: no box of the stopped format ("The operation was cancelled.") holds the close.
    std::wstring held;
    const bool ended = PumpUntil(
        [&] {
            if (::WaitForSingleObject(m_program.info.hProcess, 0) == WAIT_OBJECT_0)
                return true;
            OwnedSearch search = {m_program.info.dwProcessId, L"#32770", nullptr};
            ::EnumWindows(&FindOwnedOfClass, reinterpret_cast<LPARAM>(&search));
            if (search.found != nullptr) {
                wchar_t text[512] = {};
                ::GetDlgItemTextW(search.found, kMessageBoxText, text, 512);
                held = text;
                PressDialogButton(search.found, IDOK);
            }
            return false;
        },
        kFormatTimeoutMs);
    EXPECT_EQ(L"", held) << "a box of the stopped format held the close";
    EXPECT_TRUE(ended) << "the program did not end";
    EXPECT_EQ(0u, m_program.Wait());
    m_frame = nullptr;
}

// Alt+F4 that reaches the main window while a dialog of an operation holds it disabled (one that
// opens as the key comes, before it has the keyboard) brings the window's close command to a
// disabled window, which the system drops. The close is answered once the dialog has gone: idle,
// the program ends.
TEST_F(ProgramFormat, ACloseAskedWhileADialogHoldsTheWindowIsAnsweredOnceTheDialogHasGone)
{
    ::PostMessageW(m_frame, WM_COMMAND, ID_PARTITION_PROPERTIES, 0);
    HWND dialog = WaitForTopWindow(m_program.info.dwProcessId, L"#32770");
    ASSERT_NE(nullptr, dialog);
    NoteWorkerOf(dialog);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindowEnabled(m_frame); }, kChangeTimeoutMs));
    // What the system's default handling of Alt+F4 sends the top window.
    DWORD_PTR answer = 0;
    ASSERT_NE(0, ::SendMessageTimeoutW(m_frame, WM_SYSCOMMAND, SC_CLOSE, 0, SMTO_NORMAL, kChangeTimeoutMs, &answer));
    EXPECT_TRUE(::IsWindow(dialog));
    EXPECT_TRUE(::IsWindow(m_frame)) << "the program closed under the dialog";
    PressDialogButton(dialog, IDCANCEL);
    const bool ended = PumpUntil([&] { return ::WaitForSingleObject(m_program.info.hProcess, 0) == WAIT_OBJECT_0; },
                                 kChangeTimeoutMs);
    EXPECT_TRUE(ended) << "the close asked under the dialog was dropped";
    if (ended) {
        EXPECT_EQ(0u, m_program.Wait());
        m_frame = nullptr;
    }
}

TEST_F(ProgramFormat, ThroughTheMenuBar)
{
    // Alt and P open the menu bar's Partition menu; F picks its Format.
    KeyEvent(VK_MENU, 0);
    TypeKey('P');
    KeyEvent(VK_MENU, KEYEVENTF_KEYUP);
    ASSERT_NE(nullptr, WaitForPopup());
    TypeKey('F');
    RunFormat(L"Archive", L"NTFS");
}

TEST(Program, ExitOnTheActionMenuClosesTheProgram)
{
    ForgetWhatTheProgramSaved forget;
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    ::SetForegroundWindow(frame);
    // Alt and A open the Action menu; X picks its Exit. Idle, the program closes without a question.
    KeyEvent(VK_MENU, 0);
    TypeKey('A');
    KeyEvent(VK_MENU, KEYEVENTF_KEYUP);
    ASSERT_NE(nullptr, WaitForTopWindow(program.info.dwProcessId, L"TKPPopupBar"));
    TypeKey('X');
    EXPECT_EQ(0u, program.Wait());
}

TEST(Program, TheMenuKeyAndShiftF10OpenTheSelectedRowsMenuInTheList)
{
    ForgetWhatTheProgramSaved forget;
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    HWND list = ChildOfClass(frame, L"SysListView32");
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(WaitForTheFourthRow(program.info.dwProcessId, list));
    ::SetForegroundWindow(frame);
    // The fourth row picked with the mouse; the list keeps the focus.
    PostClick(list, kFourthRow);
    PumpUntil([&] { return ::SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0) >= 1; }, kChangeTimeoutMs);
    ASSERT_EQ(1, ::SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0));
    struct Keys {
        const char* name;
        bool shift;
        WORD key;
    };
    static const Keys keys[] = {{"menu key", false, VK_APPS}, {"Shift+F10", true, VK_F10}};
    for (const Keys& press : keys) {
        if (press.shift)
            KeyEvent(VK_SHIFT, 0);
        TypeKey(press.key);
        if (press.shift)
            KeyEvent(VK_SHIFT, KEYEVENTF_KEYUP);
        HWND popup = WaitForTopWindow(program.info.dwProcessId, L"TKPPopupBar");
        EXPECT_NE(nullptr, popup) << press.name;
        if (popup != nullptr) {
            TypeKey(VK_ESCAPE);
            PumpUntil([&] { return !::IsWindowVisible(popup); }, kChangeTimeoutMs);
        }
    }
    CloseIdle(program, frame);
}

// A command chosen in a menu with Enter runs as a click runs it: once the menu is gone and the key
// with it, so that the window it opens stays open and takes no key of the menu.
TEST(Program, ACommandChosenWithEnterRunsAsAClickDoes)
{
    ForgetWhatTheProgramSaved forget;
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    HWND list = ChildOfClass(frame, L"SysListView32");
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(WaitForTheFourthRow(program.info.dwProcessId, list));
    ::SetForegroundWindow(frame);
    PostClick(list, kFourthRow);
    PumpUntil([&] { return ::SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0) >= 1; }, kChangeTimeoutMs);
    ASSERT_EQ(1, ::SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0));
    struct Way {
        const char* name;
        bool rowMenu; // the selected row's menu (Shift+F10), else the menu bar's Help (Alt+H)
        UINT text; // the box's text; 0 for a dialog
    };
    static const Way ways[] = {
        {"Properties, the last command of the row's menu", true, 0},
        {"Help Topics on the menu bar", false, IDS_HELP_NOT_STARTED},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The keys go to the window in front: the main window again once the last way's window
        // has gone.
        ASSERT_TRUE(PumpUntil(
            [&] {
                GUITHREADINFO info = {};
                info.cbSize = sizeof(info);
                return ::GetForegroundWindow() == frame
                    && ::GetGUIThreadInfo(::GetWindowThreadProcessId(frame, nullptr), &info) && info.hwndActive == frame
                    && info.hwndFocus != nullptr;
            },
            kChangeTimeoutMs))
            << "in front: " << WindowClassName(::GetForegroundWindow());
        // The display may give the program its keys a moment after the last way's window has
        // gone: a key typed before is lost (never late), and is typed again, a few times at most.
        const int kTries = 5;
        const DWORD kTryMs = 2000;
        HWND popup = nullptr;
        for (int attempt = 0; attempt < kTries && popup == nullptr; ++attempt) {
            if (way.rowMenu) {
                KeyEvent(VK_SHIFT, 0);
                TypeKey(VK_F10);
                KeyEvent(VK_SHIFT, KEYEVENTF_KEYUP);
            } else {
                KeyEvent(VK_MENU, 0);
                TypeKey('H');
                KeyEvent(VK_MENU, KEYEVENTF_KEYUP);
            }
            PumpUntil([&] { return (popup = VisibleTopWindow(program.info.dwProcessId, L"TKPPopupBar")) != nullptr; },
                      kTryMs);
        }
        ASSERT_NE(nullptr, popup);
        // Up wraps to the last command; the Help menu holds one.
        TypeKey(VK_UP);
        TypeKey(VK_RETURN);
        HWND window = WaitForTopWindow(program.info.dwProcessId, L"#32770");
        if (window == nullptr) {
            ADD_FAILURE() << "nothing opened, or it closed at once";
            continue;
        }
        // Still open a while later: a key that reached it would have closed it.
        EXPECT_FALSE(PumpUntil([&] { return !::IsWindow(window) || !::IsWindowVisible(window); }, 1500))
            << WindowClassName(window) << " closed by itself";
        if (way.text != 0) {
            wchar_t text[512] = {};
            ::GetDlgItemTextW(window, kMessageBoxText, text, 512);
            EXPECT_EQ(ProgramString(way.text), text);
        }
        if (::IsWindow(window)) {
            PressDialogButton(window, IDOK);
            EXPECT_TRUE(WaitUntilClosed(window));
        }
        PumpUntil([&] { return !::IsWindowVisible(popup); }, kChangeTimeoutMs);
    }
    CloseIdle(program, frame);
}

// The help viewer's library and the common dialogs' are loaded at their first call, not at the
// start: the program is up with neither, and the help loads its own.
TEST(Program, HelpThatCannotBeShownSaysSo)
{
    ForgetWhatTheProgramSaved forget;
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(HasModule(program.info.dwProcessId, L"quon.exe"));
    EXPECT_FALSE(HasModule(program.info.dwProcessId, L"hhctrl.ocx"));
    EXPECT_FALSE(HasModule(program.info.dwProcessId, L"comdlg32.dll"));
    ::SetForegroundWindow(frame);
    // No help is installed beside the program: F1 and Help Topics each end in the help-failure box.
    struct Way {
        const char* name;
        bool key;
    };
    static const Way ways[] = {{"F1", true}, {"Help Topics", false}};
    for (const Way& way : ways) {
        if (way.key)
            TypeKey(VK_F1);
        else
            ::PostMessageW(frame, WM_COMMAND, ID_HELP, 0);
        HWND box = WaitForTopWindow(program.info.dwProcessId, L"#32770");
        ASSERT_NE(nullptr, box) << way.name;
        wchar_t text[512] = {};
        ::GetDlgItemTextW(box, kMessageBoxText, text, 512);
        EXPECT_EQ(ProgramString(IDS_HELP_NOT_STARTED), text) << way.name;
        PressDialogButton(box, IDOK);
        WaitUntilClosed(box);
    }
    EXPECT_TRUE(HasModule(program.info.dwProcessId, L"hhctrl.ocx"));
    CloseIdle(program, frame);
}

namespace {

using testsupport::FocusOf;

bool FocusReaches(HWND frame, HWND window)
{
    return PumpUntil([&] { return FocusOf(frame) == window; }, kChangeTimeoutMs);
}

} // namespace

// Started with no click, the program takes typed keys at once: the list has the focus, Tab moves
// it to the map, Down picks a block there and Shift+F10 opens the block's menu; minimised and
// restored, the map has the focus again and takes the same keys.
TEST(Program, StartedWithNoClickItTakesTabDownAndShiftF10AlsoAfterMinimiseAndRestore)
{
    ForgetWhatTheProgramSaved forget;
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    HWND list = ChildOfClass(frame, L"SysListView32");
    HWND row = ChildOfClass(frame, L"HvDiskGadget");
    ASSERT_NE(nullptr, list);
    ASSERT_NE(nullptr, row);
    HWND map = ::GetParent(row);
    ASSERT_TRUE(FocusReaches(frame, list)) << "the focus is in " << WindowClassName(FocusOf(frame));
    TypeKey(VK_TAB);
    ASSERT_TRUE(FocusReaches(frame, map)) << "the focus is in " << WindowClassName(FocusOf(frame));

    struct Pass {
        const char* name;
        bool minimiseFirst;
    };
    static const Pass passes[] = {{"at the start", false}, {"after minimise and restore", true}};
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.name);
        if (pass.minimiseFirst) {
            ::PostMessageW(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            ASSERT_TRUE(PumpUntil([&] { return ::IsIconic(frame) != FALSE; }, kChangeTimeoutMs));
            ::PostMessageW(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
            ASSERT_TRUE(PumpUntil([&] { return !::IsIconic(frame); }, kChangeTimeoutMs));
            // The window shows again while it is still being restored: what is asked is where the
            // focus is once the program has done with the restore (the next message it reads).
            DWORD_PTR answer = 0;
            ASSERT_NE(0, ::SendMessageTimeoutW(frame, WM_NULL, 0, 0, SMTO_NORMAL, kChangeTimeoutMs, &answer));
            EXPECT_TRUE(FocusReaches(frame, map)) << "the focus is in " << WindowClassName(FocusOf(frame));
        }
        TypeKey(VK_DOWN);
        KeyEvent(VK_SHIFT, 0);
        TypeKey(VK_F10);
        KeyEvent(VK_SHIFT, KEYEVENTF_KEYUP);
        HWND popup = WaitForTopWindow(program.info.dwProcessId, L"TKPPopupBar");
        ASSERT_NE(nullptr, popup);
        TypeKey(VK_ESCAPE);
        PumpUntil([&] { return !::IsWindowVisible(popup); }, kChangeTimeoutMs);
    }
    CloseIdle(program, frame);
}
