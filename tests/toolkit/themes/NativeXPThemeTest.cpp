/*
 * Checks that CTKPNativeXPTheme falls back to CTKPDefaultTheme when no visual style is active, and
 * otherwise hands its drawing to the visual style. Each test installs a FakeUxTheme or a NoUxTheme
 * before calling RefreshMetrics, because refresh reads the style's state and colours at that
 * moment. In the unthemed tests, both looks are drawn into DibCanvas bitmaps and compared pixel by
 * pixel. In the themed tests, each call the fake receives is recorded as a class, part and state,
 * and the tests compare those records. GiveUniqueColours and EntryOf map each painted pixel back
 * to the palette index that produced it, so a wrong colour choice shows up as a wrong index.
 */
#include <gtest/gtest.h>
#include "CTKPControlComboBox.h"
#include "CTKPNativeXPTheme.h"
#include "FakeUxTheme.h"
#include "ThemeFixture.h"
#include <vssym32.h>
#include <functional>
#include <map>

using TKPPaintThemes::CTKPDefaultTheme;
using TKPPaintThemes::CTKPNativeXPTheme;

namespace {

// Every drawing below fits inside this canvas, mostly with a two-pixel margin (CRect(2, 2, 38,
// 22)).
const int kWidth = 40, kHeight = 24;

// One drawing operation of the look, run on a theme.
struct Drawing {
    // Printed with a failing comparison so the broken drawing can be identified.
    const char* what;
    std::function<void(CTKPDefaultTheme&, CDC*)> draw;
};

// Lists the drawing calls both looks must render identically: ten DrawRectangle states, then combo
// drop buttons (plain, hot, disabled), spin buttons, an edit field frame and a command-bar
// separator.
std::vector<Drawing> SharedDrawings()
{
    std::vector<Drawing> drawings;
    // The fields follow DrawRectangle's argument order. The popuped argument is passed as FALSE in
    // every row.
    const struct {
        int selected, pressed, enabled, checked, type, position;
    } states[] = {
        {0, 0, 1, 0, 1, 0}, {1, 0, 1, 0, 1, 0}, {1, 1, 1, 0, 1, 0}, {0, 0, 1, 1, 1, 0}, {1, 0, 1, 1, 1, 0},
        {0, 2, 1, 0, 1, 0}, {0, 0, 0, 1, 1, 0}, {1, 0, 1, 0, 2, 5}, {0, 0, 1, 0, 2, 5}, {1, 0, 1, 1, 2, 5},
    };
    // Each lambda captures its row by value, so it still holds the state after the loop moves on.
    for (const auto& s : states)
        drawings.push_back({"rectangle", [s](CTKPDefaultTheme& theme, CDC* dc) {
                                theme.DrawRectangle(dc, CRect(2, 2, 38, 22), s.selected, s.pressed, s.enabled,
                                                    s.checked, FALSE, s.type, s.position);
                            }});
    drawings.push_back({"combo drop", [](CTKPDefaultTheme& t, CDC* dc) { t.DrawComboDropButton(dc, CRect(2, 2, 20, 22), TRUE, FALSE, TRUE); }});
    drawings.push_back({"combo drop, hot", [](CTKPDefaultTheme& t, CDC* dc) { t.DrawComboDropButton(dc, CRect(2, 2, 20, 22), FALSE, TRUE, TRUE); }});
    drawings.push_back({"combo drop, disabled", [](CTKPDefaultTheme& t, CDC* dc) { t.DrawComboDropButton(dc, CRect(2, 2, 20, 22), FALSE, FALSE, FALSE); }});
    drawings.push_back({"spin", [](CTKPDefaultTheme& t, CDC* dc) { t.DrawEditSpinButtons(dc, CRect(2, 2, 20, 22), 1, 2, TRUE); }});
    drawings.push_back({"field", [](CTKPDefaultTheme& t, CDC* dc) { t.DrawEditFieldFrame(dc, CRect(2, 2, 38, 22), TRUE, FALSE, 0); }});
    // The separator needs a parent bar and a positioned button, because the theme reads the bar's
    // type and position through them. Both are built inside the lambda, so each look gets its own.
    drawings.push_back({"separator", [](CTKPDefaultTheme& t, CDC* dc) {
                            TestBar bar(CTKPPaintManager::barTypeNormal, CTKPPaintManager::barTop);
                            CTKPControlButton button;
                            button.SetParent(&bar);
                            button.SetRect(CRect(20, 2, 38, 22));
                            t.DrawCommandBarSeparator(dc, &bar, &button, TRUE);
                        }});
    return drawings;
}

// Draws every shared drawing with both looks and compares the canvases pixel by pixel.
void ExpectDrawnLikeTheDefaultLook(CTKPNativeXPTheme& native)
{
    // Both looks get the same unique palette. Any difference in which palette index a look picks
    // then shows up as a pixel difference.
    CTKPDefaultTheme classic;
    classic.RefreshMetrics();
    GiveUniqueColours(classic);
    GiveUniqueColours(native);
    // Each drawing gets two fresh canvases, so nothing left over from an earlier drawing affects
    // the count.
    for (const Drawing& drawing : SharedDrawings()) {
        DibCanvas a(kWidth, kHeight), b(kWidth, kHeight);
        drawing.draw(classic, &a.Dc());
        drawing.draw(native, &b.Dc());
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                differing += a.Pixel(x, y) != b.Pixel(x, y);
        EXPECT_EQ(0, differing) << drawing.what;
    }
    // Only the popup text differs: the menu-text colour.
    EXPECT_EQ(COLOR_MENUTEXT, native.GetPopupTextColorIndex());
    // With type 2 and position 5, the native look uses the menu-text entry, while the classic look
    // uses button text.
    EXPECT_EQ(Entry(COLOR_MENUTEXT), native.GetRectangleTextColor(0, 0, 1, 0, FALSE, 2, 5));
    EXPECT_EQ(Entry(COLOR_BTNTEXT), classic.GetRectangleTextColor(0, 0, 1, 0, FALSE, 2, 5));
}

TEST(NativeXPThemeTest, WithoutAVisualStyleItIsTheDefaultLook)
{
    // `none` lives for the whole test, so RefreshMetrics finds no visual style, as IsThemed then
    // confirms.
    NoUxTheme none;
    CTKPNativeXPTheme native;
    native.RefreshMetrics();
    EXPECT_FALSE(native.IsThemed());
    ExpectDrawnLikeTheDefaultLook(native);
    // The base-theme id is checked only as the value the test requires.
    EXPECT_EQ(3, native.BaseTheme());
}

TEST(NativeXPThemeTest, AnInactiveVisualStyleLeavesTheDefaultLook)
{
    // Here a style is installed but reported as neither active nor applied to the application. The
    // theme must stay unthemed and never ask the fake to draw, which the empty `drawn` list
    // confirms.
    FakeUxTheme fake;
    fake.themeActive = false;
    fake.appThemed = false;
    CTKPNativeXPTheme native;
    native.RefreshMetrics();
    EXPECT_FALSE(native.IsThemed());
    ExpectDrawnLikeTheDefaultLook(native);
    EXPECT_TRUE(fake.drawn.empty());
}

// Fixture with an active fake style whose colours are set before the refresh that reads them.
class ThemedNativeXP : public testing::Test {
protected:
    void SetUp() override
    {
        // Keyed by the system's own property ids; the glow and text-shadow colours sit nearby and
        // must not be taken for the edges.
        m_fake.colours[TMT_EDGESHADOWCOLOR] = RGB(10, 20, 30);
        m_fake.colours[TMT_EDGEHIGHLIGHTCOLOR] = RGB(40, 50, 60);
        m_fake.colours[TMT_TEXTCOLOR] = RGB(70, 80, 90);
        // The glow and text-shadow colours get values distinct from the edge colours, so reading a
        // neighbouring property would fail the colour checks.
        m_fake.colours[TMT_GLOWCOLOR] = RGB(1, 1, 1);
        m_fake.colours[TMT_TEXTSHADOWCOLOR] = RGB(2, 2, 2);
        m_theme.RefreshMetrics();
        // Stops the test if the theme did not detect the fake as active; every later expectation
        // depends on it.
        ASSERT_TRUE(m_theme.IsThemed());
    }
    // What the visual style was asked to draw, as "CLASS part state" entries.
    std::vector<std::string> Drawn()
    {
        std::vector<std::string> out;
        // Each wide character of the class name is narrowed to a char, which keeps the ASCII class
        // names used here unchanged.
        for (const auto& d : m_fake.drawn)
            out.push_back(std::string(d.themeClass.begin(), d.themeClass.end()) + " " + std::to_string(d.part) +
                          " " + std::to_string(d.state));
        // Clearing the records means each call returns only what was drawn since the previous
        // call, and the tests rely on that for per-case checks.
        m_fake.drawn.clear();
        return out;
    }

