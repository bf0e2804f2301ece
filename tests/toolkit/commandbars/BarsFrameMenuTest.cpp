/*
 * Drives the frame's menu bar and toolbar through keyboard and mouse input, using the fixture's
 * m_frame and m_hwnd. Any step that blocks in a modal loop (menu mode, an open popup, the toolbar
 * list) is paired with a ModalScript: it is started before the blocking call, its Then steps run
 * in order from inside that loop, and it is stopped afterwards. OnAbort forces tracking off or
 * closes tracked bars so a stalled step cannot leave the loop running. An empty TimedOut() string
 * is the check that every step was reached.
 */
#include "BarsFrameTestSupport.h"

using namespace barsframetest;

TEST_F(BarsFrameTest, MenuBarReplacesTheFrameMenuWithTheMenuOfTheLibrary)
{
    // The menu bar has taken over the menu, so the window itself must have none.
    EXPECT_EQ(nullptr, ::GetMenu(m_hwnd));
    // Loads the same menu resource straight from the module to learn how many top-level popups it
    // has and the first one's text, then frees it before comparing with the bar.
    HMENU menu = ::LoadMenuW(m_frame->Resources(), MAKEINTRESOURCEW(128));
    ASSERT_NE(nullptr, menu);
    const int popups = ::GetMenuItemCount(menu);
    WCHAR first[64] = {};
    ::GetMenuStringW(menu, 0, first, 64, MF_BYPOSITION);
    ::DestroyMenu(menu);
    // Counts only controls that are not temporary, because the bar can also hold controls it added
    // for itself; with five popups in the resource, exactly five permanent controls must exist.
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
    // Gives the window a menu of its own first, so the check below can see that a request for a
    // menu that does not load leaves it in place.
    HMENU own = ::CreateMenu();
    ::AppendMenuW(own, MF_STRING, 100, L"&Own");
    ::SetMenu(m_hwnd, own);
    EXPECT_EQ(nullptr, m_frame->Bars()->SetMenu(L"Menu Bar", 4711));
    EXPECT_EQ(own, ::GetMenu(m_hwnd));
}

