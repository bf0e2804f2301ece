/*
 * Checks the ribbon's pure calculations through their static functions, each fed a table of inputs
 * and compared with fixed results. These cover metrics from the menu font and dpi, popup regions
 * and placement, the theme factory, caption buttons, context header runs and their spreading,
 * quick access indexes, customise menu items, keyboard tip labels, and mark and button picture
 * states. Apart from the factory theme and the tabs made by ContextTabs, which are released
 * through InternalRelease, no windows or drawing are involved.
 */
#include <gtest/gtest.h>
#include "CTKPRibbonBar.h"
#include "CTKPRibbonCaptionLayout.h"
#include "CTKPRibbonFrameHook.h"
#include "CTKPRibbonQuickAccessControls.h"
#include "CTKPRibbonSystemPopupBar.h"
#include "CTKPRibbonSystemPopupBarPage.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonTabPopupToolBar.h"
#include "CTKPRibbonTheme.h"

using TKPPaintThemes::CTKPRibbonTheme;
using Caption = CTKPRibbonCaptionLayout;

namespace {

TEST(RibbonThemeMetricsTest, SizesFollowTheMenuFontAndTheDpi)
{
    // The a column is the resulting font height; the other columns are the heights and split width
    // derived from it.
    struct Case { int menuFont; int dpi; int override; int a; int control; int button; int tab; int caption; int split; };
    // A 16-pixel font at dpi 120 gives smaller heights than at 96: control 25 instead of 30. A dpi
    // of 0 gives the same row as 96.
    static const Case kCases[] = {
        {-12, 96, 0, 11, 22, 22, 23, 17, 12},   // 12 and less count as 11
        {-8, 96, 0, 11, 22, 22, 23, 17, 12},
        {-16, 96, 0, 16, 30, 32, 34, 24, 15},
        {-13, 96, 0, 13, 25, 26, 28, 19, 12},   // 13 stays 13
        {-12, 96, 14, 14, 27, 28, 30, 21, 13},  // an override above 11 replaces the font height
        {-16, 96, 11, 16, 30, 32, 34, 24, 15},  // an override of 11 is ignored
        {-16, 120, 0, 16, 25, 26, 28, 19, 12},
        {-16, 0, 0, 16, 30, 32, 34, 24, 15},    // no dpi reading counts as 96
    };
    for (const Case& c : kCases) {
        const CTKPRibbonTheme::Metrics m = CTKPRibbonTheme::CalcMetrics(c.menuFont, c.dpi, c.override);
        EXPECT_EQ(c.a, m.fontHeight) << c.menuFont << " at " << c.dpi;
        EXPECT_EQ(c.control, m.controlHeight) << c.menuFont << " at " << c.dpi;
        EXPECT_EQ(c.button, m.buttonHeight) << c.menuFont << " at " << c.dpi;
        EXPECT_EQ(c.tab, m.tabHeight) << c.menuFont << " at " << c.dpi;
        EXPECT_EQ(c.caption, m.groupCaptionHeight) << c.menuFont << " at " << c.dpi;
        EXPECT_EQ(c.split, m.splitDropWidth) << c.menuFont << " at " << c.dpi;
    }
}

TEST(RibbonThemeTest, PopupRegionCutsOnePixelOffEachCorner)
{
    // For 100 x 50 the region is three bands: the top row without its end pixels, rows 1 to 48 at
    // full width, and the bottom row without its end pixels. Together they leave out exactly the
    // four corner pixels.
    const std::vector<CRect> rects = CTKPRibbonTheme::PopupRegionRects(100, 50);
    ASSERT_EQ(3u, rects.size());
    EXPECT_EQ(CRect(1, 0, 99, 1), rects[0]);
    EXPECT_EQ(CRect(0, 1, 100, 49), rects[1]);
    EXPECT_EQ(CRect(1, 49, 99, 50), rects[2]);
}

TEST(RibbonThemeTest, TheFactoryMakesTheRibbonThemeForIdSix)
{
    // Registration comes before CreatePaintTheme so the factory knows the ribbon id. The created
    // theme is released at the end.
    TKPPaintThemes::RegisterRibbonTheme();
    CTKPPaintManager* theme = CreatePaintTheme(CTKPPaintManager::themeRibbon);
    ASSERT_NE(nullptr, theme);
    EXPECT_NE(nullptr, dynamic_cast<CTKPRibbonTheme*>(theme));
    EXPECT_EQ(CTKPPaintManager::themeRibbon, theme->BaseTheme());
    theme->InternalRelease();
}

// Close comes first, then maximise or restore, then minimise. A tool window, or a frame without
// min and max boxes, gets only close. A maximised child, a frame without a system menu, or a
// composited frame gets no buttons at all.
TEST(RibbonCaptionTest, CaptionButtonsFollowTheFrameStyle)
{
    struct Case { const char* frame; Caption::FrameState state; std::vector<UINT> ids; };
    auto state = [](BOOL maximised, BOOL minBox, BOOL maxBox, BOOL sysMenu, BOOL tool, BOOL child, BOOL composited) {
        Caption::FrameState s;
        s.maximised = maximised;
        s.minimizeBox = minBox;
        s.maximizeBox = maxBox;
        s.systemMenu = sysMenu;
        s.toolWindow = tool;
        s.child = child;
        s.composited = composited;
        return s;
    };
    const std::vector<Case> cases = {
        {"no min/max box", state(FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE), {Caption::kCommandClose}},
        {"normal", state(FALSE, TRUE, TRUE, TRUE, FALSE, FALSE, FALSE),
         {Caption::kCommandClose, Caption::kCommandMaximize, Caption::kCommandMinimize}},
        {"maximised", state(TRUE, TRUE, TRUE, TRUE, FALSE, FALSE, FALSE),
         {Caption::kCommandClose, Caption::kCommandRestore, Caption::kCommandMinimize}},
        {"tool window", state(FALSE, TRUE, TRUE, TRUE, TRUE, FALSE, FALSE), {Caption::kCommandClose}},
        {"maximised child", state(TRUE, TRUE, TRUE, TRUE, FALSE, TRUE, FALSE), {}},
        {"no system menu", state(FALSE, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE), {}},
        {"composited", state(FALSE, TRUE, TRUE, TRUE, FALSE, FALSE, TRUE), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ids, Caption::CaptionButtonIds(c.state)) << c.frame;
}

// Tabs with context colours; each is given a rectangle 50 wide in order.
class ContextTabs {
public:
    // Tabs start at x = 10 and step by 52, leaving a 2-pixel gap: 10-60, 62-112, 114-164, all
    // spanning y 30 to 50.
    explicit ContextTabs(const std::vector<std::pair<int, const wchar_t*>>& entries)
    {
        int x = 10;
        for (const auto& entry : entries) {
            auto* tab = new CTKPRibbonTab();
            tab->SetContextColor(entry.first);
            tab->SetContextCaption(entry.second);
            tab->SetRect(CRect(x, 30, x + 50, 50));
            x += 52;
            tabs.push_back(tab);
        }
    }
    // The tabs were made with new and are released here through InternalRelease.
    ~ContextTabs()
    {
        for (CTKPRibbonTab* tab : tabs)
            tab->InternalRelease();
    }
    ContextTabs(const ContextTabs&) = delete;
    ContextTabs& operator=(const ContextTabs&) = delete;
    std::vector<CTKPRibbonTab*> tabs;
};

// A run joins neighbouring tabs of one colour and caption. A hidden tab between them does not
// break the run, but a visible ordinary tab does, giving two headers. A colour with an empty
// caption gives no header. The 4 and 26 become the top and bottom of each header.
TEST(RibbonCaptionTest, AdjacentContextTabsOfOneSetShareAHeader)
{
    struct Case { const char* what; std::vector<std::pair<int, const wchar_t*>> tabs; int hidden; size_t headers; };
    const std::vector<Case> cases = {
        {"three of one set", {{3, L"Picture"}, {3, L"Picture"}, {3, L"Picture"}}, -1, 1},
        {"a hidden tab between", {{3, L"Picture"}, {0, L""}, {3, L"Picture"}}, 1, 1},
        {"an ordinary tab between", {{3, L"Picture"}, {0, L""}, {3, L"Picture"}}, -1, 2},
        {"another colour", {{3, L"Picture"}, {4, L"Picture"}}, -1, 2},
        {"another caption", {{3, L"Picture"}, {3, L"Table"}}, -1, 2},
        {"a colour without a caption", {{3, L""}}, -1, 0},
    };
    for (const Case& c : cases) {
        ContextTabs tabs(c.tabs);
        if (c.hidden >= 0)
            tabs.tabs[static_cast<size_t>(c.hidden)]->SetVisible(FALSE);
        const auto runs = Caption::FindHeaderRuns(tabs.tabs, 4, 26);
        EXPECT_EQ(c.headers, runs.size()) << c.what;
    }
    ContextTabs three({{3, L"Picture"}, {3, L"Picture"}, {3, L"Picture"}});
    const auto runs = Caption::FindHeaderRuns(three.tabs, 4, 26);
    ASSERT_EQ(1u, runs.size());
    // The run spans from the first tab's left, 10, to the third tab's right, 164.
    EXPECT_EQ(CRect(10, 4, 164, 26), runs[0].rect);
    EXPECT_EQ(three.tabs[0], runs[0].first);
    EXPECT_EQ(three.tabs[2], runs[0].last);
}

// In the second case the first header, 10-30, moves to 50 and widens to 40, so it becomes 50-90.
// The next header, 60-120, is pushed to start at 90 and keeps its width 60. In the third case,
// 380-450 keeps its width 70 and ends at 400. In the last, 340 wide does not fit in 250, and the
// headers are not checked.
TEST(RibbonCaptionTest, SpreadMovesHeadersIntoTheAreaAndFailsWhenTheyDoNotFit)
{
    struct Case { std::vector<CRect> headers; int left; int right; BOOL fits; std::vector<CRect> result; };
    const std::vector<Case> cases = {
        // Inside the area: unchanged.
        {{CRect(100, 4, 150, 26)}, 50, 400, TRUE, {CRect(100, 4, 150, 26)}},
        // Starting left of the area: moved to its left edge, made at least 40 wide.
        {{CRect(10, 4, 30, 26), CRect(60, 4, 120, 26)}, 50, 400, TRUE, {CRect(50, 4, 90, 26), CRect(90, 4, 150, 26)}},
        // Ending right of the area: moved left to its right edge.
        {{CRect(380, 4, 450, 26)}, 50, 400, TRUE, {CRect(330, 4, 400, 26)}},
        // Wider than the area: the spread fails.
        {{CRect(60, 4, 400, 26)}, 50, 300, FALSE, {}},
    };
    for (const Case& c : cases) {
        std::vector<CRect> headers = c.headers;
        EXPECT_EQ(c.fits, Caption::SpreadContextHeaders(headers, c.left, c.right));
        if (c.fits) {
            EXPECT_EQ(c.result, headers);
        }
    }
}

TEST(RibbonCaptionTest, AMaximisedFrameKeepsItsWindowLessTheBorder)
{
    // The border is taken off each side of an 800 x 600 window.
    EXPECT_EQ(CRect(4, 4, 796, 596), CTKPRibbonFrameHook::MaximizedRegionRect(800, 600, 4));
}

// Popups are 93 high. Below the tab, the popup spans 103 to 196 and takes the ribbon's left and
// right, with the left clamped to 0 and a right of 1100 cut to 996. Below the tab at 643 the
// bottom would be 736, past 700, so the popup ends at the tab top instead: 527 to 620.
TEST(RibbonPopupTest, TabPopupStaysInTheWorkArea)
{
    struct Case { const char* what; CRect ribbon; CRect tab; CRect expected; };
    const CRect work(0, 0, 1000, 700);
    const int groups = 93;
    const std::vector<Case> cases = {
        {"below the tab", CRect(100, 50, 700, 200), CRect(150, 80, 200, 103), CRect(100, 103, 700, 196)},
        {"ribbon 30 left of the work area", CRect(-30, 50, 570, 200), CRect(10, 80, 60, 103),
         CRect(0, 103, 570, 196)},
        {"past the right edge", CRect(500, 50, 1100, 200), CRect(550, 80, 600, 103), CRect(500, 103, 996, 196)},
        {"no room below: above the tab", CRect(100, 600, 700, 690), CRect(150, 620, 200, 643),
         CRect(100, 527, 700, 620)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CTKPRibbonTabPopupToolBar::CalcPlacement(c.ribbon, c.tab, work, groups)) << c.what;
}

TEST(RibbonPopupTest, BottomBandButtonsArePlacedFromTheRight)
{
    // In a 300 x 200 bar both 22-high buttons end at y = 197. The last button ends at x = 295, and
    // there are 6 pixels between the two. The results keep the order of the sizes passed in.
    const std::vector<CRect> rects = CTKPRibbonSystemPopupBar::PlaceBottomButtons({CSize(80, 22), CSize(60, 22)},
                                                                                  CSize(300, 200));
    ASSERT_EQ(2u, rects.size());
    EXPECT_EQ(CRect(149, 175, 229, 197), rects[0]);
    EXPECT_EQ(CRect(235, 175, 295, 197), rects[1]);
}

TEST(RibbonPopupTest, APageIsAtLeastAsTallAsTheItemArea)
{
    EXPECT_EQ(151, CTKPRibbonSystemPopupBarPage::PageHeight(100, 200));
    EXPECT_EQ(180, CTKPRibbonSystemPopupBarPage::PageHeight(180, 200));
}

// With a system button the index equals the count; without one it is one less. The result is
// clamped to the range 0 to collection: 9 becomes 5, and 0 without a system button stays 0.
TEST(RibbonQuickAccessTest, EntriesFollowTheSystemButtonInTheRibbonControls)
{
    struct Case { int count; BOOL systemButton; int collection; int index; };
    static const Case kCases[] = {
        {1, TRUE, 6, 1},
        {1, FALSE, 6, 0},    // one place earlier without a system button
        {3, FALSE, 8, 2},
        {9, TRUE, 5, 5},     // never past the collection's end
        {0, FALSE, 5, 0},    // never before its start
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.index, CTKPRibbonQuickAccessControls::MirrorIndex(c.count, c.systemButton, c.collection));
}

// Remove shows for quick access entries and add for customizable ribbon controls that are not
// fixed. A fixed control gets neither. The placeholder is hidden in every row.
TEST(RibbonQuickAccessTest, CustomizeMenuItemsFollowTheTarget)
{
    using Menu = CTKPRibbonBar;
    struct Case { const char* what; BOOL inQA; BOOL fixed; BOOL customizable; BOOL below;
                  BOOL remove; BOOL add; BOOL showBelow; BOOL showAbove; };
    static const Case kCases[] = {
        {"ribbon control", FALSE, FALSE, TRUE, FALSE, FALSE, TRUE, FALSE, FALSE},
        {"quick-access entry above", TRUE, FALSE, TRUE, FALSE, TRUE, FALSE, TRUE, FALSE},
        {"quick-access entry below", TRUE, FALSE, TRUE, TRUE, TRUE, FALSE, FALSE, TRUE},
        {"fixed control", FALSE, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE, FALSE},
        {"not customizable", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE},
        {"not customizable, ribbon control", FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : kCases) {
        Menu::MenuContext context;
        context.inQuickAccess = c.inQA;
        context.fixed = c.fixed;
        context.customizable = c.customizable;
        context.below = c.below;
        EXPECT_EQ(c.remove, Menu::CustomizeMenuItemState(Menu::kIdQuickAccessRemove, context).visible) << c.what;
        EXPECT_EQ(c.add, Menu::CustomizeMenuItemState(Menu::kIdQuickAccessAdd, context).visible) << c.what;
        EXPECT_EQ(c.showBelow, Menu::CustomizeMenuItemState(Menu::kIdQuickAccessBelow, context).visible) << c.what;
        EXPECT_EQ(c.showAbove, Menu::CustomizeMenuItemState(Menu::kIdQuickAccessAbove, context).visible) << c.what;
        EXPECT_FALSE(Menu::CustomizeMenuItemState(Menu::kIdQuickAccessPlaceHolder, context).visible) << c.what;
    }
    // The minimise item is checked when the ribbon is minimised, and it is hidden when minimising
    // is not allowed.
    Menu::MenuContext minimized;
    minimized.minimized = TRUE;
    EXPECT_TRUE(Menu::CustomizeMenuItemState(Menu::kIdMinimize, minimized).checked);
    minimized.allowMinimize = FALSE;
    EXPECT_FALSE(Menu::CustomizeMenuItemState(Menu::kIdMinimize, minimized).visible);
    // The quick access caption item is hidden in a default context and shown once hasOffered is
    // set.
    Menu::MenuContext offered;
    EXPECT_FALSE(Menu::CustomizeMenuItemState(Menu::kIdQuickAccessCaption, offered).visible);
    offered.hasOffered = TRUE;
    EXPECT_TRUE(Menu::CustomizeMenuItemState(Menu::kIdQuickAccessCaption, offered).visible);
}

// Indexes 0 to 8 give "1" to "9", and 9 to 17 give "01" to "09". Index 18 and negative indexes
// give an empty label, so there are eighteen labels in all.
TEST(RibbonKeyboardTipsTest, QuickAccessLabelsStopAfterEighteen)
{
    EXPECT_EQ(CString(L"1"), CTKPRibbonBar::QuickAccessTipLabel(0));
    EXPECT_EQ(CString(L"9"), CTKPRibbonBar::QuickAccessTipLabel(8));
    EXPECT_EQ(CString(L"01"), CTKPRibbonBar::QuickAccessTipLabel(9));
    EXPECT_EQ(CString(L"09"), CTKPRibbonBar::QuickAccessTipLabel(17));
    EXPECT_TRUE(CTKPRibbonBar::QuickAccessTipLabel(18).IsEmpty());
    EXPECT_TRUE(CTKPRibbonBar::QuickAccessTipLabel(-1).IsEmpty());
}

}  // namespace

namespace {

// Unchecked marks use states 0 to 3 (normal, selected, pressed, disabled). A check adds 4 and an
// indeterminate check box adds 8: disabled and checked gives 4 + 3 = 7. A radio button with check
// 2 is treated as unchecked.
TEST(RibbonThemeTest, MarkPicturesFollowTheControlState)
{
    struct Case { BOOL selected; BOOL pressed; BOOL enabled; int check; BOOL checkBox; int state; };
    static const Case kCases[] = {
        {FALSE, FALSE, TRUE, 0, TRUE, 0},
        {TRUE, FALSE, TRUE, 0, TRUE, 1},
        {TRUE, TRUE, TRUE, 0, TRUE, 2},
        {TRUE, TRUE, FALSE, 0, TRUE, 3},      // disabled wins
        {FALSE, FALSE, TRUE, 1, TRUE, 4},
        {TRUE, FALSE, TRUE, 1, TRUE, 5},
        {FALSE, FALSE, FALSE, 1, TRUE, 7},
        {FALSE, FALSE, TRUE, 2, TRUE, 8},     // indeterminate check box
        {TRUE, TRUE, TRUE, 2, TRUE, 10},
        {FALSE, FALSE, TRUE, 2, FALSE, 0},    // radio buttons have no middle state
        {FALSE, FALSE, TRUE, 1, FALSE, 4},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.state, CTKPRibbonTheme::MarkState(c.selected, c.pressed, c.enabled, c.check, c.checkBox))
            << c.selected << c.pressed << c.enabled << c.check << c.checkBox;
}

TEST(RibbonThemeTest, ButtonPicturesBySizeAndState)
{
    // Sizes up to 32 take the 22 picture and 33 takes the 50 picture.
    EXPECT_STREQ(L"TOOLBARBUTTONS22", CTKPRibbonTheme::ButtonPictureName(32));
    EXPECT_STREQ(L"TOOLBARBUTTONS50", CTKPRibbonTheme::ButtonPictureName(33));
    struct Case { int selected; int pressed; int checked; BOOL popuped; int state; };
    // Nothing set gives -1. Selected gives 0. Pressed and selected, or an open popup, gives 1.
    // Checked gives 2, or 3 when also selected.
    static const Case kCases[] = {
        {0, 0, 0, FALSE, -1}, {1, 0, 0, FALSE, 0}, {1, 1, 0, FALSE, 1}, {0, 0, 0, TRUE, 1},
        {0, 0, 1, FALSE, 2}, {1, 0, 1, FALSE, 3},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.state, CTKPRibbonTheme::ButtonPictureState(c.selected, c.pressed, c.checked, c.popuped));
}

}  // namespace
