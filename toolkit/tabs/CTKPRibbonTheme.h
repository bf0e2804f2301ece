#pragma once
// CTKPRibbonTheme: the paint manager of command bars that host a ribbon (theme id 6). It adds the
// ribbon's metrics (control, button, tab and group-caption heights from the menu font and the
// screen's dpi), the group-caption font, the ribbon colours and the ribbon's drawing operations:
// the bar and groups-area backgrounds, groups, reduced-group buttons, tabs, the caption row,
// the system button, quick-access and scroll buttons and popup backgrounds, from the named
// pictures and "Ribbon" colours of the Office 2007 store. Where the store has no picture of an
// element it draws a flat form in the ribbon colours, so a ribbon stays usable without pictures. User-interface thread only; reference counted like every paint manager.
#include "CTKPOffice2007Theme.h"

class CTKPRibbonBar;
class CTKPRibbonGroup;
class CTKPRibbonTab;
class CTKPTabPaintManager;

namespace TKPPaintThemes {

class CTKPRibbonTheme : public CTKPOffice2007Theme {
public:
    class CRibbonAppearanceSet;
    class CRibbonColorSet;

    // The ribbon's sizes for a menu-font height and a dpi.
    struct Metrics {
        int fontHeight = 11;    // a: the menu font's height as the ribbon uses it
        int logFontHeight = 0;  // the LOGFONT height a * 120 / dpi
        int controlHeight = 22;
        int buttonHeight = 22;
        int tabHeight = 23;
        int groupCaptionHeight = 17;
        int splitDropWidth = 12;
    };

    CTKPRibbonTheme();
    ~CTKPRibbonTheme() override;

    static Metrics CalcMetrics(int menuFontHeight, int dpi, int fontHeightOverride);

    // ---- paint-manager overrides ----
    int BaseTheme() override { return themeRibbon; }
    void RefreshFonts() override;
    void RefreshMetrics() override;
    void FillCommandBar(CDC* dc, CTKPCommandBar* bar) override;
    COLORREF GetControlTextColor(CTKPControl* control) override;
    COLORREF GetControlEditBackColor(CTKPControl* control) override;
    // Popup bars get the region with one pixel cut off each corner.
    void SetCommandBarRegion(CTKPCommandBar* bar) override;
    // Buttons, check boxes and radio buttons from the store's pictures when it has them.
    void DrawRectangle(CDC* dc, CRect rect, int selected, int pressed, int enabled, int checked, BOOL popuped,
                       int barType, int barPosition) override;
    CSize DrawCheckMark(CDC* dc, CRect rect, BOOL draw, BOOL selected, BOOL pressed, int checkState,
                        BOOL enabled) override;
    CSize DrawRadioMark(CDC* dc, CRect rect, BOOL draw, BOOL selected, BOOL pressed, int checkState,
                        BOOL enabled) override;

    // The picture of a check box (12 states) or radio button (8): disabled 3, pressed 2, selected 1,
    // else 0; + 4 when checked; + 8 when indeterminate (check boxes only).
    static int MarkState(BOOL selected, BOOL pressed, BOOL enabled, int checkState, BOOL checkBox);
    // The button picture for a button height: the 22-pixel one below 33, else the 50-pixel one.
    static LPCWSTR ButtonPictureName(int height);
    // The state (of 4) of a toolbar button picture; -1 when the button shows no background.
    static int ButtonPictureState(int selected, int pressed, int checked, BOOL popuped);

