// The program itself, started as a separate process: script mode's exit code, and the window
// coming up with the disk map, closing without a question when idle and reopening where it was,
// with the bars and their options as they were left; a format run as the user runs it, through a
// block's context menu and through the menu bar, read back from the window of the program.
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>
#include "AppGuiScratch.h"
#include "DiskSetFixtures.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "ScreenCapture.h"
#include "AfxFrameIds.h"
#include "QuonrsIds.h"

#include <commctrl.h>
#include <oleacc.h>
#include <tlhelp32.h>

namespace {

const DWORD kProcessTimeoutMs = 60000;
// How long the program may take to show what a test waits for: its window with the map, a
// window it opens, a change a command makes. The waits end as soon as the condition holds.
const DWORD kStartTimeoutMs = 30000;
const DWORD kWindowTimeoutMs = 10000;
const DWORD kChangeTimeoutMs = 5000;
const DWORD kFormatTimeoutMs = 20000;

using testsupport::MouseButton;
using testsupport::PostClick;
using testsupport::PumpUntil;

struct Process {
    PROCESS_INFORMATION info = {};
    bool Start(const std::wstring& arguments)
    {
        std::wstring command = L"\"" + BesideTest(L"quon.exe") + L"\" " + arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        return ::CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                &info) != FALSE;
    }
    DWORD Wait()
    {
        DWORD code = STILL_ACTIVE;
        if (::WaitForSingleObject(info.hProcess, kProcessTimeoutMs) == WAIT_OBJECT_0)
            ::GetExitCodeProcess(info.hProcess, &code);
        return code;
    }
    ~Process()
    {
        if (info.hProcess != nullptr) {
            if (::WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(info.hProcess, 99);
            ::CloseHandle(info.hProcess);
            ::CloseHandle(info.hThread);
        }
    }
};

// Whether the window is of this class.
bool OfClass(HWND window, const wchar_t* className)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return wcscmp(name, className) == 0;
}

struct FindWindowOf {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindTopWindow(HWND window, LPARAM param)
{
    auto* find = reinterpret_cast<FindWindowOf*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != find->processId || !::IsWindowVisible(window) || ::GetWindow(window, GW_OWNER) != nullptr)
        return TRUE;
    find->found = window;
    return FALSE;
}

// The program's main window once its disk map holds drive rows; null when that never happens.
HWND WaitForLoadedMap(DWORD processId)
{
    HWND frame = nullptr;
    PumpUntil([&] {
        FindWindowOf find = {processId, nullptr};
        ::EnumWindows(&FindTopWindow, reinterpret_cast<LPARAM>(&find));
        if (find.found != nullptr) {
            // The map lies a few levels down (splitter, child frame, splitter).
            struct Walk {
                static BOOL CALLBACK Child(HWND child, LPARAM param)
                {
                    if (OfClass(child, L"HvDiskGadget")) {
                        *reinterpret_cast<bool*>(param) = true;
                        return FALSE;
                    }
                    return TRUE;
                }
            };
            bool rows = false;
            ::EnumChildWindows(find.found, &Walk::Child, reinterpret_cast<LPARAM>(&rows));
            if (rows)
                frame = find.found;
        }
        return frame != nullptr;
    }, kStartTimeoutMs);
    return frame;
}

const wchar_t kProgramProfile[] = L"Software\\Halvar\\Halvar Calder";

// Removes what the program saved of its bars, so that every run starts from the built-in layout.
void ForgetSavedBars()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kProgramProfile, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    std::vector<std::wstring> sections;
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = 256;
        if (::RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        if (wcsncmp(name, L"CommandBars", 11) == 0)
            sections.push_back(name);
    }
    for (const std::wstring& section : sections)
        ::RegDeleteTreeW(key, section.c_str());
    ::RegCloseKey(key);
}

// What a run of the program saved for the next start (its window placement and its bars) is
// removed when a test ends, so that the program started outside the tests starts afresh.
struct ForgetWhatTheProgramSaved {
    ~ForgetWhatTheProgramSaved()
    {
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Halvar\\Halvar Calder\\Settings", L"Placement");
        ForgetSavedBars();
    }
};

std::wstring WriteScript(const ScratchFolder& folder, const char* name, const char* text)
{
    const std::wstring path = folder.Path(std::wstring(name, name + strlen(name)));
    std::ofstream(std::string(path.begin(), path.end()).c_str()) << text;
    return path;
}

// Starts the program and waits for its window with the map; null when either did not come.
HWND StartWithTheMap(Process& program)
{
    return program.Start(L"") ? WaitForLoadedMap(program.info.dwProcessId) : nullptr;
}

// Closes the program's window as an idle user does: nothing is asked and the program ends with 0.
void CloseIdle(Process& program, HWND frame)
{
    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.Wait());
}

} // namespace

TEST(Program, ScriptModeReturnsTheScriptsResult)
{
    ScratchFolder folder;
    struct Row {
        const char* name;
        const char* text;
        DWORD code;
    };
    static const Row rows[] = {
        {"ok.txt", "list disk\n", 0},
        {"failing.txt", "delete primary disk=77 index=0\n", 1},
    };
    for (const Row& row : rows) {
        Process program;
        ASSERT_TRUE(program.Start(L"SCRIPT=\"" + WriteScript(folder, row.name, row.text) + L"\""));
        EXPECT_EQ(row.code, program.Wait()) << row.name;
    }
    Process missing;
    ASSERT_TRUE(missing.Start(L"SCRIPT=\"" + folder.Path(L"missing.txt") + L"\""));
    EXPECT_EQ(2u, missing.Wait());
}

