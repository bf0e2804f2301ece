#pragma once
#include "Framework.h"
#include <algorithm>
#include <vector>

class CTKPCommandBar;
class CTKPCommandBarKeyboardTip;
class CTKPCommandBarList;
class CTKPCommandBarsLayout;
class CTKPCommandBarsStateStore;
class CTKPPropExchange;
class CTKPZipMemFile;
class CTKPCommandBarsContextMenus;
class CTKPCommandBarsOptions;
class CTKPCustomizeDropSource;
class CTKPControl;
class CTKPControlAction;
class CTKPControlActions;
class CTKPDockBar;
class CTKPImageManager;
class CTKPMouseManager;
class CTKPPaintManager;
class CTKPPopupBar;
class CTKPReBar;
class CTKPShortcutManager;
class CTKPToolBar;
class CTKPToolTipContext;
class CDocTemplate;

// Messages the command bars send to their site.
enum : UINT {
    TKP_CBN_CUSTOMIZESELECTION = 0x2857,  // the customise selection changed
    TKP_CBN_TOOLBARSCONTEXTMENU = 0x285C  // before the toolbar context menu opens
};

// Bar positions.
enum TKPBarPosition {
    tkpBarTop = 0, tkpBarBottom = 1, tkpBarLeft = 2, tkpBarRight = 3, tkpBarFloating = 4, tkpBarPopup = 5,
    tkpBarNone = 7
};

// CTKPCommandBars: the one object per frame window that owns the frame's command bars (menu bar,
// toolbars, the four dock bars, context menus), the options, the shortcut manager, the actions
// and the tooltip context, and carries the keyboard-cue, keyboard-tip and customise state. The
// frame hands it every message and keystroke before its own handling (OnFrameWndMsg,
// PreTranslateFrameMessage). Everything that takes a command-bars pointer elsewhere also works
// with none. User-interface thread only.
class CTKPCommandBars : public CCmdTarget {
    DECLARE_DYNCREATE(CTKPCommandBars)
public:
    CTKPCommandBars();
    ~CTKPCommandBars() override;

    // --- virtual operations (fixed order) ---
    virtual CTKPCommandBar* GetMenuBar() const;
    virtual BOOL IsCommandHidden(int id) const;
    virtual BOOL IsControlHidden(CTKPControl* control) const;
    virtual UINT GetActiveDocTemplate() const;
    virtual void ContextMenu(WPARAM wParam, CPoint point);
    virtual CTKPPopupBar* GetToolbarsPopup();
    virtual void FillExpandPopup(CTKPCommandBar* bar, CTKPCommandBar* popup);
    virtual void FillToolbarsPopup(CTKPCommandBar* bar, CTKPCommandBar* popup);
    virtual BOOL AddToReBar(CTKPCommandBar* bar);
    virtual void RemoveFromReBar(CTKPCommandBar* bar);
    virtual void OnTrackingModeChanged(CTKPCommandBar* bar, int mode);
    virtual CTKPCommandBar* Add(LPCWSTR title, int barId = 0, int position = tkpBarTop);
    // Saved controls (CTKPCommandBarsSavedState.cpp).
    virtual BOOL SaveCommandBarList(CTKPPropExchange* exchange, CTKPCommandBarList* bars);
    // The list's custom icons reach the image manager only once the whole list has loaded.
    virtual BOOL LoadCommandBarList(CTKPPropExchange* exchange, CTKPCommandBarList* bars);
    virtual void GenerateCommandBarList(CTKPCommandBarList* bars, int parameters);
    virtual void RestoreCommandBarList(CTKPCommandBarList* bars, BOOL silent);

