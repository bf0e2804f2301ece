/*
 * Checks the Office 2007 paint theme against its Office 2003 base and against the shipped theme
 * text: the colour table, gradients, frame and caption colours, caption glyph pictures, the frame
 * region, the skinned frame, caption text, workspace, status bar, gallery painter, caption font
 * and the theme factory. Each test picks where theme data comes from with a StoreOn object that
 * lives for the whole test, builds a theme, and calls RefreshMetrics before it reads colours or
 * draws. Drawing goes into a DibCanvas, and results are read back pixel by pixel. After
 * GiveUniqueColours, Entry(i) and EntryOf(pixel) let a pixel be traced back to the table entry
 * that painted it.
 */
#include <gtest/gtest.h>
#include "AfxFrameIds.h"
#include "CTKPControlGalleryOffice2007Theme.h"
#include "CTKPOffice2007FrameSite.h"
#include "CTKPOffice2007Image.h"
#include "CTKPOffice2007Images.h"
#include "CTKPOffice2007Theme.h"
#include "CTKPNativeXPTheme.h"
#include "CTKPWhidbeyTheme.h"
#include "MoreThemesFixture.h"
#include "ScreenCapture.h"
#include "ThemeFixture.h"
#include "TKWindowHelpers.h"

using TKPPaintThemes::CTKPControlGalleryOffice2007Theme;
using TKPPaintThemes::CTKPOffice2003Theme;
using TKPPaintThemes::CTKPOffice2007FrameSite;
using TKPPaintThemes::CTKPOffice2007Theme;

namespace {

// A frame site over a plain window, with the status bar, border and state a test gives it.
class TestFrameSite : public CTKPOffice2007FrameSite {
public:
    // The site only borrows the window; each test that creates one destroys it itself.
    explicit TestFrameSite(CWnd* window) : m_window(window) {}
    CWnd* GetSite() const override { return m_window; }
    int GetStatusBarHeight() const override { return statusBarHeight; }
    int GetFrameBorder() const override { return border; }
    BOOL IsFrameActive() const override { return active; }
    BOOL IsCaptionDrawn() const override { return TRUE; }
    int GetCaptionButtonCount() const override { return static_cast<int>(buttons.size()); }
    // The index must be below GetCaptionButtonCount; buttons is indexed with no bounds check.
    CaptionButton GetCaptionButton(int index) const override { return buttons[static_cast<size_t>(index)]; }

