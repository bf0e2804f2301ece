#pragma once
#include "Framework.h"
#include "CTKPPaintManagerColor.h"
#include "CTKPPaintManagerColorGradient.h"
#include "CTKPPaintManagerFont.h"
#include "CTKPWinThemeWrapper.h"

class CTKPControl;
class CTKPCommandBar;
class CTKPCommandBars;
class CTKPPopupBar;
class CTKPCommandBarKeyboardTip;
class CTKPImageManagerIcon;
class CTKPControlGalleryPaintManager;
class CTKPStatusBarPane;

// CTKPPaintManager: the abstract base of every command-bar look. It owns the fonts, the line
// metrics and the 63-entry colour table of the command bars, measures and draws controls on
// docked, floating and popup bars, draws status-bar parts, floating captions, check and radio
// glyphs and keyboard tips, and animates popups. Concrete looks (the themes library) override a
// subset of the virtual operations below; their slot order is part of the interface.
// Invariants: GetColor(i) for i <= 62 is the entry's override unless that is -1, else its
// standard value; above 62 the index itself is the colour. The line height is 0 until the fonts
// are built. Reference counted (CCmdTarget); the last release deletes it.
// One paint manager is installed process-wide (SetGlobalPaintTheme / InstallGlobalPaintManager);
// bars and command bars may carry their own. User-interface thread only.
class CTKPPaintManager : public CCmdTarget {
public:
    // Bar codes shared by every look (CTKPCommandBar keeps the same numbers).
    enum BarType { barTypeMenuBar = 0, barTypeNormal = 1, barTypePopup = 2, barTypeRibbon = 3 };
    enum BarPosition {
        barTop = 0, barBottom = 1, barLeft = 2, barRight = 3, barFloating = 4, barPopup = 5
    };
    // Theme ids of the factory; an installed object reads themeCustom.
    enum ThemeId {
        themeDefault = 0, themeOffice = 1, themeOffice2003 = 2, themeNativeXP = 3, themeWhidbey = 4,
        themeOffice2007 = 5, themeRibbon = 6, themeCustom = 7
    };
    // Kinds of DrawSpecialControl.
    enum SpecialControl {
        specialExpandButton = 0, specialHiddenItemsExpand = 1, specialCloseButton = 2, specialDropDownButton = 3
    };
    // Animations of AnimateWindow.
    enum Animation { animateSlide = 2, animateUnfold = 3, animateFade = 4 };

    static constexpr int kColorCount = 63;
    static constexpr int kLastColorIndex = 62;
    static constexpr int kMinControlHeight = 22;
    static constexpr int kCheckMarkSize = 13;

    // Where the system fonts come from (MetricsSource::Current()); replaceable so that a font can
    // be pinned.
    class MetricsSource : public CReplaceable<MetricsSource> {
    public:
        virtual ~MetricsSource() = default;
        // The 500-byte record older systems accept (LoadNonClientMetrics of the foundation).
        virtual BOOL NonClientMetrics(NONCLIENTMETRICSW* metrics) const;
        virtual BOOL IconTitleFont(LOGFONTW* font) const;
    };

    CTKPPaintManager();
    ~CTKPPaintManager() override;
    CTKPPaintManager(const CTKPPaintManager&) = delete;
    CTKPPaintManager& operator=(const CTKPPaintManager&) = delete;