    // m_fake is declared before m_theme, so it is constructed before the theme and destroyed after
    // it.
    FakeUxTheme m_fake;
    CTKPNativeXPTheme m_theme;
};

TEST_F(ThemedNativeXP, RefreshTakesTheVisualStyleColours)
{
    EXPECT_EQ(RGB(10, 20, 30), m_theme.GetEdgeShadowColor());
    EXPECT_EQ(RGB(40, 50, 60), m_theme.GetEdgeHighlightColor());
    // The button-text colour comes from the style's TMT_TEXTCOLOR value.
    EXPECT_EQ(RGB(70, 80, 90), m_theme.GetColor(COLOR_BTNTEXT));
    // The flat-menu setting is read from the real system, and the theme must mirror it. Only when
    // menus are flat does the menu highlight equal the selection highlight.
    BOOL flat = FALSE;
    ::SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0);
    EXPECT_EQ(flat, m_theme.HasFlatMenus());
    if (flat) {
        EXPECT_EQ(m_theme.GetColor(COLOR_HIGHLIGHT), m_theme.GetColor(COLOR_MENUHILIGHT));
    }
    // The theme must have opened each of these style classes during refresh. Their order is not
    // checked.
    const std::vector<std::wstring> expected = {L"REBAR", L"TOOLBAR", L"COMBOBOX", L"WINDOW", L"SPIN"};
    for (const std::wstring& cls : expected)
        EXPECT_NE(m_fake.classes.end(), std::find(m_fake.classes.begin(), m_fake.classes.end(), cls));
}

