#pragma once
// CTKPRibbonBar: the menu bar of the command bars that shows, top to bottom, an optional caption
// row (title, caption buttons, headers of contextual tab sets), the tab row with the system
// button and the quick-access bar, and the groups area of the selected tab. It is made only by
// class name ("CTKPRibbonBar") or by cloning a ribbon; the application fills it with tabs, groups
// (bodies of its own) and a system button. Layout: CalcDockingLayout gives the height and, when
// committing, places everything (CTKPRibbonBarLayout); drawing goes to the ribbon theme when the
// bar's paint manager is one. The bar owns its tab control, quick-access list, caption buttons,
// context headers and frame hook. User-interface thread only.
#include "CTKPMenuBar.h"
#include "CTKPRibbonScrollableBar.h"
#include <vector>

class CTKPPopupBar;
class CTKPRibbonControlTab;
class CTKPRibbonControlSystemButton;
class CTKPRibbonFrameHook;
class CTKPRibbonGroup;
class CTKPRibbonQuickAccessControls;
class CTKPRibbonTab;
class CTKPRibbonTabContextHeader;
struct TKPRibbonMetrics;

// The ribbon's sizes: from the ribbon theme, else the defaults of a 96-dpi 11-pixel font.
struct TKPRibbonMetrics {
    int controlHeight = 22;
    int buttonHeight = 22;
    int tabHeight = 23;
    int groupCaptionHeight = 17;
    int captionHeight = 23;
};

// Record of the tab-change notifications (WM_NOTIFY from the ribbon, id of its tab control): the
// header, then the tab that is about to be or was selected (none when the selection is cleared).
struct TKPNMRIBBONTAB {
    NMHDR hdr;
    class CTKPRibbonTab* pTab;
};

class CTKPRibbonBar : public CTKPMenuBar, public CTKPRibbonScrollableBar {
    DECLARE_SERIAL(CTKPRibbonBar)
public:
    // The quick-access "more" button and its popup: the controls that did not fit.
    class CControlQuickAccessMorePopup;
    class CMorePopupToolBar;
    class CControlQuickAccessCommand;
    class CControlCaptionButton;

    CTKPRibbonBar();
    ~CTKPRibbonBar() override;

    // ---- ribbon operations, in slot order ----
    virtual int GetTabsHeight() const;
    virtual int GetGroupsHeight() const;
    virtual int CalcGroupsHeight() const;
    virtual BOOL IsAllowQuickAccessControl(CTKPControl* control) const;
    virtual BOOL OnTabChanging(CTKPRibbonTab* tab);
    virtual void OnTabChanged(CTKPRibbonTab* tab);
    virtual CTKPPopupBar* CreateContextMenu(CTKPControl* control);
    virtual CTKPCommandBar* CreateMoreQuickAccessBar();

