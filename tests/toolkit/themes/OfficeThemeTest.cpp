/*
 * Tests of how the office theme paints each control state. Each test gives the theme's colour
 * table unique colours with GiveUniqueColours, draws into an off-screen DibCanvas and maps sampled
 * pixels back to table entries with EntryOf, which gives -1 for a pixel the drawing left alone.
 * Most tests loop over a table of cases and stream each case's name into its failure messages.
 * Controls are built on a CTKPPopupBar or a TestBar and drawn through the theme; popups and icon
 * controls made with new are freed with InternalRelease.
 */
#include <gtest/gtest.h>
#include "CTKPControls.h"
#include "CTKPOfficeTheme.h"
#include "CTKPPopupBar.h"
#include "DibCanvas.h"
#include "ThemeFixture.h"

using TKPPaintThemes::CTKPOfficeTheme;

namespace {

// Two samples of one drawn rectangle: the entry at its corner, read as the frame, and the entry at
// its centre, read as the fill.
struct Drawn {
    int frame, fill;
};

// Draws a 20 x 20 rectangle on a fresh canvas and samples (0, 0) and (10, 10). Because every call
// starts from a blank canvas, a state that draws nothing reads -1 at both points.
Drawn DrawState(CTKPPaintManager& pm, int selected, int pressed, int enabled, int checked, BOOL popuped, int barType,
                int position)
{
    DibCanvas canvas(20, 20);
    pm.DrawRectangle(&canvas.Dc(), CRect(0, 0, 20, 20), selected, pressed, enabled, checked, popuped, barType, position);
    return {EntryOf(canvas.Pixel(0, 0)), EntryOf(canvas.Pixel(10, 10))};
}

// The state table for DrawRectangle. Position 5 marks the popup-bar cases, and several different
// states share one result; for example, "hot only" and "pressed only, checked" both give frame 32
// and fill 31.
TEST(OfficeThemeTest, RectangleStateTable)
{
    CTKPOfficeTheme theme;
    GiveUniqueColours(theme);
    struct Case { const char* name; int selected, pressed, enabled, checked; BOOL popuped; int position; Drawn expected; };
    const Case cases[] = {
        {"disabled keyboard-selected on a popup bar", 2, 0, 0, 0, FALSE, 5, {32, 41}},
        {"disabled keyboard-selected checked", 2, 0, 0, 1, FALSE, 0, {32, 33}},
        {"disabled keyboard-selected", 3, 0, 0, 0, FALSE, 0, {32, 31}},
        {"disabled checked", 0, 0, 0, 1, FALSE, 0, {58, 36}},
        {"disabled checked on a popup bar", 0, 0, 0, 1, FALSE, 5, {58, -1}},
        {"disabled", 1, 1, 0, 0, FALSE, 0, {-1, -1}},
        {"popuped", 1, 0, 1, 0, TRUE, 0, {43, 30}},
        {"checked value 2", 0, 0, 1, 2, FALSE, 0, {37, 51}},
        {"checked", 0, 0, 1, 1, FALSE, 0, {37, 36}},
        {"pressed of kind 2", 0, 2, 1, 0, FALSE, 0, {50, 33}},
        {"hot and pressed", 1, 1, 1, 0, FALSE, 0, {50, 33}},
        {"hot and checked", 1, 0, 1, 1, FALSE, 0, {50, 33}},
        {"hot only", 1, 0, 1, 0, FALSE, 0, {32, 31}},
        {"pressed only, checked", 0, 1, 1, 1, FALSE, 0, {32, 31}},
        {"nothing", 0, 0, 1, 0, FALSE, 0, {-1, -1}},
    };
    // The bar type is 1 for every case, so only the selection, press, enable, check, popuped and
    // position arguments vary.
    for (const Case& c : cases) {
        const Drawn drawn = DrawState(theme, c.selected, c.pressed, c.enabled, c.checked, c.popuped, 1, c.position);
        EXPECT_EQ(c.expected.frame, drawn.frame) << c.name;
        EXPECT_EQ(c.expected.fill, drawn.fill) << c.name;
    }
}

// A checked row without an icon: its box (frame 37) is the icon column moved right by half the
// gap to the text, and stays on the column in a popup with a second check-mark column.
TEST(OfficeThemeTest, CheckedPopupBoxSitsHalfTheTextGapIntoTheRow)
{
    // RefreshMetrics runs first because this test measures where the box lands, not only its
    // colours.
    CTKPOfficeTheme theme;
    theme.RefreshMetrics();
    GiveUniqueColours(theme);
    for (BOOL doubleColumn : {FALSE, TRUE}) {
        // Each pass builds its own popup with one checked button and releases it at the end of the
        // pass.
        CTKPPopupBar* popup = new CTKPPopupBar();
        popup->SetDoubleGripper(doubleColumn);
        CTKPControl* item = popup->GetControls()->Add(tkpControlButton, 1, L"Item");
        item->SetChecked(TRUE);
        item->SetRect(CRect(0, 0, 150, 24));
        DibCanvas canvas(150, 24);
        theme.DrawControl(&canvas.Dc(), item, TRUE);
        // With one column the box starts at 1 + 8 / 2 = 5, half the gap to the text; with a double
        // column it stays at 1.
        const int expectedLeft = doubleColumn ? 1 : 1 + 8 / 2;
        EXPECT_EQ(37, EntryOf(canvas.Pixel(expectedLeft, 12))) << doubleColumn;
        // The pixel just left of the expected edge must not be the box colour, so a box that
        // starts too early fails as well.
        EXPECT_NE(37, EntryOf(canvas.Pixel(expectedLeft - 1, 12))) << doubleColumn;
        popup->InternalRelease();
    }
}

// A hot row drawn with the popup bar type and popup position gets the same frame and fill as the
// table's plain "hot only" case.
TEST(OfficeThemeTest, HotMenuRowIsFramed32AndFilled31)
{
    CTKPOfficeTheme theme;
    GiveUniqueColours(theme);
    const Drawn row = DrawState(theme, 1, 0, 1, 0, FALSE, CTKPPaintManager::barTypePopup, CTKPPaintManager::barPopup);
    EXPECT_EQ(32, row.frame);
    EXPECT_EQ(31, row.fill);
}

// Checks GetRectangleTextColor directly: each case's entry number is turned into a colour with
// Entry and compared with the returned COLORREF.
TEST(OfficeThemeTest, RectangleTextColourTable)
{
    CTKPOfficeTheme theme;
    GiveUniqueColours(theme);
    struct Case { const char* name; int selected, pressed, enabled, checked; BOOL popuped; int type, position, index; };
    const Case cases[] = {
        {"popup bar disabled", 1, 0, 0, 0, FALSE, 2, 5, 35},
        {"popup bar hot", 1, 0, 1, 0, FALSE, 2, 5, 45},
        {"popup bar idle", 0, 0, 1, 0, FALSE, 2, 5, 44},
        {"disabled", 0, 0, 0, 0, FALSE, 1, 0, 60},
        {"popuped", 1, 0, 1, 0, TRUE, 1, 0, 46},
        {"checked idle", 0, 0, 1, 1, FALSE, 1, 0, 45},
        {"pressed kind 3", 0, 3, 1, 0, FALSE, 1, 0, 47},
        {"hot and checked", 1, 0, 1, 1, FALSE, 1, 0, 47},
        {"hot only", 1, 0, 1, 0, FALSE, 1, 0, 45},
        {"idle on a popup-positioned bar", 0, 0, 1, 0, FALSE, 1, 5, 44},
        {"idle elsewhere", 0, 0, 1, 0, FALSE, 1, 0, 46},
    };
    for (const Case& c : cases) {
        const COLORREF colour =
            theme.GetRectangleTextColor(c.selected, c.pressed, c.enabled, c.checked, c.popuped, c.type, c.position);
        // A different colour than the case expects fails with the case's name.
        EXPECT_EQ(Entry(c.index), colour) << c.name;
    }
}

// The check mark and the radio mark must agree on frame and fill for each hot, pressed and enabled
// state.
TEST(OfficeThemeTest, CheckAndRadioBoxesByState)
{
    CTKPOfficeTheme theme;
    GiveUniqueColours(theme);
    struct Case { const char* name; BOOL selected, pressed, enabled; int frame, fill; };
    const Case cases[] = {
        {"hot pressed", TRUE, TRUE, TRUE, 32, 33},
        {"hot", TRUE, FALSE, TRUE, 32, 31},
        {"pressed only", FALSE, TRUE, TRUE, 32, 31},
        {"idle", FALSE, FALSE, TRUE, 52, 5},
        {"disabled", FALSE, FALSE, FALSE, 35, 51},
    };
    for (const Case& c : cases) {
        // Each state is drawn twice, once as a check box and once as a radio button, on a fresh 13
        // x 13 canvas, so both kinds are held to one set of expectations.
        for (bool radio : {false, true}) {
            DibCanvas canvas(13, 13);
            const CSize size = radio
                ? theme.DrawRadioMark(&canvas.Dc(), CRect(0, 0, 13, 13), TRUE, c.selected, c.pressed, 0, c.enabled)
                : theme.DrawCheckMark(&canvas.Dc(), CRect(0, 0, 13, 13), TRUE, c.selected, c.pressed, 0, c.enabled);
            // Both draw calls return the size of the mark they drew, here the full 13 x 13
            // rectangle.
            EXPECT_EQ(CSize(13, 13), size) << c.name;
            EXPECT_EQ(c.frame, EntryOf(canvas.Pixel(0, 0))) << c.name << radio;
            EXPECT_EQ(c.fill, EntryOf(canvas.Pixel(6, 6))) << c.name << radio;
        }
    }
    // The radio dot: colour 18, or 35 for the indeterminate value.
    for (int state : {1, 2}) {
        DibCanvas canvas(13, 13);
        theme.DrawRadioMark(&canvas.Dc(), CRect(0, 0, 13, 13), TRUE, FALSE, FALSE, state, TRUE);
        EXPECT_EQ(state == 2 ? 35 : 18, EntryOf(canvas.Pixel(6, 6)));
        // Away from the dot, at (3, 3), the idle fill of entry 5 remains.
        EXPECT_EQ(5, EntryOf(canvas.Pixel(3, 3)));
    }
    // Called with a null DC and FALSE as the third argument, DrawCheckMark still reports 13 x 13,
    // so the size can be asked for without a device to draw on.
    EXPECT_EQ(CSize(13, 13), theme.DrawCheckMark(nullptr, CRect(), FALSE, FALSE, FALSE, 1, TRUE));
}

TEST(OfficeThemeTest, TearOffAndDialogGripperMeasures)
{
    // The pairs fit half of (width - 20), capped at 16: 30 gives 5, 40 gives 10, 52 gives 16, and
    // 53 would give 16.5 but is held at 16, as is 80.
    const struct { int width, half; } tearOff[] = {{30, 5}, {40, 10}, {52, 16}, {53, 16}, {80, 16}};
    for (const auto& c : tearOff)
        EXPECT_EQ(c.half, CTKPOfficeTheme::TearOffHalfLength(c.width)) << c.width;
    // The height is line + 4 with a floor of 22: 30 gives 34, while 17 and 18 give 22. 0x7FFFFFFB
    // + 4 just reaches INT_MAX, but 0x7FFFFFFC + 4 would overflow, so it falls back to 22; a
    // negative line also gives 22.
    const struct { int line, height; } gripper[] = {
        {17, 22}, {18, 22}, {30, 34}, {0x7FFFFFFB, 0x7FFFFFFF}, {0x7FFFFFFC, 22}, {-5, 22}};
    for (const auto& c : gripper)
        EXPECT_EQ(c.height, CTKPOfficeTheme::DialogGripperHeight(c.line)) << c.line;
}

// The tear-off strip is drawn idle and hot on separate canvases, and its border, fill and centre
// bar are sampled for each.
TEST(OfficeThemeTest, TearOffStripColoursBySelection)
{
    CTKPOfficeTheme theme;
    GiveUniqueColours(theme);
    DibCanvas idle(80, 9);
    // The idle draw reports a size of width 0 and height 9 for the 80 x 9 strip.
    EXPECT_EQ(CSize(0, 9), theme.DrawTearOffGripper(&idle.Dc(), CRect(0, 0, 80, 9), FALSE, TRUE));
    EXPECT_EQ(41, EntryOf(idle.Pixel(0, 0)));
    EXPECT_EQ(30, EntryOf(idle.Pixel(5, 2)));
    EXPECT_EQ(38, EntryOf(idle.Pixel(40, 1 + 3)));
    DibCanvas hot(80, 9);
    theme.DrawTearOffGripper(&hot.Dc(), CRect(0, 0, 80, 9), TRUE, TRUE);
    EXPECT_EQ(32, EntryOf(hot.Pixel(1, 1)));
    EXPECT_EQ(31, EntryOf(hot.Pixel(5, 3)));
    EXPECT_EQ(45, EntryOf(hot.Pixel(40, 1 + 4)));
}

// Three 10-pixel-wide areas side by side: the plain gripper, the gripper with TRUE as its last
// argument, and the label fill, each sampled at its centre.
TEST(OfficeThemeTest, PopupColumnAndLabelFills)
{
    CTKPOfficeTheme theme;
    GiveUniqueColours(theme);
    DibCanvas canvas(30, 10);
    theme.DrawPopupBarGripper(&canvas.Dc(), 0, 0, 10, 10, FALSE);
    theme.DrawPopupBarGripper(&canvas.Dc(), 10, 0, 10, 10, TRUE);
    theme.FillPopupLabel(&canvas.Dc(), CRect(20, 0, 30, 10));
    EXPECT_EQ(30, EntryOf(canvas.Pixel(5, 5)));
    EXPECT_EQ(42, EntryOf(canvas.Pixel(15, 5)));
    EXPECT_EQ(56, EntryOf(canvas.Pixel(25, 5)));
    // BaseTheme is expected to report 1 for this theme.
    EXPECT_EQ(1, theme.BaseTheme());
}

// The popup's strip over the control that opened it, shrunk by one pixel on each long axis.
TEST(OfficeThemeTest, PopupGapRule)
{
    // The gap is the overlap of the popup and the control, shrunk by one pixel at each horizontal
    // end. First case: the popup top at 120 and the control bottom at 121 overlap from 120 to 121,
    // and x runs 101 to 159. Second case: the overlap runs from 118 to 121 and shrinks to 119 to
    // 120. Third case: the popup top at 122 lies below the control, so the rectangle is empty.
    struct Case { CRect popup, control, gap; } cases[] = {
        {CRect(100, 120, 300, 400), CRect(100, 100, 160, 121), CRect(101, 120, 159, 121)},   // one pixel high
        {CRect(100, 118, 300, 400), CRect(100, 100, 160, 121), CRect(101, 119, 159, 120)},   // three high
        {CRect(100, 122, 300, 400), CRect(100, 100, 160, 121), CRect(0, 0, 0, 0)},           // apart
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.gap, CTKPOfficeTheme::PopupGapRect(c.popup, c.control));
}

}  // namespace

