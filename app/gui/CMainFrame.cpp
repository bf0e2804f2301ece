#include "CMainFrame.h"

#include "CScopeExit.h"
#include "CTestCmdUI.h"
#include "CShellLayout.h"

#include "CAppDiskMapShell.h"
#include "CChildFrame.h"
#include "CReportView.h"
#include "CPhaseTimes.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CDriveGadget.h"
#include "CGraphControl.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "CTKPTaskPanelGroupItems.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPCustomizeCommandsPage.h"
#include "CTKPCustomizeOptionsPage.h"
#include "CTKPCustomizeSheet.h"
#include "CTKPImageManager.h"
#include "CTKPPaintManager.h"
#include "CTKPShortcutManager.h"
#include "CTKAuxData.h"
#include "CTaskPanelPaintManager.h"
#include "CTrellisApp.h"
#include "CMessageBoxes.h"
#include "MessageBoxes.h"
#include "QuonrsIds.h"
#include "ResourceLoader.h"
#include "ShellRules.h"
#include "SystemHelpers.h"
#include "TKPTaskPanelDefs.h"

CMainFrame* g_mainFrame = nullptr;

CMainFrame* GetMainFrame()
{
    return g_mainFrame;
}

void RefreshViews()
{
    if (g_mainFrame != nullptr && g_mainFrame->GetSafeHwnd() != nullptr)
        g_mainFrame->SendMessage(WM_COMMAND, ID_REFRESH_VIEWS);
}

#include <algorithm>
#include <htmlhelp.h>
#undef HtmlHelp

namespace {

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
const int kSidePanelWidth = 200;
const int kChildFrameWidth = 600;
const DWORD kTaskPanelStyle = 0x56010000;  // WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP
const UINT kCommandGroupId = IDS_GROUP_COMMANDS;
const UINT kDetailsGroupId = IDS_GROUP_DETAILS;
const UINT kLinkIconsBitmap = IDB_TASK_LINKS;
const int kLinkIconCount = 44;
const int kLinkIconSize = 20;
const UINT kThemeBitmaps[13] = {IDB_TASK_EXPAND,          IDB_TASK_COLLAPSE,           IDB_TASK_CAPTION_LEFT,
                                IDB_TASK_CAPTION_MIDDLE,  IDB_TASK_CAPTION_RIGHT,      IDB_TASK_FRAME_LEFT,
                                IDB_TASK_FRAME_RIGHT,     IDB_TASK_FRAME_BOTTOM_LEFT,  IDB_TASK_FRAME_BOTTOM_MIDDLE,
                                IDB_TASK_FRAME_BOTTOM_RIGHT, IDB_TASK_COLLAPSED_LEFT,  IDB_TASK_COLLAPSED_MIDDLE,
                                IDB_TASK_COLLAPSED_RIGHT};
const COLORREF kThemeColourA = 0x646464;
const COLORREF kThemeColourB = 0xFFFFFF;
const UINT kGraphId = 1;
const UINT kProgramIcon = IDR_MAINFRAME;
const UINT kMenuResource = IDR_MAINFRAME;
const wchar_t kMenuBarTitle[] = L"Menu Bar";
const wchar_t kLayoutKey[] = L"CommandBars";
const DWORD kStatusBarStyle = 0x50008200;  // WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | SBARS_SIZEGRIP
const int kOffice2003Theme = 2;
const UINT kCommandCustomize = ID_VIEW_CUSTOMIZE;
const UINT kTextAllCommands = IDS_CATEGORY_ALL_COMMANDS;
const UINT kTextMenuCategory = IDS_CATEGORY_BUILT_IN_MENUS;
const UINT kTextNewMenu = IDS_CATEGORY_NEW_MENU;
const int kAtTheEnd = -1;
const DWORD kMenuBarFlagRemoved = 0x10;

const UINT kTextWaitingForEngine = IDS_WAITING_FOR_ENGINE;
const UINT kTextEngineNeverReady = IDS_ENGINE_START_TIMEOUT;
const UINT kTextCloseWhileBusy = IDS_CLOSE_WHILE_PENDING;
const UINT kTextCloseCaption = IDS_CAPTION_WARNING;
const UINT kTextDriveSize = IDS_DETAILS_DRIVE_SIZE;
const UINT kTextDriveKind = IDS_DETAILS_TYPE;
const UINT kTextState = IDS_DETAILS_STATUS;
const UINT kTextFileSystem = IDS_DETAILS_FILE_SYSTEM;
const UINT kTextSize = IDS_DETAILS_SIZE;
const UINT kTextFree = IDS_DETAILS_FREE_SPACE;
const UINT kTextHelpName = IDS_HELP_NAME;
const UINT kTextHelpTopic = IDS_HELP_TOPIC;
const UINT kTextHelpFailed = IDS_HELP_NOT_STARTED;
const int kTitleMarginDrop = 15;
// Posted by the frame to itself after the task panel was cleared.
const UINT kFollowSelectionMessage = WM_APP + 0x271;
// Posted when the frame came to the front: its floating bars go above it once the move is through.
const UINT kFloatingBarsMessage = WM_APP + 0x27A;
// Watches for the end of the operation that cleared the panel.
const UINT_PTR kFollowTimerId = 1912;
const UINT kFollowTimerMs = 100;
// Watches, after the user chose to close, for the end of an operation that must not be cut short.
const UINT_PTR kCloseWaitTimerId = 1913;
const UINT kCloseWaitTimerMs = 200;
// Watches a close kept behind a command's dialogs for the end of the command's flow.
const UINT_PTR kKeptCloseTimerId = 1914;
const UINT kKeptCloseTimerMs = 100;
// Watches the open close question for the end of what it names.
const UINT_PTR kCloseQuestionTimerId = 1915;
const UINT kCloseQuestionTimerMs = 100;
// Watches, after a close came, for the answer of the map's rescan running off the interface thread.
const UINT_PTR kRescanCloseTimerId = 1916;
const UINT kRescanCloseTimerMs = 100;

// Colours of the pie chart (ARGB). A partition's used share has the partition's own colour and
// its free share this brown, as the partition's properties dialog shows them.
const DWORD kDiskUsedColour = 0x7FA52A2A;
const DWORD kPartitionFreeColour = 0xFFA52A2A;
const DWORD kUsedEdge = 0xFFF5F5F5;
const DWORD kDiskRestColour = 0xFF3882B4;
const DWORD kDiskRestEdge = 0xFFFFFFFF;

bool g_cursorSet = false;

CTrellisApp& App()
{
    return *GetTrellisApp();
}

bool HoldsWindow(HWND pane, HWND window)
{
    return pane != nullptr && window != nullptr && (window == pane || ::IsChild(pane, window));
}

// Tab and F6, without Ctrl or Alt (Shift reverses): the keys that move between panes.
bool IsPaneKey(const MSG& message)
{
    return message.message == WM_KEYDOWN && (message.wParam == VK_TAB || message.wParam == VK_F6) &&
        ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
}

void RemoveAllItems(CTKPTaskPanelGroup* group)
{
    if (group != nullptr && group->GetItems() != nullptr)
        group->GetItems()->RemoveAll();
}

} // namespace