    // Public fields that tests change between calls; the defaults are no status bar, a 4-pixel
    // border and an active frame.
    int statusBarHeight = 0;
    int border = 4;
    BOOL active = TRUE;
    std::vector<CaptionButton> buttons;

private:
    CWnd* m_window;
};

// Only the effective start and end colours are compared, not the factor, so two gradients with
// different blending still count as the same.
BOOL SameGradient(const CTKPPaintManagerColorGradient& a, const CTKPPaintManagerColorGradient& b)
{
    return a.Start().Effective() == b.Start().Effective() && a.End().Effective() == b.End().Effective();
}

// With no theme text every colour, gradient and flag must come through unchanged from the Office
// 2003 base.
TEST(Office2007ThemeTest, WithoutThemeTextEveryColourStaysAsOffice2003LeftIt)
{
    StoreOnThisProgram plain;
    // If theme text were loaded, the comparisons below would measure that text instead of the
    // fallback.
    ASSERT_FALSE(GetOffice2007Images()->IsThemeIniLoaded());
    CTKPOffice2007Theme theme;
    CTKPOffice2003Theme office2003;
    // Both themes build their colours in RefreshMetrics, so neither table can be read before it
    // runs.
    theme.RefreshMetrics();
    office2003.RefreshMetrics();
    // The bound is inclusive, so the last colour index is compared too; the failing index is
    // streamed out.
    for (int i = 0; i <= CTKPPaintManager::kLastColorIndex; ++i)
        EXPECT_EQ(office2003.GetColor(i), theme.GetColor(i)) << i;
    EXPECT_TRUE(SameGradient(office2003.ToolbarGradient(), theme.ToolbarGradient()));
    EXPECT_TRUE(SameGradient(office2003.DockGradient(), theme.DockGradient()));
    EXPECT_TRUE(SameGradient(office2003.HotGradient(), theme.HotGradient()));
    EXPECT_EQ(office2003.IsLuna(), theme.IsLuna());
    EXPECT_EQ(office2003.GetDefaultTextColor(), theme.GetDefaultTextColor());
    // Even without pictures the theme still reports its own id, 5, and not its base theme's id.
    EXPECT_EQ(5, theme.BaseTheme());
    // Every picture is missing: drawing them leaves the canvas alone.
    DibCanvas canvas(40, 40);
    theme.DrawFrameCaptionButton(&canvas.Dc(), CRect(0, 0, 20, 20), SC_CLOSE, TRUE, TRUE, TRUE);
    theme.GetGalleryPaintManager()->DrawPopupScrollBar(&canvas.Dc(), CRect(0, 0, 15, 40), 0, 0, TRUE, TRUE, TRUE);
    // 40 × 40 = 1600, so every pixel still holds the default fill: neither call painted anything,
    // inside or outside the rectangles it was given.
    EXPECT_EQ(1600, canvas.Count(CRect(0, 0, 40, 40), DibCanvas::kDefaultFill));
}

TEST(Office2007ThemeTest, ThemeTextColoursReachTheTable)
{
    StoreOnThemeModule module;
    CTKPOffice2007Theme theme;
    theme.RefreshMetrics();
    // With theme text IsLuna is true, while the first test only requires it to match Office 2003.
    EXPECT_TRUE(theme.IsLuna());
    const struct {
        int index;
        COLORREF colour;
    } entries[] = {
        {43, RGB(134, 134, 134)},  // MenuPopupBorder
        {41, RGB(246, 246, 246)},  // the menu colour set after it
        {58, RGB(141, 141, 141)}, {60, RGB(141, 141, 141)}, {35, RGB(141, 141, 141)},   // the three frame presets
        {31, RGB(255, 231, 162)},  // HighlightSelected
        {32, RGB(255, 189, 105)},  // HighlightSelectedBorder
        {33, RGB(251, 140, 60)},   // HighlightPressed
        {36, RGB(255, 171, 63)},   // HighlightChecked
        {30, RGB(200, 221, 248)},  // ToolbarFace
        {39, RGB(154, 198, 255)},  // ToolbarSeparator
        {COLOR_APPWORKSPACE, RGB(101, 147, 207)},
    };
    // Each index is streamed on failure so a wrong entry can be found in the table.
    for (const auto& entry : entries)
        EXPECT_EQ(entry.colour, theme.GetColor(entry.index)) << entry.index;
    EXPECT_EQ(RGB(227, 239, 255), theme.ToolbarGradient().Start().Effective());
    EXPECT_EQ(RGB(173, 209, 255), theme.ToolbarGradient().End().Effective());
    // Besides the start and end colours, the text also sets how the gradients blend: 0.75 for the
    // toolbar and 0.5 for hot items.
    EXPECT_FLOAT_EQ(0.75f, theme.ToolbarGradient().Factor());
    EXPECT_FLOAT_EQ(0.5f, theme.HotGradient().Factor());
    EXPECT_EQ(RGB(255, 244, 204), theme.HotGradient().Start().Effective());
    // The second argument counts columns in from the outer edge, as the skinned frame test reads
    // them at x = column and x = w - 1 - column.
    EXPECT_EQ(RGB(59, 90, 130), theme.GetFrameBorderColor(TRUE, 0));
    EXPECT_EQ(RGB(226, 234, 245), theme.GetFrameBorderColor(FALSE, 3));
    EXPECT_EQ(RGB(21, 66, 139), theme.GetCaptionTextColor(TRUE));
    EXPECT_EQ(RGB(128, 128, 128), theme.GetCaptionTextColor(FALSE));
    EXPECT_EQ(RGB(86, 125, 176), theme.GetStatusBarShadowColor());
    EXPECT_EQ(RGB(21, 66, 139), theme.GetDefaultTextColor());   // StatusBarText: the panes' text
    EXPECT_EQ(RGB(110, 150, 210), theme.GetWorkspaceColor(2));
    // Only lower bounds are checked, so the exact caption heights are left open.
    EXPECT_GE(theme.GetCaptionHeight(), 17);
    EXPECT_GE(theme.GetSmallCaptionHeight(), 18);
}

TEST(Office2007ThemeTest, MenuBarTextOnlyForAnEnabledItemInNoOtherState)
{
    StoreOnThemeModule module;
    CTKPOffice2007Theme theme;
    theme.RefreshMetrics();
    // The first case is an enabled item with no other state; only there does the theme give the
    // status-bar text colour instead of its base colour.
    EXPECT_EQ(RGB(21, 66, 139), theme.GetRectangleTextColor(0, 0, 1, 0, FALSE, 0, 0));
    // The qualified call skips virtual dispatch and gives the Office 2003 result to compare with.
    EXPECT_NE(RGB(21, 66, 139), theme.CTKPOffice2003Theme::GetRectangleTextColor(0, 0, 1, 0, FALSE, 0, 0));
    const struct {
        int selected, pressed, enabled, checked;
        BOOL popuped;
        int type, position;
    } others[] = {
        {1, 0, 1, 0, FALSE, 0, 0}, {0, 1, 1, 0, FALSE, 0, 0}, {0, 0, 1, 1, FALSE, 0, 0}, {0, 0, 1, 0, TRUE, 0, 0},
        {0, 0, 0, 0, FALSE, 0, 0}, {0, 0, 1, 0, FALSE, 2, 5}, {0, 0, 1, 0, FALSE, 1, 0}, {0, 0, 1, 0, FALSE, 0, 2},
    };
    // Each row changes the enabled-only case in one field, or in type and position together, and
    // each must fall back to the base colour.
    for (const auto& o : others)
        EXPECT_EQ(theme.CTKPOffice2003Theme::GetRectangleTextColor(o.selected, o.pressed, o.enabled, o.checked,
                                                                   o.popuped, o.type, o.position),
                  theme.GetRectangleTextColor(o.selected, o.pressed, o.enabled, o.checked, o.popuped, o.type,
                                              o.position))
            << o.selected << o.pressed << o.enabled << o.checked << o.popuped << o.type << o.position;
}

TEST(Office2007ThemeTest, CaptionGlyphSizeStateAndName)
{
    const struct {
        int height, size;
    } sizes[] = {{10, 13}, {14, 13}, {15, 17}, {20, 17}, {26, 17}, {27, 23}, {40, 23}};
    // The rows sit on the boundaries: heights up to 14 give 13, heights 15 to 26 give 17, and
    // heights from 27 up give 23.
    for (const auto& row : sizes)
        EXPECT_EQ(row.size, CTKPOffice2007Theme::CaptionGlyphSize(row.height)) << row.height;
    const struct {
        BOOL hot, pressed, enabled;
        int state;
    } states[] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 2}, {0, 0, 0, 3}, {1, 1, 0, 3}};
    // The state is 0 for normal, 1 for hot or pressed alone, 2 for both, and 3 for any disabled
    // button, whatever its hot or pressed flags.
    for (const auto& row : states)
        EXPECT_EQ(row.state, CTKPOffice2007Theme::CaptionGlyphState(row.hot, row.pressed, row.enabled));
    // The name joins the command word to the glyph size for the height: 20 → 17, 14 → 13, 27 → 23
    // and 26 → 17.
    EXPECT_STREQ(L"FRAMECAPTIONCLOSE17", CTKPOffice2007Theme::CaptionGlyphName(SC_CLOSE, 20));
    EXPECT_STREQ(L"FRAMECAPTIONMINIMIZE13", CTKPOffice2007Theme::CaptionGlyphName(SC_MINIMIZE, 14));
    EXPECT_STREQ(L"FRAMECAPTIONMAXIMIZE23", CTKPOffice2007Theme::CaptionGlyphName(SC_MAXIMIZE, 27));
    EXPECT_STREQ(L"FRAMECAPTIONRESTORE17", CTKPOffice2007Theme::CaptionGlyphName(SC_RESTORE, 26));
}