namespace {

// An edit or combo field without a window, in the state a test gives it.
class FieldControl : public CTKPControl {
public:
    // Sets the control type, edit or combo, so the theme takes the matching drawing path.
    explicit FieldControl(int type) { SetType(type); }
    // Focus comes from the test's flag and not from any window, because the control has none.
    BOOL IsFocused() const override { return focused; }
    BOOL focused = FALSE;
};

// Samples of a field: its corner as the frame, a point inside the text area as the fill, and x =
// 116, inside the right end, as the drop-button fill.
struct FieldPixels {
    int frame, fill, buttonFill;
};

// Builds one field on a fresh top-docked bar, applies the given state, draws it through the edit
// or combo routine of the theme, and samples three points.
FieldPixels DrawFieldIn(CTKPOfficeTheme& theme, int type, BOOL enabled, int selected, BOOL focused, int pressed)
{
    TestBar bar(CTKPCommandBar::kTypeNormal, CTKPCommandBar::kPositionTop);
    FieldControl* field = new FieldControl(type);
    // The field is placed on the bar so the theme draws it in a bar's context.
    bar.GetControls()->AddControl(field, 500, L"");
    field->SetRect(CRect(0, 0, 120, 22));
    field->SetEnabled(enabled);
    field->focused = focused;
    field->SetPressed(pressed);
    // SetSelected is called only for a nonzero value, so a case with 0 leaves the control's
    // default selection untouched.
    if (selected != 0)
        field->SetSelected(selected);
    DibCanvas canvas(120, 22);
    if (type == tkpControlComboBox)
        theme.DrawControlComboBox(&canvas.Dc(), field, TRUE);
    else
        theme.DrawControlEdit(&canvas.Dc(), field, TRUE);
    return {EntryOf(canvas.Pixel(0, 0)), EntryOf(canvas.Pixel(20, 11)), EntryOf(canvas.Pixel(116, 11))};
}

// Edit and combo fields by state (the unique-colour fixture names the entry of every pixel).
TEST(OfficeThemeTest, EditAndComboFieldsByState)
{
    // The expected fills use the system colour indices COLOR_WINDOW and COLOR_BTNFACE as entry
    // numbers, because the fixture gives those entries unique colours too.
    CTKPOfficeTheme theme;
    theme.RefreshMetrics();
    GiveUniqueColours(theme);
    struct Case { const char* name; int type; BOOL enabled; int selected; BOOL focused; int pressed; FieldPixels expected; };
    const Case cases[] = {
        {"idle edit: framed, not filled", tkpControlEdit, TRUE, 0, FALSE, 0, {32, -1, -1}},
        {"hot edit", tkpControlEdit, TRUE, 1, FALSE, 0, {32, COLOR_WINDOW, COLOR_WINDOW}},
        {"focused edit", tkpControlEdit, TRUE, 0, TRUE, 0, {32, COLOR_WINDOW, COLOR_WINDOW}},
        {"disabled edit", tkpControlEdit, FALSE, 0, FALSE, 0, {40, COLOR_BTNFACE, COLOR_BTNFACE}},
        {"disabled keyboard-selected edit", tkpControlEdit, FALSE, 2, FALSE, 0, {32, COLOR_BTNFACE, COLOR_BTNFACE}},
        {"hot combo: drop button 31", tkpControlComboBox, TRUE, 1, FALSE, 0, {32, COLOR_WINDOW, 31}},
        {"pressed combo: drop button 33", tkpControlComboBox, TRUE, 1, FALSE, 1, {32, COLOR_WINDOW, 33}},
        {"idle combo: no button fill", tkpControlComboBox, TRUE, 0, FALSE, 0, {32, -1, -1}},
    };
    for (const Case& c : cases) {
        const FieldPixels drawn = DrawFieldIn(theme, c.type, c.enabled, c.selected, c.focused, c.pressed);
        EXPECT_EQ(c.expected.frame, drawn.frame) << c.name;
        EXPECT_EQ(c.expected.fill, drawn.fill) << c.name;
        EXPECT_EQ(c.expected.buttonFill, drawn.buttonFill) << c.name;
    }
}

}  // namespace

