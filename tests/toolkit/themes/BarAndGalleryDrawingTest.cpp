// Bar backgrounds of the classic look, the base's bar helpers, and the gallery paint manager's
// parts, read back by colour-table entry.
#include <gtest/gtest.h>
#include "CTKPColorManager.h"
#include "CTKPControlGalleryPaintManager.h"
#include "ThemeFixture.h"

namespace {

// Every canvas starts in this colour, so a pixel still equal to it was left unpainted; such pixels
// are compared as raw COLORREFs rather than through EntryOf.
const COLORREF kCanvas = RGB(1, 2, 3);
// System colour indices that the expected colour-table entries below are written in.
constexpr int kFace = COLOR_BTNFACE, kShadow = COLOR_BTNSHADOW, kLight = COLOR_BTNHIGHLIGHT;

// A bar window of 40 x 20 client pixels at a position.
class WindowBar : public TestBar {
public:
    // Creates a hidden popup STATIC window of 40 x 20, the same size as the canvases painted here;
    // type and position go to TestBar.
    WindowBar(int type, int position) : TestBar(type, position)
    {
        CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr);
    }
    // Destroys the window the constructor made, so no window outlives a loop iteration.
    ~WindowBar() override { DestroyWindow(); }
};

}  // namespace

// Each case paints a whole bar and samples the corner, one pixel in, and the centre. Floating and
// popup bars show face at the corner and highlight one pixel in. A docked bar shows highlight at
// the corner. A flat docked bar is face throughout.
TEST_F(ThemeTest, BarBackgroundByPosition)
{
    const struct {
        const char* what;
        int position;
        BOOL flat;
        int corner, inner, centre;
    } cases[] = {
        {"floating", CTKPPaintManager::barFloating, FALSE, kFace, kLight, kFace},
        {"popup", CTKPPaintManager::barPopup, FALSE, kFace, kLight, kFace},
        {"docked", CTKPPaintManager::barTop, FALSE, kLight, kFace, kFace},
        {"docked flat", CTKPPaintManager::barTop, TRUE, kFace, kFace, kFace},
    };
    for (const auto& c : cases) {
        WindowBar bar(CTKPPaintManager::barTypeNormal, c.position);
        ASSERT_NE(nullptr, bar.GetSafeHwnd());
        // m_flatToolBar is theme state kept between cases, so every case sets it before painting.
        m_theme.m_flatToolBar = c.flat;
        DibCanvas canvas(40, 20, kCanvas);
        m_theme.FillCommandBar(&canvas.Dc(), &bar);
        EXPECT_EQ(c.corner, EntryOf(canvas.Pixel(0, 0))) << c.what;
        EXPECT_EQ(c.inner, EntryOf(canvas.Pixel(1, 1))) << c.what;
        EXPECT_EQ(c.centre, EntryOf(canvas.Pixel(20, 10))) << c.what;
    }
    // Reset so the last case's flat setting cannot affect the floating bar. Its bottom-right
    // corner is then a dark outer edge with shadow one pixel inside.
    m_theme.m_flatToolBar = FALSE;
    WindowBar floating(CTKPPaintManager::barTypeNormal, CTKPPaintManager::barFloating);
    DibCanvas canvas(40, 20, kCanvas);
    m_theme.FillCommandBar(&canvas.Dc(), &floating);
    EXPECT_EQ(COLOR_3DDKSHADOW, EntryOf(canvas.Pixel(39, 19))) << "dark outer edge bottom-right";
    EXPECT_EQ(kShadow, EntryOf(canvas.Pixel(38, 18))) << "raised inside it";
}

// On a top-docked bar with TRUE, highlight lands at (3, 3) and shadow at (5, 16), while (7, 10)
// stays canvas, so the gripper stays left of column 7.
TEST_F(ThemeTest, GrippersAreRaisedBars)
{
    WindowBar top(CTKPPaintManager::barTypeNormal, CTKPPaintManager::barTop);
    DibCanvas canvas(40, 20, kCanvas);
    m_theme.DrawFloatingBarCaption(&canvas.Dc(), &top, TRUE);
    EXPECT_EQ(kLight, EntryOf(canvas.Pixel(3, 3)));
    EXPECT_EQ(kShadow, EntryOf(canvas.Pixel(5, 16)));
    EXPECT_EQ(kCanvas, canvas.Pixel(7, 10));
}

// Positions 2 and 3 get the vertical fonts and others the regular ones, bold when the flag is
// TRUE. The two flatness flags are set to opposite values so the table shows the menu bar
// following m_flatMenuBar and the other bars m_flatToolBar.
TEST_F(ThemeTest, BarFontsAndFlatness)
{
    const struct {
        int type, position;
        bool vertical;
        BOOL flat;
    } cases[] = {
        {CTKPPaintManager::barTypeNormal, 0, false, TRUE},   {CTKPPaintManager::barTypeNormal, 2, true, TRUE},
        {CTKPPaintManager::barTypeNormal, 3, true, TRUE},    {CTKPPaintManager::barTypeMenuBar, 0, false, FALSE},
        {CTKPPaintManager::barTypePopup, 5, false, TRUE},
    };
    m_theme.m_flatToolBar = TRUE;
    m_theme.m_flatMenuBar = FALSE;
    for (const auto& c : cases) {
        TestBar bar(c.type, c.position);
        EXPECT_EQ(c.vertical ? &m_theme.GetVerticalFont() : &m_theme.GetRegularFont(), m_theme.GetControlFont(&bar, FALSE));
        EXPECT_EQ(c.vertical ? &m_theme.GetVerticalBoldFont() : &m_theme.GetRegularBoldFont(),
                  m_theme.GetControlFont(&bar, TRUE));
        EXPECT_EQ(c.flat, m_theme.IsFlatBar(&bar)) << c.type;
    }
}

