// startup_bench.exe: the time from starting the program to its first painted disk map, on the
// simulated engine's default disk set and on the server set (32 drives x 32 spaces, given to the
// engine as its disk-set file), beside the floor measured in the same run: starting this
// program again as a bare frame window and waiting for its first paint, plus creating as many
// bare windows as the map shows, with the same parents and rectangles, in a shown window of this
// program. Medians of repeated starts, after one start of each that is not counted (Wine loads
// its own files then).
//   startup_bench.exe [program [runs [set...]]]   program: quon.exe beside this one by default;
//                                                 sets: default, server, extreme (all by default)
// The first painted map is taken from the program's own record: it notes ("map-painted") the
// first pass of its message loop after the map's load at which no window of its thread waits
// for a paint (every window of the frame, the map's among them, belongs to that thread; the
// loop is not idle then, the blocks' fade-in keeps it busy for a third of a second more). The
// bare frame notes its own first such pass after it is shown ("frame-painted"), so both figures
// carry the same resolution. The windows are looked at once the mark is there, to check that
// the map (or the frame) really is painted: a start whose look never sees it painted failed.
// Painted means: the window is visible and neither it nor any window below it waits for a paint
// (no update region). The map counts as painted once its view, every row and every block of its
// rows are; the frame once the frame window is. A program whose record notes no mark (an older
// build) is timed by those looks instead, only once its record says the map was loaded and then
// no more than half the time: each look is a round of questions to the window server the
// program needs too.
// The program keeps a record of its phases when QUON_PHASE_TIMES names a file; the benchmark
// reads it after each start and prints where the start-up went: the process's own start, the
// set-up before the frame, the engine (on its own thread, beside the frame), the frame and its
// bars, the side panel, the wait for the engine, the map's build, the report list's fill and
// sort, the side panel's links and details, and the first paint. In the running program it then
// posts "Rescan disks" and times it from the command to the repainted map (the program's record
// notes when its message loop is idle again after the command), once the blocks' fade has
// ended, with the command's parts from the record. On the server and extreme sets it then
// writes the set's file again with one partition more (on the next drive each time, as
// diskmap_bench adds one; the engine reads its file again at a rescan once it was rewritten)
// and times "Rescan disks" after each such change the same way, beside the list control's own
// share of one row more in a shown report list of as many rows. On the extreme set (64 x 64) it
// times the report list's fill and sort beside the list control's own insert of as many rows of
// the same texts. The bare frame notes its own first line in the same record, the floor of the
// process start; the frame and bars are printed in parts too.
#include "BenchTiming.h"
#include "BenchWindows.h"
#include "QuonrsIds.h"
#include "SyntheticDiskSet.h"

#include <windows.h>

#include <algorithm>
#include <commctrl.h>
#include <cstdio>
#include <map>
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
const int kExtremeDrives = 64;
const int kExtremeSpaces = 64;
const wchar_t kPhaseVariable[] = L"QUON_PHASE_TIMES";
const wchar_t kMapPaintedMark[] = L"map-painted";
const wchar_t kFramePaintedMark[] = L"frame-painted";
const wchar_t kFloorHostClass[] = L"StartupBenchFloor";
const wchar_t kListFloorClass[] = L"StartupBenchList";
const UINT kCommandRescan = ID_RESCAN_DISKS;
const int kRescans = 5;
const int kFloorRepeats = 3;
const double kFrameMs = 1000.0 / 60.0;
const int kRowsPerFrame = 100;
const int kReportColumns = 9;
const int kCellChars = 256;
const DWORD kRescanTimeoutMs = 120000;
const double kIdleWaitMs = 5000;
// The rescan's figures come from the program's own record, so the wait for it need not be
// quick: reading the record every millisecond would compete with the program for Wine's server.
const DWORD kRecordPollMs = 20;
const double kSettleTimeoutMs = 20000;
const DWORD kSettlePollMs = 50;
const int kSettleLooks = 6;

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

// With QUON_PHASE_TIMES naming a file, the bare frame notes its lines there as the program does:
// its first line ("instance", the floor of the program's own process start) and the first pass
// of its message loop after it is shown at which it waits for no paint ("frame-painted").
void RecordBareFrameLine(const char* name, double start, double end)
{
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD n = ::GetEnvironmentVariableW(kPhaseVariable, path, MAX_PATH + 1);
    if (n == 0 || n > MAX_PATH)
        return;
    char line[80];
    const int length = std::snprintf(line, sizeof(line), "%s %.3f %.3f\n", name, start, end);
    HANDLE file = ::CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(file, line, static_cast<DWORD>(length), &written, nullptr);
    ::CloseHandle(file);
}