    // Popup bars: separators in two lines (a vertical one beside a control laid out in a row),
    // a flat icon column, label rows with a line under them, the submenu and split glyphs.
    CSize DrawCommandBarSeparator(CDC* dc, CTKPCommandBar* bar, CTKPControl* control, BOOL draw) override;
    void DrawPopupBarGripper(CDC* dc, int x, int y, int cx, int cy, BOOL expanded) override;
    void FillPopupLabel(CDC* dc, CRect rect) override;
    void DrawSubmenuArrow(CDC* dc, CTKPControl* control, CRect rect) override;
    void DrawSplitButtonPopupLine(CDC* dc, CTKPControl* control, CRect rect) override;
    // Status bar: light part, divider and dark part from the store's pictures.
    void FillStatusBar(CDC* dc, CWnd* statusBar) override;
    void DrawStatusBarPaneBorder(CDC* dc, CRect rect, BOOL gripperPane) override;
    void DrawStatusBarGripper(CDC* dc, CRect rect) override;
    // Right edge of the status bar's light part; firstPaneRight is -1 without panes.
    static int StatusBarLightRight(int clientWidth, int firstPaneRight);

    // Combo and edit boxes: the field from the label's end, filled and framed by state.
    CSize DrawControlComboBox(CDC* dc, CTKPControl* combo, BOOL draw) override;
    CSize DrawControlEdit(CDC* dc, CTKPControl* edit, BOOL draw) override;
    // A field's fill (a colour index, kFillRibbonEdit or kFillNone), frame index and drop picture state.
    struct FieldLook { int fill, frame, dropState; };
    static constexpr int kFillNone = -1, kFillRibbonEdit = -2;
    static FieldLook ComboFieldLook(BOOL enabled, BOOL editFocused, BOOL selected, BOOL onPopup);
    static FieldLook EditFieldLook(BOOL enabled, BOOL selected, BOOL onPopup);
    static int EditTextColorIndex(BOOL enabled, BOOL selected, BOOL onPopup);

    // ---- controls (CTKPRibbonThemeButtons.cpp) ----
    // Joined segments for the controls of a group that joins its controls, split buttons from
    // their two part pictures, spin buttons, plain rectangle text colours, ribbon keyboard tips,
    // the popup highlight pictures and the popup-bar frame picture.
    void DrawControlEntry(CDC* dc, CTKPControl* control) override;
    void DrawSplitButtonFrame(CDC* dc, CTKPControl* control, CRect rect) override;
    COLORREF GetRectangleTextColor(int selected, int pressed, int enabled, int checked, BOOL popuped, int barType,
                                   int barPosition) override;
    void DrawEditSpinButtons(CDC* dc, CRect rect, int hotButton, int pressedButton, BOOL enabled) override;
    void DrawKeyboardTip(CDC* dc, CTKPCommandBarKeyboardTip* tip, BOOL setRegion) override;
    // Popup rectangles stay where the controls were laid out.
    void AdjustExcludeRect(CRect& rect, CTKPControl* control, BOOL vertical) override;

    enum Segment { kSegmentSingle, kSegmentLeft, kSegmentCenter, kSegmentRight };
    // Where a control stands in a run of joined controls: whether it starts a run (it begins a
    // group or a row) and whether the next visible control starts one (or there is none).
    struct RunPlace { BOOL joined, startsRun, nextStartsRun; };
    static RunPlace FindRunPlace(CTKPControl* control);
    static Segment ClassifySegment(BOOL startsRun, BOOL nextStartsRun);
    static LPCWSTR SegmentPictureName(Segment segment);
    // States of the joined pictures (7): idle 0, hot 1, pressed 2, open 3, checked 4, checked
    // and hot 5, disabled 6.
    static int SegmentState(BOOL enabled, int selected, int pressed, int checked, BOOL popuped);
    // States (of 6) of the two parts of a split button: hot 0, pressed 1, open 2, checked 3,
    // checked and hot 4, beside a pressed or open part 5; -1 draws nothing.
    struct SplitStates { int command, drop; };
    static SplitStates SplitPartStates(BOOL enabled, int selected, int pressed, int checked, BOOL popuped,
                                       BOOL dropPressed);
    static int JoinedFromSplitState(int splitState, BOOL enabled);
    static COLORREF SplitTextColor(BOOL enabled);
    static constexpr COLORREF kSplitText = RGB(21, 66, 139);
    static constexpr COLORREF kSplitDisabledText = RGB(141, 141, 141);
    // Spin picture (of 10): up half 0 idle, 1 hot, 2 pressed, 3 beside a hot or pressed half,
    // 4 disabled; the down half the same + 5.
    static int SpinState(BOOL upHalf, int hotButton, int pressedButton, BOOL enabled);
    static constexpr int kSpinWidth = 17;
    // The popup highlight picture for a row height and state; null when nothing is highlighted.
    static LPCWSTR PopupHighlightName(int height, BOOL enabled);
    COLORREF GetSplitButtonTextColor(CTKPControl* control);
    BOOL DrawPopupRectangle(CDC* dc, CRect rect, int selected, int enabled, int checked);
    BOOL FillPopupBarFrame(CDC* dc, CTKPCommandBar* bar);
    // The more popup's frame picture ("POPUPBARFRAME" when the store has no own one).
    BOOL DrawPopupFramePicture(CDC* dc, CRect client);
    // The keyboard-tip colours of the store's "Ribbon" section.
    struct TipColors { COLORREF light, dark, border; };
    TipColors GetTipColors() const;

