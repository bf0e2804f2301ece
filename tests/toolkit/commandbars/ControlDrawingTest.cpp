// The paint manager's own measuring and drawing of controls: split buttons, caption splitting,
// check boxes, custom sizes, combo buttons, floating captions, special buttons and keyboard tips.
#include <gtest/gtest.h>
#include "CTKPCommandBar.h"
#include "CTKPCommandBarKeyboardTip.h"
#include "CTKPControlButton.h"
#include "CTKPControlPopup.h"
#include "CTKPPopupBar.h"
#include "DibCanvas.h"

using testsupport::DibCanvas;
#include "FakePaintManager.h"

namespace {

// A bar without a window, of the type and position a case gives it.
class PlacedBar : public CTKPCommandBar {
public:
    // Gives a bar a type and position without creating a window. The fixed 16x16 icon and 22x22
    // button sizes give the measuring tests known inputs.
    PlacedBar(int type, int position)
    {
        SetType(type);
        SetPosition(position);
    }
    CSize GetIconSize() const override { return CSize(16, 16); }
    CSize GetButtonSize() const override { return CSize(22, 22); }
};

class ControlDrawingTest : public testing::Test {
protected:
    // Metrics are refreshed first so the fake paint manager's fonts and sizes exist before any
    // measurement.
    void SetUp() override { m_pm.RefreshMetrics(); }
    FakePaintManager m_pm;
};

}  // namespace

// On a 100x60 split button the popup case keeps width 80, which is 100 - 20, and the toolbar case
// keeps 88, which is 100 - 12. With the caption below the icon, the top case cuts the height to
// 33, which is 60 - 27. The left case instead moves the left edge to 27. A popup bar ignores the
// caption-below style.
TEST_F(ControlDrawingTest, SplitButtonCommandPart)
{
    m_pm.SetLineHeight(20);   // control height 22: the strip below is 2 x 22 - 17 = 27
    const struct {
        const char* what;
        int barType, position, style;
        CRect command;
    } cases[] = {
        {"popup bar", CTKPPaintManager::barTypePopup, 5, 0, CRect(0, 0, 80, 60)},
        {"toolbar", CTKPPaintManager::barTypeNormal, 0, 0, CRect(0, 0, 88, 60)},
        {"caption below, top", CTKPPaintManager::barTypeNormal, 0, tkpButtonIconAboveCaption, CRect(0, 0, 100, 33)},
        {"caption below, left", CTKPPaintManager::barTypeNormal, 2, tkpButtonIconAboveCaption, CRect(27, 0, 100, 60)},
        {"caption below, popup", CTKPPaintManager::barTypePopup, 5, tkpButtonIconAboveCaption, CRect(0, 0, 80, 60)},
    };
    for (const auto& c : cases) {
        PlacedBar bar(c.barType, c.position);
        // Each case builds its own split popup and frees it with InternalRelease once it has been
        // checked.
        CTKPControlPopup* split = CTKPControlPopup::CreateControlPopup(tkpControlSplitButtonPopup);
        split->SetParent(&bar);
        split->SetStyle(c.style);
        split->SetRect(CRect(0, 0, 100, 60));
        EXPECT_EQ(c.command, m_pm.GetSplitButtonCommandRect(split)) << c.what;
        split->InternalRelease();
    }
}

