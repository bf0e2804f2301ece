/*
 * Reads pixels of a window or screen rectangle into a DibCanvas and writes them as bitmap files.
 * GrabScreen copies from the screen DC. GrabSettledScreen repeats it until no paint is pending and
 * two grabs agree, while ScreenGrab copies from the window's own DC. PrintWindowTree and
 * PrintWindowInto render through WM_PRINTCLIENT and WM_PRINT instead of reading the screen. Saving
 * depends on TKP_SCREENSHOT_DIR; with TKP_SCREENSHOT_X11 also set, a request file for an outside
 * script is written in place of pixels.
 */
#include "ScreenCapture.h"
#include "BitmapFile.h"
#include "MessagePump.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace testsupport {

namespace {

// Only the width-by-height corner is compared, so both canvases must be at least that size.
bool SamePixels(const DibCanvas& a, const DibCanvas& b, int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

RECT ScreenRectOf(HWND window, ScreenGrab::Area area)
{
    RECT rect = {};
    if (area == ScreenGrab::Area::Window) {
        ::GetWindowRect(window, &rect);
    } else {
        ::GetClientRect(window, &rect);
        ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    }
    return rect;
}

// Asks the caller's capture script for a picture of the screen rectangle: writes the request
// file and waits until the script has deleted it. Messages are only looked at, not dispatched,
// so that Wine shows what was painted without the test's windows changing meanwhile.
void RequestFromX(const std::wstring& request, const RECT& rect)
{
    char geometry[64] = {};
    // X geometry form WxH+X+Y: a rect of left 10, top 20, right 210, bottom 120 gives
    // 200x100+10+20.
    const int length = std::snprintf(geometry, sizeof(geometry), "%dx%d+%d+%d\n", Width(rect), Height(rect),
                                     static_cast<int>(rect.left), static_cast<int>(rect.top));
    HANDLE out = ::CreateFileW(request.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(out, geometry, static_cast<DWORD>(length), &written, nullptr);
    ::CloseHandle(out);
    // Waits at most 10 seconds and looks every 50 ms. On timeout it returns with nothing reported.
    const DWORD kWaitMs = 10000;
    const DWORD kLookEveryMs = 50;
    const DWORD start = ::GetTickCount();
    MSG peeked;
    while (::GetFileAttributesW(request.c_str()) != INVALID_FILE_ATTRIBUTES && ::GetTickCount() - start < kWaitMs) {
        ::PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kLookEveryMs, QS_ALLINPUT);
    }
}

} // namespace

void GrabScreen(DibCanvas& canvas, const RECT& screenRect)
{
    // The rectangle's top-left goes to the canvas's 0,0; GdiFlush finishes batched drawing before
    // pixels are read.
    HDC screen = ::GetDC(nullptr);
    ::BitBlt(canvas.Hdc(), 0, 0, Width(screenRect), Height(screenRect), screen, screenRect.left, screenRect.top,
             SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    ::GdiFlush();
}

bool GrabSettledScreen(DibCanvas& canvas, const RECT& screenRect, DWORD timeoutMs)
{
    const int width = Width(screenRect);
    const int height = Height(screenRect);
    DibCanvas previous(width, height);
    bool first = true;
    // A pass yields while WM_PAINT is pending. The first grab never counts, so settling needs at
    // least two grabs, each then kept in `previous` for the next comparison.
    return PumpUntil([&] {
        if (HIWORD(::GetQueueStatus(QS_PAINT)) & QS_PAINT)
            return false;   // WM_PAINT still to come
        GrabScreen(canvas, screenRect);
        const bool same = !first && SamePixels(canvas, previous, width, height);
        first = false;
        ::BitBlt(previous.Hdc(), 0, 0, width, height, canvas.Hdc(), 0, 0, SRCCOPY);
        return same;
    }, timeoutMs);
}

bool WriteScreenFile(const char* path, const RECT& screenRect, bool settled)
{
    DibCanvas canvas(Width(screenRect), Height(screenRect));
    // The settle result is not checked; the last grab is written either way.
    if (settled)
        GrabSettledScreen(canvas, screenRect);
    else
        GrabScreen(canvas, screenRect);
    const int wide = ::MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    // The first conversion returns the length with its terminator; a failure gives a one-character
    // buffer, an empty path.
    std::wstring widePath(static_cast<size_t>(wide > 0 ? wide : 1), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path, -1, &widePath[0], wide);
    return WriteCanvasFile(widePath.c_str(), canvas);
}

COLORREF ScreenPixel(HWND window, POINT client)
{
    ::ClientToScreen(window, &client);
    HDC screen = ::GetDC(nullptr);
    // GetPixel answers CLR_INVALID for a point off the screen.
    const COLORREF pixel = ::GetPixel(screen, client.x, client.y);
    ::ReleaseDC(nullptr, screen);
    return pixel;
}

void PrintWindowTree(HDC dc, HWND window, HWND origin)
{
    // A hidden window is skipped with its whole subtree.
    if (!::IsWindowVisible(window))
        return;
    POINT offset = {0, 0};
    ::MapWindowPoints(window, origin, &offset, 1);
    POINT base;
    ::GetViewportOrgEx(dc, &base);
    ::SetViewportOrgEx(dc, base.x + offset.x, base.y + offset.y, nullptr);
    ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    ::SetViewportOrgEx(dc, base.x, base.y, nullptr);
    // Children are visited from the top of the z-order down.
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        PrintWindowTree(dc, child, origin);
}

void PrintWindowInto(DibCanvas& canvas, HWND window)
{
    ::SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(canvas.Hdc()), PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN);
    ::GdiFlush();
}

bool WriteCanvasFile(const wchar_t* path, const DibCanvas& canvas)
{
    const int width = canvas.Width();
    const int height = canvas.Height();
    const BITMAPINFOHEADER header = TopDown32Header(width, height);
    std::vector<DWORD> bits(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF pixel = canvas.Pixel(x, y);
            bits[static_cast<size_t>(y) * width + x] =
                0xFF000000u | (GetRValue(pixel) << 16) | (GetGValue(pixel) << 8) | GetBValue(pixel);
        }
    }
    return WriteBitmapFile(path, header, bits.data());
}

