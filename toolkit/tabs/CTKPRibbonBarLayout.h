#pragma once
// CTKPRibbonBarLayout: one control-layout pass of a ribbon bar for a width and height: the caption
// row, the tab row with the system button and the tab-row controls, the quick-access bar (with
// its overflow into the "more" button), the tab control and the groups of the selected tab, then
// the caption buttons and the context headers. Writes rectangles and hide flags into the bar's
// controls and rectangles into the bar; needs no window (sizes come from the controls measured on
// the given DC). Made on the stack for one pass.
#include "Framework.h"
#include <vector>

class CTKPControl;
class CTKPRibbonBar;

class CTKPRibbonBarLayout {
public:
    CTKPRibbonBarLayout(CTKPRibbonBar* ribbon, CDC* dc);
    CTKPRibbonBarLayout(const CTKPRibbonBarLayout&) = delete;
    CTKPRibbonBarLayout& operator=(const CTKPRibbonBarLayout&) = delete;

    void Run(int width, int height);

    // Hide flags the layout owns.
    static constexpr DWORD kHideTabsHidden = 0x04;
    static constexpr int kTabRowInset = 2;
    static constexpr int kGroupSpacing = 6;
    static constexpr int kQuickAccessGap = 5;
    static constexpr int kCustomizeGap = 12;
    static constexpr int kBelowRightReserve = 15;
    static constexpr int kComposedRightReserve = 115;
    static constexpr int kMinTabControlWidth = 6;
    static constexpr int kSystemButtonCaptionGap = 15;
    static constexpr int kFrameCommandFirst = 61472, kFrameCommandLast = 61728;

private:
    void SplitControls();
    BOOL IsGroupControl(CTKPControl* control) const;
    void PlaceSystemButton();
    int PlaceLeftControls();
    int PlaceQuickAccess(int tabRowX);
    int PlaceRightControls();
    void PlaceTabControl(int left, int right);
    void CentreIn(CTKPControl* control, int x, const CRect& band, int extraTop = 0);

    CTKPRibbonBar* m_pRibbon;
    CDC* m_pDC;
    int m_width = 0;
    int m_y0 = 0;
    CRect m_rcTabRow;
    CRect m_rcGroups;
    std::vector<CTKPControl*> m_quickAccess;
    std::vector<CTKPControl*> m_tabRow;
};
