/*
 * Tests a popup bar built from a Win32 menu while it tracks modally: it answers the picked id or
 * sends it to the owner, opens and closes a submenu, refuses a disabled entry, places itself for
 * left-to-right and right-to-left owners, and casts shadows. Each test queues steps on m_script
 * and then calls Track. Track starts the script, runs TrackPopupBar, and stops the script once
 * tracking ends, so the steps run while the popup is up. Steps feed keys through the keyboard
 * manager's hook and inspect the visible popup windows found by class. After Track returns, each
 * test checks the answer, the timed-out steps and the commands the host recorded.
 */
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CTKPCommandBar.h"
#include "ContextPopupTracking.h"
#include "CTKPPaintManager.h"
#include "FakePaintManager.h"
#include "CTKPControl.h"
#include "CTKPControlPopup.h"
#include "CTKPControls.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMouseManager.h"
#include "CTKPPopupBar.h"
#include "CTKPShadowsManager.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include <vector>

namespace {

// Ids of the top-level entries; the submenu's entries use the 200s so a wrong pick is easy to tell
// apart.
const UINT kIdOpen = 101;
const UINT kIdSave = 102;
const UINT kIdGreyed = 103;
const UINT kIdAlpha = 201;
const UINT kIdBeta = 202;

// Popup rows of a fixed size (the look itself is not under test here).
class RowPaintManager : public FakePaintManager {
public:
    // Every entry measures kRowWidth by kRowHeight, so positions inside the popup are predictable.
    static const int kRowWidth = 120;
    static const int kRowHeight = 20;
    CSize DrawControlPopupParent(CDC*, CTKPControl*, BOOL) override { return CSize(kRowWidth, kRowHeight); }
    // Separators take 6 pixels of height and no width.
    CSize DrawCommandBarSeparator(CDC*, CTKPCommandBar*, CTKPControl*, BOOL) override { return CSize(0, 6); }
};

// A top-level window that records the commands it receives.
class CommandHost : public testsupport::CFrameworkTestHost {
public:
    CommandHost() : CFrameworkTestHost(300, 200, WS_POPUP | WS_VISIBLE) {}
    std::vector<UINT> commands;

protected:
    // Only the low word of wParam, the command id, is kept; returning TRUE marks the command
    // handled.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// Open, Save, a separator, More > (Alpha, Beta), Greyed (disabled).
HMENU BuildMenu()
{
    // The returned menu belongs to the fixture, which destroys it in TearDown together with the
    // submenu appended here. Entry indices are Open 0, Save 1, separator 2, More 3, Greyed 4.
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kIdOpen, L"&Open\tCtrl+O");
    AppendMenuW(menu, MF_STRING, kIdSave, L"&Save");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, kIdAlpha, L"&Alpha");
    AppendMenuW(sub, MF_STRING, kIdBeta, L"&Beta");
    // With MF_POPUP the id argument carries the submenu handle.
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, kIdGreyed, L"&Greyed");
    return menu;
}

std::vector<HWND> PopupWindows()
{
    std::vector<HWND> found;
    // Walks every top-level window of the popup bar class; hidden ones are skipped, so a popup
    // that still exists but is hidden does not count.
    for (HWND hwnd = FindWindowExW(nullptr, nullptr, L"TKPPopupBar", nullptr); hwnd;
         hwnd = FindWindowExW(nullptr, hwnd, L"TKPPopupBar", nullptr))
        if (IsWindowVisible(hwnd))
            found.push_back(hwnd);
    return found;
}

CTKPPopupBar* PopupOf(HWND hwnd)
{
    // Gives null when the handle has no permanent framework object or that object is not a popup
    // bar.
    return dynamic_cast<CTKPPopupBar*>(CWnd::FromHandlePermanent(hwnd));
}

// A key as the keyboard manager's hook sees it while a popup tracks.
bool Key(UINT key)
{
    // Returns true so keys can be chained with && inside a step and the step counts as done.
    testsupport::HookKey(&CTKPKeyboardManager::KeyboardHookProc, key);
    return true;
}

class ContextPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_menu = BuildMenu();
        // When the script gives up, the tracked bars are closed so that TrackPopupBar returns and
        // the test does not stay inside the tracking loop.
        m_script.OnAbort([] { GetThreadMouseManager()->CloseTrackedBars(); });
    }
    void TearDown() override
    {
        DestroyMenu(m_menu);
    }

    // Answers whatever TrackPopupBar answers for the given flags; x and y are the point the popup
    // opens at, and owner defaults to none.
    UINT Track(UINT flags, CWnd* owner = nullptr, int x = 100, int y = 100)
    {
        // The popup a context menu makes (no command bars), with fixed rows of its own.
        CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(nullptr);
        // The fixed-size look is set before the menu is loaded.
        popup->SetPaintManager(new RowPaintManager());
        CMenu menu;
        menu.Attach(m_menu);
        // The CMenu only wraps m_menu for the load; Detach keeps the CMenu destructor from
        // destroying a menu that TearDown still owns.
        EXPECT_TRUE(popup->LoadMenu(&menu, TRUE));
        menu.Detach();
        // The cursor is parked before the script starts, so no relayed mouse move can interfere
        // with the first key steps.
        ParkCursor();
        m_script.Start();
        const UINT answer = TrackPopupBar(popup, flags, x, y, &m_host, nullptr, owner);
        m_script.Stop();
        // Drops the reference from CreatePopupBar; the pump then handles the messages this causes
        // before the test looks at windows again.
        popup->InternalRelease();
        testsupport::PumpMessages();
        return answer;
    }
    bool PopupCount(size_t count) { return PopupWindows().size() == count; }

    // The steps select by keys. A real mouse move over any window of this thread reaches the
    // tracked popup too (the mouse manager relays it), and the mouse leave that follows drops a
    // keyboard selection; whether that lands before or after the keys depends on how soon the
    // move is delivered. So the cursor is parked off every window of the test, and what it sent
    // on the way is delivered before the popup opens: the wait ends when the cursor is there and
    // a few looks in a row find no mouse message arriving. (The real pointer moves because the
    // relayed real moves are what the parking guards against, and these tests run serially.)
    static void ParkCursor()
    {
        // The bottom-right pixel of the primary screen, away from the test's windows.
        const POINT corner = {GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
        SetCursorPos(corner.x, corner.y);
        const int kQuietLooks = 3;
        int quiet = 0;
        testsupport::PumpUntil([&] {
            POINT cursor = {};
            MSG pending;
            const bool parked = GetCursorPos(&cursor) && cursor.x == corner.x && cursor.y == corner.y;
            // The count of quiet looks goes back to zero whenever the cursor is off the corner or
            // a mouse message is waiting. Three passing looks in a row are needed, for example
            // pass, fail, pass, pass, pass.
            quiet = parked && !PeekMessageW(&pending, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE) ? quiet + 1 : 0;
            return quiet >= kQuietLooks;
        }, kParkTimeoutMs);
        testsupport::PumpMessages();
    }
    // The result of PumpUntil is not checked, so after this long the test goes on either way.
    static const DWORD kParkTimeoutMs = 1000;

    CommandHost m_host;
    HMENU m_menu = nullptr;
    testsupport::ModalScript m_script;
};

TEST_F(ContextPopupTest, ReturnCommandAnswersTheIdAndSendsNothing)
{
    HWND popup = nullptr;
    // The assignment inside the step keeps the popup's handle for later steps; the step passes
    // only once exactly one popup is visible.
    m_script.Then("popup shows", [&] { return PopupCount(1) && (popup = PopupWindows()[0]) != nullptr; })
        .Then("down to Save", [] { return Key(VK_DOWN) && Key(VK_DOWN); })
        .Then("Save is selected", [&] { return PopupOf(popup)->GetSelectedIndex() == 1; })
        .Then("enter", [] { return Key(VK_RETURN); });
    // With these flags the id is the answer, and the host must receive no command.
    EXPECT_EQ(kIdSave, Track(kTrackReturnCmd | kTrackNoNotify));
    EXPECT_EQ("", m_script.TimedOut());
    EXPECT_TRUE(m_host.commands.empty());
    EXPECT_TRUE(PopupWindows().empty());
    // The keyboard manager must stop tracking once the popup has closed.
    EXPECT_FALSE(GetThreadKeyboardManager()->IsTrackingBars());
}

TEST_F(ContextPopupTest, EscapeAnswersZero)
{
    m_script.Then("popup shows", [&] { return PopupCount(1); }).Then("escape", [] { return Key(VK_ESCAPE); });
    // Escape closes the popup with no pick, and the answer is 0.
    EXPECT_EQ(0u, Track(kTrackReturnCmd | kTrackNoNotify));
    EXPECT_EQ("", m_script.TimedOut());
    EXPECT_TRUE(PopupWindows().empty());
}