TEST(Office2007ThemeTest, CaptionButtonsDrawTheGlyphPictureOfTheirState)
{
    StoreOnThemeModule module;
    CTKPOffice2007Theme theme;
    theme.RefreshMetrics();
    // The glyph pictures' ink by state (make_office2007_art.py): normal, one of hot/pressed, both, disabled.
    const struct {
        BOOL hot, pressed, enabled;
        COLORREF ink;
        BOOL background;
    } rows[] = {
        {FALSE, FALSE, TRUE, RGB(21, 66, 139), FALSE},
        {TRUE, FALSE, TRUE, RGB(10, 40, 100), TRUE},
        {TRUE, TRUE, TRUE, RGB(0, 20, 60), TRUE},
        {FALSE, FALSE, FALSE, RGB(160, 160, 160), FALSE},
    };
    // A fresh canvas for each state keeps one state's drawing from showing in the next check.
    for (const auto& row : rows) {
        DibCanvas canvas(20, 20);
        theme.DrawFrameCaptionButton(&canvas.Dc(), CRect(0, 0, 20, 20), SC_CLOSE, row.hot, row.pressed, row.enabled);
        // The centre pixel lies on the glyph, so it holds that state's ink.
        EXPECT_EQ(row.ink, canvas.Pixel(10, 10)) << row.hot << row.pressed << row.enabled;
        // The button picture shows behind a hot or pressed glyph only.
        EXPECT_EQ(!row.background, canvas.Pixel(10, 1) == DibCanvas::kDefaultFill) << row.hot << row.pressed;
        // The canvas keeps its fill at the corner, so the picture's magenta there is not copied.
        EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(0, 0));   // magenta corner of the button picture
    }
}

TEST(Office2007ThemeTest, FrameRegionRectangles)
{
    // Without rounding, only the top corners are cut: rows 0 to 3 are inset by 4, 2, 1 and 1
    // pixels, and from row 4 the strip spans the full width down to the bottom.
    const std::vector<CRect> square = CTKPOffice2007Theme::FrameRegionRects(200, 100, FALSE);
    const std::vector<CRect> expectedSquare = {CRect(4, 0, 196, 1), CRect(2, 1, 198, 2), CRect(1, 2, 199, 3),
                                               CRect(1, 3, 199, 4), CRect(0, 4, 200, 100)};
    EXPECT_EQ(expectedSquare, square);
    // Rounding mirrors the top at the bottom: the body stops at 96, rows 96–97 are inset by 1, row
    // 98 by 2 and row 99 by 4.
    const std::vector<CRect> rounded = CTKPOffice2007Theme::FrameRegionRects(200, 100, TRUE);
    const std::vector<CRect> expectedRounded = {CRect(4, 0, 196, 1), CRect(2, 1, 198, 2), CRect(1, 2, 199, 3),
                                                CRect(1, 3, 199, 4), CRect(0, 4, 200, 96), CRect(1, 96, 199, 98),
                                                CRect(2, 98, 198, 99), CRect(4, 99, 196, 100)};
    EXPECT_EQ(expectedRounded, rounded);
}

TEST(Office2007ThemeTest, FrameRegionOfAWindow)
{
    // The region is built from the geometry and the site alone, so this test runs without theme
    // text or RefreshMetrics.
    StoreOnThisProgram plain;
    CTKPOffice2007Theme theme;
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100),
                                nullptr, 0));
    TestFrameSite site(&window);
    const struct {
        int statusBar, border;
        BOOL bottomCornerIn;
    } rows[] = {{0, 4, TRUE}, {20, 3, TRUE}, {20, 4, FALSE}};
    for (const auto& row : rows) {
        site.statusBarHeight = row.statusBar;
        site.border = row.border;
        // The caller owns the returned region and deletes it on each pass.
        HRGN region = theme.CalcFrameRegion(&site, 200, 100);
        ASSERT_NE(nullptr, region);
        EXPECT_FALSE(::PtInRegion(region, 0, 0));
        EXPECT_FALSE(::PtInRegion(region, 3, 0));
        EXPECT_TRUE(::PtInRegion(region, 4, 0));
        EXPECT_TRUE(::PtInRegion(region, 100, 50));
        EXPECT_EQ(row.bottomCornerIn, ::PtInRegion(region, 0, 99)) << row.statusBar << " " << row.border;
        EXPECT_TRUE(::PtInRegion(region, 100, 99));
        ::DeleteObject(region);
    }
    window.ModifyStyle(0, WS_MAXIMIZE);
    // For a maximized window CalcFrameRegion returns no region at all.
    EXPECT_EQ(nullptr, theme.CalcFrameRegion(&site, 200, 100));
    window.DestroyWindow();
}

