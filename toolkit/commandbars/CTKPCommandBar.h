#pragma once
// CTKPCommandBar: the window base of every command bar (menu bar, toolbars, popup menus). It owns
// the bar's controls, keeps the bar's identity and look, hot-tracks and selects controls with the
// mouse and the keyboard, opens and closes the popups of its controls, runs the keyboard tracking
// mode, routes command-UI updates to its controls, draws them through its paint manager, takes
// customise drops and answers accessibility queries.
//
// Managers (paint, image) come from the bar itself, else its command bars, else its root bar,
// else the process-wide ones. The command-bars pointer may be null: context menus tracked for a
// plain window have none, and every operation works without it.
//
// While tracked the bar is in the thread's mouse and keyboard managers' lists (CTKPTrackedBar,
// CTKPHookManagerHookAble); leaving tracking always takes it out of both, which the managers'
// close loops rely on. User-interface thread only.
#include "Framework.h"
#include "CTKPAccessible.h"
#include "CTKPHookManagerHookAble.h"
#include "CTKPTrackedBar.h"
#include <functional>
#include <vector>

class CTKPCommandBars;
class CTKPCommandBarAnimation;
class CTKPCommandBarKeyboardTip;
class CTKPControl;
class CTKPControlPopup;
class CTKPControls;
class CTKPImageManager;
class CTKPPaintManager;
class CTKPPropExchange;
class CTKPToolTipContext;