// Traced results: hot plus pressed, keyboard-pressed and popped-up buttons all draw state 3;
// checked alone draws 5, but checked and hot draws 3; a disabled button draws nothing unless it is
// checked, which draws 4.
TEST_F(ThemedNativeXP, ToolbarButtonStates)
{
    const struct {
        const char* what;
        int selected, pressed, enabled, checked;
        BOOL popuped;
        const char* drawn;   // nullptr: nothing
    } cases[] = {
        {"normal", 0, 0, 1, 0, FALSE, "TOOLBAR 1 1"},
        {"hot", 1, 0, 1, 0, FALSE, "TOOLBAR 1 2"},
        {"pressed only", 0, 1, 1, 0, FALSE, "TOOLBAR 1 2"},
        {"hot and pressed", 1, 1, 1, 0, FALSE, "TOOLBAR 1 3"},
        {"pressed by keyboard", 0, 2, 1, 0, FALSE, "TOOLBAR 1 3"},
        {"popped up", 0, 0, 1, 0, TRUE, "TOOLBAR 1 3"},
        {"checked", 0, 0, 1, 1, FALSE, "TOOLBAR 1 5"},
        {"checked and hot", 1, 0, 1, 1, FALSE, "TOOLBAR 1 3"},
        {"disabled", 0, 0, 0, 0, FALSE, nullptr},
        {"disabled, checked", 0, 0, 0, 1, FALSE, "TOOLBAR 1 4"},
    };
    for (const auto& c : cases) {
        DibCanvas canvas(kWidth, kHeight);
        // Each case draws a full-canvas rectangle on a normal bar docked at the top.
        m_theme.DrawRectangle(&canvas.Dc(), CRect(0, 0, kWidth, kHeight), c.selected, c.pressed, c.enabled,
                              c.checked, c.popuped, CTKPPaintManager::barTypeNormal, CTKPPaintManager::barTop);
        const std::vector<std::string> drawn = Drawn();
        if (c.drawn == nullptr)
            EXPECT_TRUE(drawn.empty()) << c.what;
        else
            EXPECT_EQ(std::vector<std::string>{c.drawn}, drawn) << c.what;
    }
}