// The skinned frame of a window drawn into a picture of its size: border columns, bottom line,
// caption band, caption buttons and text, and the status-bar strips. Kept for review as
// build/screenshots/theme5-office2007-frame.bmp.
TEST(Office2007ThemeTest, SkinnedFrame)
{
    StoreOnThemeModule module;
    CTKPOffice2007Theme theme;
    theme.RefreshMetrics();
    CFrameWnd window;
    ASSERT_TRUE(window.Create(nullptr, L"Disks - Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 320, 200)));
    CRect outer, client;
    window.GetWindowRect(&outer);
    window.GetClientRect(&client);
    // The client rectangle is moved to screen coordinates and then made relative to the window's
    // top-left, so client.left is the left border's width and client.top the height of the caption
    // band.
    window.ClientToScreen(&client);
    client.OffsetRect(-outer.TopLeft());
    const int w = outer.Width(), h = outer.Height(), border = client.left;
    ASSERT_GE(border, 2);
    TestFrameSite site(&window);
    site.statusBarHeight = 22;
    // The close button is 6 pixels shorter than the caption band; for example, client.top = 30
    // gives a 24-pixel button placed from y = 3.
    const int buttonSize = client.top - 6;
    CTKPOffice2007FrameSite::CaptionButton close;
    // The button sits at the right, inside the border, with a 2-pixel gap.
    close.rect = CRect(w - border - buttonSize - 2, 3, w - border - 2, 3 + buttonSize);
    close.command = SC_CLOSE;
    close.hot = TRUE;
    site.buttons.push_back(close);
    // An unusual background colour shows which pixels DrawFrame left untouched.
    const COLORREF farAway = RGB(1, 2, 3);
    for (const BOOL active : {TRUE, FALSE}) {
        site.active = active;
        DibCanvas canvas(w, h, farAway);
        theme.DrawFrame(&canvas.Dc(), &site);
        if (active)
            testsupport::WriteScreenshot(canvas, L"theme5-office2007-frame.bmp");
        const int y = client.top + 10;
        // At most four columns from each edge are checked, fewer if the border is narrower.
        for (int column = 0; column < std::min(border, 4); ++column) {
            EXPECT_EQ(theme.GetFrameBorderColor(active, column), canvas.Pixel(column, y)) << column;
            EXPECT_EQ(theme.GetFrameBorderColor(active, column), canvas.Pixel(w - 1 - column, y)) << column;
        }
        // The bottom line takes the outermost border colour.
        EXPECT_EQ(theme.GetFrameBorderColor(active, 0), canvas.Pixel(w / 2, h - 1));
        // The caption band's top row comes from the centre picture: the active or inactive border.
        EXPECT_EQ(active ? RGB(59, 90, 130) : RGB(170, 170, 170), canvas.Pixel(w / 2, 0));
        // Some caption text must appear in the band between the left border and the close button.
        EXPECT_GT(canvas.Count(CRect(border, 0, close.rect.left, client.top), theme.GetCaptionTextColor(active)), 0);
        // The close button is hot, so its centre holds the hot glyph ink used in the caption
        // button test.
        EXPECT_EQ(RGB(10, 40, 100), canvas.Pixel(close.rect.CenterPoint().x, close.rect.CenterPoint().y));
        // Beside the status bar the borders show the status-bar strips instead.
        EXPECT_NE(theme.GetFrameBorderColor(active, 1), canvas.Pixel(1, client.bottom - 10));
        EXPECT_NE(farAway, canvas.Pixel(1, client.bottom - 10));
        EXPECT_EQ(farAway, canvas.Pixel(w / 2, h / 2));   // the client area is left alone
    }
    window.DestroyWindow();
}

TEST(Office2007ThemeTest, DocumentNameOfAPrefixedTitle)
{
    const struct {
        LPCWSTR text, title;
        int length;
    } rows[] = {
        {L"Doc - App", L"App", 3}, {L"App", L"App", 0}, {L"Doc - Other", L"App", 0},
        {L"Doc - App", L"", 3},    {L"No separator", L"", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.length, CTKPOffice2007Theme::DocumentNameLength(row.text, row.title)) << row.text;
}

// A caption "Doc - App" of a frame with the prefixed title: the document name in the title
// colour, the rest in the caption colour.
TEST(Office2007ThemeTest, CaptionTextDrawsTheDocumentNameInItsOwnColour)
{
    StoreOnThemeModule module;
    CTKPOffice2007Theme theme;
    theme.RefreshMetrics();
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, L"Doc - App", WS_OVERLAPPEDWINDOW | FWS_PREFIXTITLE, CRect(0, 0, 300, 100)));
    // The title is set before the window text, so the document name "Doc" can be split off against
    // "App".
    frame.m_strTitle = L"App";
    frame.SetWindowText(L"Doc - App");
    const COLORREF title = theme.GetCaptionTitleColor(), caption = theme.GetCaptionTextColor(TRUE);
    // If the two colours were equal, the checks below could not tell the name from the rest.
    ASSERT_NE(title, caption);
    DibCanvas canvas(300, 30, RGB(255, 255, 255));
    theme.DrawCaptionText(&canvas.Dc(), CRect(0, 0, 300, 30), &frame, TRUE);
    // "Doc" is measured in the caption font to find where the name ends on the canvas; the old
    // font is selected back afterwards.
    CFont* old = canvas.Dc().SelectObject(&theme.GetCaptionFont());
    const int nameWidth = canvas.Dc().GetTextExtent(L"Doc").cx;
    canvas.Dc().SelectObject(old);
    // The name area holds only the title colour, and the rest holds only the caption colour.
    EXPECT_GT(canvas.Count(CRect(0, 0, nameWidth, 30), title), 0);
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, nameWidth, 30), caption));
    EXPECT_GT(canvas.Count(CRect(nameWidth, 0, 300, 30), caption), 0);
    EXPECT_EQ(0, canvas.Count(CRect(nameWidth, 0, 300, 30), title));
    // Inactive: the whole caption in the inactive colour.
    canvas.Fill(RGB(255, 255, 255));
    theme.DrawCaptionText(&canvas.Dc(), CRect(0, 0, 300, 30), &frame, FALSE);
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, 300, 30), title));
    EXPECT_GT(canvas.Count(CRect(0, 0, nameWidth, 30), theme.GetCaptionTextColor(FALSE)), 0);
    frame.DestroyWindow();
}

