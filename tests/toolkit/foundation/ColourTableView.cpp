/*
 * Draws the colour manager's table as a grid of swatches, each labelled with its index and hex
 * value, and below it ten gradient bars labelled G1 to G7 and F1 to F3. SwatchRect, BarRect and
 * Extent compute the layout from the class constants alone, so Draw, Create and the tests all
 * agree on where each item lies. WindowProc sends WM_PAINT through a CTKMemDC and WM_PRINTCLIENT
 * straight to Draw, so one routine serves both painting paths. Create registers the class and
 * sizes the window so that its client area equals Extent.
 */
#include "ColourTableView.h"
#include "CTKMemDC.h"
#include "CTKPColorManager.h"
#include "CTKPDrawHelpers.h"

namespace {
const wchar_t kClassName[] = L"TKColourTableView";
const int kMargin = 4;
// Rounds up, so a partly filled last row of swatches still gets its full height.
const int kRows = (CTKPColorManager::kTableSize + ColourTableView::kColumns - 1) / ColourTableView::kColumns;
}

// Example: index 10 is column 1, row 1, so x = 4 + 70 = 74 and y = 4 + 34 = 38, giving (74, 38,
// 142, 70). The -2 leaves a two-pixel gap between neighbours.
CRect ColourTableView::SwatchRect(int index)
{
    const int x = kMargin + (index % kColumns) * kSwatchWidth;
    const int y = kMargin + (index / kColumns) * kSwatchHeight;
    return CRect(x, y, x + kSwatchWidth - 2, y + kSwatchHeight - 2);
}

CRect ColourTableView::BarRect(int row)
{
    // The bars start three margins below the last swatch row. The 40 pixels at the left hold the
    // bar's label.
    const int top = kMargin * 3 + kRows * kSwatchHeight + row * kBarHeight;
    return CRect(kMargin + 40, top, kMargin + kColumns * kSwatchWidth - 2, top + kBarHeight - 2);
}

CSize ColourTableView::Extent()
{
    // Bar 9 is the lowest and widest item, so its corner plus a margin bounds the whole drawing.
    const CRect last = BarRect(9);
    return CSize(last.right + kMargin, last.bottom + kMargin);
}

void ColourTableView::Draw(CDC& dc)
{
    const CTKPColorManager& colours = ColorManagerInstance();
    const CSize extent = Extent();
    // Draw covers the whole extent itself, which is why WM_ERASEBKGND needs no default erase.
    dc.FillSolidRect(0, 0, extent.cx, extent.cy, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < CTKPColorManager::kTableSize; ++i) {
        const COLORREF colour = colours.ColorByIndex(i);
        CRect swatch = SwatchRect(i);
        dc.FillSolidRect(swatch, colour);
        // The weights 3, 6 and 1 add up to 10, so the sum runs from 0 to 2550, and 1275 is its
        // midpoint. Pure green gives 1530 and black text; pure red gives 765 and white text.
        const int brightness = GetRValue(colour) * 3 + GetGValue(colour) * 6 + GetBValue(colour);
        dc.SetTextColor(brightness > 1275 ? RGB(0, 0, 0) : RGB(255, 255, 255));
        CString label;
        // A COLORREF holds 0x00BBGGRR, so pure red is printed as 0000FF.
        label.Format(L"%d\n%06X", i, static_cast<unsigned>(colour));
        CRect text = swatch;
        text.DeflateRect(3, 1);
        dc.DrawText(label, text, DT_LEFT | DT_TOP | DT_NOPREFIX);
    }
    dc.SetTextColor(RGB(0, 0, 0));
    for (int row = 0; row < 10; ++row) {
        const CTKPPaintManagerColorGradient& gradient =
            row < 7 ? colours.SchemeGradient(row + 1) : colours.FixedGradient(row - 6);
        const CRect bar = BarRect(row);
        DrawHelpers().FillGradientSplit(&dc, bar, gradient, TRUE);
        CString label;
        label.Format(row < 7 ? L"G%d" : L"F%d", row < 7 ? row + 1 : row - 6);
        CRect text(kMargin, bar.top, bar.left, bar.bottom);
        dc.DrawText(label, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}

LRESULT CALLBACK ColourTableView::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC target = BeginPaint(hwnd, &ps);
        {
            CDC screen;
            screen.Attach(target);
            CRect client;
            GetClientRect(hwnd, &client);
            CTKMemDC memory(&screen, client);
            Draw(memory);
            // Detaching hands the paint HDC back so that EndPaint releases it, not the CDC
            // wrapper.
            screen.Detach();
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        CDC dc;
        // For WM_PRINTCLIENT, wParam carries the target HDC. It is drawn into directly, with no
        // buffer.
        dc.Attach(reinterpret_cast<HDC>(wParam));
        Draw(dc);
        dc.Detach();
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND ColourTableView::Create(HWND parent, int x, int y)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    // The return value is ignored: once the class exists, later calls fail, and Create goes on
    // with the existing class.
    RegisterClassW(&wc);
    const CSize extent = Extent();
    RECT frame = {0, 0, extent.cx, extent.cy};
    const DWORD style = parent ? WS_CHILD : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    // Grows the frame by the caption and borders so that the client area matches Extent exactly.
    AdjustWindowRect(&frame, style, FALSE);
    HWND hwnd = CreateWindowExW(0, kClassName, L"Toolkit colours", style, x, y, frame.right - frame.left,
                                frame.bottom - frame.top, parent, nullptr, wc.hInstance, nullptr);
    // Shown after creation: under Wine a window created visible costs seconds to take down.
    if (hwnd != nullptr)
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    return hwnd;
}
