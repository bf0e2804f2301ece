#pragma once
// The program tests' helpers: the program started as its own process over a disk set, its
// windows found and waited for, and the fixtures that start it with a block selected.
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

namespace programtest {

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
        return ::CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)
            != FALSE;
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
inline bool OfClass(HWND window, const wchar_t* className)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return wcscmp(name, className) == 0;
}

struct FindWindowOf {
    DWORD processId;
    HWND found;
};

inline BOOL CALLBACK FindTopWindow(HWND window, LPARAM param)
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
inline HWND WaitForLoadedMap(DWORD processId)
{
    HWND frame = nullptr;
    PumpUntil(
        [&] {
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
        },
        kStartTimeoutMs);
    return frame;
}

const wchar_t kProgramProfile[] = L"Software\\Halvar\\Halvar Calder";

// Removes what the program saved of its bars, so that every run starts from the built-in layout.
inline void ForgetSavedBars()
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
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Halvar\\Halvar Calder\\Layout");
        ForgetSavedBars();
    }
};

inline std::wstring WriteScript(const ScratchFolder& folder, const char* name, const char* text)
{
    const std::wstring path = folder.Path(std::wstring(name, name + strlen(name)));
    std::ofstream(std::string(path.begin(), path.end()).c_str()) << text;
    return path;
}

// Starts the program and waits for its window with the map; null when either did not come.
inline HWND StartWithTheMap(Process& program)
{
    return program.Start(L"") ? WaitForLoadedMap(program.info.dwProcessId) : nullptr;
}

// Closes the program's window as an idle user does: nothing is asked and the program ends with 0.
inline void CloseIdle(Process& program, HWND frame)
{
    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.Wait());
}

struct ChildSearch {
    const wchar_t* className;
    HWND found;
};

