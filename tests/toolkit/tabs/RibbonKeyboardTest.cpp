/*
 * Runs a frame with a real ribbon through its keyboard behaviour: Alt entering keyboard tracking
 * on the tab row, tab mnemonics, keyboard tips for quick-access buttons, tabs and groups, where a
 * group control's tip is anchored, and the mouse wheel stepping the tabs. Each fixture test gets a
 * new frame whose Home tab is selected, with the pointer parked outside it. Tests that enable tips
 * or tracking rely on TearDown to hide the tips and end tracking before the window is destroyed,
 * so no state reaches the next test's frame.
 */
#include <gtest/gtest.h>
#include "CTKPCommandBarKeyboardTip.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPRibbonControlTab.h"
#include "MessagePump.h"
#include "RibbonTestFrame.h"

namespace {

class RibbonKeyboardTest : public ::testing::Test {
protected:
    // How far beyond the frame's bottom-right corner the pointer is parked, so it lies outside the
    // window.
    static constexpr int kPointerMargin = 40;

    void SetUp() override
    {
        m_frame = new RibbonTestFrame();
        // A failed ribbon creation stops the test here, before any member below is read.
        ASSERT_TRUE(m_frame->CreateWithRibbon());
        m_hwnd = m_frame->GetSafeHwnd();
        m_ribbon = m_frame->ribbon;
        // A pointer left over the ribbon by an earlier program would hot-track its tabs and steal
        // the keyboard selection these tests start from: the display's own pointer, whose moves
        // the system sends, so these tests run serially.
        RECT frame = {};
        ::GetWindowRect(m_hwnd, &frame);
        ::SetCursorPos(frame.right + kPointerMargin, frame.bottom + kPointerMargin);
        // Lets the creation and pointer-move messages run before a test reads the selection or the
        // hot state.
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        // Tips and tracking are ended while the window still exists; the last pump then lets the
        // destroy messages finish before the next frame is made.
        m_frame->Bars()->HideKeyboardTips();
        if (m_ribbon->GetTrackingMode() != CTKPCommandBar::kTrackingOff)
            m_ribbon->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        if (::IsWindow(m_hwnd))
            ::DestroyWindow(m_hwnd);
        testsupport::PumpMessages();
    }

