#pragma once
// CTKPRibbonSystemPopupBar: the ribbon's application menu: a popup of commands, an optional list
// of recent files, and buttons in its bottom band (placed right to left). A click over the system
// button that opened it passes through to the button.
#include "CTKPPopupBar.h"
#include <vector>

class CTKPRibbonSystemPopupBar : public CTKPPopupBar {
    DECLARE_SERIAL(CTKPRibbonSystemPopupBar)
public:
    CTKPRibbonSystemPopupBar();
    CRect GetBorders() override { return CRect(kBorderLeft, kBorderTop, kBorderRight, kBorderBottom); }
    CSize CalcLayout(int maxHeight = 32767) override;
    void DrawCommandBar(CDC* dc, CRect clip) override;

    // The bottom-band buttons of the given sizes in a popup of size (w, h), placed from the last
    // button leftwards starting at w - right border + 1, 6 pixels apart; rectangles in order.
    static std::vector<CRect> PlaceBottomButtons(const std::vector<CSize>& sizes, CSize popup);
    // The recent-file area of a client rectangle, filled in the recent-file colour.
    CRect RecentFileArea(CRect client);

    static constexpr int kBorderLeft = 6, kBorderTop = 18, kBorderRight = 6, kBorderBottom = 29;
    static constexpr int kButtonGap = 6;
    static constexpr DWORD kHideBottomBand = 0x04;
    // The flat background drawn when the look has no background picture.
    static constexpr COLORREF kPlainBand = RGB(209, 225, 244);
    static constexpr COLORREF kPlainFace = RGB(250, 250, 250);
    static constexpr COLORREF kPlainBorder = RGB(154, 187, 229);

protected:
    void DrawPlainBackground(CDC* dc, CRect client);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()
};
