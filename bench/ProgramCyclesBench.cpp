// programcycles_bench.exe: what the program keeps of its memory over create/delete cycles of one
// partition. It starts the program (quon.exe beside it) on a small disk set (one basic disk of
// 100 GB: a system partition C, a data partition D, the rest unallocated) with engine steps of no
// time, and drives it as a user does: a click on the free block, "New Partition" posted to the
// main window, the wizard gone through with Next and Finish (its defaults: the whole free space,
// formatted, the next drive letter), then "Delete Partition" on the new partition the program
// selected once its format ended, and the question answered with its go-ahead button. After the
// first cycles and after all of them it reads the program's committed private memory (its
// address space walked, as Wine answers 0 for private bytes), its windows, GDI objects and kernel
// handles (Wine counts these two for no other process: the bench says so).
//   programcycles_bench.exe [program [cycles]]   quon.exe beside this one, 200 cycles by default
// The floor, measured in the same run: this program started again as a bare frame window with a
// report list (--bare-frame), a row put in and removed and an owned window opened and closed as
// many times, its private memory read at the same points: what Wine keeps over such work.
#include "BenchMemory.h"
#include "BenchWindows.h"
#include "BenchTiming.h"
#include "QuonrsIds.h"

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

const int kDefaultCycles = 200;
const int kEarlyCycles = 10;
const DWORD kPollMs = 5;
const double kStartTimeoutMs = 60000;
const double kStepTimeoutMs = 20000;
const DWORD kCloseTimeoutMs = 20000;
const int kNextButton = 0x3024;
const int kFinishButton = 0x3025;
const int kWizardPresses = 16;
const double kPressMs = 1000;
const int kAttempts = 3;
const double kAttemptMs = 3000;
const int kReportStatusColumn = 5;
const int kTextChars = 256;

const char kDiskSet[] = "disk number=1 type=basic capacity=100G\n"
                        "partition start=1M size=20G fs=NTFS label=\"System\" letter=C used=5G system=1\n"
                        "partition start=20481M size=20G fs=NTFS label=\"Data\" letter=D used=5G\n";

using bench::Now;

// Polls until `done` holds; false when the wait ran out.
bool WaitFor(const std::function<bool()>& done, double timeoutMs)
{
    const double end = Now() + timeoutMs;
    while (!done()) {
        if (Now() > end)
            return false;
        ::Sleep(kPollMs);
    }
    return true;
}

bool OfClass(HWND window, const wchar_t* name)
{
    wchar_t found[64] = {};
    ::GetClassNameW(window, found, 64);
    return wcscmp(found, name) == 0;
}

HWND ChildOfClass(HWND parent, const wchar_t* name)
{
    for (HWND child : bench::DescendantsOf(parent))
        if (OfClass(child, name))
            return child;
    return nullptr;
}

// The visible, unowned top-level window of the process that holds the disk map's rows.
HWND MainWindow(DWORD pid)
{
    for (HWND top : bench::TopLevelWindowsOf(pid))
        if (::IsWindowVisible(top) && ::GetWindow(top, GW_OWNER) == nullptr && ChildOfClass(top, L"HvDiskGadget"))
            return top;
    return nullptr;
}

// A visible dialog of the process holding a control of that id, or null.
HWND DialogWith(DWORD pid, int control)
{
    for (HWND top : bench::TopLevelWindowsOf(pid))
        if (::IsWindowVisible(top) && OfClass(top, L"#32770") && ::GetDlgItem(top, control) != nullptr)
            return top;
    return nullptr;
}

// The rightmost visible block of the map's first row: the free space at the end of the disk.
HWND LastBlock(HWND frame)
{
    HWND row = ChildOfClass(frame, L"HvDiskGadget");
    HWND last = nullptr;
    LONG right = LONG_MIN;
    for (HWND block : row != nullptr ? bench::DescendantsOf(row) : std::vector<HWND>())
        if (OfClass(block, L"HvPartGadget") && ::IsWindowVisible(block)) {
            RECT rect = {};
            ::GetWindowRect(block, &rect);
            if (rect.left > right) {
                right = rect.left;
                last = block;
            }
        }
    return last;
}