// Creates the main frame for the application object's start-up.
int CreateTrellisMainFrame(CTrellisApp& app, UINT resourceId, DWORD style)
{
    CMainFrame* frame = new (std::nothrow) CMainFrame;
    if (frame == nullptr)
        return CTrellisApp::kFrameMissing;
    app.m_pMainWnd = frame;
    {
        CPhaseTimes::Scope phase(L"frame");
        if (!frame->LoadFrame(resourceId, style)) {
            app.m_pMainWnd = nullptr;
            return CTrellisApp::kFrameLoadFailed;
        }
        CPhaseTimes::Scope show(L"show");
        frame->ActivateFrame(-1);
    }
    // With the engine already up the wait ends now: the map loads once, not again at the first tick.
    if (app.IsEngineReady())
        frame->EndEngineWait();
    return CTrellisApp::kFrameCreated;
}

IMPLEMENT_DYNAMIC(CMainFrame, CTKPFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CTKPFrameWnd)
    ON_WM_CREATE()
    ON_WM_ACTIVATE()
    ON_WM_SYSCOMMAND()
    ON_WM_ENABLE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_QUERYENDSESSION, OnQueryEndSession)
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_COMMAND(ID_REFRESH_VIEWS, OnClearTaskPanel)
    ON_MESSAGE(kFollowSelectionMessage, OnFollowSelection)
    ON_MESSAGE(kFloatingBarsMessage, OnFloatingBarsAbove)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_COMMAND(kCommandCustomize, OnCustomize)
    ON_MESSAGE(TKPWM_TASKPANEL_NOTIFY, OnTaskPanelNotify)
    ON_UPDATE_COMMAND_UI_RANGE(kFirstAppCommand, kLastAppCommand, OnUpdateAppCommand)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
    : m_pCommandGroup(nullptr), m_pDetailsGroup(nullptr), m_pGraph(new CGraphControl), m_nTimerId(0),
      m_nWaitTicks(0), m_nViewOption(0), m_bEngineGaveUp(false), m_bFollowPending(false)
{
    g_mainFrame = this;
    SetAppFrameCommands(this);
}

CMainFrame::~CMainFrame()
{
    SetAppFrameCommands(nullptr);
    delete m_pGraph;
    m_pGraph = nullptr;
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CTKPFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.lpszClass = AfxRegisterWndClass(0);
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base frame lays the panes out before the bars exist, and each bar asks for a layout as
    // it comes: every pass moves and sizes all panes again. The frame is laid out once, below.
    m_bLayoutHeld = true;
    CScopeExit release([this] { m_bLayoutHeld = false; });
    if (CTKPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetGlobalPaintTheme(kOffice2003Theme);
    AuxDataInstance().SetResourceModule(AfxGetResourceHandle());
    {
        CPhaseTimes::Scope bars(L"command-bars");
        if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) ||
            !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
            return -1;
        if (!CreateCommandBars())
            return -1;
    }
    m_nWaitTicks = 0;
    m_nTimerId = SetTimer(kEngineTimerId, kEngineTimerMs, nullptr);
    HICON icon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kProgramIcon));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    m_bLayoutHeld = false;
    RecalcLayout();
    return 0;
}

void CMainFrame::RecalcLayout(BOOL bNotify)
{
    if (m_bLayoutHeld)
        return;
    CRect client;
    GetClientRect(&client);
    // An overlapped window gets WM_SIZE at its first showing even when it keeps the size it was
    // made with, and the frame was laid out at the end of its creation: a pass at that size
    // would ask every bar for its place again and move nothing. Only one pass is left out, so
    // that a bar's own request during the showing is still laid out.
    if (m_bFirstShowing && client.Size() == m_sizeLaidOut) {
        m_bFirstShowing = false;
        return;
    }
    CTKPFrameWnd::RecalcLayout(bNotify);
    m_sizeLaidOut = client.Size();
}

bool CMainFrame::CreateCommandBars()
{
    auto* commandBars = new CTKPCommandBars();
    commandBars->SetSite(this);
    SetCommandBars(commandBars);
    m_wndStatusBar.SetCommandBars(commandBars);
    if (!commandBars->CreateDockBars())
        return false;
    CTKPCommandBar* menuBar = commandBars->SetMenu(kMenuBarTitle, kMenuResource);
    if (menuBar == nullptr)
        return false;
    menuBar->SetFlags(0, kMenuBarFlagRemoved);
    commandBars->LoadOptions(kLayoutKey);
    commandBars->LoadBarLayout(kLayoutKey);
    commandBars->GetShortcutManager()->LoadAccelerators(kLayoutKey);
    return true;
}

void CMainFrame::ReleaseCommandBars()
{
    CTKPCommandBars* commandBars = GetCommandBars();
    if (commandBars == nullptr)
        return;
    SetCommandBars(nullptr);
    m_wndStatusBar.SetCommandBars(nullptr);
    commandBars->SetSite(nullptr);
    commandBars->InternalRelease();
}

void CMainFrame::PostNcDestroy()
{
    ReleaseCommandBars();
    CTKPFrameWnd::PostNcDestroy();
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    {
        CPhaseTimes::Scope childFrame(L"child-frame");
        if (!m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CChildFrame), CSize(0, 0), pContext))
            return FALSE;
    }
    m_wndSplitter.ShowTopBorder(FALSE, 0);
    m_wndSplitter.SetSplitterStyle(2);
    // The side panel's width, the groups' state and the map's view as the user left them.
    const CShellLayout saved = CShellLayout::Load();
    m_wndSplitter.SetColumnInfo(0, saved.sidePanelWidth >= 0 ? saved.sidePanelWidth : kSidePanelWidth, 0);
    m_wndSplitter.SetColumnInfo(1, kChildFrameWidth, 0);
    m_nViewOption = saved.detailedBlocks ? 1 : 0;
    (void)lpcs;
    if (!CreateTaskPanel())
        return FALSE;
    if (saved.commandsCollapsed)
        m_pCommandGroup->SetExpanded(FALSE);
    if (saved.detailsCollapsed)
        m_pDetailsGroup->SetExpanded(FALSE);
    return TRUE;
}

void CMainFrame::KeepSidePanelWithinWindow()
{
    if (m_wndSplitter.GetSafeHwnd() == nullptr || IsIconic())
        return;
    int width = 0, minimum = 0;
    m_wndSplitter.GetColumnInfo(0, width, minimum);
    CRect client;
    m_wndSplitter.GetClientRect(&client);
    const int within = shell::SidePanelWidthWithin(width, client.Width());
    if (within == width)
        return;
    m_wndSplitter.SetColumnInfo(0, within, minimum);
    m_wndSplitter.RecalcLayout();
}

void CMainFrame::SaveLayout()
{
    // A minimised window's panes have no size: the layout saved before stays.
    if (IsIconic() || m_wndSplitter.GetSafeHwnd() == nullptr || m_pCommandGroup == nullptr ||
        m_pDetailsGroup == nullptr)
        return;
    CShellLayout layout;
    int minimum = 0;
    m_wndSplitter.GetColumnInfo(0, layout.sidePanelWidth, minimum);
    // A list that fits its rows keeps fitting them at the next start: only the user's height stays.
    if (g_childFrame != nullptr && g_childFrame->ListHeightIsUsers())
        layout.listHeight = g_childFrame->ListHeight();
    layout.commandsCollapsed = !m_pCommandGroup->IsExpanded();
    layout.detailsCollapsed = !m_pDetailsGroup->IsExpanded();
    layout.detailedBlocks = m_nViewOption == 1;
    layout.Save();
}

