/*
 * Checks the dialog skin's drawing by painting into off-screen canvases and reading back pixels,
 * brushes and DC state: its two fonts, the background bitmap erased either stretched or unscaled,
 * the pattern brush that appears only once the theme probe answers themed, its control-colour
 * answers for the standard and plain forms, and its frame colours. Each SkinTest holds a
 * ScriptedTheme, so flipping m_theme.themed between calls decides what the skin sees as the theme.
 * The resource library must be loaded before any bitmap size or pixel is read from its module.
 */
#include "CDialogSkin.h"
#include "CDialogThemeProbe.h"
#include "CFrameworkTestHost.h"
#include "CTKPColorManager.h"
#include "DialogsTestSupport.h"
#include "DibCanvas.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>

using testsupport::DibCanvas;

namespace {

// Answers as the test says while it lives.
class ScriptedTheme : public CDialogThemeProbe
{
public:
    // Returns whatever the test last stored, so a test can change the answer between two calls on
    // the same skin.
    BOOL IsThemed() override { return themed; }
    // Starts FALSE, so a newly made skin meets an unthemed system until a test sets this.
    BOOL themed = FALSE;

private:
    // Declared after themed, so the flag is already initialised when this member is built and the
    // object starts answering.
    Scoped m_installed{*this};
};

class SkinTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Stops the test at once if the library did not load, since every bitmap lookup below
        // reads from this module.
        ASSERT_NE(nullptr, m_resources.Module());
    }

    dialogtests::ResourceLibraryScope m_resources;
    ScriptedTheme m_theme;
};

} // namespace

TEST_F(SkinTest, FontsAreTheFixedPairOfTheDialogs)
{
    CDialogSkin skin;
    LOGFONTW normal{};
    LOGFONTW bold{};
    ASSERT_TRUE(skin.NormalFont().GetLogFont(&normal));
    ASSERT_TRUE(skin.BoldFont().GetLogFont(&bold));
    // A negative height is a character height in logical units rather than a cell height.
    EXPECT_EQ(-14, normal.lfHeight);
    EXPECT_EQ(FW_NORMAL, normal.lfWeight);
    EXPECT_EQ(FW_BOLD, bold.lfWeight);
    EXPECT_EQ(OUT_DEVICE_PRECIS, normal.lfOutPrecision);
    EXPECT_EQ(FIXED_PITCH | FF_MODERN, normal.lfPitchAndFamily);
    // Both fonts carry the same face; the only difference the test requires between them is the
    // weight.
    EXPECT_STREQ(L"\x5B8B\x4F53", normal.lfFaceName);
    EXPECT_STREQ(L"\x5B8B\x4F53", bold.lfFaceName);
}

TEST_F(SkinTest, BackgroundBitmapIsStretchedOverTheClientArea)
{
    const SIZE size = dialogtests::BitmapSize(m_resources.Module(), IDB_DIALOG_BACK);
    ASSERT_GT(size.cx, 1);
    // Ten times the bitmap: every bitmap pixel becomes a 10 x 10 block.
    testsupport::CFrameworkTestHost host(size.cx * 10 + 50, size.cy * 10 + 50);
    // The host is first made 50 pixels larger than needed, then the window is resized by the
    // measured border difference. For example, with a 30 x 20 bitmap whose 350 x 250 window gives
    // a 334 x 216 client, the window becomes 316 x 234 and the client 300 x 200.
    CRect client;
    ::GetClientRect(host.m_hWnd, &client);
    ::SetWindowPos(host.m_hWnd, nullptr, 0, 0, size.cx * 10 + (size.cx * 10 + 50 - client.Width()),
                   size.cy * 10 + (size.cy * 10 + 50 - client.Height()), SWP_NOMOVE | SWP_NOZORDER);
    ::GetClientRect(host.m_hWnd, &client);
    ASSERT_EQ(size.cx * 10, client.Width());
    ASSERT_EQ(size.cy * 10, client.Height());

    CDialogSkin skin;
    DibCanvas canvas(client.Width(), client.Height());
    // A marker colour, so any pixel the erase does not paint keeps it and fails the comparison.
    canvas.Fill(RGB(1, 2, 3));
    EXPECT_TRUE(skin.EraseStretched(host, canvas.Dc()));
    // Corners and inner points of the bitmap; each is read at the middle of its 10 x 10 block, so
    // the result does not depend on which side of a block edge the scaling puts a boundary pixel.
    const struct { int bx, by; } kProbes[] = {{0, 0}, {size.cx - 1, size.cy - 1}, {size.cx / 2, size.cy / 3}, {3, size.cy - 2}};
    for (const auto& probe : kProbes) {
        const COLORREF expected = dialogtests::BitmapPixel(m_resources.Module(), 292, probe.bx, probe.by);
        EXPECT_EQ(expected, canvas.Pixel(probe.bx * 10 + 5, probe.by * 10 + 5)) << probe.bx << "," << probe.by;
    }
}

