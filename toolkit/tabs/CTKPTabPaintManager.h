#pragma once
#include "Framework.h"

#include <memory>
#include <vector>

class CTKPTabManager;
class CTKPTabManagerAtom;
class CTKPTabManagerItem;

// CTKPTabPaintManager: how tab controls look and where their tabs go. It holds the options, the
// four tab fonts, one appearance set (shape and layout) and one colour set (colours and fills);
// every tab manager that uses it registers as an atom and is laid out again when an option
// changes (OnPropertyChanged). Reference counted; one paint manager may serve many managers.
// Invariants: an appearance set and a colour set are always installed and point back here.
// User-interface thread only.
class CTKPTabPaintManager : public CCmdTarget {
public:
    class CAppearanceSet;
    class CAppearanceSetPropertyPage;
    class CAppearanceSetPropertyPageSelected;
    class CAppearanceSetPropertyPageFlat;
    class CAppearanceSetPropertyPage2003;
    class CAppearanceSetStateButtons;
    class CAppearanceSetVisualStudio;
    class CAppearanceSetFlat;
    class CAppearanceSetExcel;
    class CAppearanceSetVisio;
    class CAppearanceSetVisualStudio2005;
    class CColorSet;
    class CColorSetDefault;
    class CColorSetVisualStudio;
    class CColorSetOffice2003;
    class CColorSetWinXP;
    class CColorSetWhidbey;
    class CColorSetOffice2007;

    enum Layout {
        kLayoutNatural = 0, kLayoutShrink = 1, kLayoutFixed = 2, kLayoutCompressed = 3, kLayoutMultiRow = 4,
        kLayoutRotated = 5
    };
    enum Appearance {
        kAppearancePropertyPage = 0, kAppearancePropertyPageSelected = 1, kAppearancePropertyPageFlat = 2,
        kAppearancePropertyPage2003 = 3, kAppearanceStateButtons = 4, kAppearanceVisualStudio = 5,
        kAppearanceFlat = 6, kAppearanceExcel = 7, kAppearanceVisio = 8, kAppearanceVisualStudio2005 = 9
    };
    enum ColorCode {
        kColorDefault = 1, kColorVisualStudio = 2, kColorOffice2003 = 4, kColorWinXP = 8, kColorWhidbey = 16,
        kColorOffice2007 = 32
    };
    enum ClientFrame { kClientFrameFull = 0, kClientFrameSingleLine = 1, kClientFrameNone = 2 };
    enum TooltipMode { kTooltipNone = 0, kTooltipAlways = 1, kTooltipCutCaption = 2 };

    // The options, in the order of their declaration; set them, then call OnPropertyChanged.
    struct Options {
        BOOL hotTracking = FALSE;
        BOOL showIcons = TRUE;
        BOOL boldSelected = FALSE;
        BOOL boldNormal = FALSE;
        BOOL disableLunaColors = FALSE;
        BOOL oneNoteColors = FALSE;          // each tab filled with its own colour
        int clientFrame = kClientFrameFull;
        BOOL staticFrame = FALSE;
        CRect clientMargin{0, 0, 0, 0};
        CRect controlMargin{0, 0, 0, 0};
        CRect buttonMargin{0, 0, 0, 0};
        CRect textMargin{6, 0, 6, 0};
        BOOL invertGradient = FALSE;
        BOOL fillHeader = TRUE;
        CSize iconSize{16, 16};
        BOOL pathEllipsis = FALSE;
        BOOL endEllipsis = TRUE;
        BOOL noPrefix = TRUE;
        UINT textAlignment = DT_VCENTER;
        BOOL stripMnemonics = FALSE;
        BOOL keepRowOrder = FALSE;
        BOOL balanceRows = TRUE;
        BOOL showFocus = TRUE;
        BOOL reserved = TRUE;
        int extraItemLength = 0;
        BOOL selectOnButtonDown = TRUE;
        BOOL clearType = FALSE;
        BOOL rotateIcons = FALSE;
        BOOL clipHeader = TRUE;
        int minTabLength = 0;
        int maxTabLength = 0;
        int fixedTabLength = 70;
        int tooltipMode = kTooltipCutCaption;
    };

    CTKPTabPaintManager();
    ~CTKPTabPaintManager() override;

    virtual void DrawTabControl(CTKPTabManager* manager, CDC* dc, CRect rect);
    virtual void AdjustClientRect(CTKPTabManager* manager, CRect& rect);
    virtual void RepositionTabControl(CTKPTabManager* manager, CDC* dc, CRect rect);
    // Draws the item's icon and caption into `rect`, or with draw = FALSE answers its length.
    virtual int DrawSingleButtonIconAndText(CDC* dc, CTKPTabManagerItem* item, CRect rect, BOOL draw);
    virtual void RefreshMetrics();
    virtual void OnPropertyChanged();
    virtual void DrawFocusRect(CDC* dc, CTKPTabManagerItem* item, CRect rect);