// Alt or F10 (SC_KEYMENU from the keyboard) enters menu mode on the first popup; the script runs
// inside the menu mode's loop and leaves it with Esc.
TEST_F(BarsFrameTest, AltAndF10EnterMenuModeButShiftAltDoesNot)
{
    CTKPMenuBar* bar = m_frame->menuBar;
    // Sentinels that match no real mode or index, so the expectations below fail if the first step
    // never ran.
    int modeSeen = -1, selectedSeen = -2;
    testsupport::ModalScript script;
    script
        .Then("menu mode",
              [&] {
                  modeSeen = bar->GetTrackingMode();
                  selectedSeen = bar->GetSelectedIndex();
                  // The step succeeds only once the bar reports keyboard tracking; the mode and
                  // selection it saw are kept for the checks after the loop has ended.
                  return modeSeen == CTKPCommandBar::kTrackingKeyboard;
              })
        .Then("right arrow walks to the next menu", [&] { return Key(VK_RIGHT) && bar->GetSelectedIndex() == 1; })
        .Then("escape", [&] {
            // If one Esc only closed an open popup and tracking stays on, the short-circuit sends
            // a second Esc; otherwise just one is sent.
            return Key(VK_ESCAPE) && (bar->GetTrackingMode() == CTKPCommandBar::kTrackingOff || Key(VK_ESCAPE));
        });
    script.OnAbort([&] { bar->SetTrackingMode(CTKPCommandBar::kTrackingOff); });
    script.Start();
    ::SendMessageW(m_hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    // Waits for both the script to finish and tracking to be off, since the loop may still be
    // unwinding after the last step returns; 10000 is the limit passed to PumpUntil.
    testsupport::PumpUntil([&] { return script.Finished() && bar->GetTrackingMode() == CTKPCommandBar::kTrackingOff; },
                           10000);
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    EXPECT_EQ(CTKPCommandBar::kTrackingKeyboard, modeSeen);
    EXPECT_EQ(0, selectedSeen);
    EXPECT_EQ(CTKPCommandBar::kTrackingOff, bar->GetTrackingMode());

    // Fakes a held Shift by setting the key's high bit in the thread's keyboard state, so the same
    // SC_KEYMENU counts as Shift+Alt; the old byte is kept to put back afterwards.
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
    // Shift is put back before the check, so a failing expectation cannot leave it held for later
    // tests.
    keys[VK_SHIFT] = shiftWas;
    ::SetKeyboardState(keys);
    // The bar staying out of tracking is what shows Shift+Alt was passed on rather than handled.
    EXPECT_EQ(CTKPCommandBar::kTrackingOff, bar->GetTrackingMode());
}

TEST_F(BarsFrameTest, AltLetterOpensTheMenuOfItsMnemonicAndACommandReachesTheFrame)
{
    CTKPMenuBar* bar = m_frame->menuBar;
    // Starts at -1 so the check for 2 fails if the first step never ran.
    int popupedSeen = -1;
    testsupport::ModalScript script;
    script
        .Then("Partition opens",
              [&] {
                  popupedSeen = bar->GetPopupedIndex();
                  // Any top-level window of the popup bar's class is taken as the sign that a menu
                  // has opened.
                  return ::FindWindowExW(nullptr, nullptr, L"TKPPopupBar", nullptr) != nullptr;
              })
        .Then("down to Delete Partition", [] { return Key(VK_DOWN); })
        .Then("enter", [] { return Key(VK_RETURN); });
    script.OnAbort([&] { bar->SetTrackingMode(CTKPCommandBar::kTrackingOff); });
    script.Start();
    EXPECT_TRUE(m_frame->PressAltWith('P')); // "&Partition", the third popup
    testsupport::PumpUntil([&] { return script.Finished() && bar->GetTrackingMode() == CTKPCommandBar::kTrackingOff; },
                           10000);
    script.Stop();
    // One more pump lets a command still queued after the loop ends reach the frame before
    // commands is read.
    testsupport::PumpMessages();
    EXPECT_EQ("", script.TimedOut());
    EXPECT_EQ(2, popupedSeen);
    // From Partition, one Down and Enter pick this entry, so the frame must have received this id
    // and no other.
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
    // Starting with Partition open at index 2, the expected indexes run 1, 2, 3, 2, 1; Down keeps
    // Drives (1) open, Right on Selected Drive opens its sub-menu without moving the bar, and a
    // further Right moves on to Partition (2).
    const Step steps[] = {
        {"left from Partition", VK_LEFT, 1},
        {"right back", VK_RIGHT, 2},
        {"right to Volume", VK_RIGHT, 3},
        {"left", VK_LEFT, 2},
        {"left to Drives", VK_LEFT, 1},
        {"down to Selected Drive", VK_DOWN, 1},
        {"right opens its sub-menu", VK_RIGHT, 1},
        {"right from the sub-menu", VK_RIGHT, 2},
    };
    std::vector<int> seen;
    std::vector<bool> shown;
    bool subMenuOpened = false;
    // Gives the command bar of the menu bar's open control, or null when GetControlAt finds no
    // control for that index or the control has no bar.
    auto openMenu = [bar]() -> CTKPCommandBar* {
        CTKPControl* control = bar->GetControlAt(bar->GetPopupedIndex());
        return control != nullptr ? control->GetCommandBar() : nullptr;
    };
    testsupport::ModalScript script;
    // The first step waits until Partition's popup exists, so every key step starts from a known
    // open menu.
    script.Then("Partition opens", [&] { return bar->GetPopupedIndex() == 2 && openMenu() != nullptr; });
    for (const Step& step : steps) {
        // step is copied into the lambda because the loop's reference is out of scope by the time
        // the modal loop runs it.
        script.Then(step.name, [&, step] {
            Key(step.key);
            seen.push_back(bar->GetPopupedIndex());
            CTKPCommandBar* menu = openMenu();
            shown.push_back(menu != nullptr && ::IsWindowVisible(menu->GetSafeHwnd()));
            // A Right that leaves the open menu with a popuped index of its own means a sub-menu
            // opened inside that menu.
            if (step.key == VK_RIGHT && menu != nullptr && menu->GetPopupedIndex() != -1)
                subMenuOpened = true;
            // Each key step returns true at once; what gets checked is the recorded index and
            // visibility, not this return.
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
    testsupport::PumpUntil([&] { return script.Finished() && bar->GetTrackingMode() == CTKPCommandBar::kTrackingOff; },
                           3000);
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    std::vector<int> expected;
    for (const Step& step : steps)
        expected.push_back(step.popuped);
    EXPECT_EQ(expected, seen);
    // Every step must have left the open menu's popup visible, not only a popuped index.
    EXPECT_EQ(std::vector<bool>(expected.size(), true), shown);
    EXPECT_TRUE(subMenuOpened) << "Right on Selected Drive opens its sub-menu in place";
    EXPECT_TRUE(m_frame->commands.empty());
}

// Floating, a toolbar wraps its controls into rows of buttons; a popup-type bar (a menu floated
// as a bar) keeps its menu rows, one under the other and all as wide as the widest.
TEST_F(BarsFrameTest, AFloatingPopupTypeBarKeepsItsMenuRows)
{
    CTKPToolBar* bar = m_frame->toolBar;
    // Floats the toolbar first, so both cases below are laid out as a floating bar.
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
    // Each case sets the type on the same bar and lays it out again, then collects the rects of
    // the visible controls, leaving out the hide and expand buttons the bar adds for itself.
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
        // oneColumn holds while every rect shares the first one's left edge and width and starts
        // at or below the previous bottom; oneRow holds while every rect shares the first one's
        // top and starts at or right of the previous right edge.
        bool oneColumn = true, oneRow = true;
        for (size_t i = 1; i < placed.size(); ++i) {
            oneColumn = oneColumn && placed[i].left == placed[0].left && placed[i].Width() == placed[0].Width()
                && placed[i].top >= placed[i - 1].bottom;
            oneRow = oneRow && placed[i].top == placed[0].top && placed[i].left >= placed[i - 1].right;
        }
        // A popup-type bar must stack its controls as rows and must not lay them out as one row; a
        // toolbar must do the opposite.
        EXPECT_EQ(c.rows, oneColumn) << c.what;
        EXPECT_EQ(!c.rows, oneRow) << c.what;
        CRect client;
        bar->GetClientRect(&client);
        for (const CRect& rect : placed)
            EXPECT_LE(rect.right, client.right) << c.what;
    }
    bar->SetType(CTKPCommandBar::kTypeNormal);
}

TEST_F(BarsFrameTest, RightClickOnAToolbarOrTheMenuBarOpensTheToolbarList)
{
    CTKPToolBar* tool = m_frame->toolBar;
    CTKPMenuBar* menu = m_frame->menuBar;
    CRect menuClient;
    menu->GetClientRect(&menuClient);
    // Four spots: the gripper at (2, 5), a button's centre, a point 4 pixels inside the menu bar's
    // right end, and the first menu item; each must open a list that names the Standard toolbar.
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
        // Records the captions once a popup is visible, then feeds Esc straight to the keyboard
        // hook procedure instead of posting a key.
        script.Then("list shows", [&] { return !(shown = VisiblePopupCaptions()).empty(); }).Then("escape", [] {
            CTKPKeyboardManager::KeyboardHookProc(HC_ACTION, VK_ESCAPE, 1);
            return true;
        });
        script.Start();
        // The send blocks while the list's modal loop runs; the script acts inside that loop.
        c.bar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(c.point.x, c.point.y));
        script.Stop();
        testsupport::PumpMessages();
        EXPECT_EQ("", script.TimedOut()) << c.where;
        EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), CString(L"Standard"))) << c.where;
        // After Esc no popup may remain and the clicked bar must be out of tracking.
        EXPECT_TRUE(VisiblePopupCaptions().empty()) << c.where;
        EXPECT_EQ(CTKPCommandBar::kTrackingOff, c.bar->GetTrackingMode()) << c.where;
    }
}

