#include <gtest/gtest.h>
#include "BarsFrameFixture.h"
#include "CMiniFrameWnd.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPPopupPlacement.h"
#include "CTKPCommandBarsStateStore.h"
#include "CTKPToolTipContext.h"
#include "CTKPDockContext.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMouseManager.h"
#include "CTKPPopupBar.h"
#include "CTKPPopupToolBar.h"
#include "FakePaintManager.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "ModalScript.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class BarsFrameTest : public BarsFrameFixture {
protected:
    CRect ClientRectOf(CWnd* window) const
    {
        CRect rect;
        window->GetWindowRect(&rect);
        m_frame->ScreenToClient(&rect);
        return rect;
    }
};

TEST_F(BarsFrameTest, MenuBarReplacesTheFrameMenuWithTheMenuOfTheLibrary)
{
    EXPECT_EQ(nullptr, ::GetMenu(m_hwnd));
    HMENU menu = ::LoadMenuW(m_frame->Resources(), MAKEINTRESOURCEW(128));
    ASSERT_NE(nullptr, menu);
    const int popups = ::GetMenuItemCount(menu);
    WCHAR first[64] = {};
    ::GetMenuStringW(menu, 0, first, 64, MF_BYPOSITION);
    ::DestroyMenu(menu);
    CTKPControls* controls = m_frame->menuBar->GetControls();
    int permanent = 0;
    for (int i = 0; i < controls->GetCount(); ++i)
        permanent += controls->GetControlAt(i)->IsTemporary() ? 0 : 1;
    ASSERT_EQ(popups, permanent);
    EXPECT_EQ(CString(first), controls->GetControlAt(0)->GetCaptionRaw());
    EXPECT_EQ(tkpControlPopup, controls->GetControlAt(0)->GetType());
    EXPECT_EQ(m_frame->menuBar, m_frame->Bars()->GetMenuBar());
}

TEST_F(BarsFrameTest, MissingMenuKeepsTheFrameMenu)
{
    HMENU own = ::CreateMenu();
    ::AppendMenuW(own, MF_STRING, 100, L"&Own");
    ::SetMenu(m_hwnd, own);
    EXPECT_EQ(nullptr, m_frame->Bars()->SetMenu(L"Menu Bar", 4711));
    EXPECT_EQ(own, ::GetMenu(m_hwnd));
}

TEST_F(BarsFrameTest, BarsAreLaidOutInTheTopDockBarAboveTheStatusBar)
{
    CTKPDockBar* top = m_frame->Bars()->GetDockBar(tkpBarTop);
    ASSERT_NE(nullptr, top);
    const CRect topRect = ClientRectOf(top);
    const CRect menuRect = ClientRectOf(m_frame->menuBar);
    const CRect toolRect = ClientRectOf(m_frame->toolBar);
    EXPECT_EQ(0, topRect.top);
    EXPECT_GT(topRect.Height(), 0);
    // The menu bar has its row alone; the toolbar is on the next row.
    EXPECT_EQ(0, top->GetRowOf(m_frame->menuBar));
    EXPECT_EQ(1, top->GetRowOf(m_frame->toolBar));
    EXPECT_LE(menuRect.bottom, toolRect.top);
    EXPECT_EQ(topRect.Width(), menuRect.Width());   // whole row, stretched
    EXPECT_GE(toolRect.Height(), 22);
    CRect client;
    m_frame->GetClientRect(&client);
    const CRect status = ClientRectOf(&m_frame->statusBar);
    EXPECT_EQ(client.bottom, status.bottom);
    EXPECT_EQ(4, m_frame->statusBar.GetPaneCount());
    // The toolbar resource: four buttons, the separator before the third as a group start.
    CTKPControls* buttons = m_frame->toolBar->GetControls();
    std::vector<int> ids;
    for (int i = 0; i < buttons->GetCount(); ++i) {
        if (!buttons->GetControlAt(i)->IsTemporary())
            ids.push_back(buttons->GetControlAt(i)->GetID());
    }
    EXPECT_EQ((std::vector<int>{57600, 57601, 57603, 57607}), ids);
    EXPECT_TRUE(buttons->FindControlById(57603)->GetBeginGroup());
}

bool Key(UINT key)
{
    testsupport::HookKey(&CTKPKeyboardManager::KeyboardHookProc, key);
    return true;
}

