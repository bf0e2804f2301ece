#pragma once
#include "Framework.h"
#include "CMap.h"
#include "CTKPAccessible.h"

class CTKPCommandBar;
class CTKPCommandBars;
class CTKPControls;
class CTKPControlAction;
class CTKPImageManager;
class CTKPImageManagerIcon;
class CTKPPaintManager;
class CTKPPropExchange;

// Control types, as the collection's factory numbers them.
enum TKPControlType {
    tkpControlError = 0,
    tkpControlButton = 1,
    tkpControlPopup = 2,
    tkpControlButtonPopup = 3,
    tkpControlSplitButtonPopup = 4,
    tkpControlComboBox = 5,
    tkpControlEdit = 6,
    tkpControlCustom = 7,
    tkpControlLabel = 8,
    tkpControlCheckBox = 9,
    tkpControlGallery = 10,
    tkpControlRadioButton = 11
};

// Button styles (the effective style resolves 0 through the fallbacks).
enum TKPButtonStyle {
    tkpButtonAutomatic = 0,
    tkpButtonCaption = 1,
    tkpButtonIcon = 2,
    tkpButtonIconAndCaption = 3,
    tkpButtonIconAboveCaption = 4
};

// Hide flags: a control is hidden while a bit outside the caller's mask is set.
enum TKPControlHideFlags {
    tkpHideGeneric = 0x01,     // SetVisible(FALSE)
    tkpHideWrap = 0x02,        // layout: did not fit into the bar's length
    tkpHidePopup = 0x08,       // popup layout
    tkpHideExpand = 0x20,      // rarely used
    tkpHideDocTemplate = 0x40  // not for the active document template
};

// Control flags.
enum TKPControlFlags {
    tkpFlagRightAlign = 0x01,
    tkpFlagSkipFocus = 0x02,
    tkpFlagPopupRightAlign = 0x04, // its popup opens aligned to its right edge
    tkpFlagManualUpdate = 0x08,
    tkpFlagNoMovable = 0x10,
    tkpFlagControlStretched = 0x20,
    tkpFlagWrapRow = 0x80
};

// Selection values: 1 by the mouse, 2 and above by the keyboard.
enum { tkpSelectedNone = 0, tkpSelectedMouse = 1, tkpSelectedKeyboard = 2 };

// Messages a control sends to its owner window.
enum : UINT {
    TKP_CBN_NOTIFY = 0x2862,          // command notification record
    TKP_CBN_CREATECONTROL = 0x285E,   // before a control is made from a menu item
    TKP_CBN_CONTROLCREATED = 0x285F,  // after it was inserted
    TKP_CBN_CREATEBAR = 0x2861        // before a popup bar (or toolbar) is made
};

// Notification code of an execution (TKP_CBN_NOTIFY).
enum { tkpNotifyExecute = 100 };

// Record of TKP_CBN_NOTIFY.
struct TKPNMCONTROL {
    NMHDR hdr;
    class CTKPControl* pControl;
};

// Record of TKP_CBN_CREATECONTROL / TKP_CBN_CONTROLCREATED.
struct TKPCREATECONTROLSTRUCT {
    int nId;
    class CTKPControl* pControl;
    CTKPCommandBar* pCommandBar;
    HMENU hMenu;
    int nIndex;
    CString strCaption;
    int controlType;
    int buttonStyle;
};

// Record of TKP_CBN_CREATEBAR.
struct TKPCREATEBARSTRUCT {
    CTKPCommandBar* pCommandBar;  // out: the bar to use, or none; for a new toolbar the bar itself
    BOOL bPopup;                  // 1 for a popup bar
    int nPosition;
    CString strTitle;
    UINT nBarId;                  // the command id of the opening control, or the toolbar's id
};

// CTKPControl: one item of a command bar (button, menu entry, popup title, combo box and so on).
// The control kinds derive from it and override the virtual operations below; the order of the
// virtuals is part of the contract with those kinds. A control is reference counted: it is made
// with one reference, which the collection holding it owns. Its parent bar and owning collection
// are not owned; its action (if any) is owned by the command bars' action collection and the
// control only follows it. Works without a parent bar and without command bars (every lookup
// falls back: bar -> command bars -> process-wide). User-interface thread only.
class CTKPControl : public CCmdTarget, public CTKPAccessible {
    DECLARE_DYNCREATE(CTKPControl)
public:
    // Resource id -> TRUE: the document templates a control is assigned to or excluded from.
    class CDocTemplateMap : public CMap<UINT, UINT, BOOL, BOOL> {
    public:
        CDocTemplateMap() { InitHashTable(kBuckets); }
        void Copy(const CDocTemplateMap& other);
        BOOL IsEqual(const CDocTemplateMap& other) const;
        static const UINT kBuckets = 10;
    };