TEST(Program, OpensWithTheMapClosesWhenIdleAndReopensWhereItWas)
{
    ForgetWhatTheProgramSaved forget;
    RECT first = {};
    {
        Process program;
        HWND frame = StartWithTheMap(program);
        ASSERT_NE(nullptr, frame);
        ::SetWindowPos(frame, nullptr, 40, 30, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
        ::GetWindowRect(frame, &first);
        // Idle and ready: closing asks nothing.
        CloseIdle(program, frame);
    }
    Process again;
    HWND frame = StartWithTheMap(again);
    ASSERT_NE(nullptr, frame);
    RECT second = {};
    ::GetWindowRect(frame, &second);
    EXPECT_EQ(first.left, second.left);
    EXPECT_EQ(first.top, second.top);
    EXPECT_EQ(first.right, second.right);
    EXPECT_EQ(first.bottom, second.bottom);
    CloseIdle(again, frame);
}

namespace {

struct ChildSearch {
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK FindChildOfClass(HWND child, LPARAM param)
{
    auto* search = reinterpret_cast<ChildSearch*>(param);
    if (OfClass(child, search->className)) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

HWND ChildOfClass(HWND parent, const wchar_t* className)
{
    ChildSearch search = {className, nullptr};
    ::EnumChildWindows(parent, &FindChildOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct OwnedSearch {
    DWORD processId;
    const wchar_t* className;
    HWND found;
    const wchar_t* childClass = nullptr;  // when set, the window must hold a child of this class
};

BOOL CALLBACK FindOwnedOfClass(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<OwnedSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !::IsWindowVisible(window) || !OfClass(window, search->className))
        return TRUE;
    if (search->childClass != nullptr && ChildOfClass(window, search->childClass) == nullptr)
        return TRUE;
    search->found = window;
    return FALSE;
}

// The class and caption of a window, for a failure's message.
std::string WindowClassName(HWND window)
{
    wchar_t name[64] = {}, caption[64] = {};
    if (window != nullptr) {
        ::GetClassNameW(window, name, 64);
        ::GetWindowTextW(window, caption, 64);
    }
    std::string text;
    for (const wchar_t* c = name; *c; ++c)
        text += static_cast<char>(*c < 128 ? *c : '?');
    text += " \"";
    for (const wchar_t* c = caption; *c; ++c)
        text += static_cast<char>(*c < 128 ? *c : '?');
    return text + "\"";
}

// A visible top-level window of the process with this class (holding a child of `childClass` when
// one is given), waited for; null when none came.
HWND WaitForTopWindow(DWORD processId, const wchar_t* className, const wchar_t* childClass = nullptr)
{
    OwnedSearch search = {processId, className, nullptr, childClass};
    PumpUntil([&] {
        ::EnumWindows(&FindOwnedOfClass, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    }, kWindowTimeoutMs);
    return search.found;
}

// Waits until the window is gone; answers whether it went.
bool WaitUntilClosed(HWND window)
{
    return PumpUntil([&] { return !::IsWindow(window); }, kChangeTimeoutMs);
}

// The row of the program's list under a point of the list's client area, -1 over none; asked
// through memory of the program's process.
int RowUnder(DWORD processId, HWND list, POINT point)
{
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr)
        return -1;
    int row = -1;
    if (void* remote = ::VirtualAllocEx(process, nullptr, sizeof(LVHITTESTINFO), MEM_COMMIT, PAGE_READWRITE)) {
        LVHITTESTINFO hit = {};
        hit.pt = point;
        ::WriteProcessMemory(process, remote, &hit, sizeof(hit), nullptr);
        row = static_cast<int>(::SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(remote)));
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    ::CloseHandle(process);
    return row;
}

// The fourth row of the program's list (the Windows partition of the built-in set), a little
// right of its start, waited for until the rows are in and laid out.
const POINT kFourthRow = {60, 20 + 3 * 17 + 8};
bool WaitForTheFourthRow(DWORD processId, HWND list)
{
    return PumpUntil([&] {
        return ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) >= 4 && RowUnder(processId, list, kFourthRow) == 3;
    }, kChangeTimeoutMs);
}

// The pie chart of the details group: the task panel's child window with id 1.
HWND Chart(HWND frame)
{
    HWND panel = ChildOfClass(frame, L"TKPTaskPanel");
    return panel != nullptr ? ::GetDlgItem(panel, 1) : nullptr;
}

} // namespace

TEST(Program, ARowPickedInTheListShowsItsChart)
{
    ForgetWhatTheProgramSaved forget;
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    HWND list = ChildOfClass(frame, L"SysListView32");
    ASSERT_NE(nullptr, list);
    // The rows arrive with the map and are laid out at the engine timer's next tick.
    ASSERT_TRUE(WaitForTheFourthRow(program.info.dwProcessId, list));
    HWND chart = Chart(frame);
    ASSERT_NE(nullptr, chart);
    EXPECT_FALSE(::IsWindowVisible(chart));

    PostClick(list, kFourthRow);
    EXPECT_TRUE(PumpUntil([&] { return ::IsWindowVisible(chart) != FALSE; }, kChangeTimeoutMs));
    CloseIdle(program, frame);
}

namespace {

const int kOptionsPage = 2;         // toolbars, commands, options
const UINT kLargeIconsCheck = 103;  // on the options page

// The options page of the program's customize sheet, opened through its command; null when it
// did not come.
HWND OpenOptionsPage(HWND frame, DWORD processId, HWND* sheet)
{
    ::PostMessageW(frame, WM_COMMAND, ID_VIEW_CUSTOMIZE, 0);
    *sheet = WaitForTopWindow(processId, L"#32770");
    if (*sheet == nullptr)
        return nullptr;
    ::SendMessageW(*sheet, PSM_SETCURSEL, kOptionsPage, 0);
    HWND options = nullptr;
    PumpUntil([&] {
        for (HWND page = ::FindWindowExW(*sheet, nullptr, L"#32770", nullptr); page != nullptr;
             page = ::FindWindowExW(*sheet, page, L"#32770", nullptr))
            if (::IsWindowVisible(page) && ::GetDlgItem(page, kLargeIconsCheck) != nullptr)
                options = page;
        return options != nullptr;
    }, kChangeTimeoutMs);
    return options;
}

} // namespace

TEST(Program, BarLayoutAndOptionsComeBackAtTheNextStart)
{
    ForgetSavedBars();
    ForgetWhatTheProgramSaved forget;
    {
        Process program;
        HWND frame = StartWithTheMap(program);
        ASSERT_NE(nullptr, frame);
        // The frame's status-bar command hides the status bar.
        HWND statusBar = ::GetDlgItem(frame, AFX_IDW_STATUS_BAR);
        ASSERT_NE(nullptr, statusBar);
        ASSERT_TRUE(::IsWindowVisible(statusBar));
        ::PostMessageW(frame, WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
        PumpUntil([&] { return !::IsWindowVisible(statusBar); }, kChangeTimeoutMs);
        ASSERT_FALSE(::IsWindowVisible(statusBar));

        // An option changed on the customize sheet's options page.
        HWND sheet = nullptr;
        HWND options = OpenOptionsPage(frame, program.info.dwProcessId, &sheet);
        ASSERT_NE(nullptr, options);
        EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), ::IsDlgButtonChecked(options, kLargeIconsCheck));
        SetDialogCheck(options, kLargeIconsCheck, true);
        EXPECT_EQ(static_cast<UINT>(BST_CHECKED), ::IsDlgButtonChecked(options, kLargeIconsCheck));
        ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
        WaitUntilClosed(sheet);
        CloseIdle(program, frame);
    }
    Process again;
    HWND frame = StartWithTheMap(again);
    ASSERT_NE(nullptr, frame);
    // The status bar stays hidden; the option is still set.
    HWND statusBar = ::GetDlgItem(frame, AFX_IDW_STATUS_BAR);
    ASSERT_NE(nullptr, statusBar);
    EXPECT_FALSE(::IsWindowVisible(statusBar));
    HWND sheet = nullptr;
    HWND options = OpenOptionsPage(frame, again.info.dwProcessId, &sheet);
    ASSERT_NE(nullptr, options);
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), ::IsDlgButtonChecked(options, kLargeIconsCheck));
    ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
    WaitUntilClosed(sheet);
    CloseIdle(again, frame);
}

