// Renders the panel of the main frame's kind (special command group with links and icons, a
// details group with a bold title, texts and a hosted chart window) in several themes. With
// TKP_SCREENSHOT_DIR set, each rendering is also written there as a bitmap file to look at.
#include "TaskPanelTestSupport.h"
#include "ScreenCapture.h"
#include "CTKPImageManager.h"
#include "CTKPColorManager.h"
#include <memory>

using namespace taskpaneltest;

namespace {

// The panel (and its children) printed into a canvas, non-client area included.
using PanelPicture = std::unique_ptr<testsupport::DibCanvas>;

PanelPicture Print(HWND hwnd)
{
    RECT rect;
    ::GetWindowRect(hwnd, &rect);
    PanelPicture picture(new testsupport::DibCanvas(rect.right - rect.left, rect.bottom - rect.top, RGB(0, 0, 0)));
    testsupport::PrintWindowInto(*picture, hwnd);
    return picture;
}

// Two 16 x 16 icons: a green and an orange square with a dark frame, on magenta (transparent).
HBITMAP MakeIconStrip()
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 32, 16);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const COLORREF colours[] = {RGB(40, 160, 60), RGB(230, 140, 20)};
    RECT all = {0, 0, 32, 16};
    HBRUSH magenta = ::CreateSolidBrush(RGB(255, 0, 255));
    ::FillRect(dc, &all, magenta);
    ::DeleteObject(magenta);
    for (int i = 0; i < 2; ++i) {
        RECT frame = {i * 16 + 1, 1, i * 16 + 15, 15};
        HBRUSH dark = ::CreateSolidBrush(RGB(40, 40, 40));
        ::FillRect(dc, &frame, dark);
        ::DeleteObject(dark);
        RECT face = {i * 16 + 2, 2, i * 16 + 14, 14};
        HBRUSH fill = ::CreateSolidBrush(colours[i]);
        ::FillRect(dc, &face, fill);
        ::DeleteObject(fill);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

// A stand-in for the main frame's chart: a black frame around a blue bar, painted for WM_PAINT
// and WM_PRINTCLIENT alike.
LRESULT CALLBACK ChartProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto draw = [hwnd](HDC dc) {
        RECT rect;
        ::GetClientRect(hwnd, &rect);
        HBRUSH black = ::CreateSolidBrush(RGB(0, 0, 0));
        ::FillRect(dc, &rect, black);
        ::DeleteObject(black);
        ::InflateRect(&rect, -2, -2);
        HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
        ::FillRect(dc, &rect, white);
        ::DeleteObject(white);
        RECT bar = {rect.left + 4, rect.top + 4, rect.left + (rect.right - rect.left) * 2 / 3, rect.bottom - 4};
        HBRUSH blue = ::CreateSolidBrush(RGB(60, 90, 200));
        ::FillRect(dc, &bar, blue);
        ::DeleteObject(blue);
    };
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        draw(::BeginPaint(hwnd, &ps));
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == WM_PRINTCLIENT) {
        draw(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LPCWSTR RegisterChartClass()
{
    static const wchar_t name[] = L"TaskPanelTestChart";
    WNDCLASSW cls = {};
    cls.lpfnWndProc = ChartProc;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = name;
    ::RegisterClassW(&cls);
    return name;
}

class ScreenshotFixture : public PanelFixture {
protected:
    void Build()
    {
        CTKPImageManager* images = new CTKPImageManager();
        HBITMAP strip = MakeIconStrip();
        // Without an id list the icons take the ids 0 and 1, the link images of the items.
        images->SetIconsFromBitmap(strip, nullptr, 2, 16, 16);
        ::DeleteObject(strip);
        panel->SetImageManager(images);
        FillPanel();
        chart = ::CreateWindowExW(0, RegisterChartClass(), L"", WS_CHILD, 0, 0, 100, 50, panel->m_hWnd, nullptr,
                                  nullptr, nullptr);
        details->AddControlItem(chart);
        testsupport::PumpMessages();
    }

    PanelPicture Render(int theme, const wchar_t* name)
    {
        panel->SetTheme(theme);
        testsupport::PumpMessages();
        PanelPicture picture = Print(panel->m_hWnd);
        testsupport::WriteIfAsked(*picture, L"taskpanel_" + std::wstring(name) + L".bmp");
        return picture;
    }

    HWND chart = nullptr;
};

TEST_F(ScreenshotFixture, ThemesPaintTheirOwnFaces)
{
    Build();
    const struct {
        int theme;
        const wchar_t* name;
    } themes[] = {{tkpThemePlain, L"plain"},
                  {tkpThemeExplorer, L"explorer"},
                  {tkpThemeOffice2003, L"office2003"},
                  {tkpThemeToolbox, L"toolbox"}};
    for (const auto& t : themes) {
        PanelPicture picture = Render(t.theme, t.name);
        CTKPTaskPanelPaintManager* paint = panel->GetPaintManager();
        // The bottom-left corner is panel background.
        const COLORREF background = picture->Pixel(1, kHeight - 2);
        EXPECT_NE(background, RGB(0, 0, 0)) << t.name;
        // A link's icon is drawn where the layout put it.
        const CRect link = link1->GetHitTestRect();
        const CRect padding = paint->GetItemInnerPadding(link1);
        const CRect iconPadding = paint->GetItemIconPadding(link1);
        const COLORREF icon = picture->Pixel(link.left + padding.left + iconPadding.left + 8,
                                            link.top + padding.top + iconPadding.top + 8);
        EXPECT_EQ(RGB(40, 160, 60), icon) << t.name;
        // The hosted chart is printed at its item's place (its black frame).
        CRect chartRect;
        ::GetWindowRect(chart, &chartRect);
        panel->ScreenToClient(&chartRect);
        EXPECT_TRUE(::IsWindowVisible(chart)) << t.name;
        EXPECT_EQ(RGB(0, 0, 0), picture->Pixel(chartRect.left, chartRect.top + 10)) << t.name;
    }
}

TEST_F(ScreenshotFixture, ExplorerCaptionsUseTheSchemeColours)
{
    ColorManagerInstance().SetForcedLunaScheme(CTKPColorManager::kLunaBlue);
    Build();
    PanelPicture picture = Render(tkpThemeExplorer, L"explorer_blue");
    ColorManagerInstance().SetForcedLunaScheme(CTKPColorManager::kFollowSystem);
    // The special caption starts dark blue at its left; the normal one is white at its left.
    const CRect special = tasks->GetCaptionRect();
    const CRect normal = details->GetCaptionRect();
    EXPECT_EQ(RGB(0, 73, 181), picture->Pixel(special.left + 3, special.top + 3));
    EXPECT_EQ(RGB(255, 255, 255), picture->Pixel(normal.left + 3, normal.top + 3));
    // Rounded corners: the very corner pixel is the panel's background, not the caption.
    EXPECT_NE(RGB(0, 73, 181), picture->Pixel(special.left, special.top));
}

} // namespace

namespace {

TEST_F(ScreenshotFixture, ScrolledPanelPaintsItsContentShiftedUp)
{
    Build();
    for (int i = 0; i < 20; ++i)
        details->AddTextItem(L"Another line of details");
    panel->SetTheme(tkpThemeExplorer);
    ASSERT_TRUE(panel->IsScrollBarShown());
    const int shift = 50;
    PanelPicture top = Print(panel->m_hWnd);
    panel->SetScrollOffset(shift);
    ASSERT_EQ(shift, panel->GetScrollOffset());
    PanelPicture scrolled = Render(tkpThemeExplorer, L"explorer_scrolled");
    // Column through the captions and links, away from the scroll bar.
    int same = 0, rows = 0;
    for (int y = 0; y < 200; ++y, ++rows)
        same += scrolled->Pixel(40, y) == top->Pixel(40, y + shift) ? 1 : 0;
    EXPECT_EQ(rows, same);
}

} // namespace

namespace {

TEST_F(ScreenshotFixture, PaintedScreenMatchesThePrintedPicture)
{
    ColorManagerInstance().SetForcedLunaScheme(CTKPColorManager::kLunaBlue);
    Build();
    PanelPicture picture = Render(tkpThemeExplorer, L"explorer_blue_print");
    ColorManagerInstance().SetForcedLunaScheme(CTKPColorManager::kFollowSystem);
    ::SetWindowPos(host->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    panel->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testsupport::PumpMessages();
    const CRect caption = tasks->GetCaptionRect();
    const CRect link = link1->GetHitTestRect();
    const CPoint points[] = {CPoint(caption.left + 3, caption.top + 3), CPoint(caption.CenterPoint()),
                             CPoint(link.left + 10, link.top + 10), CPoint(5, kHeight - 5)};
    // The panel as the display shows it (its own WM_PAINT through the buffer DC).
    CRect onScreen;
    panel->GetClientRect(&onScreen);
    panel->ClientToScreen(&onScreen);
    testsupport::DibCanvas screen(onScreen.Width(), onScreen.Height());
    EXPECT_TRUE(testsupport::GrabSettledScreen(screen, onScreen));
    for (const CPoint& p : points)
        EXPECT_EQ(picture->Pixel(p.x, p.y), screen.Pixel(p.x, p.y)) << p.x << "," << p.y;
}

} // namespace
