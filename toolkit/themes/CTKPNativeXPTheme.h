#pragma once
#include "CTKPDefaultTheme.h"
#include <vssym32.h>

namespace TKPPaintThemes {

// CTKPNativeXPTheme: the command-bar look of theme id 3, drawn with the system's visual styles
// ("REBAR", "TOOLBAR", "COMBOBOX", "WINDOW", "SPIN"). While no visual style is active it is
// exactly the default look (popup text in the menu-text colour aside). "Themed" means the
// "REBAR" and the "TOOLBAR" styles are both open and active. User-interface thread only.
class CTKPNativeXPTheme : public CTKPDefaultTheme {
public:
    CTKPNativeXPTheme();

    CSize DrawControlPopupParent(CDC* dc, CTKPControl* control, BOOL draw) override;
    void DrawSplitButtonFrame(CDC* dc, CTKPControl* control, CRect rect) override;
    CSize DrawListBoxControl(CDC* dc, CTKPControl* control, CRect rect, BOOL selected, BOOL draw,
                             CTKPCommandBars* commandBars) override;
    void FillCommandBar(CDC* dc, CTKPCommandBar* bar) override;
    void DrawControlEntry(CDC* dc, CTKPControl* control) override;
    COLORREF GetControlTextColor(CTKPControl* control) override;
    void DrawRectangle(CDC* dc, CRect rect, int selected, int pressed, int enabled, int checked, BOOL popuped,
                       int barType, int barPosition) override;
    CSize DrawFloatingBarCaption(CDC* dc, CTKPCommandBar* bar, BOOL draw) override;
    CSize DrawCommandBarSeparator(CDC* dc, CTKPCommandBar* bar, CTKPControl* control, BOOL draw) override;
    void AdjustExcludeRect(CRect& rect, CTKPControl* control, BOOL vertical) override;
    void FillDockBar(CDC* dc, CWnd* dockBar) override;
    void RefreshMetrics() override;
    CSize DrawSpecialControl(CDC* dc, int kind, CTKPControl* control, CTKPCommandBar* bar, BOOL draw,
                             LPVOID parameter) override;
    CSize DrawDialogBarGripper(CDC* dc, CTKPCommandBar* bar, BOOL draw) override;
    int BaseTheme() override { return themeNativeXP; }
    void DrawEditFieldFrame(CDC* dc, CRect rect, BOOL enabled, BOOL focused, int pressed) override;
    void DrawComboDropButton(CDC* dc, CRect rect, BOOL pressed, BOOL hot, BOOL enabled) override;
    void DrawEditSpinButtons(CDC* dc, CRect rect, int hotButton, int pressedButton, BOOL enabled) override;

    BOOL IsThemed();
    BOOL HasFlatMenus() const { return m_flatMenus; }
    COLORREF GetEdgeShadowColor() const { return m_clrEdgeShadow; }
    COLORREF GetEdgeHighlightColor() const { return m_clrEdgeHighlight; }

    // Visual-style state of a toolbar button: 1 normal, 2 hot, 3 pressed, 4 disabled, 5 checked;
    // 0 when nothing is drawn.
    static int ButtonState(int selected, int pressed, int enabled, int checked, BOOL popuped);
    // The left, right and bottom frame strips of a floating bar's client rectangle, for the frame
    // parts' widths and height; the sides stop above the bottom strip.
    static void FloatingFrameRects(const CRect& client, int leftWidth, int rightWidth, int bottomHeight,
                                   CRect* left, CRect* right, CRect* bottom);
    // The client area of the top-level window that holds a window, in that window's coordinates
    // (its own client area when it is top-level).
    static CRect FrameClientIn(CWnd* window);
    // State of a combo drop button or a spin button: 4 disabled, 3 pressed, 2 hot, 1 normal.
    static int PartState(BOOL enabled, BOOL pressed, BOOL hot);

    // Parts and properties of the visual styles drawn here.
    enum {
        kRebarGripper = 1, kRebarGripperVert = 2, kRebarBand = 3,
        kToolbarButton = 1, kToolbarSplitButton = 3, kToolbarSplitDropDown = 4, kToolbarSeparator = 5,
        kToolbarSeparatorVert = 6, kComboDropButton = 1, kSpinUp = 1, kSpinDown = 2,
        kWindowSmallCaption = 2, kWindowSmallFrameLeft = 10, kWindowSmallFrameRight = 11,
        kWindowSmallFrameBottom = 12,
        kPropertyBorderColor = TMT_BORDERCOLOR, kPropertyTextColor = TMT_TEXTCOLOR,
        kPropertyEdgeHighlight = TMT_EDGEHIGHLIGHTCOLOR, kPropertyEdgeShadow = TMT_EDGESHADOWCOLOR,
        kPropertyFlatMenus = TMT_FLATMENUS
    };

protected:
    BOOL DrawRebarBackground(CDC* dc, CRect rect);
    // The "REBAR" background laid over the frame's client area, clipped to the window.
    BOOL DrawFrameRebarBackground(CDC* dc, CWnd* window);
    void FillPopupBar(CDC* dc, CTKPCommandBar* bar, CRect client);
    void FillFloatingBar(CDC* dc, CRect client);
    // The visual style's own size of a "WINDOW" frame part (at least one pixel each way).
    CSize FramePartSize(CDC* dc, int part);
    BOOL IsFlatMenuItem(CTKPControl* control) const;
    // The bar's title over the themed small caption, in the style's caption text colour.
    void DrawFloatingTitle(CDC* dc, CTKPCommandBar* bar, CRect caption);

    CTKPWinThemeWrapper m_themeRebar;
    CTKPWinThemeWrapper m_themeToolbar;
    CTKPWinThemeWrapper m_themeComboBox;
    CTKPWinThemeWrapper m_themeWindow;
    CTKPWinThemeWrapper m_themeSpin;
    COLORREF m_clrEdgeShadow = 0;
    COLORREF m_clrEdgeHighlight = 0;
    BOOL m_flatMenus = TRUE;
};

// Registers the factory of id 3 (CreatePaintTheme).
void RegisterNativeXPTheme();

}  // namespace TKPPaintThemes
