// The text helpers of the window probes: a window's whole text, and the height a text needs at a
// control's width in its font, one line height for each line it breaks into.
#include "WindowProbe.h"

#include <gtest/gtest.h>
#include <string>

using namespace testsupport;

namespace {

std::wstring Repeated(const std::wstring& piece, int times)
{
    std::wstring text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

TEST(WindowTextTest, ReadsTheWholeTextAndMeasuresItsLinesAtTheControlsWidth)
{
    HWND control = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | SS_LEFT | SS_NOPREFIX, 0, 0, 120, 40, nullptr, nullptr,
                                   nullptr, nullptr);
    ASSERT_NE(nullptr, control);
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    HDC dc = GetDC(control);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    const int line = metrics.tmHeight;

    struct Row {
        const char* name;
        std::wstring text;
        int lines;
    };
    const Row rows[] = {
        {"one short line", L"Scratch (T)", 1},
        {"three lines", L"one\ntwo\nthree", 3},
        {"an empty line between two", L"one\n\ntwo", 3},
        {"words broken at the width", std::wstring(12, L'x') + L" " + std::wstring(12, L'y'), 2},
        {"more text than one read of 512 characters", L"z" + Repeated(L"\nz", 599), 600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetWindowTextW(control, row.text.c_str());
        EXPECT_EQ(row.text, WindowTextOf(control));
        EXPECT_EQ(row.lines * line, TextHeightIn(control, row.text));
    }
    DestroyWindow(control);
}