bool CMainFrame::CreateTaskPanel()
{
    CPhaseTimes::Scope phase(L"side-panel");
    const CRect empty(0, 0, 0, 0);
    if (!m_wndTaskPanel.Create(kTaskPanelStyle, empty, &m_wndSplitter, m_wndSplitter.IdFromRowCol(0, 0)))
        return false;
    m_wndTaskPanel.SetOwner(this);
    m_wndTaskPanel.SetAnimation(1);
    auto* theme = new CTaskPanelPaintManager;
    m_wndTaskPanel.SetPanelPaintManager(theme);
    m_wndTaskPanel.GetImageManager()->AddIconSetsFrom(&ImageManagerInstance());
    theme->SetColors(kThemeColourA, kThemeColourB);
    theme->SetBitmaps(kThemeBitmaps);
    m_wndTaskPanel.GetImageManager()->SetIconsFromResourceId(kLinkIconsBitmap, nullptr, kLinkIconCount,
                                                              kLinkIconSize, kLinkIconSize);
    m_wndTaskPanel.SetItemIconSize(CSize(kLinkIconSize, kLinkIconSize));
    m_wndTaskPanel.RepositionPanel(TRUE);
    m_pCommandGroup = m_wndTaskPanel.AddPanelGroup(kCommandGroupId);
    m_pCommandGroup->SetSpecialGroup();
    m_pDetailsGroup = m_wndTaskPanel.AddPanelGroup(kDetailsGroupId);
    m_pDetailsGroup->SetSpecialGroup();
    if (m_pGraph != nullptr && m_pGraph->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 100, 100), &m_wndTaskPanel,
                                                kGraphId))
        m_pGraph->SetBackColor(static_cast<DWORD>(-1));
    return true;
}

namespace {

// The work area of the monitor that holds most of a placement's normal place, in the workspace
// coordinates of a placement (those of the primary monitor's work area).
RECT WorkAreaOf(const RECT& place)
{
    RECT primary = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary, 0);
    RECT onScreen = place;
    ::OffsetRect(&onScreen, primary.left, primary.top);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    RECT work = primary;
    if (::GetMonitorInfoW(::MonitorFromRect(&onScreen, MONITOR_DEFAULTTONEAREST), &monitor))
        work = monitor.rcWork;
    ::OffsetRect(&work, -primary.left, -primary.top);
    return work;
}

} // namespace

void CMainFrame::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    {
        m_bFirstShowing = !IsWindowVisible() && m_sizeLaidOut != CSize(0, 0);
        CScopeExit shown([this] { m_bFirstShowing = false; });
        CTKPFrameWnd::ActivateFrame(nCmdShow);
    }
    if (nCmdShow == -1)
        return;
    WINDOWPLACEMENT placement = {};
    if (App().LoadPlacement(&placement)) {
        if (nCmdShow != SW_SHOWNORMAL)
            placement.showCmd = nCmdShow;
        placement = shell::PlacementWithin(placement, WorkAreaOf(placement.rcNormalPosition));
        SetWindowPlacement(&placement);
        // Shown again as the placement shows it: SW_SHOWNORMAL would restore a window that the
        // user closed maximised.
        nCmdShow = static_cast<int>(placement.showCmd);
    } else {
        ShowWindow(nCmdShow);
    }
    CTKPFrameWnd::ActivateFrame(nCmdShow);
    if (CTKPCommandBars* commandBars = GetCommandBars())
        commandBars->BringFloatingBarsAboveSite();
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kCloseWaitTimerId) {
        CloseWaitTick();
        return;
    }
    if (nIDEvent == kKeptCloseTimerId) {
        KeptCloseTick();
        return;
    }
    if (nIDEvent == kCloseQuestionTimerId) {
        CloseQuestionTick();
        return;
    }
    if (nIDEvent == kRescanCloseTimerId) {
        RescanCloseTick();
        return;
    }
    if (nIDEvent == kFollowTimerId) {
        const MaskAnswers answers = CommandAnswersNow();
        if (!MapIsIdle(answers))
            return;
        KillTimer(kFollowTimerId);
        ShowSelectionInPanel(answers);
        return;
    }
    if (nIDEvent != kEngineTimerId)
        return;
    SetStatusText(kTextWaitingForEngine);
    switch (shell::EngineWaitTick(m_nWaitTicks, App().IsEngineReady())) {
    case shell::EngineWait::LoadDiskMap:
        EndEngineWait();
        break;
    case shell::EngineWait::GiveUp:
        KillTimer(kEngineTimerId);
        ShowAppMessage(kTextEngineNeverReady, 0);
        // Without an engine the window can do nothing: it closes without the exit question.
        m_bEngineGaveUp = true;
        PostMessage(WM_CLOSE);
        break;
    case shell::EngineWait::KeepWaiting:
        break;
    }
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (lParam == 0) {
        // The menu's target is selected as a click on its block selects it, which gives the map
        // the focus. A command chosen from a row's menu in the list keeps the keyboard in the list:
        // the pane that had the focus when the command was chosen has it again before any dialog
        // or box opens, and so after it.
        const HWND chosenIn = ::GetFocus();
        const UINT refusal = SelectMenuTargetOf(id);
        if (PaneOf(chosenIn) != Pane::None && ::IsWindow(chosenIn) && ::GetFocus() != chosenIn)
            ::SetFocus(chosenIn);
        if (refusal != 0) {
            CTestCmdUI state;
            state.m_nID = id;
            OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
            if (!state.m_bEnabled) {
                ShowAppMessage(refusal, MB_ICONWARNING);
                return TRUE;
            }
        }
    }
    return CTKPFrameWnd::OnCommand(wParam, lParam);
}

namespace {

CString OperationOf(const CDiskView::RunningOperation& operation)
{
    CString text;
    text.Format(MAKECSTRRESOURCE(IDS_OPERATION_OF), static_cast<LPCWSTR>(MAKECSTRRESOURCE(operation.textId)),
                operation.target.c_str());
    return text;
}

std::vector<CDiskView::RunningOperation> RunningOperationsNow()
{
    return g_diskView != nullptr ? g_diskView->RunningOperations() : std::vector<CDiskView::RunningOperation>();
}

// The question's text: the one that must run to its end first is named (that is what the user
// waits for), then what a stop no longer gives back, then the others.
CString CloseQuestionText(const std::vector<CDiskView::RunningOperation>& running)
{
    auto named = std::find_if(running.begin(), running.end(),
                              [](const CDiskView::RunningOperation& operation) { return !operation.stops; });
    if (named == running.end())
        named = running.begin();
    CString question;
    question.Format(MAKECSTRRESOURCE(named->stops ? IDS_CLOSE_WHILE_STOPPABLE : IDS_CLOSE_WHILE_OPERATION),
                    static_cast<LPCWSTR>(MAKECSTRRESOURCE(named->textId)), named->target.c_str());
    // What a stop gives no longer back (a wipe that has written) is said before the question, so
    // that "stopped" is not read as "kept".
    CString taken;
    for (const CDiskView::RunningOperation& operation : running) {
        if (operation.takenTextId == 0)
            continue;
        CString text;
        text.Format(MAKECSTRRESOURCE(operation.takenTextId), operation.target.c_str());
        taken += text + L"\n\n";
    }
    const int questionAt = question.ReverseFind(L'\n');
    if (!taken.IsEmpty() && questionAt >= 0)
        question.Insert(questionAt + 1, taken);
    CString others;
    for (auto it = running.begin(); it != running.end(); ++it) {
        if (it == named)
            continue;
        if (!others.IsEmpty())
            others += L"; ";
        others += OperationOf(*it);
    }
    if (!others.IsEmpty()) {
        CString also;
        also.Format(MAKECSTRRESOURCE(IDS_CLOSE_ALSO_RUNNING), static_cast<LPCWSTR>(others));
        question += L"\n\n" + also;
    }
    return question;
}

// Whether the question that named `asked` still says what runs: the same operations on the same
// targets, with the same losses said (their progress aside).
bool NamesWhatRuns(const std::vector<CDiskView::RunningOperation>& asked,
                   const std::vector<CDiskView::RunningOperation>& running)
{
    return std::equal(asked.begin(), asked.end(), running.begin(), running.end(),
                      [](const CDiskView::RunningOperation& a, const CDiskView::RunningOperation& b) {
                          return a.textId == b.textId && a.target == b.target && a.stops == b.stops &&
                              a.takenTextId == b.takenTextId;
                      });
}

} // namespace