namespace {

// One basic disk whose first block is a formatted partition that nothing uses.
const char kFlowDiskSet[] =
    "disk number=1 type=basic capacity=100G\n"
    "partition start=1M size=20G fs=NTFS label=\"Data\" letter=D used=5G\n"
    "partition start=20481M size=30G fs=NTFS label=\"Games\" letter=G used=1G\n";
const wchar_t kSlowSteps[] = L"250";  // milliseconds per engine step: a full format takes seconds
const int kReportFileSystemColumn = 4;
const int kReportStatusColumn = 5;
const UINT kMessageBoxText = 0xFFFF;     // the text of a system message box

// A string of the program's resource library.
std::wstring ProgramString(UINT id)
{
    HMODULE resources = ::LoadLibraryExW(BesideTest(L"quonrs.dll").c_str(), nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    wchar_t text[512] = {};
    if (resources != nullptr) {
        ::LoadStringW(resources, id, text, 512);
        ::FreeLibrary(resources);
    }
    return text;
}

// Environment variables for the programs this test starts, put back when it ends.
class ScopedEnvironment {
public:
    ScopedEnvironment(const wchar_t* name, const std::wstring& value) : m_name(name)
    {
        wchar_t old[MAX_PATH] = {};
        m_had = ::GetEnvironmentVariableW(name, old, MAX_PATH) != 0;
        m_old = old;
        ::SetEnvironmentVariableW(name, value.c_str());
    }
    ~ScopedEnvironment() { ::SetEnvironmentVariableW(m_name, m_had ? m_old.c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const wchar_t* m_name;
    bool m_had;
    std::wstring m_old;
};

// A text of a row of the program's report list, read through memory of the program's process.
std::wstring ReportText(HANDLE process, HWND list, int row, int column)
{
    const int kChars = 256;
    const SIZE_T size = sizeof(LVITEMW) + kChars * sizeof(wchar_t);
    auto* remote = static_cast<BYTE*>(::VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    if (remote == nullptr)
        return L"?";
    LVITEMW item = {};
    item.iSubItem = column;
    item.cchTextMax = kChars;
    item.pszText = reinterpret_cast<LPWSTR>(remote + sizeof(LVITEMW));
    ::WriteProcessMemory(process, remote, &item, sizeof(item), nullptr);
    ::SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote));
    wchar_t text[kChars] = {};
    ::ReadProcessMemory(process, remote + sizeof(LVITEMW), text, sizeof(text) - sizeof(wchar_t), nullptr);
    ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return text;
}

// The report row whose name column is `title`, or -1.
int ReportRow(HANDLE process, HWND list, const wchar_t* title)
{
    const int rows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row)
        if (ReportText(process, list, row, 1) == title)
            return row;
    return -1;
}

struct BlockSearch {
    HWND first;
    LONG left;
};

BOOL CALLBACK FindFirstBlock(HWND child, LPARAM param)
{
    auto* search = reinterpret_cast<BlockSearch*>(param);
    RECT rect = {};
    ::GetWindowRect(child, &rect);
    if (OfClass(child, L"HvPartGadget") && ::IsWindowVisible(child) &&
        (search->first == nullptr || rect.left < search->left)) {
        search->first = child;
        search->left = rect.left;
    }
    return TRUE;
}

// The leftmost block of a drive row (or of all rows under a window), waited for; null when none
// shows.
HWND FirstBlockOf(HWND row)
{
    BlockSearch search = {nullptr, 0};
    PumpUntil([&] {
        search = {nullptr, 0};
        ::EnumChildWindows(row, &FindFirstBlock, reinterpret_cast<LPARAM>(&search));
        return search.first != nullptr;
    }, kChangeTimeoutMs);
    return search.first;
}

// The screen's pixels of a window (every second one), as the user sees them: the window is the
// program's, so its picture comes from the screen.
std::vector<COLORREF> ScreenPixels(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    testsupport::DibCanvas canvas(rect.right - rect.left, rect.bottom - rect.top);
    testsupport::GrabScreen(canvas, rect);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < canvas.Height(); y += 2)
        for (int x = 0; x < canvas.Width(); x += 2)
            pixels.push_back(canvas.Pixel(x, y));
    return pixels;
}

// The screen's picture of a window once it holds still: the window has nothing left to paint and
// a few looks in a row agree.
std::vector<COLORREF> SettledScreenPixels(HWND window)
{
    const int kAgreeingLooks = 3;
    std::vector<COLORREF> last;
    int agreeing = 0;
    PumpUntil([&] {
        std::vector<COLORREF> now = ScreenPixels(window);
        agreeing = now == last && !::GetUpdateRect(window, nullptr, FALSE) ? agreeing + 1 : 0;
        last = std::move(now);
        return agreeing >= kAgreeingLooks;
    }, kChangeTimeoutMs);
    return last;
}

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

void TypeKey(WORD key)
{
    KeyEvent(key, 0);
    KeyEvent(key, KEYEVENTF_KEYUP);
}

// The program on a small disk set with slow engine steps, its data partition's block selected by
// a click; each test starts a format its own way and hands it to RunFormat.
class ProgramFormat : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = StartWithTheMap(m_program);
        ASSERT_NE(nullptr, m_frame);
        m_process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                                  m_program.info.dwProcessId);
        ASSERT_NE(nullptr, m_process);
        m_list = ChildOfClass(m_frame, L"SysListView32");
        ASSERT_NE(nullptr, m_list);
        // The drive rows come first, their blocks a moment later, made where they are before the
        // row places them: the leftmost is the first partition's once its row handed the partition
        // to the report list.
        PumpUntil([&] { return ReportRow(m_process, m_list, L"Data (D)") >= 0; }, kChangeTimeoutMs);
        ASSERT_GE(ReportRow(m_process, m_list, L"Data (D)"), 0);
        m_block = FirstBlockOf(m_frame);
        ASSERT_NE(nullptr, m_block);
        m_idle = SettledScreenPixels(m_block);
        ::SetForegroundWindow(m_frame);
        Click(MouseButton::Left);
        // The keys a test types go to the active window: the frame, with the block picked (its
        // row selected in the list too).
        ASSERT_TRUE(PumpUntil([&] {
            return ::GetForegroundWindow() == m_frame &&
                   ::SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) ==
                       ReportRow(m_process, m_list, L"Data (D)");
        }, kChangeTimeoutMs)) << "foreground: " << WindowClassName(::GetForegroundWindow()) << ", selected row "
                              << ::SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)
                              << ", the partition's row " << ReportRow(m_process, m_list, L"Data (D)");
    }

    void TearDown() override
    {
        if (m_process != nullptr)
            ::CloseHandle(m_process);
        if (m_frame != nullptr)
            CloseIdle(m_program, m_frame);
    }

    // A click on the centre of the block.
    void Click(MouseButton button)
    {
        RECT client = {};
        ::GetClientRect(m_block, &client);
        PostClick(m_block, POINT{client.right / 2, client.bottom / 2}, button);
    }

    HWND WaitForPopup() { return WaitForTopWindow(m_program.info.dwProcessId, L"TKPPopupBar"); }

    // Answers the format dialog through its controls, then watches the format and its result.
    void RunFormat(const wchar_t* label, const wchar_t* fileSystem)
    {
        AnswerFormatDialog(label, fileSystem);
        WatchProgress();
        ExpectResult(label, fileSystem);
    }

    void AnswerFormatDialog(const wchar_t* label, const wchar_t* fileSystem)
    {
        HWND dialog = WaitForTopWindow(m_program.info.dwProcessId, L"#32770");
        ASSERT_NE(nullptr, dialog);
        HWND fileSystems = ::GetDlgItem(dialog, IDC_FORMAT_FILE_SYSTEM);
        ASSERT_NE(nullptr, fileSystems) << "not the format dialog";
        ::SetDlgItemTextW(dialog, IDC_FORMAT_VOLUME_LABEL, label);
        ASSERT_NE(CB_ERR, ::SendMessageW(fileSystems, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(fileSystem)));
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FORMAT_FILE_SYSTEM, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(fileSystems));
        SetDialogCheck(dialog, IDC_FORMAT_QUICK, false);
        PressDialogButton(dialog, IDOK);
        WaitUntilClosed(dialog);
        ASSERT_FALSE(::IsWindow(dialog)) << "the format dialog stayed open";
        // The volume holds files: one question names it before anything is formatted.
        HWND question = WaitForTopWindow(m_program.info.dwProcessId, L"#32770");
        ASSERT_NE(nullptr, question) << "no question before the format";
        wchar_t text[512] = {};
        ::GetDlgItemTextW(question, kMessageBoxText, text, 512);
        EXPECT_NE(std::wstring::npos, std::wstring(text).find(L"Data")) << text;
        PressDialogButton(question, IDOK);
        WaitUntilClosed(question);
    }

    void WatchProgress()
    {
        // Part of the way the block's picture has changed and the report row's status reads
        // "Formatting: N%"; the status bar carries no progress of its own.
        bool sawProgress = false;
        bool blockChanged = false;
        std::wstring statusBar = L"?";
        PumpUntil([&] {
            const int row = ReportRow(m_process, m_list, L"Data (D)");
            const std::wstring status = row >= 0 ? ReportText(m_process, m_list, row, kReportStatusColumn) : L"";
            int percent = -1;
            if (swscanf(status.c_str(), L"Formatting: %d%%", &percent) == 1 && percent > 0 && percent < 100) {
                sawProgress = true;
                wchar_t text[128] = {};
                ::GetWindowTextW(::GetDlgItem(m_frame, AFX_IDW_STATUS_BAR), text, 128);
                statusBar = text;
            }
            blockChanged = blockChanged || ScreenPixels(m_block) != m_idle;
            return sawProgress && blockChanged;
        }, kFormatTimeoutMs);
        EXPECT_TRUE(sawProgress);
        EXPECT_TRUE(blockChanged);
        EXPECT_NE(std::wstring(L"?"), statusBar);
        EXPECT_EQ(std::wstring::npos, statusBar.find(L"%"));
    }

    void ExpectResult(const wchar_t* label, const wchar_t* fileSystem)
    {
        // The row carries the new name and file system.
        const std::wstring title = std::wstring(label) + L" (D)";
        int row = -1;
        PumpUntil([&] { return (row = ReportRow(m_process, m_list, title.c_str())) >= 0; }, kFormatTimeoutMs);
        ASSERT_GE(row, 0);
        EXPECT_EQ(fileSystem, ReportText(m_process, m_list, row, kReportFileSystemColumn));
    }

    ForgetWhatTheProgramSaved m_forget;
    ScratchFolder m_folder;
    ScopedEnvironment m_diskSet{L"ROVIVAD_DISKSET", WriteScript(m_folder, "disks.txt", kFlowDiskSet)};
    ScopedEnvironment m_steps{L"ROVIVAD_STEP_MS", kSlowSteps};
    Process m_program;
    HWND m_frame = nullptr;
    HANDLE m_process = nullptr;
    HWND m_list = nullptr;
    HWND m_block = nullptr;
    std::vector<COLORREF> m_idle;
};

} // namespace