    // ---- command-bar overrides ----
    BOOL SetTrackingMode(int mode, BOOL selectFirst = TRUE, BOOL keyboard = FALSE) override;
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    BOOL IsRibbonBar() const override { return TRUE; }
    // The caption rectangle while it lies on glass.
    CRect GetDwmCaptionRect() const override;
    void ExchangeProperties(CTKPPropExchange* exchange) override;
    void DrawCommandBar(CDC* dc, CRect clip) override;
    void EnsureVisible(CTKPControl* control) override;
    CSize CalcDockingLayout(int length, DWORD mode, int width = 0) override;
    void Copy(CTKPCommandBar* source, BOOL recursive = FALSE) override;
    CTKPCommandBar* Clone(BOOL recursive = FALSE) override;
    // The saved state holds the quick-access entries (in the bar's properties), never the bar's
    // own controls, which are its structure.
    BOOL ShouldSerializeBar() override { return TRUE; }
    CTKPControls* GetControlsSavedWithProperties() const override;
    void OnStateLoaded() override;
    void CreateKeyboardTips() override;
    void OnKeyboardTip(CTKPCommandBarKeyboardTip* tip) override;
    BOOL PreviewAccel(UINT key) override;
    void DestroyBar() override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* toolInfo) const override;
    // While tracking: the wheel over the frame steps the tabs; the context-menu key opens the
    // selected control's menu (other context menus are swallowed).
    int OnHookMessage(HWND hwnd, UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) override;
    void OnRecalcLayout() override;

    // ---- tabs and groups ----
    CTKPRibbonTab* InsertTab(int index, LPCWSTR caption, int id = 0);
    CTKPRibbonTab* AddTab(LPCWSTR caption, int id = 0) { return InsertTab(GetTabCount(), caption, id); }
    int GetTabCount() const;
    CTKPRibbonTab* GetTab(int index) const;
    CTKPRibbonTab* GetSelectedTab() const;
    void SetCurrentTab(int index);
    // Next or previous visible tab (the wheel and the arrow keys).
    void StepSelectedTab(BOOL forward);
    CTKPRibbonGroup* FindGroup(int id) const;
    CTKPRibbonGroup* HitTestGroup(CPoint point) const;
    // The group whose layout holds the control (none for controls outside groups).
    CTKPRibbonGroup* FindControlGroup(const CTKPControl* control) const;
    CTKPRibbonGroup* GetHighlightedGroup() const { return m_pHighlightedGroup; }
    // Whether a popup bar is tracked (the ribbon itself does not count).
    BOOL IsPopupTracked() const;
    BOOL IsGroupsAreaVisible() const;
    CTKPRibbonControlTab* GetControlTab() const { return m_pControlTab; }

    // ---- caption, frame and minimising ----
    BOOL HasCaption() const;
    BOOL IsFrameThemed() const { return m_pFrameHook != nullptr; }
    BOOL IsDwmCaption() const;
    int GetCaptionHeight() const;
    int HitTestCaption(CPoint point) const;
    void SetShowCaption(BOOL show) { m_bShowCaption = show; }
    // Takes over the hook (deleted with the bar); null removes it.
    void SetFrameHook(CTKPRibbonFrameHook* hook);
    CTKPRibbonFrameHook* GetFrameHook() const { return m_pFrameHook; }
    BOOL IsFrameCaptionActive() const { return m_bFrameCaptionActive; }
    void SetRibbonMinimized(BOOL minimized);
    BOOL IsRibbonMinimized() const { return m_bMinimized; }
    void AllowMinimize(BOOL allow) { m_bAllowMinimize = allow; }
    BOOL IsAllowMinimize() const { return m_bAllowMinimize; }
    void ShowTabs(BOOL show) { m_bTabsVisible = show; DelayLayout(); }
    BOOL IsTabsVisible() const { return m_bTabsVisible; }
    void ShowGroups(BOOL show) { m_bGroupsVisible = show; DelayLayout(); }
    void SetFixedGroupsHeight(int height) { m_nFixedGroupsHeight = height; }
    std::vector<CTKPRibbonTabContextHeader*>& GetContextHeaders() { return m_contextHeaders; }

    // ---- quick-access bar ----
    CTKPRibbonQuickAccessControls* GetQuickAccessControls() const { return m_pQuickAccessControls; }
    BOOL IsQuickAccessControl(CTKPControl* control) const;
    // IsAllowQuickAccessControl for an entry read from a saved state or copied from another
    // ribbon, by this ribbon's settings.
    BOOL IsAllowStoredQuickAccessControl(CTKPControl* control) const;
    void SetQuickAccessBelowRibbon(BOOL below);
    BOOL IsQuickAccessBelowRibbon() const { return m_bQuickAccessBelow; }
    void ShowQuickAccess(BOOL show) { m_bShowQuickAccess = show; DelayLayout(); }
    BOOL IsQuickAccessVisible() const { return m_bShowQuickAccess; }
    void AllowQuickAccessDuplicates(BOOL allow) { m_bAllowQuickAccessDuplicates = allow; }
    void AllowQuickAccessCustomization(BOOL allow) { m_bAllowQuickAccessCustomization = allow; }
    BOOL IsQuickAccessCustomizable() const { return m_bAllowQuickAccessCustomization; }
    CTKPControl* GetQuickAccessCustomizeButton() const { return m_pQuickAccessCustomize; }
    CTKPControl* GetQuickAccessMoreButton() const { return m_pQuickAccessMore; }
    int GetMeasuredHeight() const { return m_nQuickAccessHeight; }
    void SetAddingQuickAccess(BOOL adding) { m_bAddingQuickAccess = adding; }
    BOOL IsAddingQuickAccess() const { return m_bAddingQuickAccess; }
    // Runs a quick-access command of the customize menu for its target control.
    BOOL OnQuickAccessCommand(UINT id, CTKPControl* target);
    // The quick-access entry equal to the control (same id and type, visible), or none.
    CTKPControl* FindQuickAccessEntry(const CTKPControl* control) const;
    // How the customize menu shows one of its items for a target control.
    struct MenuItemState {
        BOOL visible = TRUE;
        BOOL checked = FALSE;
    };
    struct MenuContext {
        BOOL inQuickAccess = FALSE;
        BOOL fixed = FALSE;
        BOOL customizable = TRUE;
        BOOL below = FALSE;
        BOOL allowMinimize = TRUE;
        BOOL minimized = FALSE;
        BOOL hasOffered = FALSE;
    };
    static MenuItemState CustomizeMenuItemState(UINT id, const MenuContext& context);

    // ---- system button ----
    CTKPRibbonControlSystemButton* GetSystemButton() const { return m_pSystemButton; }
    // Adds the system button to the bar's controls (the bar places it).
    CTKPRibbonControlSystemButton* AddSystemButton(int id = 0);
    void ForgetSystemButton() { m_pSystemButton = nullptr; }

    // ---- the layout's results ----
    CRect GetCaptionRect() const { return m_rcCaption; }
    CRect GetCaptionTextRect() const { return m_rcCaptionText; }
    CRect GetCaptionAreaRect() const { return m_rcHeader; }
    CRect GetQuickAccessRect() const { return m_rcQuickAccess; }
    CRect GetTabControlRect() const { return m_rcTabControl; }
    void SetCaptionAreaRect(CRect rect) { m_rcHeader = rect; }
    void SetCaptionTextRect(CRect rect) { m_rcCaptionText = rect; }
    // The keyboard-tip label of the index-th quick-access control: "1".."9", then "01".."09";
    // empty from the 19th on.
    static CString QuickAccessTipLabel(int index);
    const TKPRibbonMetrics& GetMetrics() const;
    // Measures the quick-access height in the bar's font (button height + 4 at least).
    int MeasureQuickAccessHeight(CDC* dc);
    void MarkLayoutChanged() { m_bLayoutChanged = TRUE; }
    void RepositionGroups(CDC* dc, CRect groupsRect);
    void SetHighlightedGroup(CTKPRibbonGroup* group);

    static constexpr UINT kSchema = 0x80000015;
    static constexpr DWORD kRibbonFlags = 1088;
    static constexpr int kMinFrameHeight = 250;
    static constexpr int kMinFrameWidth = 250;
    static constexpr UINT kIdTabControl = 9604;
    static constexpr UINT kIdQuickAccessCustomize = 9603;
    static constexpr UINT kIdQuickAccessMore = 9611;
    static constexpr UINT kIdQuickAccessRemove = 9605, kIdQuickAccessAdd = 9606, kIdQuickAccessCustomizeCommand = 9607,
                      kIdQuickAccessBelow = 9608, kIdQuickAccessAbove = 9610, kIdMinimize = 9612,
                      kIdQuickAccessPlaceHolder = 9613, kIdQuickAccessCaption = 9614;
    static constexpr int kTabsHeightHidden = 2;
    static constexpr int kGroupsInset = 10;
    static constexpr int kCaptionEdgeSensitive = 5;
    static constexpr int kGroupTipsLevel = 2;
    // The keyboard tips of a tab's groups (mode 2): the captioned controls of its visible groups
    // that lie wholly in the groups rectangle, placed by where they lie in their group.
    static void AddGroupKeyboardTips(CTKPCommandBars* commandBars, CTKPRibbonTab* tab, CRect groupsRect,
                                     int captionHeight);
    static constexpr int kNotifySelChanging = -552;
    static constexpr int kNotifySelChange = -551;