    // --- non-virtual operations ---
    void SetSite(CWnd* site);
    CWnd* GetSite() const { return m_pSite; }
    BOOL CreateDockBars();
    CTKPCommandBar* SetMenu(LPCWSTR title, UINT menuId);
    // Appends a toolbar made elsewhere (for example by class name), creates its window and docks
    // it at the position; takes over the caller's reference (released when the window fails).
    CTKPCommandBar* AddCommandBar(CTKPToolBar* bar, int position = tkpBarTop);
    CTKPCommandBar* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_bars.size()); }
    CTKPCommandBar* GetToolBar(int barId) const;
    int FindIndex(const CTKPCommandBar* bar) const;
    // The next visible bar from `index` in direction `step`, wrapping once; -1 when none.
    int GetNextVisible(int index, int step) const;
    void Remove(CTKPCommandBar* bar);
    void RemoveAll();
    void ToggleVisible(int index);
    BOOL DockCommandBar(CTKPCommandBar* bar, LPRECT rect, CTKPDockBar* dockBar);
    BOOL FloatCommandBar(CTKPCommandBar* bar);
    // Once the site is shown: each visible floating bar is owned by the site and lies above it,
    // within the work area of its monitor (a bar left beyond it, or on a screen that has gone,
    // comes back where it can be reached). The bars are made before the site is shown, and a
    // site brought to the front after them would cover them.
    void BringFloatingBarsAboveSite();
    // Puts each visible floating bar that lies beneath the site back above it, where it is. A system
    // may raise the site over the windows it owns without a message (Wine's X11 driver without a
    // window manager, when the site takes the focus or its mapping is handled): the site calls this
    // once its thread is idle.
    void KeepFloatingBarsAboveSite();
    // Takes a toolbar made elsewhere (a dialog bar, a loaded one) into the bars: its window is
    // created at the position (a dock bar index or floating); takes over the caller's reference
    // on success.
    BOOL AddToolBar(CTKPToolBar* bar, int position);
    CTKPDockBar* CanDock(CPoint point, CTKPDockBar* preferred = nullptr) const;
    CTKPDockBar* GetDockBar(int index) const;
    void RecalcFrameLayout(BOOL delay = FALSE);
    void ProcessPendingLayout();
    void RedrawCommandBars();
    void RefreshAll();
    BOOL OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL PreTranslateFrameMessage(MSG* message);
    BOOL OnFrameAccel(UINT key);
    void SetCustomizeMode(BOOL on);
    BOOL IsCustomizeMode() const { return m_bCustomizeMode; }
    void SetQuickCustomizeMode(BOOL on);
    BOOL IsQuickCustomizeMode() const { return m_bQuickCustomizeMode; }
    void SetDragControl(CTKPControl* control);
    CTKPControl* GetDragControl() const { return m_pDragSelected; }
    void HideBarsForPreview(BOOL on);
    void ShowKeyboardCues(BOOL on);
    BOOL IsKeyboardCuesVisible() const { return m_bKeyboardCuesVisible; }
    void SetHideKeyboardCuesUntilAlt(BOOL hide) { m_bHideCuesUntilAlt = hide; }
    BOOL IsHideKeyboardCuesUntilAlt() const { return m_bHideCuesUntilAlt; }
    void ClosePopups() const;
    void SetCommandUsed(int id);
    void ResetUsageData();
    void SaveOptions(LPCWSTR profileName);
    // Saved layout and controls; a damaged state leaves the bars as they are and is logged.
    void LoadBarLayout(LPCWSTR prefix, BOOL silent = FALSE);
    void SaveBarLayout(LPCWSTR prefix);
    // Where LoadBarLayout/SaveBarLayout keep their sections (the application's profile unless set).
    void SetStateStore(const CTKPCommandBarsStateStore& store);
    void SetStateFilePath(LPCWSTR path) { m_strStateFilePath = path; }
    void SetSaveCustomizedControls(BOOL save) { m_bSaveCustomizedControls = save; }
    void LoadOptions(LPCWSTR profileName);
    CTKPPaintManager* GetPaintManager() const;   // own, else the process-wide one
    void SetPaintManager(CTKPPaintManager* paintManager);  // takes over one reference
    CTKPImageManager* GetImageManager() const;   // own, else the process-wide one
    void SetImageManager(CTKPImageManager* imageManager);  // takes over one reference
    // Where the custom icons of a saved state being loaded go: a manager of their own until the
    // whole state has loaded, so that a refused state leaves the bars' pictures as they were.
    CTKPImageManager* GetLoadingImageManager() const;
    CTKPShortcutManager* GetShortcutManager() const { return m_pShortcutManager; }
    CTKPMouseManager* GetMouseManager();
    CWnd* GetReBar() const;
    BOOL IsLayoutRTL() const { return m_bRightToLeft; }
    BOOL ActivateBarByKeyboard(CTKPCommandBar* bar, int step);
    void RunTrackingLoop(CTKPCommandBar* bar);

    // Keyboard tips (shown over the controls of a bar while it is driven from the keyboard).
    void ShowKeyboardTips(CTKPCommandBar* bar, int level = 1);
    void HideKeyboardTips();
    int GetKeyboardTipsLevel(const CTKPCommandBar* bar) const;
    // The tips being shown: a bar adds its own (CTKPCommandBar::CreateKeyboardTips) and prunes
    // them while the user types (CTKPCommandBar::OnKeyboardTipChar); the caller of
    // RemoveKeyboardTip destroys the tip.
    void AddKeyboardTip(CTKPCommandBarKeyboardTip* tip) { m_keyboardTips.push_back(tip); }
    const std::vector<CTKPCommandBarKeyboardTip*>& GetKeyboardTips() const { return m_keyboardTips; }
    void RemoveKeyboardTip(CTKPCommandBarKeyboardTip* tip)
    {
        m_keyboardTips.erase(std::remove(m_keyboardTips.begin(), m_keyboardTips.end(), tip), m_keyboardTips.end());
    }
    int GetKeyboardTipsTyped() const { return m_nKeyboardTipsTyped; }
    void SetKeyboardTipsTyped(int typed) { m_nKeyboardTipsTyped = typed; }

    CTKPCommandBarsOptions* GetCommandBarsOptions() const { return m_pOptions; }
    CTKPControlActions* GetActions() const { return m_pActions; }
    CTKPControlAction* FindAction(int id) const;
    CTKPControlAction* CreateAction(int id);
    void EnableActions(BOOL enable = TRUE) { m_bEnableActions = enable; }
    BOOL IsActionsEnabled() const { return m_bEnableActions; }
    CTKPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }
    CTKPCommandBarsContextMenus* GetContextMenus() const { return m_pContextMenus; }
    void SetContextMenus(CTKPCommandBarsContextMenus* contextMenus);  // takes over one reference
    BOOL IsCustomizeAvail() const { return m_bCustomizeAvail; }
    void SetCustomizeAvail(BOOL avail) { m_bCustomizeAvail = avail; }
    void SetCustomizeAll(BOOL all) { m_bCustomizeAll = all; }
    BOOL IsCustomizeAll() const { return m_bCustomizeAll; }
    void SetIgnoreShiftMenuKey(BOOL ignore) { m_bIgnoreShiftMenuKey = ignore; }
    void LockLayout(BOOL lock) { m_bLayoutLocked = lock; }
    BOOL IsLayoutLocked() const { return m_bLayoutLocked; }
    int GetHelpTrackingId() const { return m_nHelpTrackingId; }
    void SetHelpTrackingId(int id) { m_nHelpTrackingId = id; }
    UINT GetMenuId() const { return m_nMenuId; }
    void SetMenuId(UINT id) { m_nMenuId = id; }
    CWnd* GetCustomizeSheet() const { return m_pCustomizeSheet; }
    void SetCustomizeSheet(CWnd* sheet) { m_pCustomizeSheet = sheet; }
    // Runs the drags of customise mode; every bar of these command bars is one of its targets.
    CTKPCustomizeDropSource* GetDropSource() const { return m_pDropSource; }

    // The dock bar (0 top, 1 bottom, 2 left, 3 right) whose rectangle accepts the point: the
    // preferred one first, then in index order; -1 for none. Rectangles that are empty never
    // accept.
    static int FindDockIndex(const RECT rects[4], CPoint point, int preferred);
    static BOOL IsNearDockRect(const RECT& rect, CPoint point);

    static const int kDockTolerance = 20;
    static const int kMenuBarId = 1;
    static const UINT kCustomizeCommand = 35001;
    static const UINT kIdToolbarList = 59392;
    static const UINT kIdReBar = 59396;
    // Saved-state parameter: only toolbars the user made or changed store their controls.
    static const int kSaveOnlyCustomizedBars = 1;
    static const UINT kIdStatusBar = 59393;
    static const UINT kDockBarIds[4];
    static const DWORD kDockBarStyles[4];