TEST_F(ProgramFormat, ThroughTheBlocksContextMenu)
{
    // Right-click on the block: the toolkit's popup comes; the mnemonic of "&Format..." picks it.
    Click(MouseButton::Right);
    ASSERT_NE(nullptr, WaitForPopup());
    TypeKey('F');
    RunFormat(L"Backup", L"FAT32");
}

TEST_F(ProgramFormat, ClosingWhileItRunsAsksAndCancelKeepsTheWindowAndTheFormat)
{
    Click(MouseButton::Right);
    ASSERT_NE(nullptr, WaitForPopup());
    TypeKey('F');
    AnswerFormatDialog(L"Spare", L"FAT32");
    WatchProgress();
    // The close question (IDS_CLOSE_WHILE_PENDING) comes as a box of the program; Cancel keeps everything.
    ::PostMessageW(m_frame, WM_CLOSE, 0, 0);
    HWND box = WaitForTopWindow(m_program.info.dwProcessId, L"#32770");
    ASSERT_NE(nullptr, box);
    wchar_t text[512] = {};
    ::GetDlgItemTextW(box, kMessageBoxText, text, 512);
    EXPECT_EQ(ProgramString(IDS_CLOSE_WHILE_PENDING), text);
    PressDialogButton(box, IDCANCEL);
    WaitUntilClosed(box);
    EXPECT_FALSE(::IsWindow(box));
    EXPECT_TRUE(::IsWindow(m_frame));
    // The format goes on to its end; closing then asks nothing (TearDown's close ends with 0).
    ExpectResult(L"Spare", L"FAT32");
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


namespace {

// The program's disk-map configuration as its windows show it.
const int kRowHeight = 82;
const int kHeaderWidth = 110;
const int kRowMarginSide = 1;
const int kCaptionHeight = 17;

struct GadgetSearch {
    const wchar_t* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectGadgets(HWND child, LPARAM param)
{
    auto* search = reinterpret_cast<GadgetSearch*>(param);
    if (OfClass(child, search->className) && ::IsWindowVisible(child))
        search->found.push_back(child);
    return TRUE;
}

std::vector<HWND> Gadgets(HWND parent, const wchar_t* className)
{
    GadgetSearch search = {className, {}};
    ::EnumChildWindows(parent, &CollectGadgets, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

COLORREF ScreenPixel(HWND window, int x, int y)
{
    return testsupport::ScreenPixel(window, POINT{x, y});
}

} // namespace

TEST(Program, TheDiskMapTakesItsMeasuresFromTheProgramsConfiguration)
{
    ForgetWhatTheProgramSaved forget;
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    ::SetWindowPos(frame, HWND_TOP, 0, 0, 900, 700, SWP_NOACTIVATE);
    const std::vector<HWND> rows = Gadgets(frame, L"HvDiskGadget");
    ASSERT_FALSE(rows.empty());
    HWND row = rows.front();
    RECT rowRect = {};
    ::GetWindowRect(row, &rowRect);
    EXPECT_EQ(kRowHeight, rowRect.bottom - rowRect.top);

    // The blocks start behind the drive header and the row's side margin.
    HWND block = FirstBlockOf(row);
    ASSERT_NE(nullptr, block);
    RECT blockRect = {};
    ::GetWindowRect(block, &blockRect);
    EXPECT_EQ(kHeaderWidth + kRowMarginSide, blockRect.left - rowRect.left);

    // The caption strip (the block's colour shaded by the caption bitmaps) covers the rows
    // 0 to 16; the block's plain background follows from row 17 on.
    RECT client = {};
    ::GetClientRect(block, &client);
    const int x = client.right / 2;
    // The frame was just resized: the block is laid out and drawn again (and fades in), and a
    // window shown before its paint holds black on the screen meanwhile.
    SettledScreenPixels(block);
    COLORREF background = CLR_INVALID;
    PumpUntil([&] {
        background = ScreenPixel(block, x, kCaptionHeight);
        return background == ScreenPixel(block, x, kCaptionHeight + 1) &&
               background != ScreenPixel(block, x, kCaptionHeight - 1);
    }, kChangeTimeoutMs);
    EXPECT_EQ(background, ScreenPixel(block, x, kCaptionHeight + 1));
    for (int y = 0; y < kCaptionHeight; ++y)
        EXPECT_NE(background, ScreenPixel(block, x, y)) << "strip row " << y;
    CloseIdle(program, frame);
}

TEST(Program, ARightClickOnADockBarOpensTheToolbarList)
{
    ForgetWhatTheProgramSaved forget;
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    // The top dock bar holds the menu bar and the toolbar; its free end lies at its right.
    HWND dockBar = nullptr;
    LONG dockTop = 0;
    for (HWND bar : Gadgets(frame, L"TKPDockBar")) {
        RECT rect = {};
        ::GetWindowRect(bar, &rect);
        if (rect.bottom > rect.top && rect.right > rect.left && (dockBar == nullptr || rect.top < dockTop)) {
            dockBar = bar;
            dockTop = rect.top;
        }
    }
    ASSERT_NE(nullptr, dockBar);
    RECT client = {};
    ::GetClientRect(dockBar, &client);
    PostClick(dockBar, POINT{client.right - 4, client.bottom - 3}, MouseButton::Right);
    HWND popup = WaitForTopWindow(program.info.dwProcessId, L"TKPPopupBar");
    ASSERT_NE(nullptr, popup) << "no toolbar list";
    ::PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    CloseIdle(program, frame);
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

// Whether a library of this name is loaded in the process.
bool HasModule(DWORD process, const wchar_t* name)
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    MODULEENTRY32W module = {};
    module.dwSize = sizeof(module);
    bool found = false;
    for (BOOL more = ::Module32FirstW(snapshot, &module); more && !found; more = ::Module32NextW(snapshot, &module))
        found = lstrcmpiW(module.szModule, name) == 0;
    ::CloseHandle(snapshot);
    return found;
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

// The directory services and the accessibility library are not loaded at the start either; a
// screen reader's first question loads the accessibility library and gets the menu bar's object.
TEST(Program, StartsWithoutTheDirectoryServicesAndAnswersAScreenReader)
{
    ForgetWhatTheProgramSaved forget;
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(HasModule(program.info.dwProcessId, L"quon.exe"));
    EXPECT_FALSE(HasModule(program.info.dwProcessId, L"activeds.dll"));
    EXPECT_FALSE(HasModule(program.info.dwProcessId, L"oleacc.dll"));
    HWND menuBar = ChildOfClass(frame, L"TKPToolBar");
    ASSERT_NE(nullptr, menuBar);
    DWORD_PTR answer = 0;
    ASSERT_NE(0, ::SendMessageTimeoutW(menuBar, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT), SMTO_ABORTIFHUNG,
                                       kChangeTimeoutMs, &answer));
    EXPECT_GT(static_cast<LRESULT>(answer), 0) << "the menu bar answers with its accessible object";
    EXPECT_TRUE(HasModule(program.info.dwProcessId, L"oleacc.dll"));
    if (static_cast<LRESULT>(answer) > 0) {
        // This thread may be in an apartment already; either kind unmarshals the object.
        const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IAccessible* accessible = nullptr;
        EXPECT_EQ(S_OK, ::ObjectFromLresult(static_cast<LRESULT>(answer), __uuidof(IAccessible), 0,
                                            reinterpret_cast<void**>(&accessible)));
        if (accessible != nullptr)
            accessible->Release();
        if (SUCCEEDED(com))
            ::CoUninitialize();
    }
    CloseIdle(program, frame);
}

namespace {

// A visible dialog of the process that holds a child of this class, waited for; null when none came.
HWND WaitForDialogHolding(DWORD processId, const wchar_t* childClass)
{
    return WaitForTopWindow(processId, L"#32770", childClass);
}

// The same program with its data partition picked, for what a dialog of a partition needs.
class ProgramPartitionPicked : public ProgramFormat {};

} // namespace

namespace {

// The names of an image file's sections, long ones (written "/offset") read from its string table.
std::vector<std::string> SectionNames(const std::wstring& path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> names;
    if (bytes.size() < sizeof(IMAGE_DOS_HEADER))
        return names;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
    const size_t headerAt = static_cast<size_t>(dos->e_lfanew) + sizeof(DWORD);
    if (headerAt + sizeof(IMAGE_FILE_HEADER) > bytes.size())
        return names;
    const auto* header = reinterpret_cast<const IMAGE_FILE_HEADER*>(bytes.data() + headerAt);
    const size_t stringsAt = header->PointerToSymbolTable + header->NumberOfSymbols * 18;
    size_t at = headerAt + sizeof(IMAGE_FILE_HEADER) + header->SizeOfOptionalHeader;
    for (int i = 0; i < header->NumberOfSections && at + sizeof(IMAGE_SECTION_HEADER) <= bytes.size(); ++i) {
        const auto* section = reinterpret_cast<const IMAGE_SECTION_HEADER*>(bytes.data() + at);
        std::string name(reinterpret_cast<const char*>(section->Name), strnlen(reinterpret_cast<const char*>(section->Name), 8));
        if (name.size() > 1 && name[0] == '/' && header->PointerToSymbolTable != 0) {
            const size_t offset = stringsAt + static_cast<size_t>(atoi(name.c_str() + 1));
            if (offset < bytes.size())
                name = std::string(bytes.data() + offset, strnlen(bytes.data() + offset, bytes.size() - offset));
        }
        names.push_back(name);
        at += sizeof(IMAGE_SECTION_HEADER);
    }
    return names;
}

} // namespace

// What ships carries no debug sections: the loader maps every section of an image at the start.
TEST(Program, ItsFilesCarryNoDebugSections)
{
    for (const wchar_t* file : {L"quon.exe", L"rovivad.dll", L"HVSU.DLL"}) {
        const std::vector<std::string> names = SectionNames(BesideTest(file));
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), ".text")) << "no image read";
        const std::string shown = testing::PrintToString(std::wstring(file));
        for (const std::string& name : names)
            EXPECT_NE(0u, name.find(".debug")) << shown << ": " << name;
    }
}

// The shell's library is not loaded at the start either: the command line comes split from the
// run-time library. The drive-letter dialog's folder browser loads the shell at its first
// call and shows the folders.
TEST_F(ProgramPartitionPicked, StartsWithoutTheShellAndItsFolderBrowserLoadsIt)
{
    const DWORD processId = m_program.info.dwProcessId;
    EXPECT_FALSE(HasModule(processId, L"shell32.dll"));
    ::PostMessageW(m_frame, WM_COMMAND, ID_PARTITION_CHANGE_LETTER, 0);
    HWND dialog = WaitForDialogHolding(processId, L"SysListView32");
    ASSERT_NE(nullptr, dialog);
    ASSERT_NE(nullptr, ::GetDlgItem(dialog, IDC_ADD)) << "not the drive-letter dialog";
    // Posted: the browser's own message loop runs inside the button's handler.
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_ADD, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_ADD)));
    HWND browser = WaitForDialogHolding(processId, L"SysTreeView32");
    ASSERT_NE(nullptr, browser) << "no folder browser";
    EXPECT_TRUE(HasModule(processId, L"shell32.dll"));
    PressDialogButton(browser, IDCANCEL);
    EXPECT_TRUE(WaitUntilClosed(browser));
    PressDialogButton(dialog, IDCANCEL);
    EXPECT_TRUE(WaitUntilClosed(dialog));
}

