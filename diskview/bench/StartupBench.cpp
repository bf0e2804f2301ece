// startup_bench.exe: the time from starting the program to its first painted disk map, on the
// simulated engine's default disk set and on the server set (32 drives x 32 spaces, given to the
// engine as its disk-set file), beside the floor measured in the same run: starting this
// program again as a bare frame window and waiting for its first paint. Medians of repeated
// starts, after one start of each that is not counted (Wine loads its own files then).
//   startup_bench.exe [program [runs]]     program: quon.exe beside this one by default
// Painted means: the window is visible and neither it nor any window below it waits for a
// paint (no update region). The map counts as painted once its view, every row and every block
// of its rows are; the frame once the frame window is.
#include "BenchTiming.h"
#include "SyntheticDiskSet.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t kBareFrameSwitch[] = L"--bare-frame";
const wchar_t kBareFrameClass[] = L"StartupBenchFrame";
const wchar_t kMapViewClass[] = L"HvDiskView";
const wchar_t kMapRowClass[] = L"HvDiskGadget";
const wchar_t kMapBlockClass[] = L"HvPartGadget";
const wchar_t kDiskSetVariable[] = L"ROVIVAD_DISKSET";
const int kDefaultRuns = 5;
const DWORD kPaintTimeoutMs = 120000;
const DWORD kCloseTimeoutMs = 10000;
const DWORD kPollMs = 1;
const int kServerDrives = 32;
const int kServerSpaces = 32;

using bench::Median;
using bench::Now;

// ---- the floor's own process: one bare frame window ----

LRESULT CALLBACK BareFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd, &ps);
        ::FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

int RunBareFrame()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = BareFrameProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kBareFrameClass;
    ::RegisterClassW(&wc);
    HWND frame = ::CreateWindowExW(0, kBareFrameClass, L"bare frame", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, wc.hInstance, nullptr);
    ::ShowWindow(frame, SW_SHOW);
    ::UpdateWindow(frame);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}

// ---- watching another process's windows ----

struct ProcessWindows {
    DWORD pid;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectOfProcess(HWND hwnd, LPARAM param)
{
    auto* found = reinterpret_cast<ProcessWindows*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid == found->pid)
        found->windows.push_back(hwnd);
    return TRUE;
}

std::vector<HWND> TopLevelWindowsOf(DWORD pid)
{
    ProcessWindows found{pid, {}};
    ::EnumWindows(CollectOfProcess, reinterpret_cast<LPARAM>(&found));
    return found.windows;
}

BOOL CALLBACK CollectAll(HWND hwnd, LPARAM param)
{
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

std::vector<HWND> DirectChildren(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

bool HasClass(HWND hwnd, const wchar_t* name)
{
    wchar_t cls[64] = {};
    ::GetClassNameW(hwnd, cls, 64);
    return lstrcmpiW(cls, name) == 0;
}

bool WaitsForPaint(HWND hwnd)
{
    return ::GetUpdateRect(hwnd, nullptr, FALSE) != FALSE;
}

bool BareFramePainted(DWORD pid)
{
    for (HWND top : TopLevelWindowsOf(pid))
        if (HasClass(top, kBareFrameClass) && ::IsWindowVisible(top) && !WaitsForPaint(top))
            return true;
    return false;
}

// The map's view, shown with rows that show blocks, and nothing of it waiting for a paint.
bool MapPainted(DWORD pid)
{
    for (HWND top : TopLevelWindowsOf(pid)) {
        if (!::IsWindowVisible(top))
            continue;
        std::vector<HWND> all;
        ::EnumChildWindows(top, CollectAll, reinterpret_cast<LPARAM>(&all));
        for (HWND view : all) {
            if (!HasClass(view, kMapViewClass) || !::IsWindowVisible(view) || WaitsForPaint(view))
                continue;
            int rowsWithBlocks = 0;
            bool waiting = false;
            for (HWND row : DirectChildren(view)) {
                if (!HasClass(row, kMapRowClass) || !::IsWindowVisible(row))
                    continue;
                waiting = waiting || WaitsForPaint(row);
                int blocks = 0;
                for (HWND block : DirectChildren(row))
                    if (HasClass(block, kMapBlockClass) && ::IsWindowVisible(block)) {
                        ++blocks;
                        waiting = waiting || WaitsForPaint(block);
                    }
                rowsWithBlocks += blocks > 0;
            }
            if (rowsWithBlocks > 0 && !waiting)
                return true;
        }
    }
    return false;
}

// ---- one start ----

void Close(PROCESS_INFORMATION& process)
{
    for (HWND top : TopLevelWindowsOf(process.dwProcessId))
        ::PostMessageW(top, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process.hProcess, kCloseTimeoutMs) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 1);
        ::WaitForSingleObject(process.hProcess, kCloseTimeoutMs);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

// Milliseconds from CreateProcess to painted, or a negative value when it never painted.
double TimeOneStart(const std::wstring& commandLine, const std::wstring& folder, bool (*painted)(DWORD))
{
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION process{};
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    const double start = Now();
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &process))
        return -1.0;
    double elapsed = -1.0;
    for (;;) {
        if (painted(process.dwProcessId)) {
            elapsed = Now() - start;
            break;
        }
        if (Now() - start > kPaintTimeoutMs || ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0)
            break;
        ::Sleep(kPollMs);
    }
    Close(process);
    return elapsed;
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

std::wstring OwnPath()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::wstring FolderOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

// The server set as the engine's disk-set file, in the temporary folder.
std::wstring WriteServerSet()
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"startup_bench_server_set.txt";
    const std::wstring text = diskbench::SyntheticSet(kServerDrives, kServerSpaces);
    const std::string bytes(text.begin(), text.end());   // the set is plain ASCII
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::wstring();
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    return written == bytes.size() ? path : std::wstring();
}

