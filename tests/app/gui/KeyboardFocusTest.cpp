// The main window with the keyboard alone, keys typed through the display: the focus comes back
// to the window that had it when a dialog closes, Tab and F6 move it from pane to pane (and the
// pane that has it shows it), and Shift+F10 opens a block's menu at the block.
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CChildFrame.h"
#include "CDiskMapDialogs.h"
#include "CReportView.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MapPopups.h"
#include "MessageBoxRecorder.h"
#include "MessageBoxes.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "QuonrsIds.h"
#include "ScreenCapture.h"

namespace {

const wchar_t kDiskSet[] = L"disk number=1 type=basic capacity=100G\n"
                           L"partition start=1M size=20G fs=NTFS label=\"Data\" letter=D used=5G\n"
                           L"partition start=20481M size=30G fs=NTFS label=\"Games\" letter=G used=1G\n";

const DWORD kKeyTimeoutMs = 3000;

// Pumps as the program's message loop does (each message offered to the windows' keyboard
// handling first) until the condition holds; false after the time.
bool PumpKeysUntil(const std::function<bool()>& done, DWORD timeoutMs = kKeyTimeoutMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        if (done())
            return true;
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

class KeyboardFocusTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
        // The dialogs' owner, as in the program.
        m_app.m_pMainWnd = m_frame;
        m_window = m_frame->GetSafeHwnd();
        ASSERT_NE(nullptr, g_reportView);
        m_list = g_reportView->GetListCtrl().GetSafeHwnd();
        ::SetForegroundWindow(m_window);
        testsupport::PumpMessages();
    }
    // The list's row of the entry picked with the mouse, the list then having the focus.
    void PickRowInList(const wchar_t* title)
    {
        const int row = g_reportView->FindRow(IdOfReportRow(title));
        ASSERT_GE(row, 0);
        CRect rect;
        ListView_GetItemRect(m_list, row, &rect, LVIR_LABEL);
        testsupport::PostClick(m_list, rect.CenterPoint());
        ASSERT_TRUE(testsupport::PumpUntil([this, row] { return SelectedRow() == row; }, kKeyTimeoutMs));
        ::SetFocus(m_list);
        testsupport::PumpMessages();
    }
    int SelectedRow() const { return ListView_GetNextItem(m_list, -1, LVNI_SELECTED); }
    // Keys typed through the system's input queue: they reach the window with the focus of the
    // active window's thread (the frame is in front).
    static void Type(WORD key) { SendKeys({key}, {}); }
    static void TypeShifted(WORD key) { SendKeys({key}, {VK_SHIFT}); }
    static void SendKeys(std::initializer_list<WORD> keys, std::initializer_list<WORD> held)
    {
        std::vector<INPUT> input;
        auto add = [&input](WORD key, DWORD flags) {
            INPUT one = {};
            one.type = INPUT_KEYBOARD;
            one.ki.wVk = key;
            one.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
            one.ki.dwFlags = flags;
            input.push_back(one);
        };
        for (WORD modifier : held)
            add(modifier, 0);
        for (WORD key : keys) {
            add(key, 0);
            add(key, KEYEVENTF_KEYUP);
        }
        for (WORD modifier : held)
            add(modifier, KEYEVENTF_KEYUP);
        ::SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
    }
    CMainFrame::Pane FocusedPane() const { return m_frame->PaneOf(::GetFocus()); }
    // Waits until the focus is in the pane.
    bool FocusReaches(CMainFrame::Pane pane)
    {
        return PumpKeysUntil([this, pane] { return FocusedPane() == pane; });
    }
    // The pane with the focus draws it: the side panel its focused link, the list its focused
    // row; the map has it on its own window (its rows and blocks take none).
    bool PaneShowsFocus(CMainFrame::Pane pane)
    {
        switch (pane) {
        case CMainFrame::Pane::SidePanel:
            return m_frame->TaskPanel().HasFocusCues() && m_frame->TaskPanel().GetFocusedItem() != nullptr;
        case CMainFrame::Pane::List:
            return ::GetFocus() == m_list && ListView_GetNextItem(m_list, -1, LVNI_FOCUSED) >= 0;
        case CMainFrame::Pane::Map: return ::GetFocus() == g_diskView->GetSafeHwnd() && MapEdgesInFocusColour() == 4;
        case CMainFrame::Pane::None: break;
        }
        return false;
    }
    // How many of the map's four edges (the middle of each, as the window shows it with its rows)
    // are in the focus colour.
    static int MapEdgesInFocusColour()
    {
        const HWND map = g_diskView->GetSafeHwnd();
        CRect window;
        ::GetWindowRect(map, &window);
        const int w = window.Width();
        const int h = window.Height();
        const testsupport::ScreenGrab grab(map);
        const POINT edges[] = {{0, h / 2}, {w - 1, h / 2}, {w / 2, 0}, {w / 2, h - 1}};
        int inColour = 0;
        for (const POINT& edge : edges)
            inColour += grab.At(edge) == ::GetSysColor(COLOR_HIGHLIGHT) ? 1 : 0;
        return inColour;
    }