    CTKPControl();
    ~CTKPControl() override;

    // --- virtual operations (fixed order) ---
    virtual CString GetCaption() const;
    virtual CString GetDescription() const;
    virtual CString GetTooltip() const;
    virtual void SetBeginGroup(BOOL beginGroup);
    virtual void SetEnabled(BOOL enabled);
    virtual int GetSelected() const { return m_nSelected; }
    virtual void SetFocused(BOOL focused);             // controls hosting an input field
    virtual BOOL IsFocused() const { return FALSE; }   // takes keyboard input while selected
    virtual int GetPressed() const { return m_nPressed; }
    virtual void SetRect(CRect rect) { m_rcControl = rect; }
    virtual BOOL IsVisible(DWORD skipHideFlags = 0) const;
    virtual BOOL IsCaptionVisible() const;
    // Whether the control (or a rectangle of a bar) lies on a ribbon caption drawn on glass.
    BOOL IsOnDwmCaption() const;
    static BOOL IsRectOnDwmCaption(const CTKPCommandBar* bar, const CRect& rect);
    virtual BOOL IsEqual(CTKPControl* other) const;
    virtual CTKPCommandBar* GetCommandBar() const { return nullptr; }
    virtual BOOL IsWindowHosted() const { return FALSE; }  // edit, combo and custom controls
    virtual void SetHideFlags(DWORD hideFlags) { m_dwHideFlags = hideFlags; }
    virtual void OnExecute();
    virtual CSize GetSize(CDC* dc);
    virtual void Draw(CDC* dc);
    virtual void OnCalcDynamicSize(DWORD layoutFlags);
    virtual CTKPImageManagerIcon* GetImage(int width = 16) const;
    virtual void ExchangeProperties(CTKPPropExchange* px);
    virtual BOOL OnUnderlineActivate();
    virtual BOOL IsPopupOpen() const { return FALSE; }
    virtual void SetAction(CTKPControlAction* action);
    virtual void OnRemoved();
    // Saved widths, heights and margins lie in 0..kMaxSavedLength; a state that says otherwise is
    // damaged (the layout sums them).
    static const int kMaxSavedLength = 32767;
    static void RequireSavedLength(int length);
    virtual void SetWidth(int width);
    virtual void SetHeight(int height);
    virtual CSize GetButtonSize() const;
    virtual CSize GetIconSize() const;
    virtual BOOL OnSetFocus() { return FALSE; }
    // 0 not handled; 1 or 2 end the bar's key handling with that answer.
    virtual int OnHookKeyDown(UINT key, LPARAM flags);
    virtual BOOL OnHookMouseWheel(UINT flags, short delta, CPoint point);
    virtual void SetParent(CTKPCommandBar* parent) { m_pParent = parent; }
    virtual void Copy(CTKPControl* source, BOOL recursive = FALSE);
    virtual BOOL OnSetPopup(BOOL open);
    virtual void OnClick(BOOL keyboard = FALSE, CPoint point = CPoint(0, 0));
    virtual void OnLButtonUp(CPoint point);
    virtual BOOL OnRButtonDown(CPoint point);
    virtual void OnRButtonUp(CPoint point);
    virtual BOOL OnLButtonDblClk(CPoint point);
    virtual void OnMouseMove(CPoint point);
    virtual void OnMouseHover();
    virtual void SetSelected(int selected);
    virtual void OnCustomizeMouseDown(CPoint point);
    virtual void OnCustomizeResize(CPoint point);
    virtual void OnCustomizeDragOver(CTKPControl* source, CPoint point, DROPEFFECT& effect);
    virtual BOOL IsCustomizeDragOverAvail(CTKPCommandBar* bar, CPoint point, DROPEFFECT& effect);
    virtual BOOL IsCustomizeResizeAllow() const { return FALSE; }
    virtual int GetCustomizeMinWidth() const { return 0; }
    virtual void OnIdleUpdate();
    virtual void ClearAction() { SetAction(nullptr); }
    virtual BOOL IsCustomizable() const;
    virtual void RestoreChildBars(CTKPCommandBars* commandBars);  // re-link popups after loading bars
    virtual void OnStateLoaded();                                // saved-state hook
    virtual void OnActionChanged(int property);
    virtual void OnActionChanging(int property);
    virtual CTKPControl* Clone(BOOL recursive = FALSE);
    // The tip of the part of the control under the point (bar client coordinates): its
    // rectangle and text; answers the tool id.
    virtual int GetToolTipAt(CPoint point, CRect& rect, CString& text) const;
    // The mouse left the bar while the control is selected; answers whether the bar may clear
    // the selection.
    virtual BOOL OnMouseLeave() { return TRUE; }
    // The system colours, fonts or settings changed (the command bars' refresh); kinds that
    // hold resources of the paint manager take them again.
    virtual void OnThemeChanged() {}

