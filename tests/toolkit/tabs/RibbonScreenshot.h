#pragma once
// Saves what the screen shows of a frame (and of a popup over it) as a BMP in build/screenshots,
// for review of the ribbon pictures. The frame is redrawn first so the picture is current.
#include "Framework.h"
#include "BitmapFile.h"
#include "MessagePump.h"
#include <cstdio>
#include <string>
#include <vector>

namespace ribbonscreenshot {

// Paints a window and its visible descendants through WM_PRINTCLIENT into the DC, each at its
// place relative to the origin window's client area.
inline void PrintTree(HWND window, HWND origin, HDC dc)
{
    if (!::IsWindowVisible(window))
        return;
    POINT offset = {0, 0};
    ::MapWindowPoints(window, origin, &offset, 1);
    POINT previous;
    ::SetViewportOrgEx(dc, offset.x, offset.y, &previous);
    ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    ::SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        PrintTree(child, origin, dc);
}

}  // namespace ribbonscreenshot

// The frame's client area (and a popup over it) painted into a bitmap and saved.
inline void RibbonScreenshot(CWnd* frame, LPCWSTR name, CWnd* popup = nullptr)
{
    testsupport::PumpMessages();
    CRect rect;
    frame->GetClientRect(&rect);
    frame->ClientToScreen(&rect);
    if (popup != nullptr && popup->GetSafeHwnd() != nullptr) {
        CRect popupRect;
        popup->GetWindowRect(&popupRect);
        rect.UnionRect(&rect, &popupRect);
    }
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = rect.Width();
    info.bmiHeader.biHeight = -rect.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    const RECT all = {0, 0, rect.Width(), rect.Height()};
    ::FillRect(memory, &all, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    CPoint clientOrigin(0, 0);
    frame->ClientToScreen(&clientOrigin);
    ::SetViewportOrgEx(memory, clientOrigin.x - rect.left, clientOrigin.y - rect.top, nullptr);
    ribbonscreenshot::PrintTree(frame->GetSafeHwnd(), frame->GetSafeHwnd(), memory);
    if (popup != nullptr && popup->GetSafeHwnd() != nullptr) {
        CRect popupRect;
        popup->GetWindowRect(&popupRect);
        ::SetViewportOrgEx(memory, popupRect.left - rect.left, popupRect.top - rect.top, nullptr);
        ::SendMessageW(popup->GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    }
    ::SetViewportOrgEx(memory, 0, 0, nullptr);
    ::GdiFlush();
    WCHAR module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring folder(module);
    folder = folder.substr(0, folder.find_last_of(L'\\')) + L"\\..\\screenshots";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring path = folder + L"\\" + name;
    testsupport::WriteBitmapFile(path.c_str(), info.bmiHeader, bits);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}