bool WriteScreenshot(const DibCanvas& canvas, const std::wstring& name)
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring folder(module);
    // For C:\b\tests\t.exe the folder is C:\b\tests\..\screenshots; CreateDirectoryW failing
    // because it exists is ignored.
    folder = folder.substr(0, folder.find_last_of(L'\\')) + L"\\..\\screenshots";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return WriteCanvasFile((folder + L"\\" + name).c_str(), canvas);
}

bool WriteIfAsked(const DibCanvas& canvas, const std::wstring& name)
{
    const wchar_t* folder = _wgetenv(L"TKP_SCREENSHOT_DIR");
    // Answers false, writing nothing, when the variable is unset.
    return folder != nullptr && WriteCanvasFile((std::wstring(folder) + L"\\" + name).c_str(), canvas);
}

ScreenGrab::ScreenGrab(HWND window, Area area)
    : m_rect(ScreenRectOf(window, area)), m_canvas(Width(m_rect), Height(m_rect), RGB(0, 0, 0))
{
    // The window's own DC reads what the window (and its children, which it does not clip)
    // painted; the screen DC reads the X server, which Wine fills only as it flushes its window
    // surfaces.
    HDC source = area == Area::Window ? ::GetWindowDC(window) : ::GetDCEx(window, nullptr, DCX_CACHE);
    ::BitBlt(m_canvas.Hdc(), 0, 0, Width(m_rect), Height(m_rect), source, 0, 0, SRCCOPY);
    ::ReleaseDC(window, source);
    ::GdiFlush();
}

void ScreenGrab::SaveIfAsked(const wchar_t* name) const
{
    const wchar_t* folder = _wgetenv(L"TKP_SCREENSHOT_DIR");
    if (folder == nullptr)
        return;
    // The request file is the name plus ".req", and it carries the screen rectangle, not the
    // grabbed canvas.
    if (_wgetenv(L"TKP_SCREENSHOT_X11") != nullptr)
        RequestFromX(std::wstring(folder) + L"\\" + name + L".req", m_rect);
    else
        WriteIfAsked(m_canvas, name);
}

} // namespace testsupport