inline BOOL CALLBACK FindChildOfClass(HWND child, LPARAM param)
{
    auto* search = reinterpret_cast<ChildSearch*>(param);
    if (OfClass(child, search->className)) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

inline HWND ChildOfClass(HWND parent, const wchar_t* className)
{
    ChildSearch search = {className, nullptr};
    ::EnumChildWindows(parent, &FindChildOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct OwnedSearch {
    DWORD processId;
    const wchar_t* className;
    HWND found;
    const wchar_t* childClass = nullptr; // when set, the window must hold a child of this class
};

inline BOOL CALLBACK FindOwnedOfClass(HWND window, LPARAM param)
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
inline std::string WindowClassName(HWND window)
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
inline HWND WaitForTopWindow(DWORD processId, const wchar_t* className, const wchar_t* childClass = nullptr)
{
    OwnedSearch search = {processId, className, nullptr, childClass};
    PumpUntil(
        [&] {
            ::EnumWindows(&FindOwnedOfClass, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        kWindowTimeoutMs);
    return search.found;
}

// Waits until the window is gone; answers whether it went.
inline bool WaitUntilClosed(HWND window)
{
    return PumpUntil([&] { return !::IsWindow(window); }, kChangeTimeoutMs);
}

// The row of the program's list under a point of the list's client area, -1 over none; asked
// through memory of the program's process.
inline int RowUnder(DWORD processId, HWND list, POINT point)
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

inline bool WaitForTheFourthRow(DWORD processId, HWND list)
{
    return PumpUntil(
        [&] { return ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) >= 4 && RowUnder(processId, list, kFourthRow) == 3; },
        kChangeTimeoutMs);
}

// The pie chart of the details group: the task panel's child window with id 1.
inline HWND Chart(HWND frame)
{
    HWND panel = ChildOfClass(frame, L"TKPTaskPanel");
    return panel != nullptr ? ::GetDlgItem(panel, 1) : nullptr;
}

const int kOptionsPage = 2; // toolbars, commands, options

const UINT kLargeIconsCheck = 103; // on the options page

// The options page of the program's customize sheet, opened through its command; null when it
// did not come.
inline HWND OpenOptionsPage(HWND frame, DWORD processId, HWND* sheet)
{
    ::PostMessageW(frame, WM_COMMAND, ID_VIEW_CUSTOMIZE, 0);
    *sheet = WaitForTopWindow(processId, L"#32770");
    if (*sheet == nullptr)
        return nullptr;
    ::SendMessageW(*sheet, PSM_SETCURSEL, kOptionsPage, 0);
    HWND options = nullptr;
    PumpUntil(
        [&] {
            for (HWND page = ::FindWindowExW(*sheet, nullptr, L"#32770", nullptr); page != nullptr;
                 page = ::FindWindowExW(*sheet, page, L"#32770", nullptr))
                if (::IsWindowVisible(page) && ::GetDlgItem(page, kLargeIconsCheck) != nullptr)
                    options = page;
            return options != nullptr;
        },
        kChangeTimeoutMs);
    return options;
}

// One basic disk whose first block is a formatted partition that nothing uses.
const char kFlowDiskSet[] = "disk number=1 type=basic capacity=100G\n"
                            "partition start=1M size=20G fs=NTFS label=\"Data\" letter=D used=5G\n"
                            "partition start=20481M size=30G fs=NTFS label=\"Games\" letter=G used=1G\n";

const wchar_t kSlowSteps[] = L"250"; // milliseconds per engine step: a full format takes seconds

const int kReportFileSystemColumn = 4;

const int kReportStatusColumn = 5;

const UINT kMessageBoxText = 0xFFFF; // the text of a system message box

// A string of the program's resource library.
inline std::wstring ProgramString(UINT id)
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

// A string of the program's resource library with its two %s filled in.
inline std::wstring FormatProgramString(UINT id, const std::wstring& first, const std::wstring& second)
{
    std::wstring text = ProgramString(id);
    for (const std::wstring* value : {&first, &second}) {
        const size_t at = text.find(L"%s");
        if (at != std::wstring::npos)
            text.replace(at, 2, *value);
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
inline std::wstring ReportText(HANDLE process, HWND list, int row, int column)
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
inline int ReportRow(HANDLE process, HWND list, const wchar_t* title)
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

inline BOOL CALLBACK FindFirstBlock(HWND child, LPARAM param)
{
    auto* search = reinterpret_cast<BlockSearch*>(param);
    RECT rect = {};
    ::GetWindowRect(child, &rect);
    if (OfClass(child, L"HvPartGadget") && ::IsWindowVisible(child)
        && (search->first == nullptr || rect.left < search->left)) {
        search->first = child;
        search->left = rect.left;
    }
    return TRUE;
}

// The leftmost block of a drive row (or of all rows under a window), waited for; null when none
// shows.
inline HWND FirstBlockOf(HWND row)
{
    BlockSearch search = {nullptr, 0};
    PumpUntil(
        [&] {
            search = {nullptr, 0};
            ::EnumChildWindows(row, &FindFirstBlock, reinterpret_cast<LPARAM>(&search));
            return search.first != nullptr;
        },
        kChangeTimeoutMs);
    return search.first;
}

// The screen's pixels of a window (every second one), as the user sees them: the window is the
// program's, so its picture comes from the screen.
inline std::vector<COLORREF> ScreenPixels(HWND window)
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
inline std::vector<COLORREF> SettledScreenPixels(HWND window)
{
    const int kAgreeingLooks = 3;
    std::vector<COLORREF> last;
    int agreeing = 0;
    PumpUntil(
        [&] {
            std::vector<COLORREF> now = ScreenPixels(window);
            agreeing = now == last && !::GetUpdateRect(window, nullptr, FALSE) ? agreeing + 1 : 0;
            last = std::move(now);
            return agreeing >= kAgreeingLooks;
        },
        kChangeTimeoutMs);
    return last;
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
        ASSERT_TRUE(PumpUntil(
            [&] {
                return ::GetForegroundWindow() == m_frame
                    && ::SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)
                    == ReportRow(m_process, m_list, L"Data (D)");
            },
            kChangeTimeoutMs))
            << "foreground: " << WindowClassName(::GetForegroundWindow()) << ", selected row "
            << ::SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)
            << ", the partition's row " << ReportRow(m_process, m_list, L"Data (D)");
    }

    void TearDown() override
    {
        if (m_process != nullptr)
            ::CloseHandle(m_process);
        // Idle means the workers whose dialogs the test answered have let go: until then the
        // program would rightly ask before it closes.
        for (HANDLE worker : m_workers) {
            EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(worker, kChangeTimeoutMs)) << "a worker runs on";
            ::CloseHandle(worker);
        }
        if (m_frame != nullptr)
            CloseIdle(m_program, m_frame);
    }

    // The program's worker thread that shows this window, waited for before the program closes.
    void NoteWorkerOf(HWND window)
    {
        const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
        if (thread == 0 || thread == ::GetWindowThreadProcessId(m_frame, nullptr))
            return;
        if (HANDLE handle = ::OpenThread(SYNCHRONIZE, FALSE, thread))
            m_workers.push_back(handle);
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
        NoteWorkerOf(dialog);
        HWND fileSystems = ::GetDlgItem(dialog, IDC_FORMAT_FILE_SYSTEM);
        ASSERT_NE(nullptr, fileSystems) << "not the format dialog";
        ::SetDlgItemTextW(dialog, IDC_FORMAT_VOLUME_LABEL, label);
        ASSERT_NE(CB_ERR,
                  ::SendMessageW(fileSystems, CB_SELECTSTRING, static_cast<WPARAM>(-1),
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
        PumpUntil(
            [&] {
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
            },
            kFormatTimeoutMs);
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
    std::vector<HANDLE> m_workers;
};

// The program's disk-map configuration as its windows show it.
const int kRowHeight = 82;

const int kHeaderWidth = 110;

const int kRowMarginSide = 1;

const int kCaptionHeight = 17;

struct GadgetSearch {
    const wchar_t* className;
    std::vector<HWND> found;
};

inline BOOL CALLBACK CollectGadgets(HWND child, LPARAM param)
{
    auto* search = reinterpret_cast<GadgetSearch*>(param);
    if (OfClass(child, search->className) && ::IsWindowVisible(child))
        search->found.push_back(child);
    return TRUE;
}

inline std::vector<HWND> Gadgets(HWND parent, const wchar_t* className)
{
    GadgetSearch search = {className, {}};
    ::EnumChildWindows(parent, &CollectGadgets, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline COLORREF ScreenPixel(HWND window, int x, int y) { return testsupport::ScreenPixel(window, POINT{x, y}); }

} // namespace programtest

// Whether a library of this name is loaded in the process.
inline bool HasModule(DWORD process, const wchar_t* name)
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

namespace programtest {

// A visible dialog of the process that holds a child of this class, waited for; null when none came.
inline HWND WaitForDialogHolding(DWORD processId, const wchar_t* childClass)
{
    return WaitForTopWindow(processId, L"#32770", childClass);
}

// The same program with its data partition picked, for what a dialog of a partition needs.
class ProgramPartitionPicked : public ProgramFormat { };

// The names of an image file's sections, long ones (written "/offset") read from its string table.
inline std::vector<std::string> SectionNames(const std::wstring& path)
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
        std::string name(reinterpret_cast<const char*>(section->Name),
                         strnlen(reinterpret_cast<const char*>(section->Name), 8));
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

struct PhaseRecord {
    std::string name;
    double start, end;
};

inline std::vector<PhaseRecord> ReadPhaseRecord(const std::wstring& path)
{
    std::vector<PhaseRecord> records;
    std::ifstream file(path.c_str());
    PhaseRecord record;
    while (file >> record.name >> record.start >> record.end)
        records.push_back(record);
    return records;
}

// Every window of the frame's tree, the frame first.
inline std::vector<HWND> FrameTree(HWND frame)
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

inline std::vector<std::string> ReadLines(const std::wstring& path)
{
    std::vector<std::string> lines;
    std::ifstream file(std::string(path.begin(), path.end()).c_str());
    std::string line;
    while (std::getline(file, line))
        lines.push_back(line);
    return lines;
}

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
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, kOverridesKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr)
            != ERROR_SUCCESS)
            return;
        // An empty setting: neither Wine's library nor one beside the program is loaded.
        m_set = ::RegSetValueExW(key, library, 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t))
            == ERROR_SUCCESS;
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

// The text of the program's disk map window (what a map without rows says there), once it has
// one; empty when none came.
inline std::wstring WaitForMapNote(DWORD processId)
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

} // namespace programtest
