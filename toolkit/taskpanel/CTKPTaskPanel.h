#pragma once
#include "Framework.h"
#include "COleDropTarget.h"
#include "CTKPAccessible.h"
#include "TKPTaskPanelDefs.h"
#include <vector>
#include "CTKPTaskPanelScrollButton.h"

class CTKPTaskPanelItem;
class CTKPTaskPanelGroup;
class CTKPTaskPanelGroupItem;
class CTKPTaskPanelItems;
class CTKPTaskPanelGroups;
class CTKPTaskPanelPaintManager;
class CTKPImageManager;
class CTKPToolTipContext;
class CTKPPropExchange;

// CTKPTaskPanel: a child window showing a vertical stack of collapsible groups of links, texts
// and hosted windows. It lays out and animates the groups, scrolls, hot-tracks and focuses items,
// handles keyboard and mouse, drags items and groups, accepts drops, serves tooltips and
// accessibility, and reports to its owner with TKPWM_TASKPANEL_NOTIFY. Drawing and metrics come
// from the installed paint manager. Hot, focused and active items are referenced; pressed item,
// drag source and drop target are plain pointers that OnItemRemoved clears, so an owner may remove
// items from inside any notification. User-interface thread only; the drag, group-drag and
// scroll-button loops run nested message loops on it.
class CTKPTaskPanel : public CWnd, public CTKPAccessible {
    DECLARE_DYNAMIC(CTKPTaskPanel)
public:
    class CPanelDropTarget : public COleDropTarget {
    public:
        explicit CPanelDropTarget(CTKPTaskPanel* panel) : m_pPanel(panel) {}
        DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
        DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                            CPoint point) override;
        void OnDragLeave(CWnd* wnd) override;

