/*
 * Checks the task panel paint manager and its themes: the order of its virtual operations, its
 * colour, fade and default-marker helpers, caption button widths, bitmap alpha and recolouring,
 * shell style paths, scheme colours, caption heights, and what item frames, captions and focus
 * rectangles actually put on a bitmap. Drawing tests render into DibCanvas bitmaps, or read the
 * window through WindowProbe, and compare single pixels against override colours set on the
 * manager's colour members. LunaSchemeOverride pins the colour scheme for its scope so that
 * RefreshMetrics yields fixed colours.
 */
#include "TaskPanelTestSupport.h"
#include "CTKPTaskPanelThemes.h"
#include "CTKPTaskPanelThemeBitmaps.h"
#include "CTKPColorManager.h"
#include "DibCanvas.h"
#include "WindowProbe.h"
#include "MoreThemesFixture.h"

using namespace taskpaneltest;
using namespace TKPTaskPanelPaintThemes;
using testsupport::DibCanvas;

namespace {

// The virtual-table entry of a virtual operation, read from the compiler's member-function
// pointer (for a virtual operation: one more than the entry's byte offset); -1 when the
// operation is not virtual.
template <typename Method> int TableEntry(Method method)
{
    // Only a two-word member pointer has the layout decoded below; any other size stops the build.
    static_assert(sizeof(Method) == 2 * sizeof(ptrdiff_t), "member pointers of two words");
    ptrdiff_t words[2];
    memcpy(words, &method, sizeof(words));
    // An even first word marks a non-virtual operation; an odd one holds the entry's byte offset
    // plus one, so with 8-byte pointers a first word of 17 gives (17 - 1) / 8 = entry 2.
    if ((words[0] & 1) == 0)
        return -1;
    return static_cast<int>((words[0] - 1) / static_cast<ptrdiff_t>(sizeof(void*)));
}

// Themes built against the paint manager rely on its slot order. The destructor takes the first
// two entries (complete and deleting), so operation n of the order sits in entry n.
TEST(TaskPanelPaint, VirtualOperationsKeepTheirSlots)
{
    typedef CTKPTaskPanelPaintManager M;
    // Each row pairs an operation with the entry it must occupy; a reordering or insertion in the
    // manager's declaration moves later entries and fails their rows.
    const struct {
        const char* name;
        int entry;
        int slot;
    } slots[] = {
        {"FillTaskPanel", TableEntry(&M::FillTaskPanel), 2},
        {"DrawGroupClientFace", TableEntry(&M::DrawGroupClientFace), 3},
        {"DrawGroupCaption", TableEntry(&M::DrawGroupCaption), 4},
        {"DrawGroupItem", TableEntry(&M::DrawGroupItem), 5},
        {"RefreshMetrics", TableEntry(&M::RefreshMetrics), 6},
        {"GetGroupColors", TableEntry(&M::GetGroupColors), 7},
        {"DrawGroupItemFrame", TableEntry(&M::DrawGroupItemFrame), 8},
        {"GetItemOuterMargins", TableEntry(&M::GetItemOuterMargins), 9},
        {"GetItemInnerPadding", TableEntry(&M::GetItemInnerPadding), 10},
        {"GetGroupOuterMargins", TableEntry(&M::GetGroupOuterMargins), 11},
        {"GetItemIconPadding", TableEntry(&M::GetItemIconPadding), 12},
        {"GetGroupClientMargins", TableEntry(&M::GetGroupClientMargins), 13},
        {"GetPanelMargins", TableEntry(&M::GetPanelMargins), 14},
        {"GetGroupSpacing", TableEntry(&M::GetGroupSpacing), 15},
        {"DrawScrollButton", TableEntry(&M::DrawScrollButton), 16},
        {"DrawGroupClientItems", TableEntry(&M::DrawGroupClientItems), 17},
        {"FillGroupClientFace", TableEntry(&M::FillGroupClientFace), 18},
        {"DrawGroupItems", TableEntry(&M::DrawGroupItems), 19},
        {"DrawCaptionButton", TableEntry(&M::DrawCaptionButton), 20},
        {"GetCaptionButtonWidth", TableEntry(&M::GetCaptionButtonWidth), 21},
        {"DrawItemCaption", TableEntry(&M::DrawItemCaption), 22},
        {"DrawItemImage", TableEntry(&M::DrawItemImage), 23},
        {"GetItemImageOffset", TableEntry(&M::GetItemImageOffset), 24},
        {"DrawDragArrow", TableEntry(&M::DrawDragArrow), 25},
        {"DrawFocusRect", TableEntry(&M::DrawFocusRect), 26},
    };
    for (const auto& s : slots)
        EXPECT_EQ(s.slot, s.entry) << s.name;
    // The face background is this system's own addition: after every fixed slot.
    EXPECT_GT(TableEntry(&M::FillGroupClientBackground), 26);
}

TEST(TaskPanelPaint, HslRoundTripWithinOne)
{
    // Primaries, black, white, mid grey and two mixed colours must survive RGB to HSL and back
    // within one step per channel.
    const COLORREF colours[] = {RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(0, 0, 255),   RGB(0, 0, 0),
                                RGB(255, 255, 255), RGB(128, 128, 128), RGB(33, 93, 198), RGB(250, 200, 10)};
    for (COLORREF c : colours) {
        double h, s, l;
        CTKPTaskPanelPaintManager::RGBtoHSL(c, h, s, l);
        const COLORREF back = CTKPTaskPanelPaintManager::HSLtoRGB(h, s, l);
        EXPECT_LE(std::abs(GetRValue(c) - GetRValue(back)), 1) << std::hex << c;
        EXPECT_LE(std::abs(GetGValue(c) - GetGValue(back)), 1) << std::hex << c;
        EXPECT_LE(std::abs(GetBValue(c) - GetBValue(back)), 1) << std::hex << c;
    }
}

TEST(TaskPanelPaint, FadeAlphaTable)
{
    EXPECT_EQ(0, CTKPTaskPanelPaintManager::GetFadeAlpha(0, 100));
    // Half of the client gives 127, not 128, so the half value is rounded down; an empty client (0
    // of 0) counts as fully opaque.
    EXPECT_EQ(127, CTKPTaskPanelPaintManager::GetFadeAlpha(50, 100));
    EXPECT_EQ(255, CTKPTaskPanelPaintManager::GetFadeAlpha(100, 100));
    EXPECT_EQ(255, CTKPTaskPanelPaintManager::GetFadeAlpha(0, 0)); // an empty client cannot divide by zero
}

TEST(TaskPanelPaint, DefaultMarkerResolvesPerCoordinate)
{
    const LONG d = TKP_THEME_DEFAULT;
    const CRect def(1, 2, 3, 4);
    // Each coordinate equal to TKP_THEME_DEFAULT is replaced by the matching coordinate of the
    // default, one by one; every other value, 0 included, is kept.
    EXPECT_TRUE(CTKPTaskPanelPaintManager::ResolveDefault(CRect(d, d, d, d), def).EqualRect(def));
    EXPECT_TRUE(CTKPTaskPanelPaintManager::ResolveDefault(CRect(9, d, 0, d), def).EqualRect(CRect(9, 2, 0, 4)));
    CTKPTaskPanel panel;
    CTKPTaskPanelGroup* group = panel.AddPanelGroup(kIdTasks);
    CTKPTaskPanelGroupItem* item = group->AddTextItem(L"x");
    CTKPTaskPanelPaintManager* paint = panel.GetPaintManager();
    // Only the top inner margin is set, so the other three come from the theme's defaults, 11 on
    // the sides and 8 at the bottom.
    group->SetInnerMargins(CRect(d, 20, d, d));
    EXPECT_TRUE(paint->GetGroupClientMargins(group).EqualRect(CRect(11, 20, 11, 8)));
    item->SetMargins(CRect(5, d, d, 6));
    EXPECT_TRUE(paint->GetItemOuterMargins(item).EqualRect(CRect(5, 0, 0, 6)));
    // Panel margins take 12 from the theme wherever the default marker is given, and the group
    // spacing is the theme's 15 until SetGroupSpacing overrides it.
    panel.SetMargins(d, 3, d, d);
    EXPECT_TRUE(paint->GetPanelMargins(&panel).EqualRect(CRect(12, 3, 12, 12)));
    EXPECT_EQ(15, paint->GetGroupSpacing(&panel));
    panel.SetGroupSpacing(4);
    EXPECT_EQ(4, paint->GetGroupSpacing(&panel));
}

TEST(TaskPanelPaint, CaptionButtonWidthTable)
{
    CTKPTaskPanel panel;
    CTKPTaskPanelGroup* group = panel.AddPanelGroup(kIdTasks);
    CTKPTaskPanelPaintManager* paint = panel.GetPaintManager();
    const struct {
        int style;
        BOOL expandable;
        int width;
        int expected;
    } cases[] = {{0, TRUE, 100, 0}, {1, TRUE, 100, 23}, {2, TRUE, 100, 23}, {3, TRUE, 100, 19}, {2, TRUE, 26, 23},
                 {2, TRUE, 25, 0},  {3, TRUE, 25, 0},   {1, FALSE, 100, 0}, {3, FALSE, 100, 0}};
    for (const auto& c : cases) {
        paint->m_eCaptionButton = c.style;
        group->SetExpandable(c.expandable);
        EXPECT_EQ(c.expected, paint->GetCaptionButtonWidth(group, CRect(0, 0, c.width, 20)))
            << c.style << "/" << c.expandable << "/" << c.width;
    }
}

TEST(TaskPanelPaint, PremultiplyUsesTheSectionsStride)
{
    DibCanvas canvas(3, 2, RGB(200, 100, 50));
    HBITMAP bitmap = static_cast<HBITMAP>(::GetCurrentObject(canvas.Hdc(), OBJ_BITMAP));
    DIBSECTION section = {};
    ::GetObjectW(bitmap, sizeof(section), &section);
    DWORD* bits = static_cast<DWORD*>(section.dsBm.bmBits);
    // The first three pixels, the top row as Pixel(0, 0) reads it, get alpha 128 and the other
    // three get alpha 255, all with the same colour bits.
    for (int i = 0; i < 6; ++i)
        bits[i] = (static_cast<DWORD>(i < 3 ? 128 : 255) << 24) | 0x00C86432;
    ASSERT_TRUE(CTKPTaskPanelPaintManager::PremultiplyAlpha(bitmap));
    // Alpha 128 halves each channel, 200, 100, 50 to 100, 50, 25, while alpha 255 leaves the
    // colour as it was; a null bitmap returns FALSE.
    EXPECT_EQ(RGB(100, 50, 25), canvas.Pixel(0, 0));
    EXPECT_EQ(RGB(200, 100, 50), canvas.Pixel(2, 1));
    EXPECT_FALSE(CTKPTaskPanelPaintManager::PremultiplyAlpha(nullptr));
}

TEST(TaskPanelPaint, RecolouredPictureTakesTheTargetHue)
{
    DibCanvas canvas(3, 1, RGB(255, 255, 255));
    // The white corner pixel is the colour made transparent; the grey and the near-white pixel
    // show which colours take the target hue.
    canvas.Dc().SetPixel(1, 0, RGB(128, 128, 128));
    canvas.Dc().SetPixel(2, 0, RGB(250, 250, 250));
    HBITMAP bitmap = static_cast<HBITMAP>(::GetCurrentObject(canvas.Hdc(), OBJ_BITMAP));
    ASSERT_TRUE(CTKPTaskPanelThemeBitmaps::RecolourPicture(bitmap, RGB(0, 0, 200)));
    DIBSECTION section = {};
    ::GetObjectW(bitmap, sizeof(section), &section);
    const DWORD* bits = static_cast<const DWORD*>(section.dsBm.bmBits);
    // The corner colour becomes fully transparent, all bits zero, while the grey pixel turns blue
    // and stays opaque with alpha 255.
    EXPECT_EQ(0u, bits[0]); // the corner colour is transparent
    const COLORREF grey = canvas.Pixel(1, 0);
    EXPECT_GT(GetBValue(grey), GetRValue(grey)); // blue now
    EXPECT_EQ(0xFFu, bits[1] >> 24);
    EXPECT_EQ(RGB(250, 250, 250), canvas.Pixel(2, 0)); // light pixels keep their colour
}

TEST(TaskPanelPaint, ShellStylePathTable)
{
    const struct {
        const wchar_t* style;
        const wchar_t* windows;
        int scheme;
        const wchar_t* expected;
    } cases[] = {
        {L"C:\\Themes\\Luna\\Luna.msstyles", L"C:\\WINDOWS", 1,
         L"C:\\Themes\\Luna\\shell\\NormalColor\\shellstyle.dll"},
        {L"", L"C:\\WINDOWS", 2, L"C:\\WINDOWS\\Resources\\Themes\\Luna\\shell\\Homestead\\shellstyle.dll"},
        {L"C:\\Other\\royale.msstyles", L"C:\\WINDOWS", 3,
         L"C:\\WINDOWS\\Resources\\Themes\\Luna\\shell\\Metallic\\shellstyle.dll"},
        {L"C:\\Themes\\Luna\\Luna.msstyles", L"C:\\WINDOWS", 0, L""},
        {L"", L"", 1, L""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected,
                     CTKPTaskPanelThemeBitmaps::GetShellStylePath(c.style, c.windows, c.scheme).GetString());
}

// ---- colours of the refreshes ----

TEST(TaskPanelPaint, LunaColoursOfTheRefreshes)
{
    const struct {
        int theme;
        int scheme;
        COLORREF panelStart;
        COLORREF captionStart;
        COLORREF captionText;
    } cases[] = {
        {tkpThemeExplorer, 1, RGB(123, 162, 231), RGB(255, 255, 255), RGB(33, 93, 198)},
        {tkpThemeExplorer, 2, RGB(204, 217, 173), RGB(255, 252, 236), RGB(86, 102, 45)},
        {tkpThemeExplorer, 3, RGB(196, 200, 212), RGB(255, 255, 255), RGB(63, 61, 61)},
        {tkpThemeOffice2003, 1, RGB(221, 236, 254), RGB(196, 219, 249), RGB(0, 45, 134)},
        {tkpThemeOffice2003, 2, RGB(243, 242, 231), RGB(210, 223, 174), RGB(90, 107, 70)},
        {tkpThemeOffice2003Plain, 3, RGB(238, 238, 244), RGB(161, 160, 187), static_cast<COLORREF>(-1)},
    };
    for (const auto& c : cases) {
        // The scheme stays pinned until the end of each iteration, which covers the RefreshMetrics
        // call that reads it.
        LunaSchemeOverride scheme(c.scheme);
        std::unique_ptr<CTKPTaskPanelPaintManager> paint(CTKPTaskPanel::CreateTheme(c.theme));
        paint->RefreshMetrics();
        EXPECT_EQ(c.panelStart, paint->m_clrBackground.Start().Effective()) << c.theme << "/" << c.scheme;
        EXPECT_EQ(c.captionStart, paint->m_groupNormal.clrHead.Start().Effective()) << c.theme << "/" << c.scheme;
        if (c.captionText != static_cast<COLORREF>(-1)) {
            EXPECT_EQ(c.captionText, paint->m_groupNormal.clrHeadText.Effective()) << c.theme << "/" << c.scheme;
        }
    }
}

TEST(TaskPanelPaint, ExplorerSchemeOneSpecialCaptionAndHighlights)
{
    LunaSchemeOverride scheme(1);
    CTKPTaskPanelExplorerTheme paint;
    paint.RefreshMetrics();
    EXPECT_EQ(RGB(0, 73, 181), paint.m_groupSpecial.clrHead.Start().Effective());
    EXPECT_EQ(RGB(255, 255, 255), paint.m_groupSpecial.clrHeadText.Effective());
    EXPECT_FLOAT_EQ(0.5f, paint.m_groupNormal.dHeadGradientFactor);
    EXPECT_EQ(RGB(255, 238, 194), paint.m_clrHighlightHot.Effective());
    EXPECT_EQ(RGB(0, 0, 128), paint.m_clrHighlightBorder.Start().Effective());
    // Under Wine no Luna style is installed: the bitmaps fall back.
    EXPECT_FALSE(paint.m_bUseBitmapGrippers);
}

TEST(TaskPanelPaint, SpecialRecordCopiesNormalInPlainAndToolboxFamilies)
{
    // Walks every id from tkpThemePlain to tkpThemeShortcutBarOffice2003, so it relies on those
    // ids being contiguous; in each of them the special group must look like the normal one.
    for (int theme = tkpThemePlain; theme <= tkpThemeShortcutBarOffice2003; ++theme) {
        std::unique_ptr<CTKPTaskPanelPaintManager> paint(CTKPTaskPanel::CreateTheme(theme));
        paint->RefreshMetrics();
        EXPECT_EQ(paint->m_groupNormal.clrHead.Start().Effective(), paint->m_groupSpecial.clrHead.Start().Effective())
            << theme;
        EXPECT_EQ(paint->m_groupNormal.clrClient.Start().Effective(),
                  paint->m_groupSpecial.clrClient.Start().Effective())
            << theme;
        EXPECT_EQ(paint->m_groupNormal.clrHeadText.Effective(), paint->m_groupSpecial.clrHeadText.Effective()) << theme;
    }
}

// Exposes the caption height rule of the toolbox branch.
template <typename Theme>
struct CaptionRule : Theme {
    // Derives from the theme only so that the test can call its caption height rule through a
    // member of its own.
    int Height(int text) const { return this->CalcCaptionHeight(text); }
};

TEST(TaskPanelPaint, ToolboxBranchCaptionHeightTable)
{
    const CaptionRule<CTKPTaskPanelToolboxTheme> toolbox;
    const CaptionRule<CTKPTaskPanelListViewTheme> list;
    const CaptionRule<CTKPTaskPanelShortcutBarOffice2003Theme> shortcut;
    const struct {
        int text;
        int toolbox, list, shortcut;
    } cases[] = {{12, 18, 20, 22}, {13, 18, 20, 22}, {18, 23, 23, 22}, {19, 24, 24, 22}, {25, 30, 30, 28}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.toolbox, toolbox.Height(c.text)) << c.text;
        EXPECT_EQ(c.list, list.Height(c.text)) << c.text;
        EXPECT_EQ(c.shortcut, shortcut.Height(c.text)) << c.text;
    }
}

// ---- drawing with real items ----

class PaintFixture : public PanelFixture {};

TEST_F(PaintFixture, ItemFrameFillTable)
{
    FillPanel();
    CTKPTaskPanelPaintManager* paint = panel->GetPaintManager();
    // Distinct override colours make each highlight state recognisable from one pixel in the
    // middle of the frame.
    paint->m_clrHighlightHot.SetOverride(RGB(10, 0, 0));
    paint->m_clrHighlightPressed.SetOverride(RGB(20, 0, 0));
    paint->m_clrHighlightSelected.SetOverride(RGB(30, 0, 0));
    const COLORREF none = RGB(1, 2, 3);
    const struct {
        bool hot, pressed, selected;
        COLORREF fill;
    } cases[] = {{false, false, false, none},         {true, false, false, RGB(10, 0, 0)},
                 {false, true, false, RGB(10, 0, 0)}, {false, false, true, RGB(30, 0, 0)},
                 {true, true, false, RGB(20, 0, 0)},  {true, false, true, RGB(20, 0, 0)}};
    // The same fills are expected in both blended and visual-style colour modes.
    for (int mode : {CTKPTaskPanelPaintManager::colorBlended, CTKPTaskPanelPaintManager::colorVisualStyle}) {
        paint->m_eColorMode = mode;
        for (const auto& c : cases) {
            // Moving the mouse off the item and clearing the hot item resets the state left by the
            // previous case.
            Send(WM_MOUSEMOVE, 0, CPoint(1, 1));
            panel->SetHotItem(nullptr);
            link1->SetItemSelected(c.selected);
            if (c.pressed) {
                // The mouse must be over link1 when the button goes down for link1 to count as
                // pressed.
                Send(WM_MOUSEMOVE, 0, Centre(link1));
                Send(WM_LBUTTONDOWN, MK_LBUTTON, Centre(link1));
            }
            panel->SetHotItem(c.hot ? link1 : nullptr);
            DibCanvas canvas(40, 20, none);
            paint->DrawGroupItemFrame(&canvas.Dc(), link1, CRect(0, 0, 40, 20));
            EXPECT_EQ(c.fill, canvas.Pixel(20, 10)) << mode << ":" << c.hot << c.pressed << c.selected;
            // Releasing the button away from the item ends the pressed state before the next case.
            Send(WM_LBUTTONUP, 0, CPoint(1, 1));
        }
    }
}

TEST_F(PaintFixture, CaptionChevronsPointUpWhenExpanded)
{
    FillPanel();
    CTKPTaskPanelPaintManager* paint = panel->GetPaintManager();
    paint->m_eCaptionButton = CTKPTaskPanelPaintManager::buttonChevrons;
    paint->m_groupSpecial.clrHeadText.SetOverride(RGB(0, 0, 0));
    paint->m_groupSpecial.clrHeadTextHot.SetOverride(RGB(0, 0, 0));
    for (BOOL expanded : {TRUE, FALSE}) {
        tasks->SetExpanded(expanded);
        DibCanvas canvas(100, 25, RGB(255, 255, 255));
        const CRect text = paint->DrawCaptionButton(&canvas.Dc(), tasks, CRect(0, 0, 100, 25));
        // The returned text rectangle stops 23 pixels before the right edge, leaving room for the
        // button.
        EXPECT_EQ(100 - 23, text.right);
        // The first row with black pixels: one pixel (the apex) when pointing up, two ends when down.
        int firstRow = -1, count = 0;
        // Scans columns 70 to 99 from the top for the first row holding any black pixel and counts
        // the black pixels in that row.
        for (int y = 0; y < 25 && firstRow < 0; ++y) {
            int n = 0;
            for (int x = 70; x < 100; ++x)
                n += canvas.Pixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
            if (n > 0) {
                firstRow = y;
                count = n;
            }
        }
        ASSERT_GE(firstRow, 0);
        EXPECT_EQ(expanded ? 1 : 2, count) << (expanded ? "expanded" : "collapsed");
    }
}

TEST_F(PaintFixture, FocusRectangleOnlyWithFocusCues)
{
    FillPanel();
    // The base theme is set so the focus rectangle is drawn by the base manager.
    panel->SetTheme(tkpThemeBase);
    panel->SetFocusedItem(link1, FALSE);
    const CRect rect = link1->GetHitTestRect();
    // Paints the window through WindowProbe and takes the row two pixels below the top of link1's
    // hit-test rectangle.
    auto rowSignature = [&] {
        testsupport::WindowProbe probe(panel->m_hWnd);
        std::vector<COLORREF> row;
        for (int x = rect.left; x < rect.right; ++x)
            row.push_back(probe.Pixel(x, rect.top + 2));
        return row;
    };
    ASSERT_FALSE(panel->HasFocusCues());
    const std::vector<COLORREF> without = rowSignature();
    panel->SetFocusedItem(link1, TRUE);
    ASSERT_TRUE(panel->HasFocusCues());
    const std::vector<COLORREF> with = rowSignature();
    // The same focused item draws a different row once focus cues are on, so the rectangle appears
    // only with cues.
    EXPECT_NE(without, with);
}

TEST_F(PaintFixture, WhidbeyCaptionFillTable)
{
    FillPanel();
    panel->SetTheme(tkpThemeToolboxWhidbey);
    auto* paint = static_cast<CTKPTaskPanelToolboxWhidbeyTheme*>(panel->GetPaintManager());
    paint->m_clrHighlightHot.SetOverride(RGB(10, 0, 0));
    paint->m_clrHighlightPressed.SetOverride(RGB(20, 0, 0));
    paint->m_clrHighlightSelected.SetOverride(RGB(30, 0, 0));
    const struct {
        bool focused, hot, pressed;
        COLORREF fill; // -1: the caption gradient
    } cases[] = {{true, false, false, RGB(30, 0, 0)},
                 {true, true, false, RGB(20, 0, 0)},
                 {true, false, true, RGB(10, 0, 0)},
                 {true, true, true, RGB(20, 0, 0)},
                 {false, true, false, static_cast<COLORREF>(-1)}};
    for (const auto& c : cases) {
        panel->SetFocusedItem(c.focused ? static_cast<CTKPTaskPanelItem*>(tasks) : link1, FALSE);
        if (c.pressed) {
            Send(WM_MOUSEMOVE, 0, Centre(tasks));
            Send(WM_LBUTTONDOWN, MK_LBUTTON, Centre(tasks));
        }
        panel->SetHotItem(c.hot ? tasks : nullptr);
        DibCanvas canvas(120, 24, RGB(1, 2, 3));
        const CRect content = paint->DrawItemBackground(&canvas.Dc(), tasks, CRect(0, 0, 120, 24));
        // The returned content rectangle starts 19 pixels in, past the expander box, and ends 2
        // pixels above the 24-pixel bottom.
        EXPECT_EQ(19, content.left);
        EXPECT_EQ(22, content.bottom);
        if (c.fill != static_cast<COLORREF>(-1)) {
            EXPECT_EQ(c.fill, canvas.Pixel(60, 11)) << c.focused << c.hot << c.pressed;
        } else {
            // Not focused: the caption gradient, none of the highlight fills.
            const COLORREF pixel = canvas.Pixel(60, 11);
            EXPECT_NE(RGB(1, 2, 3), pixel);
            EXPECT_NE(RGB(10, 0, 0), pixel);
            EXPECT_NE(RGB(20, 0, 0), pixel);
            EXPECT_NE(RGB(30, 0, 0), pixel);
        }
        // WM_CAPTURECHANGED followed by ReleaseCapture clears the pressed state and the capture
        // taken by the button press before the next case.
        panel->SendMessage(WM_CAPTURECHANGED, 0, 0);
        ::ReleaseCapture();
    }
}

TEST_F(PaintFixture, WhidbeyExpanderShowsPlusWhenCollapsed)
{
    FillPanel();
    panel->SetTheme(tkpThemeToolboxWhidbey);
    auto* paint = static_cast<CTKPTaskPanelToolboxWhidbeyTheme*>(panel->GetPaintManager());
    for (BOOL expanded : {TRUE, FALSE}) {
        tasks->SetExpanded(expanded);
        DibCanvas canvas(60, 24, RGB(1, 2, 3));
        paint->DrawItemBackground(&canvas.Dc(), tasks, CRect(0, 0, 60, 24));
        // The box spans x 6..14 around the middle less 6; its centre holds the minus and, collapsed, the bar.
        const CPoint centre(6 + 4, 12 - 6 + 4);
        // The pixel two to the left of the box's centre is on the horizontal bar in both states;
        // the pixel two above the centre is black only when the vertical bar of the plus is drawn,
        // that is when collapsed.
        EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(centre.x - 2, centre.y));
        EXPECT_EQ(expanded ? RGB(255, 255, 255) : RGB(0, 0, 0), canvas.Pixel(centre.x, centre.y - 2)) << expanded;
    }
}