class CTKPCommandBar : public CWnd,
                       public CTKPHookManagerHookAble,
                       public CTKPAccessible,
                       public CTKPTrackedBar {
    DECLARE_DYNCREATE(CTKPCommandBar)
public:
    // Bar types and positions.
    enum { kTypeMenuBar = 0, kTypeNormal = 1, kTypePopup = 2, kTypeRibbon = 3 };
    enum { kPositionTop = 0, kPositionBottom = 1, kPositionLeft = 2, kPositionRight = 3,
           kPositionFloating = 4, kPositionPopup = 5, kPositionUnplaced = 7 };
    // Tracking modes.
    enum { kTrackingOff = 0, kTrackingKeyboard = 1, kTrackingPopup = 2 };
    // Special key codes of ProcessSpecialKey.
    enum { kKeyNext = 0, kKeyPrevious = 1, kKeyUp = 2, kKeyDown = 3, kKeyEscape = 4, kKeyExecute = 5,
           kKeyFirst = 6, kKeyLast = 7 };
    // Answers of HandleKeyDown.
    enum { kKeyHandled = 1, kKeyPassOn = 2 };
    // Pending flags.
    static const DWORD kPendingLayout = 0x1;
    static const DWORD kPendingRedraw = 0x2;
    static const DWORD kStyleGripper = 0x400000;
    static const DWORD kFlagReducingLayout = 0x200000;
    // Timers on the bar's window.
    static const UINT_PTR kHoverTimerId = 112223;
    static const UINT kHoverInterval = 300;
    static const UINT_PTR kFullMenuTimerId = 112224;
    static const UINT kFullMenuInterval = 5000;
    static const UINT_PTR kKeyboardTipsTimerId = 52426;

    CTKPCommandBar();
    ~CTKPCommandBar() override;

    // ---- virtual operations, in slot order ----
    virtual void DelayRedraw();                                                           // 1
    virtual BOOL SetTrackingMode(int mode, BOOL selectFirst = TRUE, BOOL keyboard = FALSE); // 2
    virtual BOOL LoadMenu(CMenu* menu, BOOL removeOld = TRUE);                            // 3
    virtual BOOL SetSelected(int index, int keyboardValue = 0);                           // 4
    virtual BOOL LoadToolBar(UINT resourceId, BOOL loadIcons = TRUE);                     // 5
    virtual CSize GetIconSize() const;                                                    // 6
    virtual CSize GetButtonSize() const;                                                  // 7
    virtual BOOL Popup(CTKPControlPopup* control, BOOL selectFirst = FALSE);              // 8 popup bars
    virtual void SetVisible(BOOL show);                                                   // 9
    virtual BOOL IsVisible() const;                                                       // 10
    virtual BOOL IsDockingAllowed(int position);                                          // 11 toolbars
    virtual DROPEFFECT OnCustomizeDragEnter(CTKPControl* source, CPoint point);           // 12
    virtual void OnCustomizeDragLeave();                                                  // 13
    virtual DROPEFFECT OnCustomizeDragOver(CTKPControl* source, CPoint point, DROPEFFECT effect); // 14
    virtual void OnCustomizeDrop(CTKPControl* source, CPoint point, DROPEFFECT& effect);  // 15
    virtual BOOL IsCustomizable() const;                                                  // 16
    virtual void OnRecalcLayout();                                                        // 17
    virtual void OnControlSelected(BOOL selected, CTKPControl* control);                  // 18
    virtual CTKPCommandBar* GetParentCommandBar() const;                                  // 19
    virtual BOOL IsSizable() const;                                                       // 20
    virtual BOOL IsRibbonBar() const;                                                     // 21 true: no drop marker when empty
    virtual CSize CalcDynamicLayout(int length, DWORD mode);                              // 22
    virtual void ExchangeProperties(CTKPPropExchange* exchange);                          // 23
    virtual BOOL IsKeyboardCuesVisible() const;                                           // 24
    virtual void Redraw(LPCRECT rect = nullptr, BOOL animate = FALSE);                    // 25
    virtual void DrawCommandBar(CDC* dc, CRect clip);                                     // 26
    virtual void EnsureVisible(CTKPControl* control);                                     // 27
    virtual CRect GetBorders();                                                           // 28
    virtual void CreateKeyboardTips();                                                    // 29
    virtual void OnKeyboardTip(CTKPCommandBarKeyboardTip* tip);                           // 30
    virtual int HandleKeyDown(UINT key, LPARAM flags);                                    // 31
    virtual CSize CalcDockingLayout(int length, DWORD mode, int width = 0);               // 32
    virtual BOOL ProcessSpecialKey(int code);                                             // 33
    virtual void OnControlsChanged();                                                     // 34
    virtual void Copy(CTKPCommandBar* source, BOOL recursive = FALSE);                    // 35
    virtual BOOL IsTrackedArea(CPoint screenPoint);                                       // 36
    virtual void ResetSelection();                                                        // 37 popup bars
    // 38 saved state: TRUE when the bar keeps what the user changed in its own properties, so
    // that the saved state leaves its control collection out and a loaded copy is merged through
    // Copy and OnStateLoaded instead of handing over its controls.
    virtual BOOL ShouldSerializeBar();
    virtual void OnStateLoaded();                                                         // 39 saved state: merged
    virtual CSize GetTextSize(CDC* dc);                                                   // 40
    virtual void DestroyBar();                                                            // 41
    virtual void ProcessDelayedUpdates(BOOL animate = FALSE, BOOL force = FALSE);         // 42
    virtual BOOL PreviewAccel(UINT key);                                                  // 43
    virtual CTKPCommandBar* Clone(BOOL recursive = FALSE);                                // 44
    // 45 the part of the bar drawn on desktop composition (a ribbon's caption on glass); empty
    // on other bars.
    virtual CRect GetDwmCaptionRect() const { return CRect(0, 0, 0, 0); }
    // 46 saved state: controls the bar keeps in its own properties besides its collection (a
    // ribbon's quick-access entries); the passes that collect and relink popup bars walk them
    // too. None on other bars.
    virtual CTKPControls* GetControlsSavedWithProperties() const { return nullptr; }

    // ---- CTKPTrackedBar ----
    HWND GetTrackedWindow() const override { return m_hWnd; }
    void EndTracking() override;
    void ClearSelection() override;
    void OnMouseMove(UINT flags, CPoint point) override;
    int HitTestScreenPoint(int x, int y) override;

    // ---- CTKPHookManagerHookAble: keys while tracked ----
    int OnHookMessage(HWND hwnd, UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) override;

    // ---- CTKPAccessible ----
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accHitTest(long left, long top, VARIANT* child) override;
    CCmdTarget* GetAccessibleTarget() override { return this; }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* toolInfo) const override;

    // ---- non-virtual ----
    int GetControlCount() const;
    CTKPControl* GetControlAt(int index) const;
    CTKPControls* GetControls() const { return m_pControls; }
    void SetControls(CTKPControls* controls);
    BOOL SetPopuped(int index, BOOL keyboard = FALSE);
    int GetSelectedIndex() const { return m_nSelected; }
    int GetPopupedIndex() const { return m_nPopuped; }
    // A popup of this bar closed by itself: the bar no longer counts it as open.
    void ForgetPopuped(int index) { if (m_nPopuped == index) m_nPopuped = -1; }
    CTKPControl* GetSelectedControl() const { return GetControlAt(m_nSelected); }
    int GetTrackingMode() const { return m_bTracking; }
    void SetTitle(const CString& title);
    CString GetTitle() const { return m_strTitle; }
    void SetFlags(DWORD add, DWORD remove = 0) { m_dwFlags = (m_dwFlags | add) & ~remove; }
    DWORD GetFlags() const { return m_dwFlags; }
    void ShowGripper(BOOL show);
    BOOL IsGripperVisible() const { return (m_dwStyle & kStyleGripper) != 0; }
    void SetMRUWidth(int width) { m_nMRUWidth = width; }
    int GetMRUWidth() const { return m_nMRUWidth; }
    // The bar's own sizes (0 x 0: the command bars' options decide).
    void SetIconSize(CSize size) { m_szIcons = size; }
    void SetButtonSize(CSize size) { m_szButtons = size; }
    BOOL HasOwnIconSize() const { return m_szIcons.cx > 0 && m_szIcons.cy > 0; }
    CSize GetOwnIconSize() const { return m_szIcons; }
    // The icon size of controls that show their caption below the icon: the options' large-icon
    // size when set, else twice the options' toolbar icon size (32 x 32 without command bars).
    CSize GetLargeIconSize() const;
    void EnableAnimation(BOOL enable = TRUE);
    BOOL IsAnimationEnabled() const;
    void SetAnimationCacheBitmap(BOOL cache);
    void SetPaintManager(CTKPPaintManager* paintManager);
    void SetImageManager(CTKPImageManager* imageManager);
    CTKPPaintManager* GetPaintManager() const;
    CTKPImageManager* GetImageManager() const;   // own, the command bars', the root bar's, else the process-wide one
    CTKPCommandBar* GetRootParentBar() const;
    CTKPCommandBars* FindCommandBars() const;
    CTKPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    void SetCommandBars(CTKPCommandBars* commandBars) { m_pCommandBars = commandBars; }
    BOOL IsCustomizeMode() const;
    CWnd* GetSiteWindow() const;
    CWnd* GetOwnerWindow() const;
    void SetOwner(CWnd* owner) { m_pOwner = owner; }
    void SetSiteOverride(HWND site) { m_hSiteOverride = site; }
    BOOL IsLayoutRTL() const;
    void RedrawWithParents();
    void OnUpdateCmdUI();
    void DrawDropMarker(CDC* dc);
    int GetType() const { return m_barType; }
    void SetType(int type) { m_barType = type; }
    int GetPosition() const { return m_barPosition; }
    void SetPosition(int position) { m_barPosition = position; }
    UINT GetBarID() const { return m_nBarID; }
    void SetBarID(UINT id) { m_nBarID = id; }
    BOOL IsHorizontal() const;
    int GetKeyboardSelectionValue() const { return m_nKeyboardValue; }
    // Used by the control collection's layout and style fallback.
    int GetDefaultButtonStyle() const { return m_nDefaultButtonStyle; }
    // Captions under the icons: the bar's own setting (0 off, 1 on), or with 2 the options', for
    // toolbars only (menus and popups keep their captions beside the icons).
    BOOL IsTextBelowIcons() const;
    void SetTextBelowIcons(int setting) { m_nTextBelowIcons = setting; }
    void SetDefaultButtonStyle(int style) { m_nDefaultButtonStyle = style; }
    void SetWrapped(BOOL wrapped) { m_bWrapped = wrapped; }
    BOOL IsWrapped() const { return m_bWrapped; }
    // Marks the layout pending (controls changed size, caption or visibility).
    void DelayLayout() { m_dwPendingFlags |= kPendingLayout; }
    CTKPCommandBarAnimation* GetAnimation() const { return m_pAnimation; }
    void LockRedraw() { ++m_nLockRedraw; }
    void UnlockRedraw();

    // Popup-tracking options a context menu sets (see TrackPopupBar).
    void SetTrackingOptions(BOOL rightButton, BOOL noNotify, BOOL recursive);
    BOOL IsRightButtonPopup() const { return m_bRightButton; }
    BOOL IsNoNotify() const { return m_bNoNotify; }
    BOOL IsRecursivePopup() const { return m_bRecursive; }
    void SetReturnCmdSlot(UINT* slot) { m_pReturnCmd = slot; }
    UINT* GetReturnCmdSlot() const { return m_pReturnCmd; }
    void SetSuspend(BOOL suspend) { m_nSuspend += suspend ? 1 : -1; }
    BOOL IsSuspended() const { return m_nSuspend > 0; }
    // The window whose caret tracking hides and that is remembered until tracking ends. A field
    // taking the focus names the site first, so that the field's own caret stays visible.
    HWND GetFocusReturnWindow() const { return m_hFocusWnd; }
    void OfferFocusReturnWindow(HWND window)
    {
        if (m_hFocusWnd == nullptr)
            m_hFocusWnd = window;
    }
    void SetTakeMouseWhileTracking(BOOL take) { m_bTakeMouseWhileTracking = take; }
    void SetAnimateNextPopup(BOOL animate) { m_bAnimateNextPopup = animate; }
    BOOL IsAnimateNextPopup() const { return m_bAnimateNextPopup; }

