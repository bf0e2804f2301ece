/*
 * Tests what happens when a control executes. The bar's owner is notified first and may claim the
 * notification; if it does not, a command message follows. A return slot on the bar takes the ID
 * instead of either message, and executing a hidden command makes it no longer hidden. Command UI
 * updates are checked for the enabled, checked and caption state they leave on a control.
 * CommandOwner stands in for the owner window and logs, in order, each notification and command it
 * receives.
 */
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CTKPCommandBarCmdUI.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPControlAction.h"
#include "CTKPControls.h"
#include "CTKPPopupBar.h"
#include "ModelFixtures.h"
#include <vector>

namespace {

// An owner window that records the command messages of executed controls and can claim the
// notification.
class CommandOwner : public testsupport::CFrameworkTestHost {
public:
    // Logs the ID and the code from the notification record, and returns nonzero only when told to
    // claim it, which the tests expect to stop the WM_COMMAND.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == TKP_CBN_NOTIFY) {
            auto* record = reinterpret_cast<TKPNMCONTROL*>(lParam);
            log.push_back({message, static_cast<int>(wParam), static_cast<int>(record->hdr.code)});
            return claimNotify ? 1 : 0;
        }
        if (message == WM_COMMAND) {
            log.push_back({message, static_cast<int>(wParam), 0});
            return 0;
        }
        return CFrameworkTestHost::WindowProc(message, wParam, lParam);
    }
    struct Entry {
        UINT message;
        int id;
        int code;
        bool operator==(const Entry& o) const { return message == o.message && id == o.id && code == o.code; }
    };
    std::vector<Entry> log;
    bool claimNotify = false;
};

TEST(ControlExecuteTest, NotifiesTheOwnerThenSendsTheCommand)
{
    // Unclaimed, the owner sees the notification and then WM_COMMAND with the same ID; claimed,
    // the command never comes.
    struct Case { bool claim; std::vector<CommandOwner::Entry> expected; } cases[] = {
        {false, {{TKP_CBN_NOTIFY, 501, tkpNotifyExecute}, {WM_COMMAND, 501, 0}}},
        {true, {{TKP_CBN_NOTIFY, 501, tkpNotifyExecute}}},
    };
    for (const Case& c : cases) {
        CommandOwner owner;
        owner.claimNotify = c.claim;
        CTKPPopupBar* bar = CTKPPopupBar::CreatePopupBar(nullptr);
        bar->SetOwner(&owner);
        CTKPControl* control = bar->GetControls()->AddControl(new CTKPControl(), 501, L"&Run");
        control->OnExecute();
        EXPECT_EQ(c.expected, owner.log) << c.claim;
        // Execution leaves no button pressed.
        EXPECT_EQ(0, control->GetPressed());
        bar->InternalRelease();
    }
}

TEST(ControlExecuteTest, ReturnSlotTakesTheIdAndNoCommandIsSent)
{
    CommandOwner owner;
    CTKPPopupBar* bar = CTKPPopupBar::CreatePopupBar(nullptr);
    bar->SetOwner(&owner);
    UINT chosen = 0;
    // With a return slot the chosen ID is written there and the owner gets neither a notification
    // nor a command.
    bar->SetReturnCmdSlot(&chosen);
    CTKPControl* control = bar->GetControls()->AddControl(new CTKPControl(), 502, L"&Pick");
    control->OnExecute();
    EXPECT_EQ(502u, chosen);
    EXPECT_TRUE(owner.log.empty());
    bar->InternalRelease();
}

TEST(ControlExecuteTest, WithoutCommandBarsOrOwnerNothingBreaks)
{
    // A bare control collection has no bar and no owner; executing must still return, and
    // NotifySite returns false.
    CTKPControls controls;
    CTKPControl* control = controls.AddControl(new CTKPControl(), 503);
    control->OnExecute();
    EXPECT_FALSE(control->NotifySite(tkpNotifyExecute));
    EXPECT_EQ(nullptr, control->GetOwnerWindow());
}

TEST(ControlExecuteTest, ExecutionMarksAHiddenCommandUsed)
{
    CTKPCommandBars bars;
    // Marking 504 hidden in the options makes the bars report it hidden until the control runs
    // once.
    bars.GetCommandBarsOptions()->mapHiddenCommands.SetAt(504, TRUE);
    CTKPPopupBar* bar = CTKPPopupBar::CreatePopupBar(&bars);
    CTKPControl* control = bar->GetControls()->AddControl(new CTKPControl(), 504);
    EXPECT_TRUE(bars.IsCommandHidden(504));
    control->OnExecute();
    EXPECT_FALSE(bars.IsCommandHidden(504));
    bar->InternalRelease();
}

TEST(ControlExecuteTest, CommandUiUpdateOfAControl)
{
    // The expected values are the control's raw states, where -1 is the follow-the-action value.
    struct Case { bool action; int checkedBefore; bool setCheckFirst; BOOL enable; int enabledAfter; int checkedAfter; } cases[] = {
        {false, 1, false, FALSE, 0, 0},   // disabling clears a check
        {false, 0, true, FALSE, 0, 1},    // unless this update set it
        {false, 1, false, TRUE, 1, 1},
        {true, 0, false, FALSE, 0, -1},   // with an action: 0 to disable, -1 to follow it
        {true, 0, false, TRUE, -1, -1},
    };
    for (const Case& c : cases) {
        ModelCommandBars bars;
        CTKPControls controls;
        controls.SetCommandBars(&bars);
        bars.EnableActions(c.action);
        CTKPControl* control = controls.AddControl(new CTKPControl(), 600);
        // Without an action the check is preset directly; with one, the control's own check is
        // left untouched.
        if (!c.action)
            control->SetChecked(c.checkedBefore);
        CTKPCommandBarCmdUI update;
        update.m_pControl = control;
        update.m_nID = 600;
        if (c.setCheckFirst)
            update.SetCheck(1);
        update.Enable(c.enable);
        EXPECT_EQ(c.enabledAfter, control->GetEnabledState());
        EXPECT_EQ(c.checkedAfter, control->GetCheckedState());
    }
    CTKPControl captioned;
    CTKPCommandBarCmdUI update;
    update.m_pControl = &captioned;
    // The text after the tab is dropped from the caption.
    update.SetText(L"&Undo Move\tCtrl+Z");
    EXPECT_EQ(CString(L"&Undo Move"), captioned.GetCaption());
}

} // namespace
