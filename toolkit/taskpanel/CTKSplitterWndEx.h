#pragma once
#include "CTKSplitterWnd.h"

// CTKSplitterWndEx: the themed splitter of the main frame: no outer border, 4-pixel bars and a
// strip along the top (6 pixels by default) filled with the theme's face and edged with lines.
// Panes narrower or lower than 2 pixels are hidden rather than squeezed. User-interface thread.
class CTKSplitterWndEx : public CTKSplitterWnd {
    DECLARE_DYNAMIC(CTKSplitterWndEx)
public:
    CTKSplitterWndEx();

    virtual void ShowTopBorder(BOOL show, int height);
    BOOL IsTopBorderShown() const { return m_bShowTopBorder; }
    int GetTopBorderHeight() const { return m_cyTopBorder; }

    void RecalcLayout() override;
    void GetInsideRect(CRect& rect) const override;

    // Draws the top strip's lines (see the class comment) into the DC.
    void DrawTopBorder(CDC* dc);

    static constexpr int kDefaultTopBorder = 6;

protected:
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override;

    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    int m_cyTopBorder = kDefaultTopBorder;
    BOOL m_bShowTopBorder = TRUE;
};
