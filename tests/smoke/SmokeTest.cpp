// The test bed itself: a real window under Wine and Xvfb paints, and the pixels read back.
#include <gtest/gtest.h>
#include <windows.h>
#include <cwchar>
#include "MessagePump.h"
#include "WindowProbe.h"

namespace {

const COLORREF kPaintColour = RGB(200, 30, 60);

void PaintClient(HWND hwnd, HDC dc)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH brush = CreateSolidBrush(kPaintColour);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

LRESULT CALLBACK SmokeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        PaintClient(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintClient(hwnd, reinterpret_cast<HDC>(wp));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

HWND CreateSmokeWindow()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = SmokeProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SmokeTestWindow";
    RegisterClassW(&wc);
    return CreateWindowExW(0, L"SmokeTestWindow", L"smoke", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           10, 10, 200, 120, nullptr, nullptr, wc.hInstance, nullptr);
}

} // namespace

TEST(SmokeTest, WideFormattingUsesMsvcrtSemantics)
{
    // Frame-work string formatting relies on %s meaning a wide string in wide functions.
    wchar_t buffer[32];
    _snwprintf(buffer, 32, L"%s|%I64d", L"wide", static_cast<long long>(1) << 40);
    EXPECT_STREQ(L"wide|1099511627776", buffer);
}

TEST(SmokeTest, WindowPaintsAndPixelsReadBack)
{
    HWND hwnd = CreateSmokeWindow();
    ASSERT_NE(nullptr, hwnd);
    UpdateWindow(hwnd);
    testsupport::PumpMessages();

    testsupport::WindowProbe probe(hwnd);
    ASSERT_GT(probe.Width(), 0);
    EXPECT_EQ(kPaintColour, probe.Pixel(probe.Width() / 2, probe.Height() / 2));
    EXPECT_EQ(CLR_INVALID, probe.Pixel(probe.Width(), 0));

    // The screen shows the same colour once the window has painted.
    HDC dc = GetDC(hwnd);
    const COLORREF onScreen = GetPixel(dc, 5, 5);
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(kPaintColour, onScreen);
    DestroyWindow(hwnd);
}