// Alt or F10 (SC_KEYMENU from the keyboard) enters menu mode on the first popup; the script runs
// inside the menu mode's loop and leaves it with Esc.
TEST_F(BarsFrameTest, AltAndF10EnterMenuModeButShiftAltDoesNot)
{
    CTKPMenuBar* bar = m_frame->menuBar;
    int modeSeen = -1, selectedSeen = -2;
    testsupport::ModalScript script;
    script.Then("menu mode", [&] {
              modeSeen = bar->GetTrackingMode();
              selectedSeen = bar->GetSelectedIndex();
              return modeSeen == CTKPCommandBar::kTrackingKeyboard;
          })
        .Then("right arrow walks to the next menu", [&] { return Key(VK_RIGHT) && bar->GetSelectedIndex() == 1; })
        .Then("escape", [&] { return Key(VK_ESCAPE) && (bar->GetTrackingMode() == CTKPCommandBar::kTrackingOff || Key(VK_ESCAPE)); });
    script.OnAbort([&] { bar->SetTrackingMode(CTKPCommandBar::kTrackingOff); });
    script.Start();
    ::SendMessageW(m_hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    testsupport::PumpUntil([&] { return script.Finished() && bar->GetTrackingMode() == CTKPCommandBar::kTrackingOff; },
                           10000);
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    EXPECT_EQ(CTKPCommandBar::kTrackingKeyboard, modeSeen);
    EXPECT_EQ(0, selectedSeen);
    EXPECT_EQ(CTKPCommandBar::kTrackingOff, bar->GetTrackingMode());

    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    const BYTE shiftWas = keys[VK_SHIFT];
    keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
    // The key goes on to the default handling, which runs the system's own menu loop: the queued
    // Esc keys end it.
    ::PostMessageW(m_hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
    ::PostMessageW(m_hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
    ::SendMessageW(m_hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    keys[VK_SHIFT] = shiftWas;
    ::SetKeyboardState(keys);
    EXPECT_EQ(CTKPCommandBar::kTrackingOff, bar->GetTrackingMode());
}

TEST_F(BarsFrameTest, AltLetterOpensTheMenuOfItsMnemonicAndACommandReachesTheFrame)
{
    CTKPMenuBar* bar = m_frame->menuBar;
    int popupedSeen = -1;
    testsupport::ModalScript script;
    script.Then("Partition opens", [&] {
              popupedSeen = bar->GetPopupedIndex();
              return ::FindWindowExW(nullptr, nullptr, L"TKPPopupBar", nullptr) != nullptr;
          })
        .Then("down to Delete Partition", [] { return Key(VK_DOWN); })
        .Then("enter", [] { return Key(VK_RETURN); });
    script.OnAbort([&] { bar->SetTrackingMode(CTKPCommandBar::kTrackingOff); });
    script.Start();
    EXPECT_TRUE(m_frame->PressAltWith('P'));   // "&Partition", the third popup
    testsupport::PumpUntil([&] { return script.Finished() && bar->GetTrackingMode() == CTKPCommandBar::kTrackingOff; },
                           10000);
    script.Stop();
    testsupport::PumpMessages();
    EXPECT_EQ("", script.TimedOut());
    EXPECT_EQ(2, popupedSeen);
    const UINT kDeletePartition = 32810;
    EXPECT_EQ(std::vector<UINT>{kDeletePartition}, m_frame->commands);
}

// With a menu open, Left and Right move the menu bar to the neighbouring menus; Right on an entry
// with a sub-menu opens that, and Right in a sub-menu whose entry opens nothing moves on too.
TEST_F(BarsFrameTest, LeftAndRightMoveBetweenTheOpenMenusOfTheMenuBar)
{
    CTKPMenuBar* bar = m_frame->menuBar;
    // The menu bar's open menu after each key, and whether its popup shows.
    struct Step {
        const char* name;
        UINT key;
        int popuped;
    };
    const Step steps[] = {
        {"left from Partition", VK_LEFT, 1},   {"right back", VK_RIGHT, 2},
        {"right to Volume", VK_RIGHT, 3},      {"left", VK_LEFT, 2},
        {"left to Drives", VK_LEFT, 1},        {"down to Selected Drive", VK_DOWN, 1},
        {"right opens its sub-menu", VK_RIGHT, 1}, {"right from the sub-menu", VK_RIGHT, 2},
    };
    std::vector<int> seen;
    std::vector<bool> shown;
    bool subMenuOpened = false;
    auto openMenu = [bar]() -> CTKPCommandBar* {
        CTKPControl* control = bar->GetControlAt(bar->GetPopupedIndex());
        return control != nullptr ? control->GetCommandBar() : nullptr;
    };
    testsupport::ModalScript script;
    script.Then("Partition opens", [&] { return bar->GetPopupedIndex() == 2 && openMenu() != nullptr; });
    for (const Step& step : steps) {
        script.Then(step.name, [&, step] {
            Key(step.key);
            seen.push_back(bar->GetPopupedIndex());
            CTKPCommandBar* menu = openMenu();
            shown.push_back(menu != nullptr && ::IsWindowVisible(menu->GetSafeHwnd()));
            if (step.key == VK_RIGHT && menu != nullptr && menu->GetPopupedIndex() != -1)
                subMenuOpened = true;
            return true;
        });
    }
    script.Then("escape", [&] {
        Key(VK_ESCAPE);
        return bar->GetTrackingMode() == CTKPCommandBar::kTrackingOff;
    });
    script.OnAbort([&] { bar->SetTrackingMode(CTKPCommandBar::kTrackingOff); });
    script.Start();
    EXPECT_TRUE(m_frame->PressAltWith('P'));
    testsupport::PumpUntil(
        [&] { return script.Finished() && bar->GetTrackingMode() == CTKPCommandBar::kTrackingOff; }, 3000);
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    std::vector<int> expected;
    for (const Step& step : steps)
        expected.push_back(step.popuped);
    EXPECT_EQ(expected, seen);
    EXPECT_EQ(std::vector<bool>(expected.size(), true), shown);
    EXPECT_TRUE(subMenuOpened) << "Right on Selected Drive opens its sub-menu in place";
    EXPECT_TRUE(m_frame->commands.empty());
}

TEST_F(BarsFrameTest, ToolbarDragsToEachEdgeFloatsAndDocksBack)
{
    CTKPToolBar* bar = m_frame->toolBar;
    CTKPDockContext* context = bar->GetDockContext();
    CRect frameRect;
    m_frame->GetWindowRect(&frameRect);
    CRect client;
    m_frame->GetClientRect(&client);
    m_frame->ClientToScreen(&client);
    CRect window;
    bar->GetWindowRect(&window);
    context->m_rectDragStart = context->m_rectDragFrame = window;
    context->m_ptLast = window.CenterPoint();
    // Over the middle of the client area no dock bar is near: the bar floats.
    context->Move(client.CenterPoint());
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_EQ(nullptr, bar->GetDockBar());
    // To each edge: the dock bar there takes it (the point lies on the dock bar's edge strip).
    auto edgeOf = [&](int position) {
        CRect rect;
        m_frame->Bars()->GetDockBar(position)->GetWindowRect(&rect);
        return rect.CenterPoint();
    };
    const struct { CPoint point; int position; } edges[] = {
        {edgeOf(tkpBarLeft), tkpBarLeft},
        {edgeOf(tkpBarRight), tkpBarRight},
        {edgeOf(tkpBarBottom), tkpBarBottom},
        {CPoint(client.CenterPoint().x + 50, client.top + 30), tkpBarTop},
    };
    for (const auto& edge : edges) {
        context->Move(client.CenterPoint());
        context->Move(edge.point);
        m_frame->RecalcLayout();
        ASSERT_NE(nullptr, bar->GetDockBar()) << edge.position;
        EXPECT_EQ(edge.position, bar->GetDockBar()->GetPosition());
        EXPECT_EQ(edge.position, bar->GetPosition());
    }
}

// The same trip driven as the mouse drives it: a button press on the bar starts the drag, posted
// mouse moves carry it to the middle (it floats) and to each edge (it docks there, floating in
// between), and the button release ends it docked at the top again.
TEST_F(BarsFrameTest, PostedMouseDragFloatsAndDocksAtEachEdge)
{
    CTKPToolBar* bar = m_frame->toolBar;
    const HWND barWindow = bar->GetSafeHwnd();
    CRect client;
    m_frame->GetClientRect(&client);
    m_frame->ClientToScreen(&client);
    auto edgeOf = [&](int position) {
        CRect rect;
        m_frame->Bars()->GetDockBar(position)->GetWindowRect(&rect);
        return rect.CenterPoint();
    };
    // The real cursor goes along, so a move the system makes up agrees with the posted ones (the
    // test runs serially).
    auto moveTo = [&](CPoint screen) {
        ::SetCursorPos(screen.x, screen.y);
        CPoint local = screen;
        ::ScreenToClient(barWindow, &local);
        testsupport::PostMouse(barWindow, WM_MOUSEMOVE, MK_LBUTTON, local);
        return true;
    };
    auto dockedAt = [&](int position) {
        return bar->GetDockBar() != nullptr && bar->GetDockBar()->GetPosition() == position &&
               bar->GetPosition() == position;
    };
    testsupport::ModalScript script;
    script.Then("drag holds the mouse", [&] { return ::GetCapture() == barWindow; });
    const struct { const char* name; CPoint point; int position; } edges[] = {
        {"left", edgeOf(tkpBarLeft), tkpBarLeft},
        {"right", edgeOf(tkpBarRight), tkpBarRight},
        {"bottom", edgeOf(tkpBarBottom), tkpBarBottom},
        {"top", CPoint(client.CenterPoint().x + 50, client.top + 30), tkpBarTop},
    };
    std::vector<std::string> reached;
    for (const auto& edge : edges) {
        script.Then(std::string("to the middle before ") + edge.name, [&] { return moveTo(client.CenterPoint()); })
            .Then(std::string("floating before ") + edge.name, [&] { return bar->IsFloating() != FALSE; })
            .Then(std::string("to ") + edge.name, [&, edge] { return moveTo(edge.point); })
            .Then(std::string("docked ") + edge.name, [&, edge] {
                if (!dockedAt(edge.position))
                    return false;
                reached.push_back(edge.name);
                return true;
            });
    }
    script.Then("release", [&] {
        testsupport::PostMouse(barWindow, WM_LBUTTONUP, 0, POINT{1, 1});
        return true;
    });
    script.OnAbort([&] { testsupport::PostMouse(barWindow, WM_LBUTTONUP, 0, POINT{0, 0}); });
    CRect start;
    bar->GetWindowRect(&start);
    ::SetCursorPos(start.left + 1, start.top + 1);   // the real cursor starts where the press is
    script.Start();
    testsupport::PostMouse(barWindow, WM_LBUTTONDOWN, MK_LBUTTON, POINT{1, 1});
    testsupport::PumpUntil([&] { return script.Finished() && ::GetCapture() == nullptr; }, 20000);
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    EXPECT_EQ((std::vector<std::string>{"left", "right", "bottom", "top"}), reached);
    EXPECT_TRUE(dockedAt(tkpBarTop));
    EXPECT_EQ(nullptr, ::GetCapture());
}

// A toolbar's tip is its control's tool tip, with the shortcut when the options ask for it, and
// none while the options, a pressed control or a popup-type bar say so.
TEST_F(BarsFrameTest, ToolbarTipsFollowTheOptionsAndTheBarsState)
{
    CTKPToolBar* bar = m_frame->toolBar;
    CTKPControl* first = bar->GetControlAt(0);
    first->SetTooltip(L"New");
    first->SetShortcutText(L"Ctrl+N");
    const CPoint inside = first->GetRect().CenterPoint();
    CTKPCommandBarsOptions* options = m_frame->Bars()->GetCommandBarsOptions();
    struct Case {
        const char* name;
        BOOL screenTips, accelTips;
        int pressed, type;
        DWORD flags;
        const wchar_t* tip;   // null: no tip
        BOOL menuTips;
    } cases[] = {
        {"plain tip", TRUE, FALSE, 0, CTKPCommandBar::kTypeNormal, 0, L"New", FALSE},
        {"with its shortcut", TRUE, TRUE, 0, CTKPCommandBar::kTypeNormal, 0, L"New (Ctrl+N)", FALSE},
        {"tips off", FALSE, FALSE, 0, CTKPCommandBar::kTypeNormal, 0, nullptr, FALSE},
        {"a control pressed", TRUE, FALSE, 1, CTKPCommandBar::kTypeNormal, 0, nullptr, FALSE},
        {"popup-type bar", TRUE, FALSE, 0, CTKPCommandBar::kTypePopup, 0, nullptr, FALSE},
        {"popup-type bar, control asks", TRUE, FALSE, 0, CTKPCommandBar::kTypePopup, 0x40, L"New", FALSE},
        {"popup-type bar, tips in menus", TRUE, FALSE, 0, CTKPCommandBar::kTypePopup, 0, L"New", TRUE},
        {"tips in menus, but tips off", FALSE, FALSE, 0, CTKPCommandBar::kTypePopup, 0, nullptr, TRUE},
    };
    const DWORD flags = first->GetFlags();
    for (const Case& c : cases) {
        options->bToolBarScreenTips = c.screenTips;
        options->bToolBarAccelTips = c.accelTips;
        options->bShowPopupBarToolTips = c.menuTips;
        first->SetPressed(c.pressed);
        bar->SetType(c.type);
        first->SetFlags(flags | c.flags);
        TOOLINFOW info = {};
        info.cbSize = kToolInfoSize;
        const INT_PTR id = bar->OnToolHitTest(inside, &info);
        if (c.tip == nullptr) {
            EXPECT_EQ(-1, id) << c.name;
        } else {
            EXPECT_EQ(first->GetID(), id) << c.name;
            ASSERT_NE(nullptr, info.lpszText) << c.name;
            EXPECT_STREQ(c.tip, info.lpszText) << c.name;
            EXPECT_EQ(first->GetRect(), CRect(info.rect)) << c.name;
        }
        ReleaseToolInfo(&info);
    }
    first->SetPressed(0);
    first->SetFlags(flags);
    bar->SetType(CTKPCommandBar::kTypeNormal);
    options->bShowPopupBarToolTips = FALSE;
}

// Floating, a toolbar wraps its controls into rows of buttons; a popup-type bar (a menu floated
// as a bar) keeps its menu rows, one under the other and all as wide as the widest.
TEST_F(BarsFrameTest, AFloatingPopupTypeBarKeepsItsMenuRows)
{
    CTKPToolBar* bar = m_frame->toolBar;
    ASSERT_TRUE(m_frame->Bars()->FloatCommandBar(bar));
    testsupport::PumpMessages();
    const struct {
        const char* what;
        int type;
        bool rows;
    } cases[] = {
        {"toolbar", CTKPCommandBar::kTypeNormal, false},
        {"popup-type bar", CTKPCommandBar::kTypePopup, true},
    };
    for (const auto& c : cases) {
        bar->SetType(c.type);
        bar->OnRecalcLayout();
        std::vector<CRect> placed;
        for (int i = 0; i < bar->GetControlCount(); ++i) {
            CTKPControl* control = bar->GetControlAt(i);
            const int id = control->GetID();
            if (control->IsVisible() && id != static_cast<int>(CTKPToolBar::kIdHideButton)
                && id != static_cast<int>(CTKPToolBar::kIdExpandButton))
                placed.push_back(control->GetRect());
        }
        ASSERT_GE(placed.size(), 2u) << c.what;
        bool oneColumn = true, oneRow = true;
        for (size_t i = 1; i < placed.size(); ++i) {
            oneColumn = oneColumn && placed[i].left == placed[0].left && placed[i].Width() == placed[0].Width()
                && placed[i].top >= placed[i - 1].bottom;
            oneRow = oneRow && placed[i].top == placed[0].top && placed[i].left >= placed[i - 1].right;
        }
        EXPECT_EQ(c.rows, oneColumn) << c.what;
        EXPECT_EQ(!c.rows, oneRow) << c.what;
        CRect client;
        bar->GetClientRect(&client);
        for (const CRect& rect : placed)
            EXPECT_LE(rect.right, client.right) << c.what;
    }
    bar->SetType(CTKPCommandBar::kTypeNormal);
}

// The bar's own buttons: the chevron is a keyboard stop whose popup opens against its right edge
// (it sits at the bar's end); the close button of a floating bar is for the mouse only.
TEST_F(BarsFrameTest, TheChevronIsAKeyboardStopAndTheCloseButtonIsNot)
{
    CTKPToolBar* bar = m_frame->toolBar;
    m_frame->Bars()->GetCommandBarsOptions()->bShowExpandButtonAlways = TRUE;
    ASSERT_TRUE(m_frame->Bars()->FloatCommandBar(bar));
    testsupport::PumpMessages();
    bar->OnRecalcLayout();
    CTKPControl* expand = bar->GetExpandButton();
    CTKPControl* close = bar->GetControls()->FindControl(0, static_cast<int>(CTKPToolBar::kIdHideButton), FALSE, FALSE);
    ASSERT_NE(nullptr, expand);
    ASSERT_NE(nullptr, close);
    ASSERT_TRUE(expand->IsVisible());
    ASSERT_TRUE(close->IsVisible());
    // Walk the keyboard selection once round the bar and a little more.
    std::vector<CTKPControl*> reached;
    bar->SetTrackingMode(CTKPCommandBar::kTrackingKeyboard, TRUE, TRUE);
    for (int i = 0; i < bar->GetControlCount() + 2; ++i) {
        reached.push_back(bar->GetSelectedControl());
        bar->HandleKeyDown(VK_RIGHT, 0);
    }
    bar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    auto wasReached
        = [&](CTKPControl* control) { return std::find(reached.begin(), reached.end(), control) != reached.end(); };
    const struct {
        const char* what;
        CTKPControl* control;
        bool stop;
        bool popupAtRightEdge;
    } cases[] = {
        {"chevron", expand, true, true},
        {"close button", close, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.stop, wasReached(c.control)) << c.what;
        EXPECT_EQ(c.popupAtRightEdge,
                  (CTKPPopupBar::PlacementFlagsFor(c.control, FALSE) & CTKPPopupPlacement::kFarSide) != 0)
            << c.what;
    }
}

// Clicking a docked bar does not take the activation (and the focus) while the user types in a
// floating tool frame of the application; elsewhere the click activates as usual.
TEST_F(BarsFrameTest, ABarLeavesTheFocusInAFloatingToolFrame)
{
    CTKPToolBar* bar = m_frame->toolBar;
    auto* tool = new CMiniFrameWnd();
    // The frame deletes itself when its window goes.
    ASSERT_TRUE(tool->Create(nullptr, L"tool frame", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(500, 100, 700, 200),
                             m_frame, nullptr, WS_EX_TOOLWINDOW));
    HWND toolEdit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, tool->GetSafeHwnd(),
                                      nullptr, nullptr, nullptr);
    HWND frameEdit
        = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 200, 100, 20, m_hwnd, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, toolEdit);
    ASSERT_NE(nullptr, frameEdit);
    const struct {
        const char* what;
        HWND focus;
        int answer;
    } cases[] = {
        {"focus in the tool frame", toolEdit, MA_NOACTIVATE},
        {"focus in the frame", frameEdit, MA_ACTIVATE},
    };
    for (const auto& c : cases) {
        ::SetForegroundWindow(m_hwnd);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return ::GetForegroundWindow() == m_hwnd; })) << c.what;
        ::SetFocus(c.focus);
        ASSERT_EQ(c.focus, ::GetFocus()) << c.what;
        const LRESULT answer = bar->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_hwnd),
                                                MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        EXPECT_EQ(c.answer, answer) << c.what;
    }
    ::DestroyWindow(frameEdit);
    tool->DestroyWindow();
}

