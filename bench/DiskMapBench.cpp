// diskmap_bench.exe: how the disk map scales with the number of drives and spaces, on synthetic
// disk sets of the simulated engine, each figure beside the floor this machine reaches in the
// same run for the same window and GDI work. Medians of repeated runs; each ratio is the median
// of the runs' own ratios (every run is measured right beside its floor).
//   typical: 4 drives x 8 spaces, server: 32 x 32, extreme: 64 x 64
// Measured: building the model and the windows (floor: as many bare windows of a plain class
// with the same parents and owners), a rescan with nothing changed (also with a report list
// that takes every used space's record, as the program's map hands them), a rescan after one partition
// was added (floor: moving the windows that moved and creating the new ones, on bare windows),
// painting the visible rows into a memory DC, again after a first paint that kept the blocks'
// images (floor: filling the blocks' rectangles with plain GDI), the build in a shown window as
// the program makes it and its paint on screen (floor: bare copies of its windows made in a shown
// window, each filling its client once when painted, the view's copy with the view's scroll bars;
// the windows painted are counted for both),
// peak memory, and windows, GDI objects and kernel handles before and after 100 rescans.
#include "BenchMemory.h"
#include "BenchTiming.h"
#include "CDiskMapShell.h"
#include "CDiskView.h"
#include "CDiskViewConfig.h"
#include "CDiskMapDialogs.h"
#include "CDiskviewGpt.h"
#include "CDiskviewPartition.h"
#include "DiskContextMenu.h"
#include "SpaceKindTables.h"
#include "NEalControl.h"
#include "SyntheticDiskSet.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <psapi.h>
#include <set>
#include <string>
#include <vector>

namespace {

struct SetSize {
    const char* name;
    int drives;
    int spaces;
    int runs;
};

const wchar_t kPlainClass[] = L"DiskMapBenchPlain";
// Bare windows that paint: each fills what it must paint once, with one GDI call.
const wchar_t kFillClass[] = L"DiskMapBenchFill";
const int kViewWidth = 1200;
const int kViewHeight = 800;
const int kGrowthRescans = 100;
// Partitions added one at a time, each timed beside its own floor: at least this many, so that
// the median ratio of a large set (built only a few times) is not one or two noisy pairs.
const int kMinAdds = 9;

using bench::Median;
using bench::Now;

double Ratio(double value, double floor)
{
    return floor > 0.0 ? value / floor : 0.0;
}

// The median of the ratios of runs measured back to back with their floors: a burst of the
// machine's load that slows one run and not its floor moves this less than a ratio of medians.
double PairedRatio(const std::vector<double>& values, const std::vector<double>& floors)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < values.size() && i < floors.size(); ++i)
        ratios.push_back(Ratio(values[i], floors[i]));
    return Median(ratios);
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// ---- the windows of a view, as a list the floor can copy ----

// One window of the view: a child (rectangle relative to its parent) or an owned top-level
// window such as a block's tooltip.
struct WindowShape {
    HWND hwnd;
    HWND parent; // the parent of a child, the owner of a top-level window
    bool child;
    bool visible;
    RECT rect;
    DWORD bars; // WS_HSCROLL and WS_VSCROLL of its style
};

RECT RelativeRect(HWND hwnd)
{
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    if (HWND parent = ::GetParent(hwnd); parent && (::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

WindowShape ShapeOf(HWND hwnd)
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE));
    const bool child = (style & WS_CHILD) != 0;
    return {hwnd, child ? ::GetParent(hwnd) : ::GetWindow(hwnd, GW_OWNER), child, ::IsWindowVisible(hwnd) != 0,
            RelativeRect(hwnd), style & (WS_HSCROLL | WS_VSCROLL)};
}