protected:
    // Alt+key search of one bar: the control to activate, with ambiguity reported.
    CTKPControl* FindAccelControl(CTKPCommandBar* bar, UINT key, BOOL& ambiguous) const;
    BOOL OnFrameCommand(WPARAM wParam, LRESULT* result);
    void OnSysColorChange();

    BOOL m_bIgnoreShiftMenuKey = FALSE;
    BOOL m_bCustomizeAll = FALSE;
    std::vector<CTKPCommandBarKeyboardTip*> m_keyboardTips;
    CTKPCommandBar* m_pKeyboardTipsBar = nullptr;
    int m_nKeyboardTipsLevel = 0;
    int m_nKeyboardTipsTyped = 0;
    CTKPPaintManager* m_pPaintManager = nullptr;
    CTKPImageManager* m_pImageManager = nullptr;
    CTKPImageManager* m_pLoadingImageManager = nullptr;
    CTKPControl* m_pDragSelected = nullptr;
    BOOL m_bCustomizeMode = FALSE;
    BOOL m_bCustomizeAvail = FALSE;
    UINT m_nMenuId = 0;
    BOOL m_bEnableActions = FALSE;
    BOOL m_bQuickCustomizeMode = FALSE;
    CTKPCommandBarsOptions* m_pOptions = nullptr;
    CTKPCommandBarsContextMenus* m_pContextMenus = nullptr;
    std::vector<CTKPCommandBar*> m_bars;
    CTKPDockBar* m_pDocks[4] = {};
    CWnd* m_pSite = nullptr;
    CTKPToolTipContext* m_pToolTipContext = nullptr;
    CTKPMouseManager* m_pMouseManager = nullptr;
    BOOL m_bKeyboardCuesVisible = TRUE;
    CTKPShortcutManager* m_pShortcutManager = nullptr;
    int m_nHelpTrackingId = 0;
    CTKPControlActions* m_pActions = nullptr;
    BOOL m_bLayoutLocked = FALSE;
    BOOL m_bHideCuesUntilAlt = FALSE;
    BOOL m_bRightToLeft = FALSE;
    CWnd* m_pCustomizeSheet = nullptr;
    CTKPCustomizeDropSource* m_pDropSource = nullptr;
    CTKPCommandBarsStateStore* m_pStateStore = nullptr;
    CString m_strStateFilePath;
    BOOL m_bSaveCustomizedControls = TRUE;