TEST_F(ContextPopupTest, WithoutReturnTheCommandGoesToTheOwner)
{
    m_script.Then("popup shows", [&] { return PopupCount(1); }).Then("mnemonic O", [] { return Key('O'); });
    // Without kTrackReturnCmd the answer is 1 and the id reaches the host as a command. The O key
    // matches the mnemonic of "&Open".
    EXPECT_EQ(1u, Track(kTrackNoNotify));
    EXPECT_EQ("", m_script.TimedOut());
    ASSERT_EQ(1u, m_host.commands.size());
    EXPECT_EQ(kIdOpen, m_host.commands[0]);
}

TEST_F(ContextPopupTest, SubmenuOpensWithRightAndPicksWithEnter)
{
    HWND popup = nullptr;
    m_script.Then("popup shows", [&] { return PopupCount(1) && (popup = PopupWindows()[0]) != nullptr; })
        .Then("to More", [] { return Key(VK_DOWN) && Key(VK_DOWN) && Key(VK_DOWN); })
        .Then("open it", [] { return Key(VK_RIGHT); })
        .Then("submenu shows", [&] { return PopupCount(2); })
        .Then("submenu beside its entry", [&] {
            CRect parent, child;
            GetWindowRect(popup, &parent);
            for (HWND h : PopupWindows())
                if (h != popup)
                    GetWindowRect(h, &child);
            // The submenu may overlap its parent by up to 8 pixels. This is an expectation, not a
            // wait condition, so the step always returns true.
            EXPECT_GE(child.left, parent.right - 8);
            return true;
        })
        .Then("left closes the submenu", [] { return Key(VK_LEFT); })
        .Then("back in the menu", [&] { return PopupCount(1) && PopupOf(popup)->GetPopupedIndex() == -1; })
        .Then("open it again", [] { return Key(VK_RIGHT); })
        .Then("submenu shows again", [&] { return PopupCount(2); })
        .Then("Beta", [] { return Key(VK_DOWN) && Key(VK_RETURN); });
    // The reopened submenu starts on Alpha, so the single down in the last step reaches Beta.
    EXPECT_EQ(kIdBeta, Track(kTrackReturnCmd | kTrackNoNotify));
    EXPECT_EQ("", m_script.TimedOut());
    EXPECT_TRUE(PopupWindows().empty());
}