int ListRows(HWND list) { return static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

struct Counts {
    size_t privateBytes = 0;
    DWORD windows = 0, gdi = 0, handles = 0;
};

Counts CountsOf(HANDLE process, DWORD pid)
{
    Counts counts;
    counts.privateBytes = bench::CommittedPrivateBytes(process);
    for (HWND top : bench::TopLevelWindowsOf(pid))
        counts.windows += 1 + static_cast<DWORD>(bench::DescendantsOf(top).size());
    counts.gdi = ::GetGuiResources(process, GR_GDIOBJECTS);
    ::GetProcessHandleCount(process, &counts.handles);
    return counts;
}

class Program {
public:
    bool Start(const std::wstring& path)
    {
        std::wstring line = L"\"" + path + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_info))
            return false;
        WaitFor([this] { return (m_frame = MainWindow(m_info.dwProcessId)) != nullptr; }, kStartTimeoutMs);
        m_list = m_frame != nullptr ? ChildOfClass(m_frame, L"SysListView32") : nullptr;
        return m_list != nullptr
            && WaitFor([this] { return ListRows(m_list) > 0 && LastBlock(m_frame); }, kStartTimeoutMs);
    }
    ~Program()
    {
        if (m_info.hProcess == nullptr)
            return;
        if (m_frame != nullptr)
            ::PostMessageW(m_frame, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(m_info.hProcess, kCloseTimeoutMs) != WAIT_OBJECT_0)
            ::TerminateProcess(m_info.hProcess, 1);
        ::CloseHandle(m_info.hThread);
        ::CloseHandle(m_info.hProcess);
    }
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // One partition made in the free space through the wizard, then deleted; answers whether the
    // list held one row more and then as many as before.
    bool Cycle()
    {
        const int rows = ListRows(m_list);
        if (!StartWizard())
            return Fail("no wizard");
        if (!GoThroughWizard())
            return false;
        if (!WaitFor([&] { return ListRows(m_list) == rows + 1 && Settled(); }, kStepTimeoutMs))
            return Fail("the new partition's row did not settle");
        HWND question = AskDelete();
        if (question == nullptr)
            return Fail("no delete question");
        ::SendDlgItemMessageW(question, ::GetDlgItem(question, IDYES) != nullptr ? IDYES : IDOK, BM_CLICK, 0, 0);
        if (!WaitFor([&] { return ListRows(m_list) == rows && Settled(); }, kStepTimeoutMs))
            return Fail("the row did not go");
        return true;
    }

    HANDLE Process() const { return m_info.hProcess; }
    HWND Frame() const { return m_frame; }
    DWORD Pid() const { return m_info.dwProcessId; }