// FindCaptionSplit looks left from index length / 2 for a blank, then right, and returns -1 when
// the only blank is at index 0 or there is none. For example, "Ab cdefghij" has length 11, so the
// middle is 5, and looking left finds the blank at 2.
TEST_F(ControlDrawingTest, CaptionSplitsAtTheBlankNearestTheMiddle)
{
    const struct {
        const wchar_t* caption;
        int split;
    } cases[] = {
        {L"Insert Table", 6},
        {L"A very long caption", 6},      // middle 9 is 'o'; leftwards the blank at 6
        {L"Ab cdefghij", 2},
        {L"abcdefgh ij", 8},              // nothing left of the middle: rightwards
        {L"NoBlank", -1},
        {L" Leading", -1},                // the only blank is the first character
        {L"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.split, CTKPPaintManager::FindCaptionSplit(c.caption)) << CStringA(c.caption).GetString();
}

TEST_F(ControlDrawingTest, CaptionWithoutBlankStaysOnOneLine)
{
    DibCanvas canvas(100, 60);
    // The regular font is selected so the measurement uses it, and the previous font is put back
    // afterwards.
    CFont* old = canvas.Dc().SelectObject(&m_pm.GetRegularFont());
    const CSize one = m_pm.MeasureSplitCaption(&canvas.Dc(), L"Paste", CRect(), FALSE, FALSE, 0);
    const CSize two = m_pm.MeasureSplitCaption(&canvas.Dc(), L"Paste Special", CRect(), FALSE, FALSE, 0);
    // The fifth argument asks for the drop arrow; the check only requires the width with the arrow
    // to be no smaller than without it.
    const CSize arrow = m_pm.MeasureSplitCaption(&canvas.Dc(), L"Paste Special", CRect(), FALSE, TRUE, 0);
    canvas.Dc().SelectObject(old);
    EXPECT_EQ(2 * one.cy, two.cy);
    EXPECT_GT(arrow.cx, two.cx - 1) << "the second line carries the arrow";
}

// The table fits max(15, 2 x averageWidth + 4): 6 gives 16 and 8 gives 20, while 5 would give 14
// and is raised to 15.
TEST_F(ControlDrawingTest, ComboDropButtonIsAtLeast15)
{
    const struct {
        int averageWidth;
        int button;
    } cases[] = {{0, 15}, {4, 15}, {5, 15}, {6, 16}, {8, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(c.button, CTKPPaintManager::ComboDropButtonWidth(c.averageWidth)) << c.averageWidth;
}

// On every position listed, the call returns a zero size and leaves the canvas untouched. RGB(1,
// 2, 3) is the colour these tests treat as an untouched DibCanvas pixel.
TEST_F(ControlDrawingTest, FloatingCaptionOnlyOnFloatingBars)
{
    for (int position : {0, 1, 2, 3, 5}) {
        PlacedBar bar(CTKPPaintManager::barTypeNormal, position);
        DibCanvas canvas(40, 40);
        EXPECT_EQ(CSize(0, 0), m_pm.DrawFloatingBarCaption(&canvas.Dc(), &bar, TRUE)) << position;
        EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(10, 10)) << position;
    }
}

TEST_F(ControlDrawingTest, CheckBoxGlyphThreeInAndCaptionAfter)
{
    PlacedBar bar(CTKPPaintManager::barTypeNormal, 0);
    CTKPControl check;
    check.SetType(tkpControlCheckBox);
    check.SetParent(&bar);
    check.SetCaption(L"Wrap");
    DibCanvas canvas(100, 30);
    // Passing FALSE only measures; the later call with TRUE draws into the rectangle set from that
    // measurement.
    const CSize measured = m_pm.DrawControl(&canvas.Dc(), &check, FALSE);
    EXPECT_GT(measured.cx, 3 + 13 + 5);
    EXPECT_GE(measured.cy, 13);
    check.SetRect(CRect(0, 0, measured.cx, 30));
    m_pm.DrawControl(&canvas.Dc(), &check, TRUE);
    // Pixel (3, 8) must be inside the glyph, and pixel (1, 15), left of it, must still be
    // untouched.
    EXPECT_NE(RGB(1, 2, 3), canvas.Pixel(3, 8)) << "glyph from x 3, centred";
    EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(1, 15)) << "nothing left of the glyph";
}

TEST_F(ControlDrawingTest, CustomSizeReplacesTheMeasuredOne)
{
    PlacedBar bar(CTKPPaintManager::barTypeNormal, 0);
    CTKPControlButton button;
    button.SetParent(&bar);
    button.SetCaption(L"Format");
    DibCanvas canvas(100, 30);
    const CSize natural = m_pm.DrawControl(&canvas.Dc(), &button, FALSE);
    EXPECT_GT(natural.cx, 0);
    // With no custom size, the height is at least the bar's 22-pixel button size.
    EXPECT_GE(natural.cy, 22);
    // Once a width and a height are set, DrawControl returns them in place of the measured size.
    button.SetWidth(77);
    button.SetHeight(31);
    EXPECT_EQ(CSize(77, 31), m_pm.DrawControl(&canvas.Dc(), &button, FALSE));
}

TEST_F(ControlDrawingTest, PopupItemWidthAddsColumnsAndPadding)
{
    PlacedBar bar(CTKPPaintManager::barTypePopup, 5);
    CTKPControlButton item;
    item.SetParent(&bar);
    item.SetCaption(L"Open");
    DibCanvas canvas(200, 30);
    CFont* old = canvas.Dc().SelectObject(&m_pm.GetRegularFont());
    const int caption = canvas.Dc().GetTextExtent(CString(L"Open")).cx;
    canvas.Dc().SelectObject(old);
    const CSize measured = m_pm.DrawControl(&canvas.Dc(), &item, FALSE);
    // The gripper column minus 1; the last check shows this equals the popup image width.
    const int column = m_pm.GetPopupBarGripperWidth(&bar) - 1;
    // Expected width is caption text extent + image column + m_popupTextIndent + 32, and expected
    // height is the popup image height.
    EXPECT_EQ(caption + column + m_pm.m_popupTextIndent + 32, measured.cx);
    EXPECT_EQ(m_pm.GetPopupBarImageSize(&bar).cy, measured.cy);
    EXPECT_EQ(column + 1, m_pm.GetPopupBarImageSize(&bar).cx + 1);
}

TEST_F(ControlDrawingTest, SpecialButtonsPlaceAndMeasure)
{
    const struct {
        int position;
        CRect placed;
    } cases[] = {{0, CRect(87, 2, 98, 20)}, {2, CRect(2, 9, 98, 20)}, {5, CRect(2, 9, 98, 20)}};
    for (const auto& c : cases) {
        PlacedBar bar(CTKPPaintManager::barTypeNormal, c.position);
        CTKPControlButton expand;
        CSize barSize(100, 22);
        // A null DC means no drawing: the call only places the button and returns a zero size.
        EXPECT_EQ(CSize(0, 0), m_pm.DrawSpecialControl(nullptr, CTKPPaintManager::specialExpandButton, &expand, &bar,
                                                       FALSE, &barSize));
        EXPECT_EQ(c.placed, expand.GetRect()) << c.position;
    }
    // With no control and no bar, the hidden-items expand button still measures 12 pixels high.
    EXPECT_EQ(CSize(0, 12), m_pm.DrawSpecialControl(nullptr, CTKPPaintManager::specialHiddenItemsExpand, nullptr,
                                                    nullptr, FALSE, nullptr));
}

TEST_F(ControlDrawingTest, KeyboardTipColoursByState)
{
    // The info background is overridden so the tip's fill can be told apart from the canvas
    // colour.
    m_pm.SetColorOverride(COLOR_INFOBK, RGB(24, 0, 0));
    const struct {
        BOOL enabled;
        BOOL setRegion;
        COLORREF inside;
    } cases[] = {{TRUE, FALSE, RGB(24, 0, 0)}, {FALSE, FALSE, RGB(24, 0, 0)}, {TRUE, TRUE, RGB(1, 2, 3)}};
    for (const auto& c : cases) {
        CTKPCommandBarKeyboardTip tip(nullptr, nullptr, L"F", CPoint(0, 0), 0, c.enabled);
        // Each case creates its own owner window and destroys it after the tip.
        HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(tip.CreateTip(owner, CSize(20, 16), FALSE));
        DibCanvas canvas(20, 16);
        m_pm.DrawKeyboardTip(&canvas.Dc(), &tip, c.setRegion);
        EXPECT_EQ(c.inside, canvas.Pixel(2, 2)) << c.enabled << c.setRegion;
        if (!c.setRegion) {
            EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), canvas.Pixel(0, 0));
        }
        tip.DestroyWindow();
        DestroyWindow(owner);
    }
}

