// The program itself, started as a separate process: script mode's exit code, and the window
// coming up with the disk map, closing without a question when idle and reopening where it was.
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include "AppGuiScratch.h"

#include <commctrl.h>

namespace {

const DWORD kProcessTimeoutMs = 60000;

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
    for (int attempt = 0; attempt < 300; ++attempt) {
        FindWindowOf find = {processId, nullptr};
        ::EnumWindows(&FindTopWindow, reinterpret_cast<LPARAM>(&find));
        if (find.found != nullptr) {
            // The map lies a few levels down (splitter, child frame, splitter).
            struct Walk {
                static BOOL CALLBACK Child(HWND child, LPARAM param)
                {
                    wchar_t name[64] = {};
                    ::GetClassNameW(child, name, 64);
                    if (wcscmp(name, L"HvDiskGadget") == 0) {
                        *reinterpret_cast<bool*>(param) = true;
                        return FALSE;
                    }
                    return TRUE;
                }
            };
            bool rows = false;
            ::EnumChildWindows(find.found, &Walk::Child, reinterpret_cast<LPARAM>(&rows));
            if (rows)
                return find.found;
        }
        ::Sleep(100);
    }
    return nullptr;
}

std::wstring WriteScript(const ScratchFolder& folder, const char* name, const char* text)
{
    const std::wstring path = folder.Path(std::wstring(name, name + strlen(name)));
    std::ofstream(std::string(path.begin(), path.end()).c_str()) << text;
    return path;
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
    RECT first = {};
    {
        Process program;
        ASSERT_TRUE(program.Start(L""));
        HWND frame = WaitForLoadedMap(program.info.dwProcessId);
        ASSERT_NE(nullptr, frame);
        ::SetWindowPos(frame, nullptr, 40, 30, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
        ::GetWindowRect(frame, &first);
        // Idle and ready: closing asks nothing.
        ::PostMessageW(frame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, program.Wait());
    }
    Process again;
    ASSERT_TRUE(again.Start(L""));
    HWND frame = WaitForLoadedMap(again.info.dwProcessId);
    ASSERT_NE(nullptr, frame);
    RECT second = {};
    ::GetWindowRect(frame, &second);
    EXPECT_EQ(first.left, second.left);
    EXPECT_EQ(first.top, second.top);
    EXPECT_EQ(first.right, second.right);
    EXPECT_EQ(first.bottom, second.bottom);
    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, again.Wait());
}

namespace {

struct ChildSearch {
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK FindChildOfClass(HWND child, LPARAM param)
{
    auto* search = reinterpret_cast<ChildSearch*>(param);
    wchar_t name[64] = {};
    ::GetClassNameW(child, name, 64);
    if (wcscmp(name, search->className) == 0) {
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

// The pie chart of the details group: the task panel's child window with id 1.
HWND Chart(HWND frame)
{
    HWND panel = ChildOfClass(frame, L"TKPTaskPanel");
    return panel != nullptr ? ::GetDlgItem(panel, 1) : nullptr;
}

} // namespace

TEST(Program, ARowPickedInTheListShowsItsChart)
{
    Process program;
    ASSERT_TRUE(program.Start(L""));
    HWND frame = WaitForLoadedMap(program.info.dwProcessId);
    ASSERT_NE(nullptr, frame);
    HWND list = ChildOfClass(frame, L"SysListView32");
    ASSERT_NE(nullptr, list);
    // The rows arrive with the map; the layout settles at the engine timer's next tick.
    for (int attempt = 0; attempt < 50 && ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) < 4; ++attempt)
        ::Sleep(100);
    ::Sleep(500);
    HWND chart = Chart(frame);
    ASSERT_NE(nullptr, chart);
    EXPECT_FALSE(::IsWindowVisible(chart));

    // The fourth row (the Windows partition of the built-in set), a little right of its start.
    const LPARAM row = MAKELPARAM(60, 20 + 3 * 17 + 8);
    ::PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, row);
    ::PostMessageW(list, WM_LBUTTONUP, 0, row);
    bool shown = false;
    for (int attempt = 0; attempt < 50 && !shown; ++attempt) {
        ::Sleep(100);
        shown = ::IsWindowVisible(chart) != FALSE;
    }
    EXPECT_TRUE(shown);
    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.Wait());
}
