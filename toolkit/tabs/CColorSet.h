#pragma once
#include "CTKPTabPaintManager.h"
#include "CTKPPaintManagerColor.h"
#include "CTKPPaintManagerColorGradient.h"

class CTKPTabManager;
class CTKPTabManagerItem;
class CTKPTabManagerNavigateButton;

// CTKPTabPaintManager::CColorSet: every colour and fill of a tab control. Colours are colour-table
// indexes (0-62) or literal COLORREFs; -1 skips the line or fill, and a gradient whose first colour
// is -2 paints the halftone pattern. RefreshMetrics sets the defaults; overrides (the second value
// of each colour) survive it. User-interface thread only.
class CTKPTabPaintManager::CColorSet {
public:
    static constexpr COLORREF kNone = static_cast<COLORREF>(-1);
    static constexpr COLORREF kHalftone = static_cast<COLORREF>(-2);
    enum { kButtonColorCount = 6 };

    CColorSet() = default;
    virtual ~CColorSet() = default;
    CColorSet(const CColorSet&) = delete;
    CColorSet& operator=(const CColorSet&) = delete;

    virtual void RefreshMetrics();
    virtual void SetTextColor(CDC* dc, CTKPTabManagerItem* item);
    virtual void FillHeader(CDC* dc, CRect rect, CTKPTabManager* manager);
    virtual COLORREF FillClient(CDC* dc, CRect rect, CTKPTabManager* manager);
    virtual void FillStateButton(CDC* dc, CRect rect, CTKPTabManagerItem* item);
    virtual COLORREF FillPropertyButton(CDC* dc, CRect rect, CTKPTabManagerItem* item);
    virtual void DrawHeaderBackground(CDC* dc, CRect rect, CTKPTabManager* manager);
    virtual void FillNavigateButton(CDC* dc, CTKPTabManagerNavigateButton* button, CRect& rect) = 0;
    virtual COLORREF GetItemColor(const CTKPTabManagerItem* item);
    virtual BOOL IsAppThemed() { return FALSE; }

    CTKPTabPaintManager* GetPaintManager() const { return m_paintManager; }
    void SetPaintManager(CTKPTabPaintManager* paintManager) { m_paintManager = paintManager; }

    // The colour a slot stands for: -1 and -2 as they are, indexes through the colour table.
    static COLORREF Resolve(COLORREF value);
    static COLORREF Resolve(const CTKPPaintManagerColor& colour) { return Resolve(colour.Effective()); }
    // Solid fill, skipped for -1.
    static void FillSolid(CDC* dc, const CRect& rect, COLORREF colour);
    // A gradient along the tab side (reversed for bottom and right, and again by the invert option).
    void GradientFill(CDC* dc, const CRect& rect, const CTKPPaintManagerColorGradient& gradient,
                      int position) const;
    void GradientFill(CDC* dc, const CRect& rect, COLORREF from, COLORREF to, int position) const;
    // Vertical (top to bottom) gradient regardless of position.
    static void FillVertical(CDC* dc, const CRect& rect, COLORREF from, COLORREF to);
    static void FillHalftone(CDC* dc, const CRect& rect);
    // 3D frame with top-left and bottom-right colours, each skipped for -1.
    static void Draw3dFrame(CDC* dc, const CRect& rect, COLORREF topLeft, COLORREF bottomRight);

    CTKPPaintManagerColorGradient m_headerFace;
    CTKPPaintManagerColorGradient m_autoHideFace;
    CTKPPaintManagerColor m_frameBorder;
    CTKPPaintManagerColor m_pageFace;
    CTKPPaintManagerColor m_workspaceFace;
    CTKPPaintManagerColor m_highlight;
    CTKPPaintManagerColor m_selectedFace;
    CTKPPaintManagerColor m_hotFace;
    CTKPPaintManagerColor m_pressedFace;
    CTKPPaintManagerColor m_normalFace;
    CTKPPaintManagerColor m_textNormal;
    CTKPPaintManagerColor m_textInactive;
    CTKPPaintManagerColor m_textSelected;
    CTKPPaintManagerColor m_textHot;
    CTKPPaintManagerColor m_textDisabled;
    CTKPPaintManagerColorGradient m_stateSelectedFace;
    CTKPPaintManagerColorGradient m_stateSelectedBorder;
    CTKPPaintManagerColor m_lightEdge;
    CTKPPaintManagerColor m_shadow;
    CTKPPaintManagerColor m_darkShadow;
    CTKPPaintManagerColor m_border2003;
    CTKPPaintManagerColor m_frame2003;
    CTKPPaintManagerColor m_highlight2003;
    CTKPPaintManagerColor m_secondHighlight2003;
    CTKPPaintManagerColor m_buttonSelected[kButtonColorCount];
    CTKPPaintManagerColor m_buttonNormal[kButtonColorCount];

protected:
    int Position() const;
    int AppearanceCode() const;
    // Glyph colour and state frame of the default navigation button face.
    void FillNavigateButtonClassic(CDC* dc, CTKPTabManagerNavigateButton* button, CRect& rect);

    CTKPTabPaintManager* m_paintManager = nullptr;
};
