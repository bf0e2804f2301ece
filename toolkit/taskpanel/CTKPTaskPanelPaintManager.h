#pragma once
#include "Framework.h"
#include "CTKPTaskPanelGroupColors.h"
#include "TKPTaskPanelDefs.h"
#include "CTKPModuleHandle.h"

class CTKPTaskPanel;
class CTKPTaskPanelItem;
class CTKPTaskPanelGroup;
class CTKPTaskPanelGroupItem;
class CTKPTaskPanelScrollButton;
class CTKPImageManagerIcon;

// CTKPTaskPanelPaintManager: draws and measures everything a task panel shows (theme id 0);
// the themes derive from it and change margins, buttons, fonts, formats and colours. The virtual
// operations are in a fixed order that the application's own theme relies on. One instance per
// panel, owned by the panel; user-interface thread only.
class CTKPTaskPanelPaintManager {
public:
    enum CaptionButtonStyle {
        buttonNone = 0,
        buttonBitmaps = 1,
        buttonChevrons = 2,
        buttonArrow = 3
    };
    enum ColorMode {
        colorSystem = 0,
        colorBlended = 1,
        colorVisualStyle = 2
    };
    static const int kCaptionBitmapCount = 8;

    CTKPTaskPanelPaintManager();
    virtual ~CTKPTaskPanelPaintManager();
    CTKPTaskPanelPaintManager(const CTKPTaskPanelPaintManager&) = delete;
    CTKPTaskPanelPaintManager& operator=(const CTKPTaskPanelPaintManager&) = delete;

    // ---- virtual operations, in slot order ----
    virtual void FillTaskPanel(CDC* dc, CTKPTaskPanel* panel);
    virtual void DrawGroupClientFace(CDC* dc, CTKPTaskPanelGroup* group);
    virtual int DrawGroupCaption(CDC* dc, CTKPTaskPanelGroup* group, BOOL draw);
    virtual CRect DrawGroupItem(CDC* dc, CTKPTaskPanelGroupItem* item, CRect rect, BOOL draw);
    virtual void RefreshMetrics();
    virtual CTKPTaskPanelGroupColors* GetGroupColors(CTKPTaskPanelGroup* group);
    virtual void DrawGroupItemFrame(CDC* dc, CTKPTaskPanelGroupItem* item, CRect rect);
    virtual CRect GetItemOuterMargins(const CTKPTaskPanelGroupItem* item) const;
    virtual CRect GetItemInnerPadding(const CTKPTaskPanelGroupItem* item) const;
    virtual CRect GetGroupOuterMargins(const CTKPTaskPanelGroup* group) const;
    virtual CRect GetItemIconPadding(const CTKPTaskPanelItem* item) const;
    virtual CRect GetGroupClientMargins(const CTKPTaskPanelGroup* group) const;
    virtual CRect GetPanelMargins(const CTKPTaskPanel* panel) const;
    virtual int GetGroupSpacing(const CTKPTaskPanel* panel) const;
    virtual void DrawScrollButton(CDC* dc, CTKPTaskPanelScrollButton* button);
    virtual void DrawGroupClientItems(CDC* dc, CTKPTaskPanelGroup* group, CRect rect);
    virtual void FillGroupClientFace(CDC* dc, CTKPTaskPanelGroup* group, CRect rect);
    virtual void DrawGroupItems(CDC* dc, CTKPTaskPanelGroup* group, CRect rect);
    virtual CRect DrawCaptionButton(CDC* dc, CTKPTaskPanelGroup* group, CRect rect);
    virtual int GetCaptionButtonWidth(const CTKPTaskPanelGroup* group, CRect rect) const;
    virtual void DrawItemCaption(CDC* dc, CTKPTaskPanelGroupItem* item, CRect rect, UINT format);
    virtual void DrawItemImage(CDC* dc, CTKPTaskPanelItem* item, CPoint point, CTKPImageManagerIcon* image, CSize size);
    virtual CPoint GetItemImageOffset(const CTKPTaskPanelGroupItem* item) const;
    virtual void DrawDragArrow(CDC* dc, CTKPTaskPanelItem* item, CRect rect, BOOL after);
    virtual void DrawFocusRect(CDC* dc, CRect rect);
    // Added after the fixed slots so that themes built against them keep their order.
    // The face's background, drawn into `face` (the whole client, `full`) before image and items;
    // `screen` shows the part of it that is on view, at `shown`.
    virtual void FillGroupClientBackground(CDC* screen, CDC* face, CTKPTaskPanelGroup* group, const CRect& full,
                                           const CRect& shown);

    // ---- colour helpers ----
    // Per channel (a x alpha + b x (255 - alpha)) / 255, clamped to 0..255.
    static COLORREF BlendColor(COLORREF a, COLORREF b, int alpha);
    // Hue, lightness and saturation, each 0..1.
    static void RGBtoHSL(COLORREF colour, double& h, double& s, double& l);
    static COLORREF HSLtoRGB(double h, double s, double l);
    // Multiplies the colour channels of a 32-bit top-down or bottom-up DIB section by its alpha.
    static BOOL PremultiplyAlpha(HBITMAP bitmap);
    // Blends a bitmap through msimg32's AlphaBlend when loaded; FALSE when it is not.
    BOOL AlphaBlendBitmap(CDC* dc, const CRect& target, CDC* source, const CRect& sourceRect, BYTE constantAlpha,
                          BOOL perPixelAlpha) const;
    BOOL HasAlphaBlend() const { return m_pfnAlphaBlend != nullptr; }
    // Fade alpha of a group's client while it expands: current x 255 / full (255 for a full height of 0).
    static int GetFadeAlpha(int currentHeight, int fullHeight);
    // Each coordinate equal to TKP_THEME_DEFAULT takes the default's coordinate.
    static CRect ResolveDefault(const CRect& value, const CRect& def);

