#pragma once
#include "Framework.h"
#include "CTKPWinThemeWrapper.h"
#include "CTKThemeManagerStyle.h"

class CTKHeaderCtrl;

// CTKHeaderCtrlTheme: how a CTKHeaderCtrl draws: the classic 3-D look here, Office XP and
// Office 2003 in derived themes. Draws items in display order into the header's buffered DC,
// with the sort arrow on the sort column and the image of items that have one. An item being
// drawn is described by a DRAWITEMSTRUCT: hDC, rcItem, itemID (the item index), itemState
// ODS_SELECTED when pressed and ODS_HOTLIGHT when hot. Colours come from the colour manager
// (indices 18 text, 15 face, 16 shadow, 21 dark shadow, 20 highlight) at RefreshMetrics.
// User-interface thread.
class CTKHeaderCtrlTheme : public CTKThemeManagerStyle {
public:
    // Draw style flags.
    enum {
        kStyleVisualStyle = 0x01,
        kStyleHotTracking = 0x02,
        kStyleSortArrows = 0x04,
    };

    CTKHeaderCtrlTheme() : CTKHeaderCtrlTheme(0, kStyleVisualStyle | kStyleHotTracking | kStyleSortArrows) {}
    ~CTKHeaderCtrlTheme() override;

    void RefreshMetrics() override;

    virtual BOOL DrawHeader(CDC* dc, CTKHeaderCtrl* header);
    virtual BOOL UseWinXPThemes(CTKHeaderCtrl* header);
    virtual void SetDrawStyle(DWORD flags, CTKHeaderCtrl* header);
    virtual DWORD GetDrawStyle() const { return m_dwDrawStyle; }
    // Answers TRUE when it laid the header out itself; FALSE leaves it to the control.
    virtual BOOL Layout(LPHDLAYOUT layout, CTKHeaderCtrl* header);
    virtual void CleanUp(CTKHeaderCtrl* header);
    virtual BOOL SetBitmap(int col, UINT bitmapId, BOOL remove, COLORREF mask, CTKHeaderCtrl* header);
    virtual void DrawBackground(LPDRAWITEMSTRUCT item);
    virtual void DrawBackgroundTheme(LPDRAWITEMSTRUCT item);
    virtual void DrawDivider(LPDRAWITEMSTRUCT item);
    virtual void DrawItemTheme(LPDRAWITEMSTRUCT item);
    virtual void DrawSortArrow(LPDRAWITEMSTRUCT item, BOOL ascending);
    virtual void DrawItem(LPDRAWITEMSTRUCT item, CTKHeaderCtrl* header);
    virtual void DrawImage(LPDRAWITEMSTRUCT item, CRect& textRect, CTKHeaderCtrl* header);
    virtual void DrawArrowLines(CDC* dc, POINT* points, BOOL ascending);

    int GetThemeNumber() const { return m_nTheme; }
    int GetArrowGap() const { return m_nArrowGap; }
    int GetTextMargin() const { return m_nTextMargin; }
    // Width kept free at the right of the sort column's text for the arrow.
    int ArrowReserve() const { return 2 * m_nArrowGap + m_cxArrow; }
    // The arrow's rectangle for an item whose text rectangle ends at textRight.
    CRect ArrowRect(const CRect& itemRect, int textRight, BOOL pressed) const;

    COLORREF m_clrText = 0, m_clrFace = 0, m_clrShadow = 0, m_clrDarkShadow = 0, m_clrHighlight = 0;

protected:
    CTKHeaderCtrlTheme(int theme, DWORD drawStyle);

    int m_nTheme;
    int m_nArrowGap = 10;
    int m_nTextMargin = 6;
    int m_nTextOffsetY = 0;   // 0 or less: centred
    int m_cxArrow = 8;
    int m_cyArrow = 7;
    DWORD m_dwDrawStyle;
    BOOL m_bUseVisualStyle = FALSE;
    CTKPWinThemeWrapper m_themeHeader;
};
