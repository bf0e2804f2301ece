// The disk map's context menus as a user sees them: a right click on a block or the
// context-menu key opens the toolkit's popup bar (with its theme and shadow, through a shell
// that shows it as the program's does); the arrows walk it, Enter or a mnemonic picks, Esc
// dismisses; the picked command reaches the window that routes the map's commands, and a
// greyed command cannot be picked. The map asks its shell to show the menu and carries out the
// shell's answer; the library's own shell shows a Windows menu.
#include "ScreenCapture.h"
#include "CDiskView.h"
#include "CDiskViewConfig.h"
#include "CDiskviewBasic.h"
#include "CDiskviewPrimary.h"
#include "CDiskviewPartGui.h"
#include "CFrameworkTestHost.h"
#include "CLibConfig.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBarKeys.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPDefaultTheme.h"
#include "CTKPMouseManager.h"
#include "CTKPPopupBar.h"
#include "CTKPShadowsManager.h"
#include "DiskMapTexts.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "MapViewFixture.h"
#include "ToolkitPopupShell.h"
#include "WindowProbe.h"
#include "QuonrsIds.h"

#include <cstdio>
#include <vector>

namespace {

// The map's top-level window: the map's commands are routed to it.
class CommandHost : public testsupport::CFrameworkTestHost {
public:
    CommandHost() : CFrameworkTestHost(900, 500, WS_POPUP | WS_VISIBLE) {}
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0)
            commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

CTKPPopupBar* OpenPopup()
{
    for (HWND hwnd = FindWindowExW(nullptr, nullptr, L"TKPPopupBar", nullptr); hwnd;
         hwnd = FindWindowExW(nullptr, hwnd, L"TKPPopupBar", nullptr))
        if (IsWindowVisible(hwnd))
            return dynamic_cast<CTKPPopupBar*>(CWnd::FromHandlePermanent(hwnd));
    return nullptr;
}

// A key press as the user types it: through the system's input queue, so the keyboard hook
// brings it to the tracked popup (these tests run serially).
void Key(UINT key)
{
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = static_cast<WORD>(key);
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

// A click as the user makes it: the pointer moves to the screen point, the button goes down
// and up through the system's input queue (the popup's tracking reads the real pointer, and the
// mouse manager relays the real input to it).
void RealClick(CPoint screen, DWORD down, DWORD up)
{
    ::SetCursorPos(screen.x, screen.y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = down;
    input[1].mi.dwFlags = up;
    SendInput(2, input, sizeof(INPUT));
}

// The screen under the popup and its shadow, saved as a BMP (inside the popup's loop: as it is).
void SaveScreenshot(HWND popup, const char* path)
{
    CRect rect;
    GetWindowRect(popup, &rect);
    rect.InflateRect(8, 8);
    testsupport::WriteScreenFile(path, rect, false);
}

class DiskMapContextMenuTest : public MapViewTest {
protected:
    void SetUp() override
    {
        TKPPaintThemes::RegisterDefaultTheme();   // as the program does at start
        // Shadows follow the system's drop-shadow setting; the test wants them on.
        SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &m_dropShadow, 0);
        SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(TRUE), 0);
        MapViewTest::SetUp();
        if (HasFatalFailure())
            return;
        // Over the fixture's shell; the fixture's tear-down puts back the one before both.
        hvdv::CDiskMapShell::Install(&m_popupShell);
        m_view->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_host->GetSafeHwnd());
        m_view->SetFocus();
        testsupport::PumpMessages();
        m_script.OnAbort([] { GetThreadMouseManager()->CloseTrackedBars(); });
    }

    void TearDown() override
    {
        MapViewTest::TearDown();
        SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(m_dropShadow)), 0);
    }

    testsupport::CFrameworkTestHost* MakeHost() override { return new CommandHost; }
    CommandHost* Host() { return static_cast<CommandHost*>(m_host); }

    CDiskviewPartGui* SelectSpace(CDiskviewPartGui* space)
    {
        ClickSpace(space);
        return space;
    }
    CDiskviewPartGui* SelectPrimary() { return SelectSpace(dynamic_cast<CDiskviewBasic*>(m_view->Row(0))->Primary(0)); }

    // Opens the menu with the right button on the block and runs the script inside it.
    void RightClickAndRun(CDiskviewPartGui* primary)
    {
        CRect r;
        primary->GetWindowRect(&r);
        m_script.Start();
        RealClick(r.CenterPoint(), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        testsupport::PumpUntil([this] { return m_script.Finished(); }, 15000);
        m_script.Stop();
        testsupport::PumpMessages();
    }

    static int FirstIndex(CTKPPopupBar* popup, bool enabled)
    {
        for (int i = 0; i < popup->GetControlCount(); ++i)
            if (popup->GetControlAt(i)->IsVisible() && (popup->GetControlAt(i)->GetEnabled() != FALSE) == enabled)
                return i;
        return -1;
    }

    BOOL m_dropShadow = FALSE;
    testsupport::ModalScript m_script;
    ToolkitPopupShell<RecordingMapShell> m_popupShell;
};

} // namespace

