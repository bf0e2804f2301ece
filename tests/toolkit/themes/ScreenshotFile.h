#pragma once
// Screenshots of the theme tests: the screen under a rectangle into a canvas, and the canvas as a
// BMP file in build/screenshots for review.
#include "BitmapFile.h"
#include "DibCanvas.h"
#include <string>
#include <vector>

namespace themeshots {

// Writes a canvas as a 32-bit top-down BMP file.
inline bool SaveBitmap(const testsupport::DibCanvas& canvas, const std::wstring& path)
{
    const int width = canvas.Width(), height = canvas.Height();
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = -height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    std::vector<BYTE> bits(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF pixel = canvas.Pixel(x, y);
            BYTE* out = &bits[static_cast<size_t>((y * width + x) * 4)];
            out[0] = GetBValue(pixel);
            out[1] = GetGValue(pixel);
            out[2] = GetRValue(pixel);
            out[3] = 0xFF;
        }
    }
    return testsupport::WriteBitmapFile(path.c_str(), info, bits.data());
}

// build/screenshots, next to the test program's folder (made when missing).
inline std::wstring Folder()
{
    WCHAR module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring folder(module);
    folder = folder.substr(0, folder.find_last_of(L'\\'));
    folder += L"\\..\\screenshots";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// The screen under a rectangle (screen coordinates), copied into the canvas.
inline void GrabScreen(testsupport::DibCanvas& canvas, const CRect& rect)
{
    HDC screen = ::GetDC(nullptr);
    ::BitBlt(canvas.Hdc(), 0, 0, rect.Width(), rect.Height(), screen, rect.left, rect.top, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
}

}  // namespace themeshots
