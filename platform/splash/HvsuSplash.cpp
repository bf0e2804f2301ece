// HVSU.DLL: shows the program's splash screen while the program starts.
//
// HVSU_ShowSplashUp3 runs on the caller's thread (the program's splash thread): it builds a
// popup window from the record, runs its own message loop and returns when the splash ends
// (the show time ran out, a click when the record allows it, or HVSU_WM_CLOSESPLASH reached
// the window). The picture comes from the resource library the record names, loaded from
// this library's own folder as a data file: its code never runs.
#include <windows.h>
#include <cstdio>
#include <cwchar>
#include <exception>
#include "HvsuSplashRecord.h"

namespace {

const UINT_PTR kShowTimer = 1;

struct SplashState {
    const HvsuSplashRecord* record = nullptr;
    HBITMAP picture = nullptr;
    HFONT textFont = nullptr;
    HFONT titleFont = nullptr;
    int width = 400;
    int height = 150;
};

// Only from inside a catch block: writes "HVSU: <where>: caught <what>" to the debugger (this
// library has no log of its own and must not let a failure into its caller's loop).
void TraceCaught(const char* where)
{
    char line[512];
    try {
        throw;
    } catch (const std::exception& e) {
        snprintf(line, sizeof(line), "HVSU: %s: caught %s\n", where, e.what());
    } catch (...) {
        snprintf(line, sizeof(line), "HVSU: %s: caught an unknown exception\n", where);
    }
    OutputDebugStringA(line);
}

HMODULE ThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

// Full path of a file next to this library; empty when it cannot be formed.
bool PathBesideModule(const wchar_t* fileName, wchar_t (&path)[MAX_PATH])
{
    if (!fileName || !*fileName || wcschr(fileName, L'\\') || wcschr(fileName, L'/'))
        return false;
    const DWORD n = GetModuleFileNameW(ThisModule(), path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return false;
    wchar_t* slash = wcsrchr(path, L'\\');
    if (!slash)
        return false;
    slash[1] = 0;
    if (wcslen(path) + wcslen(fileName) >= MAX_PATH)
        return false;
    wcscat(path, fileName);
    return true;
}

bool VersionMatches(const wchar_t* path, DWORD requiredPacked)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    if (size == 0)
        return false;
    void* block = HeapAlloc(GetProcessHeap(), 0, size);
    if (!block)
        return false;
    bool ok = false;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT len = 0;
    if (GetFileVersionInfoW(path, 0, size, block) &&
        VerQueryValueW(block, L"\\", reinterpret_cast<void**>(&info), &len) && info) {
        const DWORD packed = ((HIWORD(info->dwFileVersionMS) & 0xFF) << 24) |
                             ((LOWORD(info->dwFileVersionMS) & 0xFF) << 16) | HIWORD(info->dwFileVersionLS);
        ok = packed == requiredPacked;
    }
    HeapFree(GetProcessHeap(), 0, block);
    return ok;
}

HBITMAP LoadPicture(const HvsuSplashRecord& record)
{
    wchar_t path[MAX_PATH];
    if (!PathBesideModule(record.resourceLibrary, path) || !VersionMatches(path, record.resourceVersion[0]))
        return nullptr;
    HMODULE library = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!library)
        library = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!library)
        return nullptr;
    HBITMAP picture = static_cast<HBITMAP>(
        LoadImageW(library, MAKEINTRESOURCEW(HVSU_SPLASH_BITMAP), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    FreeLibrary(library);
    return picture;
}

HFONT MakeFont(const HvsuSplashRecord& record, LONG height, LONG weight)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    wcsncpy(lf.lfFaceName, record.fontFace, LF_FACESIZE - 1);
    if (!lf.lfFaceName[0])
        wcscpy(lf.lfFaceName, L"MS Shell Dlg");
    return CreateFontIndirectW(&lf);
}

