#pragma once
// CTKPPopupBar: the window of every drop-down menu, context menu and sub-menu: a command bar of
// type popup at position popup. It places itself next to its owning control (or at a point)
// inside the monitor's work area (CTKPPopupPlacement), scrolls when it is taller than the work
// area, hides rarely used commands behind an expand entry, can be torn off into a floating
// toolbar, opens with an animation and casts a shadow. The window (class "TKPPopupBar") lives
// from Popup to SetTrackingMode(off); the object lives as long as its owning control or command
// bars hold a reference. User-interface thread only.
#include "CTKPCommandBar.h"
#include "CTKPControlButton.h"

class CTKPToolBar;

class CTKPPopupBar : public CTKPCommandBar {
    DECLARE_DYNCREATE(CTKPPopupBar)
public:
    // Expand entry at the bottom of a popup with hidden commands.
    class CControlExpandButton : public CTKPControlButton {
    public:
        static const int kId = 9150;
        CControlExpandButton();
        CSize GetSize(CDC* dc) override;
        void Draw(CDC* dc) override;
        void OnExecute() override;
    };

    static const TCHAR* const kClassName;
    static const DWORD kWindowStyle = 0x86000100;   // popup, clip siblings and children, 0x100
    static const UINT_PTR kScrollDownTimerId = 5001;
    static const UINT_PTR kScrollUpTimerId = 5002;
    static const UINT_PTR kTearOffTimerId = 5003;
    static const UINT_PTR kExpandTimerId = 5004;
    static const UINT kScrollInterval = 80;
    static const UINT kTearOffInterval = 80;
    static const UINT kExpandDelay = 900;
    static constexpr int kScrollArrowHeight = 16;
    // Animation kinds of the popup's opening.
    enum { kAnimateSystem = 0, kAnimateRandom = 1, kAnimateSlide = 2, kAnimateUnfold = 3, kAnimateFade = 4,
           kAnimateNone = 5 };

    CTKPPopupBar();
    ~CTKPPopupBar() override;

    static CTKPPopupBar* PASCAL CreatePopupBar(CTKPCommandBars* commandBars);

    // ---- CTKPCommandBar overrides ----
    BOOL DestroyWindow() override;
    void DelayRedraw() override;
    BOOL SetTrackingMode(int mode, BOOL selectFirst = TRUE, BOOL keyboard = FALSE) override;
    BOOL SetSelected(int index, int keyboardValue = 0) override;
    BOOL Popup(CTKPControlPopup* control, BOOL selectFirst = FALSE) override;
    BOOL IsVisible() const override;
    void OnRecalcLayout() override;
    CTKPCommandBar* GetParentCommandBar() const override;
    void ExchangeProperties(CTKPPropExchange* exchange) override;
    void DrawCommandBar(CDC* dc, CRect clip) override;
    CRect GetBorders() override;
    int HandleKeyDown(UINT key, LPARAM flags) override;
    void ResetSelection() override;
    void Copy(CTKPCommandBar* source, BOOL recursive = FALSE) override;
    CTKPCommandBar* Clone(BOOL recursive = FALSE) override;
    BOOL ProcessSpecialKey(int code) override;
    void EnsureVisible(CTKPControl* control) override;

    // ---- own virtual operations ----
    virtual CSize CalcLayout(int maxHeight = 32767);
    virtual CRect CalcPopupRect(CSize size);
    virtual void UpdateLocation();
    virtual void AdjustExcludeRect(CRect& rect, BOOL vertical);

    // Opens at a screen point, keeping clear of the rectangle (screen coordinates) when given.
    BOOL Popup(int x, int y, LPCRECT exclude);