#include "CTKPControlEdit.h"

namespace {

// Six samples of a spin area: each half's fill and triangle, and the two separating lines.
struct SpinPixels {
    int upFill, downFill, upGlyph, downGlyph, leftLine, middleLine;
};

// Samples of a spin area: the fills near the halves' outer corners, the triangles at the halves'
// centres, the line at the left edge and the one at the middle.
SpinPixels SampleSpin(DibCanvas& canvas, CRect area)
{
    const auto at = [&](CPoint p) { return EntryOf(canvas.Pixel(p.x, p.y)); };
    // For the 17 x 22 area, middle is 11. The upper half runs from x 1 to 17 and y 0 to 11, with
    // its centre at (9, 5); the lower half starts at y 12, with its centre at (9, 17).
    const int middle = area.top + area.Height() / 2;
    const CPoint upCentre = CRect(area.left + 1, area.top, area.right, middle).CenterPoint();
    const CPoint downCentre = CRect(area.left + 1, middle + 1, area.right, area.bottom).CenterPoint();
    // The fills are read near the outer corners, at (3, 2) and (3, 20), so they miss the
    // triangles; the lines are read at (0, 5) and (8, 11).
    return {at(CPoint(area.left + 3, area.top + 2)), at(CPoint(area.left + 3, area.bottom - 2)), at(upCentre),
            at(downCentre), at(CPoint(area.left, area.top + 5)), at(CPoint(area.left + 8, middle))};
}

// Compares field by field, so a failure names the first sample that differs together with the
// case.
void ExpectSpin(const SpinPixels& expected, const SpinPixels& drawn, const char* name)
{
    EXPECT_EQ(expected.upFill, drawn.upFill) << name;
    EXPECT_EQ(expected.downFill, drawn.downFill) << name;
    EXPECT_EQ(expected.upGlyph, drawn.upGlyph) << name;
    EXPECT_EQ(expected.downGlyph, drawn.downGlyph) << name;
    EXPECT_EQ(expected.leftLine, drawn.leftLine) << name;
    EXPECT_EQ(expected.middleLine, drawn.middleLine) << name;
}

TEST(OfficeThemeTest, EditSpinHalvesByState)
{
    CTKPOfficeTheme theme;
    theme.RefreshMetrics();
    GiveUniqueColours(theme);
    // The hot and pressed arguments name a spin half, up or down, or kSpinNone for neither.
    const int up = CTKPPaintManager::kSpinUp, down = CTKPPaintManager::kSpinDown, none = CTKPPaintManager::kSpinNone;
    struct Case { const char* name; int hot, pressed; BOOL enabled; SpinPixels expected; };
    const Case cases[] = {
        {"idle: lines only", none, none, TRUE, {-1, -1, 46, 46, 32, 32}},
        {"upper half hot", up, none, TRUE, {31, -1, 45, 46, 32, 32}},
        {"lower half held", none, down, TRUE, {-1, 33, 46, 47, 32, 32}},
        {"held wins over hot", down, down, TRUE, {-1, 33, 46, 47, 32, 32}},
        {"disabled: grey triangles, no fill", up, down, FALSE, {-1, -1, 40, 40, 32, 32}},
    };
    for (const Case& c : cases) {
        DibCanvas canvas(17, 22);
        theme.DrawEditSpinButtons(&canvas.Dc(), CRect(0, 0, 17, 22), c.hot, c.pressed, c.enabled);
        ExpectSpin(c.expected, SampleSpin(canvas, CRect(0, 0, 17, 22)), c.name);
    }
}

// The edit control leaves its spin buttons to the look of its bar.
TEST(OfficeThemeTest, EditControlAsksTheLookForItsSpinButtons)
{
    // The theme is given to the bar with SetPaintManager, so the edit reaches it through its bar;
    // the test does not delete it.
    TestBar bar(CTKPCommandBar::kTypeNormal, CTKPCommandBar::kPositionTop);
    CTKPOfficeTheme* theme = new CTKPOfficeTheme();
    bar.SetPaintManager(theme);
    GiveUniqueColours(*theme);
    auto* edit = static_cast<CTKPControlEdit*>(bar.GetControls()->Add(tkpControlEdit, 600, L""));
    ASSERT_NE(nullptr, edit);
    edit->ShowSpinButtons(TRUE);
    edit->SetRect(CRect(0, 0, 120, 22));
    // The pressed part is the lower spin half, so the lower half should show the held fill and
    // triangle.
    edit->SetPressed(CTKPControlEdit::kPartSpinDown);
    const CRect spin = edit->GetBuddyButtonRect();
    // The spin area must measure 17 x 20 before its samples mean anything; the test stops here
    // otherwise.
    ASSERT_EQ(CSize(17, 20), spin.Size());
    DibCanvas canvas(120, 22);
    // The control draws itself here, not the theme directly, which is what shows that it hands its
    // spin buttons to the bar's theme.
    edit->Draw(&canvas.Dc());
    const SpinPixels drawn = SampleSpin(canvas, spin);
    EXPECT_EQ(33, drawn.downFill);
    EXPECT_EQ(47, drawn.downGlyph);
    EXPECT_EQ(32, drawn.leftLine);
}

}  // namespace

