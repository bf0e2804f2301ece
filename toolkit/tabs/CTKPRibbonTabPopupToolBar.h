#pragma once
// CTKPRibbonTabPopupToolBar: the popup that shows all groups of a tab of a minimised ribbon,
// below the tab (above it when the work area has no room), as wide as the ribbon within the
// work area. It holds a copy of the tab, whose groups it lays out, reduces and scrolls as the
// ribbon does.
#include "CTKPPopupToolBar.h"
#include "CTKPRibbonScrollableBar.h"

class CTKPRibbonBar;
class CTKPRibbonTab;

class CTKPRibbonTabPopupToolBar : public CTKPPopupToolBar, public CTKPRibbonScrollableBar {
    DECLARE_DYNCREATE(CTKPRibbonTabPopupToolBar)
public:
    CTKPRibbonTabPopupToolBar();
    ~CTKPRibbonTabPopupToolBar() override;

    // Binds the popup to a ribbon and makes its copy of the tab.
    void SetTab(CTKPRibbonBar* ribbon, CTKPRibbonTab* tab);
    CTKPRibbonTab* GetTabCopy() const { return m_pTab; }

    CSize CalcLayout(int maxHeight = 32767) override;
    CRect CalcPopupRect(CSize size) override;
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    void DrawCommandBar(CDC* dc, CRect clip) override;
    void EnsureVisible(CTKPControl* control) override;
    // The tips of the tab copy's groups, placed as on the ribbon (its mode 2).
    void CreateKeyboardTips() override;

    // Where the popup goes: the ribbon's window rectangle, the tab (exclusion) rectangle and the
    // work area, all in screen coordinates, and the groups height.
    static CRect CalcPlacement(CRect ribbonWindow, CRect exclude, CRect workArea, int groupsHeight);

    static constexpr DWORD kPopupFlag = 0x200000;
    static constexpr int kRightReserve = 4;

protected:
    void RelayoutGroups() override;

private:
    CTKPRibbonBar* m_pRibbon = nullptr;
    CTKPRibbonTab* m_pTab = nullptr;
    CRect m_rcPopup = CRect(0, 0, 0, 0);
};
