/*
 * Tests how buttons on a plain top-docked bar react to the mouse. Releasing the button over a
 * control sends its id to the owner host; dragging off first cancels. A click on the left part of
 * a split button runs its command, and a disabled button does nothing. Press posts the release
 * (and an optional move) before it sends the press, so those messages wait in the queue while the
 * press is handled, and the pump afterwards delivers whatever is left.
 */
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CTKPCommandBar.h"
#include "CTKPControlButton.h"
#include "CTKPControlPopup.h"
#include "CTKPControls.h"
#include "CTKPKeyboardManager.h"
#include "FakePaintManager.h"
#include "MessagePump.h"
#include "InputMessages.h"
#include <vector>

namespace {

const UINT kIdButton = 300;
const UINT kIdSplit = 301;

class CommandHost : public testsupport::CFrameworkTestHost {
public:
    CommandHost() : CFrameworkTestHost(300, 100, WS_POPUP | WS_VISIBLE) {}
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// A plain toolbar-like bar (type normal, docked at the top) with one button at 10..40 and a
// split button at 50..90, made without command bars.
class ControlButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bar = new CTKPCommandBar();
        m_bar->SetPaintManager(new FakePaintManager());
        m_bar->SetPosition(CTKPCommandBar::kPositionTop);
        m_bar->SetOwner(&m_host);
        // A child of the host, 200 by 30, with id 1; the class asks for double-click messages.
        ASSERT_TRUE(m_bar->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30),
                                    &m_host, 1));
        m_button = m_bar->GetControls()->Add(tkpControlButton, kIdButton, L"&Go");
        // Rects are set by hand, so the click points in the tests land on known controls.
        m_button->SetRect(CRect(10, 2, 40, 24));
        m_split = m_bar->GetControls()->Add(tkpControlSplitButtonPopup, kIdSplit, L"&Split");
        m_split->SetRect(CRect(50, 2, 90, 24));
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        m_bar->DestroyBar();
        m_bar->InternalRelease();
        testsupport::PumpMessages();
    }
    // down and up are in the bar's client coordinates; with moveFirst, a move with the left button
    // held goes to the up point before the release.
    void Press(CPoint down, CPoint up, bool moveFirst = false)
    {
        const HWND bar = m_bar->GetSafeHwnd();
        if (moveFirst)
            testsupport::PostMouse(bar, WM_MOUSEMOVE, MK_LBUTTON, up);
        testsupport::PostMouse(bar, WM_LBUTTONUP, 0, up);
        SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
        testsupport::PumpMessages();
    }

    CommandHost m_host;
    CTKPCommandBar* m_bar = nullptr;
    CTKPControl* m_button = nullptr;
    CTKPControl* m_split = nullptr;
};

TEST_F(ControlButtonTest, ReleaseOverTheButtonRunsItsCommand)
{
    // A plain button click must leave the keyboard manager's hook counter unchanged.
    const int before = GetThreadKeyboardManager()->GetHookCounter();
    Press(CPoint(20, 10), CPoint(22, 12));
    ASSERT_EQ(1u, m_host.commands.size());
    EXPECT_EQ(kIdButton, m_host.commands[0]);
    EXPECT_EQ(before, GetThreadKeyboardManager()->GetHookCounter());
    // The bar must not keep the mouse capture after the click.
    EXPECT_NE(m_bar->GetSafeHwnd(), GetCapture());
}

TEST_F(ControlButtonTest, DraggingOffTheButtonBeforeReleaseRunsNothing)
{
    // The release at x 150 is outside the button's 10..40, so no command is sent and the button is
    // not left pressed.
    Press(CPoint(20, 10), CPoint(150, 12), true);
    EXPECT_TRUE(m_host.commands.empty());
    EXPECT_EQ(0, m_button->GetPressed());
}

TEST_F(ControlButtonTest, SplitButtonPartOnAToolbarRunsTheCommand)
{
    // The arrow part is the right 12 pixels (toolbar split-arrow width 11 + 1).
    Press(CPoint(55, 10), CPoint(56, 10));
    // The split button spans 50..90, so the arrow part starts at 78, and a click at 55 lands on
    // the button part.
    ASSERT_EQ(1u, m_host.commands.size());
    EXPECT_EQ(kIdSplit, m_host.commands[0]);
    EXPECT_EQ(CTKPControlPopup::kPartButton, static_cast<CTKPControlPopup*>(m_split)->GetPressedPart());
}

TEST_F(ControlButtonTest, DisabledButtonIgnoresTheClick)
{
    // A disabled button sends no command, even when press and release both land on it.
    m_button->SetEnabled(FALSE);
    Press(CPoint(20, 10), CPoint(22, 12));
    EXPECT_TRUE(m_host.commands.empty());
}

} // namespace