    private:
        CTKPTaskPanel* m_pPanel;
    };

    static constexpr UINT kAnimationTimer = 200;
    static constexpr UINT kScrollTimer = 202;
    static constexpr UINT kAutoExpandTimer = 203;
    static constexpr int kAnimationSteps = 10;
    static constexpr int kDragThreshold = 4; // a press that moves more (|dx| + |dy|) starts a drag

    CTKPTaskPanel();
    ~CTKPTaskPanel() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // ---- virtual operations added by the panel, in slot order ----
    virtual void NotifyItemClick(CTKPTaskPanelItem* item);
    virtual LRESULT NotifyGroupExpanding(CTKPTaskPanelGroup* group, BOOL expand);
    virtual void DrawPanel(CDC* dc, CRect rect);
    virtual LRESULT NotifyOwner(WPARAM code, LPARAM lParam);
    virtual void StartItemDrag(CTKPTaskPanelGroupItem* item);
    virtual void StartGroupDrag(CTKPTaskPanelGroup* group);
    virtual void RenameItem(CTKPTaskPanelItem* item, LPCWSTR text);
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
    virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT effect);
    virtual void OnItemRemoved(CTKPTaskPanelItem* item);
    virtual void UpdateScrollBar();
    virtual void OnClientHeightChanged() {}

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* toolInfo) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // ---- groups ----
    CTKPTaskPanelGroup* AddPanelGroup(UINT id, int iconIndex = -1);
    int GetGroupCount() const;
    CTKPTaskPanelGroup* GetAt(int index) const;
    CTKPTaskPanelGroups* GetGroups() const { return m_pGroups; }

    // ---- look ----
    void SetPanelPaintManager(CTKPTaskPanelPaintManager* manager);
    void SetTheme(int theme);
    int GetCurrentTheme() const { return m_nTheme; }
    CTKPTaskPanelPaintManager* GetPaintManager() const { return m_pPaintManager; }
    // The theme a theme id stands for (unknown ids give the Explorer theme); the caller owns it.
    static CTKPTaskPanelPaintManager* CreateTheme(int theme);
    void SetAnimation(int mode);
    int GetAnimation() const { return m_nAnimation; }
    BOOL IsAnimationEnabled() const { return m_bAnimation; }
    void SetImageManager(CTKPImageManager* manager);
    CTKPImageManager* GetImageManager() const;
    CTKPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }

    // ---- layout ----
    void SetLockRedraw(BOOL lock);
    BOOL IsLocked() const { return m_nLockRedraw > 0; }
    void RepositionPanel(BOOL animate = TRUE);
    void Reposition(BOOL animate = TRUE) { RepositionPanel(animate); }
    int GetContentHeight() const { return m_nClientHeight; }
    int GetScrollOffset() const;
    void SetScrollOffset(int offset);
    BOOL IsScrollBarShown() const { return m_bScrollVisible; }
    void SetMargins(long left, long top, long right, long bottom) { m_rcMargins.SetRect(left, top, right, bottom); }
    CRect GetMargins() const { return m_rcMargins; }
    void SetGroupSpacing(int spacing) { m_nGroupSpacing = spacing; }
    int GetGroupSpacing() const { return m_nGroupSpacing; }
    void SetItemIconSize(CSize size) { m_szItemIcon = size; }
    CSize GetItemIconSize() const { return m_szItemIcon; }
    void SetGroupIconSize(CSize size) { m_szGroupIcon = size; }
    CSize GetGroupIconSize() const { return m_szGroupIcon; }
    void SetMultiColumn(BOOL multiColumn) { m_bMultiColumn = multiColumn; }
    BOOL IsMultiColumn() const { return m_bMultiColumn; }
    void SetColumnWidth(int width) { m_nColumnWidth = width; }
    int GetColumnWidth() const { return m_nColumnWidth; }
    void SetMinimumGroupClientHeight(int height) { m_nMinClientHeight = height; }
    int GetMinimumGroupClientHeight() const { return m_nMinClientHeight; }

    // ---- behaviour ----
    void SetBehaviour(int behaviour);
    int GetBehaviour() const { return m_nBehaviour; }
    void SetHotTrackStyle(int style)
    {
        m_nHotTrackStyle = style;
        Invalidate(FALSE);
    }
    int GetHotTrackStyle() const;
    // The layout of groups that have none of their own.
    int GetDefaultItemLayout() const
    {
        return m_nBehaviour == tkpBehaviourList ? tkpItemLayoutImagesWithTextBelow : tkpItemLayoutImagesWithText;
    }
    CTKPTaskPanelGroup* GetActiveGroup() const { return m_pActiveGroup; }
    void AllowDrag(int permission) { m_nAllowDrag = permission; }
    int GetAllowDrag() const { return m_nAllowDrag; }
    void AllowDrop(BOOL allow) { m_bAcceptDrop = allow; }
    BOOL IsAllowDrop() const { return m_bAcceptDrop; }
    void SetExternalDropMode(BOOL external) { m_bExternalDropMode = external; }
    void SetExpandable(BOOL expandable) { m_bExpandable = expandable; }
    BOOL IsExpandable() const { return m_bExpandable; }
    void SetAcceptFocus(BOOL accept) { m_bAcceptFocus = accept; }
    BOOL IsAcceptFocus() const { return m_bAcceptFocus; }
    void SetSelectItemOnFocus(BOOL select) { m_bSelectItemOnFocus = select; }
    BOOL IsSelectItemOnFocus() const { return m_bSelectItemOnFocus; }
    void SetSingleSelection(BOOL single) { m_bSingleSelection = single; }
    BOOL IsSingleSelection() const { return m_bSingleSelection; }

    // ---- items ----
    void SetFocusedItem(CTKPTaskPanelItem* item, BOOL drawFocusRect = FALSE);
    CTKPTaskPanelItem* GetFocusedItem() const { return m_pItemFocused; }
    void SetHotItem(CTKPTaskPanelItem* item);
    CTKPTaskPanelItem* GetHotItem() const { return m_pItemHot; }
    CTKPTaskPanelItem* GetPressedItem() const { return m_pItemPressed; }
    CTKPTaskPanelItem* GetDragSource() const { return m_pItemDragging; }
    CTKPTaskPanelItem* GetDropTarget() const { return m_pItemDragOver; }
    void EnsureVisible(CTKPTaskPanelItem* item);
    // The item under a client point; captionOnly: a client hit that finds no item answers nothing.
    CTKPTaskPanelItem* HitTestItem(CPoint point, BOOL captionOnly = FALSE) const;
    BOOL HasFocusCues() const;
    BOOL IsDrawFocusRect() const { return m_bDrawFocusRect; }
    // The item that follows (or precedes) item among the focusable ones, in panel order.
    CTKPTaskPanelItem* GetNextFocusableItem(CTKPTaskPanelItem* item, BOOL forward) const;
    // Every group and item in panel order (a group, then its items).
    void CollectItems(std::vector<CTKPTaskPanelItem*>& items) const;

    // ---- scroll buttons ----
    CTKPTaskPanelScrollButton* GetScrollButton(BOOL up) const { return up ? m_pScrollButtonUp : m_pScrollButtonDown; }
    void UpdateScrollButtons();

    // ---- persistence ----
    void DoPropExchange(CTKPPropExchange* px);

    // ---- accessibility ----
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accHitTest(long left, long top, VARIANT* child) override;
    CCmdTarget* GetAccessibleTarget() override { return this; }
    CTKPTaskPanelItem* GetAccessibleItem(long childId) const;

    // Copy and read back of one item in the "TaskPanelGroupItem" clipboard form.
    static CLIPFORMAT GetClipboardFormat();
    static HGLOBAL CopyItemToGlobal(CTKPTaskPanelItem* item);
    // Nothing (null) for missing, damaged or foreign data; the caller releases the item.
    static CTKPTaskPanelItem* CreateItemFromGlobal(HGLOBAL data, CTKPTaskPanel* panel);

    // Answers whether a command-bar menu or popup of this thread is open (the command bars
    // register their tracked bars with the thread's mouse manager); the panel then ignores the
    // mouse and shows no tips.
    static BOOL IsMenuTracking();

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnCaptureChanged(CWnd* wnd);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    friend class CTKPTaskPanelItems;
    void DrawContent(CDC* dc);
    LRESULT AskExpanding(CTKPTaskPanelGroup* group, BOOL expand);
    void AnimateGroups(int step);
    void PlaceHostedWindows();
    // Marks the vertical bar for the next paint of the frame.
    void InvalidateScrollBar();
    BOOL ScrollTo(int position);
    void ScrollButtonLoop(CTKPTaskPanelScrollButton* button);
    BOOL HandleKey(UINT key);
    CTKPTaskPanelItem* GetNavigationTarget(UINT key, BOOL control) const;
    void ActivateItem(CTKPTaskPanelItem* item);
    void MoveFocusOutOfPanel(BOOL forward);
    CTKPTaskPanelScrollButton* ScrollButtonAt(CPoint point) const;
    void PlaceScrollButton(CTKPTaskPanelScrollButton* button, const CRect& caption);
    void CheckOleDragData(COleDataObject* data, DROPEFFECT& effects) const;
    DROPEFFECT FilterEffects(CTKPTaskPanelItem* target, DROPEFFECT effects) const;
    CTKPTaskPanelItem* DropTargetAt(CPoint point) const;
    void SetDropTarget(CTKPTaskPanelItem* item);
    static void ReplaceReference(CTKPTaskPanelItem*& holder, CTKPTaskPanelItem* item);

    // Lives on the stack of a nested message loop (and of its caller): the destructor marks it,
    // so that code which dispatched messages learns that one of them deleted the panel and
    // touches nothing of it afterwards.
    class CDeletionWatch {
    public:
        explicit CDeletionWatch(CTKPTaskPanel* panel);
        ~CDeletionWatch();
        CDeletionWatch(const CDeletionWatch&) = delete;
        CDeletionWatch& operator=(const CDeletionWatch&) = delete;
        BOOL IsDeleted() const { return m_bDeleted; }

    private:
        friend class CTKPTaskPanel;
        CTKPTaskPanel* m_pPanel;
        CDeletionWatch* m_pOuter;
        BOOL m_bDeleted = FALSE;
    };

    CTKPTaskPanelGroups* m_pGroups;
    CTKPTaskPanelPaintManager* m_pPaintManager = nullptr;
    int m_nTheme = 2;
    int m_nLockRedraw = 0;
    int m_nClientHeight = 0;
    int m_nOldClientHeight = 0;
    CRect m_rcMargins;
    int m_nGroupSpacing;
    BOOL m_bScrollVisible = FALSE;
    CTKPTaskPanelItem* m_pItemHot = nullptr;
    CTKPTaskPanelItem* m_pItemFocused = nullptr;
    CTKPTaskPanelItem* m_pItemPressed = nullptr;
    CTKPTaskPanelItem* m_pItemDragging = nullptr;
    CTKPTaskPanelItem* m_pItemDragOver = nullptr;
    BOOL m_bAnimation = TRUE;
    int m_nAnimation = tkpAnimationOn;
    HCURSOR m_hHandCursor = nullptr;
    UINT_PTR m_nAnimateTimer = 0;
    int m_nAnimationStep = kAnimationSteps;
    CTKPImageManager* m_pImageManager = nullptr;
    BOOL m_bExpandable = TRUE;
    BOOL m_bAcceptFocus = TRUE;
    BOOL m_bGrabbingFocus = FALSE;
    BOOL m_bDrawFocusRect = FALSE;
    CSize m_szItemIcon{16, 16};
    CSize m_szGroupIcon{32, 32};
    BOOL m_bSelectItemOnFocus = FALSE;
    CPoint m_ptPressed;
    int m_nAllowDrag = 0;
    BOOL m_bAcceptDrop = TRUE;
    int m_nColumnWidth = 100;
    BOOL m_bMultiColumn = FALSE;
    int m_nHotTrackStyle = tkpHotTrackDefault;
    int m_nBehaviour = tkpBehaviourExplorer;
    CTKPTaskPanelGroup* m_pActiveGroup = nullptr;
    CPanelDropTarget* m_pDropTarget;
    BOOL m_bTimerGroupHover = FALSE;
    CTKPTaskPanelScrollButton* m_pScrollButtonUp;
    CTKPTaskPanelScrollButton* m_pScrollButtonDown;
    BOOL m_bSingleSelection = FALSE;
    CTKPToolTipContext* m_pToolTipContext;
    int m_nMinClientHeight = 0;
    BOOL m_bInUpdateScrollBar = FALSE;
    BOOL m_bExternalDropMode = FALSE;
    BOOL m_bOleInitialized = FALSE;
    BOOL m_bTrackingMouseLeave = FALSE;
    CDeletionWatch* m_pDeletionWatch = nullptr;
};