TEST(Office2007ThemeTest, WorkspaceSplitsBelowItsTopPicture)
{
    int upper = 0, lower = 0;
    // 90 rows split into two thirds above and one third below: 60 and 30.
    CTKPOffice2007Theme::SplitWorkspace(90, &upper, &lower);
    EXPECT_EQ(60, upper);
    EXPECT_EQ(30, lower);
    StoreOnThemeModule module;
    CTKPOffice2007Theme theme;
    theme.RefreshMetrics();
    CTKPOffice2007Image* top = theme.LoadImage(L"WORKSPACETOPLEFT");
    ASSERT_NE(nullptr, top);
    const int pictureHeight = top->GetHeight();
    DibCanvas canvas(300, pictureHeight + 90);
    theme.FillWorkspace(&canvas.Dc(), CRect(0, 0, 300, pictureHeight + 90), CRect(250, 0, 300, 20));
    const int tolerance = 6;
    // Below the top picture the fill runs from colour 0 at its first row, to colour 1 where the
    // lower part starts (60 rows down), to colour 2 on the last row; the tolerance allows for
    // gradient steps.
    EXPECT_TRUE(Near(theme.GetWorkspaceColor(0), canvas.Pixel(100, pictureHeight), tolerance));
    EXPECT_TRUE(Near(theme.GetWorkspaceColor(1), canvas.Pixel(100, pictureHeight + 60), tolerance));
    EXPECT_TRUE(Near(theme.GetWorkspaceColor(2), canvas.Pixel(100, pictureHeight + 89), tolerance));
    // The third rectangle is left unpainted, while pixels just below it are filled.
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(260, 10));   // the excluded rectangle
    EXPECT_NE(DibCanvas::kDefaultFill, canvas.Pixel(260, 30));
    // The top picture spans the whole width: past its own width it still tints the band.
    const int wide = top->GetWidth() * 5 / 2;
    DibCanvas wideCanvas(wide, pictureHeight + 90);
    theme.FillWorkspace(&wideCanvas.Dc(), CRect(0, 0, wide, pictureHeight + 90), CRect());
    // Halfway past the picture's width, on row 0, the colour still differs from plain colour 0, so
    // the picture spans there.
    EXPECT_FALSE(Near(theme.GetWorkspaceColor(0), wideCanvas.Pixel(top->GetWidth() * 3 / 2, 0), 2));
    // The last column of the picture band is tinted toward colour 0 as well.
    EXPECT_TRUE(Near(theme.GetWorkspaceColor(0), wideCanvas.Pixel(wide - 1, pictureHeight - 1), tolerance));
}

TEST(Office2007ThemeTest, StatusBarGripperPaneBorderAndFill)
{
    StoreOnThemeModule module;
    CTKPOffice2007Theme theme;
    theme.RefreshMetrics();
    // With each table entry unique, Entry(i) names the one entry a pixel must come from.
    GiveUniqueColours(theme);
    const COLORREF white = RGB(255, 255, 255);
    DibCanvas canvas(40, 40);
    theme.DrawStatusBarGripper(&canvas.Dc(), CRect(0, 0, 40, 40));
    const struct {
        int x, y;
        COLORREF colour;
    } gripper[] = {
        {37, 37, Entry(39)}, {38, 37, Entry(39)}, {38, 38, Entry(39)}, {39, 39, white},   // first dot
        {33, 37, Entry(39)}, {29, 37, Entry(39)},                                         // bottom row: 3 dots
        {37, 33, Entry(39)}, {33, 33, Entry(39)}, {29, 33, DibCanvas::kDefaultFill},      // then 2
        {37, 29, Entry(39)}, {33, 29, DibCanvas::kDefaultFill},                           // then 1
        {37, 25, DibCanvas::kDefaultFill}, {36, 36, DibCanvas::kDefaultFill},
    };
    // The dots form a staircase of 3, 2 and 1 from the bottom right, with nothing drawn between
    // dots or above the third row.
    for (const auto& p : gripper)
        EXPECT_EQ(p.colour, canvas.Pixel(p.x, p.y)) << p.x << "," << p.y;

    canvas.Fill(DibCanvas::kDefaultFill);
    // With FALSE, the border's top-right pixel takes entry 39, and a white pixel lies just right
    // of the rectangle, three rows above its bottom.
    theme.DrawStatusBarPaneBorder(&canvas.Dc(), CRect(5, 5, 20, 25), FALSE);
    EXPECT_EQ(Entry(39), canvas.Pixel(19, 5));
    EXPECT_EQ(white, canvas.Pixel(20, 22));
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(19, 23));   // height - 2
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(18, 10));
    canvas.Fill(DibCanvas::kDefaultFill);
    theme.DrawStatusBarPaneBorder(&canvas.Dc(), CRect(5, 5, 20, 25), TRUE);
    // With TRUE nothing is drawn: all 40 × 40 = 1600 pixels keep the default fill.
    EXPECT_EQ(1600, canvas.Count(CRect(0, 0, 40, 40), DibCanvas::kDefaultFill));

    CWnd bar;
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), L"status", WS_POPUP, CRect(0, 0, 100, 24), nullptr, 0));
    DibCanvas status(100, 24);
    theme.FillStatusBar(&status.Dc(), &bar);
    // Row 0 is the shadow line, the top gradient starts on row 1, and the bottom gradient runs
    // from row 9 to the last row, 23.
    EXPECT_EQ(theme.GetStatusBarShadowColor(), status.Pixel(50, 0));
    EXPECT_TRUE(Near(theme.StatusBarTopGradient().Start().Effective(), status.Pixel(50, 1), 4));
    EXPECT_TRUE(Near(theme.StatusBarBottomGradient().Start().Effective(), status.Pixel(50, 9), 4));
    EXPECT_TRUE(Near(theme.StatusBarBottomGradient().End().Effective(), status.Pixel(50, 23), 4));
    bar.DestroyWindow();
}