// A tip window is sized for its label, so the label is what it shows, not the control's caption.
TEST_F(ControlDrawingTest, KeyboardTipShowsItsLabel)
{
    const CSize size(16, 15);
    CTKPCommandBarKeyboardTip tip(nullptr, nullptr, L"Home", CPoint(0, 0), 0, TRUE);
    tip.m_strTip = L"H";
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(tip.CreateTip(owner, size, FALSE));
    DibCanvas drawn(size.cx, size.cy);
    m_pm.DrawKeyboardTip(&drawn.Dc(), &tip, FALSE);

    // Expected starts from the same DrawKeyboardTip output, so both images share the one-pixel
    // border. Only the inside is then repainted by hand with "H" centred in the status font.
    DibCanvas expected(size.cx, size.cy);
    m_pm.DrawKeyboardTip(&expected.Dc(), &tip, FALSE);
    CRect inside(1, 1, size.cx - 1, size.cy - 1);
    expected.Dc().FillSolidRect(inside, m_pm.GetColor(COLOR_INFOBK));
    CFont* old = expected.Dc().SelectObject(&m_pm.GetStatusFont().Font());
    expected.Dc().SetBkMode(TRANSPARENT);
    expected.Dc().SetTextColor(m_pm.GetColor(COLOR_INFOTEXT));
    expected.Dc().DrawText(L"H", CRect(0, 0, size.cx, size.cy), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    expected.Dc().SelectObject(old);
    // ASSERT_EQ stops the test at the first pixel that differs, instead of reporting every pixel.
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            ASSERT_EQ(expected.Pixel(x, y), drawn.Pixel(x, y)) << x << "," << y;
    tip.DestroyWindow();
    DestroyWindow(owner);
}

// Which size a control's icon is drawn at: a caption below the icon takes the bar's large size
// (not on popup bars); icons that follow the font keep a size the application gave the bar.
TEST_F(ControlDrawingTest, TheIconSizeFollowsTheStyleAndTheBarsOwnSize)
{
    const struct {
        const char* what;
        BOOL followFont;
        int barType;
        CSize own;
        int style;
        CSize expected;
    } cases[] = {
        {"caption below", FALSE, CTKPPaintManager::barTypeNormal, CSize(0, 0), tkpButtonIconAboveCaption,
         CSize(32, 32)},
        {"caption below on a popup bar", FALSE, CTKPPaintManager::barTypePopup, CSize(0, 0), tkpButtonIconAboveCaption,
         CSize(16, 16)},
        {"caption beside", FALSE, CTKPPaintManager::barTypeNormal, CSize(0, 0), tkpButtonIconAndCaption, CSize(16, 16)},
        {"following the font, the bar's own size", TRUE, CTKPPaintManager::barTypeNormal, CSize(24, 24), 0,
         CSize(24, 24)},
        {"following the font, caption below, the bar's own size", TRUE, CTKPPaintManager::barTypeNormal, CSize(40, 40),
         tkpButtonIconAboveCaption, CSize(40, 40)},
        {"following the font", TRUE, CTKPPaintManager::barTypeNormal, CSize(0, 0), 0, CSize(16, 16)},
    };
    // Line height 20 gives a control height of 22.
    m_pm.SetLineHeight(20);
    for (const auto& c : cases) {
        PlacedBar bar(c.barType, 0);
        // An own size of 0x0 leaves the answer to the style and the bar type.
        bar.SetIconSize(c.own);
        CTKPControlButton button;
        button.SetParent(&bar);
        button.SetStyle(c.style);
        // The flag is switched per case on the fixture's paint manager and cleared again after the
        // loop.
        m_pm.m_iconsFollowFont = c.followFont;
        EXPECT_EQ(c.expected, m_pm.GetControlIconSize(&button)) << c.what;
    }
    m_pm.m_iconsFollowFont = FALSE;
}

// The image column of a popup bar is the image width plus 1, twice the image width when the
// popup keeps a second column (for check marks); other bars have none.
TEST_F(ControlDrawingTest, APopupWithASecondColumnHasATwiceAsWideImageColumn)
{
    const struct {
        const char* what;
        int type;
        BOOL doubleColumn;
        int images;
        int extra;
    } cases[] = {
        {"popup", CTKPPaintManager::barTypePopup, FALSE, 1, 1},
        {"popup with a second column", CTKPPaintManager::barTypePopup, TRUE, 2, 1},
        {"toolbar", CTKPPaintManager::barTypeNormal, TRUE, 0, 0},
    };
    for (const auto& c : cases) {
        CTKPPopupBar* popup = new CTKPPopupBar();
        popup->SetType(c.type);
        popup->SetDoubleGripper(c.doubleColumn);
        // The toolbar case expects 0 even with the second column asked for.
        EXPECT_EQ(c.images * m_pm.GetPopupBarImageSize(popup).cx + c.extra, m_pm.GetPopupBarGripperWidth(popup))
            << c.what;
        popup->InternalRelease();
    }
}

// With line height 20 the control height is 22, so (22 - 2) / 8 x 8 = 16; with the caption below,
// (2 x 22 - 8) / 8 x 8 = 36 / 8 x 8 = 32.
TEST_F(ControlDrawingTest, IconsThatFollowTheFontSnapToEightPixels)
{
    const struct {
        int lineHeight;
        int style;
        int side;
    } cases[] = {
        {20, 0, 16},                           // height 22: (22 - 2) / 8 x 8
        {30, 0, 24},                           // (30 - 2) / 8 x 8
        {20, tkpButtonIconAboveCaption, 32},   // (2 x 22 - 8) / 8 x 8
        {30, tkpButtonIconAboveCaption, 48},
    };
    PlacedBar bar(CTKPPaintManager::barTypeNormal, 0);
    CTKPControlButton button;
    button.SetParent(&bar);
    // Before the flag is set, the size comes from PlacedBar's fixed 16x16 icon size.
    EXPECT_EQ(CSize(16, 16), m_pm.GetControlIconSize(&button)) << "the bar's size while icons do not follow the font";
    // The flag stays set for the rest of the test; the fixture's paint manager is rebuilt for each
    // test.
    m_pm.m_iconsFollowFont = TRUE;
    for (const auto& c : cases) {
        m_pm.SetLineHeight(c.lineHeight);
        button.SetStyle(c.style);
        EXPECT_EQ(CSize(c.side, c.side), m_pm.GetControlIconSize(&button)) << c.lineHeight << "/" << c.style;
    }
}