struct Figures {
    double ms = -1.0;
    int failed = 0;
};

// One uncounted start, then `runs` counted ones.
Figures Measure(const std::wstring& commandLine, const std::wstring& folder, bool (*painted)(DWORD), int runs)
{
    TimeOneStart(commandLine, folder, painted);
    std::vector<double> times;
    Figures figures;
    for (int i = 0; i < runs; ++i) {
        const double ms = TimeOneStart(commandLine, folder, painted);
        if (ms < 0.0)
            ++figures.failed;
        else
            times.push_back(ms);
    }
    if (!times.empty())
        figures.ms = Median(times);
    return figures;
}

void PrintRow(const char* set, const Figures& program, const Figures& floor)
{
    if (program.ms < 0.0) {
        std::printf("| %-8s | never painted (%d starts) | %8.1f | - |\n", set, program.failed, floor.ms);
        return;
    }
    std::printf("| %-8s | %8.1f | %8.1f | %5.2f |%s\n", set, program.ms, floor.ms,
                floor.ms > 0.0 ? program.ms / floor.ms : 0.0,
                program.failed ? " (some starts never painted)" : "");
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc > 1 && std::wstring(argv[1]) == kBareFrameSwitch)
        return RunBareFrame();
    const std::wstring own = OwnPath();
    const std::wstring folder = FolderOf(own);
    const std::wstring program = argc > 1 ? std::wstring(argv[1]) : folder + L"\\quon.exe";
    const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : kDefaultRuns;
    if (::GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::printf("startup_bench: %ls not found\n", program.c_str());
        return 1;
    }
    const std::wstring serverSet = WriteServerSet();
    if (serverSet.empty()) {
        std::printf("startup_bench: the server disk set could not be written\n");
        return 1;
    }
    const std::wstring programLine = Quoted(program);
    const std::wstring floorLine = Quoted(own) + L" " + kBareFrameSwitch;
    const std::wstring programFolder = FolderOf(program);

    std::printf("Start-up to the first painted map, medians of %d starts; floor = starting a bare frame window "
                "(this program, %ls) until its first paint, measured in the same run.\n\n",
                runs, kBareFrameSwitch);
    std::printf("| set | first painted map ms | floor ms | x |\n|---|---|---|---|\n");
    ::SetEnvironmentVariableW(kDiskSetVariable, nullptr);
    const Figures defaultSet = Measure(programLine, programFolder, MapPainted, runs);
    const Figures defaultFloor = Measure(floorLine, folder, BareFramePainted, runs);
    PrintRow("default", defaultSet, defaultFloor);
    ::SetEnvironmentVariableW(kDiskSetVariable, serverSet.c_str());
    const Figures server = Measure(programLine, programFolder, MapPainted, runs);
    ::SetEnvironmentVariableW(kDiskSetVariable, nullptr);
    const Figures serverFloor = Measure(floorLine, folder, BareFramePainted, runs);
    PrintRow("server", server, serverFloor);
    ::DeleteFileW(serverSet.c_str());
    return 0;
}
