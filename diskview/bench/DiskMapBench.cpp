// diskmap_bench.exe: how the disk map scales with the number of drives and spaces, on synthetic
// disk sets of the simulated engine. Prints one table; medians of repeated runs.
//   typical: 4 drives x 8 spaces, server: 32 x 32, extreme: 64 x 64
// Measured: building the model and the windows, a rescan with nothing changed (reconcile and
// relayout), a rescan after one partition was added, painting the visible map into a memory DC,
// peak memory, and the USER and GDI handles before and after 100 rescans.
#include "CDiskView.h"
#include "CDiskViewConfig.h"
#include "CDiskviewGpt.h"
#include "NEalControl.h"

#include <algorithm>
#include <cstdio>
#include <psapi.h>
#include <string>
#include <vector>

namespace {

struct SetSize {
    const char* name;
    int drives;
    int spaces;
    int runs;
};

// GPT disks of 1 TB: every partition followed by a gap, so partitions and regions alternate.
std::wstring SyntheticSet(int drives, int spaces)
{
    std::wstring text;
    const int partitions = spaces / 2;
    const long long gb = 1024LL * 1024 * 1024;
    for (int d = 0; d < drives; ++d) {
        text += L"disk number=" + std::to_wstring(d) + L" type=gpt capacity=1T\n";
        for (int p = 0; p < partitions; ++p) {
            const long long start = 1024LL * 1024 + p * (900 * gb / partitions);
            text += L"partition start=" + std::to_wstring(start) + L" size=" +
                    std::to_wstring(900 * gb / partitions / 2) + L" fs=NTFS used=" +
                    std::to_wstring(900 * gb / partitions / 4) + L"\n";
        }
    }
    return text;
}

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Paints every row that shows in the view's client area into one memory DC, as WM_PAINT would.
double PaintVisible(CDiskView& view)
{
    CRect client;
    view.GetClientRect(&client);
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, client.Width(), hvdv::CLibConfig::Current()->RowHeight());
    HGDIOBJ old = ::SelectObject(mem, bmp);
    const double start = Now();
    for (int i = 0; i < view.RowCount(); ++i) {
        CRect r;
        view.Row(i)->GetWindowRect(&r);
        view.ScreenToClient(&r);
        if (r.bottom <= 0 || r.top >= client.bottom)
            continue;
        ::SendMessageW(view.Row(i)->GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    }
    const double elapsed = Now() - start;
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return elapsed;
}

// Windows of the process's thread (Wine answers 0 for GetGuiResources, so the windows are
// counted directly: every row and block is one, every block's tooltip another).
BOOL CALLBACK CountOne(HWND, LPARAM count)
{
    ++*reinterpret_cast<DWORD*>(count);
    return TRUE;
}

DWORD CountWindows(HWND host)
{
    DWORD count = 0;
    ::EnumChildWindows(host, CountOne, reinterpret_cast<LPARAM>(&count));
    ::EnumThreadWindows(::GetCurrentThreadId(), CountOne, reinterpret_cast<LPARAM>(&count));
    return count;
}

CDiskviewUnallocated* FirstRegion(CDiskView& view)
{
    for (int i = 0; i < view.RowCount(); ++i)
        if (auto* gpt = dynamic_cast<CDiskviewGpt*>(view.Row(i)))
            for (int r = 0; r < gpt->UnallocatedCount(); ++r)
                if (gpt->Unallocated(r)->GetSize() > 2LL * 1024 * 1024 * 1024)
                    return gpt->Unallocated(r);
    return nullptr;
}

void Run(const SetSize& set, HWND host)
{
    std::wstring error;
    NEalControl::Reset();
    NEalControl::SetStepDelay(0);
    if (!NEalControl::LoadDiskSet(SyntheticSet(set.drives, set.spaces).c_str(), &error)) {
        std::printf("%-8s disk set refused: %ls\n", set.name, error.c_str());
        return;
    }
    std::vector<double> build, unchanged, added, paint;
    for (int run = 0; run < set.runs; ++run) {
        double start = Now();
        auto* view = new CDiskView;
        view->CreateView(CWnd::FromHandle(host), CRect(0, 0, 1200, 800), 1);
        view->Rebuild();
        build.push_back(Now() - start);
        Pump();
        paint.push_back(PaintVisible(*view));
        view->DestroyWindow();
        delete view;
        Pump();
    }
    CDiskView view;
    view.CreateView(CWnd::FromHandle(host), CRect(0, 0, 1200, 800), 1);
    view.Rebuild();
    for (int run = 0; run < set.runs * 3; ++run) {
        const double start = Now();
        view.Rebuild();
        unchanged.push_back(Now() - start);
    }
    for (int run = 0; run < set.runs; ++run) {
        CDiskviewUnallocated* region = FirstRegion(view);
        if (!region)
            break;
        int index = -1;
        region->CreatePartition(0, 1024LL * 1024 * 1024, hvdv::eBasicPrimary, 0, &index);
        const double start = Now();
        view.Rebuild();
        added.push_back(Now() - start);
    }
    Pump();
    const HANDLE self = ::GetCurrentProcess();
    const DWORD windowsBefore = CountWindows(host);
    const DWORD userBefore = ::GetGuiResources(self, GR_USEROBJECTS);
    const DWORD gdiBefore = ::GetGuiResources(self, GR_GDIOBJECTS);
    for (int i = 0; i < 100; ++i)
        view.Rebuild();
    Pump();
    const DWORD windowsAfter = CountWindows(host);
    const DWORD userAfter = ::GetGuiResources(self, GR_USEROBJECTS);
    const DWORD gdiAfter = ::GetGuiResources(self, GR_GDIOBJECTS);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    ::GetProcessMemoryInfo(self, &memory, sizeof(memory));
    std::printf("| %-8s | %2d x %2d | %8.1f | %8.2f | %8.2f | %7.2f | %6lu MB | %5lu -> %5lu | %5lu -> %5lu | %5lu -> %5lu |\n",
                set.name, set.drives, set.spaces, Median(build), Median(unchanged), Median(added), Median(paint),
                static_cast<unsigned long>(memory.PeakWorkingSetSize / (1024 * 1024)), windowsBefore, windowsAfter,
                userBefore, userAfter, gdiBefore, gdiAfter);
    view.DestroyWindow();
}

} // namespace

int main()
{
    hvdv::CLibConfig::Current()->SetCurrent(&g_diskViewConfig);
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"DiskMapBench";
    ::RegisterClassW(&wc);
    HWND host = ::CreateWindowExW(0, L"DiskMapBench", L"bench", WS_POPUP, 0, 0, 1200, 800, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    HINSTANCE resources = ::LoadLibraryExW(L"quonrs.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (resources)
        AfxSetResourceHandle(resources);
    std::printf("| set      | drives x spaces | build ms | rescan ms | +1 part ms | paint ms | peak mem | windows, 100 rescans | USER | GDI |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    const SetSize sets[] = {{"typical", 4, 8, 21}, {"server", 32, 32, 7}, {"extreme", 64, 64, 3}};
    for (const SetSize& set : sets)
        Run(set, host);
    ::DestroyWindow(host);
    return 0;
}