// On a popup bar, a selected row is framed in COLOR_HIGHLIGHT and filled with COLOR_MENUHILIGHT.
// An unselected row leaves the canvas unpainted, so EntryOf gives -1. Neither case goes through
// the style.
TEST_F(ThemedNativeXP, PopupRowsAreFilledInTheMenuHighlight)
{
    GiveUniqueColours(m_theme);
    const struct {
        int selected, checked, fill, frame;
    } cases[] = {{1, 0, COLOR_MENUHILIGHT, COLOR_HIGHLIGHT}, {0, 0, -1, -1}};
    for (const auto& c : cases) {
        DibCanvas canvas(kWidth, kHeight);
        m_theme.DrawRectangle(&canvas.Dc(), CRect(0, 0, kWidth, kHeight), c.selected, 0, 1, c.checked, FALSE,
                              CTKPPaintManager::barTypePopup, CTKPPaintManager::barPopup);
        // The corner pixel (0, 0) lies on the frame and the centre pixel lies in the fill.
        EXPECT_EQ(c.frame, EntryOf(canvas.Pixel(0, 0)));
        EXPECT_EQ(c.fill, EntryOf(canvas.Pixel(kWidth / 2, kHeight / 2)));
        EXPECT_TRUE(Drawn().empty());
    }
}

// A hot popup row is highlighted over its whole width, icon column included; the classic look
// (no visual style) marks the text part only.
TEST_F(ThemedNativeXP, HotPopupRowsAreHighlightedWhole)
{
    // At mid-height (y 11), x 0 is the frame, x 3 lies in the icon column and x 115 lies in the
    // text part.
    GiveUniqueColours(m_theme);
    TestBar bar(CTKPPaintManager::barTypePopup, CTKPPaintManager::barPopup);
    CTKPControlButton button;
    button.SetParent(&bar);
    button.SetCaption(L"Rescan");
    button.SetSelected(1);
    button.SetRect(CRect(0, 0, 120, 22));
    DibCanvas canvas(120, 22);
    m_theme.DrawControl(&canvas.Dc(), &button, TRUE);
    EXPECT_EQ(COLOR_HIGHLIGHT, EntryOf(canvas.Pixel(0, 11)));
    EXPECT_EQ(COLOR_MENUHILIGHT, EntryOf(canvas.Pixel(3, 11)));
    EXPECT_EQ(COLOR_MENUHILIGHT, EntryOf(canvas.Pixel(115, 11)));
    // The classic theme is refreshed while `none` lives, so it is unthemed. The canvas is refilled
    // so the themed drawing does not leak into the classic check; the classic look leaves x 3
    // unpainted.
    NoUxTheme none;
    CTKPNativeXPTheme classic;
    classic.RefreshMetrics();
    GiveUniqueColours(classic);
    canvas.Fill(DibCanvas::kDefaultFill);
    classic.DrawControl(&canvas.Dc(), &button, TRUE);
    EXPECT_EQ(-1, EntryOf(canvas.Pixel(3, 11)));
    EXPECT_EQ(COLOR_HIGHLIGHT, EntryOf(canvas.Pixel(115, 11)));
}