int RunBareFrame()
{
    const double entered = Now();
    RecordBareFrameLine("instance", entered, entered);
    WNDCLASSW wc{};
    wc.lpfnWndProc = BareFrameProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kBareFrameClass;
    ::RegisterClassW(&wc);
    HWND frame = ::CreateWindowExW(0, kBareFrameClass, L"bare frame", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, wc.hInstance, nullptr);
    const double shown = Now();
    ::ShowWindow(frame, SW_SHOW);
    ::UpdateWindow(frame);
    // Noted as the program notes its map: at the first pass of the message loop at which no
    // window of the thread waits for a paint (a peek for paints alone finds none).
    bool noted = false;
    MSG msg;
    for (;;) {
        if (!noted && !::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
            noted = true;
            RecordBareFrameLine("frame-painted", shown, Now());
        }
        if (::GetMessageW(&msg, nullptr, 0, 0) <= 0)
            return 0;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// ---- watching another process's windows ----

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
    for (HWND top : bench::TopLevelWindowsOf(pid))
        if (HasClass(top, kBareFrameClass) && ::IsWindowVisible(top) && !WaitsForPaint(top))
            return true;
    return false;
}

// The map's view below `parent`, looked for without walking into the view itself or the report
// list: every question about another process's window goes to the window server, and the map
// has thousands of windows.
HWND FindMapView(HWND parent)
{
    for (HWND child : DirectChildren(parent)) {
        if (HasClass(child, kMapViewClass))
            return child;
        if (HasClass(child, L"SysListView32"))
            continue;
        if (HWND view = FindMapView(child))
            return view;
    }
    return nullptr;
}

// The view shown with rows that show blocks, and nothing of it that shows waiting for a paint:
// neither the view nor a row that lies in its client area nor a window of such a row.
bool ViewPainted(HWND view)
{
    if (!::IsWindowVisible(view) || WaitsForPaint(view))
        return false;
    RECT client{};
    ::GetClientRect(view, &client);
    ::MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&client), 2);
    int rowsWithBlocks = 0;
    for (HWND row : DirectChildren(view)) {
        RECT rect{}, shown{};
        ::GetWindowRect(row, &rect);
        if (!::IntersectRect(&shown, &rect, &client) || !HasClass(row, kMapRowClass) || !::IsWindowVisible(row))
            continue;
        if (WaitsForPaint(row))
            return false;
        bool blocks = false;
        for (HWND child : DirectChildren(row)) {
            if (WaitsForPaint(child))
                return false;
            blocks = blocks || (HasClass(child, kMapBlockClass) && ::IsWindowVisible(child));
        }
        rowsWithBlocks += blocks;
    }
    return rowsWithBlocks > 0;
}

// The painted map's view of the process, or null.
HWND PaintedMapView(DWORD pid)
{
    for (HWND top : bench::TopLevelWindowsOf(pid)) {
        if (!::IsWindowVisible(top))
            continue;
        HWND view = FindMapView(top);
        if (view && ViewPainted(view))
            return view;
    }
    return nullptr;
}

bool MapPainted(DWORD pid)
{
    return PaintedMapView(pid) != nullptr;
}

// ---- the map's window floor: bare copies of its windows in a shown window of this program ----

struct WindowShape {
    HWND hwnd;
    HWND parent;
    bool visible;
    RECT rect;   // relative to the parent
};