CMainFrame::CloseAnswer CMainFrame::AskCloseQuestion(const std::vector<CDiskView::RunningOperation>& names,
                                                     const CString& question, UINT icon)
{
    // Watched while it is open: once what it names is no longer what runs, it is out of date.
    m_closeQuestionNames = names;
    SetTimer(kCloseQuestionTimerId, kCloseQuestionTimerMs, nullptr);
    // Cancel is the default: a close answered by Enter keeps the program and what it runs.
    const int answer = m_closeQuestion.Ask(GetSafeHwnd(), question, MAKECSTRRESOURCE(kTextCloseCaption),
                                           MB_OKCANCEL | icon | MB_DEFBUTTON2);
    KillTimer(kCloseQuestionTimerId);
    m_closeQuestionNames.clear();
    if (answer == CCloseQuestion::kOutOfDate)
        return CloseAnswer::OutOfDate;
    return answer == IDOK ? CloseAnswer::CloseWhenDone : CloseAnswer::Keep;
}

CMainFrame::CloseAnswer CMainFrame::AskToCloseAfterOperations(const std::vector<CDiskView::RunningOperation>& running)
{
    return AskCloseQuestion(running, CloseQuestionText(running), MB_ICONEXCLAMATION);
}

CMainFrame::CloseAnswer CMainFrame::AskToCloseAfterEnd(const CDiskView::RunningOperation& ended)
{
    CString question;
    question.Format(MAKECSTRRESOURCE(IDS_CLOSE_OPERATION_ENDED), static_cast<LPCWSTR>(MAKECSTRRESOURCE(ended.textId)),
                    ended.target.c_str());
    // It names nothing that runs: an operation that starts while it is open makes it out of date.
    return AskCloseQuestion({}, question, MB_ICONQUESTION);
}

void CMainFrame::CloseQuestionTick()
{
    // A box of an operation over the question (its notices at the end) is answered first: the
    // question is renewed only once it takes an answer again.
    if (!m_closeQuestion.TakesAnAnswer())
        return;
    if (!NamesWhatRuns(m_closeQuestionNames, RunningOperationsNow()))
        m_closeQuestion.Renew();
}

void CMainFrame::CloseWaitTick()
{
    const std::vector<CDiskView::RunningOperation> running = RunningOperationsNow();
    if (!running.empty()) {
        // One that started while the frame waits is stopped too, if a cancel stops it.
        if (g_diskView != nullptr)
            g_diskView->StopWhatStopsForClose();
        const CDiskView::RunningOperation& shown = running.front();
        CString text;
        const CString name = MAKECSTRRESOURCE(shown.textId);
        if (shown.percent >= 0)
            text.Format(MAKECSTRRESOURCE(IDS_CLOSE_WAITING_PERCENT), static_cast<LPCWSTR>(name), shown.target.c_str(),
                        shown.percent);
        else
            text.Format(MAKECSTRRESOURCE(IDS_CLOSE_WAITING), static_cast<LPCWSTR>(name), shown.target.c_str());
        m_wndStatusBar.SetPaneText(0, text);
        return;
    }
    KillTimer(kCloseWaitTimerId);
    PostMessage(WM_CLOSE);
}