// A floating toolbar follows the floating-status messages of its frame.
TEST_F(BarsFrameTest, FloatingToolbarFollowsItsFramesFloatStatus)
{
    CTKPToolBar* bar = m_frame->toolBar;
    ASSERT_TRUE(m_frame->Bars()->FloatCommandBar(bar));
    testsupport::PumpMessages();
    ASSERT_TRUE(bar->IsWindowVisible());
    bar->SendMessage(WM_FLOATSTATUS, FS_HIDE);
    EXPECT_FALSE(bar->IsWindowVisible());
    bar->SendMessage(WM_FLOATSTATUS, FS_SHOW);
    EXPECT_TRUE(bar->IsWindowVisible());
    bar->SendMessage(WM_FLOATSTATUS, FS_DISABLE);
    EXPECT_FALSE(bar->IsWindowEnabled());
    bar->SendMessage(WM_FLOATSTATUS, FS_ENABLE);
    EXPECT_TRUE(bar->IsWindowEnabled());
    EXPECT_TRUE(bar->IsVisible()) << "the bar's own visibility is not the message's business";

    // Another window in front: deactivating the frame hides the bar, activating shows it again.
    HWND other = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 700, 500, 50, 50, nullptr, nullptr,
                                   nullptr, nullptr);
    ::SetForegroundWindow(other);
    testsupport::PumpMessages();
    if (::GetForegroundWindow() == other) {
        bar->SendMessage(WM_FLOATSTATUS, FS_DEACTIVATE);
        EXPECT_FALSE(bar->IsWindowVisible());
        bar->SendMessage(WM_FLOATSTATUS, FS_ACTIVATE);
        EXPECT_TRUE(bar->IsWindowVisible());
        m_frame->Bars()->GetCommandBarsOptions()->bSyncFloatingBars = FALSE;
        bar->SendMessage(WM_FLOATSTATUS, FS_DEACTIVATE);
        EXPECT_TRUE(bar->IsWindowVisible()) << "without the option the bar stays";
    } else {
        ADD_FAILURE() << "the other window did not come to the front";
    }
    ::DestroyWindow(other);
}

