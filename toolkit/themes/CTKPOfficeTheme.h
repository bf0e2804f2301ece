#pragma once
#include "CTKPPaintManager.h"
#include "TKPThemeColor.h"

namespace TKPPaintThemes {

// CTKPOfficeTheme: the flat command-bar look (factory id 1) and the base of the Office family.
// Everything it draws is a colour-table index, so derived looks change colours, not rules; its
// state rules (which index frames and which fills a control in a state) are shared by the
// family. User-interface thread only, like every paint manager.
class CTKPOfficeTheme : public CTKPPaintManager {
public:
    CTKPOfficeTheme();

    CSize DrawControlPopupParent(CDC* dc, CTKPControl* control, BOOL draw) override;
    void DrawSplitButtonFrame(CDC* dc, CTKPControl* control, CRect rect) override;
    CSize DrawControlComboBox(CDC* dc, CTKPControl* combo, BOOL draw) override;
    CSize DrawControlEdit(CDC* dc, CTKPControl* edit, BOOL draw) override;
    // Halves split by lines in the hot frame colour; a hot half filled like a hot drop button, a
    // held one like a pressed one; the triangles in the drop button's glyph colours.
    void DrawEditSpinButtons(CDC* dc, CRect rect, int hotButton, int pressedButton, BOOL enabled) override;
    CSize DrawListBoxControl(CDC* dc, CTKPControl* control, CRect rect, BOOL selected, BOOL draw,
                             CTKPCommandBars* commandBars) override;
    void FillCommandBar(CDC* dc, CTKPCommandBar* bar) override;
    COLORREF GetRectangleTextColor(int selected, int pressed, int enabled, int checked, BOOL popuped, int barType,
                                   int barPosition) override;
    void DrawRectangle(CDC* dc, CRect rect, int selected, int pressed, int enabled, int checked, BOOL popuped,
                       int barType, int barPosition) override;
    CSize DrawFloatingBarCaption(CDC* dc, CTKPCommandBar* bar, BOOL draw) override;
    CSize DrawCommandBarSeparator(CDC* dc, CTKPCommandBar* bar, CTKPControl* control, BOOL draw) override;
    void AdjustExcludeRect(CRect& rect, CTKPControl* control, BOOL vertical) override;
    void DrawStatusBarPaneBorder(CDC* dc, CRect rect, BOOL gripperPane) override;
    CSize DrawTearOffGripper(CDC* dc, CRect rect, BOOL selected, BOOL draw) override;
    void DrawControlImage(CDC* dc, CPoint point, CSize size, CTKPImageManagerIcon* image, int selected, int pressed,
                          int enabled, int checked, BOOL popuped, BOOL toolBar) override;
    CSize DrawDialogBarGripper(CDC* dc, CTKPCommandBar* bar, BOOL draw) override;
    CSize DrawCheckMark(CDC* dc, CRect rect, BOOL draw, BOOL selected, BOOL pressed, int checkState,
                        BOOL enabled) override;
    CSize DrawRadioMark(CDC* dc, CRect rect, BOOL draw, BOOL selected, BOOL pressed, int checkState,
                        BOOL enabled) override;
    void DrawPopupBarGripper(CDC* dc, int x, int y, int cx, int cy, BOOL expanded) override;
    int BaseTheme() override { return themeOffice; }

    // Added after the base's slots, in this order.
    virtual void DrawSplitButtonPopupLine(CDC* dc, CTKPControl* control, CRect rect);
    virtual void DrawSubmenuArrow(CDC* dc, CTKPControl* control, CRect rect);
    virtual void FillPopupLabel(CDC* dc, CRect rect);

    // The strip where a popup touches the control that opened it (screen rectangles), shrunk by one
    // pixel on each axis longer than one pixel; empty when they do not touch.
    static CRect PopupGapRect(const CRect& popupWindow, const CRect& controlScreen);
    // Half the length of the tear-off strip's lines for a strip of the width.
    static int TearOffHalfLength(int width);
    // The dialog-bar gripper's height for a control line height.
    static int DialogGripperHeight(int lineHeight);

    // The colours of an edit or combo field (colour indices; -1: not filled): hot or focused
    // fields are filled with the window colour and framed 32 (53 on popups), idle ones framed only,
    // disabled ones filled with the face colour and framed 40 (32 when keyboard-selected).
    struct FieldState { int fill, frame; };
    static FieldState FieldStateFor(BOOL enabled, BOOL hot, BOOL keyboardSelected, BOOL onPopup);
    // The combo drop button: filled 31 hot or 33 pressed and framed 32; its arrow 47 pressed,
    // 45 hot, 46 idle, 40 disabled.
    struct ButtonState { int fill, frame, glyph; };
    static ButtonState DropButtonStateFor(BOOL enabled, BOOL hot, BOOL pressed);

    // Colour indices of the Office rules (the theme's colour table, entries 30 to 61).
    enum {
        kToolbarFace = 30, kHotFill = 31, kHotFrame = 32, kPressedFill = 33, kDisabledMenuText = 35,
        kCheckedFill = 36, kCheckedFrame = 37, kGripper = 38, kSeparator = 39, kDisabledGlyph = 40,
        kMenuBack = 41, kExpandedColumn = 42, kMenuFrame = 43, kMenuText = 44, kHotText = 45,
        kBarText = 46, kPressedText = 47, kPressedFrame = 50, kCheckedFill2 = 51, kBoxFrame = 52,
        kPopupEditFrame = 53, kLabelFill = 56, kDisabledCheckedFrame = 58, kDisabledBarText = 60,
        kFloatingFrame = 61
    };

protected:
    // Disabled icons use the generated grey image (else a monochrome copy in colour 40).
    BOOL m_generatedDisabledImage = TRUE;

    // Fills the icon column (and the expanded marker) of one popup row.
    void DrawPopupRowBackground(CDC* dc, CTKPControl* control, CRect row, int gutter);
    void DrawPopupRowGlyph(CDC* dc, CTKPControl* control, CRect box);
    void DrawCaptionBelowSplitFrame(CDC* dc, CTKPControl* control, CRect rect, int position);
    void DrawGripperDashes(CDC* dc, CSize area, BOOL horizontal);
    void FillPopupGap(CDC* dc, CTKPCommandBar* bar, int colourIndex);
    void DrawMarkBox(CDC* dc, CRect box, BOOL selected, BOOL pressed, BOOL enabled);
    CRect FieldRect(CDC* dc, CTKPControl* control);
    void DrawField(CDC* dc, CTKPControl* control, BOOL dropButton);
    static int MarkColour(int checkState, BOOL enabled);
    static BOOL IsKeyboardSelected(int selected) { return selected == 2 || selected == 3; }
};

// Registers the factory of id 1 (CreatePaintTheme).
void RegisterOfficeTheme();

}  // namespace TKPPaintThemes