// The view and its descendants, parents before children.
std::vector<WindowShape> MapShapes(HWND view)
{
    std::vector<HWND> windows{view};
    for (HWND h : bench::DescendantsOf(view))
        windows.push_back(h);
    std::vector<WindowShape> shapes;
    for (HWND h : windows) {
        WindowShape shape{h, h == view ? nullptr : ::GetParent(h), (::GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0,
                          {}};
        ::GetWindowRect(h, &shape.rect);
        if (shape.parent)
            ::MapWindowPoints(nullptr, shape.parent, reinterpret_cast<POINT*>(&shape.rect), 2);
        else
            ::OffsetRect(&shape.rect, -shape.rect.left, -shape.rect.top);
        shapes.push_back(shape);
    }
    return shapes;
}

// Milliseconds to create bare copies of the windows in a shown host window, until drawn.
double WindowFloorMs(const std::vector<WindowShape>& shapes)
{
    if (shapes.empty())
        return 0.0;
    const RECT& whole = shapes.front().rect;
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    HWND host = ::CreateWindowExW(0, kFloorHostClass, L"floor", WS_POPUP | WS_VISIBLE, 0, 0, whole.right - whole.left,
                                  whole.bottom - whole.top, nullptr, nullptr, instance, nullptr);
    std::map<HWND, HWND> copies;
    const double start = Now();
    for (const WindowShape& shape : shapes) {
        const auto parent = copies.find(shape.parent);
        HWND copyParent = parent != copies.end() ? parent->second : host;
        copies[shape.hwnd] = ::CreateWindowExW(0, kFloorHostClass, L"", WS_CHILD | (shape.visible ? WS_VISIBLE : 0),
                                               shape.rect.left, shape.rect.top, shape.rect.right - shape.rect.left,
                                               shape.rect.bottom - shape.rect.top, copyParent, nullptr, instance,
                                               nullptr);
    }
    ::UpdateWindow(host);
    ::RedrawWindow(host, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::GdiFlush();
    const double ms = Now() - start;
    ::DestroyWindow(host);
    return ms;
}

// ---- the program's record of its phases ----

struct PhaseLine {
    std::wstring name;
    double start, end;
};

std::vector<PhaseLine> ReadPhases(const std::wstring& path)
{
    std::vector<PhaseLine> lines;
    FILE* file = _wfopen(path.c_str(), L"r");
    if (!file)
        return lines;
    char name[64];
    double start = 0.0, end = 0.0;
    while (std::fscanf(file, "%63s %lf %lf", name, &start, &end) == 3) {
        const std::string n(name);
        lines.push_back({std::wstring(n.begin(), n.end()), start, end});
    }
    std::fclose(file);
    return lines;
}

// The first (or last) line of that name, or null.
const PhaseLine* FindPhase(const std::vector<PhaseLine>& lines, const wchar_t* name, bool last = false)
{
    const PhaseLine* found = nullptr;
    for (const PhaseLine& line : lines)
        if (line.name == name) {
            found = &line;
            if (!last)
                break;
        }
    return found;
}

double Span(const PhaseLine* line)
{
    return line ? line->end - line->start : 0.0;
}

// The phases of a start, in milliseconds, in the order they are printed.
const char* const kPhaseNames[] = {"process start", "set-up before the frame", "engine (own thread)",
                                   "frame and bars", "side panel", "engine wait", "map build", "report list",
                                   "side panel fill", "first paint"};
const int kPhaseCount = sizeof(kPhaseNames) / sizeof(kPhaseNames[0]);

std::vector<double> StartPhases(const std::vector<PhaseLine>& lines, double created, double painted)
{
    std::vector<double> phases(kPhaseCount, 0.0);
    const PhaseLine* instance = FindPhase(lines, L"instance");
    const PhaseLine* frame = FindPhase(lines, L"frame");
    const PhaseLine* load = FindPhase(lines, L"load");
    if (!instance || !frame || !load)
        return std::vector<double>();
    phases[0] = instance->start - created;
    // Resource library, rights, command line and the engine's start, before the frame is made.
    phases[1] = frame->start - instance->start;
    phases[2] = Span(FindPhase(lines, L"engine"));
    phases[4] = Span(FindPhase(lines, L"side-panel"));
    phases[3] = Span(frame) - phases[4];
    // The map loads inside the frame's start when the engine was ready by then.
    phases[5] = std::max(0.0, load->start - frame->end);
    phases[6] = Span(FindPhase(lines, L"map-build"));
    phases[7] = Span(FindPhase(lines, L"report-list"));
    phases[8] = Span(FindPhase(lines, L"side-panel-fill"));
    phases[9] = painted - load->end;
    return phases;
}

// The frame and its bars in parts, and the layout restored after the map's load (inside the
// first paint), in milliseconds, in the order they are printed.
const char* const kPartNames[] = {"frame window", "report list and map windows", "side panel",
                                  "status bar and command bars", "showing the frame", "layout after the load"};
const int kPartCount = sizeof(kPartNames) / sizeof(kPartNames[0]);

std::vector<double> FrameParts(const std::vector<PhaseLine>& lines)
{
    const PhaseLine* frame = FindPhase(lines, L"frame");
    if (!frame)
        return std::vector<double>();
    std::vector<double> parts(kPartCount, 0.0);
    parts[1] = Span(FindPhase(lines, L"child-frame"));
    parts[2] = Span(FindPhase(lines, L"side-panel"));
    parts[3] = Span(FindPhase(lines, L"command-bars"));
    parts[4] = Span(FindPhase(lines, L"show"));
    parts[5] = Span(FindPhase(lines, L"layout"));
    parts[0] = Span(frame) - parts[1] - parts[2] - parts[3] - parts[4];
    return parts;
}

// ---- the report list ----

BOOL CALLBACK FindList(HWND hwnd, LPARAM param)
{
    if (HasClass(hwnd, L"SysListView32")) {
        *reinterpret_cast<HWND*>(param) = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND ReportListOf(HWND top)
{
    HWND list = nullptr;
    ::EnumChildWindows(top, FindList, reinterpret_cast<LPARAM>(&list));
    return list;
}

// A row's texts, read through memory of the program's process.
std::vector<std::wstring> RowTexts(DWORD pid, HWND list, int row)
{
    std::vector<std::wstring> texts;
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process)
        return texts;
    const SIZE_T size = sizeof(LVITEMW) + kCellChars * sizeof(wchar_t);
    auto* remote = static_cast<BYTE*>(::VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    for (int column = 0; remote && column < kReportColumns; ++column) {
        LVITEMW item{};
        item.iSubItem = column;
        item.cchTextMax = kCellChars;
        item.pszText = reinterpret_cast<LPWSTR>(remote + sizeof(LVITEMW));
        ::WriteProcessMemory(process, remote, &item, sizeof(item), nullptr);
        ::SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote));
        wchar_t text[kCellChars] = {};
        ::ReadProcessMemory(process, remote + sizeof(LVITEMW), text, sizeof(text) - sizeof(wchar_t), nullptr);
        texts.push_back(text);
    }
    if (remote)
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    ::CloseHandle(process);
    return texts;
}

// A shown report-style list of this program, with the report list's number of columns, in a
// host window of its own (destroyed with it).
HWND MakeFloorList(HWND& host)
{
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    host = ::CreateWindowExW(0, kListFloorClass, L"list floor", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                             nullptr, instance, nullptr);
    HWND list = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0,
                                  800, 600, host, nullptr, instance, nullptr);
    for (int column = 0; column < kReportColumns; ++column) {
        LVCOLUMNW c{};
        c.mask = LVCF_TEXT | LVCF_WIDTH;
        c.cx = 80;
        c.pszText = const_cast<LPWSTR>(L"column");
        ::SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&c));
    }
    return list;
}

