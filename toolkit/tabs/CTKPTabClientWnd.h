#pragma once
#include "Framework.h"
#include "CMDIChildWnd.h"
#include "CMDIFrameWnd.h"
#include "CTKPTabGroupSplit.h"
#include "CTKPWorkspaceActionTarget.h"

#include <memory>
#include <vector>

class CTKPTabClientWorkspace;
class CTKPTabManager;
class CTKPTabManagerItem;
class CTKPTabPaintManager;

// CTKPTabClientWnd: shows the child windows of a multiple-document frame as tabs. Attached to a
// frame, it takes the place of the frame's MDI client window in the frame's layout (it becomes the
// frame's left-over pane) and moves the MDI client onto the page under its tabs. Its workspaces
// (groups of tabs) lie side by side, or stacked, when grouping is on, with splitter bars between
// them; with several groups the MDI client spans them all, shows only through their pages, and
// each group's children fill its page. The group commands move the active child's tab to another
// group or to a new one; a group left empty goes away. Children get a tab as they are created
// (through WM_MDICREATE or otherwise) in the group of the child that was active then (the first
// group when none was); Refresh picks up any that were missed. A child maximised while several
// groups show stays within its group: every child's client area fills its group's page (frames
// hidden) until a restore, and the active child is maximised again when one group is left.
// Invariants: every tab's data is a live child of the MDI client; a child has at most one tab.
// The group commands are offered to the menus' workspace-actions control through
// CTKPWorkspaceActionTarget. User-interface thread only.
class CTKPTabClientWnd : public CWnd, public CTKPWorkspaceActionTarget {
    DECLARE_DYNAMIC(CTKPTabClientWnd)
public:
    // The group commands (kCommandPreviousGroup .. kCommandNewSideBySideGroup) are the target's.
    // Saved layouts with more groups than this are refused as damaged.
    static constexpr DWORD kMaxSavedRects = 64;

    CTKPTabClientWnd();
    ~CTKPTabClientWnd() override;

    // Creates the window in `frame` over its MDI client and gives every child a tab.
    BOOL Attach(CMDIFrameWnd* frame, BOOL grouping = FALSE);
    // Gives the frame its MDI client back and destroys the window.
    void Detach();
    CMDIFrameWnd* GetFrame() const { return m_frame; }

    int GetWorkspaceCount() const { return static_cast<int>(m_workspaces.size()); }
    // Raises the invalid-argument exception outside 0..count-1.
    CTKPTabClientWorkspace* GetWorkspace(int index) const;
    int FindWorkspaceIndex(const CTKPTabManager* workspace) const;
    CTKPTabManagerItem* FindItem(HWND window) const;
    CMDIChildWnd* GetActiveChild() const;
    void ScreenToWorkspace(CPoint& point) const;
    void Refresh(BOOL reposition = FALSE);
    BOOL IsWorkspaceActionEnabled(UINT command, CTKPTabManagerItem** item) const;
    BOOL IsWorkspaceActionEnabled(UINT command) const override { return IsWorkspaceActionEnabled(command, nullptr); }
    void RefreshWorkspace() override { Refresh(FALSE); }
    // Carries out a group command for the active child when it is enabled; FALSE otherwise.
    BOOL ExecuteWorkspaceAction(UINT command);
    // Moves a tab (and its child) to the end of another group and selects it there.
    BOOL MoveItemToWorkspace(CTKPTabManagerItem* item, int target);
    // The splitter bar after the group at the index, in client coordinates; empty when none.
    CRect GetSplitterRect(int index) const;

    CTKPTabClientWorkspace* AddWorkspace();
    BOOL IsGrouping() const { return m_grouping; }
    void SetGrouping(BOOL grouping) { m_grouping = grouping; }
    BOOL IsStackedGroups() const { return m_stackedGroups; }
    void SetStackedGroups(BOOL stacked) { m_stackedGroups = stacked; }
    CTKPTabPaintManager* GetPaintManager() const { return m_paintManager; }
    // Whether the children count as maximised while several groups show.
    BOOL IsMaximizedInGroups() const { return m_maximizedInGroups; }

    // Saved group layouts: a count, then each rectangle as four 32-bit values.
    static void SerializeRects(CArchive& ar, std::vector<CRect>& rects);

    // The tabs of every workspace, for WM_PAINT and WM_PRINTCLIENT.
    void Draw(CDC& dc);

    // For the workspaces: lays one out again and follows with the MDI client; activates a child.
    void RepositionWorkspace(CTKPTabClientWorkspace* workspace);
    void ActivateChild(HWND child);

protected:
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnDestroy();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnWorkspaceCommand(UINT id);
    afx_msg void OnUpdateWorkspaceCommand(CCmdUI* pCmdUI);
    afx_msg LRESULT OnPlaceChildren(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void LayoutWorkspaces();
    void SyncChildren();
    void SyncSelection();
    void PlaceMdiClient();
    void PlaceGroupedChildren();
    void PlaceChildOnPage(HWND child, const CRect& page);
    void ClearChildRegions();
    static void ClearChildRegion(HWND child);
    void MaximizeInGroups(HWND child);
    void RestoreInGroups();
    CTKPTabClientWorkspace* NewChildWorkspace() const;
    BOOL ShowsSeveralGroups() const { return m_grouping && GetWorkspaceCount() > 1; }
    int SplitLength() const;
    int SplitterAt(CPoint point) const;
    int SplitCoordinate(CPoint point) const { return m_stackedGroups ? point.y : point.x; }
    void InsertWorkspace(int index);
    void RemoveWorkspace(int index);
    void SelectSomeTab(CTKPTabManager* workspace);
    CTKPTabClientWorkspace* WorkspaceAt(CPoint point) const;
    CTKPTabClientWorkspace* PageWorkspace() const;
    HWND GetActiveChildWindow() const;
    void WatchChild(HWND child);
    void OnChildCreated(HWND child);
    void OnChildDestroyed(HWND child);
    void OnChildTextChanged(HWND child);
    static LRESULT CALLBACK ChildSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR id, DWORD_PTR data);
    static LRESULT CALLBACK ClientSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                               UINT_PTR id, DWORD_PTR data);

    CMDIFrameWnd* m_frame = nullptr;
    BOOL m_refreshing = FALSE;
    BOOL m_grouping = FALSE;
    BOOL m_stackedGroups = FALSE;
    std::vector<std::unique_ptr<CTKPTabClientWorkspace>> m_workspaces;
    CTKPTabPaintManager* m_paintManager;
    HWND m_mdiClient = nullptr;
    int m_mdiClientId = 0;
    CTKPTabGroupSplit m_split;
    BOOL m_placing = FALSE;
    BOOL m_mdiClientClipped = FALSE;
    int m_draggedBar = -1;
    int m_dragGrip = 0;
    // The group of the child active last; null while no child is active.
    CTKPTabClientWorkspace* m_activeGroup = nullptr;
    BOOL m_maximizedInGroups = FALSE;
};
