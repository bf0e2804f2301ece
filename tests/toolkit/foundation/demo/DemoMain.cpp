// Shows the toolkit's colour table and gradients. With "--screenshot <file.bmp>" it renders the
// window into a bitmap file and ends, so the picture can be looked at on a machine without a screen.
#include <windows.h>
#include <cwchar>
#include "ColourTableView.h"
#include "CTKPColorManager.h"

namespace {

// Renders the client area into a 32-bit DIB section through WM_PRINTCLIENT and writes it as a
// bitmap file. The positive height stores rows bottom-up, as the file format expects, and 32-bit
// rows need no padding. The pixel data is therefore w*h*4 bytes, or 80000 for 200 by 100.
bool SaveWindow(HWND hwnd, const wchar_t* fileName)
{
    RECT client;
    GetClientRect(hwnd, &client);
    const int w = client.right, h = client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // Pending GDI drawing is flushed so that the DIB bits hold the finished picture before they
    // are written.
    GdiFlush();
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    header.bfSize = header.bfOffBits + w * h * 4;
    HANDLE file = CreateFileW(fileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    // The writes stop at the first failure. Either way, the handle is closed and the bitmap is
    // deselected before it is deleted.
    bool ok = file != INVALID_HANDLE_VALUE && WriteFile(file, &header, sizeof(header), &written, nullptr) &&
              WriteFile(file, &info.bmiHeader, sizeof(BITMAPINFOHEADER), &written, nullptr) &&
              WriteFile(file, bits, w * h * 4, &written, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ok;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    ColorManagerInstance();
    HWND hwnd = ColourTableView::Create(nullptr, 20, 20);
    if (hwnd == nullptr)
        return 1;
    // With the screenshot option no message loop runs. The exit code is 0 on success, 2 when
    // saving fails, and 1 earlier when no window was created.
    if (argc == 3 && wcscmp(argv[1], L"--screenshot") == 0)
        return SaveWindow(hwnd, argv[2]) ? 0 : 2;
    MSG msg;
    while (IsWindow(hwnd) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
