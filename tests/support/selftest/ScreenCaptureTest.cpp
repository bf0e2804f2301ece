// The screen grab: what a shown window paints is what the grab reads, once the display holds
// still, and a paint made after the window was shown reaches the settled grab too. A window's
// grab reads its surface in window or client coordinates, a printed window tree puts each child
// at its place, and a canvas written to a file keeps its pixels.
#include "ScreenCapture.h"
#include "CFrameworkTestHost.h"
#include "MessagePump.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using testsupport::DibCanvas;

namespace {

// A popup filled with one colour, its left half with another.
class TwoColourWindow : public testsupport::CFrameworkTestHost {
public:
    TwoColourWindow() : CFrameworkTestHost(60, 40, WS_POPUP | WS_VISIBLE) {}
    COLORREF left = RGB(10, 120, 200);
    COLORREF right = RGB(240, 200, 20);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND)
            return TRUE;
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(m_hWnd, &paint);
            const RECT leftHalf = {0, 0, 30, 40}, rightHalf = {30, 0, 60, 40};
            HBRUSH a = ::CreateSolidBrush(left), b = ::CreateSolidBrush(right);
            ::FillRect(dc, &leftHalf, a);
            ::FillRect(dc, &rightHalf, b);
            ::DeleteObject(a);
            ::DeleteObject(b);
            ::EndPaint(m_hWnd, &paint);
            return 0;
        }
        return CFrameworkTestHost::WindowProc(message, wParam, lParam);
    }
};

TEST(ScreenCaptureTest, TheSettledGrabShowsWhatTheWindowPainted)
{
    TwoColourWindow window;
    ::SetWindowPos(window.GetSafeHwnd(), HWND_TOPMOST, 100, 100, 60, 40, SWP_SHOWWINDOW);
    RECT rect;
    window.GetWindowRect(&rect);
    DibCanvas canvas(60, 40);
    ASSERT_TRUE(testsupport::GrabSettledScreen(canvas, rect));
    EXPECT_EQ(window.left, canvas.Pixel(5, 20));
    EXPECT_EQ(window.right, canvas.Pixel(55, 20));
    EXPECT_EQ(window.left, testsupport::ScreenPixel(window.GetSafeHwnd(), POINT{29, 39}));
    EXPECT_EQ(window.right, testsupport::ScreenPixel(window.GetSafeHwnd(), POINT{30, 0}));

    // A new paint: the settled grab waits for it to reach the display.
    window.left = RGB(90, 30, 60);
    window.Invalidate();
    ASSERT_TRUE(testsupport::GrabSettledScreen(canvas, rect));
    EXPECT_EQ(RGB(90, 30, 60), canvas.Pixel(5, 20));
    EXPECT_EQ(window.right, canvas.Pixel(55, 20));
}

// A child window of one colour, for WM_PAINT and WM_PRINTCLIENT alike.
const COLORREF kChildColour = RGB(30, 160, 90);

LRESULT CALLBACK SolidChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto fill = [hwnd](HDC dc) {
        RECT rect;
        ::GetClientRect(hwnd, &rect);
        HBRUSH brush = ::CreateSolidBrush(kChildColour);
        ::FillRect(dc, &rect, brush);
        ::DeleteObject(brush);
    };
    if (message == WM_ERASEBKGND)
        return TRUE;
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        fill(::BeginPaint(hwnd, &paint));
        ::EndPaint(hwnd, &paint);
        return 0;
    }
    if (message == WM_PRINTCLIENT) {
        fill(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateSolidChild(HWND parent, const RECT& place)
{
    static const wchar_t kClass[] = L"ScreenCaptureTestChild";
    WNDCLASSW cls = {};
    cls.lpfnWndProc = SolidChildProc;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = kClass;
    ::RegisterClassW(&cls);
    return ::CreateWindowExW(0, kClass, L"", WS_CHILD | WS_VISIBLE, place.left, place.top, place.right - place.left,
                             place.bottom - place.top, parent, nullptr, nullptr, nullptr);
}

// A bordered host (its client area inset from its window) with the solid child at (10, 10).
class HostWithChild : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::SetWindowPos(m_host.GetSafeHwnd(), HWND_TOPMOST, 50, 50, 80, 60, SWP_SHOWWINDOW);
        m_child = CreateSolidChild(m_host.GetSafeHwnd(), kChildPlace);
        m_host.UpdateWindow();
        ::UpdateWindow(m_child);
        testsupport::PumpMessages();
    }
    POINT ClientInWindow() const
    {
        RECT window;
        ::GetWindowRect(m_host.GetSafeHwnd(), &window);
        POINT origin = {0, 0};
        ::ClientToScreen(m_host.GetSafeHwnd(), &origin);
        return POINT{origin.x - window.left, origin.y - window.top};
    }

    const RECT kChildPlace = {10, 10, 30, 20};
    testsupport::CFrameworkTestHost m_host{80, 60, WS_POPUP | WS_BORDER | WS_VISIBLE};
    HWND m_child = nullptr;
};