    // --- non-virtual operations ---
    void SetCaption(LPCWSTR caption);
    void LoadCaption(UINT stringId);
    void SetID(int id);
    int GetID() const { return m_nId; }
    void SetPrompt(LPCWSTR prompt);
    void SetVisible(BOOL visible);
    void SetFlags(DWORD flags) { m_dwFlags = flags; }
    DWORD GetFlags() const { return m_dwFlags; }
    DWORD GetHideFlags() const { return m_dwHideFlags; }
    void SetDefaultItem(BOOL defaultItem) { m_bDefaultItem = defaultItem; }
    BOOL IsDefaultItem() const { return m_bDefaultItem; }
    void SetChanged();
    void RedrawParent(BOOL animate = TRUE);
    CTKPImageManager* GetImageManager() const;
    CTKPPaintManager* GetPaintManager() const;
    // TRUE when the owner handled the notification.
    BOOL NotifySite(UINT code);
    BOOL NotifySiteEx(UINT code, TKPNMCONTROL* record);
    void ResetCustomization();
    int GetEffectiveStyle() const;
    int GetChecked() const;
    void SetChecked(int checked);
    int GetEnabledState() const { return m_nEnabled; }   // the raw value (-1 follows the action)
    BOOL GetEnabled() const;                              // resolved through the action
    int GetCheckedState() const { return m_nChecked; }