protected:
    BOOL IsLoadedStatePlausible() const;
    void SelectFirstReachable(int step, int keyboardValue);
    void HideCaret(BOOL hide);
    void UpdateDocTemplateVisibility();
    void DrawControls(CDC* dc, CRect clip);
    // The same, leaving out the controls `skip` answers true for (a bar that draws some of its
    // controls itself).
    void DrawControls(CDC* dc, CRect clip, const std::function<bool(CTKPControl*)>& skip);
    CTKPControl* HitTestControl(CPoint point) const;

    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseLeave();
    afx_msg void OnNcMouseMove(UINT hitTest, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    // Alt held on a customisable control of a toolbar, with the option on and customising offered.
    BOOL IsQuickCustomizeAllowed(CTKPControl* control) const;
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

    // Fields, in the order of the bar's data model.
    BOOL m_bHideCaret = TRUE;
    int m_nMRUWidth = 32767;
    int m_nSelected = -1;
    int m_nPopuped = -1;
    HWND m_hFocusWnd = nullptr;
    UINT m_nBarID = 0;
    BOOL m_bVisible = TRUE;
    int m_bTracking = kTrackingOff;
    HWND m_hSiteOverride = nullptr;
    DWORD m_dwPendingFlags = 0;
    DWORD m_dwFlags = 0;
    DWORD m_dwStyle = kStyleGripper;
    CString m_strTitle;
    int m_barType = kTypeNormal;
    CTKPControls* m_pControls = nullptr;
    int m_barPosition = kPositionUnplaced;
    CTKPCommandBars* m_pCommandBars = nullptr;
    CWnd* m_pOwner = nullptr;
    CSize m_szIcons = CSize(0, 0);
    CSize m_szButtons = CSize(0, 0);
    int m_nTextBelowIcons = 2;
    BOOL m_bRightButton = FALSE;
    BOOL m_bNoNotify = FALSE;
    BOOL m_bRecursive = FALSE;
    int m_nSuspend = 0;
    int m_nKeyboardValue = 0;
    BOOL m_bCustomizable = TRUE;
    CRect m_rcMarker = CRect(0, 0, 0, 0);
    BOOL m_bVerticalMarker = FALSE;
    UINT* m_pReturnCmd = nullptr;
    BOOL m_bKeyboardStarted = FALSE;
    int m_nLockRedraw = 0;
    BOOL m_bHoverSelect = TRUE;
    CTKPPaintManager* m_pPaintManager = nullptr;
    CTKPImageManager* m_pImageManager = nullptr;
    BOOL m_bWrapped = FALSE;
    BOOL m_bTakeMouseWhileTracking = FALSE;
    int m_nDefaultButtonStyle = 0;
    CTKPToolTipContext* m_pToolTipContext = nullptr;
    CTKPCommandBarAnimation* m_pAnimation = nullptr;
    int m_nStatusIndex = -1;
    // Set when tracking starts by the mouse; the first popup of such a menu mode animates.
    BOOL m_bAnimateNextPopup = FALSE;

    friend class CTKPCommandBarAnimation;
    friend class CTKPCommandBarKeyboard;
    friend class CTKPCommandBarAccessibility;
    friend class CTKPCommandBarCustomizeDrop;
};
