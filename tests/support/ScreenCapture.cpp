#include "ScreenCapture.h"
#include "BitmapFile.h"
#include "MessagePump.h"

#include <vector>

namespace testsupport {

namespace {

bool SamePixels(const DibCanvas& a, const DibCanvas& b, int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

} // namespace

void GrabScreen(DibCanvas& canvas, const RECT& screenRect)
{
    HDC screen = ::GetDC(nullptr);
    ::BitBlt(canvas.Hdc(), 0, 0, screenRect.right - screenRect.left, screenRect.bottom - screenRect.top, screen,
             screenRect.left, screenRect.top, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    ::GdiFlush();
}

bool GrabSettledScreen(DibCanvas& canvas, const RECT& screenRect, DWORD timeoutMs)
{
    const int width = screenRect.right - screenRect.left;
    const int height = screenRect.bottom - screenRect.top;
    DibCanvas previous(width, height);
    bool first = true;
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
    const int width = screenRect.right - screenRect.left;
    const int height = screenRect.bottom - screenRect.top;
    DibCanvas canvas(width, height);
    if (settled)
        GrabSettledScreen(canvas, screenRect);
    else
        GrabScreen(canvas, screenRect);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> bits(static_cast<size_t>(width) * height);
    if (::GetDIBits(canvas.Hdc(), canvas.Bitmap(), 0, height, bits.data(), &info, DIB_RGB_COLORS) != height)
        return false;
    return WriteBitmapFile(path, info.bmiHeader, bits.data());
}

COLORREF ScreenPixel(HWND window, POINT client)
{
    ::ClientToScreen(window, &client);
    HDC screen = ::GetDC(nullptr);
    const COLORREF pixel = ::GetPixel(screen, client.x, client.y);
    ::ReleaseDC(nullptr, screen);
    return pixel;
}

} // namespace testsupport