// One row of these texts, its first column numbered `row`, inserted at `row`.
void InsertFloorRow(HWND list, const std::vector<std::wstring>& texts, int row)
{
    std::wstring first = (texts.empty() ? std::wstring() : texts[0]) + std::to_wstring(row);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = &first[0];
    const int at = static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    for (int column = 1; column < static_cast<int>(texts.size()); ++column) {
        LVITEMW cell{};
        cell.iSubItem = column;
        cell.pszText = const_cast<LPWSTR>(texts[column].c_str());
        ::SendMessageW(list, LVM_SETITEMTEXTW, at, reinterpret_cast<LPARAM>(&cell));
    }
}

// The list control's own insert of `rows` rows of these texts, with drawing off as the program
// fills it.
double ListInsertFloorMs(const std::vector<std::wstring>& texts, int rows)
{
    HWND host = nullptr;
    HWND list = MakeFloorList(host);
    ::UpdateWindow(host);
    const double start = Now();
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    for (int row = 0; row < rows; ++row)
        InsertFloorRow(list, texts, row);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    ::UpdateWindow(list);
    const double ms = Now() - start;
    ::DestroyWindow(host);
    return ms;
}

// The list control's own share of a rescan that adds one row to the report list: in a shown
// report-style list of `rows` rows of these texts, drawing held, one row more inserted and its
// texts set, drawing let go (the list sets its scroll bars again) and the list invalidated, as
// the program's report list does; the paint that follows is not counted, as in the program's
// figure. Median of kFloorRepeats.
double ListAddOneFloorMs(const std::vector<std::wstring>& texts, int rows)
{
    HWND host = nullptr;
    HWND list = MakeFloorList(host);
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    for (int row = 0; row < rows; ++row)
        InsertFloorRow(list, texts, row);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    ::UpdateWindow(host);
    std::vector<double> times;
    for (int repeat = 0; repeat < kFloorRepeats; ++repeat) {
        const double start = Now();
        ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        InsertFloorRow(list, texts, rows / 2 + repeat);
        ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
        times.push_back(Now() - start);
        ::UpdateWindow(host);
    }
    ::DestroyWindow(host);
    return Median(times);
}

// ---- one start ----

void Close(PROCESS_INFORMATION& process)
{
    for (HWND top : bench::TopLevelWindowsOf(process.dwProcessId))
        ::PostMessageW(top, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process.hProcess, kCloseTimeoutMs) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 1);
        ::WaitForSingleObject(process.hProcess, kCloseTimeoutMs);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

// What one start measured; ms is negative when the program never painted.
struct StartFigures {
    double ms = -1.0;
    std::vector<double> phases;             // StartPhases, empty without a record
    std::vector<double> parts;              // FrameParts, empty without a record
    std::vector<WindowShape> map;           // the painted map's windows
    std::vector<std::vector<double>> rescans;   // per rescan: RescanFigure
    std::vector<std::vector<double>> addRescans;   // per rescan after one partition more: RescanFigure
    int reportRows = 0;
    double reportMs = 0.0;
    std::vector<std::wstring> reportTexts;  // the first row's
    double lookMs = 0.0;                    // one look at the painted map, the check of its paint
    double entryMs = -1.0;                  // CreateProcess to the started program's first line
    bool unmarked = false;                  // loaded, but the record never noted the mark after it
};

struct StartOptions {
    // The record's line whose end is the first painted state ("map-painted", "frame-painted");
    // null: taken by looking at the windows, for a build that notes no such line.
    const wchar_t* mark = nullptr;
    bool load = false;     // the program: its windows are looked at only after its map's load
    bool entry = false;    // the bare frame notes its first line
    bool phases = false;   // read back as the start's phases
    bool shapes = false;
    int rescans = 0;
    bool report = false;
    // The set's file, when the rescans after one partition more are timed too.
    std::wstring setPath;
    int drives = 0, spaces = 0;
};

std::wstring TempPath(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

// Writes the synthetic set, with `added` partitions more, as the engine's disk-set file.
bool WriteSetTo(const std::wstring& path, int drives, int spaces, int added)
{
    const std::wstring text = diskbench::SyntheticSet(drives, spaces, added);
    const std::string bytes(text.begin(), text.end());   // the set is plain ASCII
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    return written == bytes.size();
}

// A synthetic set as the engine's disk-set file, in the temporary folder.
std::wstring WriteSet(int drives, int spaces)
{
    const std::wstring path = TempPath((L"startup_bench_set_" + std::to_wstring(drives) + L"x" +
                                        std::to_wstring(spaces) + L".txt").c_str());
    return WriteSetTo(path, drives, spaces, 0) ? path : std::wstring();
}

// What a rescan's figures hold, in order: from the command to the repainted map, the way of the
// posted command to its handler (the message loop's wake-up and the frame's routing), the command,
// and the command's parts from the program's record (the rest: the wait cursor, the record's
// own lines and whatever else the command does beside its named parts), then what came after
// the command until the map was repainted (the paints, and the message loop's way to them).
enum RescanFigure {
    kToRepainted, kBeforeCommand, kCommand, kEngineRescan, kMapBuild, kReportList, kPanelFill, kRest, kAfterCommand,
    kRescanFigures
};

int CountPhase(const std::vector<PhaseLine>& lines, const wchar_t* name)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [name](const PhaseLine& line) {
        return line.name == name;
    }));
}