namespace {

struct PhaseRecord {
    std::string name;
    double start, end;
};

std::vector<PhaseRecord> ReadPhaseRecord(const std::wstring& path)
{
    std::vector<PhaseRecord> records;
    std::ifstream file(path.c_str());
    PhaseRecord record;
    while (file >> record.name >> record.start >> record.end)
        records.push_back(record);
    return records;
}


// Every window of the frame's tree, the frame first.
std::vector<HWND> FrameTree(HWND frame)
{
    struct Collect {
        static BOOL CALLBACK Child(HWND child, LPARAM param)
        {
            reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
            return TRUE;
        }
    };
    std::vector<HWND> windows{frame};
    ::EnumChildWindows(frame, &Collect::Child, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

} // namespace

// With QUON_PHASE_TIMES naming a file the program appends its phases there as the start-up
// benchmark reads them: each once at start-up, in order, a map load holding the map's build and
// the report list's share, and a rescan with a load of its own.
TEST(Program, RecordsItsPhasesWhereTheVariableSays)
{
    ForgetWhatTheProgramSaved forget;
    ScratchFolder folder;
    const std::wstring path = folder.Path(L"phases.txt");
    ScopedEnvironment record{L"QUON_PHASE_TIMES", path};
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    ::SendMessageW(frame, WM_COMMAND, ID_RESCAN_DISKS, 0);
    // Posted, as a menu or a button sends it: the message loop's idle pass after the command
    // ends "rescan-painted", the command's end to its repainted map.
    ::PostMessageW(frame, WM_COMMAND, ID_RESCAN_DISKS, 0);
    auto lastOf = [](const std::vector<PhaseRecord>& records, const char* name) -> const PhaseRecord* {
        const PhaseRecord* last = nullptr;
        for (const PhaseRecord& r : records)
            if (r.name == name)
                last = &r;
        return last;
    };
    const bool painted = PumpUntil([&] {
        const std::vector<PhaseRecord> now = ReadPhaseRecord(path);
        int rescans = 0;
        for (const PhaseRecord& r : now)
            rescans += r.name == "rescan";
        const PhaseRecord* rescan = lastOf(now, "rescan");
        const PhaseRecord* mark = lastOf(now, "rescan-painted");
        return rescans == 2 && mark != nullptr && mark->start >= rescan->end;
    }, kChangeTimeoutMs);
    EXPECT_TRUE(painted) << "no idle pass noted after the posted rescan";
    CloseIdle(program, frame);

    const std::vector<PhaseRecord> records = ReadPhaseRecord(path);
    auto find = [&records](const char* name, int nth) -> const PhaseRecord* {
        for (const PhaseRecord& r : records)
            if (r.name == name && nth-- == 0)
                return &r;
        return nullptr;
    };
    for (const char* name : {"instance", "engine", "frame", "side-panel", "load", "map-build", "report-list",
                             "side-panel-fill", "rescan", "rescan-engine"}) {
        SCOPED_TRACE(name);
        const PhaseRecord* r = find(name, 0);
        ASSERT_NE(nullptr, r);
        EXPECT_LE(r->start, r->end);
    }
    const PhaseRecord* instance = find("instance", 0);
    const PhaseRecord* frameRecord = find("frame", 0);
    const PhaseRecord* panel = find("side-panel", 0);
    const PhaseRecord* load = find("load", 0);
    const PhaseRecord* build = find("map-build", 0);
    const PhaseRecord* rescan = find("rescan", 0);
    EXPECT_LE(instance->start, frameRecord->start);
    EXPECT_LE(frameRecord->start, panel->start);
    EXPECT_LE(panel->end, frameRecord->end);
    EXPECT_LE(frameRecord->start, load->start);
    EXPECT_LE(load->start, build->start);
    EXPECT_LE(build->end, load->end);
    EXPECT_EQ(nullptr, find("instance", 1));
    const PhaseRecord* second = find("load", 1);
    ASSERT_NE(nullptr, second) << "the rescan loads the map again";
    EXPECT_LE(rescan->start, second->start);
    EXPECT_LE(second->end, rescan->end);
    // The engine's own rescan comes first, inside the command.
    const PhaseRecord* engineRescan = find("rescan-engine", 0);
    EXPECT_LE(rescan->start, engineRescan->start);
    EXPECT_LE(engineRescan->end, second->start);
    const PhaseRecord* paintedMark = lastOf(records, "rescan-painted");
    ASSERT_NE(nullptr, paintedMark);
    EXPECT_LE(paintedMark->start, paintedMark->end);
}

// The first pass of the message loop after the map's load at which no window of its thread waits
// for a paint is noted as "map-painted", from the load's end: the start-up benchmark takes the
// first painted map from it. The pass proves the map painted only because every window of the
// frame, the map's among them, belongs to the thread of that loop; once it is noted, the map's
// view and rows wait for no paint and show their blocks.
TEST(Program, NotesTheFirstPaintedMapAfterItsLoad)
{
    ForgetWhatTheProgramSaved forget;
    ScratchFolder folder;
    const std::wstring path = folder.Path(L"phases.txt");
    ScopedEnvironment record{L"QUON_PHASE_TIMES", path};
    Process program;
    ASSERT_TRUE(program.Start(L""));
    auto has = [&path](const char* name) {
        for (const PhaseRecord& r : ReadPhaseRecord(path))
            if (r.name == name)
                return true;
        return false;
    };
    ASSERT_TRUE(PumpUntil([&] { return has("map-painted"); }, kStartTimeoutMs)) << "no painted map noted after the load";
    HWND frame = WaitForLoadedMap(program.info.dwProcessId);
    ASSERT_NE(nullptr, frame);
    HWND view = ChildOfClass(frame, L"HvDiskView");
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(::IsWindowVisible(view));
    EXPECT_FALSE(::GetUpdateRect(view, nullptr, FALSE)) << "the view waits for a paint once noted painted";
    int rowsWithBlocks = 0;
    for (HWND row = ::GetWindow(view, GW_CHILD); row != nullptr; row = ::GetWindow(row, GW_HWNDNEXT)) {
        if (!OfClass(row, L"HvDiskGadget") || !::IsWindowVisible(row))
            continue;
        EXPECT_FALSE(::GetUpdateRect(row, nullptr, FALSE)) << "a row waits for a paint once noted painted";
        bool blocks = false;
        for (HWND block = ::GetWindow(row, GW_CHILD); block != nullptr; block = ::GetWindow(block, GW_HWNDNEXT))
            blocks = blocks || (OfClass(block, L"HvPartGadget") && ::IsWindowVisible(block));
        rowsWithBlocks += blocks;
    }
    EXPECT_GT(rowsWithBlocks, 0);
    const DWORD uiThread = ::GetWindowThreadProcessId(frame, nullptr);
    for (HWND window : FrameTree(frame)) {
        wchar_t name[64] = {};
        ::GetClassNameW(window, name, 64);
        EXPECT_EQ(uiThread, ::GetWindowThreadProcessId(window, nullptr)) << "a window of another thread: " << name;
    }
    CloseIdle(program, frame);

    const std::vector<PhaseRecord> records = ReadPhaseRecord(path);
    const PhaseRecord* load = nullptr;
    const PhaseRecord* painted = nullptr;
    int marks = 0;
    for (const PhaseRecord& r : records) {
        if (r.name == "load" && load == nullptr)
            load = &r;
        if (r.name == "map-painted" && marks++ == 0)
            painted = &r;
    }
    ASSERT_NE(nullptr, load);
    ASSERT_NE(nullptr, painted);
    EXPECT_EQ(1, marks) << "one mark, at the first pass after the load with nothing to paint";
    EXPECT_LE(load->end, painted->start);
    EXPECT_LE(painted->start, painted->end);
}

namespace {

std::vector<std::string> ReadLines(const std::wstring& path)
{
    std::vector<std::string> lines;
    std::ifstream file(std::string(path.begin(), path.end()).c_str());
    std::string line;
    while (std::getline(file, line))
        lines.push_back(line);
    return lines;
}

} // namespace

// With QUON_STATIC_ORDER naming a file the program notes there its process-wide objects as they
// are built before its main function and destroyed after it: the locks, the application object,
// the configuration and the logger in their fixed order, then the toolkit's objects, the map's
// start-up colours last; at exit the same in reverse, the logger before the locks and the
// application object, the error-box lock last.
TEST(Program, BuildsItsProcessWideObjectsInOrderAndDestroysThemInReverse)
{
    ForgetWhatTheProgramSaved forget;
    ScratchFolder folder;
    const std::wstring path = folder.Path(L"static-order.txt");
    std::vector<std::string> lines;
    {
        ScopedEnvironment record{L"QUON_STATIC_ORDER", path};
        Process program;
        HWND frame = StartWithTheMap(program);
        ASSERT_NE(nullptr, frame);
        lines = ReadLines(path);
        CloseIdle(program, frame);
    }
    static const char* const kBuilt[] = {
        "built error-box-lock", "built application", "built disk-map-configuration", "built format-lock-section",
        "built format-lock",    "built logger",      "built toolkit-messages",       "built start-colours",
    };
    EXPECT_EQ(std::vector<std::string>(std::begin(kBuilt), std::end(kBuilt)), lines) << "at the start";

    static const char* const kAll[] = {
        "built error-box-lock",       "built application",       "built disk-map-configuration",
        "built format-lock-section",  "built format-lock",       "built logger",
        "built toolkit-messages",     "built start-colours",     "destroyed logger",
        "destroyed format-lock",      "destroyed format-lock-section", "destroyed disk-map-configuration",
        "destroyed application",      "destroyed error-box-lock",
    };
    EXPECT_EQ(std::vector<std::string>(std::begin(kAll), std::end(kAll)), ReadLines(path)) << "at the exit";
}

namespace {

// A library that the program started while it lives does not find: Wine's own setting of the
// libraries of one program, put back when it ends.
class ScopedMissingLibrary {
public:
    explicit ScopedMissingLibrary(const wchar_t* library) : m_library(library)
    {
        HKEY existing = nullptr;
        m_created = ::RegOpenKeyExW(HKEY_CURRENT_USER, kProgramKey, 0, KEY_READ, &existing) != ERROR_SUCCESS;
        if (existing != nullptr)
            ::RegCloseKey(existing);
        HKEY key = nullptr;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, kOverridesKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                              nullptr) != ERROR_SUCCESS)
            return;
        // An empty setting: neither Wine's library nor one beside the program is loaded.
        m_set = ::RegSetValueExW(key, library, 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t)) ==
                ERROR_SUCCESS;
        ::RegCloseKey(key);
    }
    ~ScopedMissingLibrary()
    {
        if (m_created)
            ::RegDeleteTreeW(HKEY_CURRENT_USER, kProgramKey);
        else
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kOverridesKey, m_library);
    }
    bool IsSet() const { return m_set; }
    ScopedMissingLibrary(const ScopedMissingLibrary&) = delete;
    ScopedMissingLibrary& operator=(const ScopedMissingLibrary&) = delete;

