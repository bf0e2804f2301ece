#pragma once
// CTKPRibbonControlTab: the control of the ribbon bar that shows the tabs: a control of the bar's
// collection (id 9604) that holds the ribbon's CTKPRibbonTab items (one reference each) and which
// one is selected. Selecting a tab
// asks the ribbon (a veto keeps the selection), hides the controls of the other tabs' groups and
// re-lays the bar out; while the ribbon is minimised a selected tab opens in a popup. The tabs are
// laid out in the control's rectangle and drawn through the ribbon look. User-interface thread.
#include "CTKPControlPopup.h"
#include <vector>

class CTKPRibbonBar;
class CTKPRibbonTab;

class CTKPRibbonControlTab : public CTKPControlPopup {
    DECLARE_DYNCREATE(CTKPRibbonControlTab)
public:
    CTKPRibbonControlTab();
    explicit CTKPRibbonControlTab(CTKPRibbonBar* ribbon);
    ~CTKPRibbonControlTab() override;

    // ---- tabs ----
    void InsertTab(int index, CTKPRibbonTab* tab);
    void RemoveAllTabs();
    int GetTabCount() const;
    CTKPRibbonTab* GetTab(int index) const;
    CTKPRibbonTab* GetSelectedTab() const;
    // The selection steps of the ribbon (veto, group controls, popups); FALSE when vetoed.
    BOOL SelectTab(CTKPRibbonTab* tab);
    CTKPRibbonTab* HitTestTab(CPoint point) const;
    // The next visible tab after the given one, else the nearest before it; none when no other.
    CTKPRibbonTab* FindNextVisibleTab(CTKPRibbonTab* tab) const;
    // A left click at the point: selects the tab under it; FALSE when no tab was hit.
    BOOL ClickTab(CPoint point);
    // VK_LEFT / VK_RIGHT (swapped in right-to-left windows), VK_DOWN, VK_UP.
    BOOL HandleTabKey(UINT key);
    void TrackHot(CPoint point);
    void ClearHot();
    CTKPRibbonTab* GetHotTab() const { return m_pHot; }
    // Hides the controls of the groups of the tabs that are not selected (hide flag 0x80).
    void UpdateGroupControls() { ShowGroupControls(GetSelectedTab()); }

    // ---- layout and drawing ----
    void RepositionTabs(CDC* dc, CRect rect);
    void DrawTabs(CDC* dc);
    void RefreshTabMetrics();
    INT_PTR TabToolHitTest(CPoint point, TOOLINFO* toolInfo) const;
    // The widths the tabs get in a row of the given width: their ideal widths, shrunk evenly
    // (never below the minimum) when the row is too narrow.
    static std::vector<int> FitTabWidths(const std::vector<int>& ideal, int available, int minimum);

    // ---- control overrides ----
    CSize GetSize(CDC* dc) override;
    void Draw(CDC* dc) override;
    void SetSelected(int selected) override;
    BOOL IsFocused() const override { return m_bFocused; }
    void OnClick(BOOL keyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    int OnHookKeyDown(UINT key, LPARAM flags) override;
    BOOL OnSetPopup(BOOL open) override;

    // Asks the ribbon to lay out again (a tab changed its caption or visibility).
    void Reposition();

    static constexpr DWORD kFlags = 16;
    static constexpr DWORD kHideOtherTab = 0x80;
    static constexpr int kTabPadding = 12;
    static constexpr int kMinTabWidth = 24;
    static constexpr int kTabGap = 2;

private:
    void ShowGroupControls(CTKPRibbonTab* selected);
    void OpenTabPopup(BOOL keyboard);
    CTKPRibbonBar* m_pRibbon = nullptr;
    CTKPRibbonTab* m_pHot = nullptr;
    BOOL m_bFocused = FALSE;
    std::vector<int> m_idealWidths;
    std::vector<CTKPRibbonTab*> m_tabs;
    CTKPRibbonTab* m_pSelected = nullptr;
};