    CTKPControlPopup* GetControlPopup() const { return m_pControlPopup; }
    int GetPlacementFlags() const { return m_popupFlags; }
    void SetPlacementFlags(int flags) { m_popupFlags = flags; }
    BOOL IsScrolling() const { return m_bScrolling; }
    int GetFirstVisibleIndex() const { return m_nScrollFirst; }
    int GetLastVisibleIndex() const { return m_nScrollLast; }
    CRect GetScrollUpRect() const { return m_rcScrollUp; }
    CRect GetScrollDownRect() const { return m_rcScrollDown; }
    void EnableTearOff(const CString& caption, UINT id, int width = 400);
    BOOL IsTearOffEnabled() const { return m_bTearOffPopup; }
    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL HasHiddenCommands() const { return m_bShowExpandButton; }
    void ExpandBar();
    void SetShadow(BOOL shadow) { m_bShowShadow = shadow; }
    BOOL HasShadow() const { return m_bShowShadow; }
    void SetNoScroll(BOOL noScroll) { m_bNoScroll = noScroll; }
    void SetContextMenu(BOOL contextMenu) { m_bContextMenu = contextMenu; }
    BOOL IsContextMenu() const { return m_bContextMenu; }
    // A double icon column: check marks in a second column beside the icons.
    void SetDoubleGripper(BOOL doubleGripper) { m_bDoubleGripper = doubleGripper; }
    BOOL IsDoubleGripper() const { return m_bDoubleGripper; }
    // Animation kind for an option value: 0 follows the system menu settings, 1 picks at random
    // (random value modulo 3: 0 fade, 1 unfold, 2 slide), others stand as they are.
    static int AnimationKindFor(int option, BOOL systemAnimation, BOOL systemFade, int randomValue);
    int GetAnimationType() const;
    // The placement flags of a popup that the control opens on its bar (bit 0 far side, bit 1
    // below or above the control rather than beside it), as UpdateLocation finds them.
    static int PlacementFlagsFor(const CTKPControl* control, BOOL rightToLeft);

protected:
    // The horizontal menu bar whose open popup is this menu (with throughSubMenus: the menu this
    // sub-menu hangs from); none otherwise.
    CTKPCommandBar* FindOpeningRowBar(BOOL throughSubMenus) const;
    void RegisterWindowClass() const;
    DWORD GetWindowClassStyle() const;
    // Moves the shown popup from its old to its new rectangle with the paint manager's expansion.
    void AnimateExpansion(const CRect& old, const CRect& rect);
    BOOL CreatePopupWindow();
    void MoveTopmost(const CRect& rect);
    void RecalcHiddenCommands();
    void RefreshShortcuts();
    // Lays the visible window of a scrolling popup out from the first visible index, or so that
    // it ends after the control at endIndex (>= 0).
    void LayoutScrolling(int clientHeight, int endIndex);
    void ScrollBy(int step);
    bool WillAnimate(int kind) const;
    // Shows the popup with the animation (or at once), starting from the screen under it.
    void AnimatePopup(int kind, CBitmap* backdrop);
    static void CaptureScreen(const CRect& rect, CBitmap& bitmap);
    void UpdateShadows();
    void TrackTearOff();
    CTKPCommandBar* FindOrCreateTearOffBar();
    static bool IsVerticalParent(const CTKPCommandBar* parent);
    static BOOL IsRightToLeftWindow(HWND window);
    void DrawScrollArrow(CDC* dc, CRect rect, BOOL up);
    CSize CalcPopupLayout(CDC* dc, int maxHeight);

    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg BOOL OnNcActivate(BOOL active);
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CPoint m_ptPopup = CPoint(0, 0);
    CRect m_rcExclude = CRect(0, 0, 0, 0);
    CTKPControlPopup* m_pControlPopup = nullptr;
    int m_popupFlags = 0;
    BOOL m_bDynamicLayout = FALSE;
    CRect m_rcPopupToolBarBorders = CRect(2, 4, 2, 4);
    BOOL m_bTearOffPopup = FALSE;
    CString m_strTearOffCaption;
    UINT m_nTearOffID = 0;
    int m_nTearOffWidth = 0;
    CRect m_rcTearOffGripper = CRect(0, 0, 0, 0);
    BOOL m_bTearOffSelected = FALSE;
    UINT_PTR m_nTearOffTimer = 0;
    BOOL m_bExpanded = FALSE;
    BOOL m_bShowExpandButton = FALSE;
    BOOL m_bScrolling = FALSE;
    int m_nScrollFirst = 0;
    int m_nScrollLast = 0;
    CRect m_rcScrollUp = CRect(0, 0, 0, 0);
    CRect m_rcScrollDown = CRect(0, 0, 0, 0);
    UINT_PTR m_nScrollTimer = 0;
    BOOL m_bShowShadow = TRUE;
    int m_nPopupNesting = 0;
    BOOL m_bExpanding = FALSE;
    CString m_strPopupTitle;
    BOOL m_bNoScroll = FALSE;
    BOOL m_bContextMenu = FALSE;
    // Kept with the saved state (a look may draw a double gripper).
    BOOL m_bDoubleGripper = FALSE;
    CControlExpandButton* m_pExpandButton = nullptr;
};