TEST_F(HostWithChild, AWindowGrabReadsInWindowOrClientCoordinates)
{
    const POINT inset = ClientInWindow();
    ASSERT_GT(inset.x, 0) << "the host has a border";
    const testsupport::ScreenGrab window(m_host.GetSafeHwnd());
    const testsupport::ScreenGrab client(m_host.GetSafeHwnd(), testsupport::ScreenGrab::Area::Client);
    RECT clientRect;
    m_host.GetClientRect(&clientRect);
    EXPECT_EQ(clientRect.right, client.Canvas().Width());
    EXPECT_EQ(clientRect.bottom, client.Canvas().Height());
    const COLORREF host = ::GetSysColor(COLOR_WINDOW);
    for (const POINT& p : {POINT{10, 10}, POINT{29, 19}, POINT{9, 10}, POINT{10, 9}, POINT{40, 30}}) {
        const bool onChild = p.x >= kChildPlace.left && p.x < kChildPlace.right && p.y >= kChildPlace.top &&
                             p.y < kChildPlace.bottom;
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(onChild ? kChildColour : host, client.At(p));
        EXPECT_EQ(client.At(p), window.At(POINT{p.x + inset.x, p.y + inset.y}));
    }
    EXPECT_EQ(CLR_INVALID, client.At(POINT{clientRect.right, 0}));
}

TEST_F(HostWithChild, APrintedTreePutsEachChildAtItsPlace)
{
    testsupport::DibCanvas canvas(100, 80, RGB(0, 0, 0));
    // The caller's viewport origin stands for the host's client origin.
    ::SetViewportOrgEx(canvas.Hdc(), 5, 7, nullptr);
    testsupport::PrintWindowTree(canvas.Hdc(), m_host.GetSafeHwnd(), m_host.GetSafeHwnd());
    ::SetViewportOrgEx(canvas.Hdc(), 0, 0, nullptr);
    EXPECT_EQ(kChildColour, canvas.Pixel(5 + 10, 7 + 10));
    EXPECT_EQ(kChildColour, canvas.Pixel(5 + 29, 7 + 19));
    EXPECT_NE(kChildColour, canvas.Pixel(5 + 30, 7 + 19));
    EXPECT_NE(kChildColour, canvas.Pixel(5 + 9, 7 + 10));
    // A hidden child is left out.
    ::ShowWindow(m_child, SW_HIDE);
    testsupport::DibCanvas without(100, 80, RGB(0, 0, 0));
    testsupport::PrintWindowTree(without.Hdc(), m_host.GetSafeHwnd(), m_host.GetSafeHwnd());
    EXPECT_NE(kChildColour, without.Pixel(10, 10));
}

TEST(ScreenCaptureFileTest, AWrittenCanvasKeepsItsPixels)
{
    DibCanvas canvas(3, 2, RGB(10, 20, 30));
    ::SetPixel(canvas.Hdc(), 2, 0, RGB(200, 100, 50));
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"support_canvas.bmp";
    ASSERT_TRUE(testsupport::WriteCanvasFile(path.c_str(), canvas));
    std::vector<BYTE> file(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 3 * 2 * 4 + 1);
    FILE* in = _wfopen(path.c_str(), L"rb");
    ASSERT_NE(nullptr, in);
    const size_t read = fread(file.data(), 1, file.size(), in);
    fclose(in);
    ::DeleteFileW(path.c_str());
    ASSERT_EQ(file.size() - 1, read) << "the headers and six 32-bit pixels";
    const BYTE* pixels = file.data() + sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    // Top-down rows of blue, green, red, opaque: the top row's last pixel is the marked one.
    const BYTE marked[] = {50, 100, 200, 0xFF}, plain[] = {30, 20, 10, 0xFF};
    EXPECT_EQ(0, memcmp(pixels + 2 * 4, marked, 4));
    EXPECT_EQ(0, memcmp(pixels, plain, 4));
    EXPECT_EQ(0, memcmp(pixels + 5 * 4, plain, 4));
}

} // namespace
