#pragma once
#include "CTKPOfficeTheme.h"
#include <array>
#include <vector>

namespace TKPPaintThemes {

// CTKPOffice2003Theme: the gradient command-bar look (factory id 2), the one the program installs.
// It keeps the Office rules and adds gradients: dock bars and docked toolbars, rounded toolbar
// ends with a shadow line, orange hot/pressed/checked buttons and a gradient icon column. Its
// colours follow the XP visual-style scheme (blue, olive green, silver) or derive from the system
// colours for the classic look; RefreshMetrics recomputes them. User-interface thread only.
class CTKPOffice2003Theme : public CTKPOfficeTheme {
public:
    CTKPOffice2003Theme();

    void FillCommandBar(CDC* dc, CTKPCommandBar* bar) override;
    void DrawRectangle(CDC* dc, CRect rect, int selected, int pressed, int enabled, int checked, BOOL popuped,
                       int barType, int barPosition) override;
    CSize DrawFloatingBarCaption(CDC* dc, CTKPCommandBar* bar, BOOL draw) override;
    CSize DrawCommandBarSeparator(CDC* dc, CTKPCommandBar* bar, CTKPControl* control, BOOL draw) override;
    void DrawStatusBarPaneBorder(CDC* dc, CRect rect, BOOL gripperPane) override;
    void DrawStatusBarGripper(CDC* dc, CRect rect) override;
    void FillDockBar(CDC* dc, CWnd* dockBar) override;
    void RefreshMetrics() override;
    CSize DrawSpecialControl(CDC* dc, int kind, CTKPControl* control, CTKPCommandBar* bar, BOOL draw,
                             LPVOID parameter) override;
    CRect GetCommandBarBorders(CTKPCommandBar* bar) override;
    CSize DrawTearOffGripper(CDC* dc, CRect rect, BOOL selected, BOOL draw) override;
    CSize DrawDialogBarGripper(CDC* dc, CTKPCommandBar* bar, BOOL draw) override;
    void DrawPopupBarGripper(CDC* dc, int x, int y, int cx, int cy, BOOL expanded) override;
    int BaseTheme() override { return themeOffice2003; }
    virtual BOOL ShowsFloatingTitle(CTKPCommandBar* bar);
    // The gradient bands of a floating bar with a title, top to bottom (each a top and a bottom):
    // one per row of the controls' rectangles below the title, then one for the rest.
    struct Band { int top, bottom; };
    static std::vector<Band> FloatingTitleBands(const std::vector<CRect>& controls, int titleBottom, int bottom);

    // The 16 x 16 glyph picture for a gradient: per pixel the colour, or kGlyphMask where it is
    // transparent. Index y * 16 + x.
    static std::array<COLORREF, 256> BuildGlyphPixels(COLORREF start, COLORREF end);
    static const COLORREF kGlyphMask = RGB(0, 0xFF, 0);
    // A dock bar on the right: CBRS_ALIGN_RIGHT or CBRS_BORDER_LEFT.
    static BOOL IsRightDockStyle(DWORD style);
    // The dock gradient's rectangle for a client rectangle: at least half the full-screen width.
    static CRect DockGradientRect(const CRect& client, int fullScreenWidth);

    BOOL IsLuna() const { return m_bLunaTheme; }
    const CTKPPaintManagerColorGradient& DockGradient() const { return m_grcDock; }
    const CTKPPaintManagerColorGradient& ToolBarGradient() const { return m_grcToolBar; }
    const CTKPPaintManagerColorGradient& ToolbarGradient() const { return m_grcToolBar; }
    const CTKPPaintManagerColorGradient& OpenItemGradient() const { return m_grcLunaOpen; }
    const CTKPPaintManagerColorGradient& ExpandButtonGradient() const { return m_grcExpandButton; }
    const CTKPPaintManagerColorGradient& GlyphGradient() const { return m_grcShadedGlyph; }
    const CTKPPaintManagerColorGradient& ExpandedItemGradient() const { return m_grcExpandedItem; }
    const CTKPPaintManagerColorGradient& CheckedGradient() const { return m_grcLunaChecked; }
    const CTKPPaintManagerColorGradient& PressedGradient() const { return m_grcLunaPushed; }
    const CTKPPaintManagerColorGradient& HotGradient() const { return m_grcLunaSelected; }
    COLORREF ToolbarEdgeColour() const { return m_clrToolbarShadow.Effective(); }
    COLORREF StatusPaneColour() const { return m_clrStatusPane.Effective(); }
    COLORREF TearOffColour() const { return m_clrTearOffFrame.Effective(); }
    CImageList& GlyphImage() { return m_ilGlyph; }

protected:
    void SetClassicColours();
    void ApplySchemePalette(int scheme);
    void RebuildGlyphImage();
    void FillGradient(CDC* dc, CRect rect, const CTKPPaintManagerColorGradient& gradient, BOOL horizontal,
                      LPCRECT clip = nullptr);
    // The dock gradient behind a bar, mapped from its parent window.
    void FillParentDockGradient(CDC* dc, CTKPCommandBar* bar, const CRect& client);
    void FillDockedToolBar(CDC* dc, CTKPCommandBar* bar, const CRect& client, BOOL horizontal);
    void FillFloatingTitledBar(CDC* dc, CTKPCommandBar* bar, const CRect& client);
    void SetCornerPixels(CDC* dc, const CRect& client, COLORREF colour);
    int FirstRowEdge(CTKPCommandBar* bar, BOOL horizontal, int fallback) const;
    void DrawGripDots(CDC* dc, CTKPCommandBar* bar, const CRect& client, BOOL horizontal);
    // Leaves the rectangle's four corner pixels out of the DC's clip.
    static void ExcludeCornerPixels(CDC* dc, const CRect& rect);
    void DrawExpandButton(CDC* dc, CTKPControl* control, CTKPCommandBar* bar, BOOL hidden);

    CTKPPaintManagerColorGradient m_grcDock;
    CTKPPaintManagerColorGradient m_grcToolBar;
    CTKPPaintManagerColorGradient m_grcExpandButton;
    CTKPPaintManagerColorGradient m_grcShadedGlyph;
    CTKPPaintManagerColorGradient m_grcExpandedItem;
    CTKPPaintManagerColorGradient m_grcLunaOpen;
    CTKPPaintManagerColor m_clrToolbarShadow;
    CTKPPaintManagerColor m_clrStatusPane;
    CTKPPaintManagerColor m_clrTearOffFrame;
    BOOL m_bLunaTheme = FALSE;
    BOOL m_bPlainSeparators = FALSE;
    CImageList m_ilGlyph;
    CTKPPaintManagerColorGradient m_grcLunaChecked;
    CTKPPaintManagerColorGradient m_grcLunaPushed;
    CTKPPaintManagerColorGradient m_grcLunaSelected;
};

// Registers the factory of id 2 (CreatePaintTheme).
void RegisterOffice2003Theme();

}  // namespace TKPPaintThemes
