// CMainFrame: the program's top-level window, with the toolkit's command bars (menu bar from menu
// IDR_MAINFRAME, Office 2003 look) and status bar, and their layout saved under "CommandBars". A splitter holds the task panel on the left (a
// group of command links and a group of details about the selection, with the pie chart) and the
// child frame on the right (report list above the disk map). The frame waits for the engine with
// a timer, loads the disk map when it is ready, keeps the task panel in step with the selection,
// asks before closing while work is running and saves its placement and the layout of its panes.
//
// All of it runs on the user-interface thread; the engine-ready flag is the only thing written
// elsewhere (by the engine starter) and is read through the application object.
#pragma once

#include "Framework.h"
#include "AppCommands.h"
#include "CCloseQuestion.h"
#include "CDiskView.h"
#include "CTKPFrameWnd.h"
#include "CTKPStatusBar.h"
#include "CTKPTaskPanel.h"
#include "CTKSplitterWndEx.h"
#include "DriveInfo.h"
#include "PartInfo.h"

#include <vector>

class CDiskViewDrive;
class CDiskviewPartGui;
class CGraphControl;
class CTKPCommandBars;
class CTKPTaskPanelGroup;

class CMainFrame : public CTKPFrameWnd, public IAppFrameCommands
{
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // IAppFrameCommands
    void LoadDiskView() override;
    void ToggleViewOption() override;
    // The engine is ready: stops waiting for it, loads the map and restores the saved layout.
    void EndEngineWait();

    void RebuildTaskPanelLinks();
    void ShowAllDrivesDetails();
    void ShowDiskDetails(const hvdv::DriveInfo& info);
    void ShowPartitionDetails(const PartInfo& info);
    void SetStatusText(UINT textId);
    // Links and details of what the map has selected now (a space, else a drive, else all drives).
    void ShowSelectionInPanel();
    // The drives menu's entry for the map's selection, refreshed before command ID_LOAD_DISK_MAP is enabled.
    void RefreshDrivesPopup();
    int ViewOption() const { return m_nViewOption; }

    CTKPTaskPanel& TaskPanel() { return m_wndTaskPanel; }
    CTKPTaskPanelGroup* CommandGroup() const { return m_pCommandGroup; }
    CTKPTaskPanelGroup* DetailsGroup() const { return m_pDetailsGroup; }
    CTKPStatusBar& StatusBar() { return m_wndStatusBar; }

    // The panes that Tab and F6 move the keyboard focus between, in their order.
    enum class Pane { SidePanel, List, Map, None };
    // The pane that holds the window (or one of its children), None when none does.
    Pane PaneOf(HWND window) const;
    // The focus goes to the pane after (or before) this one; the pane shows that it has it.
    void FocusNextPane(Pane from, bool forward);

    void ActivateFrame(int nCmdShow = -1) override;
    BOOL PreTranslateMessage(MSG* message) override;
    // Held while the frame's bars and panes are made: they are laid out once, when all are in.
    // At the frame's first showing one pass at the client size of the last pass is left out.
    void RecalcLayout(BOOL bNotify = TRUE) override;

