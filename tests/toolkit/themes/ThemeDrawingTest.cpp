// Controls drawn by the classic look into a 32-bit canvas, read back by colour-table entry: one
// table per drawing rule (toolbar buttons, popup rows, split buttons, separators, fields, icons).
#include <gtest/gtest.h>
#include "CTKPControlPopup.h"
#include "CTKPImageManagerIcon.h"
#include "TKBitmap32.h"
#include "ThemeFixture.h"

namespace {

// RGB(1, 2, 3) has neither green 0x5A nor blue 0xA5, so EntryOf reads -1 for any pixel a draw left
// untouched.
const COLORREF kCanvas = RGB(1, 2, 3);
// Colour-table entries are indexed by the system colour constants, and the fixture gives entry i
// the colour Entry(i), so these names are also what EntryOf returns for pixels painted with those
// entries.
constexpr int kFace = COLOR_BTNFACE, kShadow = COLOR_BTNSHADOW, kLight = COLOR_BTNHIGHLIGHT;
constexpr int kSelection = COLOR_HIGHLIGHT, kSelectionText = COLOR_HIGHLIGHTTEXT;

// Counts the pixels in the half-open area, from left up to but not including right and from top up
// to but not including bottom, that EntryOf maps to entry; passing -1 counts background and
// foreign pixels.
int CountEntry(const DibCanvas& canvas, int entry, CRect area)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += EntryOf(canvas.Pixel(x, y)) == entry;
    return count;
}

}  // namespace

TEST_F(ThemeTest, ToolbarButtonFrameByState)
{
    // A -1 corner means no frame may be drawn there, so the pixel keeps the canvas colour; raised
    // frames are light at the top left, sunken ones dark.
    const struct {
        const char* what;
        int selected, pressed, checked, enabled;
        int topLeft, bottomRight;
    } cases[] = {
        {"idle", 0, 0, 0, 1, -1, -1},
        {"hot", 1, 0, 0, 1, kLight, kShadow},
        {"hot and pressed", 1, 1, 0, 1, kShadow, kLight},
        {"checked, hot", 1, 0, 1, 1, kShadow, kLight},
        {"checked", 0, 0, 1, 1, kShadow, kLight},
        {"disabled, hot", 1, 0, 0, 0, -1, -1},
    };
    // Each case builds a new bar, button and canvas, so no state carries over from the case
    // before.
    for (const auto& c : cases) {
        TestBar bar(CTKPPaintManager::barTypeNormal, CTKPPaintManager::barTop);
        CTKPControlButton button;
        button.SetParent(&bar);
        button.SetCaption(L"Go");
        button.SetSelected(c.selected);
        button.SetPressed(c.pressed);
        button.SetChecked(c.checked);
        button.SetEnabled(c.enabled);
        button.SetRect(CRect(0, 0, 40, 22));
        // The canvas is exactly the button's rectangle, so (0, 0) and (39, 21) are the outer
        // corners of the frame.
        DibCanvas canvas(40, 22, kCanvas);
        m_theme.DrawControl(&canvas.Dc(), &button, TRUE);
        EXPECT_EQ(c.topLeft, EntryOf(canvas.Pixel(0, 0))) << c.what;
        EXPECT_EQ(c.bottomRight, EntryOf(canvas.Pixel(39, 21))) << c.what;
    }
}

TEST_F(ThemeTest, PopupRowByState)
{
    // A -1 fill means the row leaves that spot unpainted.
    const struct {
        const char* what;
        int selected, enabled, expanded;
        int textPartFill;   // right of the icon column
        int iconColumnFill;
        int textEntry;      // an entry that must show in the caption, -1 for none expected
    } cases[] = {
        {"hot", 1, 1, 0, kSelection, -1, kSelectionText},
        {"idle", 0, 1, 0, -1, -1, COLOR_BTNTEXT},
        {"disabled", 0, 0, 0, -1, -1, COLOR_GRAYTEXT},
        {"shown after expansion", 0, 1, 1, COLOR_3DLIGHT, COLOR_3DLIGHT, COLOR_BTNTEXT},
    };
    for (const auto& c : cases) {
        TestBar bar(CTKPPaintManager::barTypePopup, CTKPPaintManager::barPopup);
        CTKPControlButton item;
        item.SetParent(&bar);
        item.SetCaption(L"MMMM");
        item.SetSelected(c.selected);
        item.SetEnabled(c.enabled);
        item.SetExpanded(c.expanded);
        item.SetRect(CRect(0, 0, 150, 24));
        DibCanvas canvas(150, 24, kCanvas);
        m_theme.DrawControl(&canvas.Dc(), &item, TRUE);
        // The icon column's width comes from the theme, so the checks sample its middle and start
        // the caption area at its right edge; for example, a width of 22 samples x = 11.
        const int column = m_theme.GetPopupBarImageSize(&bar).cx;
        // x = 140 lies near the row's right end, 10 pixels inside its 150-pixel width, where no
        // caption is drawn.
        EXPECT_EQ(c.textPartFill, EntryOf(canvas.Pixel(140, 12))) << c.what;
        EXPECT_EQ(c.iconColumnFill, EntryOf(canvas.Pixel(column / 2, 12))) << c.what;
        // At least one pixel of the expected text entry must fall between the icon column and x =
        // 120, which covers the four-letter caption.
        EXPECT_GT(CountEntry(canvas, c.textEntry, CRect(column, 0, 120, 24)), 0) << c.what;
    }
}