TEST_F(ContextPopupTest, GreyedCommandCannotBePicked)
{
    HWND popup = nullptr;
    m_script.Then("popup shows", [&] { return PopupCount(1) && (popup = PopupWindows()[0]) != nullptr; })
        .Then("greyed is disabled", [&] {
            CTKPPopupBar* bar = PopupOf(popup);
            // Found by id among the popup's controls; the disabled flag must carry over from
            // MF_GRAYED.
            CTKPControl* greyed = bar->GetControls()->FindControlById(kIdGreyed);
            EXPECT_TRUE(greyed && !greyed->GetEnabled());
            // A click on it picks nothing; its mnemonic finds nothing either.
            const CPoint centre = greyed->GetRect().CenterPoint();
            ::SendMessageW(popup, WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
            ::SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
            ::SendMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
            // The three messages are sent, so they are handled before this returns; G is the
            // disabled entry's mnemonic.
            return Key('G');
        })
        .Then("still open", [&] { return PopupCount(1); })
        .Then("escape", [] { return Key(VK_ESCAPE); });
    // Only Escape closes the popup, so the answer 0 shows that neither the click nor the mnemonic
    // picked the entry.
    EXPECT_EQ(0u, Track(kTrackReturnCmd | kTrackNoNotify));
    EXPECT_EQ("", m_script.TimedOut());
}

TEST_F(ContextPopupTest, MouseClickPicksAnItem)
{
    HWND popup = nullptr;
    m_script.Then("popup shows", [&] { return PopupCount(1) && (popup = PopupWindows()[0]) != nullptr; })
        .Then("click Open", [&] {
            CTKPControl* open = PopupOf(popup)->GetControls()->FindControlById(kIdOpen);
            // The control's rect is in the popup's client coordinates, which are the coordinates
            // the mouse messages carry.
            const CPoint centre = open->GetRect().CenterPoint();
            ::SendMessageW(popup, WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
            ::SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
            ::SendMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
            return true;
        });
    EXPECT_EQ(kIdOpen, Track(kTrackReturnCmd | kTrackNoNotify));
    EXPECT_EQ("", m_script.TimedOut());
}

TEST_F(ContextPopupTest, RightToLeftOwnerGetsARightAlignedMenu)
{
    testsupport::CFrameworkTestHost rtl(200, 100, WS_POPUP | WS_VISIBLE);
    ::SetWindowLongW(rtl.GetSafeHwnd(), GWL_EXSTYLE, ::GetWindowLongW(rtl.GetSafeHwnd(), GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
    CRect placed;
    m_script.Then("popup shows", [&] { return PopupCount(1); })
        .Then("measure", [&] { return GetWindowRect(PopupWindows()[0], &placed) != FALSE; })
        .Then("escape", [] { return Key(VK_ESCAPE); });
    EXPECT_EQ(0u, Track(kTrackReturnCmd, &rtl, 400, 150));
    EXPECT_EQ("", m_script.TimedOut());
    // For a right-to-left owner the popup's right edge sits on the requested x, and its top on y.
    EXPECT_EQ(400, placed.right);
    EXPECT_EQ(150, placed.top);
}

TEST_F(ContextPopupTest, LeftToRightOwnerOpensAtThePoint)
{
    CRect placed;
    m_script.Then("popup shows", [&] { return PopupCount(1); })
        .Then("measure", [&] { return GetWindowRect(PopupWindows()[0], &placed) != FALSE; })
        .Then("escape", [] { return Key(VK_ESCAPE); });
    EXPECT_EQ(0u, Track(kTrackReturnCmd, &m_host, 400, 150));
    // For a left-to-right owner the popup's top-left corner sits on the requested point.
    EXPECT_EQ(400, placed.left);
    EXPECT_EQ(150, placed.top);
}

TEST_F(ContextPopupTest, ShadowsStandBelowAndRightOfThePopupAndGoWithIt)
{
    BOOL dropShadow = FALSE;
    SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &dropShadow, 0);
    SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(TRUE), 0);
    CTKPShadowsManager* shadows = GetShadowsManager();
    CTKPPopupBar* shown = nullptr;
    // Solid shadows need a theme with light shadows (none has them yet): the layered form here.
    for (BOOL layered : { TRUE }) {
        // The shadow form applies only for this scope.
        const CTKPShadowsManager::ScopedAlphaShadow form(*shadows, layered);
        const int thickness = shadows->GetThickness();
        m_script.Then("popup shows", [&] { return PopupCount(1) && (shown = PopupOf(PopupWindows()[0])) != nullptr; })
            .Then("two strips at the edges", [&, layered, thickness] {
                CRect bar;
                shown->GetWindowRect(&bar);
                const auto strips = shadows->GetShadows(shown);
                // Exactly two strips per popup, one below it and one to its right.
                EXPECT_EQ(2u, strips.size());
                for (auto* strip : strips) {
                    CRect r;
                    strip->GetWindowRect(&r);
                    const LONG exStyle = GetWindowLongW(strip->GetSafeHwnd(), GWL_EXSTYLE);
                    // The layered style of each strip must match the form chosen for this pass.
                    EXPECT_EQ(layered != FALSE, (exStyle & WS_EX_LAYERED) != 0);
                    // With the bar at (100,100)-(220,160) and thickness 4, the strip below is
                    // (104,160)-(224,164) and the right strip is (220,104)-(224,160). Each strip
                    // is offset by the thickness, so the two do not overlap.
                    if (strip->IsBelow())
                        EXPECT_EQ(CRect(bar.left + thickness, bar.bottom, bar.right + thickness, bar.bottom + thickness), r);
                    else
                        EXPECT_EQ(CRect(bar.right, bar.top + thickness, bar.right + thickness, bar.bottom), r);
                }
                return true;
            })
            .Then("escape", [] { return Key(VK_ESCAPE); });
        EXPECT_EQ(0u, Track(kTrackReturnCmd));
        EXPECT_EQ("", m_script.TimedOut());
        // Closing the popup removes its strips.
        EXPECT_TRUE(shadows->GetShadows(shown).empty());
    }
    // SPI_SETDROPSHADOW takes its value in the pointer argument, so the saved BOOL is widened to
    // pointer size.
    SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(dropShadow)), 0);
}

} // namespace