    static constexpr COLORREF kSeparatorDark = RGB(197, 198, 197);
    static constexpr COLORREF kSeparatorLight = RGB(245, 245, 245);
    static constexpr COLORREF kIconBand = RGB(233, 238, 238);

    // ---- ribbon drawing ----
    virtual void FillRibbonBar(CDC* dc, CTKPRibbonBar* ribbon);
    virtual void FillGroupsArea(CDC* dc, CRect rect, CTKPRibbonTab* tab);
    virtual void DrawGroup(CDC* dc, CTKPRibbonGroup* group);
    virtual CSize DrawReducedGroupButton(CDC* dc, CTKPControl* control, CTKPRibbonGroup* group, BOOL draw);
    virtual void DrawRibbonTab(CDC* dc, CTKPRibbonTab* tab, BOOL selected, BOOL hot, BOOL focused);
    virtual void DrawRibbonCaption(CDC* dc, CTKPRibbonBar* ribbon, BOOL active);
    virtual void DrawFrameSystemButton(CDC* dc, CTKPControl* button, CRect rect);
    virtual void DrawQuickAccessButton(CDC* dc, CTKPControl* button, BOOL more);
    virtual void DrawRibbonScrollButton(CDC* dc, CTKPControl* button, BOOL scrollLeft);
    void DrawFrameCaptionButton(CDC* dc, CRect rect, UINT command, BOOL hot, BOOL pressed, BOOL enabled) override;
    virtual void DrawContextHeaders(CDC* dc, CTKPRibbonBar* ribbon);
    virtual void FillGroupPopupBackground(CDC* dc, CRect client, CTKPRibbonGroup* group);
    // The group's option button in its caption band (15 x 14).
    virtual CSize DrawGroupOptionButton(CDC* dc, CTKPControl* button, BOOL draw);

    // ---- ribbon pictures ----
    // A contextual picture name: the pattern's %s replaced by the context colour's name.
    static CString ContextPictureName(LPCWSTR pattern, int colour);
    // The state of a ribbon tab picture (6 states, contextual 5); -1 when an ordinary tab shows
    // no picture.
    static int RibbonTabPictureState(BOOL selected, BOOL hot, BOOL focused, BOOL pressed, BOOL contextual);
    // The system button picture for a button size: the large one from 55 x 55 on.
    static LPCWSTR SystemButtonPictureName(CSize size);
    static constexpr int kLargeSystemButton = 55;
    // The text colour of the context headers: the tab colours' header text, else their normal text.
    COLORREF GetContextHeaderTextColor() const;
    COLORREF GetGroupClientText() const { return m_clrGroupClientText; }
    virtual void FillTabPopupBackground(CDC* dc, CRect client);
    virtual void DrawPopupFrame(CDC* dc, CRect client);