// Posts "Rescan disks" to the map's frame, as a menu or a button does, and waits for the
// program's record of the repainted map: the program notes the first idle pass of its message
// loop after the command, which it reaches only once none of its windows waits for a paint.
// The map is looked at once then, to check that it is painted (not timed: a look at the server
// set's windows takes longer than the whole command).
std::vector<double> TimeRescan(HWND view, const std::wstring& record)
{
    HWND frame = ::GetAncestor(view, GA_ROOT);
    const int before = CountPhase(ReadPhases(record), L"rescan-painted");
    const double start = Now();
    if (!::PostMessageW(frame, WM_COMMAND, kCommandRescan, 0))
        return std::vector<double>();
    const int commandsBefore = CountPhase(ReadPhases(record), L"rescan");
    std::vector<PhaseLine> lines;
    double commandEnded = 0.0;
    while (CountPhase(lines = ReadPhases(record), L"rescan-painted") == before) {
        // A program that keeps no such record (an older build) has ended the command by now.
        if (commandEnded == 0.0 && CountPhase(lines, L"rescan") > commandsBefore)
            commandEnded = Now();
        if (Now() - start > kRescanTimeoutMs || (commandEnded > 0.0 && Now() - commandEnded > kIdleWaitMs))
            return std::vector<double>();
        ::Sleep(kRecordPollMs);
    }
    if (!ViewPainted(view))
        return std::vector<double>();
    const PhaseLine* painted = FindPhase(lines, L"rescan-painted", true);
    std::vector<double> figures(kRescanFigures, 0.0);
    figures[kToRepainted] = painted->end - start;
    const PhaseLine* command = FindPhase(lines, L"rescan", true);
    figures[kBeforeCommand] = command ? command->start - start : 0.0;
    figures[kCommand] = Span(command);
    figures[kEngineRescan] = Span(FindPhase(lines, L"rescan-engine", true));
    figures[kMapBuild] = Span(FindPhase(lines, L"map-build", true));
    figures[kReportList] = Span(FindPhase(lines, L"report-list", true));
    figures[kPanelFill] = Span(FindPhase(lines, L"side-panel-fill", true));
    figures[kRest] = figures[kCommand] - figures[kEngineRescan] - figures[kMapBuild] - figures[kReportList] -
                     figures[kPanelFill];
    figures[kAfterCommand] = Span(painted);
    return figures;
}

// Waits until the view was found painted at kSettleLooks looks in a row, kSettlePollMs apart.
void WaitUntilSettled(HWND view)
{
    int inRow = 0;
    for (const double asked = Now(); inRow < kSettleLooks && Now() - asked < kSettleTimeoutMs;
         ::Sleep(kSettlePollMs))
        inRow = ViewPainted(view) ? inRow + 1 : 0;
}

// The first painted state as the record's mark notes it: the first pass of the program's message
// loop at which none of its windows waits for a paint. The windows are looked at once the mark is
// there, to check that the map (or the frame) really is painted; a start whose look never sees
// it painted failed (negative). A program whose map loaded without the mark following within
// kIdleWaitMs keeps no such line: `unmarked` says so.
double MarkedPaintMs(const PROCESS_INFORMATION& process, const std::wstring& record, double start,
                     bool (*painted)(DWORD), const StartOptions& options, bool& unmarked)
{
    double loaded = 0.0;
    const PhaseLine* mark = nullptr;
    std::vector<PhaseLine> lines;
    while (!(mark = FindPhase(lines = ReadPhases(record), options.mark))) {
        if (loaded == 0.0 && options.load && FindPhase(lines, L"load"))
            loaded = Now();
        unmarked = loaded > 0.0 && Now() - loaded > kIdleWaitMs;
        if (unmarked || Now() - start > kPaintTimeoutMs || ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0)
            return -1.0;
        ::Sleep(kRecordPollMs);
    }
    const double ms = mark->end - start;
    for (const double asked = Now(); Now() - asked < kSettleTimeoutMs; ::Sleep(kSettlePollMs))
        if (painted(process.dwProcessId))
            return ms;
    return -1.0;
}

// The first painted state as looks at the windows find it, for a build whose record notes no
// mark. Every look at another process's windows is a round of questions to the window server
// the program needs too: the windows are looked at only once the program's record says the map
// was loaded, and then no more than half the time; a figure carries up to a look or two.
double LookedPaintMs(const PROCESS_INFORMATION& process, const std::wstring& record, double start,
                     bool (*painted)(DWORD), const StartOptions& options)
{
    double pause = kPollMs;
    for (;;) {
        if (!options.load || FindPhase(ReadPhases(record), L"load")) {
            const double look = Now();
            if (painted(process.dwProcessId))
                return Now() - start;
            pause = std::max<double>(kPollMs, Now() - look);
        }
        if (Now() - start > kPaintTimeoutMs || ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0)
            return -1.0;
        ::Sleep(static_cast<DWORD>(pause));
    }
}