TEST_F(PaintFixture, ItemMeasureByLayout)
{
    FillPanel();
    CTKPTaskPanelPaintManager* paint = panel->GetPaintManager();
    CClientDC dc(panel.get());
    const CRect padding = paint->GetItemInnerPadding(link3);
    CFont* font = paint->GetItemFont(FALSE, FALSE);
    CFont* old = dc.SelectObject(font);
    CRect text(0, 0, 1000, 0);
    // Measures link3's caption with the item font, word-wrapped in a width of 1000, to get the
    // text height the layouts below should use.
    dc.DrawText(link3->GetCaption(), text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
    // Layout 2: height = max(text, icon + icon padding) + padding; ends at the text.
    const CRect two = paint->DrawGroupItem(&dc, link3, CRect(0, 0, 200, 0), FALSE);
    // In the default layout the height is the larger of the text height and the 16-pixel image,
    // plus top and bottom padding, and the rectangle ends before the full 200 width.
    EXPECT_EQ(std::max(static_cast<int>(text.Height()), 16) + padding.top + padding.bottom, two.Height());
    EXPECT_LT(two.right, 200);
    // Layout 3: text below, centred in the width.
    details->SetItemLayout(tkpItemLayoutImagesWithTextBelow);
    const CRect three = paint->DrawGroupItem(&dc, link3, CRect(0, 0, 200, 0), FALSE);
    // With the text below the image the expected height adds only the padding to the text height,
    // and the rectangle is centred on x = 100 within one pixel.
    EXPECT_EQ(text.Height() + padding.top + padding.bottom, three.Height());
    EXPECT_LE(std::abs((three.left + three.right) / 2 - 100), 1);
    // Layout 1: icon plus padding, centred.
    details->SetItemLayout(tkpItemLayoutImages);
    const CRect one = paint->DrawGroupItem(&dc, link3, CRect(0, 0, 200, 0), FALSE);
    // Images only: the 16-pixel image plus padding in both directions, placed at 100 less half its
    // width.
    EXPECT_EQ(16 + padding.left + padding.right, one.Width());
    EXPECT_EQ(16 + padding.top + padding.bottom, one.Height());
    EXPECT_EQ(100 - one.Width() / 2, one.left);
}

} // namespace