TEST_F(BarsFrameTest, UpOnAClosedPopupControlOfAFloatingBarKeepsTheBarTracking)
{
    CTKPToolBar* bar = m_frame->toolBar;
    // Adds a popup control so the floating bar has a closed popup that can be selected.
    CTKPControl* popup = bar->GetControls()->Add(tkpControlPopup, 57650, L"More");
    ASSERT_NE(nullptr, popup);
    m_frame->Bars()->FloatCommandBar(bar);
    testsupport::PumpMessages();
    ASSERT_TRUE(bar->IsFloating());
    bar->OnRecalcLayout();
    const int index = popup->GetIndex();
    bar->SetTrackingMode(CTKPCommandBar::kTrackingKeyboard, FALSE, TRUE);
    bar->SetSelected(index, tkpSelectedKeyboard);
    // Up on that selected, closed popup must keep keyboard tracking on and keep the same control
    // selected.
    bar->ProcessSpecialKey(CTKPCommandBar::kKeyUp);
    EXPECT_EQ(CTKPCommandBar::kTrackingKeyboard, bar->GetTrackingMode());
    EXPECT_EQ(index, bar->GetSelectedIndex());
    // Nothing else in the test turns tracking off, so it is ended here.
    bar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
}

TEST_F(BarsFrameTest, RightClickInCustomizeModeOpensNoToolbarList)
{
    // In customize mode the same right click on the gripper must open no list, so a single pump is
    // enough and no script is needed; the mode is switched off again at the end.
    m_frame->Bars()->SetCustomizeMode(TRUE);
    m_frame->toolBar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 5));
    testsupport::PumpMessages();
    EXPECT_TRUE(VisiblePopupCaptions().empty());
    m_frame->Bars()->SetCustomizeMode(FALSE);
}