    // ---- fonts ----
    CFont* GetCaptionFont() { return &m_fntCaption; }
    CFont* GetItemFont(BOOL bold, BOOL underline);
    int GetCaptionHeight() const { return m_nCaptionHeight; }

    // ---- public theme data (the application's theme adjusts these) ----
    int m_eCaptionButton = buttonChevrons;
    BOOL m_bBoldCaption = TRUE;
    CRect m_rcGroupOuterMargins{0, 0, 0, 0};
    CRect m_rcGroupInnerMargins{11, 8, 11, 8};
    CRect m_rcItemOuterMargins{0, 0, 0, 0};
    CRect m_rcItemInnerMargins{2, 2, 2, 2};
    CRect m_rcControlMargins{12, 12, 12, 12};
    int m_nGroupSpacing = 15;
    CRect m_rcImageLinkSpacing{6, 6, 6, 6};
    CRect m_rcItemIconPadding{0, 0, 0, 0};
    CRect m_rcGroupIconPadding{0, 0, 0, 0};
    int m_eColorMode = colorSystem;
    BOOL m_bInvertDragRect = FALSE;
    BOOL m_bCaptionScrollButton = FALSE;
    BOOL m_bEmbossedDisabledText = FALSE;
    BOOL m_bUseBitmapGrippers = FALSE;
    HBITMAP m_hGripperNormal = nullptr; // recoloured fallback pictures (premultiplied)
    HBITMAP m_hGripperSpecial = nullptr;
    HBITMAP m_hCaptionBitmaps[kCaptionBitmapCount] = {};
    CFont m_fntCaption;
    CFont m_fntItem;
    CFont m_fntItemBold;
    CFont m_fntItemUnderline;
    CFont m_fntItemBoldUnderline;
    CTKPPaintManagerColorGradient m_clrBackground;
    CTKPTaskPanelGroupColors m_groupNormal;
    CTKPTaskPanelGroupColors m_groupSpecial;
    CTKPPaintManagerColor m_clrHighlightHot;
    CTKPPaintManagerColor m_clrHighlightSelected;
    CTKPPaintManagerColor m_clrHighlightPressed;
    CTKPPaintManagerColorGradient m_clrHighlightBorder;
    int m_nCaptionHeight = 25;
    BOOL m_bUseStandardCaptionFont = TRUE;
    BOOL m_bUseStandardItemsFont = TRUE;
    UINT m_nItemTextFormat = DT_WORDBREAK | DT_NOPREFIX;
    UINT m_nCaptionTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    BOOL m_bRoundedCaptionLeft = FALSE; // one-pixel notches at the caption's top-left corner
    BOOL m_bRoundedCaptionRight = FALSE;
    BOOL m_bFrameCaption = FALSE; // the client border also runs along the caption bottom

    // Height of one line of text in the font.
    static int GetFontHeight(CFont* font);

protected:
    void RefreshFonts();
    void RefreshColors();
    void FreeCaptionBitmaps();
    // Theme bitmaps of the Luna style when one is present, else the recoloured fallback pictures.
    void LoadCaptionBitmaps();
    // Text colour of an item from its record and state.
    COLORREF GetItemTextColor(CTKPTaskPanelGroupItem* item);
    CRect DrawItemImagesOnly(CDC* dc, CTKPTaskPanelGroupItem* item, CRect rect, BOOL draw);
    CRect DrawItemImageWithText(CDC* dc, CTKPTaskPanelGroupItem* item, CRect rect, BOOL draw);
    CRect DrawItemImageWithTextBelow(CDC* dc, CTKPTaskPanelGroupItem* item, CRect rect, BOOL draw);
    void DrawItemText(CDC* dc, CTKPTaskPanelGroupItem* item, CRect rect, UINT format);
    void DrawChevrons(CDC* dc, CPoint centre, BOOL up, COLORREF colour);
    void DrawBitmapButton(CDC* dc, CTKPTaskPanelGroup* group, const CRect& rect, COLORREF text);
    void DrawArrowButton(CDC* dc, CTKPTaskPanelGroup* group, const CRect& rect);
    BOOL DrawPremultipliedBitmap(CDC* dc, HBITMAP bitmap, const CRect& target) const;
    void DrawGroupIcon(CDC* dc, CTKPTaskPanelGroup* group, CRect& textRect);
    void FillCaptionBackground(CDC* dc, CTKPTaskPanelGroup* group, const CRect& rect);
    void DrawClientBorder(CDC* dc, CTKPTaskPanelGroup* group, const CRect& rect);
    void CopyPanelBackground(CDC* dc, CTKPTaskPanelGroup* group, const CRect& rect);

    typedef BOOL(WINAPI* AlphaBlendFn)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    CTKPModuleHandle m_msImg32;
    AlphaBlendFn m_pfnAlphaBlend = nullptr;
};