private:
    bool Fail(const char* what)
    {
        std::printf("cycle failed: %s\n", what);
        for (HWND top : bench::TopLevelWindowsOf(m_info.dwProcessId)) {
            wchar_t name[64] = {}, caption[128] = {};
            ::GetClassNameW(top, name, 64);
            ::GetWindowTextW(top, caption, 128);
            std::printf("  %ls \"%ls\" %s\n", name, caption, ::IsWindowVisible(top) ? "visible" : "hidden");
        }
        for (int row = 0; row < ListRows(m_list); ++row)
            std::printf("  row %d: %ls | %ls\n", row, RowText(row, 0).c_str(),
                        RowText(row, kReportStatusColumn).c_str());
        return false;
    }

    // A click on the free block, then "New Partition"; the click is made again when the block
    // it went to was replaced by the map's rebuild before it came.
    bool StartWizard()
    {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            HWND free = nullptr;
            if (!WaitFor([&] { return (free = LastBlock(m_frame)) != nullptr; }, kStepTimeoutMs))
                return false;
            RECT client = {};
            ::GetClientRect(free, &client);
            const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
            ::PostMessageW(free, WM_LBUTTONDOWN, MK_LBUTTON, centre);
            ::PostMessageW(free, WM_LBUTTONUP, 0, centre);
            ::PostMessageW(m_frame, WM_COMMAND, ID_NEW_PARTITION, 0);
            if (WaitFor([&] { return (m_wizard = DialogWith(m_info.dwProcessId, kNextButton)) != nullptr; },
                        kAttemptMs))
                return true;
        }
        return false;
    }

    // "Delete Partition" on the new partition, which the program selects once its work on it
    // ended; asked again when the command came before that. The question, or null.
    HWND AskDelete()
    {
        HWND question = nullptr;
        for (int attempt = 0; attempt < kAttempts && question == nullptr; ++attempt) {
            ::PostMessageW(m_frame, WM_COMMAND, ID_PARTITION_DELETE, 0);
            WaitFor(
                [&] {
                    return (question = DialogWith(m_info.dwProcessId, IDYES)) != nullptr
                        || (question = DialogWith(m_info.dwProcessId, IDOK)) != nullptr;
                },
                kAttemptMs);
        }
        return question;
    }

    bool GoThroughWizard()
    {
        HWND wizard = m_wizard;
        // Next until Finish is offered, then Finish; a press that came before the page was ready
        // is made again.
        for (int press = 0; press < kWizardPresses && ::IsWindow(wizard); ++press) {
            HWND finish = ::GetDlgItem(wizard, kFinishButton);
            const bool last = finish != nullptr && ::IsWindowVisible(finish) && ::IsWindowEnabled(finish);
            const LRESULT page = ::SendMessageW(wizard, PSM_GETCURRENTPAGEHWND, 0, 0);
            ::SendDlgItemMessageW(wizard, last ? kFinishButton : kNextButton, BM_CLICK, 0, 0);
            WaitFor([&] { return !::IsWindow(wizard) || ::SendMessageW(wizard, PSM_GETCURRENTPAGEHWND, 0, 0) != page; },
                    kPressMs);
        }
        if (!WaitFor([wizard] { return !::IsWindow(wizard); }, kStepTimeoutMs))
            return Fail("the wizard stayed");
        return true;
    }

    // No dialog of the program is open and no row of its list reports work under way.
    // A text of a row of the program's list, read through a buffer in the program's memory (one
    // for the whole run: the memory is measured).
    std::wstring RowText(int row, int column)
    {
        const SIZE_T size = sizeof(LVITEMW) + kTextChars * sizeof(wchar_t);
        if (m_remote == nullptr)
            m_remote = static_cast<BYTE*>(::VirtualAllocEx(m_info.hProcess, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
        if (m_remote == nullptr)
            return L"";
        LVITEMW item = {};
        item.iSubItem = column;
        item.cchTextMax = kTextChars;
        item.pszText = reinterpret_cast<LPWSTR>(m_remote + sizeof(LVITEMW));
        ::WriteProcessMemory(m_info.hProcess, m_remote, &item, sizeof(item), nullptr);
        ::SendMessageW(m_list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(m_remote));
        wchar_t text[kTextChars] = {};
        ::ReadProcessMemory(m_info.hProcess, m_remote + sizeof(LVITEMW), text, sizeof(text) - sizeof(wchar_t), nullptr);
        return text;
    }

    bool Settled()
    {
        for (HWND top : bench::TopLevelWindowsOf(m_info.dwProcessId))
            if (::IsWindowVisible(top) && OfClass(top, L"#32770"))
                return false;
        const int rows = ListRows(m_list);
        for (int row = 0; row < rows; ++row)
            if (RowText(row, kReportStatusColumn).find(L'%') != std::wstring::npos)
                return false;
        return true;
    }

    PROCESS_INFORMATION m_info{};
    HWND m_frame = nullptr;
    HWND m_list = nullptr;
    HWND m_wizard = nullptr;
    BYTE* m_remote = nullptr;
};

// ---- the floor: a bare frame with a report list, in a process of its own ----

const wchar_t kBareSwitch[] = L"--bare-frame";
const wchar_t kBareClass[] = L"ProgramCyclesBenchFrame";
const UINT kBareCycle = WM_APP + 1;

// One cycle of the floor: a row put into the list and removed again, and an owned window opened
// and closed, as the program's list and its wizard and question do.
void BareCycle(HWND frame, HWND list)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    wchar_t text[] = L"New Volume (E:)";
    item.pszText = text;
    const int row = static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    ::UpdateWindow(list);
    HWND owned
        = ::CreateWindowExW(WS_EX_DLGMODALFRAME, kBareClass, L"New Partition", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100,
                            100, 400, 300, frame, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::UpdateWindow(owned);
    ::DestroyWindow(owned);
    ::SendMessageW(list, LVM_DELETEITEM, row, 0);
    ::UpdateWindow(list);
}

LRESULT CALLBACK BareProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kBareCycle) {
        BareCycle(hwnd, ::GetWindow(hwnd, GW_CHILD));
        return 0;
    }
    if (message == WM_CLOSE && ::GetWindow(hwnd, GW_OWNER) == nullptr) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

int RunBareFrame()
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    WNDCLASSW wc{};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kBareClass;
    ::RegisterClassW(&wc);
    HWND frame = ::CreateWindowExW(0, kBareClass, L"bare frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600,
                                   nullptr, nullptr, wc.hInstance, nullptr);
    ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 800, 200, frame, nullptr,
                      wc.hInstance, nullptr);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}

struct Figures {
    Counts early, late;
    int done = 0;
};