TEST_F(DiskMapContextMenuTest, RightClickShowsTheThemedPopupBarWithItsShadowAndEnterPicks)
{
    CDiskviewPartGui* primary = SelectPrimary();
    CTKPPopupBar* popup = nullptr;
    UINT expected = 0;
    int second = -1;
    m_script
        .Then("the popup bar shows", [&] { return (popup = OpenPopup()) != nullptr; })
        .Then("it is the toolkit's popup window", [&] {
            const LONG style = GetWindowLongW(popup->GetSafeHwnd(), GWL_STYLE);
            const LONG exStyle = GetWindowLongW(popup->GetSafeHwnd(), GWL_EXSTYLE);
            EXPECT_EQ(static_cast<LONG>(CTKPPopupBar::kWindowStyle | WS_VISIBLE), style);
            EXPECT_NE(0, exStyle & WS_EX_TOOLWINDOW);
            EXPECT_EQ(nullptr, popup->GetCommandBars());
            EXPECT_EQ(nullptr, GetFocus() == popup->GetSafeHwnd() ? popup : nullptr);   // never activated
            EXPECT_GT(popup->GetControlCount(), 3);
            // Both shadow strips stand at the popup's bottom and right edges.
            CRect window;
            popup->GetWindowRect(&window);
            const auto shadows = GetShadowsManager()->GetShadows(popup);
            EXPECT_EQ(2u, shadows.size());
            for (auto* shadow : shadows) {
                CRect strip;
                shadow->GetWindowRect(&strip);
                EXPECT_TRUE(IsWindowVisible(shadow->GetSafeHwnd()));
                EXPECT_TRUE(strip.top == window.bottom || strip.left == window.right);
            }
            return true;
        })
        .Then("down", [&] {
            Key(VK_DOWN);
            return true;
        })
        .Then("the first entry is selected", [&] { return popup->GetSelectedIndex() == FirstIndex(popup, true); })
        .Then("the selected row is drawn in the highlight colour", [&] {
            popup->UpdateWindow();
            testsupport::WindowProbe probe(popup->GetSafeHwnd());
            const CRect row = popup->GetSelectedControl()->GetRect();
            EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), probe.Pixel(row.right - 4, row.CenterPoint().y));
            CRect client;
            popup->GetClientRect(&client);
            EXPECT_NE(GetSysColor(COLOR_HIGHLIGHT), probe.Pixel(client.right - 4, client.bottom - 3));
            SaveScreenshot(popup->GetSafeHwnd(), "disk-map-context-menu.bmp");
            second = popup->GetControls()->FindNextIndex(popup->GetSelectedIndex(), 1, TRUE, FALSE, FALSE);
            Key(VK_DOWN);
            return true;
        })
        .Then("down moves to the next entry", [&] { return popup->GetSelectedIndex() == second; })
        .Then("up", [&] {
            Key(VK_UP);
            return true;
        })
        .Then("back on the first", [&] { return popup->GetSelectedIndex() == FirstIndex(popup, true); })
        .Then("down again", [&] {
            Key(VK_DOWN);
            return true;
        })
        .Then("enter picks the second", [&] {
            if (popup->GetSelectedIndex() != second)
                return false;
            expected = static_cast<UINT>(popup->GetSelectedControl()->GetID());
            EXPECT_TRUE(popup->GetSelectedControl()->GetEnabled());
            Key(VK_RETURN);
            return true;
        });
    RightClickAndRun(primary);
    EXPECT_EQ("", m_script.TimedOut());
    EXPECT_EQ(nullptr, OpenPopup());
    ASSERT_EQ(1u, Host()->commands.size());
    EXPECT_EQ(expected, Host()->commands[0]);
    EXPECT_TRUE(GetShadowsManager()->GetShadows(popup).empty());
}