    static const UINT kEngineTimerId = 1911;
    static const UINT kEngineTimerMs = 100;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // A command from a block's or a drive's context menu runs on that block or not at all: the
    // block is selected before the command is asked whether it is enabled, and a command it
    // no longer takes is refused with a box that says why (the kept target expires either way,
    // so it never takes over a later command from the menu bar, the toolbar or the list).
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnWindowPosChanged(WINDOWPOS* position);
    afx_msg LRESULT OnFloatingBarsAbove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();
    // A log-off or shut-down is refused while an operation runs, with the reason.
    afx_msg LRESULT OnQueryEndSession(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnUpdateAppCommand(CCmdUI* pCmdUI);
    afx_msg void OnClearTaskPanel();
    afx_msg LRESULT OnFollowSelection(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCustomize();
    afx_msg LRESULT OnTaskPanelNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FocusPane(Pane pane, bool forward);
    // Notes the pane that has the focus (if one has it) as the one to come back to.
    void RememberPaneFocus();
    // The panes' sizes, the groups' state and the map's view, for the next start.
    void SaveLayout();
    // The side panel's restored width, as the window is now laid out, leaves the list and the map
    // their room (a width saved on a larger screen would leave them none).
    void KeepSidePanelWithinWindow();
    bool CreateTaskPanel();
    bool CreateCommandBars();
    void ReleaseCommandBars();
    // A line of the details group: the bold title of a drive or a space, a text line, or the
    // spacer after a drive's lines.
    struct DetailLine {
        enum Kind { kTitle, kText, kSpacer } kind;
        CString text;
    };
    using DetailLines = std::vector<DetailLine>;
    // The links of the masks these answers enable (all masks are asked), of the selected target
    // those its context menu holds.
    static std::vector<TaskPanelLink> EnabledLinks(const MaskAnswers& answers);
    // The panel's links and details from answers taken once.
    void ShowSelectionInPanel(const MaskAnswers& answers);
    static DetailLines AllDrivesDetailLines();
    static void AppendDriveDetails(DetailLines& lines, const hvdv::DriveInfo& info);
    // The command group with these links; the map's pane is hidden while they change.
    void ShowLinks(const std::vector<TaskPanelLink>& links);
    void ShowAllDrivesDetails(const DetailLines& lines);
    static void AppendDetailsLine(DetailLines& lines, UINT formatId, const CString& value);
    void AddDetailLines(const DetailLines& lines);
    void AddDetailsTitle(const CString& title);
    // Whether a group holds these items and no others; rebuilding a group that shows them
    // already would only repaint the panel (and, for the links, the map's pane).
    bool CommandGroupShows(const std::vector<TaskPanelLink>& links) const;
    bool DetailsGroupShows(const DetailLines& lines) const;
    void ShowGraph(__int64 maximum, __int64 used, DWORD usedColour, DWORD restColour, DWORD restEdge,
                   const RECT& margins);
    void HideGraph();
    // No operation runs and every drive can be rescanned.
    static bool MapIsIdle(const MaskAnswers& answers);
    // The map's selected space, else its selected drive; null when none.
    static CDiskviewPartGui* SelectedSpace();
    static CDiskViewDrive* SelectedDrive();

    CTKPStatusBar m_wndStatusBar;
    CTKPTaskPanelGroup* m_pCommandGroup;
    CTKPTaskPanelGroup* m_pDetailsGroup;
    CTKSplitterWndEx m_wndSplitter;
    CTKPTaskPanel m_wndTaskPanel;
    CGraphControl* m_pGraph;
    UINT_PTR m_nTimerId;
    int m_nWaitTicks;
    int m_nViewOption;
    bool m_bEngineGaveUp;  // the engine never became ready: close without asking
    // The user chose to close while operations ran: the frame stops what a cancel stops, waits for
    // the rest, showing their progress, then closes without asking again.
    bool m_bCloseWhenDone = false;
    // A close came while the window was disabled under a dialog or box, or while a command's flow
    // waited for the user's answer: it is asked once the window is enabled again and the flow has
    // ended or its operation runs (KeptCloseTick), so the one close rule sees what the command did.
    bool m_bCloseAsked = false;
    void KeepClose();
    void KeptCloseTick();
    // The close wait's tick: the progress in the status bar, the close once nothing runs.
    void CloseWaitTick();
    // Asks before closing as the one close rule says; true when the window is to close now.
    bool AskBeforeClosing();
    // The close question naming the operations that run, Cancel the default.
    enum class CloseAnswer { Keep, CloseWhenDone, OutOfDate };
    // The close question in `question`, naming `names` (what runs), watched while it is open.
    CloseAnswer AskCloseQuestion(const std::vector<CDiskView::RunningOperation>& names, const CString& question,
                                 UINT icon);
    CloseAnswer AskToCloseAfterOperations(const std::vector<CDiskView::RunningOperation>& running);
    // The question again once what it named has ended and nothing runs: OK closes now.
    CloseAnswer AskToCloseAfterEnd(const CDiskView::RunningOperation& ended);
    // While the close question is open: what it names, watched by its tick, which renews it once
    // that is no longer what runs.
    CCloseQuestion m_closeQuestion;
    std::vector<CDiskView::RunningOperation> m_closeQuestionNames;
    void CloseQuestionTick();
    // A close came while the map's rescan ran off the interface thread (it may wait up to 30 s
    // for a copy of a volume): the window stays, its status bar saying so, and the close comes
    // again once the rescan has answered.
    bool m_bCloseAfterRescan = false;
    void RescanCloseTick();
    bool m_bFollowPending;  // the panel is cleared and shows the selection again once posted work is through
    bool m_bLayoutHeld = false;  // the frame is being made: no layout until it is complete
    bool m_bFirstShowing = false;  // the first showing: its pass at the laid-out size is left out
    CSize m_sizeLaidOut;           // the client size of the last layout pass
    // The pane window that had the focus when the frame last lost the activation: it has it again
    // when the frame is activated (the list at the first activation).
    HWND m_hWndPaneFocus = nullptr;
};

extern CMainFrame* g_mainFrame;
CMainFrame* GetMainFrame();
// Sends WM_COMMAND ID_REFRESH_VIEWS to the main frame (clears the task-panel groups; they show the
// selection again once the messages already posted to the user-interface thread are handled).
void RefreshViews();