private:
    BOOL ReadSavedControls(const CTKPCommandBarsStateStore& store, LPCWSTR prefix, CTKPZipMemFile& file);
    void LoadSavedControls(const CTKPCommandBarsStateStore& store, LPCWSTR prefix, BOOL silent);
    void SaveSavedControls(LPCWSTR prefix);
    void StoreControlsBlock(LPCWSTR prefix, const BYTE* block, DWORD length);
    void MoveLoadedControls(CTKPCommandBar* bar, CTKPCommandBar* loaded, BOOL keepOriginal);
    void TakeLoadedControls(CTKPCommandBar* bar, CTKPCommandBar* loaded, BOOL silent);
    void AddLoadedToolBar(CTKPToolBar* toolBar);
    void TakeLoadedMenuSets(CTKPCommandBar* bar, CTKPCommandBar* loaded);
    void RestoreContextMenu(CTKPPopupBar* loaded);
    CTKPReBar* FindReBar() const;
    // The visible bars of the dock row that holds the bar, in row order; a floating bar (or one
    // outside the dock bars) alone.
    std::vector<CTKPCommandBar*> GetRowBars(CTKPCommandBar* bar) const;
    void ApplyBarLayout(const CTKPCommandBarsLayout& layout);
    void ApplyDockSlots(const CTKPCommandBarsLayout& layout);
    void CollectBarLayout(CTKPCommandBarsLayout& layout) const;

    friend class CTKPCommandBarsOptions;
};
