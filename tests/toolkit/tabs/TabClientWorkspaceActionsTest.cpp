#include <gtest/gtest.h>
#include "CTKPCommandBar.h"
#include "CTKPControlWorkspaceActions.h"
#include "CTKPControls.h"
#include "CTKPTabClientWorkspace.h"
#include "MessagePump.h"
#include "TabClientTestFrame.h"

#include <vector>

using testsupport::PumpMessages;

namespace {

const int kCloseAll = 100;
const int kStacked = CTKPWorkspaceActionTarget::kCommandNewStackedGroup;
const int kSideBySide = CTKPWorkspaceActionTarget::kCommandNewSideBySideGroup;
const int kPrevious = CTKPWorkspaceActionTarget::kCommandPreviousGroup;
const int kNext = CTKPWorkspaceActionTarget::kCommandNextGroup;

// A windowless Window menu whose site is the frame: "Close All", then the workspace actions
// starting a group.
class WindowMenu {
public:
    explicit WindowMenu(HWND site)
    {
        bar = new CTKPCommandBar();
        bar->SetType(CTKPCommandBar::kTypePopup);
        bar->SetSiteOverride(site);
        bar->GetControls()->Add(tkpControlButton, kCloseAll, L"Close All");
        actions = bar->GetControls()->Add(tkpControlButton, CTKPControls::kIdWorkspaceActions, L"Tab groups");
        actions->SetBeginGroup(TRUE);
    }
    ~WindowMenu() { bar->InternalRelease(); }
    WindowMenu(const WindowMenu&) = delete;
    WindowMenu& operator=(const WindowMenu&) = delete;

    // Shows the menu as its popup does: each control gets its pre-popup pass.
    void Expand() { actions->OnCalcDynamicSize(0); }
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (int i = 0; i < bar->GetControlCount(); ++i)
            ids.push_back(bar->GetControlAt(i)->GetID());
        return ids;
    }
    CTKPControl* At(int index) const { return bar->GetControlAt(index); }

    CTKPCommandBar* bar;
    CTKPControl* actions;
};

using WorkspaceActionsTest = GroupingTabClientFixture;

TEST_F(WorkspaceActionsTest, TheTabClientIsFoundAmongTheFramesWindowsOnlyWhileAttached)
{
    EXPECT_EQ(static_cast<CTKPWorkspaceActionTarget*>(&m_client), CTKPWorkspaceActionTarget::Find(m_frame));
    EXPECT_EQ(nullptr, CTKPWorkspaceActionTarget::Find(nullptr));
    m_client.Detach();
    EXPECT_EQ(nullptr, CTKPWorkspaceActionTarget::Find(m_frame));
}

TEST_F(WorkspaceActionsTest, ExpandsIntoTheEnabledGroupCommandsInItsOrderAndReplacesThemEachTime)
{
    WindowMenu menu(m_frame->GetSafeHwnd());
    ASSERT_TRUE(menu.actions->IsKindOf(RUNTIME_CLASS(CTKPControlWorkspaceActions)));

    // One group of three tabs: only the two new-group commands apply.
    menu.Expand();
    EXPECT_EQ((std::vector<int>{kCloseAll, CTKPControls::kIdWorkspaceActions, kStacked, kSideBySide}), menu.Ids());
    EXPECT_FALSE(menu.actions->IsVisible());
    EXPECT_TRUE(menu.At(2)->GetBeginGroup());
    EXPECT_FALSE(menu.At(3)->GetBeginGroup());

    // Executing the side-by-side entry reaches the tab client through the frame.
    menu.At(3)->OnExecute();
    PumpMessages();
    ASSERT_EQ(2, m_client.GetWorkspaceCount());

    // The active child now sits alone in the second group: only "previous group" applies, and
    // the entries of the first expansion are gone.
    menu.Expand();
    EXPECT_EQ((std::vector<int>{kCloseAll, CTKPControls::kIdWorkspaceActions, kPrevious}), menu.Ids());
    EXPECT_TRUE(menu.At(2)->GetBeginGroup());

    // "Previous group" brings the tab back and the emptied group goes: one group again.
    ::PostMessageW(m_frame->GetSafeHwnd(), WM_COMMAND, kPrevious, 0);
    PumpMessages();
    ASSERT_EQ(1, m_client.GetWorkspaceCount());
    menu.Expand();
    EXPECT_EQ((std::vector<int>{kCloseAll, CTKPControls::kIdWorkspaceActions, kStacked, kSideBySide}), menu.Ids());
}

TEST_F(WorkspaceActionsTest, WithTwoGroupsTheFirstGroupOffersNextAndANewGroupOfItsKind)
{
    ::PostMessageW(m_frame->GetSafeHwnd(), WM_COMMAND, kSideBySide, 0);   // Third moves to group 2
    PumpMessages();
    ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_frame->Children()[0]), 0);
    PumpMessages();
    ASSERT_EQ(2, m_client.GetWorkspaceCount());

    WindowMenu menu(m_frame->GetSafeHwnd());
    menu.actions->SetBeginGroup(FALSE);
    menu.Expand();
    EXPECT_EQ((std::vector<int>{kCloseAll, CTKPControls::kIdWorkspaceActions, kSideBySide, kNext}), menu.Ids());
    EXPECT_FALSE(menu.At(2)->GetBeginGroup()) << "the first entry takes the list's own begin-group flag";
}

TEST_F(WorkspaceActionsTest, WithoutATabClientOrAnyEnabledCommandNothingIsAdded)
{
    WindowMenu menu(m_frame->GetSafeHwnd());
    m_client.SetGrouping(FALSE);     // the tab client is there, no command applies
    menu.Expand();
    EXPECT_EQ((std::vector<int>{kCloseAll, CTKPControls::kIdWorkspaceActions}), menu.Ids());
    EXPECT_FALSE(menu.actions->IsVisible());

    m_client.Detach();               // no tab client: the control stays itself
    menu.Expand();
    EXPECT_EQ((std::vector<int>{kCloseAll, CTKPControls::kIdWorkspaceActions}), menu.Ids());
    EXPECT_TRUE(menu.actions->IsVisible());
}

} // namespace