TEST(Office2007ThemeTest, GalleryPainterColoursAndSizes)
{
    StoreOnThemeModule module;
    CTKPOffice2007Theme theme;
    theme.RefreshMetrics();
    GiveUniqueColours(theme);
    // The cast shows that the theme's gallery painter is the Office 2007 one and gives access to
    // its sizes.
    auto* gallery = dynamic_cast<CTKPControlGalleryOffice2007Theme*>(theme.GetGalleryPaintManager());
    ASSERT_NE(nullptr, gallery);
    EXPECT_EQ(17, gallery->m_cxVScroll);
    EXPECT_EQ(21, gallery->m_cyPopupUp);
    EXPECT_EQ(19, gallery->m_cyPopupDown);
    EXPECT_EQ(RGB(255, 255, 255), gallery->GetNormalColor());
    EXPECT_EQ(RGB(171, 193, 222), gallery->GetBorderColor());
    const COLORREF line = RGB(197, 197, 197);
    DibCanvas canvas(60, 30);
    gallery->DrawLabel(&canvas.Dc(), CRect(0, 0, 60, 20), L"");
    // A label is filled with entry 56, and its bottom row, 19, has a grey line.
    EXPECT_EQ(Entry(56), canvas.Pixel(30, 10));
    EXPECT_EQ(line, canvas.Pixel(30, 19));
    CTKPControlGalleryPaintManager::FillState bordered;
    bordered.showBorders = TRUE;
    // With borders shown, the inside takes the normal colour and column 0 the border colour.
    gallery->FillControl(&canvas.Dc(), CRect(0, 0, 60, 30), bordered);
    EXPECT_EQ(gallery->GetNormalColor(), canvas.Pixel(30, 15));
    EXPECT_EQ(gallery->GetBorderColor(), canvas.Pixel(0, 15));
    CTKPControlGalleryPaintManager::FillState onPopup;
    onPopup.controlsBelow = TRUE;
    onPopup.onPopupBar = TRUE;
    // On a popup bar the menu colour, entry 41, fills the control, and with controls below the
    // same grey line is drawn two rows above the bottom.
    gallery->FillControl(&canvas.Dc(), CRect(0, 0, 60, 30), onPopup);
    EXPECT_EQ(Entry(41), canvas.Pixel(30, 15));
    EXPECT_EQ(line, canvas.Pixel(30, 28));
    const int up = CTKPControlGalleryPaintManager::partUpArrow, down = CTKPControlGalleryPaintManager::partDownArrow;
    const struct {
        int part, pressed, hot;
        BOOL enabled;
        int state;
    } states[] = {{up, 0, 0, TRUE, 0}, {up, 0, down, TRUE, 1}, {up, 0, up, TRUE, 2}, {up, up, up, TRUE, 3},
                  {up, 0, up, FALSE, 4}, {down, up, 0, TRUE, 1}};
    // The state is 0 for normal, 1 when another part is hot or pressed, 2 when this part is hot, 3
    // when it is pressed and hot, and 4 when disabled even while hot.
    for (const auto& s : states)
        EXPECT_EQ(s.state, CTKPControlGalleryOffice2007Theme::ColumnButtonState(s.part, s.pressed, s.hot, s.enabled));
    // The column's buttons come from their pictures: the up button's normal picture is light blue,
    // the disabled one grey.
    DibCanvas column(15, 60);
    gallery->DrawPopupScrollBar(&column.Dc(), CRect(0, 0, 15, 60), 0, 0, FALSE, TRUE, TRUE);
    EXPECT_EQ(RGB(200, 200, 200), column.Pixel(0, 5));       // disabled up: grey edge
    EXPECT_EQ(RGB(171, 193, 222), column.Pixel(0, 25));      // normal down
}

// The background by where the gallery sits and its state: the popup bar's menu colour wins, the
// selected colour needs a checked and enabled gallery.
TEST(Office2007ThemeTest, GalleryBackgroundByState)
{
    StoreOnThemeModule module;
    CTKPOffice2007Theme theme;
    theme.RefreshMetrics();
    GiveUniqueColours(theme);
    auto* gallery = dynamic_cast<CTKPControlGalleryOffice2007Theme*>(theme.GetGalleryPaintManager());
    ASSERT_NE(nullptr, gallery);
    // If the two colours were equal, the selected cases could not be told apart from the normal
    // ones.
    ASSERT_NE(gallery->GetSelectedColor(), gallery->GetNormalColor());
    const COLORREF selected = gallery->GetSelectedColor(), normal = gallery->GetNormalColor();
    const struct {
        BOOL onPopupBar, enabled, checked;
        COLORREF fill;
    } cases[] = {
        {FALSE, TRUE, FALSE, normal},   {FALSE, TRUE, TRUE, selected}, {FALSE, FALSE, TRUE, normal},
        {FALSE, FALSE, FALSE, normal},  {TRUE, TRUE, TRUE, Entry(41)}, {TRUE, FALSE, FALSE, Entry(41)},
    };
    // Each case gets a fresh canvas, and the centre pixel shows which fill won.
    for (const auto& c : cases) {
        CTKPControlGalleryPaintManager::FillState state;
        state.onPopupBar = c.onPopupBar;
        state.enabled = c.enabled;
        state.checked = c.checked;
        DibCanvas canvas(40, 20);
        gallery->FillControl(&canvas.Dc(), CRect(0, 0, 40, 20), state);
        EXPECT_EQ(c.fill, canvas.Pixel(20, 10)) << c.onPopupBar << c.enabled << c.checked;
    }
}