TEST_F(ThemeTest, CheckedPopupRowsWithoutIconShowTheirGlyph)
{
    const struct {
        const char* what;
        int type;
    } cases[] = {{"check mark", tkpControlButton}, {"radio dot", tkpControlRadioButton}};
    for (const auto& c : cases) {
        TestBar bar(CTKPPaintManager::barTypePopup, CTKPPaintManager::barPopup);
        // A plain control with its type set, given no image, so the check or radio glyph is drawn
        // in place of an icon.
        CTKPControl item;
        item.SetType(c.type);
        item.SetParent(&bar);
        item.SetCaption(L"Ruler");
        item.SetChecked(1);
        item.SetRect(CRect(0, 0, 150, 24));
        DibCanvas canvas(150, 24, kCanvas);
        m_theme.DrawControl(&canvas.Dc(), &item, TRUE);
        const int column = m_theme.GetPopupBarImageSize(&bar).cx;
        // More than 3 pixels are required, so a single stray text-coloured pixel in the column
        // does not pass.
        EXPECT_GT(CountEntry(canvas, COLOR_BTNTEXT, CRect(0, 0, column, 24)), 3) << c.what;
    }
}

TEST_F(ThemeTest, SplitRowsSinkTheirDropPartWhenHot)
{
    TestBar bar(CTKPPaintManager::barTypePopup, CTKPPaintManager::barPopup);
    // Made by the factory and freed with InternalRelease, not delete.
    CTKPControlPopup* split = CTKPControlPopup::CreateControlPopup(tkpControlSplitButtonPopup);
    split->SetParent(&bar);
    split->SetCaption(L"Paste");
    split->SetSelected(1);
    split->SetRect(CRect(0, 0, 150, 24));
    DibCanvas canvas(150, 24, kCanvas);
    m_theme.DrawControl(&canvas.Dc(), split, TRUE);
    // 150 - 20 = 130, so x = 130 is the first column of the drop part; shadow on its top edge
    // means that part is drawn sunken.
    EXPECT_EQ(kShadow, EntryOf(canvas.Pixel(130, 0))) << "the right 20 pixels, sunken";
    // The bottom-right corner of a sunken part is light.
    EXPECT_EQ(kLight, EntryOf(canvas.Pixel(149, 23)));
    // Only EXPECT checks come before this, so the release always runs.
    split->InternalRelease();
}

TEST_F(ThemeTest, ToolbarSplitButtonFramesBothParts)
{
    const struct {
        const char* what;
        int selected;
        // Entries expected at the command part's left edge and at the arrow part's left and right
        // edges; -1 means unframed.
        int commandLeft, arrowLeft, arrowRight;
    } cases[] = {
        {"hot", 1, kLight, kLight, kShadow},
        {"idle", 0, -1, -1, -1},
    };
    for (const auto& c : cases) {
        TestBar bar(CTKPPaintManager::barTypeNormal, CTKPPaintManager::barTop);
        CTKPControlPopup* split = CTKPControlPopup::CreateControlPopup(tkpControlSplitButtonPopup);
        split->SetParent(&bar);
        split->SetCaption(L"Undo");
        split->SetStyle(tkpButtonCaption);
        split->SetSelected(c.selected);
        split->SetRect(CRect(0, 0, 60, 22));
        DibCanvas canvas(60, 22, kCanvas);
        m_theme.DrawControl(&canvas.Dc(), split, TRUE);
        EXPECT_EQ(c.commandLeft, EntryOf(canvas.Pixel(0, 10))) << c.what;
        // The arrow part is the right 12 pixels: 60 - 12 = 48 is its left edge and 59 its right
        // edge.
        EXPECT_EQ(c.arrowLeft, EntryOf(canvas.Pixel(48, 10))) << c.what << ": the arrow part starts 12 from the right";
        EXPECT_EQ(c.arrowRight, EntryOf(canvas.Pixel(59, 10))) << c.what;
        split->InternalRelease();
    }
}