StartFigures TimeOneStart(const std::wstring& commandLine, const std::wstring& folder, bool (*painted)(DWORD),
                          const StartOptions& options = StartOptions())
{
    StartFigures figures;
    const std::wstring record = TempPath(L"startup_bench_phases.txt");
    ::DeleteFileW(record.c_str());
    ::SetEnvironmentVariableW(kPhaseVariable, record.c_str());
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION process{};
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    const double start = Now();
    const BOOL created = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                                          &si, &process);
    ::SetEnvironmentVariableW(kPhaseVariable, nullptr);
    if (!created)
        return figures;
    if (options.mark)
        figures.ms = MarkedPaintMs(process, record, start, painted, options, figures.unmarked);
    else
        figures.ms = LookedPaintMs(process, record, start, painted, options);
    if (figures.ms >= 0.0 && options.entry)
        if (const PhaseLine* entered = FindPhase(ReadPhases(record), L"instance"))
            figures.entryMs = entered->start - start;
    if (figures.ms >= 0.0 && options.phases) {
        const std::vector<PhaseLine> lines = ReadPhases(record);
        figures.phases = StartPhases(lines, start, start + figures.ms);
        figures.parts = FrameParts(lines);
        figures.reportMs = Span(FindPhase(lines, L"report-list"));
        // The blocks fade in after their first paint: the map is painted again once they settle.
        HWND view = nullptr;
        for (const double asked = Now(); !view && Now() - asked < kSettleTimeoutMs; ::Sleep(kSettlePollMs))
            view = PaintedMapView(process.dwProcessId);
        const double look = Now();
        if (view && ViewPainted(view))
            figures.lookMs = Now() - look;
        if (view && options.shapes)
            figures.map = MapShapes(view);
        if (view && options.report)
            if (HWND list = ReportListOf(::GetAncestor(view, GA_ROOT))) {
                figures.reportRows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
                figures.reportTexts = RowTexts(process.dwProcessId, list, 0);
            }
        // The rescans are timed once the blocks' fade has ended: the map stays painted for a while.
        if (view && options.rescans > 0)
            WaitUntilSettled(view);
        for (int i = 0; view && i < options.rescans; ++i) {
            const std::vector<double> rescan = TimeRescan(view, record);
            if (!rescan.empty())
                figures.rescans.push_back(rescan);
        }
        // One partition more before each: the new block fades in, so the map settles first.
        for (int i = 0; view && !options.setPath.empty() && i < options.rescans; ++i) {
            WaitUntilSettled(view);
            if (!WriteSetTo(options.setPath, options.drives, options.spaces, i + 1))
                break;
            const std::vector<double> rescan = TimeRescan(view, record);
            if (!rescan.empty())
                figures.addRescans.push_back(rescan);
        }
    }
    Close(process);
    // The next start reads the set as it was.
    if (!options.setPath.empty())
        WriteSetTo(options.setPath, options.drives, options.spaces, 0);
    ::DeleteFileW(record.c_str());
    return figures;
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


struct Figures {
    double ms = -1.0;
    int failed = 0;
    std::vector<double> phases;     // medians
    double windowFloorMs = 0.0;
    size_t windows = 0;
    std::vector<double> rescan;     // medians of each RescanFigure
    double firstRescanMs = -1.0;    // the first rescan's command to repainted map
    std::vector<double> addRescan;  // the same after one partition more
    double firstAddMs = -1.0;
    int reportRows = 0;
    double reportMs = 0.0;
    double listFloorMs = 0.0;
    double listAddOneMs = 0.0;      // ListAddOneFloorMs for the set's report rows
    double lookMs = 0.0;
    double entryMs = -1.0;          // median of the bare frame's process start
    bool byLook = false;            // the program notes no mark: timed by looks at its windows
    std::vector<double> parts;      // medians of the frame's parts (kPartNames)
};

std::vector<double> MedianEach(const std::vector<std::vector<double>>& runs)
{
    std::vector<double> medians;
    for (size_t i = 0; !runs.empty() && i < runs.front().size(); ++i) {
        std::vector<double> values;
        for (const std::vector<double>& run : runs)
            if (i < run.size())
                values.push_back(run[i]);
        medians.push_back(Median(values));
    }
    return medians;
}

// A set's file for the rescans after one partition more.
struct SetFile {
    std::wstring path;
    int drives = 0, spaces = 0;
};

// One uncounted start, then `runs` counted ones. With a record, the medians of the phases; the
// last start also measures the rescans and the map's and the report list's floors. The
// uncounted start finds whether the program notes its mark; a build that does not is timed by
// looks at its windows.
Figures Measure(const std::wstring& commandLine, const std::wstring& folder, bool (*painted)(DWORD), int runs,
                bool record = false, bool report = false, const SetFile& set = SetFile())
{
    Figures figures;
    StartOptions uncounted;
    uncounted.load = record;
    uncounted.mark = record ? kMapPaintedMark : kFramePaintedMark;
    figures.byLook = TimeOneStart(commandLine, folder, painted, uncounted).unmarked;
    std::vector<double> times, reports, entries;
    std::vector<std::vector<double>> phases, parts;
    for (int i = 0; i < runs; ++i) {
        StartOptions options;
        options.mark = figures.byLook ? nullptr : uncounted.mark;
        options.load = record;
        options.entry = !record;
        options.phases = record;
        const bool last = i == runs - 1;
        options.shapes = record && last;
        options.rescans = record && last ? kRescans : 0;
        // The report rows are read for the list floors: the fill's, and one row more's.
        options.report = (report || !set.path.empty()) && last;
        if (record && last) {
            options.setPath = set.path;
            options.drives = set.drives;
            options.spaces = set.spaces;
        }
        const StartFigures start = TimeOneStart(commandLine, folder, painted, options);
        if (start.ms < 0.0) {
            ++figures.failed;
            continue;
        }
        times.push_back(start.ms);
        if (!start.phases.empty())
            phases.push_back(start.phases);
        if (!start.parts.empty())
            parts.push_back(start.parts);
        if (start.entryMs >= 0.0)
            entries.push_back(start.entryMs);
        reports.push_back(start.reportMs);
        if (!start.map.empty()) {
            std::vector<double> floors;
            for (int r = 0; r < kFloorRepeats; ++r)
                floors.push_back(WindowFloorMs(start.map));
            figures.windowFloorMs = Median(floors);
            figures.windows = start.map.size();
        }
        if (!start.rescans.empty()) {
            figures.rescan = MedianEach(start.rescans);
            figures.firstRescanMs = start.rescans.front()[kToRepainted];
        }
        if (!start.addRescans.empty()) {
            figures.addRescan = MedianEach(start.addRescans);
            figures.firstAddMs = start.addRescans.front()[kToRepainted];
            if (start.reportRows > 0)
                figures.listAddOneMs = ListAddOneFloorMs(start.reportTexts, start.reportRows);
        }
        figures.lookMs = std::max(figures.lookMs, start.lookMs);
        if (start.reportRows > 0) {
            figures.reportRows = start.reportRows;
            std::vector<double> floors;
            for (int r = 0; r < kFloorRepeats; ++r)
                floors.push_back(ListInsertFloorMs(start.reportTexts, start.reportRows));
            figures.listFloorMs = Median(floors);
        }
    }
    if (!times.empty())
        figures.ms = Median(times);
    figures.phases = MedianEach(phases);
    figures.parts = MedianEach(parts);
    if (!entries.empty())
        figures.entryMs = Median(entries);
    figures.reportMs = Median(reports);
    return figures;
}