    RibbonTestFrame* m_frame = nullptr;
    CTKPRibbonBar* m_ribbon = nullptr;
    HWND m_hwnd = nullptr;
};

TEST_F(RibbonKeyboardTest, AltEntersTrackingWithTheTabRowFocused)
{
    // Alt alone is accepted as an accelerator and switches the ribbon to keyboard tracking.
    EXPECT_TRUE(m_ribbon->PreviewAccel(VK_MENU));
    EXPECT_EQ(CTKPCommandBar::kTrackingKeyboard, m_ribbon->GetTrackingMode());
    CTKPRibbonControlTab* tabs = m_ribbon->GetControlTab();
    // The selected control is the tab row itself, not a tab or a group control.
    EXPECT_EQ(tabs->GetIndex(), m_ribbon->GetSelectedIndex());
    EXPECT_TRUE(tabs->IsFocused());
    // Right arrow moves to the next tab; down leaves the tab row for the first group control.
    EXPECT_EQ(CTKPCommandBar::kKeyHandled, tabs->OnHookKeyDown(VK_RIGHT, 0));
    EXPECT_EQ(m_frame->insert, m_ribbon->GetSelectedTab());
    EXPECT_EQ(CTKPCommandBar::kKeyHandled, tabs->OnHookKeyDown(VK_LEFT, 0));
    EXPECT_EQ(m_frame->home, m_ribbon->GetSelectedTab());
    // Leaving tracking takes the focus off the tab row.
    m_ribbon->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    EXPECT_FALSE(tabs->IsFocused());
}

TEST_F(RibbonKeyboardTest, ATabsMnemonicSelectsIt)
{
    // Without this option, tips would not be shown for the groups of the selected tab.
    m_frame->Bars()->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    // 'I' is the mnemonic of the "&Insert" caption.
    EXPECT_TRUE(m_ribbon->PreviewAccel('I'));
    EXPECT_EQ(m_frame->insert, m_ribbon->GetSelectedTab());
    EXPECT_EQ(CTKPCommandBar::kTrackingKeyboard, m_ribbon->GetTrackingMode());
    // The tips of the tab's groups show at once: one per button of the two groups of "Insert".
    EXPECT_EQ(CTKPRibbonBar::kGroupTipsLevel, m_frame->Bars()->GetKeyboardTipsLevel(m_ribbon));
    EXPECT_EQ(6u, m_frame->Bars()->GetKeyboardTips().size());
    for (CTKPCommandBarKeyboardTip* tip : m_frame->Bars()->GetKeyboardTips()) {
        // Each tip's target is traced back to its group, and that group must belong to Insert.
        CTKPRibbonGroup* group = m_ribbon->FindControlGroup(dynamic_cast<CTKPControl*>(tip->m_pTarget));
        ASSERT_NE(nullptr, group);
        EXPECT_EQ(m_frame->insert, group->GetParentTab());
    }
    m_frame->Bars()->HideKeyboardTips();
    m_ribbon->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    EXPECT_FALSE(m_ribbon->PreviewAccel('Q'));   // no tab has it
    // A key that matches no mnemonic leaves the selection as it was.
    EXPECT_EQ(m_frame->insert, m_ribbon->GetSelectedTab());
}

// A minimised ribbon opens no groups, so a mnemonic selects the tab without group tips.
TEST_F(RibbonKeyboardTest, AMinimisedRibbonsMnemonicShowsNoGroupTips)
{
    m_frame->Bars()->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    m_ribbon->SetRibbonMinimized(TRUE);
    EXPECT_TRUE(m_ribbon->PreviewAccel('I'));
    // Only checks that the group level is not reached; no particular level is expected.
    EXPECT_NE(CTKPRibbonBar::kGroupTipsLevel, m_frame->Bars()->GetKeyboardTipsLevel(m_ribbon));
    m_ribbon->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    // Undoes what this test changed: tracking, any popup that is open, and the minimised state.
    m_frame->Bars()->ClosePopups();
    m_ribbon->SetRibbonMinimized(FALSE);
}

TEST_F(RibbonKeyboardTest, QuickAccessTipsStopAtEighteenAndTabsGetTheirCaptions)
{
    // Short captions, so that all 20 entries fit the caption row.
    for (int i = 0; i < 18; ++i)
        m_frame->AddQuickAccess(6000 + i, L"C");
    // Lays out the new entries before the tips are created from their positions.
    m_ribbon->OnRecalcLayout();
    m_ribbon->CreateKeyboardTips();
    const std::vector<CTKPCommandBarKeyboardTip*>& tips = m_frame->Bars()->GetKeyboardTips();
    std::vector<CString> quickAccessLabels;
    std::vector<CString> tabCaptions;
    for (CTKPCommandBarKeyboardTip* tip : tips) {
        // Tab tips keep their caption, quick-access tips keep their label, and any other tip is
        // ignored.
        if (dynamic_cast<CTKPRibbonTab*>(tip->m_pTarget) != nullptr)
            tabCaptions.push_back(tip->m_strCaption);
        else if (m_ribbon->GetQuickAccessControls()->ContainsControl(dynamic_cast<CTKPControl*>(tip->m_pTarget)))
            quickAccessLabels.push_back(tip->m_strTip);
    }
    ASSERT_EQ(18u, quickAccessLabels.size());   // 20 entries, 18 tips
    // The first nine entries get 1 to 9, entries ten to eighteen get 01 to 09, and entries after
    // the eighteenth get no tip.
    EXPECT_EQ(CString(L"1"), quickAccessLabels[0]);
    EXPECT_EQ(CString(L"9"), quickAccessLabels[8]);
    EXPECT_EQ(CString(L"01"), quickAccessLabels[9]);
    EXPECT_EQ(CString(L"09"), quickAccessLabels[17]);
    // One tip per tab, in tab order, with the caption including its mnemonic ampersand.
    EXPECT_EQ((std::vector<CString>{L"&Home", L"&Insert"}), tabCaptions);
}

TEST_F(RibbonKeyboardTest, ATabsTipShowsTheTipsOfItsGroups)
{
    m_frame->Bars()->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    // Creates the top-level tips directly, without pressing Alt.
    m_ribbon->CreateKeyboardTips();
    CTKPCommandBarKeyboardTip* insertTip = nullptr;
    for (CTKPCommandBarKeyboardTip* tip : m_frame->Bars()->GetKeyboardTips()) {
        if (tip->m_pTarget == m_frame->insert)
            insertTip = tip;
    }
    ASSERT_NE(nullptr, insertTip);
    // Acting on the tab's tip selects the tab and moves down to its groups' tips.
    m_ribbon->OnKeyboardTip(insertTip);
    EXPECT_EQ(m_frame->insert, m_ribbon->GetSelectedTab());
    EXPECT_EQ(CTKPRibbonBar::kGroupTipsLevel, m_frame->Bars()->GetKeyboardTipsLevel(m_ribbon));
    // One tip per button of the two groups of "Insert", each on a control of those groups.
    const std::vector<CTKPCommandBarKeyboardTip*>& tips = m_frame->Bars()->GetKeyboardTips();
    EXPECT_EQ(6u, tips.size());
    for (CTKPCommandBarKeyboardTip* tip : tips) {
        auto* control = dynamic_cast<CTKPControl*>(tip->m_pTarget);
        ASSERT_NE(nullptr, control);
        ASSERT_NE(nullptr, m_ribbon->FindControlGroup(control));
        EXPECT_EQ(m_frame->insert, m_ribbon->FindControlGroup(control)->GetParentTab());
    }
}

TEST(RibbonGroupTipTest, TipsGoByWhereTheControlLies)
{
    // Style and type are passed through unchanged; anchor and align are the expected results.
    struct Case { const char* what; CRect control; int style; int type; CPoint anchor; int align; };
    const CRect group(10, 50, 110, 150);    // caption band 17 - 2 from the bottom: y 135..150
    const CRect client(10, 50, 110, 133);   // thirds of 83: 27 each
    const CRect groupsArea(0, 47, 800, 157);
    const int caption = 17;
    // Worked cases: a control inside the caption band is anchored at its centre x on the line
    // below the group (98, 151); a large button is anchored at its own centre (31, 91); a top row
    // at x left + 11 on its top edge (23, 52); a middle row at its centre y 91; a bottom row and a
    // gallery on the client bottom, 133.
    const std::vector<Case> cases = {
        {"on the caption band", CRect(90, 136, 106, 150), 0, 1, CPoint(98, 151), 1},
        {"large button", CRect(12, 52, 50, 130), 4, 1, CPoint(31, 91), 5},
        {"small button of style 4", CRect(12, 52, 50, 70), 4, 1, CPoint(23, 52), 4},
        {"gallery", CRect(12, 52, 90, 100), 0, 10, CPoint(90, 133), 5},
        {"top row", CRect(12, 52, 60, 74), 0, 1, CPoint(23, 52), 4},
        {"middle row", CRect(12, 80, 60, 102), 0, 1, CPoint(23, 91), 4},
        {"bottom row", CRect(12, 108, 60, 130), 0, 1, CPoint(23, 133), 4},
    };
    for (const Case& c : cases) {
        const CTKPRibbonGroup::TipPlace place =
            CTKPRibbonGroup::PlaceControlTip(c.control, group, client, groupsArea, caption, c.style, c.type);
        EXPECT_EQ(c.anchor, place.anchor) << c.what;
        EXPECT_EQ(c.align, place.align) << c.what;
    }
}

}  // namespace

namespace {

// Before Alt the wheel leaves Home selected; once tracking, each notch moves one tab.
TEST_F(RibbonKeyboardTest, TheWheelStepsTheTabsOnlyWhileTracking)
{
    // The high word of wParam carries the signed delta, so one notch down is -WHEEL_DELTA cast to
    // a WORD.
    const WPARAM down = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
    const WPARAM up = MAKEWPARAM(0, WHEEL_DELTA);
    // The wheel message goes to the frame, not to the ribbon.
    m_frame->SendMessage(WM_MOUSEWHEEL, down, 0);
    EXPECT_EQ(m_frame->home, m_ribbon->GetSelectedTab());
    ASSERT_TRUE(m_ribbon->PreviewAccel(VK_MENU));
    m_frame->SendMessage(WM_MOUSEWHEEL, down, 0);
    EXPECT_EQ(m_frame->insert, m_ribbon->GetSelectedTab());
    m_frame->SendMessage(WM_MOUSEWHEEL, up, 0);
    EXPECT_EQ(m_frame->home, m_ribbon->GetSelectedTab());
}

}  // namespace