bool CMainFrame::AskBeforeClosing()
{
    // What the last question named, when it was renewed because that had ended.
    std::vector<CDiskView::RunningOperation> asked;
    for (;;) {
        const std::vector<CDiskView::RunningOperation> running = RunningOperationsNow();
        CloseAnswer answer = CloseAnswer::Keep;
        switch (shell::CloseQuestionFor(!running.empty(), App().IsEngineReady() != FALSE)) {
        case shell::CloseQuestion::NamesTheOperations: answer = AskToCloseAfterOperations(running); break;
        case shell::CloseQuestion::EngineStarting:
            return CMessageBoxes::Current().WindowBox(GetSafeHwnd(), MAKECSTRRESOURCE(kTextCloseWhileBusy),
                                                      MAKECSTRRESOURCE(kTextCloseCaption),
                                                      MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
        case shell::CloseQuestion::None:
            // Nothing runs. A question the user has not answered yet named what has ended since:
            // it is asked again, saying so, and OK closes now.
            if (asked.empty())
                return true;
            answer = AskToCloseAfterEnd(asked.front());
            if (answer == CloseAnswer::CloseWhenDone) {
                if (RunningOperationsNow().empty())
                    return true;
                // One started as OK was pressed: it is asked about before anything waits for it.
                asked.clear();
                continue;
            }
            break;
        }
        if (answer == CloseAnswer::OutOfDate) {
            if (!running.empty())
                asked = running;
            continue;
        }
        if (answer == CloseAnswer::CloseWhenDone) {
            // Closed once what runs has stopped or ended, without asking again.
            m_bCloseWhenDone = true;
            SetTimer(kCloseWaitTimerId, kCloseWaitTimerMs, nullptr);
            CloseWaitTick();
        }
        return false;
    }
}

void CMainFrame::RescanCloseTick()
{
    if (g_diskView != nullptr && g_diskView->RescanRunning())
        return;
    KillTimer(kRescanCloseTimerId);
    m_bCloseAfterRescan = false;
    PostMessage(WM_CLOSE);
}

void CMainFrame::OnClose()
{
    // The program never ends under a running operation: what a cancel stops is stopped, what must
    // run to its end is waited for, and the window closes once nothing runs, if the user wants it to.
    if (m_bCloseWhenDone) {
        if (!RunningOperationsNow().empty())
            return; // already waiting for it
    } else if (!m_bEngineGaveUp) {
        if (!AskBeforeClosing())
            return;
    }
    // The map's rescan off this thread may wait up to 30 s for a copy of a volume: the window
    // stays until it has answered, saying what it waits for, so the view never ends under it.
    if (g_diskView != nullptr && g_diskView->RescanRunning()) {
        SetStatusText(IDS_CLOSE_WAITS_FOR_RESCAN);
        if (!m_bCloseAfterRescan) {
            m_bCloseAfterRescan = true;
            SetTimer(kRescanCloseTimerId, kRescanCloseTimerMs, nullptr);
        }
        return;
    }
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (GetWindowPlacement(&placement))
        App().SavePlacement(CTrellisApp::PlacementToSave(placement));
    SaveLayout();
    if (CTKPCommandBars* commandBars = GetCommandBars()) {
        commandBars->SaveOptions(kLayoutKey);
        commandBars->SaveBarLayout(kLayoutKey);
        commandBars->GetShortcutManager()->SaveAccelerators(kLayoutKey);
    }
    CTKPFrameWnd::OnClose();
}

LRESULT CMainFrame::OnQueryEndSession(WPARAM, LPARAM)
{
    // Windows lets a program refuse a log-off or shut-down while it works, and shows the reason.
    const std::vector<CDiskView::RunningOperation> running = RunningOperationsNow();
    if (running.empty()) {
        ::ShutdownBlockReasonDestroy(GetSafeHwnd());
        return TRUE;
    }
    CString names;
    for (const CDiskView::RunningOperation& operation : running) {
        if (!names.IsEmpty())
            names += L"; ";
        names += OperationOf(operation);
    }
    CString reason;
    reason.Format(MAKECSTRRESOURCE(IDS_SESSION_END_REFUSED), static_cast<LPCWSTR>(names));
    ::ShutdownBlockReasonCreate(GetSafeHwnd(), reason);
    return FALSE;
}

BOOL CMainFrame::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (!g_cursorSet) {
        if (!App().IsEngineReady()) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
        g_cursorSet = true;
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    return CTKPFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CMainFrame::OnUpdateAppCommand(CCmdUI* pCmdUI)
{
    const hvdv::CommandRow* route = hvdv::FindCommandRow(pCmdUI->m_nID);
    if (route == nullptr) {
        pCmdUI->ContinueRouting();
        return;
    }
    switch (pCmdUI->m_nID) {
    case ID_VIEW_DETAILED_BLOCKS:
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(m_nViewOption == 1);
        return;
    case ID_LOAD_DISK_MAP: RefreshDrivesPopup(); break;
    default:
        break;
    }
    const DWORD mask = hvdv::CommandMaskForId(pCmdUI->m_nID);
    if (mask == hvdv::mask::None) {
        // Commands without a mask are enabled once the engine is ready.
        pCmdUI->Enable(App().IsEngineReady());
        return;
    }
    BOOL enabled = FALSE;
    if (mask == hvdv::mask::WipeFreeSpace)
        enabled = App().IsWipingEnabled() && App().IsCommandEnabled(mask, true);
    else
        enabled = App().IsCommandEnabled(mask, true);
    pCmdUI->Enable(enabled);
}

void CMainFrame::RefreshDrivesPopup()
{
    // The menu bar's second menu holds, at position 1, the commands of the map's selection.
    const int kDrivesMenu = 1;
    const int kSelectionEntry = 1;
    const UINT kTextSelectionEntry = IDS_SELECTED_DRIVE_MENU;
    CTKPCommandBars* commandBars = GetCommandBars();
    CTKPCommandBar* menuBar = commandBars != nullptr ? commandBars->GetMenuBar() : nullptr;
    CTKPControl* drives = menuBar != nullptr ? menuBar->GetControls()->GetControlAt(kDrivesMenu) : nullptr;
    CTKPCommandBar* popup = drives != nullptr ? drives->GetCommandBar() : nullptr;
    if (popup == nullptr)
        return;
    CTKPControls* controls = popup->GetControls();
    HMENU menu = g_diskView != nullptr ? g_diskView->LoadContextMenu() : nullptr;
    if (menu != nullptr) {
        controls->AddMenuItems(menu);
        ::DestroyMenu(menu);
        CTKPControl* added = controls->GetControlAt(controls->GetCount() - 1);
        if (added == nullptr)
            return;
        controls->MoveControl(added, kSelectionEntry);
        added->SetCaption(MAKECSTRRESOURCE(kTextSelectionEntry));
        // The entry the previous refresh put there now follows the new one.
        if (controls->GetCount() > kSelectionEntry + 1)
            controls->RemoveAt(kSelectionEntry + 1);
        return;
    }
    if (controls->GetCount() > kSelectionEntry) {
        CTKPControl* entry = controls->GetControlAt(kSelectionEntry);
        entry->SetEnabled(FALSE);
        if (CTKPCommandBar* entryPopup = entry->GetCommandBar())
            entryPopup->GetControls()->RemoveAll();
    }
}

void CMainFrame::OnCustomize()
{
    CTKPCommandBars* commandBars = GetCommandBars();
    if (commandBars == nullptr)
        return;
    CTKPCustomizeSheet sheet(commandBars);
    CTKPCustomizeOptionsPage options(&sheet);
    sheet.AddPage(&options);
    CTKPCustomizeCommandsPage* commands = sheet.GetCommandsPage();
    if (commands != nullptr) {
        commands->InsertCategoriesFromMenu(kMenuResource);
        commands->AddAllCommandsCategory(kTextAllCommands, kAtTheEnd);
        commands->AddCategoryFromMenu(kMenuResource, kTextMenuCategory, kAtTheEnd);
        commands->AddNewMenuCategory(kTextNewMenu, kAtTheEnd);
    }
    sheet.DoModal();
}

void CMainFrame::OnClearTaskPanel()
{
    RemoveAllItems(m_pDetailsGroup);
    RemoveAllItems(m_pCommandGroup);
    // An operation changed the map and cleared the panel. Its own refreshes (posted to the rows
    // before) refill the panel only when their row or space is still selected: once they are
    // through, the panel shows whatever is selected then, so that it is never left empty or
    // with links of one selection beside details of another.
    if (!m_bFollowPending && GetSafeHwnd() != nullptr) {
        m_bFollowPending = true;
        PostMessage(kFollowSelectionMessage);
    }
}

LRESULT CMainFrame::OnFollowSelection(WPARAM, LPARAM)
{
    m_bFollowPending = false;
    // The operation's worker may still be winding up: its links change once more when it ends.
    // Whether it runs and the links come from the same answers, so that a worker ending while
    // they are collected is still followed by the timer.
    const MaskAnswers answers = CommandAnswersNow();
    const bool idle = MapIsIdle(answers);
    ShowSelectionInPanel(answers);
    if (!idle)
        SetTimer(kFollowTimerId, kFollowTimerMs, nullptr);
    return 0;
}

bool CMainFrame::MapIsIdle(const MaskAnswers& answers)
{
    return !answers(hvdv::mask::Cancel) && answers(hvdv::mask::Rescan);
}

void CMainFrame::ShowSelectionInPanel()
{
    ShowSelectionInPanel(CommandAnswersNow());
}

void CMainFrame::ShowSelectionInPanel(const MaskAnswers& answers)
{
    if (g_diskView == nullptr || m_pCommandGroup == nullptr || m_pDetailsGroup == nullptr)
        return;
    m_wndTaskPanel.SetLockRedraw(TRUE);
    CScopeExit unlock([this] { m_wndTaskPanel.SetLockRedraw(FALSE); });
    ShowLinks(EnabledLinks(answers));
    if (CDiskviewPartGui* space = SelectedSpace()) {
        PartInfo info;
        space->GetInfo(info);
        ShowPartitionDetails(info);
        return;
    }
    if (CDiskViewDrive* drive = SelectedDrive()) {
        hvdv::DriveInfo info;
        drive->GetInfo(info);
        ShowDiskDetails(info);
        return;
    }
    ShowAllDrivesDetails();
}

CDiskviewPartGui* CMainFrame::SelectedSpace()
{
    for (int row = 0; g_diskView != nullptr && row < g_diskView->RowCount(); ++row) {
        CDiskViewDrive* drive = g_diskView->Row(row);
        for (int flat = 0; drive != nullptr && flat < drive->FlatSpaceCount(); ++flat) {
            CDiskviewPartGui* space = drive->SpaceAt(flat);
            if (space != nullptr && space->IsSelected())
                return space;
        }
    }
    return nullptr;
}

CDiskViewDrive* CMainFrame::SelectedDrive()
{
    for (int row = 0; g_diskView != nullptr && row < g_diskView->RowCount(); ++row) {
        CDiskViewDrive* drive = g_diskView->Row(row);
        if (drive != nullptr && drive->IsSelected())
            return drive;
    }
    return nullptr;
}

BOOL CMainFrame::PreTranslateMessage(MSG* message)
{
    if (IsPaneKey(*message)) {
        const Pane pane = PaneOf(message->hwnd);
        // Tab in the side panel walks its links first: the panel hands the focus on after the last.
        const bool panelWalks = pane == Pane::SidePanel && message->wParam == VK_TAB;
        if (pane != Pane::None && !panelWalks) {
            FocusNextPane(pane, ::GetKeyState(VK_SHIFT) >= 0);
            return TRUE;
        }
    }
    return CTKPFrameWnd::PreTranslateMessage(message);
}

CMainFrame::Pane CMainFrame::PaneOf(HWND window) const
{
    if (HoldsWindow(m_wndTaskPanel.GetSafeHwnd(), window))
        return Pane::SidePanel;
    CReportView* report = g_childFrame != nullptr ? g_childFrame->ReportView() : nullptr;
    if (report != nullptr && HoldsWindow(report->GetSafeHwnd(), window))
        return Pane::List;
    CDiskView* map = g_childFrame != nullptr ? g_childFrame->DiskView() : nullptr;
    if (map != nullptr && HoldsWindow(map->GetSafeHwnd(), window))
        return Pane::Map;
    return Pane::None;
}

void CMainFrame::FocusNextPane(Pane from, bool forward)
{
    static const Pane kOrder[] = {Pane::SidePanel, Pane::List, Pane::Map};
    const int count = static_cast<int>(std::size(kOrder));
    int at = 0;
    while (at < count && kOrder[at] != from)
        ++at;
    FocusPane(kOrder[(at + (forward ? 1 : count - 1)) % count], forward);
}

void CMainFrame::FocusPane(Pane pane, bool forward)
{
    switch (pane) {
    case Pane::SidePanel: {
        m_wndTaskPanel.SetFocus();
        // The panel shows the focus on its first item (its last when the focus goes back).
        CTKPTaskPanelItem* item = m_wndTaskPanel.GetNextFocusableItem(nullptr, forward);
        if (item != nullptr)
            m_wndTaskPanel.SetFocusedItem(item, TRUE);
        break;
    }
    case Pane::List:
        if (CReportView* report = g_childFrame != nullptr ? g_childFrame->ReportView() : nullptr) {
            CListCtrl& list = report->GetListCtrl();
            list.SetFocus();
            // Without a focused row the list would show its focus nowhere.
            if (list.GetNextItem(-1, LVNI_FOCUSED) < 0 && list.GetItemCount() > 0)
                list.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
        }
        break;
    case Pane::Map:
        if (CDiskView* map = g_childFrame != nullptr ? g_childFrame->DiskView() : nullptr)
            map->SetFocus();
        break;
    case Pane::None: break;
    }
}

void CMainFrame::RememberPaneFocus()
{
    const HWND focus = ::GetFocus();
    if (PaneOf(focus) != Pane::None)
        m_hWndPaneFocus = focus;
}

void CMainFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    // Leaving (or going to the taskbar): the pane with the focus is the one to come back to.
    if (nState == WA_INACTIVE || bMinimized)
        RememberPaneFocus();
    // Activated, the base gives the frame itself the focus, which OnSetFocus hands on to a pane.
    CTKPFrameWnd::OnActivate(nState, pWndOther, bMinimized);
}

void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Minimised, the window may stay the active one (Wine without a window manager keeps it so):
    // no deactivation then notes the pane, and the restore, which gives the frame the focus,
    // would hand it to the list whichever pane had it.
    if ((nID & 0xFFF0) == SC_MINIMIZE)
        RememberPaneFocus();
    // Alt+F4 that reaches the window while a dialog or box of an operation holds it disabled (one
    // opening as the operation ends, before it takes the keyboard), or a taskbar's close, would be
    // dropped by the system: the close is kept. So is one that comes between a command's dialog
    // and its question, while the window is enabled for a moment: the flow has not ended, and its
    // operation has not started.
    if ((nID & 0xFFF0) == SC_CLOSE && (!IsWindowEnabled() || (g_diskView != nullptr && g_diskView->AwaitsTheUser()))) {
        KeepClose();
        return;
    }
    CTKPFrameWnd::OnSysCommand(nID, lParam);
}