void PrintRow(const char* set, const Figures& program, const Figures& frame)
{
    const double floor = frame.ms + program.windowFloorMs;
    if (program.ms < 0.0) {
        std::printf("| %-8s | never painted (%d starts) | %8.1f | %8.1f | %5zu | %8.1f | - |\n", set, program.failed,
                    frame.ms, program.windowFloorMs, program.windows, floor);
        return;
    }
    std::printf("| %-8s | %8.1f | %8.1f | %8.1f | %5zu | %8.1f | %5.2f |%s\n", set, program.ms, frame.ms,
                program.windowFloorMs, program.windows, floor, floor > 0.0 ? program.ms / floor : 0.0,
                program.failed ? " (some starts never painted)" : "");
}

void PrintPhases(const char* set, const Figures& program)
{
    std::printf("| %-8s |", set);
    for (int i = 0; i < kPhaseCount; ++i)
        std::printf(" %8.1f |", i < static_cast<int>(program.phases.size()) ? program.phases[i] : -1.0);
    std::printf("\n");
}

void PrintParts(const char* set, const Figures& program)
{
    std::printf("| %-8s |", set);
    for (int i = 0; i < kPartCount; ++i)
        std::printf(" %8.1f |", i < static_cast<int>(program.parts.size()) ? program.parts[i] : -1.0);
    std::printf("\n");
}