// List-box rows (the customize lists) are highlighted whole, as the style's popup rows; the
// classic look marks the text part only.
TEST_F(ThemedNativeXP, SelectedListRowsAreHighlightedWhole)
{
    GiveUniqueColours(m_theme);
    CTKPControlButton button;
    button.SetCaption(L"Rescan");
    const CRect row(0, 0, 120, 22);
    // With a null DC the call only measures, and returns the row's full width of 120.
    const CSize measured = m_theme.DrawListBoxControl(nullptr, &button, row, TRUE, FALSE, nullptr);
    EXPECT_EQ(120, measured.cx);
    const struct {
        BOOL selected;
        int frame, iconColumn, textPart;
    } cases[] = {{TRUE, COLOR_HIGHLIGHT, COLOR_MENUHILIGHT, COLOR_MENUHILIGHT}, {FALSE, COLOR_WINDOW, COLOR_WINDOW, COLOR_WINDOW}};
    for (const auto& c : cases) {
        DibCanvas canvas(120, 22);
        // Drawing must return the same size as measuring. The selected row is painted whole, like
        // a popup row, and the unselected row is painted window colour.
        EXPECT_EQ(measured, m_theme.DrawListBoxControl(&canvas.Dc(), &button, row, c.selected, TRUE, nullptr));
        EXPECT_EQ(c.frame, EntryOf(canvas.Pixel(0, 11))) << c.selected;
        EXPECT_EQ(c.iconColumn, EntryOf(canvas.Pixel(3, 11))) << c.selected;
        EXPECT_EQ(c.textPart, EntryOf(canvas.Pixel(115, 11))) << c.selected;
    }
    // Without a control: the empty background only.
    DibCanvas empty(120, 22);
    // With no control, the whole row is painted window colour even when it is selected.
    EXPECT_EQ(measured, m_theme.DrawListBoxControl(&empty.Dc(), nullptr, row, TRUE, TRUE, nullptr));
    EXPECT_EQ(COLOR_WINDOW, EntryOf(empty.Pixel(0, 11)));
    EXPECT_EQ(COLOR_WINDOW, EntryOf(empty.Pixel(115, 11)));
    NoUxTheme none;
    CTKPNativeXPTheme classic;
    classic.RefreshMetrics();
    GiveUniqueColours(classic);
    DibCanvas canvas(120, 22);
    classic.DrawListBoxControl(&canvas.Dc(), &button, row, TRUE, TRUE, nullptr);
    EXPECT_EQ(COLOR_WINDOW, EntryOf(canvas.Pixel(3, 11)));
    EXPECT_EQ(COLOR_HIGHLIGHT, EntryOf(canvas.Pixel(115, 11)));
}

