// CMainFrame: the program's top-level window, with the toolkit's command bars (menu bar from menu
// IDR_MAINFRAME, Office 2003 look) and status bar, and their layout saved under "CommandBars". A splitter holds the task panel on the left (a
// group of command links and a group of details about the selection, with the pie chart) and the
// child frame on the right (report list above the disk map). The frame waits for the engine with
// a timer, loads the disk map when it is ready, keeps the task panel in step with the selection,
// asks before closing while work is running and saves its placement.
//
// All of it runs on the user-interface thread; the engine-ready flag is the only thing written
// elsewhere (by the engine starter) and is read through the application object.
#pragma once

#include "Framework.h"
#include "AppCommands.h"
#include "CTKPFrameWnd.h"
#include "CTKPStatusBar.h"
#include "CTKPTaskPanel.h"
#include "CTKSplitterWndEx.h"
#include "DriveInfo.h"
#include "PartInfo.h"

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

    void ActivateFrame(int nCmdShow = -1) override;

    static const UINT kEngineTimerId = 1911;
    static const UINT kEngineTimerMs = 100;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnUpdateAppCommand(CCmdUI* pCmdUI);
    afx_msg void OnClearTaskPanel();
    afx_msg LRESULT OnFollowSelection(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCustomize();
    afx_msg LRESULT OnTaskPanelNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool CreateTaskPanel();
    bool CreateCommandBars();
    void ReleaseCommandBars();
    void AddDriveDetails(const hvdv::DriveInfo& info);
    void AddDetailsTitle(const CString& title);
    void AddDetailsLine(UINT formatId, const CString& value);
    void ShowGraph(__int64 maximum, __int64 used, DWORD usedColour, DWORD restColour, DWORD restEdge,
                   const RECT& margins);
    void HideGraph();
    // No operation runs and every drive can be rescanned.
    bool MapIsIdle() const;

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
    bool m_bFollowPending;  // the panel is cleared and shows the selection again once posted work is through
};

extern CMainFrame* g_mainFrame;
CMainFrame* GetMainFrame();
// Sends WM_COMMAND ID_REFRESH_VIEWS to the main frame (clears the task-panel groups; they show the
// selection again once the messages already posted to the user-interface thread are handled).
void RefreshViews();