TEST_F(DiskMapContextMenuTest, ContextMenuKeyOpensItAndAMnemonicPicks)
{
    SelectPrimary();
    UINT expected = 0;
    m_script
        .Then("the popup bar shows", [&] { return OpenPopup() != nullptr; })
        .Then("a mnemonic picks its entry", [&] {
            CTKPPopupBar* popup = OpenPopup();
            // "Pr&operties" is always there and its letter is its own.
            CTKPControl* properties = popup->GetControls()->FindControlById(ID_PARTITION_PROPERTIES);
            EXPECT_NE(nullptr, properties);
            if (!properties)
                return true;
            EXPECT_EQ(L'o', CTKPCommandBarKeys::GetMnemonicChar(properties->GetCaption()));
            expected = properties->GetEnabled() ? ID_PARTITION_PROPERTIES : 0;
            Key('O');
            return true;
        });
    m_script.Start();
    m_view->SetFocus();
    Key(VK_APPS);   // the context-menu key, typed
    testsupport::PumpUntil([this] { return m_script.Finished(); }, 15000);
    m_script.Stop();
    testsupport::PumpMessages();
    EXPECT_EQ("", m_script.TimedOut());
    EXPECT_EQ(nullptr, OpenPopup());
    ASSERT_NE(0u, expected);
    ASSERT_EQ(1u, Host()->commands.size());
    EXPECT_EQ(expected, Host()->commands[0]);
}