TEST_F(SkinTest, UnscaledBitmapIsClippedAndLeavesTheRestInColourFifteen)
{
    const SIZE size = dialogtests::BitmapSize(m_resources.Module(), IDB_DEFRAGMENT_BACK);
    ASSERT_GT(size.cx, 20);
    const COLORREF colour15 = ColorManagerInstance().ColorByIndex(15);
    struct Row
    {
        int cx;
        int cy;
    };
    // One host is larger than the bitmap, to show the uncovered margin, and one is half its size,
    // to show clipping.
    const Row rows[] = {{size.cx + 40, size.cy + 30}, {size.cx / 2, size.cy / 2}};
    for (const Row& row : rows) {
        testsupport::CFrameworkTestHost host(row.cx, row.cy);
        CRect client;
        ::GetClientRect(host.m_hWnd, &client);
        CDialogSkin skin(IDB_DEFRAGMENT_BACK);
        DibCanvas canvas(client.Width(), client.Height());
        canvas.Fill(RGB(1, 2, 3));
        EXPECT_TRUE(skin.EraseUnscaled(host, canvas.Dc()));
        // Not scaled: the pixel at the client's last row and column is the bitmap's own.
        const int x = (client.Width() < size.cx ? client.Width() : size.cx) - 1;
        const int y = (client.Height() < size.cy ? client.Height() : size.cy) - 1;
        EXPECT_EQ(dialogtests::BitmapPixel(m_resources.Module(), 305, x, y), canvas.Pixel(x, y));
        EXPECT_EQ(dialogtests::BitmapPixel(m_resources.Module(), 305, x / 2, y / 3), canvas.Pixel(x / 2, y / 3));
        // Only when the client is wider than the bitmap; points just past the bitmap's right and
        // bottom edges must then hold colour 15, not the marker.
        if (client.Width() > size.cx) {
            EXPECT_EQ(colour15, canvas.Pixel(size.cx + 5, 3));
            EXPECT_EQ(colour15, canvas.Pixel(3, size.cy + 5));
        }
    }
}

TEST_F(SkinTest, PatternBrushExistsOnlyOnceThemedAndStaysThemed)
{
    CDialogSkin skin;
    // Before any themed answer there is no brush at all, and the flag reads 0.
    EXPECT_EQ(nullptr, skin.UpdateBackgroundBrush());
    EXPECT_EQ(0, skin.IsThemed());
    m_theme.themed = TRUE;
    HBRUSH first = skin.UpdateBackgroundBrush();
    EXPECT_NE(nullptr, first);
    // A real GDI brush object, not just a non-null value.
    EXPECT_EQ(OBJ_BRUSH, GetObjectType(first));
    // The flag is never cleared: a later probe that says "unthemed" still renews the brush.
    m_theme.themed = FALSE;
    HBRUSH second = skin.UpdateBackgroundBrush();
    EXPECT_NE(nullptr, second);
    EXPECT_EQ(1, skin.IsThemed());
    // BackgroundBrush hands out the brush made by the latest update.
    EXPECT_EQ(skin.BackgroundBrush(), second);
}

