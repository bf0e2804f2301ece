#pragma once
// The main window as the program builds it, over the real resource library and the simulated
// engine, and the helpers its tests share: the worker dialogs a flow opens, a latch that holds
// a format at a chosen step, and the rows of the report list.
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>
#include "CAppDiskMapShell.h"
#include "CMainFrame.h"
#include "CTrellisApp.h"
#include "HeldStep.h"

class CTKPTaskPanelGroup;
class CTKPTaskPanelGroupItem;

std::vector<std::wstring> Captions(CTKPTaskPanelGroup* group);
// The command ids of a side-panel group's links, in order.
std::vector<UINT> LinkIds(CTKPTaskPanelGroup* group);
bool Holds(const std::vector<UINT>& ids, UINT id);
// The string `id` formatted with one text.
std::wstring Formatted(UINT id, LPCWSTR value);

// A visible dialog of this process that a row's worker opened (not this thread's), other than
// `skip` (a box a dialog shows over itself, say); null when none came within the wait. Messages
// of this thread are pumped meanwhile.
HWND WaitForWorkerDialog(HWND skip = nullptr);
// Goes through the wizard the command opens as a user does: Next on each page, once the page
// before has given way, and Finish on the last; true once the wizard has closed.
bool GoThroughWizard(CFrameWnd* frame, UINT command);
// A visible dialog of this process on any thread, or null.
HWND FindProcessDialog();

// Posts the command to the frame and reads the texts of these controls of the dialog it opens
// (one the interface's thread shows), which is then closed.
std::map<int, std::wstring> ReadDialogOf(CFrameWnd* frame, UINT command, std::initializer_list<int> controls);

// The record id of the report row with this title, 0 when none.
DWORD IdOfReportRow(const wchar_t* title);
// A click on the report row with this title, as the user selects it there, waiting until the
// list shows it selected.
void ClickReportRow(const wchar_t* title);

// Holds every format when it reaches the step until released (as long as a slow flow may need).
class FormatLatch : public HeldStep {
public:
    explicit FormatLatch(int holdAtStep = 0) : HeldStep(L"Format", holdAtStep, kLatchHoldMs) {}
    static const DWORD kLatchHoldMs = 20000;
    // Answers the format dialog and the questions that confirm it with OK, each as the worker
    // shows it, until the format is held; false when it never is.
    bool AnswerOkUntilHeld();
};

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CString StatusText() { return m_frame->StatusBar().GetPaneText(0); }
    // Engine ready and one timer tick: the map, the links and the details are loaded.
    void LoadMap();
    // The engine's disks from this disk-set text, then the map; TearDown gives the engine its
    // default set back.
    void LoadMapOf(const wchar_t* diskSet);
    // The side panel's command link with this id as the panel stands, or null.
    CTKPTaskPanelGroupItem* CommandLink(UINT id);
    // The middle of a side-panel link, in the task panel's client coordinates (its scroll counted),
    // once the panel's groups have slid to where they go: a click posted while they still move
    // would land where the link no longer is.
    CPoint LinkCenter(CTKPTaskPanelGroupItem* link);
    // A user's click on a side-panel link: it activates the main window, as a click on a window
    // does, and the pointer moves onto the link's middle before the button goes down and up.
    void ClickSidePanelLink(CTKPTaskPanelGroupItem* link);

    HMODULE m_resources = nullptr;
    CTrellisApp m_app;
    CAppDiskMapShell m_shell;
    hvdv::IDiskMapShell* m_previousShell = nullptr;
    CMainFrame* m_frame = nullptr;
    bool m_showFrame = true; // SetUp shows the frame it made
};