// The floor's private bytes after as many cycles as the program's.
Figures MeasureFloor(const std::wstring& own, int cycles)
{
    Figures figures;
    std::wstring line = L"\"" + own + L"\" " + kBareSwitch;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return figures;
    HWND frame = nullptr;
    WaitFor(
        [&] {
            for (HWND top : bench::TopLevelWindowsOf(info.dwProcessId))
                if (OfClass(top, kBareClass) && ::GetWindow(top, GW_CHILD) != nullptr)
                    frame = top;
            return frame != nullptr;
        },
        kStartTimeoutMs);
    for (int cycle = 1; frame != nullptr && cycle <= cycles; ++cycle) {
        ::SendMessageW(frame, kBareCycle, 0, 0);
        ++figures.done;
        if (cycle == kEarlyCycles)
            figures.early = CountsOf(info.hProcess, info.dwProcessId);
    }
    figures.late = CountsOf(info.hProcess, info.dwProcessId);
    if (frame != nullptr)
        ::PostMessageW(frame, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(info.hProcess, kCloseTimeoutMs) != WAIT_OBJECT_0)
        ::TerminateProcess(info.hProcess, 1);
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return figures;
}

std::wstring OwnPath()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::wstring OwnFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring own = path;
    return own.substr(0, own.find_last_of(L"\\/"));
}

std::wstring WriteDiskSet()
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"programcycles_bench_disks.txt";
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return L"";
    DWORD written = 0;
    ::WriteFile(file, kDiskSet, sizeof(kDiskSet) - 1, &written, nullptr);
    ::CloseHandle(file);
    return path;
}

double Mb(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

double KbPerCycle(size_t early, size_t late, int cycles)
{
    return (static_cast<double>(late) - static_cast<double>(early)) / 1024.0 / static_cast<double>(cycles);
}

// A counter of another process that Wine does not keep answers 0.
std::string CountText(DWORD early, DWORD late)
{
    if (early == 0 && late == 0)
        return "not counted (Wine answers 0 for another process)";
    return std::to_string(early) + " -> " + std::to_string(late);
}

void PrintFigures(const char* what, const Figures& figures)
{
    const int between = std::max(1, figures.done - kEarlyCycles);
    std::printf("| %s | %d | %.2f | %.2f | %.1f | %lu -> %lu | %s | %s |\n", what, figures.done,
                Mb(figures.early.privateBytes), Mb(figures.late.privateBytes),
                KbPerCycle(figures.early.privateBytes, figures.late.privateBytes, between), figures.early.windows,
                figures.late.windows, CountText(figures.early.gdi, figures.late.gdi).c_str(),
                CountText(figures.early.handles, figures.late.handles).c_str());
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc > 1 && std::wstring(argv[1]) == kBareSwitch)
        return RunBareFrame();
    const std::wstring program = argc > 1 ? std::wstring(argv[1]) : OwnFolder() + L"\\quon.exe";
    const int cycles = argc > 2 ? std::max(kEarlyCycles + 1, _wtoi(argv[2])) : kDefaultCycles;
    const std::wstring set = WriteDiskSet();
    if (set.empty()) {
        std::printf("programcycles_bench: the disk set could not be written\n");
        return 1;
    }
    ::SetEnvironmentVariableW(L"ROVIVAD_DISKSET", set.c_str());
    ::SetEnvironmentVariableW(L"ROVIVAD_STEP_MS", L"0");
    Figures figures;
    double ms = 0.0;
    {
        Program quon;
        if (!quon.Start(program)) {
            std::printf("programcycles_bench: %ls did not show its map\n", program.c_str());
            return 1;
        }
        const double start = Now();
        for (int cycle = 1; cycle <= cycles && quon.Cycle(); ++cycle) {
            ++figures.done;
            if (cycle == kEarlyCycles)
                figures.early = CountsOf(quon.Process(), quon.Pid());
        }
        ms = Now() - start;
        figures.late = CountsOf(quon.Process(), quon.Pid());
    }
    const Figures floor = MeasureFloor(OwnPath(), cycles);
    std::printf("\nCreate and delete one partition in quon.exe (a click on the free block, New Partition, the wizard's "
                "Next and Finish, Delete Partition, the question's go-ahead), %d cycles in %.0f ms; private bytes "
                "after %d cycles and after all, the growth a cycle between them; floor: a bare frame with a report "
                "list in a process of its own, a row put in and removed and an owned window opened and closed as "
                "often:\n\n",
                figures.done, ms, kEarlyCycles);
    std::printf("| what | cycles | private MB after %d | private MB after all | KB a cycle | windows | GDI objects "
                "| kernel handles |\n",
                kEarlyCycles);
    std::printf("|---|---|---|---|---|---|---|---|\n");
    PrintFigures("quon.exe", figures);
    PrintFigures("floor", floor);
    return figures.done == cycles ? 0 : 1;
}