// The add-or-remove-buttons list: one check entry per button (a button the user removed comes
// back unchecked), toggling a button's visibility, and a separated reset entry at the end.
TEST_F(BarsFrameTest, ButtonListShowsHidesAndResetsTheToolbarsButtons)
{
    CTKPToolBar* bar = m_frame->toolBar;
    m_frame->Bars()->SetCustomizeAvail(TRUE);
    CTKPControls* controls = bar->GetControls();
    int buttons = 0;   // the bar's own buttons, not the expand button the layout added
    for (int i = 0; i < controls->GetCount(); ++i)
        buttons += controls->GetControlAt(i)->IsTemporary() ? 0 : 1;
    ASSERT_GE(buttons, 3);
    const int removedId = controls->GetControlAt(1)->GetID();
    controls->Remove(controls->GetControlAt(1));

    CTKPPopupBar* list = CTKPPopupBar::CreatePopupBar(m_frame->Bars());
    bar->FillButtonList(list->GetControls());
    CTKPControls* entries = list->GetControls();
    ASSERT_EQ(buttons + 1, entries->GetCount());
    CTKPControl* reset = entries->GetControlAt(buttons);
    EXPECT_EQ(static_cast<int>(CTKPToolBar::kIdResetEntry), reset->GetID());
    EXPECT_TRUE(reset->GetBeginGroup());
    auto* removedEntry = dynamic_cast<CTKPToolBar::CControlButtonCustomize*>(entries->GetControlAt(1));
    ASSERT_NE(nullptr, removedEntry);
    ASSERT_NE(nullptr, removedEntry->GetTarget());
    EXPECT_EQ(removedId, removedEntry->GetTarget()->GetID());
    EXPECT_EQ(0, removedEntry->GetChecked());
    EXPECT_FALSE(removedEntry->GetTarget()->IsVisible());
    EXPECT_EQ(1, entries->GetControlAt(0)->GetChecked());

    removedEntry->OnExecute();
    EXPECT_TRUE(removedEntry->GetTarget()->IsVisible());
    EXPECT_EQ(1, removedEntry->GetChecked());
    auto* firstEntry = static_cast<CTKPToolBar::CControlButtonCustomize*>(entries->GetControlAt(0));
    firstEntry->OnExecute();
    EXPECT_FALSE(firstEntry->GetTarget()->IsVisible());

    // The reset entry asks first; OK brings the shipped buttons back.
    testsupport::ModalScript script;
    script.Then("confirm the reset", [] {
        HWND box = ::FindWindowW(L"#32770", nullptr);
        if (box == nullptr)
            return false;
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    script.OnAbort([] {});
    script.Start();
    static_cast<CTKPToolBar::CControlButtonCustomize*>(reset)->OnExecute();
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    EXPECT_TRUE(bar->GetControls()->GetControlAt(0)->IsVisible());
    list->InternalRelease();
}

// The expand button's popup holds the buttons that did not fit and, below them, the
// add-or-remove-buttons entry whose list names this toolbar.
TEST_F(BarsFrameTest, ExpandPopupHoldsTheHiddenButtonsAndTheAddRemoveList)
{
    CTKPToolBar* bar = m_frame->toolBar;
    m_frame->Bars()->SetCustomizeAvail(TRUE);
    CTKPControl* last = bar->GetControlAt(bar->GetControlCount() - 1);
    last->SetHideFlags(tkpHideWrap);
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(m_frame->Bars());
    bar->FillExpandPopup(popup);
    CTKPControls* controls = popup->GetControls();
    ASSERT_EQ(2, controls->GetCount());
    EXPECT_EQ(last->GetID(), controls->GetControlAt(0)->GetID());
    EXPECT_TRUE(controls->GetControlAt(0)->IsVisible());
    CTKPControl* addRemove = controls->GetControlAt(1);
    EXPECT_EQ(static_cast<int>(CTKPToolBar::kIdAddRemoveList), addRemove->GetID());
    EXPECT_TRUE(addRemove->GetBeginGroup());
    CTKPCommandBar* toolbars = addRemove->GetCommandBar();
    ASSERT_NE(nullptr, toolbars);
    ASSERT_GE(toolbars->GetControlCount(), 1);
    CTKPControl* entry = toolbars->GetControlAt(0);
    EXPECT_EQ(CString(L"&1 Standard"), entry->GetCaptionRaw());
    ASSERT_NE(nullptr, entry->GetCommandBar()) << "the entry opens the toolbar's button list";
    int buttons = 0;
    for (int i = 0; i < bar->GetControlCount(); ++i)
        buttons += bar->GetControlAt(i)->IsTemporary() ? 0 : 1;
    EXPECT_EQ(buttons + 1, entry->GetCommandBar()->GetControlCount()) << "one entry per button, then the reset entry";
    popup->InternalRelease();
    last->SetHideFlags(0);
}

// The captions of the controls of the one visible popup bar, empty when none shows.
std::vector<CString> VisiblePopupCaptions()
{
    std::vector<CString> captions;
    for (HWND hwnd = ::FindWindowExW(nullptr, nullptr, L"TKPPopupBar", nullptr); hwnd != nullptr;
         hwnd = ::FindWindowExW(nullptr, hwnd, L"TKPPopupBar", nullptr)) {
        auto* popup = dynamic_cast<CTKPCommandBar*>(CWnd::FromHandlePermanent(hwnd));
        if (popup == nullptr || !::IsWindowVisible(hwnd))
            continue;
        for (int i = 0; i < popup->GetControlCount(); ++i) {
            if (popup->GetControlAt(i)->IsVisible())
                captions.push_back(popup->GetControlAt(i)->GetCaption());
        }
    }
    return captions;
}

TEST_F(BarsFrameTest, RightClickOnAToolbarOrTheMenuBarOpensTheToolbarList)
{
    CTKPToolBar* tool = m_frame->toolBar;
    CTKPMenuBar* menu = m_frame->menuBar;
    CRect menuClient;
    menu->GetClientRect(&menuClient);
    const struct {
        const char* where;
        CTKPToolBar* bar;
        CPoint point;
    } cases[] = {
        {"toolbar gripper", tool, CPoint(2, 5)},
        {"toolbar button", tool, tool->GetControlAt(0)->GetRect().CenterPoint()},
        {"menu bar's empty end", menu, CPoint(menuClient.right - 4, menuClient.CenterPoint().y)},
        {"menu bar item", menu, menu->GetControlAt(0)->GetRect().CenterPoint()},
    };
    for (const auto& c : cases) {
        std::vector<CString> shown;
        testsupport::ModalScript script;
        script.OnAbort([] { GetThreadMouseManager()->CloseTrackedBars(); });
        script.Then("list shows", [&] { return !(shown = VisiblePopupCaptions()).empty(); })
            .Then("escape", [] {
                CTKPKeyboardManager::KeyboardHookProc(HC_ACTION, VK_ESCAPE, 1);
                return true;
            });
        script.Start();
        c.bar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(c.point.x, c.point.y));
        script.Stop();
        testsupport::PumpMessages();
        EXPECT_EQ("", script.TimedOut()) << c.where;
        EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), CString(L"Standard"))) << c.where;
        EXPECT_TRUE(VisiblePopupCaptions().empty()) << c.where;
        EXPECT_EQ(CTKPCommandBar::kTrackingOff, c.bar->GetTrackingMode()) << c.where;
    }
}