private:
    static constexpr const wchar_t* kProgramKey = L"Software\\Wine\\AppDefaults\\quon.exe";
    static constexpr const wchar_t* kOverridesKey = L"Software\\Wine\\AppDefaults\\quon.exe\\DllOverrides";
    const wchar_t* m_library;
    bool m_created = false;
    bool m_set = false;
};

} // namespace

// Without the help viewer's library the help is loaded at its first call and is missing: the
// program says so as it does when the help cannot be shown, and goes on running.
TEST(Program, HelpWithoutItsViewerSaysSoAndTheProgramGoesOn)
{
    ForgetWhatTheProgramSaved forget;
    ScopedMissingLibrary noViewer(L"hhctrl.ocx");
    ASSERT_TRUE(noViewer.IsSet());
    Process program;
    HWND frame = StartWithTheMap(program);
    ASSERT_NE(nullptr, frame);
    ::SetForegroundWindow(frame);
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        ::PostMessageW(frame, WM_COMMAND, ID_HELP, 0);
        HWND box = WaitForTopWindow(program.info.dwProcessId, L"#32770");
        ASSERT_NE(nullptr, box) << "no box: the program ended";
        wchar_t text[512] = {};
        ::GetDlgItemTextW(box, kMessageBoxText, text, 512);
        EXPECT_EQ(ProgramString(IDS_HELP_NOT_STARTED), text);
        PressDialogButton(box, IDOK);
        WaitUntilClosed(box);
    }
    EXPECT_FALSE(HasModule(program.info.dwProcessId, L"hhctrl.ocx"));
    CloseIdle(program, frame);
}

