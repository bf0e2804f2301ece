#pragma once
#include "CColorSetDefault.h"
#include "CTKPWinThemeWrapper.h"

// CTKPTabPaintManager::CColorSetWinXP: the tabs of the system's visual style ("TAB" and
// "TOOLBAR" parts); every operation falls back to the default set while no style is active.
// Tabs of other positions are the top tab turned through a DIB.
class CTKPTabPaintManager::CColorSetWinXP : public CTKPTabPaintManager::CColorSetDefault {
public:
    void RefreshMetrics() override;
    COLORREF FillClient(CDC* dc, CRect rect, CTKPTabManager* manager) override;
    COLORREF FillPropertyButton(CDC* dc, CRect rect, CTKPTabManagerItem* item) override;
    void FillStateButton(CDC* dc, CRect rect, CTKPTabManagerItem* item) override;
    void FillNavigateButton(CDC* dc, CTKPTabManagerNavigateButton* button, CRect& rect) override;
    void DrawHeaderBackground(CDC* dc, CRect rect, CTKPTabManager* manager) override;
    BOOL IsAppThemed() override;

private:
    // Draws the tab part into `rect`, turned for the position through 32-bit DIBs.
    void DrawTurnedPart(CDC* dc, CRect rect, int part, int state, int position);

    CTKPWinThemeWrapper m_themeTab;
    CTKPWinThemeWrapper m_themeToolbar;
};
