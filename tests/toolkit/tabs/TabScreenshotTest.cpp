/*
 * Draws tab rows into one in-memory canvas, one labelled row per appearance set or colour set, and
 * checks that each cell holds more than a plain fill. Each cell gets a fresh windowless tab
 * manager from DrawSample, and Label writes the row's name into the left column. Once every cell
 * is drawn, SaveCanvas shows the canvas in a topmost popup and waits until sampled screen pixels
 * match the canvas. It then hands a grab of that window to SaveIfAsked under the given file name.
 */
#include <gtest/gtest.h>
#include "DibCanvas.h"
#include "MessagePump.h"
#include "MoreThemesFixture.h"
#include "ScreenCapture.h"
#include "TabColourFixture.h"
#include "TabTestManager.h"

#include <memory>
#include <set>

using testsupport::DibCanvas;
using testsupport::ScreenGrab;

namespace {

// Four tabs, the last with a long caption, so the row shows captions of different widths.
const wchar_t* const kCaptions[] = {L"Disk 0", L"Partitions", L"Volumes", L"A longer caption"};
// The left column holds the labels, and every cell starts at this x.
const int kLabelWidth = 170;
// Space between cells and between rows; half of it sits above the first row.
const int kCellGap = 10;

// A tab row drawn into a rectangle of a canvas, with its second tab selected.
void DrawSample(DibCanvas& canvas, const CRect& rect, int appearance, int colour, int position)
{
    // A fresh manager per cell, laid out over rect; it is destroyed when the function returns,
    // after drawing into the canvas.
    TabTestManager tabs(rect);
    CTKPTabPaintManager* pm = tabs.GetPaintManager();
    pm->SetAppearance(appearance);
    // A negative colour keeps the paint manager's own colour set, so the appearance test passes
    // -1.
    if (colour >= 0)
        pm->SetColor(colour);
    pm->SetPosition(position);
    for (const wchar_t* caption : kCaptions)
        tabs.AddTabs({caption});
    // Index 1 selects the second tab, so the selected tab has a neighbour on each side.
    tabs.SetSelectedItem(tabs.GetItem(1));
    tabs.DrawControl(&canvas.Dc(), rect);
}

void Label(DibCanvas& canvas, int top, int height, const wchar_t* text)
{
    // The label is inset 4 pixels on each side within the label column and is centred vertically
    // in the row.
    CRect rect(4, top, kLabelWidth - 4, top + height);
    canvas.Dc().SetBkMode(TRANSPARENT);
    canvas.Dc().SetTextColor(RGB(0, 0, 0));
    canvas.Dc().DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

int DistinctColours(const DibCanvas& canvas, const CRect& rect)
{
    // Only every second pixel is read in each direction. A 330 by 70 cell reads 165 * 35 = 5775
    // pixels.
    std::set<COLORREF> colours;
    for (int y = rect.top; y < rect.bottom; y += 2) {
        for (int x = rect.left; x < rect.right; x += 2)
            colours.insert(canvas.Pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

// Shows the canvas in a popup at the screen's origin and saves what the screen shows.
void SaveCanvas(DibCanvas& canvas, const wchar_t* name)
{
    HWND window = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | SS_BITMAP, 0, 0,
                                    canvas.Width(), canvas.Height(), nullptr, nullptr, nullptr, nullptr);
    // A 24-bit copy: the static control would take a 32-bit bitmap with any alpha for a
    // transparent one.
    HDC screen = ::GetDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = canvas.Width();
    // A negative height makes a top-down DIB.
    info.bmiHeader.biHeight = -canvas.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP copy = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, copy);
    ::BitBlt(dc, 0, 0, canvas.Width(), canvas.Height(), canvas.Hdc(), 0, 0, SRCCOPY);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    ::SendMessageW(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(copy));
    ::SetWindowPos(window, HWND_TOPMOST, 0, 0, canvas.Width(), canvas.Height(), SWP_SHOWWINDOW);
    ::UpdateWindow(window);
    // The display shows the window a little later than it is painted.
    const bool shown = testsupport::PumpUntil([&] {
        const ScreenGrab grab(window);
        // The screen is checked on a grid of about 7 by 9 points. For the 850 by 800 appearance
        // canvas the steps are 114 and 94, giving y 5 to 689 and x 5 to 757.
        for (int y = 5; y < canvas.Height(); y += canvas.Height() / 7) {
            for (int x = 5; x < canvas.Width(); x += canvas.Width() / 9) {
                if (grab.At(CPoint(x, y)) != canvas.Pixel(x, y))
                    return false;
            }
        }
        return true;
    });
    EXPECT_TRUE(shown) << "the screen does not show the samples";
    ScreenGrab(window).SaveIfAsked(name);
    ::DestroyWindow(window);
    ::DeleteObject(copy);
}

// Every appearance set with its own colours, tabs on top and at the bottom: each sample draws
// more than a plain fill, and the picture is kept for review.
TEST(TabScreenshot, AppearanceSetsSideBySide)
{
    // One canvas row per code, 0 to 9, matching the 10 rows the canvas height allows.
    static const struct { int code; const wchar_t* name; } kSets[] = {
        {0, L"0 property page"}, {1, L"1 property page selected"}, {2, L"2 property page flat"},
        {3, L"3 property page 2003"}, {4, L"4 state buttons"}, {5, L"5 Visual Studio"}, {6, L"6 flat"},
        {7, L"7 Excel"}, {8, L"8 Visio"}, {9, L"9 Visual Studio 2005"},
    };
    const int cellWidth = 330, cellHeight = 70;
    // The canvas is 170 + 2 * 340 = 850 wide and 10 * 80 = 800 tall, with a white background.
    DibCanvas canvas(kLabelWidth + 2 * (cellWidth + kCellGap), 10 * (cellHeight + kCellGap), RGB(255, 255, 255));
    int top = kCellGap / 2;
    for (const auto& set : kSets) {
        Label(canvas, top, cellHeight, set.name);
        for (int column = 0; column < 2; ++column) {
            // Column 0 draws the tabs on top and column 1 draws them at the bottom, both in the
            // same row.
            const CRect rect(kLabelWidth + column * (cellWidth + kCellGap), top,
                             kLabelWidth + column * (cellWidth + kCellGap) + cellWidth, top + cellHeight);
            DrawSample(canvas, rect, set.code, -1,
                       column == 0 ? CTKPTabManager::kPositionTop : CTKPTabManager::kPositionBottom);
            // More than three distinct colours means the cell shows more than a background, an
            // edge and text.
            EXPECT_GT(DistinctColours(canvas, rect), 3) << "appearance " << set.code << " column " << column;
        }
        top += cellHeight + kCellGap;
    }
    SaveCanvas(canvas, L"tab-appearance-sets.bmp");
}

// Every colour set on three shapes, the Luna ones in each scheme.
TEST(TabScreenshot, ColourSetsSideBySide)
{
    // Entries without a fifth value get themeText false, so only the last row stores the theme
    // text.
    static const struct { int code; int scheme; BOOL lunaOff; const wchar_t* name; bool themeText; } kSets[] = {
        {1, CTKPColorManager::kLunaNone, FALSE, L"default"},
        {2, CTKPColorManager::kLunaNone, FALSE, L"Visual Studio"},
        {4, CTKPColorManager::kLunaBlue, FALSE, L"Office 2003 blue"},
        {4, CTKPColorManager::kLunaOlive, FALSE, L"Office 2003 olive"},
        {4, CTKPColorManager::kLunaSilver, FALSE, L"Office 2003 silver"},
        {4, CTKPColorManager::kLunaBlue, TRUE, L"Office 2003 no Luna"},
        {8, CTKPColorManager::kLunaNone, FALSE, L"Windows XP"},
        {16, CTKPColorManager::kLunaSilver, TRUE, L"Whidbey silver tint"},
        {32, CTKPColorManager::kLunaNone, FALSE, L"Office 2007"},
        {32, CTKPColorManager::kLunaNone, FALSE, L"Office 2007 text", true},
    };
    // The row count comes from the table, so adding a set grows the canvas.
    const int kRows = static_cast<int>(sizeof(kSets) / sizeof(kSets[0]));
    static const int kShapes[] = {CTKPTabPaintManager::kAppearancePropertyPage2003,
                                  CTKPTabPaintManager::kAppearanceStateButtons,
                                  CTKPTabPaintManager::kAppearancePropertyPage};
    const int cellWidth = 300, cellHeight = 60;
    // The canvas is 170 + 3 * 310 = 1100 wide and 10 * 70 = 700 tall.
    DibCanvas canvas(kLabelWidth + 3 * (cellWidth + kCellGap), kRows * (cellHeight + kCellGap), RGB(255, 255, 255));
    int top = kCellGap / 2;
    for (const auto& set : kSets) {
        // The forced scheme lives for one loop pass, so it covers exactly the three cells of this
        // row.
        ForcedLuna luna(set.scheme, set.lunaOff);
        // The pointer stays null for rows that do not need the theme text.
        std::unique_ptr<StoreOnThemeModule> store(set.themeText ? new StoreOnThemeModule() : nullptr);
        Label(canvas, top, cellHeight, set.name);
        for (int column = 0; column < 3; ++column) {
            const CRect rect(kLabelWidth + column * (cellWidth + kCellGap), top,
                             kLabelWidth + column * (cellWidth + kCellGap) + cellWidth, top + cellHeight);
            // The column picks the shape; every colour row draws its tabs on top.
            DrawSample(canvas, rect, kShapes[column], set.code, CTKPTabManager::kPositionTop);
            EXPECT_GT(DistinctColours(canvas, rect), 3) << set.code;
        }
        top += cellHeight + kCellGap;
    }
    SaveCanvas(canvas, L"tab-colour-sets.bmp");
}

} // namespace
