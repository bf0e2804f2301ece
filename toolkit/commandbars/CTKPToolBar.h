#pragma once
#include "CTKPCommandBar.h"
#include "CTKPControlButton.h"
#include "CTKPControlPopup.h"
#include "CTKPToolBarInfo.h"
#include "CTKPToolBarResourceTarget.h"
#include <vector>

class CTKPDockBar;
class CTKPDockContext;

// The header of a toolbar resource (type 241) and its item ids, read within the resource's size.
struct TKPToolBarResource {
    WORD version = 0;
    WORD width = 0;
    WORD height = 0;
    std::vector<UINT> ids;
};

// CTKPToolBar: the dockable toolbar of the command bars: it lives in a dock bar, floats in its
// own window, or shows inside a popup. Controls that do not fit hide behind the expand button
// (which costs 11 pixels of length); a floating bar gets a close button. Owns its dock context.
// The flags word says where it may dock (0x01 top, 0x02 bottom, 0x04 left, 0x08 right), whether
// it may float (0x10), hide controls that do not fit (0x20) or takes a whole row (0x40).
// User-interface thread only.
class CTKPToolBar : public CTKPCommandBar, public CTKPToolBarResourceTarget {
    DECLARE_DYNCREATE(CTKPToolBar)
public:
    typedef CTKPToolBarInfo CToolBarInfo;

    // The chevron at the end of the bar: its popup shows the controls that did not fit and the
    // add-or-remove-buttons list.
    class CControlButtonExpand : public CTKPControlPopup {
    public:
        CControlButtonExpand();
        BOOL OnSetPopup(BOOL open) override;
    };
    // The close button of a floating bar: the "Marlett" cross; executing it hides the bar.
    class CControlButtonHide : public CTKPControlButton {
    public:
        void Draw(CDC* dc) override;
        void OnExecute() override;
    };
    // An entry of the add-or-remove-buttons list: a check entry showing or hiding one control of
    // the bar (id 0), or the last entry that resets the bar (kIdResetEntry).
    class CControlButtonCustomize : public CTKPControlButton {
    public:
        ~CControlButtonCustomize() override;
        void SetTarget(CTKPToolBar* bar, CTKPControl* control);
        CTKPControl* GetTarget() const { return m_pTarget; }
        void OnExecute() override;

    private:
        CTKPToolBar* m_pBar = nullptr;
        CTKPControl* m_pTarget = nullptr;
    };

    CTKPToolBar();
    ~CTKPToolBar() override;