#include "CTKPImageManagerIcon.h"
#include "IconImageHandle.h"
#include "TKBitmap32.h"
#include <algorithm>

namespace {

// A control that shows a 16 x 16 opaque blue icon.
class IconControl : public CTKPControl {
public:
    // Fills a 16 x 16 32-bit DIB section with one pixel value and wraps it as the icon's normal
    // image.
    IconControl()
    {
        BYTE* bits = nullptr;
        HBITMAP bitmap = Create32BitDIBSection(nullptr, 16, 16, &bits);
        for (int i = 0; i < 16 * 16; ++i)
            reinterpret_cast<DWORD*>(bits)[i] = 0xFF0000FF;
        IconImageHandle image;
        image.SetBitmap(bitmap);
        // The control holds this icon until its destructor releases it.
        m_icon = new CTKPImageManagerIcon(1, 16, 16);
        m_icon->SetNormalImage(image);
    }
    ~IconControl() override { m_icon->InternalRelease(); }
    // Returns the same icon whatever argument is passed.
    CTKPImageManagerIcon* GetImage(int) const override { return m_icon; }

private:
    CTKPImageManagerIcon* m_icon;
};

const COLORREF kBlue = RGB(0, 0, 255);

// The icon's pixels: blue, plain or faded (idle icons are drawn faded, hot ones lifted over a
// shadow), never a colour-table entry.
bool IsIconBlue(COLORREF pixel)
{
    // The thresholds are loose so that faded or shadow-lifted icon pixels still count as blue,
    // while colour-table entries do not.
    return GetBValue(pixel) > 200 && GetRValue(pixel) < 120 && GetGValue(pixel) < 120;
}

// A row of the customize commands list shows the command's icon in its icon column, over the
// column fill, selected or not; the caption stays right of the column.
TEST(OfficeThemeTest, CustomizeListRowShowsTheCommandsIcon)
{
    CTKPOfficeTheme theme;
    theme.RefreshMetrics();
    GiveUniqueColours(theme);
    // The icon column is the wider of 16 + 4 and the line height + 4.
    const int column = std::max(16 + 4, theme.GetLineHeight() + 4);
    for (BOOL selected : {FALSE, TRUE}) {
        IconControl* control = new IconControl();
        control->SetCaption(L"Command");
        const CRect row(0, 0, 200, 24);
        DibCanvas canvas(200, 24);
        theme.DrawListBoxControl(&canvas.Dc(), control, row, selected, TRUE, nullptr);
        int inColumn = 0, beyond = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 200; ++x)
                (x < column ? inColumn : beyond) += IsIconBlue(canvas.Pixel(x, y)) ? 1 : 0;
        }
        // At least 240 of the 256 icon pixels must fall inside the column, so up to 16 may miss
        // the blue test.
        EXPECT_GE(inColumn, 16 * 16 - 16) << selected;
        EXPECT_EQ(0, beyond) << selected;
        // The icon is centred: the column's middle shows it, its top row does not.
        EXPECT_TRUE(IsIconBlue(canvas.Pixel(column / 2, 12))) << selected;
        // The top row of the column stays clear of the icon, which shows it is centred vertically
        // rather than drawn from the top.
        EXPECT_FALSE(IsIconBlue(canvas.Pixel(column / 2, 1))) << selected;
        control->InternalRelease();
    }
}

