// The colour-table window: every swatch shows its table entry and the bars their gradients,
// read back through WM_PRINTCLIENT.
#include <gtest/gtest.h>
#include "CTKPColorManager.h"
#include "ColourTableView.h"
#include "MessagePump.h"
#include "WindowProbe.h"

TEST(ColourTableViewTest, SwatchesAndBarsShowTheTable)
{
    // A plain popup holds the view: a captioned top-level window takes Wine seconds to take down.
    HWND holder = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 700, 600, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(holder, SW_SHOWNOACTIVATE);
    HWND hwnd = ColourTableView::Create(holder, 0, 0);
    ASSERT_NE(nullptr, hwnd);
    testsupport::PumpMessages();
    testsupport::WindowProbe probe(hwnd);
    const CTKPColorManager& colours = ColorManagerInstance();
    for (int i = 0; i < CTKPColorManager::kTableSize; ++i) {
        const CRect swatch = ColourTableView::SwatchRect(i);
        EXPECT_EQ(colours.ColorByIndex(i), probe.Pixel(swatch.right - 2, swatch.bottom - 2)) << "entry " << i;
    }
    for (int row = 0; row < 10; ++row) {
        const CTKPPaintManagerColorGradient& gradient =
            row < 7 ? colours.SchemeGradient(row + 1) : colours.FixedGradient(row - 6);
        const CRect bar = ColourTableView::BarRect(row);
        const COLORREF left = probe.Pixel(bar.left, bar.top + 2);
        const COLORREF start = gradient.Start().Effective();
        EXPECT_NEAR(GetRValue(start), GetRValue(left), 4) << "bar " << row;
        EXPECT_NEAR(GetBValue(start), GetBValue(left), 4) << "bar " << row;
    }
    DestroyWindow(holder);
}
