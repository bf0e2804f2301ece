#pragma once
// CTKPRibbonControlTab: the control of the ribbon bar that shows the tabs: a control of the bar's
// collection (id 9604) and the tab manager of the ribbon's CTKPRibbonTab items. Selecting a tab
// asks the ribbon (a veto keeps the selection), hides the controls of the other tabs' groups and
// re-lays the bar out; while the ribbon is minimised a selected tab opens in a popup. The tabs are
// laid out in the control's rectangle and drawn through the ribbon look. User-interface thread.
#include "CTKPControlPopup.h"
#include "CTKPTabManager.h"

class CTKPRibbonBar;
class CTKPRibbonTab;

class CTKPRibbonControlTab : public CTKPControlPopup, public CTKPTabManager {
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
    CTKPRibbonTab* GetHotTab() const;
    // Hides the controls of the groups of the tabs that are not selected (hide flag 0x80).
    void UpdateGroupControls() { ShowGroupControls(GetSelectedTab()); }

    // ---- layout and drawing ----
    void RepositionTabs(CDC* dc, CRect rect);
    void DrawTabs(CDC* dc);
    void RefreshTabMetrics();
    INT_PTR TabToolHitTest(CPoint point, TOOLINFO* toolInfo) const;

    // ---- control overrides ----
    CSize GetSize(CDC* dc) override;
    void Draw(CDC* dc) override;
    void SetSelected(int selected) override;
    BOOL IsControlFocused() const { return m_bFocused; }
    // Focused and the ribbon tracks the keyboard: keys come here and the focus is drawn.
    BOOL IsFocused() const override;
    void OnClick(BOOL keyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    int OnHookKeyDown(UINT key, LPARAM flags) override;
    BOOL OnSetPopup(BOOL open) override;

    // ---- tab manager overrides ----
    // Asks the ribbon to lay out again (a tab changed its caption or visibility).
    void Reposition() override;
    void SetSelectedItem(CTKPTabManagerItem* item) override;
    CTKPTabPaintManager* GetPaintManager() const override;
    void RedrawControl(LPCRECT rect, BOOL animate) override;
    BOOL DrawIcon(CDC* dc, CPoint point, CTKPTabManagerItem* item, BOOL draw, CSize& size) const override;
    CString GetItemTooltip(const CTKPTabManagerItem* item) const override;
    BOOL IsMouseLocked() const override;

    // ---- accessibility: the control is a page-tab list, each tab (child id index + 1) a page tab ----
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accDoDefaultAction(VARIANT child) override;
    HRESULT accSelect(long flags, VARIANT child) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accHitTest(long left, long top, VARIANT* child) override;
    // The accessible state of the control (child 0) or of a tab (child index + 1).
    long GetChildState(long child) const;

    static constexpr DWORD kFlags = 16;
    static constexpr DWORD kHideOtherTab = 0x80;
    static constexpr long kRolePageTabList = 60, kRolePageTab = 37;
    static constexpr long kStateFocusable = 0x100000, kStateSelectableFocusable = 0x300000;
    static constexpr long kStateSelectedFocused = 6, kStateInvisible = 0x8000;

private:
    // The tab a child id names; null for the control itself or an id out of range.
    CTKPRibbonTab* ChildTab(const VARIANT& child) const;
    void ShowGroupControls(CTKPRibbonTab* selected);
    void OpenTabPopup(BOOL keyboard);
    CTKPRibbonBar* m_pRibbon = nullptr;
    BOOL m_bFocused = FALSE;
    // Used when the bar's look is not the ribbon look (made on first use, released with the control).
    mutable CTKPTabPaintManager* m_pOwnPaintManager = nullptr;
};