    HWND m_window = nullptr;
    HWND m_list = nullptr;
};

const char* PaneName(CMainFrame::Pane pane)
{
    switch (pane) {
    case CMainFrame::Pane::SidePanel: return "side panel";
    case CMainFrame::Pane::List: return "list";
    case CMainFrame::Pane::Map: return "map";
    case CMainFrame::Pane::None: break;
    }
    return "none";
}

} // namespace

// A dialog of a row's worker and a worker's box, each closed from the keyboard: the list that
// had the focus has it again, keeps its selection and takes the arrows.
TEST_F(KeyboardFocusTest, AfterADialogClosesTheListHasTheFocusAgainAndTakesTheArrows)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    struct Row {
        const char* name;
        bool box; // a worker's message box; else the format dialog
        WORD closingKey;
    };
    static const Row rows[] = {
        {"format dialog, Escape", false, VK_ESCAPE},
        {"worker's box, Enter", true, VK_RETURN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PickRowInList(L"Data (D)");
        const int picked = SelectedRow();
        ASSERT_EQ(m_list, ::GetFocus());
        // The format flow's own questions are answered; the worker's box is shown.
        std::optional<testsupport::MessageBoxRecorder> questions;
        if (!row.box)
            questions.emplace(IDCANCEL);
        std::atomic<int> answer{0};
        std::thread worker;
        if (row.box)
            worker
                = std::thread([&answer] { answer = ShowApplicationMessage(IDS_DRIVE_BUSY, MB_OK | MB_ICONWARNING); });
        else
            m_frame->PostMessage(WM_COMMAND, ID_PARTITION_FORMAT);
        HWND dialog = WaitForWorkerDialog();
        EXPECT_NE(nullptr, dialog);
        if (dialog != nullptr) {
            testsupport::PumpMessages();
            Type(row.closingKey);
            if (!testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, kKeyTimeoutMs))
                ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        }
        if (worker.joinable()) {
            testsupport::PumpUntil([&answer] { return answer != 0; }, kKeyTimeoutMs);
            worker.join();
        }
        ASSERT_TRUE(WaitIdle());
        EXPECT_TRUE(testsupport::PumpUntil([this] { return ::GetFocus() == m_list; }, kKeyTimeoutMs))
            << PaneName(FocusedPane()) << " " << ::GetFocus() << " frame " << m_window;
        EXPECT_EQ(picked, SelectedRow());
        Type(VK_DOWN);
        EXPECT_TRUE(PumpKeysUntil([this, picked] { return SelectedRow() == picked + 1; }));
    }
}

