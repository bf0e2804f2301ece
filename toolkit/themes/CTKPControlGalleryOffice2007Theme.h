#pragma once
#include "CTKPControlGalleryPaintManager.h"

class CTKPOffice2007Image;

namespace TKPPaintThemes {

class CTKPOffice2007Theme;

// CTKPControlGalleryOffice2007Theme: the gallery painter of the Office 2007 look. Label rows,
// the gallery's background and border, the light and dark vertical scroll bars and the column of
// up, down and more buttons are drawn from the theme's store pictures and colours; without them
// the colours fall back to the theme's table. Owned and deleted by its theme. User-interface
// thread only.
class CTKPControlGalleryOffice2007Theme : public CTKPControlGalleryPaintManager {
public:
    // The two scroll-bar looks this painter draws itself; others go to the base.
    enum { scrollOffice2007Light = 5, scrollOffice2007Dark = 6 };
    static constexpr int kColumnWidth = 15;
    static constexpr int kUpHeight = 21;
    static constexpr int kDownHeight = 19;
    static constexpr int kScrollButtonSize = 17;

    explicit CTKPControlGalleryOffice2007Theme(CTKPOffice2007Theme* theme);

    void DrawLabel(CDC* dc, CRect rect, const CString& caption) override;
    void FillControl(CDC* dc, CRect rect, const FillState& state) override;
    void DrawScrollBar(CDC* dc, const ScrollBarInfo& info, BOOL galleryEnabled) override;
    void DrawPopupScrollBar(CDC* dc, CRect column, int pressedPart, int hotPart, BOOL upEnabled, BOOL downEnabled,
                            BOOL galleryEnabled) override;
    void RefreshMetrics() override;

    // The background of a gallery: the menu colour on a popup bar, else the selected colour for an
    // enabled, checked gallery and the normal colour otherwise.
    COLORREF BackgroundColor(const FillState& state) const;
    // Picture (of 5) of a column button: 4 disabled, 3 pressed, 2 hot, 1 another part of the
    // column hot or pressed, 0 otherwise.
    static int ColumnButtonState(int part, int pressedPart, int hotPart, BOOL enabled);
    // Picture (of 4) of a scroll arrow: 3 pressed, 2 hot, 1 another part of the bar active, 0.
    static int ScrollArrowState(int part, int pressedPart, int hotPart);

    COLORREF GetSelectedColor() const { return m_clrSelected; }
    COLORREF GetNormalColor() const { return m_clrNormal; }
    COLORREF GetBorderColor() const { return m_clrBorder; }

    // The track above the thumb (partPageUp) or below it (partPageDown), between the arrows.
    static CRect PageRect(const ScrollBarInfo& info, int part);

private:
    // The pressed part of the track, in the track's second picture.
    void DrawPressedPage(CDC* dc, const ScrollBarInfo& info, CTKPOffice2007Image* track);
    void DrawScrollArrow(CDC* dc, const ScrollBarInfo& info, int part, BOOL enabled, BOOL light);
    void DrawThumb(CDC* dc, const CRect& thumb);

    CTKPOffice2007Theme* m_theme;
    COLORREF m_clrSelected = 0;
    COLORREF m_clrNormal = 0;
    COLORREF m_clrBorder = 0;
};

}  // namespace TKPPaintThemes