void PrintRescan(const char* set, const std::vector<double>& rescan, double firstMs)
{
    if (rescan.size() < kRescanFigures) {
        std::printf("| %-11s | no rescan measured | | | | | | | | | |\n", set);
        return;
    }
    std::printf("| %-11s |", set);
    for (double figure : rescan)
        std::printf(" %8.1f |", figure);
    std::printf(" %8.1f |\n", firstMs);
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
    const std::wstring serverSet = WriteSet(kServerDrives, kServerSpaces);
    const std::wstring extremeSet = WriteSet(kExtremeDrives, kExtremeSpaces);
    if (serverSet.empty() || extremeSet.empty()) {
        std::printf("startup_bench: the disk sets could not be written\n");
        return 1;
    }
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    for (const wchar_t* name : {kFloorHostClass, kListFloorClass}) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = name;
        ::RegisterClassW(&wc);
    }
    const std::wstring programLine = Quoted(program);
    const std::wstring floorLine = Quoted(own) + L" " + kBareFrameSwitch;
    const std::wstring programFolder = FolderOf(program);

    auto wanted = [argc, argv](const wchar_t* set) {
        bool named = argc < 4;
        for (int i = 3; i < argc; ++i)
            named = named || std::wstring(argv[i]) == set;
        return named;
    };
    Figures defaultSet, defaultFloor, server, serverFloor, extreme;
    if (wanted(L"default")) {
        ::SetEnvironmentVariableW(kDiskSetVariable, nullptr);
        defaultSet = Measure(programLine, programFolder, MapPainted, runs, true);
        defaultFloor = Measure(floorLine, folder, BareFramePainted, runs);
    }
    if (wanted(L"server")) {
        ::SetEnvironmentVariableW(kDiskSetVariable, serverSet.c_str());
        server = Measure(programLine, programFolder, MapPainted, runs, true, false,
                         SetFile{serverSet, kServerDrives, kServerSpaces});
        ::SetEnvironmentVariableW(kDiskSetVariable, nullptr);
        serverFloor = Measure(floorLine, folder, BareFramePainted, runs);
    }
    if (wanted(L"extreme")) {
        ::SetEnvironmentVariableW(kDiskSetVariable, extremeSet.c_str());
        extreme = Measure(programLine, programFolder, MapPainted, std::max(1, runs / 2), true, true,
                          SetFile{extremeSet, kExtremeDrives, kExtremeSpaces});
        ::SetEnvironmentVariableW(kDiskSetVariable, nullptr);
    }

    std::printf("Start-up to the first painted map, medians of %d starts; floor = starting a bare frame window "
                "(this program, %ls) until its first paint, plus creating bare copies of the map's windows (same "
                "parents and rectangles) in a shown window until drawn, measured in the same run.\n\n",
                runs, kBareFrameSwitch);
    std::printf("| set | first painted map ms | bare frame ms | map windows floor ms | windows | floor ms | x |\n"
                "|---|---|---|---|---|---|---|\n");
    PrintRow("default", defaultSet, defaultFloor);
    PrintRow("server", server, serverFloor);
    if (defaultSet.byLook || server.byLook || extreme.byLook)
        std::printf("\nThe program notes no first painted map in its record (an older build): its figures are taken "
                    "by looking at its windows, each carrying up to a look or two; ");
    else
        std::printf("\nThe first painted map is the program's own record of the first pass of its message loop after "
                    "the map's load at which none of its windows waits for a paint (the frame's whole contents are "
                    "painted then, not only the map; the bare frame's: after it is shown); ");
    std::printf("one look at the painted map from this process, the check that it is painted: default %.1f ms, server "
                "%.1f ms, extreme %.1f ms.\n",
                defaultSet.lookMs, server.lookMs, extreme.lookMs);

    std::printf("\nWhere the start-up went (medians, ms; the engine starts on its own thread beside the frame, the "
                "engine wait is what the window waited for it after the frame was up):\n\n| set |");
    for (const char* name : kPhaseNames)
        std::printf(" %s |", name);
    std::printf("\n|---|");
    for (int i = 0; i < kPhaseCount; ++i)
        std::printf("---|");
    std::printf("\n");
    PrintPhases("default", defaultSet);
    PrintPhases("server", server);
    PrintPhases("extreme", extreme);
    std::printf("\nThe bare frame's own process start (CreateProcess to its first line, the floor of the process "
                "start above): default %.1f ms, server %.1f ms.\n",
                defaultFloor.entryMs, serverFloor.entryMs);

    std::printf("\nThe frame and bars in parts, and the layout restored after the map's load (part of the first "
                "paint) (medians, ms):\n\n| set |");
    for (const char* name : kPartNames)
        std::printf(" %s |", name);
    std::printf("\n|---|");
    for (int i = 0; i < kPartCount; ++i)
        std::printf("---|");
    std::printf("\n");
    PrintParts("default", defaultSet);
    PrintParts("server", server);
    PrintParts("extreme", extreme);

    std::printf("\n\"Rescan disks\" with nothing changed in the running program, from the command (posted to the "
                "frame, as a menu or a button does) to the repainted map (medians of %d, ms; the program notes in its "
                "record the first idle pass of its message loop after the command, reached only once none of its "
                "windows waits for a paint; the command and its parts from the same record: the engine's own rescan "
                "before the map's load, the map's build, the report list and the side panel; the rest of the "
                "command is the wait cursor and the record's lines; before the command: the posted message's way to "
                "the command's handler; after the command: the paints and the message loop's way to them; the first "
                "rescan after the start, command to repainted map, apart; the rows +1: after the rescans with nothing changed, the "
                "set's file written again with one partition more, on the next drive each time, and the same command "
                "timed the same way, the engine's rescan reading the file again; their last column is the first of "
                "them):\n\n"
                "| set | command to repainted map | before the command | command | engine rescan | map build | report list | side panel fill "
                "| rest of the command | after the command | the first rescan |\n"
                "|---|---|---|---|---|---|---|---|---|---|---|\n",
                kRescans);
    PrintRescan("default", defaultSet.rescan, defaultSet.firstRescanMs);
    PrintRescan("server", server.rescan, server.firstRescanMs);
    PrintRescan("extreme", extreme.rescan, extreme.firstRescanMs);
    PrintRescan("server +1", server.addRescan, server.firstAddMs);
    PrintRescan("extreme +1", extreme.addRescan, extreme.firstAddMs);
    std::printf("\nThe list control's own share of one row more (beside the report list of the rows +1): in a shown "
                "report list of as many rows, drawing held, one row inserted and its texts set, drawing let go (the "
                "list sets its scroll bars again) and the list invalidated, median of %d: server (%d rows) %.1f ms, "
                "extreme (%d rows) %.1f ms.\n",
                kFloorRepeats, server.reportRows, server.listAddOneMs, extreme.reportRows, extreme.listAddOneMs);

    const double goal = kFrameMs * extreme.reportRows / kRowsPerFrame;
    std::printf("\nThe report list's fill and sort at start-up on the extreme set (%d x %d), beside the list control's "
                "own insert of as many rows of the same texts with drawing off (median of %d):\n\n"
                "| rows | fill and sort ms | one frame per %d rows ms | list insert floor ms | x floor |\n"
                "|---|---|---|---|---|\n| %5d | %8.1f | %8.1f | %8.1f | %5.2f |\n",
                kExtremeDrives, kExtremeSpaces, kFloorRepeats, kRowsPerFrame, extreme.reportRows, extreme.reportMs,
                goal, extreme.listFloorMs, extreme.listFloorMs > 0.0 ? extreme.reportMs / extreme.listFloorMs : 0.0);
    ::DeleteFileW(serverSet.c_str());
    ::DeleteFileW(extremeSet.c_str());
    return 0;
}
