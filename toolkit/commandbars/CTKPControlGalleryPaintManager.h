#pragma once
#include "Framework.h"
#include "CTKPWinThemeWrapper.h"

class CTKPPaintManager;
class CTKPControlGallery;

// CTKPControlGalleryPaintManager: draws what a gallery control shows besides its items: the
// background and border, label rows, the vertical scroll bar and the column of up, down and more
// buttons. Every command-bar paint manager owns one (and may replace it with a subclass); colours
// and fonts come from that owner. User-interface thread only.
class CTKPControlGalleryPaintManager {
public:
    // Parts of a scroll bar, as the scroll base numbers them.
    enum ScrollPart { partUpArrow = 60, partDownArrow = 61, partPageUp = 62, partPageDown = 63, partThumb = 64 };
    // Scroll-bar looks.
    enum ScrollBarStyle { scrollClassic = 1, scrollFlat = 2, scrollThemed = 3 };

    // What the scroll base knows about one vertical bar.
    struct ScrollBarInfo {
        CRect rect;
        CRect upArrow;
        CRect downArrow;
        CRect thumb;            // empty when the bar shows none
        int minimum = 0;
        int maximum = 0;
        int page = 0;
        int pressedPart = 0;    // 0 or a ScrollPart
        int hotPart = 0;
        int style = scrollClassic;
        HWND window = nullptr;  // answers WM_CTLCOLORSCROLLBAR for the track brush
    };

    // What a gallery tells its painter when its background is filled.
    struct FillState {
        BOOL showBorders = FALSE;
        BOOL controlsBelow = FALSE;   // CTKPControlGallery::HasControlsBelow
        BOOL enabled = TRUE;
        BOOL checked = FALSE;
        BOOL onPopupBar = FALSE;      // the gallery's bar sits at the popup position
    };

    explicit CTKPControlGalleryPaintManager(CTKPPaintManager* owner);
    virtual ~CTKPControlGalleryPaintManager();
    CTKPControlGalleryPaintManager(const CTKPControlGalleryPaintManager&) = delete;
    CTKPControlGalleryPaintManager& operator=(const CTKPControlGalleryPaintManager&) = delete;

    // Virtual operations, in slot order.
    virtual void DrawLabel(CDC* dc, CRect rect, const CString& caption);
    virtual void FillControl(CDC* dc, CRect rect, const FillState& state);
    virtual void DrawScrollBar(CDC* dc, const ScrollBarInfo& info, BOOL galleryEnabled);
    // part: the pressed and hot parts as the more column numbers them (partUpArrow, partDownArrow,
    // partMore); upEnabled/downEnabled from the gallery's scroll state.
    virtual void DrawPopupScrollBar(CDC* dc, CRect column, int pressedPart, int hotPart, BOOL upEnabled,
                                    BOOL downEnabled, BOOL galleryEnabled);
    virtual void RefreshMetrics();

    static constexpr int partMore = 65;

    CTKPPaintManager* GetOwner() const { return m_owner; }
    int m_cxHScroll = 16;
    int m_cyHScroll = 16;
    int m_cyVScroll = 16;
    int m_cxVScroll = 16;
    int m_cyPopupUp = 19;
    int m_cyPopupDown = 19;
    int m_cxPopup = 16;

protected:
    // The label band in the look's colours and font: filled, a line at its foot, the caption
    // left-aligned with an inset and cut with an ellipsis.
    struct LabelLook {
        COLORREF fill;
        COLORREF line;
        CFont* font;
        COLORREF text;
    };
    static void DrawLabelBand(CDC* dc, CRect rect, const CString& caption, const LabelLook& look);
    void DrawClassicArrows(CDC* dc, const ScrollBarInfo& info, BOOL enabled);
    void DrawClassicTrack(CDC* dc, const ScrollBarInfo& info, BOOL enabled);
    static void DrawMarlettGlyph(CDC* dc, CRect rect, LPCWSTR glyph, COLORREF colour);
    static void DrawColumnGlyph(CDC* dc, CRect rect, int part, COLORREF colour);

    CTKPWinThemeWrapper m_themeScrollBar;
    CTKPPaintManager* m_owner;
};