// Traced drop-button states: disabled gives 4 whatever pressed and hot say; otherwise pressed
// gives 3, even when hot; hot alone gives 2; plain gives 1.
TEST_F(ThemedNativeXP, FieldsCombosAndSpins)
{
    DibCanvas canvas(kWidth, kHeight);
    const struct {
        BOOL pressed, hot, enabled;
        const char* drawn;
    } drops[] = {
        {TRUE, FALSE, TRUE, "COMBOBOX 1 3"},  {FALSE, FALSE, TRUE, "COMBOBOX 1 1"},
        {FALSE, TRUE, TRUE, "COMBOBOX 1 2"},  {TRUE, TRUE, TRUE, "COMBOBOX 1 3"},
        {FALSE, TRUE, FALSE, "COMBOBOX 1 4"}, {TRUE, FALSE, FALSE, "COMBOBOX 1 4"},
    };
    for (const auto& d : drops) {
        m_theme.DrawComboDropButton(&canvas.Dc(), CRect(0, 0, 16, 20), d.pressed, d.hot, d.enabled);
        EXPECT_EQ(std::vector<std::string>{d.drawn}, Drawn()) << d.pressed << d.hot << d.enabled;
    }
    // Each spin call draws two parts. (1, 0, enabled) gives part 1 state 2 and part 2 state 1; (0,
    // 2, enabled) gives states 1 and 3; disabled gives state 4 for both parts.
    m_theme.DrawEditSpinButtons(&canvas.Dc(), CRect(0, 0, 16, 20), 1, 0, TRUE);
    m_theme.DrawEditSpinButtons(&canvas.Dc(), CRect(0, 0, 16, 20), 0, 2, TRUE);
    m_theme.DrawEditSpinButtons(&canvas.Dc(), CRect(0, 0, 16, 20), 1, 2, FALSE);
    EXPECT_EQ((std::vector<std::string>{"SPIN 1 2", "SPIN 2 1", "SPIN 1 1", "SPIN 2 3", "SPIN 1 4", "SPIN 2 4"}),
              Drawn());
    // The field frame is painted in the style's border colour, checked at the top-left and
    // bottom-right corner pixels.
    m_theme.DrawEditFieldFrame(&canvas.Dc(), CRect(0, 0, kWidth, kHeight), TRUE, FALSE, 0);
    EXPECT_EQ(m_fake.borderColour, canvas.Pixel(0, 0));
    EXPECT_EQ(m_fake.borderColour, canvas.Pixel(kWidth - 1, kHeight - 1));
}

// A combo box on a toolbar hands its hover and enabled state to the drop button.
TEST_F(ThemedNativeXP, ComboBoxesDrawTheirDropButtonByState)
{
    // The combo draws more than its drop button, so the test only searches the records for the
    // expected drop state.
    TestBar bar(CTKPPaintManager::barTypeNormal, CTKPPaintManager::barTop);
    const struct {
        int selected;
        BOOL enabled;
        const char* drop;
    } cases[] = {{0, TRUE, "COMBOBOX 1 1"}, {1, TRUE, "COMBOBOX 1 2"}, {1, FALSE, "COMBOBOX 1 4"}};
    for (const auto& c : cases) {
        CTKPControlComboBox combo;
        combo.SetParent(&bar);
        combo.SetRect(CRect(0, 0, 100, 22));
        combo.SetSelected(c.selected);
        combo.SetEnabled(c.enabled);
        DibCanvas canvas(100, 22);
        m_theme.DrawControl(&canvas.Dc(), &combo, TRUE);
        const std::vector<std::string> drawn = Drawn();
        EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), std::string(c.drop))) << c.selected << c.enabled;
    }
}

// A top bar and a left bar pick different toolbar separator parts and rebar gripper parts. A popup
// bar draws neither through the style.
TEST_F(ThemedNativeXP, SeparatorsAndGrippersComeFromTheStyle)
{
    DibCanvas canvas(kWidth, kHeight);
    const struct {
        int type, position;
        const char* separator;   // nullptr: drawn as the default look
        const char* gripper;
    } cases[] = {
        {CTKPPaintManager::barTypeNormal, CTKPPaintManager::barTop, "TOOLBAR 5 1", "REBAR 1 1"},
        {CTKPPaintManager::barTypeNormal, CTKPPaintManager::barLeft, "TOOLBAR 6 1", "REBAR 2 1"},
        {CTKPPaintManager::barTypePopup, CTKPPaintManager::barPopup, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        TestBar bar(c.type, c.position);
        CTKPControlButton button;
        button.SetParent(&bar);
        button.SetRect(CRect(20, 2, 38, 22));
        m_theme.DrawCommandBarSeparator(&canvas.Dc(), &bar, &button, TRUE);
        const std::vector<std::string> separator = Drawn();
        if (c.separator != nullptr)
            EXPECT_EQ(std::vector<std::string>{c.separator}, separator) << c.position;
        else
            EXPECT_TRUE(separator.empty());
        m_theme.DrawFloatingBarCaption(&canvas.Dc(), &bar, TRUE);
        const std::vector<std::string> gripper = Drawn();
        if (c.gripper != nullptr)
            EXPECT_EQ(std::vector<std::string>{c.gripper}, gripper) << c.position;
        else
            EXPECT_TRUE(gripper.empty());
    }
}

// Formats a rectangle as "left,top,right,bottom", so failed comparisons print readable values.
std::string RectText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A floating bar window of 40 x 24 client pixels.
class FloatingWindowBar : public TestBar {
public:
    // A real window is created because the theme reads the bar's 40 x 24 client area from it.
    FloatingWindowBar() : TestBar(CTKPPaintManager::barTypeNormal, CTKPPaintManager::barFloating)
    {
        CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr);
    }
    // The window is destroyed with the object, so no window outlives the test.
    ~FloatingWindowBar() override { DestroyWindow(); }
};