// A split button with its caption below the icon: one frame round both parts and, while hot, a
// line of the hot frame colour between them, across the button on top bars and along it on bars
// docked left or right.
TEST(OfficeThemeTest, CaptionBelowSplitButtonShowsItsSplitLine)
{
    struct Case { const char* name; int position; BOOL hot; };
    const Case cases[] = {
        {"hot, top bar", CTKPPaintManager::barTop, TRUE},
        {"hot, left bar", CTKPPaintManager::barLeft, TRUE},
        {"idle, top bar", CTKPPaintManager::barTop, FALSE},
    };
    for (const Case& c : cases) {
        // Each case builds a fresh theme and a bar docked at the case's position.
        CTKPOfficeTheme theme;
        theme.RefreshMetrics();
        GiveUniqueColours(theme);
        TestBar bar(CTKPCommandBar::kTypeNormal, c.position);
        CTKPControl* split = bar.GetControls()->Add(tkpControlSplitButtonPopup, 700, L"Paste");
        split->SetStyle(tkpButtonIconAboveCaption);
        const CRect rect(0, 0, 60, 70);
        split->SetRect(rect);
        if (c.hot)
            split->SetSelected(TRUE);
        // The command part must be smaller than the whole button, or there would be no split line
        // to find.
        const CRect command = theme.GetSplitButtonCommandRect(split);
        ASSERT_NE(rect, command) << c.name;
        DibCanvas canvas(60, 70);
        theme.DrawSplitButtonFrame(&canvas.Dc(), split, rect);
        // On a left-docked bar the split line runs down the button at command.left; on a top bar
        // it runs across it at command.bottom.
        const BOOL side = c.position == CTKPPaintManager::barLeft;
        const CPoint onLine = side ? CPoint(command.left, 35) : CPoint(30, command.bottom);
        const CPoint before = side ? CPoint(command.left - 1, 35) : CPoint(30, command.bottom - 1);
        const CPoint after = side ? CPoint(command.left + 1, 35) : CPoint(30, command.bottom + 1);
        if (!c.hot) {
            // An idle button draws nothing on the line position.
            EXPECT_EQ(-1, EntryOf(canvas.Pixel(onLine.x, onLine.y))) << c.name;
            continue;
        }
        EXPECT_EQ(32, EntryOf(canvas.Pixel(onLine.x, onLine.y))) << c.name;
        // Both neighbours of the line carry the hot fill, so the line is exactly one pixel wide.
        EXPECT_EQ(31, EntryOf(canvas.Pixel(before.x, before.y))) << c.name;
        EXPECT_EQ(31, EntryOf(canvas.Pixel(after.x, after.y))) << c.name;
        // The frame runs round the whole button, the drop part included.
        EXPECT_EQ(32, EntryOf(canvas.Pixel(59, 35))) << c.name;
        EXPECT_EQ(32, EntryOf(canvas.Pixel(30, 69))) << c.name;
    }
}

}  // namespace