TEST_F(BarsFrameTest, FocusOnAToolbarEntersKeyboardTrackingAndRemembersTheWindowBefore)
{
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(10, 300, 100, 320), m_frame, 77));
    edit.SetFocus();
    ASSERT_EQ(edit.m_hWnd, ::GetFocus());
    m_frame->toolBar->SetFocus();
    EXPECT_EQ(CTKPCommandBar::kTrackingKeyboard, m_frame->toolBar->GetTrackingMode());
    EXPECT_EQ(edit.m_hWnd, m_frame->toolBar->GetFocusReturnWindow());
    m_frame->toolBar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    edit.DestroyWindow();
}

TEST_F(BarsFrameTest, ChevronStaysWhileTheAddRemoveOptionIsOnAndFloatingBarsShowIt)
{
    CTKPToolBar* bar = m_frame->toolBar;
    for (BOOL always : {TRUE, FALSE}) {
        m_frame->Bars()->GetCommandBarsOptions()->bShowExpandButtonAlways = always;
        m_frame->Bars()->RecalcFrameLayout(FALSE);
        testsupport::PumpMessages();
        CTKPControl* expand = bar->GetExpandButton();
        const bool shown = expand != nullptr && expand->IsVisible();
        EXPECT_EQ(always != FALSE, shown) << "docked, option " << always;
        if (shown) {
            CRect client;
            bar->GetClientRect(&client);
            EXPECT_EQ(int{CTKPToolBar::kExpandButtonLength}, expand->GetRect().Width());
            EXPECT_LE(expand->GetRect().right, client.right);
            for (int i = 0; i < bar->GetControlCount(); ++i) {
                CTKPControl* control = bar->GetControlAt(i);
                if (control != expand && control->IsVisible())
                    EXPECT_LE(control->GetRect().right, expand->GetRect().left) << i;
            }
        }
    }
    m_frame->Bars()->GetCommandBarsOptions()->bShowExpandButtonAlways = TRUE;
    m_frame->Bars()->FloatCommandBar(bar);
    testsupport::PumpMessages();
    ASSERT_TRUE(bar->IsFloating());
    bar->OnRecalcLayout();
    CTKPControl* expand = bar->GetExpandButton();
    CTKPControl* close = bar->GetControls()->FindControl(0, static_cast<int>(CTKPToolBar::kIdHideButton), FALSE, FALSE);
    ASSERT_NE(nullptr, expand);
    ASSERT_NE(nullptr, close);
    EXPECT_TRUE(expand->IsVisible());
    EXPECT_EQ(close->GetRect().left, expand->GetRect().right);
    EXPECT_EQ(close->GetRect().top, expand->GetRect().top);
}