    // ---- system popup (CTKPRibbonThemeSystemPopup.cpp) ----
    // The recent-file area's fill and the two lines under a list caption.
    struct RecentFileListColors { COLORREF background, edgeShadow, edgeHighLight; };
    static constexpr RecentFileListColors kDefaultRecentFileListColors = {RGB(233, 238, 238), RGB(197, 198, 197),
                                                                          RGB(245, 245, 245)};
    // The ribbon theme's colours (from the store) when the paint manager is one, else the defaults.
    static RecentFileListColors RecentFileListColorsOf(CTKPPaintManager* paintManager);
    const RecentFileListColors& GetRecentFileListColors() const { return m_recentFileList; }
    // The system popup's background picture over its client area, the borders as sizing
    // margins; FALSE when the store has no such picture.
    virtual BOOL DrawSystemPopupBackground(CDC* dc, CRect client, CRect borders);
    // A button of the system popup's bottom band: its picture (state 1 when selected), then the
    // button drawn as on a toolbar; the size is the toolbar drawing's.
    virtual CSize DrawSystemPopupBarButton(CDC* dc, CTKPControl* button, BOOL draw);
    static constexpr int kSystemMenuButtonStates = 2;
    // Whether the store has the bottom-band button's picture (it is then the button's entry).
    BOOL HasSystemMenuButtonPicture();

    // ---- metrics and colours ----
    const Metrics& GetRibbonMetrics() const { return m_metrics; }
    // The tab paint manager the ribbon's tab row draws through.
    CTKPTabPaintManager* GetTabPaintManager() const { return m_pTabPaintManager; }
    int GetTabHeight() const { return m_metrics.tabHeight; }
    int GetGroupCaptionHeight() const { return m_metrics.groupCaptionHeight; }
    int GetButtonHeight() const { return m_metrics.buttonHeight; }
    int GetRibbonCaptionHeight() const { return m_nRibbonCaptionHeight; }
    int GetFontHeightOverride() const { return m_nFontHeightOverride; }
    void SetFontHeightOverride(int height) { m_nFontHeightOverride = height; }
    BOOL IsGroupHighlighting() const { return m_bGroupHighlighting; }
    void SetGroupHighlighting(BOOL on) { m_bGroupHighlighting = on; }
    CFont& GetGroupCaptionFont() { return m_fontGroupCaption.Font(); }
    COLORREF GetRibbonFace() const { return m_clrRibbonFace; }
    COLORREF GetRibbonText() const { return m_clrRibbonText; }
    COLORREF GetGroupCaptionText() const { return m_clrGroupCaptionText; }

    // The window region of a popup of size (w, h): one pixel cut off each corner.
    static std::vector<CRect> PopupRegionRects(int width, int height);
    // Gives the window that region for its size; the window owns the region from then on.
    static void ApplyPopupRegion(HWND window, int width, int height);