// The light scroll bar: the track fills the bar in its first picture; a pressed page part (above
// or below the thumb) is drawn again in the second picture, the other part is left alone.
TEST(Office2007ThemeTest, GalleryScrollTrackShowsThePressedPage)
{
    StoreOnThemeModule module;
    CTKPOffice2007Theme theme;
    theme.RefreshMetrics();
    auto* gallery = dynamic_cast<CTKPControlGalleryOffice2007Theme*>(theme.GetGalleryPaintManager());
    ASSERT_NE(nullptr, gallery);
    CTKPOffice2007Image* track = theme.LoadImage(L"CONTROLGALLERYSCROLLVERTICALLIGHT");
    ASSERT_NE(nullptr, track);
    using Info = CTKPControlGalleryPaintManager::ScrollBarInfo;
    const int above = CTKPControlGalleryPaintManager::partPageUp, below = CTKPControlGalleryPaintManager::partPageDown;
    Info info;
    info.rect = CRect(0, 0, 17, 120);
    info.upArrow = CRect(0, 0, 17, 17);
    info.downArrow = CRect(0, 103, 17, 120);
    info.thumb = CRect(0, 50, 17, 70);
    info.maximum = 100;
    info.page = 20;
    info.style = CTKPControlGalleryOffice2007Theme::scrollOffice2007Light;
    // The page parts lie between the arrows and the thumb: above runs from the up arrow's bottom
    // (17) to the thumb's top (50), and below from the thumb's bottom (70) to the down arrow's top
    // (103).
    EXPECT_EQ(CRect(0, 17, 17, 50), CTKPControlGalleryOffice2007Theme::PageRect(info, above));
    EXPECT_EQ(CRect(0, 70, 17, 103), CTKPControlGalleryOffice2007Theme::PageRect(info, below));
    // The second picture over each page part alone, as the expected look of that part pressed.
    const CPoint inAbove(8, 20), inBelow(8, 100);
    DibCanvas pressedLook(17, 120);
    for (int part : {above, below})
        track->DrawImagePart(&pressedLook.Dc(), CTKPControlGalleryOffice2007Theme::PageRect(info, part),
                             track->GetSource(1, 2), CRect(1, 0, 1, 0), RGB(255, 0, 255));
    DibCanvas plain(17, 120);
    gallery->DrawScrollBar(&plain.Dc(), info, TRUE);
    // The cases only mean something if the pressed and plain looks differ at the sample points.
    ASSERT_NE(pressedLook.Pixel(inAbove.x, inAbove.y), plain.Pixel(inAbove.x, inAbove.y));
    ASSERT_NE(pressedLook.Pixel(inBelow.x, inBelow.y), plain.Pixel(inBelow.x, inBelow.y));
    const struct {
        int pressed;
        BOOL enabled;
        bool abovePressed, belowPressed;
    } cases[] = {{above, TRUE, true, false}, {below, TRUE, false, true}, {above, FALSE, false, false}};
    for (const auto& c : cases) {
        info.pressedPart = c.pressed;
        DibCanvas canvas(17, 120);
        gallery->DrawScrollBar(&canvas.Dc(), info, c.enabled);
        const DibCanvas& aboveLook = c.abovePressed ? pressedLook : plain;
        const DibCanvas& belowLook = c.belowPressed ? pressedLook : plain;
        EXPECT_EQ(aboveLook.Pixel(inAbove.x, inAbove.y), canvas.Pixel(inAbove.x, inAbove.y)) << c.pressed << c.enabled;
        EXPECT_EQ(belowLook.Pixel(inBelow.x, inBelow.y), canvas.Pixel(inBelow.x, inBelow.y)) << c.pressed << c.enabled;
    }
}

// Pins the caption font of the non-client metrics while it lives.
class FakeCaptionFont : public CTKPPaintManager::MetricsSource {
public:
    // Only the face pointer is kept, so the string must outlive the object.
    FakeCaptionFont(LONG height, LPCWSTR face) : m_height(height), m_face(face) {}
    // Copying is deleted because the installed scope refers to this object.
    FakeCaptionFont(const FakeCaptionFont&) = delete;
    FakeCaptionFont& operator=(const FakeCaptionFont&) = delete;

    BOOL NonClientMetrics(NONCLIENTMETRICSW* metrics) const override
    {
        // The base call fills every other metric first; then only the caption font's height,
        // weight and face are replaced.
        CTKPPaintManager::MetricsSource::NonClientMetrics(metrics);
        metrics->lfCaptionFont.lfHeight = m_height;
        metrics->lfCaptionFont.lfWeight = FW_BOLD;
        // lstrcpynW stops at LF_FACESIZE characters including the terminator, so a long face is
        // cut short.
        lstrcpynW(metrics->lfCaptionFont.lfFaceName, m_face, LF_FACESIZE);
        return TRUE;
    }

private:
    LONG m_height;
    LPCWSTR m_face;
    // Declared last, so the source is installed only after the height and face are set, and
    // removed first when the object dies.
    Scoped m_installed{*this};
};

// An installed face other than the given one, or empty.
CString OtherInstalledFace(const CString& besides)
{
    // The candidates are tried in order, skipping the given face without regard to case.
    for (LPCWSTR face : {L"Tahoma", L"Arial", L"Courier New", L"Times New Roman", L"Marlett", L"Wingdings"})
        if (besides.CompareNoCase(face) != 0 && IsFontFaceInstalled(face))
            return face;
    return CString();
}

