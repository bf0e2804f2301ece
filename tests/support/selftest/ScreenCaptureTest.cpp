// The screen grab: what a shown window paints is what the grab reads, once the display holds
// still, and a paint made after the window was shown reaches the settled grab too.
#include "ScreenCapture.h"
#include "CFrameworkTestHost.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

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

} // namespace
