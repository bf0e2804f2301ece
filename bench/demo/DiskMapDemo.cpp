// diskmap_demo.exe: a top-level window that holds the disk map over the simulated engine's
// disks (its built-in set, or the disk-set file named by ROVIVAD_DISKSET). It stands in for the
// program's main window until that exists: context-menu commands and F5 reach the disk map
// through the same command table and run function the program uses.
#include "CDiskView.h"
#include "CDiskViewConfig.h"
#include "CDiskMapShell.h"
#include "CTKPDefaultTheme.h"
#include "ContextPopupTracking.h"
#include "DiskCommandTable.h"
#include "DiskViewOperations.h"
#include "NEal.h"
#include "QuonrsIds.h"

#include <commctrl.h>
#include <string>

namespace {

CDiskView* g_view = nullptr;

// The map's context menus as the toolkit's popup bar, as the program shows them; the rest as
// the library's own shell answers.
class DemoShell : public hvdv::CDiskMapShell {
public:
    UINT TrackContextMenu(HMENU popup, UINT flags, POINT screen, HWND owner) override
    {
        return TrackContextPopup(popup, flags, screen, owner);
    }
};

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    const size_t slash = folder.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
}

// The map's commands run as the program runs them (hvdv::RunOnView); F5 rebuilds the map, which
// stands in for the program's rescan.
void RunCommand(UINT id)
{
    if (!g_view)
        return;
    if (id == ID_RESCAN_DISKS) {
        g_view->Rebuild();
        return;
    }
    if (const hvdv::CommandRow* row = hvdv::FindCommandRow(id))
        hvdv::RunOnView(*g_view, *row);
}

LRESULT CALLBACK DemoProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE:
        if (g_view && g_view->GetSafeHwnd())
            ::MoveWindow(g_view->GetSafeHwnd(), 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
        return 0;
    case WM_COMMAND:
        RunCommand(LOWORD(wp));
        return 0;
    case WM_KEYDOWN:
        if (wp == VK_F5)
            RunCommand(ID_RESCAN_DISKS);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(hwnd, msg, wp, lp);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show)
{
    // The program's layout values (row height, header width, caption bitmaps).
    hvdv::CLibConfig::Current()->SetCurrent(&g_diskViewConfig);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    TKPPaintThemes::RegisterDefaultTheme();   // the look of the map's context menus
    AfxSetInstanceHandle(instance);
    const std::wstring library = ProgramFolder() + L"quonrs.dll";
    HINSTANCE resources = ::LoadLibraryExW(library.c_str(), nullptr,
                                           LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (resources)
        AfxSetResourceHandle(resources);
    NEal::InitHVDIEngine();

    WNDCLASSW wc{};
    wc.lpfnWndProc = DemoProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"DiskMapDemo";
    ::RegisterClassW(&wc);
    HWND frame = ::CreateWindowExW(0, L"DiskMapDemo", L"Halvar Calder - Disk map", WS_OVERLAPPEDWINDOW, 0, 0,
                                   1024, 700, nullptr, nullptr, instance, nullptr);
    DemoShell shell;
    hvdv::CDiskMapShell::Scoped installedShell(shell);
    {
        CDiskView view;
        g_view = &view;
        RECT client;
        ::GetClientRect(frame, &client);
        view.CreateView(CWnd::FromHandle(frame), client, 1);
        view.Rebuild();
        ::ShowWindow(frame, show ? show : SW_SHOWNORMAL);
        ::UpdateWindow(frame);

        MSG msg;
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_F5)
                msg.hwnd = frame;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        g_view = nullptr;
    }
    NEal::DeinitHVDIEngine();
    if (resources)
        ::FreeLibrary(resources);
    return 0;
}