// The caption font: the system caption font at normal weight, small heights raised to 11 pixels,
// and the option's face only when it is on and the face is installed.
TEST(Office2007ThemeTest, CaptionFontFaceHeightAndWeight)
{
    const CString systemFace = L"Tahoma";
    const CString other = OtherInstalledFace(systemFace);
    // Without a second installed face, the option cases could not tell the two faces apart.
    ASSERT_FALSE(other.IsEmpty());
    const struct {
        LONG height;
        BOOL use;
        LPCWSTR option;
        LONG expectedHeight;
        CString expectedFace;
    } cases[] = {
        {-8, FALSE, nullptr, -11, systemFace},  {-1, FALSE, nullptr, -11, systemFace},
        {-10, FALSE, nullptr, -11, systemFace}, {-11, FALSE, nullptr, -11, systemFace},
        {-13, FALSE, nullptr, -13, systemFace}, {14, FALSE, nullptr, 14, systemFace},
        {-13, TRUE, other, -13, other},         {-13, FALSE, other, -13, systemFace},
        {-13, TRUE, L"No Such Face 7Q", -13, systemFace}, {-13, TRUE, L"", -13, systemFace},
    };
    for (const auto& c : cases) {
        // The fake and the theme are made fresh in each case, with the fake in place before
        // RefreshMetrics reads the metrics.
        FakeCaptionFont font(c.height, systemFace);
        CTKPOffice2007Theme theme;
        // Both options are set before RefreshMetrics, which builds the caption font.
        if (c.option != nullptr)
            theme.SetCustomFaceName(c.option);
        theme.UseCustomFaceName(c.use);
        theme.RefreshMetrics();
        LOGFONTW made = {};
        ASSERT_NE(0, theme.GetCaptionFont().GetLogFont(&made));
        EXPECT_EQ(c.expectedHeight, made.lfHeight) << c.height;
        // The weight is normal even though the fake's metrics ask for bold.
        EXPECT_EQ(FW_NORMAL, made.lfWeight) << c.height;
        EXPECT_EQ(0, c.expectedFace.CompareNoCase(made.lfFaceName)) << CStringA(made.lfFaceName).GetString();
    }
}

// The factory registrations of ids 3 to 5 for the test's lifetime; the ones before come back after.
class RegisteredThemes {
public:
    RegisteredThemes()
    {
        // Registering null returns the factory in place, which is then put straight back, so only
        // the saved copy changes.
        for (int id = kFirst; id <= kLast; ++id) {
            m_previous[id - kFirst] = CTKPPaintManager::RegisterPaintTheme(id, nullptr);
            CTKPPaintManager::RegisterPaintTheme(id, m_previous[id - kFirst]);
        }
        // The theme registrations run after the previous factories are saved, so the destructor
        // can put the earlier ones back.
        TKPPaintThemes::RegisterDefaultTheme();
        TKPPaintThemes::RegisterNativeXPTheme();
        TKPPaintThemes::RegisterWhidbeyTheme();
        TKPPaintThemes::RegisterOffice2007Theme();
    }
    ~RegisteredThemes()
    {
        // Only ids kFirst to kLast are put back.
        for (int id = kFirst; id <= kLast; ++id)
            CTKPPaintManager::RegisterPaintTheme(id, m_previous[id - kFirst]);
    }
    RegisteredThemes(const RegisteredThemes&) = delete;
    RegisteredThemes& operator=(const RegisteredThemes&) = delete;

private:
    static constexpr int kFirst = CTKPPaintManager::themeNativeXP, kLast = CTKPPaintManager::themeOffice2007;
    // Sized to cover each id from kFirst to kLast, and starting all null.
    CTKPPaintManager::PaintThemeFactory m_previous[kLast - kFirst + 1] = {};
};

TEST(Office2007ThemeTest, FactoryGivesEveryThemeId)
{
    RegisteredThemes registered;
    const int ids[] = {3, 4, 5};
    for (int id : ids) {
        // For each id the factory must give a theme that reports that id both as its base theme
        // and as its theme id; it is released before the next id.
        CTKPPaintManager* theme = CreatePaintTheme(id);
        ASSERT_NE(nullptr, theme);
        EXPECT_EQ(id, theme->BaseTheme());
        EXPECT_EQ(id, theme->GetThemeId());
        theme->InternalRelease();
    }
}

}  // namespace

namespace {

// Toolbar buttons by state with the shipped theme text: the frame is the table entry of the
// state and the top row starts with the state's gradient from the text; popup rows keep the
// flat rules.
TEST(Office2007ThemeTest, ButtonStatesUseTheTextsGradients)
{
    StoreOnThemeModule module;
    CTKPOffice2007Theme theme;
    theme.RefreshMetrics();
    // Unique colours let EntryOf turn a pixel back into the table index that painted it.
    GiveUniqueColours(theme);
    const struct {
        const char* what;
        int selected, pressed, enabled, checked, type, position;
        int frame;
        COLORREF top;   // the first row inside the frame; kNone for a flat entry fill
        int fill;
    } cases[] = {
        {"hot", 1, 0, 1, 0, 1, 0, 32, RGB(255, 244, 204), -1},
        {"hot and pressed", 1, 1, 1, 0, 1, 0, 50, RGB(248, 181, 106), -1},
        {"checked", 0, 0, 1, 1, 1, 0, 37, RGB(252, 221, 169), -1},
        {"checked and hot", 1, 0, 1, 1, 1, 0, 50, RGB(248, 181, 106), -1},
        {"disabled, checked", 0, 0, 0, 1, 1, 0, 58, RGB(252, 221, 169), -1},
        {"popup row, hot", 1, 0, 1, 0, 2, 5, 32, CTKPOffice2007Images::kNoColour, 31},
    };
    // Each case gets a fresh canvas, so an earlier state cannot leave pixels behind.
    for (const auto& c : cases) {
        DibCanvas canvas(40, 22);
        theme.DrawRectangle(&canvas.Dc(), CRect(0, 0, 40, 22), c.selected, c.pressed, c.enabled, c.checked, FALSE,
                            c.type, c.position);
        // The corner pixel gives the frame's entry.
        EXPECT_EQ(c.frame, EntryOf(canvas.Pixel(0, 0))) << c.what;
        // A fill of -1 marks a gradient case, so the row just inside the frame is compared to the
        // expected start colour within 6.
        if (c.fill >= 0)
            EXPECT_EQ(c.fill, EntryOf(canvas.Pixel(20, 11))) << c.what;
        else
            EXPECT_TRUE(Near(c.top, canvas.Pixel(20, 1), 6)) << c.what << " " << std::hex << canvas.Pixel(20, 1);
    }
}

}  // namespace