TEST_F(BarsFrameTest, DoubleClickFloatsADockedToolbarOnlyWhenTheOptionsSaySo)
{
    CTKPToolBar* bar = m_frame->toolBar;
    // A point of the bar that no control covers.
    CRect client;
    bar->GetClientRect(&client);
    CPoint empty(-1, -1);
    for (int x = client.left; x < client.right && empty.x < 0; ++x) {
        for (int y = client.top; y < client.bottom && empty.x < 0; ++y) {
            bool covered = false;
            for (int i = 0; i < bar->GetControlCount(); ++i)
                covered = covered || (bar->GetControlAt(i)->IsVisible() && bar->GetControlAt(i)->GetRect().PtInRect(CPoint(x, y)));
            if (!covered)
                empty = CPoint(x, y);
        }
    }
    ASSERT_GE(empty.x, 0);
    const CPoint gripper = empty;
    for (BOOL floats : {FALSE, TRUE}) {
        m_frame->Bars()->GetCommandBarsOptions()->bDblClickFloat = floats;
        bar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(gripper.x, gripper.y));
        testsupport::PumpMessages();
        EXPECT_EQ(floats, bar->IsFloating()) << "option " << floats;
    }
}

TEST_F(BarsFrameTest, CaptionsGoUnderTheIconsOfToolbarsAsTheBarOrTheOptionsSay)
{
    CTKPControl* button = m_frame->toolBar->GetControlAt(0);
    CTKPControl* menuItem = m_frame->menuBar->GetControlAt(0);
    const struct {
        int barSetting;
        BOOL option;
        bool below;
    } cases[] = {{2, FALSE, false}, {2, TRUE, true}, {0, TRUE, false}, {1, FALSE, true}};
    for (const auto& c : cases) {
        m_frame->Bars()->GetCommandBarsOptions()->bShowTextBelowIcons = c.option;
        m_frame->toolBar->SetTextBelowIcons(c.barSetting);
        EXPECT_EQ(c.below, button->GetEffectiveStyle() == tkpButtonIconAboveCaption) << c.barSetting << c.option;
        EXPECT_NE(tkpButtonIconAboveCaption, menuItem->GetEffectiveStyle()) << c.barSetting << c.option;
    }
}

TEST_F(BarsFrameTest, UpOnAClosedPopupControlOfAFloatingBarKeepsTheBarTracking)
{
    CTKPToolBar* bar = m_frame->toolBar;
    CTKPControl* popup = bar->GetControls()->Add(tkpControlPopup, 57650, L"More");
    ASSERT_NE(nullptr, popup);
    m_frame->Bars()->FloatCommandBar(bar);
    testsupport::PumpMessages();
    ASSERT_TRUE(bar->IsFloating());
    bar->OnRecalcLayout();
    const int index = popup->GetIndex();
    bar->SetTrackingMode(CTKPCommandBar::kTrackingKeyboard, FALSE, TRUE);
    bar->SetSelected(index, tkpSelectedKeyboard);
    bar->ProcessSpecialKey(CTKPCommandBar::kKeyUp);
    EXPECT_EQ(CTKPCommandBar::kTrackingKeyboard, bar->GetTrackingMode());
    EXPECT_EQ(index, bar->GetSelectedIndex());
    bar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
}

