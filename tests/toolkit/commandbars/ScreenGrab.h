#pragma once
#include <cstdio>
#include <cstdlib>
#include "Framework.h"
#include "BitmapFile.h"

// What the window shows, non-client area included.
class ScreenGrab {
public:
    explicit ScreenGrab(HWND windowHandle)
    {
        ::GetWindowRect(windowHandle, &m_rect);
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = m_rect.Width();
        info.bmiHeader.biHeight = -m_rect.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = ::SelectObject(m_dc, m_bitmap);
        ::ReleaseDC(nullptr, screen);
        // The window's own DC reads what the window (and its children) painted; the screen DC
        // reads the X server, which Wine fills only as it flushes its window surfaces.
        HDC window = ::GetWindowDC(windowHandle);
        ::BitBlt(m_dc, 0, 0, m_rect.Width(), m_rect.Height(), window, 0, 0, SRCCOPY);
        ::ReleaseDC(windowHandle, window);
    }
    ~ScreenGrab()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    // Window-relative point; colour as COLORREF.
    COLORREF At(CPoint point) const
    {
        const DWORD pixel = m_bits[point.y * m_rect.Width() + point.x];
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
    // Saved when the run asks for screenshots (TKP_SCREENSHOT_DIR). Under Wine the pixels a
    // process reads back lack text and controls; with TKP_SCREENSHOT_X11 set, the picture is
    // asked of the X server instead: "<name>.req" holds the screen rectangle, and the caller's
    // capture script takes the picture and deletes the request (waited for up to 10 seconds).
    void SaveIfAsked(LPCWSTR name) const
    {
        const wchar_t* folder = _wgetenv(L"TKP_SCREENSHOT_DIR");
        if (folder == nullptr)
            return;
        if (_wgetenv(L"TKP_SCREENSHOT_X11") != nullptr) {
            RequestFromX(CString(folder) + L"\\" + name + L".req");
            return;
        }
        const CString path = CString(folder) + L"\\" + name;
        BITMAPINFOHEADER header = {};
        header.biSize = sizeof(header);
        header.biWidth = m_rect.Width();
        header.biHeight = -m_rect.Height();
        header.biPlanes = 1;
        header.biBitCount = 32;
        testsupport::WriteBitmapFile(static_cast<LPCWSTR>(path), header, m_bits);
    }

private:
    void RequestFromX(const CString& request) const
    {
        char geometry[64] = {};
        const int length = std::snprintf(geometry, sizeof(geometry), "%dx%d+%d+%d\n", m_rect.Width(), m_rect.Height(),
                                         static_cast<int>(m_rect.left), static_cast<int>(m_rect.top));
        HANDLE out = ::CreateFileW(request, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ::WriteFile(out, geometry, static_cast<DWORD>(length), &written, nullptr);
        ::CloseHandle(out);
        const DWORD kWaitMs = 10000;
        const DWORD start = ::GetTickCount();
        MSG peeked;
        while (::GetFileAttributesW(request) != INVALID_FILE_ATTRIBUTES && ::GetTickCount() - start < kWaitMs) {
            ::PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE);   // lets Wine show what was painted
            ::Sleep(50);
        }
    }

    CRect m_rect;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};