void CMainFrame::KeepClose()
{
    m_bCloseAsked = true;
    SetTimer(kKeptCloseTimerId, kKeptCloseTimerMs, nullptr);
}

void CMainFrame::KeptCloseTick()
{
    // The command's whole flow first: its dialog, then its question; once the flow has ended or
    // its operation has started, the close is asked as the one close rule says (naming the
    // operation that runs).
    if (!IsWindowEnabled() || (g_diskView != nullptr && g_diskView->AwaitsTheUser()))
        return;
    KillTimer(kKeptCloseTimerId);
    m_bCloseAsked = false;
    PostMessage(WM_SYSCOMMAND, SC_CLOSE);
}

void CMainFrame::OnEnable(BOOL bEnable)
{
    CTKPFrameWnd::OnEnable(bEnable);
    if (bEnable && m_bCloseAsked)
        KeptCloseTick();
}

void CMainFrame::OnWindowPosChanged(WINDOWPOS* position)
{
    CTKPFrameWnd::OnWindowPosChanged(position);
    // Brought to the front (at its showing, or when activated), the frame keeps its floating bars
    // above it, as windows it owns.
    if ((position->flags & SWP_NOZORDER) == 0 && IsWindowVisible())
        PostMessage(kFloatingBarsMessage);
}

LRESULT CMainFrame::OnFloatingBarsAbove(WPARAM, LPARAM)
{
    if (CTKPCommandBars* commandBars = GetCommandBars())
        commandBars->BringFloatingBarsAboveSite();
    return 0;
}

LRESULT CMainFrame::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CTKPFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    // Raised over its floating bars behind the program's back (under Wine, the frame's first
    // mapping and each focus change raise its X window, and the exposure reorders the windows with
    // no message), the frame puts them back above it once the messages are through.
    if (CTKPCommandBars* commandBars = GetCommandBars())
        commandBars->KeepFloatingBarsAboveSite();
    return result;
}

void CMainFrame::OnSetFocus(CWnd* pOldWnd)
{
    // The frame itself takes no keys: Tab, F6, the arrows and the menu key work in the panes.
    if (m_hWndPaneFocus != nullptr && ::IsWindow(m_hWndPaneFocus) && ::IsWindowVisible(m_hWndPaneFocus) &&
        PaneOf(m_hWndPaneFocus) != Pane::None) {
        ::SetFocus(m_hWndPaneFocus);
        return;
    }
    CReportView* report = g_childFrame != nullptr ? g_childFrame->ReportView() : nullptr;
    if (report == nullptr) {
        CTKPFrameWnd::OnSetFocus(pOldWnd);
        return;
    }
    FocusPane(Pane::List, true);
}

