// Frame window: a top-level (or pane) window that owns control bars along its edges and one client
// pane (id AFX_IDW_PANE_FIRST) that takes what the bars leave. It routes commands to its active view,
// then to itself, then to the application; shows status prompts in its status bar (child
// AFX_IDW_STATUS_BAR); lays itself out at once or, when asked with DelayRecalcLayout, at the next
// idle update. Frames are heap objects that delete themselves in PostNcDestroy.
// Every method runs on the thread that created the window.
#pragma once

#include "AfxFrameIds.h"
#include "CCreateContext.h"
#include "CWnd.h"

class CView;
class CControlBar;

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    // Bits of m_nIdleFlags: work postponed to the next WM_IDLEUPDATECMDUI.
    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };

    // Creates the frame from resource nIDResource: title string (up to the first '\n'), menu, icon
    // and accelerators, each looked up through the resource handle. The help id becomes nIDResource.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    using CWnd::Create;
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);

    // Client creation: the default makes the context's view class (if any) as pane AFX_IDW_PANE_FIRST.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // Layout: bars take their edges through WM_SIZEPARENT, the pane AFX_IDW_PANE_FIRST the rest.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2, reposNoPosLeftOver = 0x8000 };
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);

    // Shows the frame; -1 means "as it should be": restore an icon, show a hidden frame normally.
    virtual void ActivateFrame(int nCmdShow = -1);

    CView* GetActiveView() const { return m_pViewActive; }
    virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);

    // Status prompts.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    virtual CWnd* GetMessageBar();

    // Sends WM_FLOATSTATUS to the popups this frame owns (floating bars are not its children).
    void NotifyFloatingWindows(DWORD dwFlags);

    BOOL IsFrameWnd() const override { return TRUE; }
    CFrameWnd* AsFrameWnd() override { return this; }

    BOOL IsInHelpMode() const { return m_bHelpMode != HELP_INACTIVE; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Public state read and written by the command bars.
    HACCEL m_hAccelTable = nullptr;
    HMENU m_hMenuDefault = nullptr;
    UINT m_nIDHelp = 0;
    UINT m_nIdleFlags = 0;
    BOOL m_bAutoMenuEnable = TRUE;
    UINT m_nIDTracking = 0;
    UINT m_nIDLastMessage = 0;
    enum { HELP_INACTIVE = 0, HELP_ACTIVE = 1, HELP_ENTERING = -1 };
    int m_bHelpMode = HELP_INACTIVE;
    CString m_strTitle;

protected:
    void PostNcDestroy() override;
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    // Before a popup of the frame's menu opens, each item is enabled and checked by the update
    // handlers along the command route (items nobody handles are greyed with m_bAutoMenuEnable).
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);
    DECLARE_MESSAGE_MAP()

    CView* m_pViewActive = nullptr;
    BOOL m_bInRecalcLayout = FALSE;
    CRect m_rectBorder;

private:
    LPCTSTR FrameClassWithIcon(UINT nIDResource, DWORD dwDefaultStyle);
    CString m_strIconClass;
};