TEST(Program, ScriptModeCreatesNoMbrPartitionPastTheTablesReach)
{
    // A 3 TB MBR disk with 1800.5 GiB taken: 247.5 GiB of room within the table's 2 TiB.
    ScratchFolder folder;
    ScopedEnvironment diskSet(L"ROVIVAD_DISKSET", testsupport::DiskSetFixturePath(L"real-mbr-3tb.txt"));
    struct Row {
        const char* name;
        const char* text;
        DWORD code;
    };
    static const Row rows[] = {
        {"within-reach.txt", "create primary disk=0 size=100G\n", 0},
        {"starts-past-reach.txt", "create primary disk=0 size=100G offset=300G\n", 1},
        {"ends-past-reach.txt", "create primary disk=0 size=300G\n", 1},
    };
    for (const Row& row : rows) {
        Process program;
        ASSERT_TRUE(program.Start(L"SCRIPT=\"" + WriteScript(folder, row.name, row.text) + L"\""));
        EXPECT_EQ(row.code, program.Wait()) << row.name;
    }
}

TEST(Program, ADiskSetThatGivesADriveStateAsTheDisksStateIsRefusedWhole)
{
    // A mirror over two dynamic disks, the second missing: written as its drive state the set
    // loads; written as its state (where it would read as an unknown state beside a healthy
    // mirror) the engine refuses the set and the program finds no disk to work on.
    ScratchFolder folder;
    struct Row {
        const char* name;
        const char* missing;
        DWORD code;
    };
    static const Row rows[] = {
        {"as-drive-state.txt", "drivestate=7", 0},
        {"as-state.txt", "state=7", 1},
    };
    const std::wstring script = WriteScript(folder, "create.txt", "create volume disk=0 size=1G\n");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string set = std::string("volume id=m type=mirrored fs=NTFS label=Mirror letter=M used=1G\n"
                                            "disk number=0 type=dynamic capacity=100G\n"
                                            "part volume=m start=1M size=10G\n"
                                            "disk number=1 type=dynamic capacity=100G ")
            + row.missing + "\npart volume=m start=1M size=10G\n";
        ScopedEnvironment diskSet(L"ROVIVAD_DISKSET", WriteScript(folder, row.name, set.c_str()));
        Process program;
        ASSERT_TRUE(program.Start(L"SCRIPT=\"" + script + L"\""));
        EXPECT_EQ(row.code, program.Wait());
    }
}