    // Simple accessors.
    int GetType() const { return m_controlType; }
    void SetType(int type) { m_controlType = type; }
    int GetIndex() const { return m_nIndex; }
    int GetTag() const { return m_nTag; }
    void SetTag(int tag) { m_nTag = tag; }
    int GetIconId() const;
    void SetIconId(int iconId) { m_nIconId = iconId; }
    int GetHelpId() const { return m_nHelpId; }
    void SetHelpId(int helpId) { m_nHelpId = helpId; }
    int GetCustomIconId() const { return m_nCustomIconId; }
    void SetCustomIconId(int id) { m_nCustomIconId = id; }
    BOOL GetBeginGroup() const { return m_bBeginGroup; }
    BOOL GetWrap() const { return m_bWrap; }
    void SetWrap(BOOL wrap) { m_bWrap = wrap; }
    BOOL IsTemporary() const { return m_bTemporary; }
    void SetTemporary(BOOL temporary) { m_bTemporary = temporary; }
    CRect GetRect() const { return m_rcControl; }
    CRect GetRowRect() const { return m_rcRow; }
    void SetRowRect(CRect rect) { m_rcRow = rect; }
    void SetPressed(int pressed) { m_nPressed = pressed; }
    CString GetCaptionRaw() const { return m_strCaption; }
    CString GetCustomCaption() const { return m_strCustomCaption; }
    void SetCustomCaption(LPCWSTR caption);
    CString GetShortcutText() const;  // explicit text, else the caption's, else the action's
    void SetShortcutText(LPCWSTR text) { m_strShortcutText = text; }
    CString GetCaptionShortcutText() const { return m_strShortcutTextAuto; }
    void SetTooltip(LPCWSTR text) { m_strTooltipText = text; }
    void SetDescription(LPCWSTR text) { m_strDescriptionText = text; }
    CString GetParameter() const { return m_strParameter; }
    void SetParameter(LPCWSTR text) { m_strParameter = text; }
    CString GetCategory() const { return m_strCategory; }
    void SetCategory(LPCWSTR text) { m_strCategory = text; }
    CTKPControls* GetControls() const { return m_pControls; }
    void SetControls(CTKPControls* controls) { m_pControls = controls; }
    void SetIndex(int index) { m_nIndex = index; }
    CTKPCommandBar* GetParent() const { return m_pParent; }
    CTKPCommandBars* GetCommandBars() const;
    CTKPControlAction* GetAction() const { return m_pAction; }
    int GetStyle() const { return m_buttonStyle; }
    void SetStyle(int style);
    int GetCustomStyle() const { return m_buttonCustomStyle; }
    void SetCustomStyle(int style) { m_buttonCustomStyle = style; }
    void SetFallbackStyle(int style) { m_buttonFallbackStyle = style; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetExpanded() const { return m_nExpanded; }
    void SetExpanded(int expanded);
    BOOL GetCloseSubMenuOnClick() const { return m_bCloseSubMenuOnClick; }
    void SetCloseSubMenuOnClick(BOOL close) { m_bCloseSubMenuOnClick = close; }
    int GetExecuteOnPressInterval() const { return m_nExecuteOnPressInterval; }
    void SetExecuteOnPressInterval(int interval) { m_nExecuteOnPressInterval = interval; }
    CDocTemplateMap& GetDocTemplatesAssigned() { return m_mapDocTemplatesAssigned; }
    CDocTemplateMap& GetDocTemplatesExcluded() { return m_mapDocTemplatesExcluded; }
    // The window that receives the control's commands: the first explicit owner up the bar
    // chain, else the site window; none without a bar.
    CWnd* GetOwnerWindow() const;
    // The command id with the "text after a tab" of a submenu caption; 0 when there is none.
    static int ParseSubmenuCommandId(const CString& text, CString* caption);

    // Ids that never get an action.
    static BOOL IsActionIdAllowed(int id);

    static const int kMaxCommandId = 0x0FFFFFFE;
    static const UINT kPressRepeatTimerId = 4269;
    static const UINT kResizeCursorId = 9972;
    // Customise mode: whether the point (bar client coordinates) lies within 3 pixels of the
    // left or right edge of a control that may be resized, and the resize cursor shown there.
    BOOL IsOnCustomizeResizeEdge(CPoint point) const;
    void UpdateCustomizeResizeCursor(CPoint point);
    // The highest custom icon id a saved state may name.
    static const int kMaxCustomIconId = 0x0FFFFFFE;
    static const int kCaptionProperty = 3;

protected:
    // Saved state: the loaded type and custom icon id are checked; the custom icon's own section.
    void CheckLoadedIdentity(int type);
    void ExchangeCustomIcon(CTKPPropExchange* px);
    // The routing of NotifySiteEx when TKP_CBN_NOTIFY was not handled.
    BOOL RouteNotify(CWnd* owner, UINT code, TKPNMCONTROL* record);
    void MarkLayoutChanged();
    // The customise resize loop: the new width, or -1 when cancelled.
    int TrackCustomizeResize(BOOL leftEdge);
    void RemoveAfterDrag(CTKPCommandBars* commandBars);
    // Accessibility.
    CCmdTarget* GetAccessibleTarget() override { return this; }
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accHitTest(long left, long top, VARIANT* child) override;
    HRESULT accSelect(long flags, VARIANT child) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

public:
    // Accessibility helpers, readable without COM.
    CString GetAccessibleName() const;
    long GetAccessibleRole() const;
    long GetAccessibleState() const;
    // The control's rectangle in screen coordinates (empty without a bar window).
    CRect GetScreenRect() const;

protected:
    int m_nTag = 0;
    int m_nIndex = 0;
    int m_nId = 0;
    int m_nIconId = 0;
    int m_nHelpId = 0;
    int m_nCustomIconId = 0;
    BOOL m_bWrap = FALSE;
    BOOL m_bBeginGroup = FALSE;
    int m_nEnabled = 1;
    int m_nChecked = 0;
    int m_nSelected = 0;
    int m_nPressed = 0;
    BOOL m_bTemporary = FALSE;
    CRect m_rcRow;
    CRect m_rcControl;
    DWORD m_dwHideFlags = 0;
    DWORD m_dwFlags = 0;
    CString m_strCaption;
    CString m_strCustomCaption;
    CString m_strShortcutText;
    CString m_strShortcutTextAuto;
    CString m_strTooltipText;
    CString m_strDescriptionText;
    CString m_strParameter;
    CTKPControls* m_pControls = nullptr;
    int m_controlType = 0;
    CTKPCommandBar* m_pParent = nullptr;
    int m_nExpanded = 0;
    CString m_strCategory;
    BOOL m_bDefaultItem = FALSE;
    CDocTemplateMap m_mapDocTemplatesAssigned;
    CDocTemplateMap m_mapDocTemplatesExcluded;
    int m_buttonStyle = 0;
    int m_buttonCustomStyle = -1;
    int m_buttonFallbackStyle = 0;
    BOOL m_bCloseSubMenuOnClick = TRUE;
    CTKPControlAction* m_pAction = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nExecuteOnPressInterval = 0;

    friend class CTKPControls;
    friend class CTKPControlAction;
    friend class CTKPCommandBarCmdUI;
};
