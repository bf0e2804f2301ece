#pragma once
#include "CTKPPaintManager.h"

namespace TKPPaintThemes {

// CTKPDefaultTheme: the classic command-bar look (theme id 0): raised and sunken 3-D edges in
// the system colours. It is the theme made when none is installed and the base of the native
// visual-style look. Faded icons and icon shadows are off. User-interface thread only.
// Raised means Draw3dRectByIndex(20, 16), sunken Draw3dRectByIndex(16, 20).
class CTKPDefaultTheme : public CTKPPaintManager {
public:
    CTKPDefaultTheme();

    CSize DrawControlPopupParent(CDC* dc, CTKPControl* control, BOOL draw) override;
    void DrawSplitButtonFrame(CDC* dc, CTKPControl* control, CRect rect) override;
    CSize DrawControlComboBox(CDC* dc, CTKPControl* combo, BOOL draw) override;
    CSize DrawControlEdit(CDC* dc, CTKPControl* edit, BOOL draw) override;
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
    void RefreshMetrics() override;
    CSize DrawSpecialControl(CDC* dc, int kind, CTKPControl* control, CTKPCommandBar* bar, BOOL draw,
                             LPVOID parameter) override;
    CRect GetCommandBarBorders(CTKPCommandBar* bar) override;
    CSize DrawTearOffGripper(CDC* dc, CRect rect, BOOL selected, BOOL draw) override;
    void DrawControlImage(CDC* dc, CPoint point, CSize size, CTKPImageManagerIcon* image, int selected, int pressed,
                          int enabled, int checked, BOOL popuped, BOOL toolBar) override;
    CSize DrawDialogBarGripper(CDC* dc, CTKPCommandBar* bar, BOOL draw) override;
    int BaseTheme() override { return themeDefault; }
    CSize GetPopupBarImageSize(CTKPCommandBar* bar) override;

    // Added after the base's last slot. The classic drop button shows the pressed state only.
    virtual void DrawEditFieldFrame(CDC* dc, CRect rect, BOOL enabled, BOOL focused, int pressed);
    virtual void DrawComboDropButton(CDC* dc, CRect rect, BOOL pressed, BOOL hot, BOOL enabled);
    void DrawEditSpinButtons(CDC* dc, CRect rect, int hotButton, int pressedButton, BOOL enabled) override;

    // The two reservations and sizes the bars lay out with.
    static constexpr int kPopupSeparator = 8;
    static constexpr int kBarSeparator = 6;
    static constexpr int kTearOffHeight = 8;
    // Gripper reservation of a bar at a docked position ({6, 0} top and bottom, {0, 8} left and right).
    static CSize GripperReservation(int barPosition);
    // Size of the dialog-bar gripper for a line height.
    static CSize DialogGripperSize(int lineHeight);
    // The popup-bar image column for a line height and an icon size.
    static CSize PopupImageSize(int lineHeight, CSize iconSize);

    int GetPopupTextColorIndex() const { return m_popupTextColorIndex; }

protected:
    void DrawRaised(CDC* dc, CRect rect) { Draw3dRectByIndex(dc, rect, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW); }
    void DrawSunken(CDC* dc, CRect rect) { Draw3dRectByIndex(dc, rect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT); }
    void FillDither(CDC* dc, CRect rect);
    void EtchedHorizontal(CDC* dc, int x0, int x1, int y);
    void EtchedVertical(CDC* dc, int x, int y0, int y1);
    void DrawPopupRow(CDC* dc, CTKPControl* control, CRect rect, BOOL hot, BOOL enabled, BOOL checked, CSize image,
                      BOOL expandedOnly);
    void DrawPopupCheck(CDC* dc, CTKPControl* control, CRect imageColumn, BOOL hasIcon, BOOL enabled);
    void DrawField(CDC* dc, CTKPControl* control, BOOL dropButton);
    // The icon and caption of a list-box row (after its background and highlight).
    void DrawListBoxRowContent(CDC* dc, CTKPControl* control, CRect rect, BOOL selected, CSize image);

    int m_popupTextColorIndex = COLOR_BTNTEXT;
};

// Makes CreatePaintTheme build this look for id 0 and for ids no other look registered. Programs
// and tests call it once before the first bar is made; linking the themes library alone does not.
void RegisterDefaultTheme();

}  // namespace TKPPaintThemes