TEST_F(SkinTest, ControlColoursOfTheStandardAndPlainForms)
{
    testsupport::CFrameworkTestHost host(300, 200);
    HWND title = CreateWindowW(L"STATIC", L"Title", WS_CHILD | WS_VISIBLE, 10, 20, 100, 16, host.m_hWnd,
                               nullptr, nullptr, nullptr);
    HWND text = CreateWindowW(L"STATIC", L"Text", WS_CHILD | WS_VISIBLE, 30, 50, 100, 16, host.m_hWnd, nullptr,
                              nullptr, nullptr);
    HWND edit = CreateWindowW(L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_READONLY, 30, 80, 100, 16, host.m_hWnd,
                              nullptr, nullptr, nullptr);
    CDialogSkin skin;
    DibCanvas canvas(20, 20);
    HBRUSH brush = nullptr;
    const HBRUSH nullBrush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));

    // Unthemed: transparent text over the null brush; the title in white.
    skin.UpdateBackgroundBrush();
    SetTextColor(canvas.Hdc(), RGB(0, 0, 0));
    // The fifth argument names the title control; here it is also the control asked about, so its
    // text turns white.
    ASSERT_TRUE(skin.CtlColorStandard(host, canvas.Dc(), CWnd::FromHandle(title), CTLCOLOR_STATIC, title, brush));
    EXPECT_EQ(nullBrush, brush);
    EXPECT_EQ(RGB(255, 255, 255), GetTextColor(canvas.Hdc()));
    EXPECT_EQ(TRANSPARENT, GetBkMode(canvas.Hdc()));

    // Themed: the pattern brush, lined up with the dialog background.
    m_theme.themed = TRUE;
    skin.UpdateBackgroundBrush();
    SetTextColor(canvas.Hdc(), RGB(0, 0, 0));
    SetBkMode(canvas.Hdc(), OPAQUE);
    // A control other than the title keeps the text colour the DC already had and gets a
    // transparent background.
    ASSERT_TRUE(skin.CtlColorStandard(host, canvas.Dc(), CWnd::FromHandle(text), CTLCOLOR_BTN, title, brush));
    EXPECT_EQ(skin.BackgroundBrush(), brush);
    EXPECT_EQ(RGB(0, 0, 0), GetTextColor(canvas.Hdc()));
    EXPECT_EQ(TRANSPARENT, GetBkMode(canvas.Hdc()));
    POINT origin{};
    GetBrushOrgEx(canvas.Hdc(), &origin);
    // The brush origin is the negative of the text control's position (30, 50), so pixel (0, 0) of
    // the control shows the pattern as it lies at (30, 50) of the dialog.
    EXPECT_EQ(-30, origin.x);
    EXPECT_EQ(-50, origin.y);

    // Other kinds are left to the frame work.
    EXPECT_FALSE(skin.CtlColorStandard(host, canvas.Dc(), CWnd::FromHandle(edit), CTLCOLOR_EDIT, title, brush));

    // Plain form: never the pattern brush; edit controls white.
    ASSERT_TRUE(skin.CtlColorPlain(canvas.Dc(), CWnd::FromHandle(edit), CTLCOLOR_STATIC, title, brush));
    // In the plain form an edit control gets the white stock brush and white background colour,
    // even when it is reported as CTLCOLOR_STATIC.
    EXPECT_EQ(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), brush);
    EXPECT_EQ(RGB(255, 255, 255), GetBkColor(canvas.Hdc()));
    ASSERT_TRUE(skin.CtlColorPlain(canvas.Dc(), CWnd::FromHandle(text), CTLCOLOR_STATIC, title, brush));
    // Other static controls in the plain form get the null brush.
    EXPECT_EQ(nullBrush, brush);
}

TEST_F(SkinTest, FrameColoursFollowTheTheme)
{
    CTKPColorManager& colours = ColorManagerInstance();
    COLORREF topLeft = 0;
    COLORREF bottomRight = 0;
    // The first argument picks the pair: 0 gives two different edge colours, 2 the same colour for
    // both edges.
    CDialogSkin::GetFrameColors(0, topLeft, bottomRight);
    EXPECT_EQ(colours.ColorByIndex(16), topLeft);
    EXPECT_EQ(colours.ColorByIndex(20), bottomRight);
    CDialogSkin::GetFrameColors(2, topLeft, bottomRight);
    EXPECT_EQ(colours.ColorByIndex(54), topLeft);
    EXPECT_EQ(colours.ColorByIndex(54), bottomRight);

    DibCanvas canvas(40, 30);
    canvas.Fill(RGB(1, 2, 3));
    CDialogSkin::DrawFrame(canvas.Dc(), CRect(0, 0, 40, 30));
    // Drawn without an index, the frame uses the pair that index 0 gives: the left edge in the
    // top-left colour, the right edge in the bottom-right colour, and the inside left as it was.
    EXPECT_EQ(colours.ColorByIndex(16), canvas.Pixel(0, 10));
    EXPECT_EQ(colours.ColorByIndex(20), canvas.Pixel(39, 10));
    EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(20, 15));
}