namespace {

// The text of the program's disk map window (what a map without rows says there), once it has
// one; empty when none came.
std::wstring WaitForMapNote(DWORD processId)
{
    std::wstring note;
    PumpUntil(
        [&] {
            FindWindowOf find = {processId, nullptr};
            ::EnumWindows(&FindTopWindow, reinterpret_cast<LPARAM>(&find));
            HWND map = find.found != nullptr ? ChildOfClass(find.found, L"HvDiskView") : nullptr;
            wchar_t text[1024] = {};
            if (map != nullptr)
                ::GetWindowTextW(map, text, 1024);
            note = text;
            return !note.empty();
        },
        kStartTimeoutMs);
    return note;
}

} // namespace

TEST(Program, AMapWithoutDisksSaysSoAndWhyInTheEnginesWords)
{
    ForgetWhatTheProgramSaved forget;
    ScratchFolder folder;
    struct Row {
        const char* name;
        const char* set;
        const wchar_t* fault; // the fault the engine names, null for a set without disks
    };
    static const Row rows[] = {
        {"refused.txt",
         "disk number=0 type=basic capacity=10G\npartition start=1M size=2G\npartition start=1G size=2G\n",
         L"line 3: overlaps the partition of line 2"},
        {"no-disks.txt", "# a machine whose disks the engine does not see\n", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::wstring path = WriteScript(folder, row.name, row.set);
        ScopedEnvironment diskSet(L"ROVIVAD_DISKSET", path);
        std::wstring expected = ProgramString(IDS_MAP_NO_DISKS);
        if (row.fault != nullptr) {
            // The engine's line, as it writes it to its standard error.
            const std::wstring said = L"rovivad: disk set \"" + path + L"\" refused: " + row.fault;
            wchar_t reason[1024] = {};
            _snwprintf(reason, 1023, ProgramString(IDS_MAP_ENGINE_SAYS).c_str(), said.c_str());
            expected += std::wstring(L"\r\n\r\n") + reason;
        }
        Process program;
        ASSERT_TRUE(program.Start(L""));
        EXPECT_EQ(expected, WaitForMapNote(program.info.dwProcessId));
        FindWindowOf find = {program.info.dwProcessId, nullptr};
        ::EnumWindows(&FindTopWindow, reinterpret_cast<LPARAM>(&find));
        ASSERT_NE(nullptr, find.found);
        CloseIdle(program, find.found);
    }
}