    // ---- Virtual operations, in slot order ----
    virtual CSize DrawControlPopupParent(CDC* dc, CTKPControl* control, BOOL draw);                   // 1
    virtual CSize DrawControlToolBarParent(CDC* dc, CTKPControl* control, BOOL draw);                 // 2
    virtual void DrawSplitButtonFrame(CDC* dc, CTKPControl* control, CRect rect) = 0;                 // 3
    virtual CSize DrawControlComboBox(CDC* dc, CTKPControl* combo, BOOL draw);                         // 4
    virtual COLORREF GetControlEditBackColor(CTKPControl* control);                                   // 5
    virtual CSize DrawControlEdit(CDC* dc, CTKPControl* edit, BOOL draw);                                // 6
    virtual CSize DrawListBoxControl(CDC* dc, CTKPControl* control, CRect rect, BOOL selected, BOOL draw,
                                     CTKPCommandBars* commandBars) = 0;                               // 7
    virtual void FillCommandBar(CDC* dc, CTKPCommandBar* bar) = 0;                                    // 8
    virtual void DrawControlEntry(CDC* dc, CTKPControl* control);                                     // 9
    virtual COLORREF GetControlTextColor(CTKPControl* control);                                       // 10
    virtual COLORREF GetRectangleTextColor(int selected, int pressed, int enabled, int checked, BOOL popuped,
                                           int barType, int barPosition) = 0;                         // 11
    virtual void DrawRectangle(CDC* dc, CRect rect, int selected, int pressed, int enabled, int checked,
                               BOOL popuped, int barType, int barPosition) = 0;                       // 12
    virtual CSize DrawFloatingBarCaption(CDC* dc, CTKPCommandBar* bar, BOOL draw);                    // 13
    virtual CSize DrawCommandBarSeparator(CDC* dc, CTKPCommandBar* bar, CTKPControl* control, BOOL draw) = 0;  // 14
    virtual void AdjustExcludeRect(CRect& rect, CTKPControl* control, BOOL vertical) = 0;             // 15
    virtual void DrawStatusBarPaneEntry(CDC* dc, CRect rect, CTKPStatusBarPane* pane);                // 16
    virtual void DrawStatusBarPaneBorder(CDC* dc, CRect rect, BOOL gripperPane);                      // 17
    virtual void DrawStatusBarGripper(CDC* dc, CRect rect);                                           // 18
    virtual void FillDockBar(CDC* dc, CWnd* dockBar);                                                  // 19
    virtual void FillStatusBar(CDC* dc, CWnd* statusBar);                                            // 20
    virtual void RefreshMetrics();                                                                    // 21
    // parameter: kind 0 measuring, the bar's CSize*; kind 0 drawing, non-null when controls are hidden.
    virtual CSize DrawSpecialControl(CDC* dc, int kind, CTKPControl* control, CTKPCommandBar* bar, BOOL draw,
                                     LPVOID parameter);                                               // 22
    virtual CRect GetCommandBarBorders(CTKPCommandBar* bar);                                          // 23
    virtual CSize DrawTearOffGripper(CDC* dc, CRect rect, BOOL selected, BOOL draw) = 0;              // 24
    virtual void DrawControlImage(CDC* dc, CPoint point, CSize size, CTKPImageManagerIcon* image, int selected,
                                  int pressed, int enabled, int checked, BOOL popuped, BOOL toolBar) = 0;  // 25
    virtual CSize DrawDialogBarGripper(CDC* dc, CTKPCommandBar* bar, BOOL draw) = 0;                  // 26
    virtual CRect GetSplitButtonCommandRect(CTKPControl* control);                                    // 27
    virtual void SetCommandBarRegion(CTKPCommandBar* bar);                                            // 28
    // checkState: 0 off, 1 on, 2 indeterminate. Both always answer 13 x 13.
    virtual CSize DrawCheckMark(CDC* dc, CRect rect, BOOL draw, BOOL selected, BOOL pressed, int checkState,
                                BOOL enabled);                                                        // 29
    virtual CSize DrawRadioMark(CDC* dc, CRect rect, BOOL draw, BOOL selected, BOOL pressed, int checkState,
                                BOOL enabled);                                                        // 30
    virtual void DrawPopupBarGripper(CDC* dc, int x, int y, int cx, int cy, BOOL expanded);           // 31
    virtual int BaseTheme() = 0;                                                                      // 32
    virtual CFont* GetControlFont(CTKPCommandBar* bar, BOOL bold);                                    // 33
    virtual void RefreshFonts();                                                                      // 34
    virtual void DrawCheckSymbol(CDC* dc, CRect rect, COLORREF colour);                               // 35
    virtual void DrawCheckDot(CDC* dc, CRect rect, COLORREF colour);                                  // 36
    virtual void DrawDropDownGlyph(CDC* dc, CRect rect, COLORREF colour);                             // 37
    virtual void DrawDropDownArrow(CDC* dc, CTKPControl* control, CPoint point, int selected, BOOL popuped,
                                   int enabled, BOOL vertical);                                       // 38
    virtual void AnimateWindow(CDC* dc, CDC* sourceDc, CRect rect, int animation);                    // 39
    virtual void AnimateExpanding(CTKPPopupBar* popupBar, CDC* dc, CDC* sourceDc, BOOL downwards);    // 40
    virtual void FillWorkspace(CDC* dc, CRect rect);                                                  // 41
    virtual void DrawKeyboardTip(CDC* dc, CTKPCommandBarKeyboardTip* tip, BOOL setRegion);            // 42
    virtual void PrepareCaption(CString& caption);                                                    // 43
    virtual int GetPopupBarGripperWidth(CTKPCommandBar* bar);                                         // 44
    virtual CSize GetPopupBarImageSize(CTKPCommandBar* bar);                                          // 45
    virtual CSize DrawControlCaptionText(CDC* dc, const CString& text, CRect rect, UINT format, BOOL draw,
                                         BOOL selected, BOOL enabled);                                // 46
    // The two spin buttons of an edit control in `rect`, split at the middle; hot and pressed
    // name a half (kSpinUp, kSpinDown) or none (0).
    virtual void DrawEditSpinButtons(CDC* dc, CRect rect, int hotButton, int pressedButton, BOOL enabled);
    enum { kSpinNone = 0, kSpinUp = 1, kSpinDown = 2 };