void Draw(const SplashState& s, HDC dc)
{
    RECT all{0, 0, s.width, s.height};
    if (s.picture) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, s.picture);
        BitBlt(dc, 0, 0, s.width, s.height, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    } else {
        HBRUSH back = CreateSolidBrush(RGB(32, 56, 108));
        FillRect(dc, &all, back);
        DeleteObject(back);
    }
    const HvsuSplashRecord& r = *s.record;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, r.textColour);

    HGDIOBJ oldFont = SelectObject(dc, s.titleFont);
    RECT title{20, 12, s.width - 20, 44};
    DrawTextW(dc, r.productName, -1, &title, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);

    SelectObject(dc, s.textFont);
    RECT text = r.textRect;
    if (r.showVersion && !IsRectEmpty(&text)) {
        const DWORD v = r.productVersion[0];
        wchar_t version[64];
        _snwprintf(version, 63, L"Version %u.%u.%u", static_cast<unsigned>(v >> 24),
                   static_cast<unsigned>((v >> 16) & 0xFF), static_cast<unsigned>(v & 0xFFFF));
        version[63] = 0;
        DrawTextW(dc, version, -1, &text, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (r.extraText[0]) {
        RECT extra{text.left, text.bottom, text.right, text.bottom + (text.bottom - text.top)};
        DrawTextW(dc, r.extraText, -1, &extra, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    SelectObject(dc, oldFont);
}

LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    SplashState* s = reinterpret_cast<SplashState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        break;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (s)
            Draw(*s, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        if (s)
            Draw(*s, reinterpret_cast<HDC>(wp));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        if (s && s->record->closeOnClick)
            DestroyWindow(hwnd);
        return 0;
    case WM_TIMER:
        if (wp == kShowTimer)
            DestroyWindow(hwnd);
        return 0;
    case HVSU_WM_CLOSESPLASH:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd, kShowTimer);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK SplashProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    try {
        return HandleMessage(hwnd, msg, wp, lp);
    } catch (...) {
        // The window procedure: nothing may leave it.
        TraceCaught(__func__);
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

bool RegisterSplashClass()
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (GetClassInfoExW(ThisModule(), HVSU_SPLASH_CLASS, &wc))
        return true;
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = SplashProc;
    wc.hInstance = ThisModule();
    wc.hCursor = LoadCursorW(nullptr, IDC_APPSTARTING);
    wc.lpszClassName = HVSU_SPLASH_CLASS;
    return RegisterClassExW(&wc) != 0;
}

int ShowSplash(const HvsuSplashRecord& record)
{
    if (!RegisterSplashClass())
        return 0;
    SplashState state;
    state.record = &record;
    state.picture = LoadPicture(record);
    if (state.picture) {
        BITMAP bm{};
        GetObjectW(state.picture, sizeof(bm), &bm);
        state.width = bm.bmWidth;
        state.height = bm.bmHeight;
    }
    state.textFont = MakeFont(record, record.fontHeight ? record.fontHeight : -11,
                              record.fontWeight ? record.fontWeight : FW_NORMAL);
    state.titleFont = MakeFont(record, -26, FW_BOLD);

    const int x = (GetSystemMetrics(SM_CXSCREEN) - state.width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - state.height) / 2;
    HWND owner = IsWindow(record.hOwner) && record.hOwner != GetDesktopWindow() ? record.hOwner : nullptr;
    const DWORD exStyle = WS_EX_TOOLWINDOW | (record.topMost ? WS_EX_TOPMOST : 0);
    HWND hwnd = CreateWindowExW(exStyle, HVSU_SPLASH_CLASS, record.productName, WS_POPUP | WS_BORDER, x, y,
                                state.width, state.height, owner, nullptr, ThisModule(), &state);
    int result = 0;
    if (hwnd) {
        SetTimer(hwnd, kShowTimer, record.showTimeMs ? record.showTimeMs : 3000, nullptr);
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        UpdateWindow(hwnd);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        result = 1;
    }
    if (state.picture)
        DeleteObject(state.picture);
    DeleteObject(state.textFont);
    DeleteObject(state.titleFont);
    return result;
}

} // namespace

// Shows the splash described by the record and returns when it has ended: 1 when a splash
// was shown, 0 when the record is missing or no window could be made.
extern "C" __declspec(dllexport) int __cdecl HVSU_ShowSplashUp3(void* record)
{
    if (!record)
        return 0;
    try {
        return ShowSplash(*static_cast<const HvsuSplashRecord*>(record));
    } catch (const std::exception&) {
        // Not across the library's boundary: the caller asked for a result.
        TraceCaught(__func__);
        return 0;
    }
}