LRESULT CMainFrame::OnTaskPanelNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam == TKPTPN_LEAVEFOCUS) {
        FocusNextPane(Pane::SidePanel, lParam != 0);
        return 1;
    }
    if (wParam != TKPTPN_ITEMCLICK)
        return 1;
    auto* item = reinterpret_cast<CTKPTaskPanelItem*>(lParam);
    if (item == nullptr)
        return 1;
    return RouteTaskPanelClick(item->GetID()) ? 0 : 1;
}

void CMainFrame::EndEngineWait()
{
    KillTimer(kEngineTimerId);
    m_wndStatusBar.SetPaneText(0, L"");
    // A map that finds no disk says what the engine said at its start.
    if (g_diskView != nullptr)
        g_diskView->SetEngineReport(App().TakeEngineStartReport());
    // The map and the report list are filled and then laid out once more: with the child
    // frame's drawing held meanwhile, each move of a pane or a row erases and repaints nothing,
    // and the frame's contents are drawn once, at their restored layout.
    CChildFrame* held = g_childFrame != nullptr && g_childFrame->IsWindowVisible() ? g_childFrame : nullptr;
    if (held != nullptr)
        held->SetRedraw(FALSE);
    // Drawn again however the load ends.
    CScopeExit release([held] {
        if (held != nullptr && g_childFrame == held && held->GetSafeHwnd() != nullptr) {
            held->SetRedraw(TRUE);
            held->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
    });
    SendMessage(WM_COMMAND, ID_LOAD_DISK_MAP);
    // Recorded from the load's end up to the first painted map: the first pass of the message
    // loop at which no window of this thread, the map's among them, waits for a paint.
    CPhaseTimes::UntilPainted(L"map-painted");
    {
        CPhaseTimes::Scope layout(L"layout");
        KeepSidePanelWithinWindow();
        if (g_childFrame != nullptr)
            g_childFrame->RestoreLayout();
    }
    if (held != nullptr && g_childFrame == held)
        if (CReportView* report = held->ReportView())
            report->SettleBeforeFirstPaint();
    // Activated before its panes were made, the frame holds the focus itself: the list takes it.
    if (::GetFocus() == GetSafeHwnd())
        OnSetFocus(nullptr);
}

void CMainFrame::LoadDiskView()
{
    if (g_diskView == nullptr)
        return;
    CPhaseTimes::Scope phase(L"load");
    auto* shell = dynamic_cast<CAppDiskMapShell*>(&hvdv::CDiskMapShell::Current());
    const double buildStart = CPhaseTimes::Enabled() ? CPhaseTimes::Now() : 0.0;
    if (shell != nullptr)
        shell->TakeReportListMs();
    g_diskView->Rebuild();
    if (CPhaseTimes::Enabled()) {
        // The map's rebuild fills the report list as it goes: its share is recorded apart.
        const double reportMs = shell != nullptr ? shell->TakeReportListMs() : 0.0;
        CPhaseTimes::Record(L"map-build", buildStart, CPhaseTimes::Now() - reportMs);
        CPhaseTimes::Record(L"report-list", buildStart, buildStart + reportMs);
    }
    CPhaseTimes::Scope details(L"side-panel-fill");
    if (m_pCommandGroup == nullptr || m_pDetailsGroup == nullptr)
        return;
    const MaskAnswers answers = CommandAnswersNow();
    // What stays selected through the rescan is shown with its links: never its links beside
    // the overview of every drive.
    if (SelectedSpace() != nullptr || SelectedDrive() != nullptr) {
        ShowSelectionInPanel(answers);
        return;
    }
    const auto links = EnabledLinks(answers);
    const DetailLines lines = AllDrivesDetailLines();
    // A rescan that changed nothing leaves the panel alone: laying it out again repaints it.
    if (CommandGroupShows(links) && DetailsGroupShows(lines)) {
        HideGraph();
        return;
    }
    // Links and details arrive item by item: the panel is laid out once, when all are in.
    m_wndTaskPanel.SetLockRedraw(TRUE);
    CScopeExit unlock([this] { m_wndTaskPanel.SetLockRedraw(FALSE); });
    ShowLinks(links);
    ShowAllDrivesDetails(lines);
}

void CMainFrame::ToggleViewOption()
{
    m_nViewOption = m_nViewOption == 1 ? 0 : 1;
    if (g_diskView == nullptr || g_diskView->GetSafeHwnd() == nullptr)
        return;
    {
        CSingleLock lock(&g_diskView->RowLock(), TRUE);
        g_diskView->Invalidate();
        for (int row = 0; row < g_diskView->RowCount(); ++row) {
            hvdv::CDriveGadget* gadget = g_diskView->Row(row);
            if (gadget != nullptr && gadget->GetSafeHwnd() != nullptr)
                gadget->Invalidate();
        }
    }
    g_diskView->UpdateWindow();
}

void CMainFrame::RebuildTaskPanelLinks()
{
    if (m_pCommandGroup != nullptr)
        ShowLinks(EnabledLinks(CommandAnswersNow()));
}

std::vector<TaskPanelLink> CMainFrame::EnabledLinks(const MaskAnswers& answers)
{
    // The answers come from one look at the map's rows (their busy state and facts) for all
    // the masks, not one look per mask. The selected target offers what its context menu offers.
    std::vector<UINT> target;
    const bool targeted = SelectedTargetCommands(target);
    return CollectTaskPanelLinks(answers, targeted ? &target : nullptr);
}

void CMainFrame::ShowLinks(const std::vector<TaskPanelLink>& links)
{
    if (CommandGroupShows(links))
        return;
    CWnd* right = m_wndSplitter.GetSafeHwnd() != nullptr ? m_wndSplitter.GetPane(0, 1) : nullptr;
    const bool hide = right != nullptr && right->IsWindowVisible();
    if (hide)
        right->ShowWindow(SW_HIDE);
    struct ShowAgain {
        CWnd* window;
        ~ShowAgain()
        {
            if (window != nullptr)
                window->ShowWindow(SW_SHOW);
        }
    } showAgain{hide ? right : nullptr};
    RemoveAllItems(m_pCommandGroup);
    for (const TaskPanelLink& link : links)
        m_pCommandGroup->AddLinkItem(link.itemId, link.image);
}

bool CMainFrame::CommandGroupShows(const std::vector<TaskPanelLink>& links) const
{
    const CTKPTaskPanelGroupItems* items = m_pCommandGroup->GetItems();
    if (items == nullptr || items->GetCount() != static_cast<int>(links.size()))
        return false;
    for (int i = 0; i < items->GetCount(); ++i) {
        const CTKPTaskPanelItem* item = items->GetAt(i);
        if (item == nullptr || item->GetType() != tkpItemTypeLink || item->GetID() != links[i].itemId ||
            item->GetIconIndex() != links[i].image)
            return false;
    }
    return true;
}

bool CMainFrame::DetailsGroupShows(const DetailLines& lines) const
{
    const CTKPTaskPanelGroupItems* items = m_pDetailsGroup->GetItems();
    if (items == nullptr || items->GetCount() != static_cast<int>(lines.size()))
        return false;
    for (int i = 0; i < items->GetCount(); ++i) {
        const auto* item = dynamic_cast<const CTKPTaskPanelGroupItem*>(items->GetAt(i));
        if (item == nullptr || item->GetType() != tkpItemTypeText || item->GetControlHandle() != nullptr ||
            item->GetCaption() != lines[i].text || (item->IsBold() != FALSE) != (lines[i].kind == DetailLine::kTitle))
            return false;
    }
    return true;
}

void CMainFrame::AddDetailsTitle(const CString& title)
{
    CTKPTaskPanelGroupItem* item = m_pDetailsGroup->AddTextItem(title);
    item->SetBold(TRUE);
    // Coordinates left at the theme's default take the theme's value before they move.
    CTKPTaskPanelPaintManager* theme = m_wndTaskPanel.GetPaintManager();
    CRect margins = item->GetMargins();
    if (theme != nullptr)
        margins = CTKPTaskPanelPaintManager::ResolveDefault(margins, theme->GetItemOuterMargins(item));
    margins.OffsetRect(0, kTitleMarginDrop);
    item->SetMargins(margins);
}

void CMainFrame::AppendDetailsLine(DetailLines& lines, UINT formatId, const CString& value)
{
    if (value.IsEmpty())
        return;
    CString line;
    line.Format(MAKECSTRRESOURCE(formatId), static_cast<LPCWSTR>(value));
    lines.push_back({DetailLine::kText, line});
}

void CMainFrame::AppendDriveDetails(DetailLines& lines, const hvdv::DriveInfo& info)
{
    lines.push_back({DetailLine::kTitle, info.m_title});
    AppendDetailsLine(lines, kTextDriveSize, info.m_sizeText);
    CString kind;
    kind.Format(MAKECSTRRESOURCE(kTextDriveKind), static_cast<LPCWSTR>(info.m_kindText));
    lines.push_back({DetailLine::kText, kind});
    CString state;
    state.Format(MAKECSTRRESOURCE(kTextState), static_cast<LPCWSTR>(info.m_statusText));
    lines.push_back({DetailLine::kText, state});
    lines.push_back({DetailLine::kSpacer, CString()});
}

void CMainFrame::AddDetailLines(const DetailLines& lines)
{
    for (const DetailLine& line : lines) {
        switch (line.kind) {
        case DetailLine::kTitle:
            AddDetailsTitle(line.text);
            break;
        case DetailLine::kText:
            m_pDetailsGroup->AddTextItem(line.text);
            break;
        case DetailLine::kSpacer:
            m_pDetailsGroup->AddTextItem(L"")->SetMargins(CRect(0, 0, 5, 5));
            break;
        }
    }
}

void CMainFrame::ShowAllDrivesDetails()
{
    if (m_pDetailsGroup != nullptr)
        ShowAllDrivesDetails(AllDrivesDetailLines());
}

CMainFrame::DetailLines CMainFrame::AllDrivesDetailLines()
{
    DetailLines lines;
    if (g_diskView != nullptr)
        g_diskView->EnumDriveInfo([&lines](hvdv::DriveInfo& info) { AppendDriveDetails(lines, info); });
    return lines;
}

void CMainFrame::ShowAllDrivesDetails(const DetailLines& lines)
{
    if (!DetailsGroupShows(lines)) {
        RemoveAllItems(m_pDetailsGroup);
        AddDetailLines(lines);
    }
    HideGraph();
}

void CMainFrame::HideGraph()
{
    if (m_pGraph == nullptr || m_pGraph->GetSafeHwnd() == nullptr)
        return;
    m_pGraph->Items().Clear();
    m_pGraph->ShowWindow(SW_HIDE);
}

void CMainFrame::ShowGraph(__int64 maximum, __int64 used, DWORD usedColour, DWORD restColour, DWORD restEdge,
                           const RECT& margins)
{
    if (m_pGraph == nullptr || m_pGraph->GetSafeHwnd() == nullptr)
        return;
    m_pGraph->SetCloseCircle(1);
    m_pGraph->SetMinimum(0.0f);
    m_pGraph->SetMaximum(static_cast<float>(maximum));
    m_pGraph->Items().Clear();
    m_pGraph->Items().Add(static_cast<float>(used), usedColour, kUsedEdge);
    m_pGraph->Items().Add(1.0f, restColour, restEdge);
    m_pGraph->RenderPie();
    m_pDetailsGroup->AddTextItem(L" ");
    CTKPTaskPanelGroupItem* chart = m_pDetailsGroup->AddControlItem(m_pGraph->GetSafeHwnd());
    if (chart != nullptr)
        chart->SetMargins(margins);
}

void CMainFrame::ShowDiskDetails(const hvdv::DriveInfo& info)
{
    if (m_pDetailsGroup == nullptr)
        return;
    RemoveAllItems(m_pDetailsGroup);
    DetailLines lines;
    AppendDriveDetails(lines, info);
    AddDetailLines(lines);
    if (info.m_size > 0)
        ShowGraph(info.m_size, info.m_size - info.m_free, kDiskUsedColour, kDiskRestColour, kDiskRestEdge,
                  CRect(0, 0, 0, 0));
}

void CMainFrame::ShowPartitionDetails(const PartInfo& info)
{
    if (m_pDetailsGroup == nullptr)
        return;
    RemoveAllItems(m_pDetailsGroup);
    DetailLines lines{{DetailLine::kTitle, info.m_title}};
    AppendDetailsLine(lines, kTextFileSystem, info.m_fileSystemText);
    const bool volumeSize = info.m_multiPart != 0 && !info.m_volumeSizeText.IsEmpty();
    AppendDetailsLine(lines, kTextSize, volumeSize ? info.m_volumeSizeText : info.m_sizeText);
    AppendDetailsLine(lines, kTextFree, info.m_freeText);
    AppendDetailsLine(lines, kTextState, info.m_statusText);
    if (!info.m_healthNote.IsEmpty())
        lines.push_back({DetailLine::kText, info.m_healthNote});
    AddDetailLines(lines);
    // A volume whose data cannot be read has no used share to draw.
    if (!info.m_dataUnreadable)
        ShowGraph(info.m_size, info.m_size - info.m_free, info.m_colour, kPartitionFreeColour, kUsedEdge,
                  CRect(0, 0, 0, 15));
}

void CMainFrame::SetStatusText(UINT textId)
{
    const CString text = MAKECSTRRESOURCE(textId);
    m_wndStatusBar.SetPaneText(0, text.IsEmpty() ? L"" : static_cast<LPCWSTR>(text));
}

void CMainFrame::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    (void)dwData;
    (void)nCmd;
    if (!IsHiveListEmpty()) {
        // The help viewer answers no window when it cannot show the help: the user is told.
        CWinApp* app = AfxGetApp();
        if (::HtmlHelpW(GetSafeHwnd(), app != nullptr ? app->m_pszHelpFilePath : nullptr, HH_DISPLAY_TOPIC, 0) ==
            nullptr)
            CMessageBoxes::Current().ApplicationBox(MAKECSTRRESOURCE(kTextHelpFailed), MB_ICONERROR, 0);
        return;
    }
    if (!LaunchHelp(MAKECSTRRESOURCE(kTextHelpName), MAKECSTRRESOURCE(kTextHelpTopic), 3, 0))
        CMessageBoxes::Current().ApplicationBox(MAKECSTRRESOURCE(kTextHelpFailed), MB_ICONERROR, 0);
}