TEST_F(ThemeTest, SeparatorsAreEtchedBesideTheGroup)
{
    const struct {
        const char* what;
        int barType, position;
        // The pixel expected in shadow and the one expected in light, one pixel apart across the
        // etched line.
        CPoint shadow, light;
    } cases[] = {
        {"toolbar", CTKPPaintManager::barTypeNormal, 0, CPoint(36, 25), CPoint(37, 25)},
        {"left dock", CTKPPaintManager::barTypeNormal, 2, CPoint(50, 16), CPoint(50, 17)},
        {"popup", CTKPPaintManager::barTypePopup, 5, CPoint(60, 15), CPoint(60, 16)},
    };
    for (const auto& c : cases) {
        TestBar bar(c.barType, c.position);
        CTKPControlButton control;
        // The control starts at (40, 20). In the toolbar case the line is vertical at x = 36 and
        // 37, 4 pixels to its left. In the other two cases it is horizontal above the control, at
        // y = 16 and 17 or at y = 15 and 16.
        control.SetRect(CRect(40, 20, 100, 40));
        DibCanvas canvas(120, 50, kCanvas);
        m_theme.DrawCommandBarSeparator(&canvas.Dc(), &bar, &control, TRUE);
        EXPECT_EQ(kShadow, EntryOf(canvas.Pixel(c.shadow.x, c.shadow.y))) << c.what;
        EXPECT_EQ(kLight, EntryOf(canvas.Pixel(c.light.x, c.light.y))) << c.what;
    }
}

TEST_F(ThemeTest, FieldPartsByState)
{
    const struct {
        const char* what;
        BOOL enabled, focused;
        // 2 is the value the table uses for "drop-down pressed".
        int pressed;
        int outer, inner;
    } cases[] = {
        {"focused", TRUE, TRUE, 0, kShadow, kFace},
        {"idle", TRUE, FALSE, 0, kLight, -1},
        {"drop-down pressed", TRUE, FALSE, 2, kShadow, -1},
        {"disabled and focused", FALSE, TRUE, 0, kLight, -1},
    };
    for (const auto& c : cases) {
        DibCanvas canvas(40, 20, kCanvas);
        m_theme.DrawEditFieldFrame(&canvas.Dc(), CRect(0, 0, 40, 20), c.enabled, c.focused, c.pressed);
        // (0, 0) is on the outer frame line and (1, 1) on the line inside it; a -1 inner value
        // means nothing is drawn there.
        EXPECT_EQ(c.outer, EntryOf(canvas.Pixel(0, 0))) << c.what;
        EXPECT_EQ(c.inner, EntryOf(canvas.Pixel(1, 1))) << c.what;
    }
    // The drop button is raised when not pressed, with light at its top-left corner, and sunken
    // when pressed; (7, 10) lies near the middle of the 15 x 20 button, where the glyph is drawn.
    for (BOOL pressed : {FALSE, TRUE}) {
        DibCanvas canvas(15, 20, kCanvas);
        m_theme.DrawComboDropButton(&canvas.Dc(), CRect(0, 0, 15, 20), pressed, FALSE, TRUE);
        EXPECT_EQ(pressed ? kShadow : kLight, EntryOf(canvas.Pixel(0, 0)));
        EXPECT_EQ(kFace, EntryOf(canvas.Pixel(2, 2)));
        EXPECT_EQ(COLOR_BTNTEXT, EntryOf(canvas.Pixel(7, 10))) << "the drop glyph";
    }
}

TEST_F(ThemeTest, SpinButtonsSinkThePressedHalf)
{
    DibCanvas canvas(12, 20, kCanvas);
    // The 20-pixel height is split into two halves at y = 10; the 2 passed here is the state under
    // which the lower half must show as pressed.
    m_theme.DrawEditSpinButtons(&canvas.Dc(), CRect(0, 0, 12, 20), 0, 2, TRUE);
    EXPECT_EQ(kFace, EntryOf(canvas.Pixel(0, 0))) << "the upper half is idle";
    EXPECT_EQ(kShadow, EntryOf(canvas.Pixel(0, 10))) << "the lower half is pressed";
    EXPECT_EQ(kLight, EntryOf(canvas.Pixel(11, 19)));
}