// Settings 0 to 3 come back unchanged. Setting 5 gives the forced luna scheme, or 0 once luna
// colours are disabled. Setting 4 gives the detected scheme.
TEST_F(ThemeTest, SystemThemeSetting)
{
    CTKPColorManager& colours = ColorManagerInstance();
    colours.SetForcedLunaScheme(CTKPColorManager::kLunaOlive);
    const struct {
        int setting;
        BOOL lunaDisabled;
        int answer;
    } cases[] = {
        {0, FALSE, 0}, {1, FALSE, 1}, {2, FALSE, 2}, {3, FALSE, 3},
        {5, FALSE, CTKPColorManager::kLunaOlive}, {5, TRUE, 0},
        {4, FALSE, colours.GetDetectedLunaScheme()},
    };
    for (const auto& c : cases) {
        m_theme.m_systemTheme = c.setting;
        colours.SetLunaColorsDisabled(c.lunaDisabled);
        EXPECT_EQ(c.answer, m_theme.GetCurrentSystemTheme()) << c.setting << "/" << c.lunaDisabled;
    }
    // The colour manager is shared by all tests, so its disabled flag and forced scheme are put
    // back to FALSE and kFollowSystem.
    colours.SetLunaColorsDisabled(FALSE);
    colours.SetForcedLunaScheme(CTKPColorManager::kFollowSystem);
}

// With borders and controls below, the corner and the row at y = 28 differ from the centre. With
// neither, all three points share one entry.
TEST_F(ThemeTest, GalleryBackgroundAndLabel)
{
    CTKPControlGalleryPaintManager* gallery = m_theme.GetGalleryPaintManager();
    const struct {
        BOOL borders, below;
        int corner, centre, belowLine;
    } cases[] = {{TRUE, TRUE, 52, 41, 39}, {FALSE, FALSE, 41, 41, 41}};
    for (const auto& c : cases) {
        DibCanvas canvas(40, 30, kCanvas);
        CTKPControlGalleryPaintManager::FillState state;
        state.showBorders = c.borders;
        state.controlsBelow = c.below;
        gallery->FillControl(&canvas.Dc(), CRect(0, 0, 40, 30), state);
        EXPECT_EQ(c.corner, EntryOf(canvas.Pixel(0, 0)));
        EXPECT_EQ(c.centre, EntryOf(canvas.Pixel(20, 15)));
        EXPECT_EQ(c.belowLine, EntryOf(canvas.Pixel(20, 28)));
    }
    DibCanvas canvas(80, 20, kCanvas);
    gallery->DrawLabel(&canvas.Dc(), CRect(0, 0, 80, 20), L"Recent");
    EXPECT_EQ(56, EntryOf(canvas.Pixel(2, 2)));
    EXPECT_EQ(52, EntryOf(canvas.Pixel(40, 19)));
    // Counts pixels in the caption entry over every row above the bottom line; the test only
    // requires that there is at least one.
    int captionPixels = 0;
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 19; ++y)
            captionPixels += EntryOf(canvas.Pixel(x, y)) == 44;
    EXPECT_GT(captionPixels, 0);
    for (int y = 0; y < 19; ++y)
        EXPECT_EQ(56, EntryOf(canvas.Pixel(5, y))) << "the caption starts 10 pixels in";
}

// Maximum and page are not set yet, so the first draw has an empty range and leaves the up-arrow
// pixel at (8, 8) untouched.
TEST_F(ThemeTest, GalleryScrollBars)
{
    CTKPControlGalleryPaintManager* gallery = m_theme.GetGalleryPaintManager();
    CTKPControlGalleryPaintManager::ScrollBarInfo info;
    info.rect = CRect(0, 0, 16, 60);
    info.upArrow = CRect(0, 0, 16, 16);
    info.downArrow = CRect(0, 44, 16, 60);
    info.style = CTKPControlGalleryPaintManager::scrollClassic;
    {
        DibCanvas canvas(16, 60, kCanvas);
        gallery->DrawScrollBar(&canvas.Dc(), info, TRUE);
        EXPECT_EQ(kCanvas, canvas.Pixel(8, 8)) << "an empty range draws nothing";
    }
    // With a range of 10, a page of 3 and a thumb over rows 20 to 30, both the arrow area and row
    // 35 below the thumb get painted.
    info.maximum = 10;
    info.page = 3;
    info.thumb = CRect(0, 20, 16, 30);
    DibCanvas canvas(16, 60, kCanvas);
    gallery->DrawScrollBar(&canvas.Dc(), info, TRUE);
    EXPECT_NE(kCanvas, canvas.Pixel(8, 8));
    EXPECT_NE(kCanvas, canvas.Pixel(8, 35));

    // The column holds up, down and more buttons. These arguments give a greyed up-arrow glyph, a
    // raised hot down button whose edge at (0, 19) is highlight, and the more glyph in button
    // text.
    DibCanvas column(16, 60, kCanvas);
    gallery->DrawPopupScrollBar(&column.Dc(), CRect(0, 0, 16, 60), 0, CTKPControlGalleryPaintManager::partDownArrow,
                                FALSE, TRUE, TRUE);
    EXPECT_EQ(COLOR_GRAYTEXT, EntryOf(column.Pixel(8, 9))) << "disabled up arrow glyph";
    EXPECT_EQ(kLight, EntryOf(column.Pixel(0, 19))) << "hot down button raised";
    EXPECT_EQ(COLOR_BTNTEXT, EntryOf(column.Pixel(8, 50))) << "more glyph";
}