    static constexpr int kOptionButtonWidth = 15, kOptionButtonHeight = 14;
    static constexpr int kReducedGroupMinWidth = 42;
    static constexpr int kMinTabLength = 21;
    static constexpr int kPopupEditBackIndex = 41;
    static constexpr int kLargeButtonHeight = 33;

protected:
    void DrawFlatFrame(CDC* dc, CRect rect, COLORREF fill, COLORREF border);
    // Ribbon structure helpers (CTKPRibbonThemeRibbon.cpp).
    BOOL DrawPicturePart(CDC* dc, LPCWSTR name, CRect rect, int state, int states, CRect margins);
    // One state of a picture with the magenta key left out; FALSE without the picture.
    static BOOL DrawKeyedImage(CTKPOffice2007Image* image, CDC* dc, CRect rect, int state, int states, CRect margins);
    int DrawReducedGroupIcon(CDC* dc, CTKPControl* control, CRect rect);
    CSize DrawQuickAccessGroupButton(CDC* dc, CTKPControl* control, BOOL draw);
    void DrawFlatRibbonTab(CDC* dc, CTKPRibbonTab* tab, BOOL selected, BOOL hot, BOOL focused);
    void DrawRibbonTabSeparators(CDC* dc, CTKPRibbonTab* tab);
    BOOL DrawFrameCaptionBand(CDC* dc, CRect caption, BOOL active);
    BOOL DrawPlainCaptionBand(CDC* dc, CRect caption);
    void DrawFlatCaptionBand(CDC* dc, CRect caption, BOOL active);
    void DrawQuickAccessArea(CDC* dc, CTKPRibbonBar* ribbon);
    // A picture on the composited caption keeps an alpha channel (opaque where drawn), so the
    // glass does not show through it; elsewhere it is drawn as usual.
    BOOL DrawPictureOnGlass(CDC* dc, LPCWSTR name, CRect rect, int state, int states, CRect margins, BOOL glass);
    BOOL DrawButtonOnGlass(CDC* dc, CTKPControl* control);
    // The frame's title on the composited caption, in the caption font.
    void DrawGlassCaptionText(CDC* dc, CRect rect, CWnd* frame, BOOL active);
    // Text on the composited caption in the DC's font: glowing, through the "WINDOW" visual style
    // in a buffered paint of the rectangle widened by 5 on each side over the pixels already
    // there; plain where the frame is maximised (white) or the system has no visual style (black).
    void DrawGlassText(CDC* dc, const CString& text, CRect rect, UINT format, CWnd* frame, BOOL active);
    void DrawFlatSystemButton(CDC* dc, CTKPControl* button, CRect rect);
    void ApplyTabTextColors();
    // One state picture of the store with sizing margins; FALSE when the store has none.
    BOOL DrawPicture(CDC* dc, LPCWSTR name, CRect rect, int state, int states, CRect margins);
    BOOL DrawMarkPicture(CDC* dc, CRect rect, LPCWSTR name, int state, int states);
    void ReadRibbonColors();
    void SetFixedColors();
    void FillField(CDC* dc, CRect field, const FieldLook& look);
    void DrawDropDownArrowGlyph(CDC* dc, CRect rect, BOOL enabled, COLORREF colour);
    void RefreshControlFonts(const LOGFONTW& ribbonFont, LPCWSTR menuFace);
    void RefreshCaptionAndStatusFonts(const LOGFONTW& ribbonFont, const NONCLIENTMETRICSW& nonClient, BOOL customFace);
    void CreateTabPaintManager();

    BOOL m_bGroupHighlighting = TRUE;
    Metrics m_metrics;
    int m_nFontHeightOverride = 0;
    int m_nRibbonCaptionHeight = 23;
    CTKPPaintManagerFont m_fontGroupCaption;
    COLORREF m_clrRibbonFace;
    COLORREF m_clrRibbonText;
    COLORREF m_clrGroupCaptionText;
    COLORREF m_clrEditBackground;
    COLORREF m_clrMinimizedFrameEdgeHighLight;
    COLORREF m_clrMinimizedFrameEdgeShadow;
    COLORREF m_clrTabNormalText;
    COLORREF m_clrTabSelectedText;
    COLORREF m_clrGroupClientText;
    COLORREF m_clrGroupsArea;
    COLORREF m_clrGroupClient;
    COLORREF m_clrGroupBorder;
    COLORREF m_clrGroupCaption;
    COLORREF m_clrGroupHighlight;
    COLORREF m_clrTabSelected;
    COLORREF m_clrTabHot;
    CTKPTabPaintManager* m_pTabPaintManager = nullptr;
    RecentFileListColors m_recentFileList = kDefaultRecentFileListColors;
};

// Registers the factory of id 6 (CreatePaintTheme).
void RegisterRibbonTheme();

}  // namespace TKPPaintThemes