namespace {

// In a popup that keeps a second column the check glyph stands in that column, beside the icon
// column (also when the row has an icon); a single-column popup draws it in the icon column of a
// row without an icon.
TEST(OfficeThemeTest, TheCheckGlyphTakesTheSecondColumnOfADoubleColumnPopup)
{
    // Each case builds its own popup and checked row, then looks for black pixels in the first and
    // second columns.
    CTKPOfficeTheme theme;
    theme.RefreshMetrics();
    GiveUniqueColours(theme);
    const struct {
        const char* what;
        BOOL doubleColumn;
        BOOL withIcon;
        bool inFirst;
        bool inSecond;
    } cases[] = {
        {"one column", FALSE, FALSE, true, false},
        {"two columns", TRUE, FALSE, false, true},
        {"two columns, with an icon", TRUE, TRUE, false, true},
    };
    for (const auto& c : cases) {
        CTKPPopupBar* popup = new CTKPPopupBar();
        popup->SetDoubleGripper(c.doubleColumn);
        CTKPControl* item = c.withIcon ? popup->GetControls()->AddControl(new IconControl(), 1, L"Item")
                                       : popup->GetControls()->Add(tkpControlButton, 1, L"Item");
        item->SetChecked(TRUE);
        item->SetRect(CRect(0, 0, 150, 24));
        DibCanvas canvas(150, 24);
        theme.DrawControl(&canvas.Dc(), item, TRUE);
        // The column width comes from the popup's image size, so both searched strips follow the
        // theme's own metrics.
        const int column = theme.GetPopupBarImageSize(popup).cx;
        // The glyph is drawn in black; the look's own colours are all other colours.
        EXPECT_EQ(c.inFirst, canvas.Count(CRect(0, 0, column, 24), RGB(0, 0, 0)) > 0) << c.what;
        // The second strip spans the next column width, from column to twice column.
        EXPECT_EQ(c.inSecond, canvas.Count(CRect(column, 0, 2 * column, 24), RGB(0, 0, 0)) > 0) << c.what;
        popup->InternalRelease();
    }
}

} // namespace
