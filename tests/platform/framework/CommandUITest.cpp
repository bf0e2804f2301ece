// Command updates and the guard that keeps a disabled command from running.
#include "CFrameworkTestHost.h"
#include "Framework.h"
#include <gtest/gtest.h>

using testsupport::CFrameworkTestHost;

namespace {

// Ids: 1000 + 10 * update behaviour + (1 when a command handler exists).
enum UpdateBehaviour { Enables = 0, Disables = 1, OnlyChecks = 2, NoUpdateHandler = 3 };

// For example, OnlyChecks with a command handler is 1000 + 10 * 2 + 1 = 1021.
UINT CommandId(UpdateBehaviour update, bool bHandler)
{
    return 1000 + 10 * update + (bHandler ? 1 : 0);
}

class CMatrixTarget : public CCmdTarget
{
public:
    int m_nRuns = 0;

protected:
    afx_msg void OnUpdateEnables(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    afx_msg void OnUpdateDisables(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateChecks(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnCommand(UINT) { ++m_nRuns; }
    DECLARE_MESSAGE_MAP()
};

// Each update handler covers both ids of its behaviour. Command handlers exist only for the odd
// ids, so 1031 has a command handler but no update handler.
BEGIN_MESSAGE_MAP(CMatrixTarget, CCmdTarget)
    ON_UPDATE_COMMAND_UI_RANGE(1000, 1001, OnUpdateEnables)
    ON_UPDATE_COMMAND_UI_RANGE(1010, 1011, OnUpdateDisables)
    ON_UPDATE_COMMAND_UI_RANGE(1020, 1021, OnUpdateChecks)
    ON_COMMAND_RANGE(1001, 1001, OnCommand)
    ON_COMMAND_RANGE(1011, 1011, OnCommand)
    ON_COMMAND_RANGE(1021, 1021, OnCommand)
    ON_COMMAND_RANGE(1031, 1031, OnCommand)
END_MESSAGE_MAP()

// Records what the update did to the element.
class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_nEnabled = bOn ? 1 : 0;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }

    int m_nEnabled = -1;   // -1: nobody said
    int m_nCheck = -1;
};

struct UpdateCase
{
    UpdateBehaviour update;
    bool bHandler;
    BOOL bDisableIfNoHandler;
    int nEnabled;   // -1: left alone
    int nCheck;
};

// One row per behaviour, handler presence and DoUpdate flag. The last two columns are the expected
// enable and check values, where -1 means the call never came.
const UpdateCase kDoUpdate[] = {
    {Enables, true, TRUE, 1, -1},
    {Enables, false, TRUE, 1, -1},
    {Enables, true, FALSE, 1, -1},
    {Enables, false, FALSE, 1, -1},
    {Disables, true, TRUE, 0, -1},
    {Disables, false, TRUE, 0, -1},
    {Disables, true, FALSE, 0, -1},
    {Disables, false, FALSE, 0, -1},
    {OnlyChecks, true, TRUE, 1, 1},     // a check-only handler never disables a handled command
    {OnlyChecks, false, TRUE, 0, 1},
    {OnlyChecks, true, FALSE, -1, 1},
    {OnlyChecks, false, FALSE, -1, 1},
    {NoUpdateHandler, true, TRUE, 1, -1},   // enabled exactly when a command handler exists
    {NoUpdateHandler, false, TRUE, 0, -1},
    {NoUpdateHandler, true, FALSE, -1, -1},
    {NoUpdateHandler, false, FALSE, -1, -1},
};

TEST(CommandUITest, DoUpdateMatrix)
{
    for (const UpdateCase& c : kDoUpdate)
    {
        CMatrixTarget target;
        CRecordingCmdUI ui;
        ui.m_nID = CommandId(c.update, c.bHandler);
        // The flag matters only when no update handler calls Enable: with TRUE, the answer then
        // depends on whether a command handler exists.
        ui.DoUpdate(&target, c.bDisableIfNoHandler);
        EXPECT_EQ(c.nEnabled, ui.m_nEnabled) << ui.m_nID << " flag " << c.bDisableIfNoHandler;
        EXPECT_EQ(c.nCheck, ui.m_nCheck) << ui.m_nID << " flag " << c.bDisableIfNoHandler;
        EXPECT_EQ(0, target.m_nRuns) << "an update must never run the command";
    }
}

// An update handler that calls ContinueRouting leaves the answer to the next target; a class
// template (the disk view's form) has its own map.
template <class T>
class CRoutingTarget : public T
{
public:
    int m_nUpdates = 0;

protected:
    afx_msg void OnUpdate(CCmdUI* pCmdUI)
    {
        ++m_nUpdates;
        // ContinueRouting marks the update as not settled, so OnCmdMsg reports it as unhandled.
        pCmdUI->ContinueRouting();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_TEMPLATE_MESSAGE_MAP(CRoutingTarget, T, T)
    ON_UPDATE_COMMAND_UI(5, OnUpdate)
END_MESSAGE_MAP()

TEST(CommandUITest, UpdateHandlerThatContinuesRoutingIsNotTheAnswer)
{
    CRoutingTarget<CCmdTarget> target;
    CRecordingCmdUI ui;
    ui.m_nID = 5;
    EXPECT_FALSE(target.OnCmdMsg(5, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    // The handler still ran once, even though OnCmdMsg returned FALSE.
    EXPECT_EQ(1, target.m_nUpdates);
}

// ---- the disabled-command guard of WM_COMMAND ----

class CGuardedWnd : public CWnd
{
public:
    // The value OnUpdate2000 passes to Enable; each case sets it before the command is sent.
    BOOL m_bEnable2000 = FALSE;
    int m_nRuns2000 = 0;
    int m_nRuns2001 = 0;
    int m_nUpdates2000 = 0;

protected:
    afx_msg void On2000() { ++m_nRuns2000; }
    afx_msg void On2001() { ++m_nRuns2001; }
    afx_msg void OnUpdate2000(CCmdUI* pCmdUI)
    {
        ++m_nUpdates2000;
        pCmdUI->Enable(m_bEnable2000);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGuardedWnd, CWnd)
    ON_COMMAND(2000, On2000)
    ON_UPDATE_COMMAND_UI(2000, OnUpdate2000)
    ON_COMMAND(2001, On2001)
END_MESSAGE_MAP()

struct GuardCase
{
    const char* pszName;
    UINT nID;
    WORD wCode;          // 0 menu, 1 accelerator, else a control notification
    BOOL bEnable2000;
    int nRuns2000;
    int nRuns2001;
};

// A menu or accelerator command first asks for its update, and a disabled answer keeps the handler
// from running. Id 2001 has no update handler and still runs.
const GuardCase kGuard[] = {
    {"menu, update handler disables", 2000, 0, FALSE, 0, 0},
    {"accelerator, update handler disables", 2000, 1, FALSE, 0, 0},
    {"menu, update handler enables", 2000, 0, TRUE, 1, 0},
    {"menu, no update handler", 2001, 0, FALSE, 0, 1},
};

TEST(CommandUITest, DisabledCommandIsNotExecutedFromWmCommand)
{
    CFrameworkTestHost host;
    for (const GuardCase& c : kGuard)
    {
        CGuardedWnd wnd;
        ASSERT_TRUE(wnd.Create(nullptr, L"", 0, CRect(0, 0, 10, 10), &host, 1));
        wnd.m_bEnable2000 = c.bEnable2000;
        // wParam packs the id in the low word and the source code in the high word.
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(c.nID, c.wCode), 0);
        EXPECT_EQ(c.nRuns2000, wnd.m_nRuns2000) << c.pszName;
        EXPECT_EQ(c.nRuns2001, wnd.m_nRuns2001) << c.pszName;
        // The update for 2000 runs exactly once whether it enables or not; 2001 has no update
        // handler.
        EXPECT_EQ(c.nID == 2000 ? 1 : 0, wnd.m_nUpdates2000) << c.pszName;
    }
}

// ---- dialog controls updated from a command target ----

TEST(CommandUITest, UpdateDialogControlsDisablesOnlyPushButtonsWithoutHandler)
{
    CFrameworkTestHost host;
    CWnd panel;
    ASSERT_TRUE(panel.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 200, 100), &host, 1));
    CButton push, check, handled;
    ASSERT_TRUE(push.Create(L"push", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &panel, 1050));
    ASSERT_TRUE(check.Create(L"check", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 30, 50, 50), &panel, 1051));
    ASSERT_TRUE(handled.Create(L"run", WS_VISIBLE | BS_PUSHBUTTON, CRect(60, 0, 110, 20), &panel, 1001));

    CMatrixTarget target;   // handles 1001, not 1050 or 1051
    // TRUE asks for controls without a handler to be disabled.
    panel.UpdateDialogControls(&target, TRUE);
    EXPECT_FALSE(push.IsWindowEnabled());
    // The check box has no handler either, yet it stays enabled, because only the push button is
    // disabled.
    EXPECT_TRUE(check.IsWindowEnabled());
    EXPECT_TRUE(handled.IsWindowEnabled());
}

} // namespace