    BOOL LoadToolBar(UINT resourceId, BOOL loadImages = TRUE) override;
    void SetVisible(BOOL show) override;
    BOOL IsVisible() const override { return m_bVisible; }
    BOOL IsDockingAllowed(int position) override;
    void OnRecalcLayout() override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    CSize CalcDockingLayout(int length, DWORD mode, int width = 0) override;
    void Copy(CTKPCommandBar* source, BOOL recursive = FALSE) override;
    CTKPCommandBar* Clone(BOOL recursive = FALSE) override;
    void ExchangeProperties(CTKPPropExchange* exchange) override;
    void DestroyBar() override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* toolInfo) const override;
    // A toolbar hosted in a window of its own (a dialog) passes Tab on to its parent's tab order.
    int HandleKeyDown(UINT key, LPARAM flags) override;
    // Hosted directly in a window: neither in command bars nor in a dock bar, so it cannot dock.
    BOOL IsHostedInWindow() const { return GetCommandBars() == nullptr && m_pDockBar == nullptr; }
    // The tip the bar shows for a control: its tool tip, with " (shortcut)" when the options
    // ask for shortcuts in tips and the control has one.
    CString TipFor(CTKPControl* control) const;

    virtual BOOL Reset(BOOL confirm);
    virtual BOOL Create(CWnd* site, BOOL floating);
    virtual BOOL IsCustomized();
    // A free resize by the dock context (bars that size freely, IsSizable): by default the window
    // takes the rectangle (screen coordinates).
    virtual void Resize(CRect rect, int hitCode);

    // Fills the add-or-remove-buttons list: one check entry per control the user may show or
    // hide, in the order of the initial controls merged with the current ones (an initial control
    // the user removed comes back hidden), then a separated reset entry.
    void FillButtonList(CTKPControls* list);
    // Fills the expand button's popup: the controls that did not fit, then the
    // add-or-remove-buttons sub-menu when the options offer it or customising is available.
    void FillExpandPopup(CTKPCommandBar* popup);

    BOOL SetButtons(const UINT* ids, int count);
    BOOL LoadToolBarResource(UINT id) override { return LoadToolBar(id, TRUE); }
    CTKPDockBar* GetDockBar() const { return m_pDockBar; }
    void SetDockBar(CTKPDockBar* dockBar) { m_pDockBar = dockBar; }
    CTKPDockContext* GetDockContext() const { return m_pDockContext; }
    BOOL IsFloating() const { return GetPosition() == kPositionFloating; }
    void SetTemporary(BOOL temporary) { m_bTemporary = temporary; }
    BOOL IsTemporary() const { return m_bTemporary; }
    void SetCloseable(BOOL closeable) { m_bShowCloseButton = closeable; }
    BOOL IsCloseable() const { return m_bShowCloseButton; }
    // Toolbars of the application (reset allowed) against toolbars the user made (rename, delete).
    void SetBuiltIn(BOOL builtIn) { m_bBuiltIn = builtIn; }
    BOOL IsBuiltIn() const { return m_bBuiltIn; }
    // Whether the customize sheet lists the toolbar.
    void SetCustomizeDialogPresent(BOOL present) { m_bCustomizeDialogPresent = present; }
    BOOL IsCustomizeDialogPresent() const { return m_bCustomizeDialogPresent; }
    void SetShowExpandButton(BOOL show) { m_bShowExpandButton = show; }
    // Whether the last committed layout hid controls behind the expand button.
    BOOL HasHiddenControls() const;
    CTKPControl* GetExpandButton() const;

    // The resource's header and ids; FALSE when the size cannot hold what the header claims.
    static BOOL ParseToolBarResource(const BYTE* data, DWORD size, TKPToolBarResource& resource);

    static const TCHAR* const kClassName;
    static const DWORD kDefaultFlags = 0x3F;
    static const DWORD kFlagDockTop = 0x01, kFlagDockBottom = 0x02, kFlagDockLeft = 0x04, kFlagDockRight = 0x08;
    static const DWORD kFlagFloat = 0x10, kFlagHideWrap = 0x20, kFlagStretch = 0x40;
    // Docked, the bar fills the room between its neighbours in the row.
    static const DWORD kFlagFill = 0x100000;
    static const int kExpandButtonLength = 11;
    static const UINT kIdExpandButton = 9148;
    static const UINT kIdHideButton = 9149;
    static const UINT kIdAddRemoveList = 9122;
    static const UINT kIdResetEntry = 9123;
    static const DWORD kHideByUser = 0x10;
    static const int kFloatEdge = 3;
    static const UINT kResourceType = 241;

protected:
    // Asks whether to reset the bar (string 9173 with the bar's title, OK and Cancel); TRUE on OK.
    BOOL ConfirmReset() const;
    void RegisterWindowClass() const;
    CTKPControl* EnsureNestedButton(UINT id, int type);
    // Lays the controls out in menu rows (a popup-type bar floating) inside the borders.
    CSize LayoutAsMenu(CRect borders);
    static BOOL IsFocusInMiniFrame();
    CSize LayoutControls(int length, DWORD mode, CRect borders);
    BOOL IsOverGripper(CPoint point) const;

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    // The option that keeps the chevron shown; a bar without command bars takes the given answer.
    BOOL IsExpandButtonAlways(BOOL withoutCommandBars) const;
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    afx_msg BOOL OnNcActivate(BOOL active);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT createStruct);
    BOOL IsTopParentActive() const;
    DECLARE_MESSAGE_MAP()

    CTKPDockBar* m_pDockBar = nullptr;
    CTKPDockContext* m_pDockContext = nullptr;
    BOOL m_bResetAllowed = TRUE;
    BOOL m_bTemporary = FALSE;
    BOOL m_bShowCloseButton = TRUE;
    BOOL m_bShowExpandButton = TRUE;
    BOOL m_bVisible = TRUE;
    BOOL m_bBuiltIn = TRUE;
    BOOL m_bCustomizeDialogPresent = TRUE;
    BOOL m_bInRecalcLayout = FALSE;
    std::vector<UINT> m_initialIds;
};