TEST_F(DiskMapContextMenuTest, AGreyedCommandCannotBePickedAndEscapeDismisses)
{
    // The simple volume of the dynamic disk: "Reactivate Volume" is greyed for a healthy volume.
    CDiskviewPartGui* volume = SelectSpace(m_view->Row(1)->SpaceAt(0));
    m_script
        .Then("the popup bar shows", [&] { return OpenPopup() != nullptr; })
        .Then("a click on a greyed entry does nothing", [&] {
            CTKPPopupBar* popup = OpenPopup();
            CTKPControl* greyed = popup->GetControls()->FindControlById(ID_VOLUME_REACTIVATE);
            EXPECT_TRUE(greyed && !greyed->GetEnabled());
            if (!greyed)
                return true;
            CPoint at = greyed->GetRect().CenterPoint();
            popup->ClientToScreen(&at);
            RealClick(at, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
            return true;
        })
        .Then("the pointer rests on it", [&] {
            CTKPPopupBar* popup = OpenPopup();
            return popup && popup->GetSelectedIndex() != -1;
        })
        .Then("the menu stays open", [&] { return OpenPopup() != nullptr; })
        .Then("escape dismisses", [&] {
            Key(VK_ESCAPE);
            return true;
        });
    RightClickAndRun(volume);
    EXPECT_EQ("", m_script.TimedOut());
    EXPECT_EQ(nullptr, OpenPopup());
    EXPECT_TRUE(Host()->commands.empty());
}

TEST_F(DiskMapContextMenuTest, ALeftClickOnAnEntryPicksIt)
{
    CDiskviewPartGui* primary = SelectPrimary();
    m_script
        .Then("the popup bar shows", [&] { return OpenPopup() != nullptr; })
        .Then("click Format", [&] {
            CTKPPopupBar* popup = OpenPopup();
            CTKPControl* format = popup->GetControls()->FindControlById(ID_PARTITION_FORMAT);
            EXPECT_TRUE(format && format->GetEnabled());
            if (!format)
                return true;
            CPoint at = format->GetRect().CenterPoint();
            popup->ClientToScreen(&at);
            RealClick(at, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
            return true;
        });
    RightClickAndRun(primary);
    EXPECT_EQ("", m_script.TimedOut());
    EXPECT_EQ(nullptr, OpenPopup());
    ASSERT_EQ(1u, Host()->commands.size());
    EXPECT_EQ(static_cast<UINT>(ID_PARTITION_FORMAT), Host()->commands[0]);
}

namespace {

// A shell that answers the map's popup itself: it keeps what it was asked, with the popup's
// commands and their states, and answers the command it was given.
class AnsweringShell : public RecordingMapShell {
public:
    UINT TrackContextMenu(HMENU popup, UINT flags, POINT screen, HWND owner) override
    {
        ++calls;
        askedFlags = flags;
        askedAt = screen;
        askedOwner = owner;
        for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
            const UINT id = ::GetMenuItemID(popup, i);
            if (id != 0 && id != static_cast<UINT>(-1))
                greyed[id] = (::GetMenuState(popup, i, MF_BYPOSITION) & MF_GRAYED) != 0;
        }
        return answer;
    }

    UINT answer = 0;
    int calls = 0;
    UINT askedFlags = 0;
    POINT askedAt{};
    HWND askedOwner = nullptr;
    std::map<UINT, bool> greyed;   // by command
};

HWND OpenWindowsMenu()
{
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

class MapPopupShellTest : public MapViewTest {
protected:
    testsupport::CFrameworkTestHost* MakeHost() override { return new CommandHost; }
    CommandHost* Host() { return static_cast<CommandHost*>(m_host); }

public:   // for the rows of table tests
    CDiskviewPartGui* Primary() { return dynamic_cast<CDiskviewBasic*>(m_view->Row(0))->Primary(0); }
    // The dynamic disk's simple volume, whose "Reactivate Volume" is greyed while it is healthy.
    CDiskviewPartGui* SimpleVolume() { return m_view->Row(1)->SpaceAt(0); }

protected:

    // Selects the block and releases the right button over its centre; answers that point on
    // the screen.
    CPoint RightClick(CDiskviewPartGui* space)
    {
        ClickSpace(space);
        CRect r;
        space->GetClientRect(&r);
        CPoint at = r.CenterPoint();
        testsupport::PostClick(space->GetSafeHwnd(), at, testsupport::MouseButton::Right);
        space->ClientToScreen(&at);
        return at;
    }
};

} // namespace

TEST_F(MapPopupShellTest, TheInstalledShellShowsThePopupAndItsAnswerIsTheCommandCarriedOut)
{
    struct Row {
        const char* name;
        CDiskviewPartGui* (MapPopupShellTest::*space)();
        UINT item;   // a command the popup holds
        bool greyed;
        UINT answer;
    };
    const Row rows[] = {
        {"Format picked on a primary partition", &MapPopupShellTest::Primary, ID_PARTITION_FORMAT, false, ID_PARTITION_FORMAT},
        {"nothing picked on a simple volume", &MapPopupShellTest::SimpleVolume, ID_VOLUME_REACTIVATE, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AnsweringShell shell;
        shell.answer = row.answer;
        hvdv::CDiskMapShell::Scoped installed(shell);
        Host()->commands.clear();
        CDiskviewPartGui* space = (this->*row.space)();
        // Should a menu open instead, its loop is ended, so the test fails rather than hangs.
        testsupport::ModalScript script;
        script.OnAbort([] {
            EndMenu();
            GetThreadMouseManager()->CloseTrackedBars();
        });
        script.Then("the shell is asked", [&shell] { return shell.calls > 0; });
        script.Start();
        const CPoint at = RightClick(space);
        testsupport::PumpUntil([&script] { return script.Finished(); }, 15000);
        script.Stop();
        testsupport::PumpMessages();
        EXPECT_EQ("", script.TimedOut());
        ASSERT_EQ(1, shell.calls);
        EXPECT_EQ(static_cast<UINT>(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY), shell.askedFlags);
        EXPECT_EQ(at, CPoint(shell.askedAt));
        EXPECT_EQ(space->GetSafeHwnd(), shell.askedOwner);
        ASSERT_EQ(1u, shell.greyed.count(row.item));
        EXPECT_EQ(row.greyed, shell.greyed[row.item]);
        // The shell showed the menu: the map opened none of its own.
        EXPECT_EQ(nullptr, OpenPopup());
        EXPECT_EQ(nullptr, OpenWindowsMenu());
        const std::vector<UINT> expected = row.answer ? std::vector<UINT>{row.answer} : std::vector<UINT>{};
        EXPECT_EQ(expected, Host()->commands);
    }
}

TEST_F(MapPopupShellTest, TheLibrarysOwnShellShowsAWindowsMenuWhosePickRuns)
{
    // The fixture's shell tracks as the library's own does. Properties is enabled on a primary
    // partition.
    testsupport::ModalScript script;
    script.OnAbort([] { EndMenu(); });
    script
        .Then("a Windows menu shows", [] { return OpenWindowsMenu() != nullptr; })
        .Then("its mnemonic picks Properties", [] {
            testsupport::PostKey(OpenWindowsMenu(), 'O');
            return true;
        });
    script.Start();
    RightClick(Primary());
    testsupport::PumpUntil([&script] { return script.Finished(); }, 15000);
    script.Stop();
    testsupport::PumpMessages();
    EXPECT_EQ("", script.TimedOut());
    EXPECT_EQ(nullptr, OpenWindowsMenu());
    EXPECT_EQ(nullptr, OpenPopup());
    EXPECT_EQ(std::vector<UINT>{ID_PARTITION_PROPERTIES}, Host()->commands);
}