// The frame strips of a floating bar take the widths and the height the visual style gives its
// small-frame parts; a style without sizes gets one-pixel strips.
TEST_F(ThemedNativeXP, FloatingBarFramesTakeTheStylesPartSizes)
{
    // Sized case: the bottom strip is 3 high, so it spans rows 21 to 24; the left strip is 4 wide
    // (x 0 to 4) and the right strip 5 wide (x 35 to 40), both ending at row 21. Unsized case:
    // one-pixel strips, so the bottom is 23 to 24, the left is x 0 to 1 and the right is x 39 to
    // 40.
    FloatingWindowBar bar;
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    const struct {
        bool sized;
        RECT left, right, bottom;
    } cases[] = {
        {true, {0, 0, 4, 21}, {35, 0, 40, 21}, {0, 21, 40, 24}},
        {false, {0, 0, 1, 23}, {39, 0, 40, 23}, {0, 23, 40, 24}},
    };
    for (const auto& c : cases) {
        // Clearing the part sizes leaves the unsized case with no sizes from the style at all.
        m_fake.partSizes.clear();
        if (c.sized) {
            m_fake.partSizes[{L"WINDOW", CTKPNativeXPTheme::kWindowSmallFrameLeft}] = SIZE{4, 9};
            m_fake.partSizes[{L"WINDOW", CTKPNativeXPTheme::kWindowSmallFrameRight}] = SIZE{5, 9};
            m_fake.partSizes[{L"WINDOW", CTKPNativeXPTheme::kWindowSmallFrameBottom}] = SIZE{9, 3};
        }
        m_fake.drawn.clear();
        DibCanvas canvas(kWidth, kHeight);
        m_theme.FillCommandBar(&canvas.Dc(), &bar);
        std::map<int, std::string> frames;
        // Keeps the last rectangle drawn for each WINDOW part. Parts that were not drawn read as
        // empty strings.
        for (const auto& d : m_fake.drawn)
            if (d.themeClass == L"WINDOW")
                frames[d.part] = RectText(d.rect);
        EXPECT_EQ(RectText(c.left), frames[CTKPNativeXPTheme::kWindowSmallFrameLeft]) << c.sized;
        EXPECT_EQ(RectText(c.right), frames[CTKPNativeXPTheme::kWindowSmallFrameRight]) << c.sized;
        EXPECT_EQ(RectText(c.bottom), frames[CTKPNativeXPTheme::kWindowSmallFrameBottom]) << c.sized;
    }
}