// F6 and Shift+F6 go round the three panes; Tab leaves the list and the map for the next pane,
// and in the side panel walks its links and then leaves it; each pane shows that it has the focus.
TEST_F(KeyboardFocusTest, TabAndF6MoveTheFocusFromPaneToPaneAndThePaneShowsIt)
{
    using Pane = CMainFrame::Pane;
    PickRowInList(L"Games (G)");
    ASSERT_EQ(Pane::List, FocusedPane());
    struct Step {
        WORD key;
        bool shift;
        Pane reached;
    };
    static const Step steps[] = {
        {VK_F6, false, Pane::Map},       {VK_F6, false, Pane::SidePanel}, {VK_F6, false, Pane::List},
        {VK_F6, true, Pane::SidePanel},  {VK_F6, true, Pane::Map},        {VK_TAB, false, Pane::SidePanel},
        {VK_F6, false, Pane::List},      {VK_TAB, false, Pane::Map},      {VK_TAB, true, Pane::List},
        {VK_TAB, true, Pane::SidePanel},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.shift ? "Shift+" : "") + (step.key == VK_TAB ? "Tab" : "F6") + " to the "
                     + PaneName(step.reached));
        if (step.shift)
            TypeShifted(step.key);
        else
            Type(step.key);
        ASSERT_TRUE(FocusReaches(step.reached)) << PaneName(FocusedPane());
        EXPECT_TRUE(PaneShowsFocus(step.reached));
        // The map's cue goes with the focus.
        if (step.reached != Pane::Map)
            EXPECT_EQ(0, MapEdgesInFocusColour());
        if (step.reached == Pane::Map)
            testsupport::ScreenGrab(m_window).SaveIfAsked(L"focus-map.bmp");
    }
    // Shift+Tab came into the panel at its last link; Tab there leaves it for the list.
    CTKPTaskPanel& panel = m_frame->TaskPanel();
    EXPECT_EQ(nullptr, panel.GetNextFocusableItem(panel.GetFocusedItem(), TRUE));
    testsupport::ScreenGrab(m_window).SaveIfAsked(L"focus-panel.bmp");
    Type(VK_TAB);
    EXPECT_TRUE(FocusReaches(Pane::List)) << PaneName(FocusedPane());
    // Tab walks every link of the panel before it leaves.
    TypeShifted(VK_TAB);
    ASSERT_TRUE(FocusReaches(Pane::SidePanel));
    int links = 0;
    for (CTKPTaskPanelItem* item = panel.GetNextFocusableItem(nullptr, TRUE); item != nullptr;
         item = panel.GetNextFocusableItem(item, TRUE))
        ++links;
    ASSERT_GT(links, 1);
    CTKPTaskPanelItem* first = panel.GetNextFocusableItem(nullptr, TRUE);
    panel.SetFocusedItem(first, TRUE);
    for (int walked = 1; walked < links; ++walked) {
        CTKPTaskPanelItem* before = panel.GetFocusedItem();
        Type(VK_TAB);
        EXPECT_TRUE(PumpKeysUntil([&] { return panel.GetFocusedItem() != before; }));
        EXPECT_EQ(Pane::SidePanel, FocusedPane());
    }
    Type(VK_TAB);
    EXPECT_TRUE(FocusReaches(Pane::List)) << PaneName(FocusedPane());
}

// Shift+F10 and the context-menu key on a block the map has selected: its menu opens at the block.
TEST_F(KeyboardFocusTest, ShiftF10OnABlockOpensItsMenuAtTheBlock)
{
    CDiskviewPartGui* block = nullptr;
    for (CDiskviewPartGui* space : Spaces()) {
        PartInfo info;
        space->GetInfo(info);
        if (info.m_title == L"Games (G)")
            block = space;
    }
    ASSERT_NE(nullptr, block);
    struct Row {
        const char* name;
        bool shiftF10;
    };
    static const Row rows[] = {{"Shift+F10", true}, {"context-menu key", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClickBlock(block);
        g_diskView->SetFocus();
        testsupport::PumpMessages();
        CRect blockRect;
        block->GetWindowRect(&blockRect);
        CRect menuRect;
        testsupport::ModalScript script(30, 100);
        script.OnAbort([] { CloseMapPopups(); });
        script
            .Then("the menu shows",
                  [&] {
                      const std::vector<HWND> popups = VisibleMapPopups();
                      if (popups.empty())
                          return false;
                      ::GetWindowRect(popups.front(), &menuRect);
                      return true;
                  })
            .Then("Escape closes it", [&] {
                Type(VK_ESCAPE);
                return true;
            });
        script.Start();
        if (row.shiftF10)
            TypeShifted(VK_F10);
        else
            Type(VK_APPS);
        testsupport::PumpUntil([&script] { return script.Finished(); }, 8000);
        script.Stop();
        testsupport::PumpUntil([] { return VisibleMapPopups().empty(); }, kKeyTimeoutMs);
        EXPECT_EQ("", script.TimedOut());
        EXPECT_TRUE(blockRect.PtInRect(menuRect.TopLeft()))
            << "menu at " << menuRect.left << "," << menuRect.top << "; block " << blockRect.left << ","
            << blockRect.top << " to " << blockRect.right << "," << blockRect.bottom;
    }
}