protected:
    CTKPPaintManager* GetRibbonPaintManager() const;
    void DrawRibbonControls(CDC* dc, CRect clip);
    void RepositionLayout(int width, int height);
    BOOL SendTabNotify(int code, CTKPRibbonTab* tab);
    void RefreshFrameIfThemed();
    void ReleaseFrameHook();
    int DoubleClickCommand() const;
    BOOL IsForegroundInFrame() const;
    void SetContextTarget(CTKPControl* control);
    void FillCustomizeMenu(CTKPPopupBar* popup, CTKPControl* control);
    void CreateGroupKeyboardTips(CTKPCommandBars* commandBars);
    void TrackContextMenu(CTKPControl* control, CPoint screenPoint);

    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnSysColorChange();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnQuickAccessPosition(UINT id);
    afx_msg LRESULT OnControlNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CRect m_rcCaption = CRect(0, 0, 0, 0);
    CRect m_rcCaptionText = CRect(0, 0, 0, 0);
    CRect m_rcHeader = CRect(0, 0, 0, 0);
    CRect m_rcQuickAccess = CRect(0, 0, 0, 0);
    CRect m_rcTabControl = CRect(0, 0, 0, 0);
    BOOL m_bFrameCaptionActive = TRUE;
    BOOL m_bGroupsVisible = TRUE;
    BOOL m_bTabsVisible = TRUE;
    BOOL m_bQuickAccessBelow = FALSE;
    BOOL m_bShowQuickAccess = TRUE;
    BOOL m_bAllowQuickAccessDuplicates = FALSE;
    BOOL m_bAllowQuickAccessCustomization = TRUE;
    BOOL m_bLayoutChanged = FALSE;
    int m_nQuickAccessHeight = 0;
    BOOL m_bAllowMinimize = TRUE;
    BOOL m_bMinimized = FALSE;
    CTKPRibbonQuickAccessControls* m_pQuickAccessControls = nullptr;
    CTKPRibbonControlTab* m_pControlTab = nullptr;
    CTKPControl* m_pQuickAccessCustomize = nullptr;
    CTKPControl* m_pQuickAccessMore = nullptr;
    CTKPRibbonControlSystemButton* m_pSystemButton = nullptr;
    CTKPRibbonGroup* m_pHighlightedGroup = nullptr;
    int m_nMinFrameHeight = kMinFrameHeight;
    CTKPRibbonFrameHook* m_pFrameHook = nullptr;
    std::vector<CTKPRibbonTabContextHeader*> m_contextHeaders;
    int m_nFixedGroupsHeight = 0;
    BOOL m_bShowCaption = TRUE;
    BOOL m_bAddingQuickAccess = FALSE;
    BOOL m_bTrackingMouseLeave = FALSE;
    // The control the open customize menu acts on (one reference held).
    CTKPControl* m_pContextTarget = nullptr;
    mutable TKPRibbonMetrics m_metrics;

    friend class CTKPRibbonBarLayout;
};