    // ---- Colours ----
    COLORREF GetColor(int index) const;
    // Standard values of those entries (overrides stay).
    void SetColors(int count, const int* indices, const COLORREF* colours);
    // Override of one entry; -1 removes it.
    void SetColorOverride(int index, COLORREF colour);
    CTKPPaintManagerColor& CaptionBackColor() { return m_captionBack; }
    CTKPPaintManagerColor& CaptionTextColor() { return m_captionText; }
    CTKPPaintManagerColorGradient& CaptionGradient() { return m_captionGradient; }
    COLORREF GetDefaultTextColor() const { return m_defaultTextColor; }

    // ---- Metrics and fonts ----
    int GetLineHeight() const { return m_lineHeight; }
    // The line height, at least 22.
    int GetControlHeight() const;
    void SetFontIndirect(const LOGFONT* lf, BOOL useSystemFont = FALSE);
    CFont& GetRegularFont() { return m_fontRegular; }
    CFont& GetRegularBoldFont() { return m_fontBold; }
    CFont& GetVerticalFont() { return m_fontVertical; }
    CFont& GetVerticalBoldFont() { return m_fontVerticalBold; }
    CTKPPaintManagerFont& GetSmallCaptionFont() { return m_fontSmallCaption; }
    CTKPPaintManagerFont& GetIconFont() { return m_fontIcon; }
    CTKPPaintManagerFont& GetIconBoldFont() { return m_fontIconBold; }
    CTKPPaintManagerFont& GetStatusFont() { return m_fontStatus; }
    const CString& GetVerticalFontFace() const { return m_verticalFontFace; }
    void SetVerticalFontFace(const CString& face) { m_verticalFontFace = face; }
    BOOL IsFaceMatch() const { return m_faceMatch; }
    BOOL IsUsingSystemFont() const { return m_useSystemFont; }

    // ---- Dispatch and control helpers ----
    CSize DrawControl(CDC* dc, CTKPControl* control, BOOL draw);
    CSize GetControlIconSize(CTKPControl* control);
    BOOL IsFlatBar(CTKPCommandBar* bar) const;
    int GetCurrentSystemTheme() const;
    static BOOL HasPopupControlType(int controlType);   // 2, 3 and 5
    static BOOL IsPopupControlType(int controlType);    // 2 and 3
    // Whether the control's popup is open now.
    static BOOL IsControlPopuped(CTKPControl* control);
    // Bars docked at the left or right edge lay their controls out vertically.
    static BOOL IsVerticalPosition(int position);
    // The extent of a caption in the DC's font; an empty one measures as a blank, so it keeps a
    // line's height.
    static CSize TextExtent(CDC* dc, const CString& text);
    // The caption as the bar shows it (mnemonics removed while the bar hides keyboard cues), and
    // the DrawText flag that goes with it.
    CString DisplayCaption(CTKPControl* control) const;
    UINT CaptionPrefixFlag(CTKPControl* control) const;

    // Index of the blank a caption is split at for the caption-below style (searching from the
    // middle leftwards, then rightwards); -1 keeps it on one line (no blank, or only a leading one).
    static int FindCaptionSplit(const CString& caption);
    // Two lines of a caption in the caption-below style (the second carries the drop arrow);
    // draws them centred in rect when draw is set, else measures them.
    CSize MeasureSplitCaption(CDC* dc, const CString& caption, CRect rect, BOOL draw, BOOL dropArrow,
                              COLORREF colour);
    // Drop button of a combo box for the icon-title font's average character width.
    static int ComboDropButtonWidth(int averageCharWidth);
    // Height of an edit or combo-box field: the edit height when set, else the icon-title font's
    // blank + 8 (the regular font's when the control shows a label and that is taller).
    int GetEditFieldHeight(BOOL hasLabel);

    // ---- Line and rectangle helpers ----
    void HorizontalLine(CDC* dc, int x0, int y, int x1, COLORREF colour);
    void VerticalLine(CDC* dc, int x, int y0, int y1, COLORREF colour);
    void Line(CDC* dc, int x0, int y0, int x1, int y1);
    void LineByColorIndex(CDC* dc, int x0, int y0, int x1, int y1, int colourIndex);
    void Draw3dRectByIndex(CDC* dc, CRect rect, int topLeftIndex, int bottomRightIndex);
    // Fill with one index unless it is -1; frame with a second index when it differs and is not -1.
    void FillAndFrameRect(CDC* dc, CRect rect, int fillIndex, int frameIndex = -1);
    void GradientFill(CDC* dc, CRect rect, COLORREF from, COLORREF to, BOOL horizontal);
    static CString StripMnemonics(const CString& text);
    static BOOL FontExists(LPCWSTR faceName);