BOOL CALLBACK CollectOne(HWND hwnd, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

std::vector<HWND> ThreadTopLevelWindows()
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectOne, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The view, its descendants (parents before children) and the top-level windows of the thread
// that are not in `before`.
std::vector<WindowShape> ViewShapes(HWND view, const std::set<HWND>& before)
{
    std::vector<WindowShape> shapes{ShapeOf(view)};
    std::vector<HWND> descendants;
    ::EnumChildWindows(view, CollectOne, reinterpret_cast<LPARAM>(&descendants));
    for (HWND h : descendants)
        shapes.push_back(ShapeOf(h));
    for (HWND h : ThreadTopLevelWindows())
        if (!before.count(h))
            shapes.push_back(ShapeOf(h));
    return shapes;
}

// ---- the floor: bare windows of a plain class ----

// Copies of windows, created with the same parents (or owners) and rectangles; destroyed with
// the object. Parents must come before their children. The original handles are only keys, so
// the originals may be gone already.
class BareCopy {
public:
    // With bars, a copy has the scroll bars of its original (the same client area, and the bars
    // painted with the frame).
    explicit BareCopy(HWND host, const wchar_t* windowClass = kPlainClass, bool withBars = false)
        : m_host(host), m_class(windowClass), m_withBars(withBars)
    {
    }
    ~BareCopy()
    {
        for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
            ::DestroyWindow(*it);
    }
    BareCopy(const BareCopy&) = delete;
    BareCopy& operator=(const BareCopy&) = delete;

    void Create(const WindowShape& shape)
    {
        const auto parent = m_copies.find(shape.parent);
        HWND copyParent = parent != m_copies.end() ? parent->second : (shape.child ? m_host : nullptr);
        const DWORD style = (shape.child ? WS_CHILD : WS_POPUP) | (shape.visible ? WS_VISIBLE : 0) |
                            (m_withBars ? shape.bars : 0);
        HWND copy = ::CreateWindowExW(0, m_class, L"", style, shape.rect.left, shape.rect.top,
                                      shape.rect.right - shape.rect.left, shape.rect.bottom - shape.rect.top,
                                      copyParent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        m_copies[shape.hwnd] = copy;
        m_created.push_back(copy);
    }
    void Move(const WindowShape& shape)
    {
        ::SetWindowPos(m_copies[shape.hwnd], nullptr, shape.rect.left, shape.rect.top,
                       shape.rect.right - shape.rect.left, shape.rect.bottom - shape.rect.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }

private:
    HWND m_host;
    const wchar_t* m_class;
    bool m_withBars;
    std::map<HWND, HWND> m_copies;
    std::vector<HWND> m_created;
};

double CreateFloor(HWND host, const std::vector<WindowShape>& shapes)
{
    BareCopy copy(host);
    const double start = Now();
    for (const WindowShape& shape : shapes)
        copy.Create(shape);
    return Now() - start;
}

struct RescanChange {
    int moved = 0;
    int created = 0;
    double floorMs = 0.0;
};

// What a rescan really had to do to the windows (move the ones whose rectangle changed, create
// the new ones), and the time the same operations take on bare copies of the windows before it.
RescanChange ChangeFloor(HWND host, const std::vector<WindowShape>& before, const std::vector<WindowShape>& after)
{
    std::map<HWND, RECT> oldRects;
    for (const WindowShape& shape : before)
        oldRects[shape.hwnd] = shape.rect;
    BareCopy copy(host);
    for (const WindowShape& shape : before)
        copy.Create(shape);
    RescanChange change;
    const double start = Now();
    for (const WindowShape& shape : after) {
        const auto old = oldRects.find(shape.hwnd);
        if (old == oldRects.end()) {
            copy.Create(shape);
            ++change.created;
        } else if (!::EqualRect(&old->second, &shape.rect)) {
            copy.Move(shape);
            ++change.moved;
        }
    }
    change.floorMs = Now() - start;
    return change;
}

// ---- painting ----

struct PaintResult {
    double ms = 0.0;
    double floorMs = 0.0;
    int blocks = 0;
};

bool RowShows(CDiskView& view, int row, const CRect& client)
{
    CRect r;
    view.Row(row)->GetWindowRect(&r);
    view.ScreenToClient(&r);
    return r.bottom > 0 && r.top < client.bottom;
}

// The block windows of a row (its spaces' windows, the extended partition's children among them;
// not the blocks' own child controls), with their rectangles in row coordinates.
std::vector<RECT> BlockRects(HWND row)
{
    std::vector<HWND> windows;
    ::EnumChildWindows(row, CollectOne, reinterpret_cast<LPARAM>(&windows));
    std::vector<RECT> rects;
    for (HWND window : windows) {
        wchar_t cls[64] = {};
        ::GetClassNameW(window, cls, 64);
        // Its own style: the bench's host window is hidden, which hides every window below it.
        const bool shown = (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
        if (lstrcmpiW(cls, hvdv::CLibConfig::Current()->PartGadgetClass()) != 0 || !shown)
            continue;
        RECT r{};
        ::GetWindowRect(window, &r);
        ::MapWindowPoints(nullptr, row, reinterpret_cast<POINT*>(&r), 2);
        rects.push_back(r);
    }
    return rects;
}

// Paints every row that shows in the view's client area into one memory DC, as WM_PAINT would;
// the floor fills the same blocks' rectangles into the same DC.
PaintResult PaintVisible(CDiskView& view)
{
    CRect client;
    view.GetClientRect(&client);
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, client.Width(), hvdv::CLibConfig::Current()->RowHeight());
    HGDIOBJ old = ::SelectObject(mem, bmp);
    PaintResult result;
    std::vector<std::vector<RECT>> shown;
    double start = Now();
    for (int i = 0; i < view.RowCount(); ++i) {
        if (!RowShows(view, i, client))
            continue;
        ::SendMessageW(view.Row(i)->GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    }
    ::GdiFlush();
    result.ms = Now() - start;
    for (int i = 0; i < view.RowCount(); ++i)
        if (RowShows(view, i, client))
            shown.push_back(BlockRects(view.Row(i)->GetSafeHwnd()));
    HBRUSH brush = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    start = Now();
    for (const std::vector<RECT>& row : shown)
        for (const RECT& r : row) {
            ::FillRect(mem, &r, brush);
            ++result.blocks;
        }
    ::GdiFlush();
    result.floorMs = Now() - start;
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return result;
}

// ---- counting windows, GDI objects and kernel handles ----

// Wine answers 0 for GetGuiResources. Its GDI handle table accepts a handle's table index
// alone (a handle whose upper word is 0), so the live objects are counted by asking each index
// for its object type. Kernel handles are counted by asking each handle value for its flags
// when GetProcessHandleCount gives nothing.
const unsigned kGdiTableSize = 0x10000;
const UINT_PTR kKernelHandleStep = 4;
const UINT_PTR kKernelHandleLimit = 0x20000;

DWORD ProbeGdiObjects()
{
    DWORD count = 0;
    for (unsigned index = 1; index < kGdiTableSize; ++index)
        count += ::GetObjectType(reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(index))) != 0;
    return count;
}

DWORD GdiObjects()
{
    const DWORD reported = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    return reported != 0 ? reported : ProbeGdiObjects();
}

DWORD KernelHandles()
{
    DWORD count = 0;
    if (::GetProcessHandleCount(::GetCurrentProcess(), &count) && count != 0)
        return count;
    for (UINT_PTR value = kKernelHandleStep; value < kKernelHandleLimit; value += kKernelHandleStep) {
        DWORD flags = 0;
        count += ::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != 0;
    }
    return count;
}

// Checks that a counter sees objects come and go; answers how it counts.
const char* CheckCounter(DWORD (*counter)(), HANDLE (*make)(), void (*release)(HANDLE))
{
    const int kProbeObjects = 16;
    const DWORD before = counter();
    std::vector<HANDLE> made;
    for (int i = 0; i < kProbeObjects; ++i)
        made.push_back(make());
    const DWORD during = counter();
    for (HANDLE h : made)
        release(h);
    const DWORD after = counter();
    return during == before + kProbeObjects && after == before ? "counts" : "DOES NOT COUNT";
}

DWORD CountWindows(HWND host)
{
    std::vector<HWND> windows;
    ::EnumChildWindows(host, CollectOne, reinterpret_cast<LPARAM>(&windows));
    return static_cast<DWORD>(windows.size() + ThreadTopLevelWindows().size());
}

struct Counts {
    DWORD windows, gdi, kernel;
};

// The rows the last rescan repainted (a row repaints its blocks with it). Counted from the
// rows' own record: the bench's host window is hidden, so no window keeps an update region.
int RowsRepainted(CDiskView& view)
{
    int repainted = 0;
    for (int i = 0; i < view.RowCount(); ++i)
        if (view.Row(i)->LastRefreshRepainted())
            ++repainted;
    return repainted;
}

Counts CountAll(HWND host)
{
    return {CountWindows(host), GdiObjects(), KernelHandles()};
}

// ---- one disk set ----

// The first region of 2 GB or more, looking from the given row on: each run adds its partition
// to another drive, so no row fills up past the view's width (which would widen every row).
CDiskviewUnallocated* FirstRegion(CDiskView& view, int fromRow)
{
    for (int n = 0; n < view.RowCount(); ++n)
        if (auto* gpt = dynamic_cast<CDiskviewGpt*>(view.Row((fromRow + n) % view.RowCount())))
            for (int r = 0; r < gpt->UnallocatedCount(); ++r)
                if (gpt->Unallocated(r)->GetSize() > 2LL * 1024 * 1024 * 1024)
                    return gpt->Unallocated(r);
    return nullptr;
}

std::set<HWND> TopLevelSet()
{
    const std::vector<HWND> windows = ThreadTopLevelWindows();
    return std::set<HWND>(windows.begin(), windows.end());
}

struct BuildFigures {
    std::vector<double> ms, floorMs, paintMs, paintFloorMs, gradientPaintMs, shownMs, shownPaintMs, shownFloorMs,
        shownPaintFloorMs;
    int shownPaints = 0, shownFloorPaints = 0;
    size_t windows = 0;
    int blocks = 0;
};

// WM_PAINT messages the thread's windows receive while it is installed.
class PaintCounter {
public:
    PaintCounter()
    {
        s_paints = 0;
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, Count, nullptr, ::GetCurrentThreadId());
    }
    ~PaintCounter() { ::UnhookWindowsHookEx(m_hook); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    static int Paints() { return s_paints; }

private:
    static LRESULT CALLBACK Count(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION && reinterpret_cast<CWPSTRUCT*>(lParam)->message == WM_PAINT)
            ++s_paints;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline int s_paints = 0;
    HHOOK m_hook;
};

HWND ShownHost()
{
    HWND shown = ::CreateWindowExW(0, kPlainClass, L"shown", WS_POPUP | WS_VISIBLE, 0, 0, kViewWidth, kViewHeight,
                                   nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    Pump();
    return shown;
}

// Everything below the shown window painted through the windows' own WM_PAINT until nothing
// waits for a paint; answers the milliseconds.
double PaintOnScreen(HWND shown)
{
    const double start = Now();
    ::RedrawWindow(shown, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::GdiFlush();
    return Now() - start;
}

// The same build in a shown window, as in the program, and its paint on screen; beside it the
// floor: bare copies of its windows made in a shown window and painted, each filling its client
// once (the view's copy has the view's scroll bars, which the system paints with its frame).
// The WM_PAINT messages of the first run are counted (a second paint of a window would show
// there), in a paint of their own: the count's hook slows every message.
void MeasureShownBuild(BuildFigures& figures)
{
    HWND shown = ShownHost();
    const std::set<HWND> before = TopLevelSet();
    double start = Now();
    auto* view = new CDiskView;
    view->CreateView(CWnd::FromHandle(shown), CRect(0, 0, kViewWidth, kViewHeight), 1);
    view->Rebuild();
    figures.shownMs.push_back(Now() - start);
    figures.shownPaintMs.push_back(PaintOnScreen(shown));
    const std::vector<WindowShape> shapes = ViewShapes(view->GetSafeHwnd(), before);
    const bool count = figures.shownPaintFloorMs.empty();
    if (count) {
        ::RedrawWindow(shown, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        const PaintCounter paints;
        PaintOnScreen(shown);
        figures.shownPaints = PaintCounter::Paints();
    }
    view->DestroyWindow();
    delete view;
    ::DestroyWindow(shown);
    Pump();

    shown = ShownHost();
    {
        BareCopy copy(shown, kFillClass, true);
        start = Now();
        for (const WindowShape& shape : shapes)
            copy.Create(shape);
        figures.shownFloorMs.push_back(Now() - start);
        figures.shownPaintFloorMs.push_back(PaintOnScreen(shown));
        if (count) {
            ::RedrawWindow(shown, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
            const PaintCounter paints;
            PaintOnScreen(shown);
            figures.shownFloorPaints = PaintCounter::Paints();
        }
    }
    ::DestroyWindow(shown);
    Pump();
}

BuildFigures MeasureBuilds(const SetSize& set, HWND host)
{
    BuildFigures figures;
    for (int run = 0; run < set.runs; ++run) {
        const std::set<HWND> before = TopLevelSet();
        const double start = Now();
        auto* view = new CDiskView;
        view->CreateView(CWnd::FromHandle(host), CRect(0, 0, kViewWidth, kViewHeight), 1);
        view->Rebuild();
        figures.ms.push_back(Now() - start);
        Pump();
        const std::vector<WindowShape> shapes = ViewShapes(view->GetSafeHwnd(), before);
        figures.windows = shapes.size();
        const PaintResult paint = PaintVisible(*view);
        figures.paintMs.push_back(paint.ms);
        figures.paintFloorMs.push_back(paint.floorMs);
        figures.blocks = paint.blocks;
        // The same rows once more in the gradient style (GDI+ gradients).
        if (auto* shell = dynamic_cast<hvdv::CDiskMapShell*>(&hvdv::CDiskMapShell::Current())) {
            shell->SetGradientStyle(true);
            figures.gradientPaintMs.push_back(PaintVisible(*view).ms);
            shell->SetGradientStyle(false);
        }
        view->DestroyWindow();
        delete view;
        Pump();
        // Under the same conditions as the build: no view alive beside the copies.
        figures.floorMs.push_back(CreateFloor(host, shapes));
        Pump();
        MeasureShownBuild(figures);
    }
    return figures;
}

struct AddFigures {
    std::vector<double> ms, floorMs;
    RescanChange change;
    int toRepaint = 0;
};

AddFigures MeasureAdds(const SetSize& set, HWND host, CDiskView& view, const std::set<HWND>& outside)
{
    AddFigures figures;
    for (int run = 0; run < std::max(set.runs, kMinAdds); ++run) {
        CDiskviewUnallocated* region = FirstRegion(view, run);
        if (!region)
            break;
        int index = -1;
        region->CreatePartition(0, 1024LL * 1024 * 1024, hvdv::eBasicPrimary, 0, &index);
        const std::vector<WindowShape> before = ViewShapes(view.GetSafeHwnd(), outside);
        Pump();
        const double start = Now();
        view.Rebuild();
        figures.ms.push_back(Now() - start);
        figures.toRepaint = RowsRepainted(view);
        figures.change = ChangeFloor(host, before, ViewShapes(view.GetSafeHwnd(), outside));
        figures.floorMs.push_back(figures.change.floorMs);
    }
    return figures;
}

// The library's shell with a report list that takes the rows' records and keeps none.
class ReportRowsShell : public hvdv::CDiskMapShell {
public:
    bool HasReportList() override { return true; }
    void AddReportRowIfMissing(const hvdv::DeviceInfo&) override { ++rows; }
    int rows = 0;
};

// Prints the set's row of the table; answers its line on growth, printed after the table.
std::string Run(const SetSize& set, HWND host)
{
    std::wstring error;
    NEalControl::Reset();
    NEalControl::SetStepDelay(0);
    if (!NEalControl::LoadDiskSet(diskbench::SyntheticSet(set.drives, set.spaces).c_str(), &error)) {
        std::printf("%-8s disk set refused: %ls\n", set.name, error.c_str());
        return std::string();
    }
    const BuildFigures build = MeasureBuilds(set, host);

    const std::set<HWND> outside = TopLevelSet();
    CDiskView view;
    view.CreateView(CWnd::FromHandle(host), CRect(0, 0, kViewWidth, kViewHeight), 1);
    view.Rebuild();
    std::vector<double> unchanged;
    Pump();
    for (int run = 0; run < set.runs * 3; ++run) {
        const double start = Now();
        view.Rebuild();
        unchanged.push_back(Now() - start);
    }
    const int unchangedToRepaint = RowsRepainted(view);
    // The same rescan as the program's map makes it: with a report list, each row hands the
    // record of every used space to the list after its layout (the list keeps nothing here).
    std::vector<double> unchangedWithReport;
    int reportRows = 0;
    {
        ReportRowsShell shell;
        const hvdv::CDiskMapShell::Scoped installed(shell);
        view.Rebuild();
        for (int run = 0; run < set.runs * 3; ++run) {
            shell.rows = 0;
            const double start = Now();
            view.Rebuild();
            unchangedWithReport.push_back(Now() - start);
        }
        reportRows = shell.rows;
    }
    const AddFigures added = MeasureAdds(set, host, view, outside);
    Pump();

    const Counts before = CountAll(host);
    for (int i = 0; i < kGrowthRescans; ++i)
        view.Rebuild();
    Pump();
    const Counts after = CountAll(host);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &memory, sizeof(memory));
    view.DestroyWindow();

    const double buildMs = Median(build.ms), buildFloor = Median(build.floorMs);
    const double addMs = Median(added.ms), addFloor = Median(added.floorMs);
    const double paintMs = Median(build.paintMs), paintFloor = Median(build.paintFloorMs);
    const int entries = set.drives * set.spaces;
    std::printf("| %-8s | %2d x %2d | %5zu | %8.1f | %8.1f | %5.2f | %6.1f | %7.2f | %6.2f | %8.2f | %3d, %d | %7.2f | %6.2f "
                "| %7.2f | %4d | %6.2f | %6.2f |\n",
                set.name, set.drives, set.spaces, build.windows, buildMs, buildFloor, PairedRatio(build.ms, build.floorMs),
                1000.0 * buildMs / static_cast<double>(build.windows), Median(unchanged),
                1000.0 * Median(unchanged) / entries, addMs, added.change.moved, added.change.created, addFloor,
                PairedRatio(added.ms, added.floorMs), paintMs, build.blocks, paintFloor,
                PairedRatio(build.paintMs, build.paintFloorMs));
    // What the changed row cost beyond the rescan every change includes (a difference of medians).
    const double changedRowMs = addMs - Median(unchanged);
    char growth[2048];
    std::snprintf(growth, sizeof(growth),
                  "%s: over %d rescans windows %lu -> %lu, GDI objects %lu -> %lu, kernel handles %lu -> %lu; "
                  "peak memory %lu MB; rescan with nothing changed and a report list (the records of %d used "
                  "spaces handed to it, as in the program) %.2f ms = %.2f x the rescan without; "
                  "rows repainted by a rescan: %d with nothing changed, %d after "
                  "+1 partition; +1 partition beyond a rescan with nothing changed %.2f ms = %.2f x its floor; "
                  "first paint (blocks not yet kept as images, text lines not yet fitted) %.2f ms; paint in the gradient style %.2f ms (the first, its "
                  "strips not yet drawn, %.2f ms); build in a shown window %.1f ms = %.2f x the hidden build (bare "
                  "copies of its windows made in a shown window %.1f ms), then its paint on screen %.1f ms = %.2f x "
                  "the bare copies' paint (each fills its client once, the view's copy has its scroll bars) %.1f ms, "
                  "%d windows painted (the copies %d)\n",
                  set.name, kGrowthRescans, before.windows, after.windows, before.gdi, after.gdi, before.kernel,
                  after.kernel, static_cast<unsigned long>(memory.PeakWorkingSetSize / (1024 * 1024)), reportRows,
                  Median(unchangedWithReport), Ratio(Median(unchangedWithReport), Median(unchanged)),
                  unchangedToRepaint, added.toRepaint, changedRowMs, Ratio(changedRowMs, addFloor),
                  build.paintMs.empty() ? 0.0 : build.paintMs.front(), Median(build.gradientPaintMs),
                  build.gradientPaintMs.empty() ? 0.0 : build.gradientPaintMs.front(), Median(build.shownMs),
                  PairedRatio(build.shownMs, build.ms), Median(build.shownFloorMs), Median(build.shownPaintMs),
                  PairedRatio(build.shownPaintMs, build.shownPaintFloorMs), Median(build.shownPaintFloorMs),
                  build.shownPaints, build.shownFloorPaints);
    return growth;
}

// ---- the map in use: menus, repaints and memory over operations ----

const int kMenuRuns = 15;
const int kCycles = 200;
const int kEarlyCycles = 10;
// A rebuild or an operation that takes longer than this has gone wrong.
const double kIdleWaitMs = 30000.0;

// The walks over the disks (GetDriveCount calls) since the engine's counters were reset.
int Walks() { return NEalControl::Counters().driveCountReads; }

bool AnyWorkerActive(CDiskView& view)
{
    if (view.IsThreadActive())
        return true;
    for (int i = 0; i < view.RowCount(); ++i) {
        CDiskViewDrive* row = view.Row(i);
        if (row->IsThreadActive())
            return true;
        for (int s = 0; s < row->FlatSpaceCount(); ++s)
            if (CDiskviewPartGui* space = row->SpaceAt(s); space && space->IsThreadActive())
                return true;
    }
    return false;
}

// Pumps until no worker of the map runs and the map has shown every release; false after the
// wait ran out.
bool WaitIdle(CDiskView& view)
{
    const double end = Now() + kIdleWaitMs;
    while (Now() < end) {
        Pump();
        if (!AnyWorkerActive(view) && !view.Host()->ReleasesPending()) {
            Pump();
            return true;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return false;
}

// The first block on the disk row with that label, or null.
CDiskviewPartition* LabelledBlock(CDiskView& view, const wchar_t* label)
{
    for (int i = 0; i < view.RowCount(); ++i)
        for (int s = 0; s < view.Row(i)->FlatSpaceCount(); ++s)
            if (auto* used = dynamic_cast<CDiskviewPartition*>(view.Row(i)->SpaceAt(s));
                used && used->GetVolumeLabel() && std::wstring(used->GetVolumeLabel()) == label)
                return used;
    return nullptr;
}

struct Timed {
    std::vector<double> ms, floorMs;
    int walks = 0; // of the last run
    int walksFirst = 0; // of the first run after a change
    double firstMs = 0.0; // the first run after a change
};

// One run of `work` right after a change the volumes' facts follow (a rescan or an operation
// would make it), then kMenuRuns runs with nothing changed, each beside a run of `floor`.
template <typename Work, typename Floor> Timed TimeInUse(CDiskView& view, Work work, Floor floor)
{
    Timed timed;
    view.Host()->VolumeFactsChanged();
    NEalControl::ResetCounters();
    double start = Now();
    work();
    timed.firstMs = Now() - start;
    timed.walksFirst = Walks();
    for (int run = 0; run < kMenuRuns; ++run) {
        NEalControl::ResetCounters();
        start = Now();
        work();
        timed.ms.push_back(Now() - start);
        timed.walks = Walks();
        start = Now();
        floor();
        timed.floorMs.push_back(Now() - start);
    }
    return timed;
}

// Prints a mirror half's context menu and repaints on the extreme set of dynamic disks.
void MeasureMenus(HWND host)
{
    const int drives = 64, parts = 32;
    std::wstring error;
    NEalControl::Reset();
    NEalControl::SetStepDelay(0);
    if (!NEalControl::LoadDiskSet(diskbench::SyntheticDynamicSet(drives, parts).c_str(), &error)) {
        std::printf("dynamic set refused: %ls\n", error.c_str());
        return;
    }
    CDiskView view;
    view.CreateView(CWnd::FromHandle(host), CRect(0, 0, kViewWidth, kViewHeight), 1);
    view.Rebuild();
    Pump();
    CDiskviewPartition* mirror = LabelledBlock(view, L"Mirror");
    CDiskviewPartition* raid = LabelledBlock(view, L"Raid");
    if (!mirror || !raid) {
        std::printf("dynamic set: no mirror or RAID-5 block\n");
        return;
    }
    view.SelectEntry(mirror->GetId());
    Pump();

    int items = 0;
    const Timed menu = TimeInUse(
        view, [&view] { ::DestroyMenu(view.LoadContextMenu()); },
        [mirror, &items] {
            // The same menu loaded and each item set from one answer.
            const hvdv::MenuChoice choice
                = hvdv::ContextMenuFor(mirror->MenuKind(), false, mirror->GetType(), mirror->DriveKind(), false);
            HMENU loaded = hvdv::LoadChoiceMenu(AfxGetResourceHandle(), choice);
            items = 0;
            hvdv::ApplyCommandStates(::GetSubMenu(loaded, 0), [&items](UINT) { return ++items > 0; });
            ::DestroyMenu(loaded);
        });

    CRect part;
    raid->GetClientRect(&part);
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, std::max<int>(part.Width(), 1), std::max<int>(part.Height(), 1));
    HGDIOBJ old = ::SelectObject(mem, bmp);
    const Timed paint = TimeInUse(
        view,
        [raid, mem] {
            ::SendMessageW(raid->GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
            ::GdiFlush();
        },
        [mem, &part] {
            ::FillRect(mem, &part, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
            ::GdiFlush();
        });
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);

    // The visible rows with the RAID-5 volume's parts in them, as one repaint of the map.
    std::vector<double> rowsMs, rowsFloorMs;
    int rowsWalks = 0, blocks = 0;
    for (int run = 0; run < kMenuRuns; ++run) {
        NEalControl::ResetCounters();
        const PaintResult rows = PaintVisible(view);
        rowsWalks = Walks();
        rowsMs.push_back(rows.ms);
        rowsFloorMs.push_back(rows.floorMs);
        blocks = rows.blocks;
    }
    view.DestroyWindow();

    std::printf(
        "\nThe map in use on the extreme set of dynamic disks (%d disks x %d volume parts, a mirror over disks 0 "
        "and 1, a RAID-5 volume over disks 2 to 4 that lost disk 4); medians of %d runs with nothing changed, "
        "each beside its floor; the first run after a change (a rescan or an operation) apart; walks = walks "
        "over every disk (GetDriveCount calls) in one run:\n\n",
        drives, parts, kMenuRuns);
    std::printf("| what | first after a change ms | walks | ms | walks | floor ms | x | floor |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    std::printf(
        "| a mirror half's context menu (%d items) | %.2f | %d | %.3f | %d | %.3f | %.2f | the same menu loaded, "
        "each item set from one answer |\n",
        items, menu.firstMs, menu.walksFirst, Median(menu.ms), menu.walks, Median(menu.floorMs),
        PairedRatio(menu.ms, menu.floorMs));
    std::printf("| the failed RAID-5 volume's part repainted | %.2f | %d | %.3f | %d | %.3f | %.2f | its rectangle "
                "filled |\n",
                paint.firstMs, paint.walksFirst, Median(paint.ms), paint.walks, Median(paint.floorMs),
                PairedRatio(paint.ms, paint.floorMs));
    std::printf("| the visible rows repainted (%d blocks) | - | - | %.2f | %d | %.2f | %.2f | the blocks' rectangles "
                "filled |\n",
                blocks, Median(rowsMs), rowsWalks, Median(rowsFloorMs), PairedRatio(rowsMs, rowsFloorMs));
}

// The map's shell with the delete question answered with its go-ahead button.
class GoAheadShell : public hvdv::CDiskMapShell {
public:
    int ShowAppMessage(UINT, UINT flags) override { return GoAhead(flags); }
    int ShowAppMessageText(const CString&, UINT flags) override { return GoAhead(flags); }

private:
    static int GoAhead(UINT flags)
    {
        const UINT type = flags & MB_TYPEMASK;
        return type == MB_YESNO || type == MB_YESNOCANCEL ? IDYES : IDOK;
    }
};

// The new-partition dialog finished with a primary partition of 1 GiB, no letter, no format.
class NewPartitionDialogs : public hvdv::CDiskMapDialogs {
public:
    hvdv::NewPartitionAnswer AskNewPartition(const hvdv::NewPartitionRequest&) override
    {
        hvdv::NewPartitionAnswer answer;
        answer.finished = true;
        answer.type = hvdv::NewPartitionType::Primary;
        answer.size = 1024LL * 1024 * 1024;
        answer.noLetter = true;
        return answer;
    }
};

size_t PrivateBytes() { return bench::CommittedPrivateBytes(::GetCurrentProcess()); }

int EngineCalls(const wchar_t* method)
{
    int calls = 0;
    for (const NEalControl::SCall& call : NEalControl::CallLog())
        calls += call.method == method ? 1 : 0;
    return calls;
}

// One partition created in the first region of the first disk through the map's operation, then
// deleted through the map's operation; answers whether the engine made and deleted it.
bool CreateAndDelete(CDiskView& view)
{
    CDiskviewUnallocated* region = FirstRegion(view, 0);
    if (!region)
        return false;
    view.SelectEntry(region->GetId());
    view.Forward(hvdv::opcode::NewPartition);
    if (!WaitIdle(view))
        return false;
    view.Forward(hvdv::opcode::Delete);
    const bool idle = WaitIdle(view);
    const bool done = idle && EngineCalls(L"CreatePartition") == 1 && EngineCalls(L"DeletePartition") == 1;
    // The stand-in engine's own record of calls is for tests; a real engine keeps none.
    NEalControl::ClearCallLog();
    return done;
}

// Prints the process's private bytes, windows, GDI objects and kernel handles after the first
// cycles of creating and deleting a partition and after all of them.
void MeasureCycles(HWND host)
{
    std::wstring error;
    NEalControl::Reset();
    NEalControl::SetStepDelay(0);
    if (!NEalControl::LoadDiskSet(diskbench::SyntheticSet(2, 4).c_str(), &error)) {
        std::printf("cycle set refused: %ls\n", error.c_str());
        return;
    }
    GoAheadShell shell;
    const hvdv::CDiskMapShell::Scoped shellScope(shell);
    NewPartitionDialogs dialogs;
    const hvdv::CDiskMapDialogs::Scoped dialogsScope(dialogs);
    CDiskView view;
    view.CreateView(CWnd::FromHandle(host), CRect(0, 0, kViewWidth, kViewHeight), 1);
    view.Rebuild();
    WaitIdle(view);
    NEalControl::ClearCallLog();
    size_t early = 0;
    Counts earlyCounts{};
    int done = 0;
    const double start = Now();
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        done += CreateAndDelete(view) ? 1 : 0;
        // Painted as the program's shown map paints after an operation (the bench's host is
        // hidden): the blocks' fitted lines and images are kept as in the program.
        PaintVisible(view);
        if (cycle == kEarlyCycles) {
            early = PrivateBytes();
            earlyCounts = CountAll(host);
        }
    }
    const double ms = Now() - start;
    const size_t late = PrivateBytes();
    const Counts lateCounts = CountAll(host);
    view.DestroyWindow();
    const double perCycleKb = (static_cast<double>(late) - static_cast<double>(early)) / 1024.0
        / static_cast<double>(kCycles - kEarlyCycles);
    std::printf("\nCreate and delete one partition through the map's operations (its worker, the engine, the rebuild "
                "and a paint of the visible rows after each), %d cycles (%d done as asked) in %.0f ms: private bytes "
                "after %d cycles %.1f MB, after %d cycles %.1f MB, %.1f KB a cycle between them; windows %lu -> %lu, "
                "GDI objects %lu -> %lu, kernel handles %lu -> %lu\n",
                kCycles, done, ms, kEarlyCycles, static_cast<double>(early) / (1024.0 * 1024.0), kCycles,
                static_cast<double>(late) / (1024.0 * 1024.0), perCycleKb, earlyCounts.windows, lateCounts.windows,
                earlyCounts.gdi, lateCounts.gdi, earlyCounts.kernel, lateCounts.kernel);
}

LRESULT CALLBACK FillProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd, &ps);
    ::FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
    ::EndPaint(hwnd, &ps);
    return 0;
}

HANDLE MakeBrush() { return ::CreateSolidBrush(RGB(1, 2, 3)); }
void FreeBrush(HANDLE h) { ::DeleteObject(h); }
HANDLE MakeEvent() { return ::CreateEventW(nullptr, TRUE, FALSE, nullptr); }
void FreeEvent(HANDLE h) { ::CloseHandle(h); }

} // namespace

int main(int argc, char** argv)
{
    hvdv::CLibConfig::Current()->SetCurrent(&g_diskViewConfig);
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kPlainClass;
    ::RegisterClassW(&wc);
    WNDCLASSW fill = wc;
    fill.lpfnWndProc = FillProc;
    fill.lpszClassName = kFillClass;
    ::RegisterClassW(&fill);
    HWND host = ::CreateWindowExW(0, kPlainClass, L"bench", WS_POPUP, 0, 0, kViewWidth, kViewHeight, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    HINSTANCE resources = ::LoadLibraryExW(L"quonrs.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (resources)
        AfxSetResourceHandle(resources);
    std::printf("GDI object counter %s; kernel handle counter %s.\n", CheckCounter(GdiObjects, MakeBrush, FreeBrush),
                CheckCounter(KernelHandles, MakeEvent, FreeEvent));
    std::printf("Floors: build = as many bare windows of a plain class, same parents and owners; +1 partition = moving "
                "the windows that moved and creating the new ones, on bare windows; paint = FillRect of every block "
                "rectangle of the visible rows.\n\n");
    std::printf("| set | drives x spaces | windows | build ms | floor ms | x | us per window | rescan ms | us per entry "
                "| +1 partition ms | moved, new | floor ms | x | paint ms | blocks | floor ms | x |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    const SetSize sets[] = {{"typical", 4, 8, 21}, {"server", 32, 32, 7}, {"extreme", 64, 64, 3}};
    std::string growth;
    // Names given on the command line run only those sets (e.g. "server").
    for (const SetSize& set : sets) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i)
            wanted = wanted || std::string(argv[i]) == set.name;
        if (wanted)
            growth += Run(set, host);
    }
    std::printf("\n%s", growth.c_str());
    // "menus" and "cycles" on the command line run those parts alone.
    auto part = [argc, argv](const char* name) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i)
            wanted = wanted || std::string(argv[i]) == name;
        return wanted;
    };
    if (part("menus"))
        MeasureMenus(host);
    if (part("cycles"))
        MeasureCycles(host);
    ::DestroyWindow(host);
    return 0;
}