TEST_F(BarsFrameTest, RightClickInCustomizeModeOpensNoToolbarList)
{
    m_frame->Bars()->SetCustomizeMode(TRUE);
    m_frame->toolBar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 5));
    testsupport::PumpMessages();
    EXPECT_TRUE(VisiblePopupCaptions().empty());
    m_frame->Bars()->SetCustomizeMode(FALSE);
}

// A frame that decides how two of a toolbar's buttons are made and records what was made.
class AnsweringFrame : public BarsTestFrame {
public:
    static const int kPopupId = 57611, kSuppliedId = 57612;
    std::vector<int> created;
    BOOL supplyExpandPopup = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        auto* request = reinterpret_cast<TKPCREATECONTROLSTRUCT*>(lParam);
        if (message == TKP_CBN_CREATECONTROL && request->nId == kPopupId) {
            request->controlType = tkpControlButtonPopup;
            request->buttonStyle = tkpButtonIconAndCaption;
            return 1;
        }
        if (message == TKP_CBN_CREATECONTROL && request->nId == kSuppliedId) {
            request->pControl = new CTKPControlButton();
            request->pControl->SetID(kSuppliedId);
            request->pControl->SetCaption(L"Given");
            return 1;
        }
        if (message == TKP_CBN_CREATEBAR && supplyExpandPopup) {
            auto* bar = reinterpret_cast<TKPCREATEBARSTRUCT*>(lParam);
            if (bar->bPopup && bar->nBarId == kExtraBar) {
                bar->pCommandBar = CTKPPopupBar::CreatePopupBar(Bars());
                bar->pCommandBar->SetTitle(L"Supplied");
                return 1;
            }
        }
        if (message == TKP_CBN_CONTROLCREATED && request->pCommandBar != nullptr &&
            request->pCommandBar->GetBarID() == kExtraBar)
            created.push_back(request->pControl->GetID());
        return BarsTestFrame::WindowProc(message, wParam, lParam);
    }

public:
    static const UINT kExtraBar = 7250;
};

TEST(ToolBarButtonsTest, TheSiteDecidesHowButtonsAreMade)
{
    AnsweringFrame* frame = new AnsweringFrame();
    FakePaintManager* look = new FakePaintManager();
    look->RefreshMetrics();
    ASSERT_TRUE(frame->CreateWithBars(look));
    const HWND hwnd = frame->GetSafeHwnd();
    auto* bar = static_cast<CTKPToolBar*>(frame->Bars()->Add(L"Extra", AnsweringFrame::kExtraBar, tkpBarTop));
    ASSERT_NE(nullptr, bar);
    const UINT ids[] = {57600, 0, AnsweringFrame::kPopupId, AnsweringFrame::kSuppliedId};
    bar->SetButtons(ids, 4);
    ASSERT_EQ(3, bar->GetControlCount());
    EXPECT_EQ(tkpControlButton, bar->GetControlAt(0)->GetType());
    CTKPControl* popup = bar->GetControlAt(1);
    EXPECT_EQ(tkpControlButtonPopup, popup->GetType());
    EXPECT_EQ(tkpButtonIconAndCaption, popup->GetStyle());
    EXPECT_TRUE(popup->GetBeginGroup());
    EXPECT_EQ(CString(L"Given"), bar->GetControlAt(2)->GetCaptionRaw());
    EXPECT_EQ((std::vector<int>{57600, AnsweringFrame::kPopupId, AnsweringFrame::kSuppliedId}), frame->created);
    ::DestroyWindow(hwnd);
    testsupport::PumpMessages();
}

// Opening the expand button asks the site for a popup first; without one a popup toolbar is made.
TEST(ToolBarButtonsTest, ExpandPopupComesFromTheSiteWhenItSuppliesOne)
{
    AnsweringFrame* frame = new AnsweringFrame();
    FakePaintManager* look = new FakePaintManager();
    look->RefreshMetrics();
    ASSERT_TRUE(frame->CreateWithBars(look));
    const HWND hwnd = frame->GetSafeHwnd();
    auto* bar = static_cast<CTKPToolBar*>(frame->Bars()->Add(L"Extra", AnsweringFrame::kExtraBar, tkpBarTop));
    ASSERT_NE(nullptr, bar);
    const UINT ids[] = {57600, 57601};
    bar->SetButtons(ids, 2);
    // The layout makes the expand button; the second button then counts as not fitting.
    bar->CalcDockingLayout(32000, tkpLayoutHorzDock | tkpLayoutCommit);
    bar->GetControlAt(1)->SetHideFlags(tkpHideWrap);
    auto* expand = dynamic_cast<CTKPToolBar::CControlButtonExpand*>(bar->GetExpandButton());
    ASSERT_NE(nullptr, expand);
    for (BOOL supply : {FALSE, TRUE}) {
        frame->supplyExpandPopup = supply;
        expand->OnSetPopup(TRUE);
        frame->Bars()->ClosePopups();
        CTKPCommandBar* popup = expand->GetCommandBar();
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(supply, popup->GetTitle() == L"Supplied");
        EXPECT_EQ(!supply, popup->IsKindOf(RUNTIME_CLASS(CTKPPopupToolBar)) != FALSE);
        ASSERT_GE(popup->GetControlCount(), 1);
        EXPECT_EQ(57601, popup->GetControlAt(0)->GetID()) << "the button that did not fit";
    }
    ::DestroyWindow(hwnd);
    testsupport::PumpMessages();
}

// A bar with the fill flag takes the rest of its row after the bar before it.
TEST_F(BarsFrameTest, FillingBarTakesTheRestOfItsRow)
{
    CTKPToolBar* standard = m_frame->toolBar;
    auto* filling = static_cast<CTKPToolBar*>(m_frame->Bars()->Add(L"Address", 7260, tkpBarBottom));
    ASSERT_NE(nullptr, filling);
    filling->GetControls()->Add(tkpControlButton, 57600, L"Go");
    filling->SetFlags(CTKPToolBar::kFlagFill);
    CRect target;
    standard->GetWindowRect(&target);
    target.OffsetRect(target.Width() + 20, 0);
    CTKPDockBar* top = m_frame->Bars()->GetDockBar(tkpBarTop);
    ASSERT_TRUE(m_frame->Bars()->DockCommandBar(filling, &target, top));
    m_frame->RecalcLayout();
    ASSERT_EQ(top->GetRowOf(standard), top->GetRowOf(filling));
    const CRect standardRect = ClientRectOf(standard);
    const CRect fillingRect = ClientRectOf(filling);
    const CRect topRect = ClientRectOf(top);
    EXPECT_EQ(standardRect.right, fillingRect.left);
    EXPECT_EQ(topRect.right, fillingRect.right);
}