    void SetAppearance(int code);
    void SetAppearanceSet(CAppearanceSet* set);
    int GetAppearance() const { return m_appearanceCode; }
    void SetColor(int code);
    void SetColorSet(CColorSet* set);
    int GetColor() const { return m_colorCode; }
    CAppearanceSet* GetAppearanceSet() const { return m_appearanceSet.get(); }
    CColorSet* GetColorSet() const { return m_colorSet.get(); }

    Options& GetOptions() { return m_options; }
    const Options& GetOptions() const { return m_options; }
    // The layout option, stored, then OnPropertyChanged.
    void SetOptionAndRefresh(int layout);
    void SetLayout(int layout) { SetOptionAndRefresh(layout); }
    int GetLayout() const { return m_layout; }
    void SetPosition(int position);
    int GetPosition() const { return m_position; }

    void SetFontIndirect(const LOGFONTW* font, BOOL useSystemFont = FALSE);
    BOOL IsUseSystemFont() const { return m_useSystemFont; }
    CFont* GetNormalFont() { return &m_fontNormal; }
    CFont* GetBoldFont() { return &m_fontBold; }
    CFont* GetVerticalNormalFont() { return &m_fontVerticalNormal; }
    CFont* GetVerticalBoldFont() { return &m_fontVerticalBold; }
    // The font a tab is drawn and measured with.
    CFont* GetItemFont(const CTKPTabManagerItem* item);
    // Whether the tab's caption runs top to bottom (vertical rows, turned in the rotated layout).
    BOOL IsVerticalText(const CTKPTabManager* manager) const;

    void AddAtom(CTKPTabManagerAtom* atom);
    void RemoveAtom(CTKPTabManagerAtom* atom);

    void EnsureVisible(CTKPTabManager* manager, CTKPTabManagerItem* item);
    // Value plus the button margin's left and right, then kept within the minimum and maximum
    // (0 means no bound).
    int ClampItemLength(int value, int minimum, int maximum) const;

    // Rectangles and edges by position: the amounts (a, b, c, d) are stated for the top position
    // (left, top, right, bottom) and turn with the tab side.
    static void InflateRectByPosition(CRect& rect, int a, int b, int c, int d, int position);
    static void DeflateRectByPosition(CRect& rect, int a, int b, int c, int d, int position);
    static void DeflateRectByPosition(CRect& rect, const CRect& amounts, int position);
    // A one-pixel line along the edge of `rect` that faces the position; skipped for -1.
    static void DrawLineByPosition(CDC* dc, const CRect& rect, COLORREF colour, int position);
    static BOOL IsHorizontalPosition(int position) { return position == 0 || position == 2; }

private:
    void DrawIconAndCaption(CDC* dc, CTKPTabManagerItem* item, CRect rect);
    // The tab's rectangle less the text margin at its start and the button margins across.
    CRect GetContentRect(CTKPTabManagerItem* item, CRect rect) const;
    // Draws the icon at the content's start and moves the start past it; FALSE without one.
    BOOL DrawContentIcon(CDC* dc, CTKPTabManagerItem* item, CRect& rect, BOOL horizontal);
    void DrawHorizontalCaption(CDC* dc, CTKPTabManagerItem* item, CRect rect, BOOL horizontalRow, BOOL iconDrawn);
    void DrawVerticalCaption(CDC* dc, CTKPTabManagerItem* item, CRect rect);
    void DrawCaptionText(CDC* dc, CString caption, CRect rect, UINT format);
    CString GetCaptionToDraw(CTKPTabManagerItem* item, BOOL removeMnemonics) const;
    int MeasureLongestCaption(CDC* dc, CTKPTabManager* manager);
    int GetIconExtent(CDC* dc, CTKPTabManagerItem* item, BOOL* hasIcon);
    // The host draws the icon; square icons of vertical rows turn a quarter with rotate icons.
    void DrawItemIcon(CDC* dc, CTKPTabManagerItem* item, CPoint point, CSize size);
    BOOL DrawIconRotated(CDC* dc, CTKPTabManagerItem* item, CPoint point, CSize size);

    Options m_options;
    std::unique_ptr<CAppearanceSet> m_appearanceSet;
    std::unique_ptr<CColorSet> m_colorSet;
    std::vector<CTKPTabManagerAtom*> m_atoms;
    int m_appearanceCode = kAppearancePropertyPage;
    int m_colorCode = 0;
    int m_position = 0;
    int m_layout = kLayoutNatural;
    CFont m_fontNormal;
    CFont m_fontBold;
    CFont m_fontVerticalNormal;
    CFont m_fontVerticalBold;
    BOOL m_useSystemFont = TRUE;
};