    // ---- Settings (members of the data model) ----
    int GetThemeId() const { return m_themeId; }
    void SetThemeId(int id) { m_themeId = id; }
    BOOL m_embossedDisabledText = TRUE;
    BOOL m_thickCheckMark = FALSE;
    BOOL m_clearTypeText = FALSE;
    BOOL m_themedStatusBar = FALSE;
    BOOL m_themedCheckBox = FALSE;
    BOOL m_flatToolBar = FALSE;
    BOOL m_flatMenuBar = FALSE;
    int m_popupTextIndent = 4;
    int m_toolBarSplitArrowWidth = 11;
    int m_popupSplitArrowWidth = 20;
    BOOL m_narrowArrows = FALSE;
    BOOL m_indentLabels = TRUE;
    BOOL m_iconsFollowFont = FALSE;
    int m_keyboardCues = -1;       // -1 follow the bar, 0 hidden, 1 shown
    int m_editHeight = 0;          // 0: from the font
    int m_animationSteps = 10;
    int m_animationTime = 100;     // milliseconds in total
    int m_systemTheme = 5;         // 5 automatic, 4 detected, 0-3 as set
    BOOL m_fadedIcons = TRUE;
    BOOL m_iconShadows = TRUE;
    BOOL m_highlightWholeRow = FALSE;

    CTKPWinThemeWrapper& StatusTheme() { return m_themeStatus; }
    CTKPWinThemeWrapper& ButtonTheme() { return m_themeButton; }
    CTKPControlGalleryPaintManager* GetGalleryPaintManager() const { return m_galleryPaintManager; }
    // Replaces the owned gallery paint manager (the old one is deleted).
    void SetGalleryPaintManager(CTKPControlGalleryPaintManager* galleryPaintManager);
    typedef BOOL(WINAPI* SetLayeredWindowAttributesFn)(HWND, COLORREF, BYTE, DWORD);
    SetLayeredWindowAttributesFn GetSetLayeredWindowAttributes() const { return m_setLayeredWindowAttributes; }

    // ---- Process-wide factory: themes register themselves ----
    typedef CTKPPaintManager* (*PaintThemeFactory)();
    // A theme library registers its factory for its id (0 to 6). Answers the previous factory.
    static PaintThemeFactory RegisterPaintTheme(int themeId, PaintThemeFactory factory);

    // Antialiased disc filling the square (the check dot of radio items).
    static void DrawAntialiasedCircle(CDC* dc, CRect square, COLORREF colour);

protected:
    void DrawButtonGlyph(CDC* dc, CRect rect, int themePart, UINT classicKind, BOOL selected, BOOL pressed,
                         int checkState, BOOL enabled);
    void DrawPopupItemText(CDC* dc, CTKPControl* control, CRect rect, int textLeft, COLORREF colour);
    // Font helper for derived looks: height of " " in the font, measured on the screen.
    static int MeasureBlankHeight(CFont& font);

    int m_themeId = themeDefault;
    CTKPPaintManagerColor m_colors[kColorCount];
    CTKPPaintManagerColorGradient m_captionGradient;
    CTKPPaintManagerColor m_captionBack;
    CTKPPaintManagerColor m_captionText;
    COLORREF m_defaultTextColor = 0;
    CTKPPaintManagerFont m_fontSmallCaption;
    CTKPPaintManagerFont m_fontIcon;
    CTKPPaintManagerFont m_fontIconBold;
    CTKPPaintManagerFont m_fontStatus;
    CFont m_fontRegular;
    CFont m_fontBold;
    CFont m_fontVertical;
    CFont m_fontVerticalBold;
    int m_lineHeight = 0;
    CString m_verticalFontFace;
    BOOL m_faceMatch = FALSE;
    BOOL m_useSystemFont = TRUE;
    CTKPWinThemeWrapper m_themeStatus;
    CTKPWinThemeWrapper m_themeButton;
    CTKPControlGalleryPaintManager* m_galleryPaintManager = nullptr;
    SetLayeredWindowAttributesFn m_setLayeredWindowAttributes = nullptr;
};

// The theme registered for id (the default theme's factory for an unregistered id), with its theme
// id set to the number given; null while not even the default theme is registered.
CTKPPaintManager* CreatePaintTheme(int themeId);
// Installs CreatePaintTheme(id) and answers the global object (its theme id reads id).
CTKPPaintManager* SetGlobalPaintTheme(int themeId);
// Takes over the caller's reference; releases the previous one; theme id 7; refreshes metrics.
void InstallGlobalPaintManager(CTKPPaintManager* paintManager);
// The installed paint manager; theme 0 is created on first request when none is installed.
CTKPPaintManager* GetGlobalPaintManager();
// Releases the global object (once, at exit).
void ReleaseGlobalPaintManager();