TEST_F(BarsFrameTest, BarWithoutTheFloatFlagStaysDocked)
{
    CTKPToolBar* bar = m_frame->toolBar;
    bar->SetFlags(0, CTKPToolBar::kFlagFloat);
    CTKPDockContext* context = bar->GetDockContext();
    CRect window;
    bar->GetWindowRect(&window);
    context->m_rectDragStart = context->m_rectDragFrame = window;
    context->m_ptLast = window.CenterPoint();
    CRect client;
    m_frame->GetClientRect(&client);
    m_frame->ClientToScreen(&client);
    context->Move(client.CenterPoint());
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_NE(nullptr, bar->GetDockBar());
}

TEST_F(BarsFrameTest, ToggleReturnsAFloatedBarToWhereTheDragStarted)
{
    CTKPToolBar* bar = m_frame->toolBar;
    CTKPDockBar* top = bar->GetDockBar();
    ASSERT_NE(nullptr, top);
    const int row = top->GetRowOf(bar);
    EXPECT_TRUE(bar->GetDockContext()->ToggleDocking());
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_TRUE(bar->GetDockContext()->ToggleDocking());
    EXPECT_EQ(top, bar->GetDockBar());
    EXPECT_EQ(row, top->GetRowOf(bar));
}

TEST_F(BarsFrameTest, StatusPaneCommandUpdateDisablesAPane)
{
    m_frame->statusBar.OnUpdateCmdUI(m_frame, TRUE);
    EXPECT_NE(0u, m_frame->statusBar.GetPaneStyle(3) & SBPS_DISABLED);
    EXPECT_EQ(0u, m_frame->statusBar.GetPaneStyle(1) & SBPS_DISABLED);
    WCHAR shown[32] = {};
    m_frame->statusBar.SendMessage(SB_GETTEXTW, 2, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(L"CAPS LOCK", shown);
    m_frame->statusBar.SendMessage(SB_GETTEXTW, 3, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(L"", shown);
}

TEST_F(BarsFrameTest, StatusPromptTextReachesTheFreePane)
{
    ::SendMessageW(m_frame->statusBar.GetSafeHwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Rescans every disk"));
    EXPECT_EQ(CString(L"Rescans every disk"), m_frame->statusBar.GetPaneText(0));
}

TEST_F(BarsFrameTest, ToolbarCommandUpdateGreysItsButton)
{
    ::SendMessageW(m_hwnd, WM_IDLEUPDATECMDUI, TRUE, 0);
    m_frame->toolBar->OnUpdateCmdUI();
    CTKPControl* greyed = m_frame->toolBar->GetControls()->FindControlById(BarsTestFrame::kGreyedCommand);
    ASSERT_NE(nullptr, greyed);
    EXPECT_FALSE(greyed->GetEnabled());
    EXPECT_TRUE(m_frame->toolBar->GetControls()->FindControlById(57600)->GetEnabled());
}

}  // namespace

namespace {

class RegistryRoot {
public:
    RegistryRoot()
    {
        m_name.Format(L"Software\\HalvarCalderTests\\Frame%lu", GetCurrentProcessId());
        RegCreateKeyExW(HKEY_CURRENT_USER, m_name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
    }
    ~RegistryRoot()
    {
        RegCloseKey(m_key);
        RegDeleteTreeW(HKEY_CURRENT_USER, m_name);
    }
    HKEY Key() const { return m_key; }

private:
    CString m_name;
    HKEY m_key = nullptr;
};

BarsTestFrame* OpenFrame(const CTKPCommandBarsStateStore& store)
{
    BarsTestFrame* frame = new BarsTestFrame();
    FakePaintManager* look = new FakePaintManager();
    look->RefreshMetrics();
    if (!frame->CreateWithBars(look))
        return nullptr;
    frame->Bars()->SetStateStore(store);
    return frame;
}

// Save at close and load at open restore where the toolbar stood, whether it was shown and the
// status bar's visibility, with the INI and with the registry back end.
TEST(BarsLayoutRoundTripTest, SaveCloseOpenRestoresTheLayout)
{
    WCHAR temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    CString ini;
    ini.Format(L"%sbars-roundtrip-%lu.ini", temp, GetCurrentProcessId());
    RegistryRoot registry;
    const CTKPCommandBarsStateStore stores[] = {CTKPCommandBarsStateStore::IniFile(ini),
                                                CTKPCommandBarsStateStore::RegistryKey(registry.Key())};
    for (const CTKPCommandBarsStateStore& store : stores) {
        SCOPED_TRACE(store.GetKind());
        BarsTestFrame* first = OpenFrame(store);
        ASSERT_NE(nullptr, first);
        CTKPCommandBars* bars = first->Bars();
        ASSERT_TRUE(bars->DockCommandBar(first->toolBar, nullptr, bars->GetDockBar(tkpBarLeft)));
        first->RecalcLayout();
        first->statusBar.ShowWindow(SW_HIDE);
        bars->SaveBarLayout(L"RoundTrip");
        ::DestroyWindow(first->GetSafeHwnd());
        testsupport::PumpMessages();

        BarsTestFrame* second = OpenFrame(store);
        ASSERT_NE(nullptr, second);
        EXPECT_EQ(tkpBarTop, second->toolBar->GetPosition());
        second->Bars()->LoadBarLayout(L"RoundTrip", TRUE);
        ASSERT_NE(nullptr, second->toolBar->GetDockBar());
        EXPECT_EQ(tkpBarLeft, second->toolBar->GetDockBar()->GetPosition());
        EXPECT_EQ(tkpBarLeft, second->toolBar->GetPosition());
        EXPECT_TRUE(second->toolBar->IsVisible());
        EXPECT_EQ(0, second->Bars()->GetDockBar(tkpBarTop)->GetRowOf(second->menuBar));
        EXPECT_FALSE(second->statusBar.IsWindowVisible());
        // The saved controls came back as well.
        EXPECT_EQ(4, second->toolBar->GetControls()->GetCount() -
                         (second->toolBar->GetExpandButton() != nullptr ? 1 : 0));
        ::DestroyWindow(second->GetSafeHwnd());
        testsupport::PumpMessages();
    }
    ::DeleteFileW(ini);
}

}  // namespace