// Disabled icons without an image of their own: once in highlight one pixel down and right,
// then in shadow.
TEST_F(ThemeTest, DisabledIconIsEmbossed)
{
    // A 16 x 16 icon whose left four columns are opaque blue.
    BYTE* bits = nullptr;
    // In the 32-bit pixel value 0x000000FF the low byte is blue, so i % 16 < 4 paints the first
    // four columns of each row blue.
    HBITMAP colour = Create32BitDIBSection(nullptr, 16, 16, &bits);
    for (int i = 0; i < 16 * 16; ++i)
        reinterpret_cast<DWORD*>(bits)[i] = i % 16 < 4 ? 0x000000FF : 0;   // black where masked out
    // A 16-pixel row of a monochrome bitmap takes two bytes. 0x0F clears the four leftmost bits,
    // which in an AND mask are the opaque pixels, and 0xFF leaves the rest transparent.
    BYTE mask[16 * 2];
    for (int y = 0; y < 16; ++y) {
        mask[2 * y] = 0x0F;
        mask[2 * y + 1] = 0xFF;
    }
    HBITMAP maskBitmap = CreateBitmap(16, 16, 1, 1, mask);
    ICONINFO info = {TRUE, 0, 0, maskBitmap, colour};
    IconImageHandle image;
    image.SetIcon(CreateIconIndirect(&info));
    // CreateIconIndirect copies both bitmaps into the icon, so they can be deleted at once.
    DeleteObject(colour);
    DeleteObject(maskBitmap);
    CTKPImageManagerIcon* icon = new CTKPImageManagerIcon(1, 16, 16);
    icon->SetNormalImage(image);

    DibCanvas canvas(20, 20, kCanvas);
    // Drawn disabled: the FALSE here is the argument the next test sets to TRUE for its enabled
    // draw.
    m_theme.DrawControlImage(&canvas.Dc(), CPoint(0, 0), CSize(16, 16), icon, 0, 0, FALSE, 0, FALSE, TRUE);
    icon->InternalRelease();
    // The shadow copy covers columns 0-3 and rows 0-15, and it is drawn over the highlight, so (3,
    // 15) reads shadow.
    EXPECT_EQ(kShadow, EntryOf(canvas.Pixel(0, 0)));
    EXPECT_EQ(kShadow, EntryOf(canvas.Pixel(3, 15)));
    // The highlight copy, shifted by one, covers columns 1-4 and rows 1-16, so (4, 8) and (2, 16)
    // show only it, while (5, 8) and (0, 17) keep the canvas.
    EXPECT_EQ(kLight, EntryOf(canvas.Pixel(4, 8))) << "the highlight copy one pixel right";
    EXPECT_EQ(kLight, EntryOf(canvas.Pixel(2, 16))) << "and one pixel down";
    EXPECT_EQ(kCanvas, canvas.Pixel(5, 8));
    EXPECT_EQ(kCanvas, canvas.Pixel(0, 17));
}

TEST_F(ThemeTest, DisabledAlphaIconTakesTheGeneratedGreyImage)
{
    BYTE* bits = nullptr;
    HBITMAP bitmap = Create32BitDIBSection(nullptr, 16, 16, &bits);
    for (int i = 0; i < 16 * 16; ++i)
        reinterpret_cast<DWORD*>(bits)[i] = 0xFF0000FF;
    IconImageHandle image;
    image.SetBitmap(bitmap);
    CTKPImageManagerIcon* icon = new CTKPImageManagerIcon(1, 16, 16);
    icon->SetNormalImage(image);
    DibCanvas enabled(16, 16, kCanvas), disabled(16, 16, kCanvas);
    m_theme.DrawControlImage(&enabled.Dc(), CPoint(0, 0), CSize(16, 16), icon, 0, 0, TRUE, 0, FALSE, TRUE);
    m_theme.DrawControlImage(&disabled.Dc(), CPoint(0, 0), CSize(16, 16), icon, 0, 0, FALSE, 0, FALSE, TRUE);
    icon->InternalRelease();
    EXPECT_EQ(RGB(0, 0, 255), enabled.Pixel(8, 8));
    const COLORREF grey = disabled.Pixel(8, 8);
    EXPECT_NE(kCanvas, grey);
    // For the blue source, blue is above red; equal red and blue shows the colour was turned grey.
    EXPECT_EQ(GetRValue(grey), GetBValue(grey)) << "grey, not blue";
}