// The floating caption is the style's small caption, at least 15 pixels high, with the bar's
// title in the style's caption text colour.
TEST_F(ThemedNativeXP, FloatingCaptionCarriesTheTitle)
{
    // The canvas is three bar-widths wide to give the title room. Only the caption's height is
    // compared against the style's drawing.
    FloatingWindowBar bar;
    bar.SetTitle(L"Standard");
    m_fake.drawn.clear();
    DibCanvas canvas(kWidth * 3, kHeight);
    const CSize size = m_theme.DrawFloatingBarCaption(&canvas.Dc(), &bar, TRUE);
    EXPECT_GE(size.cy, 15);
    ASSERT_EQ(1u, m_fake.drawn.size());
    EXPECT_EQ(L"WINDOW", m_fake.drawn[0].themeClass);
    EXPECT_EQ(CTKPNativeXPTheme::kWindowSmallCaption, m_fake.drawn[0].part);
    EXPECT_EQ(size.cy, m_fake.drawn[0].rect.bottom - m_fake.drawn[0].rect.top);
    // The title is painted in TMT_TEXTCOLOR, and an empty title must leave no pixel of that
    // colour.
    EXPECT_GT(canvas.Count(CRect(0, 0, kWidth, size.cy), RGB(70, 80, 90)), 0);
    bar.SetTitle(L"");
    DibCanvas untitled(kWidth * 3, kHeight);
    m_theme.DrawFloatingBarCaption(&untitled.Dc(), &bar, TRUE);
    EXPECT_EQ(0, untitled.Count(CRect(0, 0, kWidth, size.cy), RGB(70, 80, 90)));
}

// The rebar background is laid over the whole frame and clipped to the dock bar, so the dock
// bars of one frame show one continuous background.
TEST_F(ThemedNativeXP, DockBarsShowTheFramesRebarBackground)
{
    // The dock sits at (10, 20) inside a 200 x 100 frame, so the frame's client area, in dock
    // coordinates, is -10, -20, 190, 80.
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CWnd dock;
    ASSERT_TRUE(dock.CreateEx(0, L"STATIC", L"", WS_CHILD, 10, 20, 100, 30, frame.GetSafeHwnd(), nullptr));
    EXPECT_EQ("-10,-20,190,80", RectText(CTKPNativeXPTheme::FrameClientIn(&dock)));
    EXPECT_EQ("0,0,200,100", RectText(CTKPNativeXPTheme::FrameClientIn(&frame)));
    m_fake.drawn.clear();
    DibCanvas canvas(100, 30);
    // A single REBAR drawing covers the whole frame rectangle and is clipped to the dock's own 100
    // x 30 client area.
    m_theme.FillDockBar(&canvas.Dc(), &dock);
    ASSERT_EQ(1u, m_fake.drawn.size());
    EXPECT_EQ(L"REBAR", m_fake.drawn[0].themeClass);
    EXPECT_EQ("-10,-20,190,80", RectText(m_fake.drawn[0].rect));
    EXPECT_EQ("0,0,100,30", RectText(m_fake.drawn[0].clip));
    dock.DestroyWindow();
    frame.DestroyWindow();
}

// Frames wider than the bar stay inside it.
TEST(NativeXPThemeStatesTest, FloatingFrameRectsStayInsideTheBar)
{
    CRect left, right, bottom;
    // All three frame sizes exceed the 6 x 4 bar. The bottom strip is clamped to the whole bar,
    // and the left and right strips shrink to zero height at the top.
    CTKPNativeXPTheme::FloatingFrameRects(CRect(0, 0, 6, 4), 10, 10, 10, &left, &right, &bottom);
    EXPECT_EQ("0,0,6,4", RectText(bottom));
    EXPECT_EQ("0,0,6,0", RectText(left));
    EXPECT_EQ("0,0,6,0", RectText(right));
}

TEST(NativeXPThemeStatesTest, PartStates)
{
    // With the first argument FALSE the result is 4 even though the other two are TRUE. With it
    // TRUE, the second argument TRUE gives 3; otherwise the third argument picks 2 (TRUE) or 1
    // (FALSE).
    EXPECT_EQ(4, CTKPNativeXPTheme::PartState(FALSE, TRUE, TRUE));
    EXPECT_EQ(3, CTKPNativeXPTheme::PartState(TRUE, TRUE, TRUE));
    EXPECT_EQ(2, CTKPNativeXPTheme::PartState(TRUE, FALSE, TRUE));
    EXPECT_EQ(1, CTKPNativeXPTheme::PartState(TRUE, FALSE, FALSE));
}

}  // namespace
