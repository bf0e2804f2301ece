/*
 * Exercises the ribbon bar of RibbonFrameFixture's frame through its own calls and through posted
 * or sent window messages. The areas covered are layout as the frame is resized, tab selection and
 * its notifications, the quick-access bar and its menus, the system popup, minimising, cloning,
 * theme colours, group scrolling, highlighting and the tab row's accessibility. Every test works
 * on the fixture's m_frame and m_ribbon, with the helpers below pumping messages so that layout
 * and posted input have settled before anything is checked. Popups that run their own loop are
 * driven by a ModalScript whose steps run inside that loop, and each such test expects TimedOut()
 * to return an empty string. Screenshots are written along the way as bitmaps.
 */
#include <gtest/gtest.h>
#include "CTKPCommandBars.h"
#include "CTKPPopupBar.h"
#include "CTKPRibbonBarQuickAccessButtons.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPRibbonGroupControlPopup.h"
#include "CTKPRibbonGroupPopupToolBar.h"
#include "CTKPRibbonGroups.h"
#include "CTKPRibbonScrollableBar.h"
#include "DibCanvas.h"
#include "FakeCursor.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "RibbonScreenshot.h"
#include "RibbonFrameFixture.h"

namespace {

// Adds helpers to the fixture for resizing the frame, reading the ribbon's rectangle and the Home
// tab's groups, and clicking on the ribbon; both helpers that change the window pump messages
// before they return.
class RibbonFrameTest : public RibbonFrameFixture {
protected:
    // Places the frame at the screen origin at the given size without touching z-order or
    // activation, then forces RecalcLayout and pumps so that group reductions and scroll buttons
    // reflect the new size. The default height of 600 keeps the frame above the 250 pixels below
    // which the ribbon hides.
    void ResizeFrame(int width, int height = 600)
    {
        m_frame->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        m_frame->RecalcLayout();
        testsupport::PumpMessages();
    }
    CRect RibbonRect() const
    {
        // GetWindowRect gives screen coordinates; callers use only the width and height.
        CRect rect;
        m_ribbon->GetWindowRect(&rect);
        return rect;
    }
    // Group at the given index in the Home tab's group collection, in layout order.
    CTKPRibbonGroup* HomeGroup(int index) const { return m_frame->home->GetGroups()->GetAt(index); }
    // Widths of the Home groups with kRectExtraWidth taken off each rectangle, so that at 1000
    // pixels they read as the nominal 150, 200 and 260.
    std::vector<int> HomeGroupWidths() const
    {
        std::vector<int> widths;
        for (int i = 0; i < m_frame->home->GetGroups()->GetCount(); ++i)
            widths.push_back(HomeGroup(i)->GetRect().Width() - CTKPRibbonGroup::kRectExtraWidth);
        return widths;
    }
    void Click(CPoint point)
    {
        // The click is posted, not sent, so the pump after it is what delivers it; the point is in
        // the ribbon's client coordinates, as tab rectangles are.
        testsupport::PostClick(m_ribbon->GetSafeHwnd(), point);
        testsupport::PumpMessages();
    }
};

TEST_F(RibbonFrameTest, TheRibbonIsMadeByClassNameAndDockedAtTheTop)
{
    EXPECT_TRUE(m_ribbon->IsKindOf(RUNTIME_CLASS(CTKPRibbonBar)));
    EXPECT_EQ(CTKPCommandBar::kTypeRibbon, m_ribbon->GetType());
    EXPECT_EQ(CTKPRibbonBar::kRibbonFlags, m_ribbon->GetFlags());
    EXPECT_TRUE(m_ribbon->IsWindowVisible());
    EXPECT_EQ(2, m_ribbon->GetTabCount());
    EXPECT_EQ(m_frame->home, m_ribbon->GetSelectedTab());
    const TKPRibbonMetrics& metrics = m_ribbon->GetMetrics();
    // The ribbon's height is the sum of its three rows: caption, groups and tab row.
    const int expected = m_ribbon->GetCaptionHeight() + m_ribbon->CalcGroupsHeight() + metrics.tabHeight;
    EXPECT_EQ(expected, RibbonRect().Height());
    // MFC's FromName returns nullptr for a class name that was never registered.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CTKPRibbonBarThatDoesNotExist"));
}

TEST_F(RibbonFrameTest, ALowFrameHidesTheRibbon)
{
    // 249 and 250 straddle the threshold: at 249 the docking layout for a 780-pixel width reports
    // zero height and the frame caption goes inactive; one pixel more brings both back.
    ResizeFrame(800, 249);
    EXPECT_EQ(0, m_ribbon->CalcDockingLayout(780, 0).cy);
    EXPECT_FALSE(m_ribbon->IsFrameCaptionActive());
    ResizeFrame(800, 250);
    EXPECT_LT(0, m_ribbon->CalcDockingLayout(780, 0).cy);
    EXPECT_TRUE(m_ribbon->IsFrameCaptionActive());
}

TEST_F(RibbonFrameTest, NarrowingReducesGroupsStepByStepThenScrolls)
{
    // At 1000 pixels everything fits, so nothing is reduced and the right scroll button stays
    // hidden.
    ResizeFrame(1000);
    EXPECT_TRUE(m_frame->reduceLog.empty());
    EXPECT_EQ((std::vector<int>{150, 200, 260}), HomeGroupWidths());
    EXPECT_FALSE(m_ribbon->GetScrollButton(FALSE)->IsVisible());
    RibbonScreenshot(m_frame, L"ribbon_wide.bmp");

    // At 560 pixels reductions start, and the reduced groups must fit with more than 10 pixels to
    // spare, so no scrolling is needed yet.
    ResizeFrame(560);
    const std::vector<int> reduced = HomeGroupWidths();
    EXPECT_FALSE(m_frame->reduceLog.empty());
    // The last group gives way first.
    EXPECT_EQ(2, m_frame->reduceLog.front().first);
    EXPECT_LT(reduced[2], 260);
    EXPECT_LT(CTKPRibbonGroups::TotalWidth(reduced), RibbonRect().Width() - 10);
    EXPECT_FALSE(m_ribbon->GetScrollButton(FALSE)->IsVisible());
    RibbonScreenshot(m_frame, L"ribbon_medium.bmp");

    // At 280 pixels even the collapsed groups overflow, so the right scroll button (FALSE) appears
    // while the left one (TRUE) stays hidden at the start position.
    ResizeFrame(280);
    // The first two groups collapse into their popup buttons; the last cannot, and the groups
    // still do not fit, so they scroll.
    EXPECT_TRUE(HomeGroup(0)->IsReduced());
    EXPECT_TRUE(HomeGroup(0)->GetControlGroupPopup()->IsVisible());
    EXPECT_TRUE(m_ribbon->GetScrollButton(FALSE)->IsVisible());
    EXPECT_FALSE(m_ribbon->GetScrollButton(TRUE)->IsVisible());
    RibbonScreenshot(m_frame, L"ribbon_narrow.bmp");
    const int before = HomeGroup(0)->GetRect().left;
    // One scroll to the right moves every group left by kScrollStep, and once the groups are off
    // their start the left button shows.
    m_ribbon->OnGroupsScroll(FALSE);
    testsupport::PumpMessages();
    EXPECT_EQ(before - CTKPRibbonScrollableBar::kScrollStep, HomeGroup(0)->GetRect().left);
    EXPECT_TRUE(m_ribbon->GetScrollButton(TRUE)->IsVisible());
}

TEST_F(RibbonFrameTest, AReducedGroupOpensInAPopup)
{
    // Narrow enough that group 0 is reduced to its popup button.
    ResizeFrame(280);
    auto* button = static_cast<CTKPRibbonGroupControlPopup*>(HomeGroup(0)->GetControlGroupPopup());
    ASSERT_TRUE(button->IsVisible());
    CTKPRibbonGroupPopupToolBar* opened = nullptr;
    int buttonsInPopup = 0;
    // Steps run in order inside the popup's loop through RunScriptInPopupOf. The first step checks
    // that the popup exists and is visible, the second counts its buttons, and the last closes all
    // popups so that the loop ends.
    testsupport::ModalScript script;
    script.Then("the group popup opens", [&] {
              opened = dynamic_cast<CTKPRibbonGroupPopupToolBar*>(button->GetCommandBar());
              return opened != nullptr && opened->GetSafeHwnd() != nullptr && opened->IsWindowVisible();
          })
        .Then("it shows the group's buttons", [&] {
              for (int i = 0; i < opened->GetControlCount(); ++i)
                  buttonsInPopup += opened->GetControlAt(i)->GetType() == tkpControlButton ? 1 : 0;
              return true;
          })
        .Then("escape closes it", [&] {
              m_frame->Bars()->ClosePopups();
              return true;
          });
    RunScriptInPopupOf(script, button);
    EXPECT_EQ("", script.TimedOut());
    EXPECT_EQ(3, buttonsInPopup);
    // After the popup closes, the button still records which group it showed.
    EXPECT_EQ(HomeGroup(0), button->GetShownGroup());
}

TEST_F(RibbonFrameTest, ATabChangeCanBeVetoed)
{
    m_frame->notifications.clear();
    m_frame->notifiedTabs.clear();
    // With the veto set, only a SelChanging for Insert goes out and Home stays selected.
    m_frame->vetoTabChange = 1;
    m_ribbon->SetCurrentTab(1);
    EXPECT_EQ(m_frame->home, m_ribbon->GetSelectedTab());
    m_frame->vetoTabChange = 0;
    // An index past the end still selects Insert here, and -1 returns to Home.
    m_ribbon->SetCurrentTab(99);
    EXPECT_EQ(m_frame->insert, m_ribbon->GetSelectedTab());
    m_ribbon->SetCurrentTab(-1);
    EXPECT_EQ(m_frame->home, m_ribbon->GetSelectedTab());
    // Traced: the vetoed call gives Changing(Insert); the call with 99 gives Changing(Insert) and
    // Change(Insert); the call with -1 gives Changing(Home) and Change(Home). That makes five
    // entries, matching the tab list checked below.
    const std::vector<int> expected = {CTKPRibbonBar::kNotifySelChanging, CTKPRibbonBar::kNotifySelChanging,
                                       CTKPRibbonBar::kNotifySelChange, CTKPRibbonBar::kNotifySelChanging,
                                       CTKPRibbonBar::kNotifySelChange};
    EXPECT_EQ(expected, m_frame->notifications);
    // Each notification names the tab it is about.
    CTKPRibbonTab* home = m_frame->home;
    CTKPRibbonTab* insert = m_frame->insert;
    EXPECT_EQ((std::vector<CTKPRibbonTab*>{insert, insert, insert, home, home}), m_frame->notifiedTabs);
    // The controls of the groups on the other tab are hidden.
    CTKPRibbonGroup* insertGroup = m_frame->insert->GetGroups()->GetAt(0);
    EXPECT_FALSE(insertGroup->GetLayoutItems()[0].control->IsVisible());
    EXPECT_TRUE(HomeGroup(0)->GetLayoutItems()[0].control->IsVisible());
}

TEST_F(RibbonFrameTest, ClickingATabSelectsIt)
{
    const CRect tab = m_frame->insert->GetRect();
    // A posted click at the centre of the Insert tab switches tabs: Insert's first group shows and
    // Home's first group hides.
    Click(tab.CenterPoint());
    EXPECT_EQ(m_frame->insert, m_ribbon->GetSelectedTab());
    EXPECT_TRUE(m_frame->insert->GetGroups()->GetAt(0)->IsVisible());
    EXPECT_FALSE(HomeGroup(0)->IsVisible());
}

TEST_F(RibbonFrameTest, QuickAccessCommandsAreAddedRemovedAndMovedBelow)
{
    // First control of the second Home group, used as the command to copy onto the quick-access
    // bar.
    CTKPControl* target = HomeGroup(1)->GetLayoutItems()[0].control;
    const int before = m_ribbon->GetQuickAccessControls()->GetCount();
    EXPECT_TRUE(m_ribbon->IsAllowQuickAccessControl(target));
    // Adding appends a copy at index before; the copy has the target's ID and is also held in the
    // ribbon's own control list.
    EXPECT_TRUE(m_ribbon->OnQuickAccessCommand(CTKPRibbonBar::kIdQuickAccessAdd, target));
    ASSERT_EQ(before + 1, m_ribbon->GetQuickAccessControls()->GetCount());
    CTKPControl* added = m_ribbon->GetQuickAccessControls()->GetControlAt(before);
    EXPECT_EQ(target->GetID(), added->GetID());
    EXPECT_TRUE(m_ribbon->GetControls()->ContainsControl(added));
    // A second copy of the same command is refused.
    EXPECT_FALSE(m_ribbon->IsAllowQuickAccessControl(target));
    EXPECT_FALSE(m_ribbon->OnQuickAccessCommand(CTKPRibbonBar::kIdQuickAccessAdd, target));
    // Above the ribbon the entries sit in the caption row.
    EXPECT_LT(added->GetRect().bottom, m_frame->home->GetRect().top + 1);

    // Moving the bar below needs no control; the pump lets the new layout settle.
    m_ribbon->OnQuickAccessCommand(CTKPRibbonBar::kIdQuickAccessBelow, nullptr);
    testsupport::PumpMessages();
    EXPECT_TRUE(m_ribbon->IsQuickAccessBelowRibbon());
    const CRect groups = m_ribbon->GetGroupsRect();
    // The quick-access row starts exactly where the groups end, and the copy lies inside it.
    EXPECT_EQ(groups.bottom, m_ribbon->GetQuickAccessRect().top);
    EXPECT_GE(added->GetRect().top, groups.bottom);
    // Below the ribbon the height gains a row: caption + groups + tabs + the bar's measured height
    // + 1.
    EXPECT_EQ(m_ribbon->GetCaptionHeight() + m_ribbon->CalcGroupsHeight() + m_ribbon->GetTabsHeight() +
                  m_ribbon->GetMeasuredHeight() + 1,
              RibbonRect().Height());
    RibbonScreenshot(m_frame, L"ribbon_quickaccess_below.bmp");

    // Removing takes the copy out of both lists, while the original control in the group stays.
    EXPECT_TRUE(m_ribbon->OnQuickAccessCommand(CTKPRibbonBar::kIdQuickAccessRemove, added));
    EXPECT_EQ(before, m_ribbon->GetQuickAccessControls()->GetCount());
    EXPECT_FALSE(m_ribbon->GetControls()->ContainsControl(added));
    EXPECT_TRUE(m_ribbon->GetControls()->ContainsControl(target));
}

TEST_F(RibbonFrameTest, QuickAccessOverflowHidesTrailingEntriesBehindTheMoreButton)
{
    // Twenty extra commands are more than a 600-pixel frame can show in the caption.
    for (int i = 0; i < 20; ++i)
        m_frame->AddQuickAccess(6000 + i, L"Command");
    ResizeFrame(600);
    CTKPRibbonQuickAccessControls* list = m_ribbon->GetQuickAccessControls();
    int firstHidden = -1;
    // Finds the first entry hidden by tkpHideWrap and checks that every entry after it is hidden
    // too, so the hidden entries form one run at the end.
    for (int i = 0; i < list->GetCount(); ++i) {
        const BOOL hidden = (list->GetControlAt(i)->GetHideFlags() & tkpHideWrap) != 0;
        if (hidden && firstHidden < 0)
            firstHidden = i;
        if (firstHidden >= 0) {
            EXPECT_TRUE(hidden) << "entry " << i << " after the first hidden one";
        }
    }
    // A positive index means at least the first entry stays on the bar.
    EXPECT_LT(0, firstHidden);
    EXPECT_TRUE(m_ribbon->GetQuickAccessMoreButton()->IsVisible());
    // While entries overflow, the More button takes the place of the customize button.
    EXPECT_FALSE(m_ribbon->GetQuickAccessCustomizeButton()->IsVisible());
    CTKPCommandBar* more = m_ribbon->CreateMoreQuickAccessBar();
    // The More bar holds the hidden entries plus a trailing Customize entry; for example, with 21
    // entries and the first hidden at index 8 it has 21 - 8 + 1 = 14 controls.
    EXPECT_EQ(list->GetCount() - firstHidden + 1, more->GetControlCount());
    EXPECT_EQ(CTKPRibbonBar::kIdQuickAccessCustomize, static_cast<UINT>(more->GetControlAt(more->GetControlCount() - 1)->GetID()));
    // The bar made by CreateMoreQuickAccessBar is released here.
    more->InternalRelease();
}

TEST_F(RibbonFrameTest, TheCustomizeMenuOffersAddForARibbonControl)
{
    CTKPControl* target = HomeGroup(1)->GetLayoutItems()[0].control;
    // For a group control not on the bar, the menu offers Add, visible and enabled, and hides
    // Remove.
    CTKPPopupBar* menu = m_ribbon->CreateContextMenu(target);
    ASSERT_NE(nullptr, menu);
    CTKPControl* add = menu->GetControls()->FindControlById(CTKPRibbonBar::kIdQuickAccessAdd);
    CTKPControl* remove = menu->GetControls()->FindControlById(CTKPRibbonBar::kIdQuickAccessRemove);
    ASSERT_NE(nullptr, add);
    ASSERT_NE(nullptr, remove);
    EXPECT_TRUE(add->IsVisible());
    EXPECT_TRUE(add->GetEnabled());
    EXPECT_FALSE(remove->IsVisible());
    menu->InternalRelease();
}

TEST_F(RibbonFrameTest, TheSystemButtonOpensItsPopupWithTheRecentFiles)
{
    CTKPRibbonControlSystemButton* button = m_frame->systemButton;
    ASSERT_TRUE(button->IsVisible());
    // The popup object exists before it opens; the script waits for its window.
    auto* popup = static_cast<CTKPRibbonSystemPopupBar*>(button->GetCommandBar());
    std::vector<CString> captions;
    std::vector<CString> tooltips;
    CRect optionsRect, exitRect, popupClient;
    testsupport::ModalScript script;
    script.Then("the popup opens", [&] { return popup->GetSafeHwnd() != nullptr && popup->IsWindowVisible(); })
        .Then("read the items", [&] {
              for (int i = 0; i < popup->GetControlCount(); ++i) {
                  CTKPControl* control = popup->GetControlAt(i);
                  // Recent-file entries take IDs in [kFirstRecentFileId, kFirstRecentFileId + 10);
                  // only those are collected.
                  if (control->GetID() >= CTKPRibbonControlSystemRecentFileList::kFirstRecentFileId &&
                      control->GetID() < CTKPRibbonControlSystemRecentFileList::kFirstRecentFileId + 10) {
                      captions.push_back(control->GetCaption());
                      tooltips.push_back(control->GetTooltip());
                  }
                  if (control->GetID() == RibbonTestFrame::kIdOptions)
                      optionsRect = control->GetRect();
                  if (control->GetID() == RibbonTestFrame::kIdExit)
                      exitRect = control->GetRect();
              }
              popup->GetClientRect(&popupClient);
              // Captured from inside the loop while the popup is still open.
              RibbonScreenshot(m_frame, L"ribbon_system_popup.bmp", popup);
              return true;
          })
        .Then("close", [&] {
              m_frame->Bars()->ClosePopups();
              return true;
          });
    RunScriptInPopupOf(script, button);
    EXPECT_EQ("", script.TimedOut());
    // The third entry is empty: the list ends there.
    EXPECT_EQ((std::vector<CString>{L"&1 layout one.txt", L"&2 second.txt"}), captions);
    // Tooltips carry the full paths, while captions carry the numbered accelerator and the file
    // name.
    EXPECT_EQ((std::vector<CString>{L"C:\\disks\\layout one.txt", L"C:\\disks\\second.txt"}), tooltips);
    // The bottom-band buttons sit right to left in the band.
    EXPECT_EQ(popupClient.right - CTKPRibbonSystemPopupBar::kBorderRight + 1, exitRect.right);
    EXPECT_EQ(exitRect.left - CTKPRibbonSystemPopupBar::kButtonGap, optionsRect.right);
    EXPECT_EQ(popupClient.bottom - 3, exitRect.bottom);
}

TEST_F(RibbonFrameTest, MinimisingDeselectsAndRestoringSelectsTheFirstTab)
{
    const int full = RibbonRect().Height();
    // Minimising goes through the same command entry point as the quick-access commands.
    EXPECT_TRUE(m_ribbon->OnQuickAccessCommand(CTKPRibbonBar::kIdMinimize, nullptr));
    testsupport::PumpMessages();
    EXPECT_TRUE(m_ribbon->IsRibbonMinimized());
    EXPECT_EQ(nullptr, m_ribbon->GetSelectedTab());
    // Minimised, the groups row goes but 2 pixels stay; with a full height of 150 and groups of
    // 95, the ribbon would be 57 high.
    EXPECT_EQ(full - m_ribbon->CalcGroupsHeight() + 2, RibbonRect().Height());
    // Restoring reselects the first tab, Home, and the full height returns.
    m_ribbon->SetRibbonMinimized(FALSE);
    testsupport::PumpMessages();
    EXPECT_EQ(m_frame->home, m_ribbon->GetSelectedTab());
    EXPECT_EQ(full, RibbonRect().Height());
}

TEST_F(RibbonFrameTest, CloneCarriesTheRibbonFlagsAndTheQuickAccessEntries)
{
    // Setting the bar below before cloning shows that the clone keeps this flag.
    m_ribbon->SetQuickAccessBelowRibbon(TRUE);
    CTKPCommandBar* clone = m_ribbon->Clone();
    auto* copy = dynamic_cast<CTKPRibbonBar*>(clone);
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(copy->IsQuickAccessBelowRibbon());
    EXPECT_EQ(m_ribbon->GetQuickAccessControls()->GetCount(), copy->GetQuickAccessControls()->GetCount());
    // The clone is released here.
    clone->InternalRelease();
}

}  // namespace

namespace {

TEST_F(RibbonFrameTest, RibbonControlsOutsideGroupsUseTheRibbonTextColour)
{
    // ASSERT stops the test if the ribbon's paint manager is not the ribbon theme.
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(m_ribbon->GetPaintManager());
    ASSERT_NE(nullptr, theme);
    CTKPControl* quickAccess = m_frame->save;
    CTKPControl* inGroup = HomeGroup(0)->GetLayoutItems()[0].control;
    // A quick-access control that is neither in a group nor hot takes the ribbon's text colour.
    EXPECT_EQ(theme->GetRibbonText(), theme->GetControlTextColor(quickAccess));
    // A control in a group, or one that is hot, follows the rules of the Office looks.
    const COLORREF base = theme->TKPPaintThemes::CTKPOffice2007Theme::GetControlTextColor(inGroup);
    EXPECT_EQ(base, theme->GetControlTextColor(inGroup));
    quickAccess->SetSelected(tkpSelectedMouse);
    EXPECT_EQ(theme->TKPPaintThemes::CTKPOffice2007Theme::GetControlTextColor(quickAccess),
              theme->GetControlTextColor(quickAccess));
    // Restores the unselected state after the check.
    quickAccess->SetSelected(0);
}

TEST_F(RibbonFrameTest, EditFieldsTakeTheirBackgroundByState)
{
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(m_ribbon->GetPaintManager());
    ASSERT_NE(nullptr, theme);
    CTKPControl* control = HomeGroup(1)->GetLayoutItems()[0].control;
    // The normal background in a group, read while enabled and not hot, is checked to be white at
    // the end.
    const COLORREF ribbonEdit = theme->GetControlEditBackColor(control);
    // Disabled edit fields take COLOR_BTNFACE, and hot ones take COLOR_WINDOW.
    control->SetEnabled(FALSE);
    EXPECT_EQ(theme->GetColor(COLOR_BTNFACE), theme->GetControlEditBackColor(control));
    control->SetEnabled(TRUE);
    control->SetSelected(tkpSelectedMouse);
    EXPECT_EQ(theme->GetColor(COLOR_WINDOW), theme->GetControlEditBackColor(control));
    control->SetSelected(0);
    // A control on a separate popup bar takes the popup edit colour from kPopupEditBackIndex.
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(m_frame->Bars());
    CTKPControl* onPopup = popup->GetControls()->Add(tkpControlButton, 77, L"Field");
    EXPECT_EQ(theme->GetColor(TKPPaintThemes::CTKPRibbonTheme::kPopupEditBackIndex),
              theme->GetControlEditBackColor(onPopup));
    popup->InternalRelease();
    EXPECT_EQ(RGB(255, 255, 255), ribbonEdit);
}

TEST_F(RibbonFrameTest, PopupBarsGetTheirCornersCut)
{
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(m_ribbon->GetPaintManager());
    // Start values are the opposite of the expected ones, so a failing GetWindowRgn fails both
    // checks.
    BOOL cornerIn = TRUE, edgeIn = FALSE;
    WithOpenSystemPopup([&](CTKPRibbonSystemPopupBar* popup) {
        theme->SetCommandBarRegion(popup);
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        if (::GetWindowRgn(popup->GetSafeHwnd(), region) != ERROR) {
            // The corner pixel (0,0) is cut out of the region, while its neighbour (1,0) on the
            // top edge stays in.
            cornerIn = ::PtInRegion(region, 0, 0);
            edgeIn = ::PtInRegion(region, 1, 0);
        }
        ::DeleteObject(region);
    });
    EXPECT_FALSE(cornerIn);
    EXPECT_TRUE(edgeIn);
}

}  // namespace

namespace {

TEST_F(RibbonFrameTest, OfferedCommandsAreToggledFromTheCustomizeMenu)
{
    CTKPControls* offered = m_ribbon->GetQuickAccessControls()->GetOfferedCommands();
    // Print is a new command; Save's ID matches the save control already on the bar.
    CTKPControl* print = offered->Add(tkpControlButton, 5100, L"Print");
    offered->Add(tkpControlButton, RibbonTestFrame::kIdSave, L"Save");
    CTKPPopupBar* menu = m_ribbon->CreateContextMenu(m_ribbon->GetQuickAccessCustomizeButton());
    ASSERT_NE(nullptr, menu);
    std::vector<CTKPControl*> entries;
    // Collects the menu's command entries, in the order the offered list gives them.
    for (int i = 0; i < menu->GetControlCount(); ++i) {
        if (dynamic_cast<CTKPRibbonBar::CControlQuickAccessCommand*>(menu->GetControlAt(i)) != nullptr)
            entries.push_back(menu->GetControlAt(i));
    }
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(CString(L"Print"), entries[0]->GetCaption());
    EXPECT_EQ(0, entries[0]->GetChecked());   // not on the bar
    EXPECT_EQ(1, entries[1]->GetChecked());   // Save is on the bar
    // The menu shows a caption label and hides its placeholder while commands are offered.
    CTKPControl* caption = menu->GetControls()->FindControlById(CTKPRibbonBar::kIdQuickAccessCaption);
    ASSERT_NE(nullptr, caption);
    EXPECT_EQ(tkpControlLabel, caption->GetType());
    EXPECT_TRUE(caption->IsVisible());
    EXPECT_FALSE(menu->GetControls()->FindControlById(CTKPRibbonBar::kIdQuickAccessPlaceHolder)->IsVisible());

    const int before = m_ribbon->GetQuickAccessControls()->GetCount();
    // Executing an entry toggles its command: the first run appends a movable copy of Print, and
    // the second removes it again.
    entries[0]->OnExecute();
    ASSERT_EQ(before + 1, m_ribbon->GetQuickAccessControls()->GetCount());
    CTKPControl* added = m_ribbon->GetQuickAccessControls()->GetControlAt(before);
    EXPECT_EQ(print->GetID(), added->GetID());
    EXPECT_EQ(0u, added->GetFlags() & tkpFlagNoMovable);
    entries[0]->OnExecute();
    EXPECT_EQ(before, m_ribbon->GetQuickAccessControls()->GetCount());
    menu->InternalRelease();
}

TEST_F(RibbonFrameTest, CustomizeGoesToTheOwnerAsACommandWhenUnanswered)
{
    m_frame->commands.clear();
    // Unanswered, the customize command is handled and passed to the frame as a command.
    EXPECT_TRUE(m_ribbon->OnQuickAccessCommand(CTKPRibbonBar::kIdQuickAccessCustomizeCommand, nullptr));
    EXPECT_EQ(std::vector<UINT>{CTKPRibbonBar::kIdQuickAccessCustomizeCommand}, m_frame->commands);
    // Outside the customize commands nothing is handled.
    const UINT kUndefined = 9609;
    // An ID outside the quick-access commands is reported as not handled.
    EXPECT_FALSE(m_ribbon->OnQuickAccessCommand(kUndefined, nullptr));
}

TEST_F(RibbonFrameTest, TheScrollButtonScrollsTheGroupsByOneStep)
{
    ResizeFrame(280);
    CTKPControl* right = m_ribbon->GetScrollButton(FALSE);
    ASSERT_TRUE(right->IsVisible());
    const int before = HomeGroup(0)->GetRect().left;
    const CPoint at = right->GetRect().CenterPoint();
    // The release is already queued: the press repeats until it arrives, so one step is taken.
    testsupport::PostMouse(m_ribbon->GetSafeHwnd(), WM_LBUTTONUP, 0, at);
    right->OnClick(FALSE, at);
    testsupport::PumpMessages();
    EXPECT_EQ(before - CTKPRibbonScrollableBar::kScrollStep, HomeGroup(0)->GetRect().left);
    // Evaluates to m_ribbon only while the ribbon still holds the mouse capture, so the check
    // fails if the press left it captured.
    EXPECT_EQ(nullptr, ::GetCapture() == m_ribbon->GetSafeHwnd() ? m_ribbon : nullptr);
    CTKPControl* left = m_ribbon->GetScrollButton(TRUE);
    ASSERT_TRUE(left->IsVisible());
    // The same queued release makes the left button take one step back, and at the start position
    // the left button hides again.
    testsupport::PostMouse(m_ribbon->GetSafeHwnd(), WM_LBUTTONUP, 0, POINT{0, 0});
    left->OnClick(FALSE, left->GetRect().CenterPoint());
    testsupport::PumpMessages();
    EXPECT_EQ(before, HomeGroup(0)->GetRect().left);
    EXPECT_FALSE(left->IsVisible());
}

TEST_F(RibbonFrameTest, AReducedGroupButtonIsAtLeastWideEnoughForItsCaption)
{
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(m_ribbon->GetPaintManager());
    ASSERT_NE(nullptr, theme);
    const auto& metrics = theme->GetRibbonMetrics();
    CClientDC dc(m_ribbon);
    // Measures in the theme's regular font, which the drawing is expected to use too.
    CFont* old = dc.SelectObject(&theme->GetRegularFont());
    struct Case { LPCWSTR caption; };
    static const Case kCases[] = {{L""}, {L"Go"}, {L"A rather long group caption"}};
    for (const Case& c : kCases) {
        RibbonTestGroup group;
        group.SetCaption(c.caption);
        CTKPRibbonGroupControlPopup button;
        const int captionWidth = dc.GetTextExtent(c.caption).cx;
        const CSize size = theme->DrawReducedGroupButton(&dc, &button, &group, FALSE);
        // Width is the largest of 2 * controlHeight - 3, 42 and the caption width + 6. With an
        // empty caption and a controlHeight of 22, that is max(41, 42, 6) = 42, while a long
        // caption wins by its width plus 6.
        EXPECT_EQ(std::max({2 * metrics.controlHeight - 3, 42, captionWidth + 6}), size.cx) << "caption " << captionWidth;
        EXPECT_EQ(3 * metrics.buttonHeight, size.cy);
    }
    // Puts the DC's original font back before it is released.
    dc.SelectObject(old);
}

}  // namespace

namespace {

TEST_F(RibbonFrameTest, TabRowControlsSitBesideTheTabs)
{
    CTKPControls* controls = m_ribbon->GetControls();
    CTKPControl* help = controls->Add(tkpControlButton, 5200, L"Help");
    // Both controls are right-aligned, Help added before About.
    help->SetFlags(help->GetFlags() | tkpFlagRightAlign);
    CTKPControl* about = controls->Add(tkpControlButton, 5201, L"About");
    about->SetFlags(about->GetFlags() | tkpFlagRightAlign);
    m_ribbon->OnRecalcLayout();
    CRect client;
    m_ribbon->GetClientRect(&client);
    const CRect tabs = m_ribbon->GetTabControlRect();
    // Right-aligned controls from the right edge leftwards, the last one outermost.
    EXPECT_EQ(client.right, about->GetRect().right);
    EXPECT_EQ(about->GetRect().left, help->GetRect().right);
    EXPECT_EQ(help->GetRect().left, tabs.right);
    // Centred in the tab row.
    EXPECT_EQ(tabs.CenterPoint().y, help->GetRect().CenterPoint().y);
    // Hidden tabs hide the tab-row controls too.
    m_ribbon->ShowTabs(FALSE);
    m_ribbon->OnRecalcLayout();
    // With tabs hidden, the tab row takes kTabsHeightHidden and the tab control is not visible.
    EXPECT_EQ(CTKPRibbonBar::kTabsHeightHidden, m_ribbon->GetTabsHeight());
    EXPECT_FALSE(m_ribbon->GetControlTab()->IsVisible());
}

TEST_F(RibbonFrameTest, TheGroupUnderTheMouseIsHighlighted)
{
    // Groups light up only while the frame is in front (an earlier test may have left another
    // window there).
    ::SetForegroundWindow(m_hwnd);
    // Waits, with a limit of 5000, until the frame is in front.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ::GetForegroundWindow() == m_hwnd; }, 5000));
    const CPoint inside = HomeGroup(1)->GetRect().CenterPoint();
    // The pointer is where the move says it is, wherever the display's own pointer was left.
    testsupport::FakeCursor pointer;
    pointer.at = inside;
    // The fake cursor works in screen coordinates, while WM_MOUSEMOVE below takes client
    // coordinates.
    m_ribbon->ClientToScreen(&pointer.at);
    // Wine's own move from wherever the display's pointer rests may have selected a control,
    // and a selected control keeps the groups dark: the mouse leaves first.
    m_ribbon->SendMessage(WM_MOUSELEAVE, 0, 0);
    m_ribbon->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(inside.x, inside.y));
    EXPECT_EQ(HomeGroup(1), m_ribbon->GetHighlightedGroup());
    EXPECT_TRUE(HomeGroup(1)->IsHighlighted());
    // Leaving the ribbon clears the highlighted group.
    m_ribbon->SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(nullptr, m_ribbon->GetHighlightedGroup());
}

// A group lights up under the mouse only while the user works in the ribbon's frame: the frame,
// or a window it owns, is in front; the mouse passing over from another program lights nothing.
TEST_F(RibbonFrameTest, GroupsLightUpOnlyWhileTheFrameIsInFront)
{
    // An unowned window stands for another program; the second window is owned by the frame.
    HWND stranger = ::CreateWindowExW(0, L"STATIC", L"another program", WS_POPUP | WS_VISIBLE, 900, 0, 60, 40, nullptr,
                                      nullptr, nullptr, nullptr);
    HWND owned = ::CreateWindowExW(0, L"STATIC", L"the frame's own", WS_POPUP | WS_VISIBLE, 900, 100, 60, 40, m_hwnd,
                                   nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, stranger);
    ASSERT_NE(nullptr, owned);
    const struct {
        const char* what;
        HWND front;
        bool lit;
    } cases[] = {
        {"another program in front", stranger, false},
        {"the frame in front", m_hwnd, true},
        {"a window of the frame in front", owned, true},
    };
    const CPoint inside = HomeGroup(1)->GetRect().CenterPoint();
    testsupport::FakeCursor pointer;
    pointer.at = inside;
    m_ribbon->ClientToScreen(&pointer.at);
    // Each case brings its window to the front, then sends a leave before the move so that nothing
    // left from the previous case carries over.
    for (const auto& c : cases) {
        ::SetForegroundWindow(c.front);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return ::GetForegroundWindow() == c.front; }, 5000)) << c.what;
        m_ribbon->SendMessage(WM_MOUSELEAVE, 0, 0);
        m_ribbon->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(inside.x, inside.y));
        EXPECT_EQ(c.lit ? HomeGroup(1) : nullptr, m_ribbon->GetHighlightedGroup()) << c.what;
    }
    ::DestroyWindow(owned);
    ::DestroyWindow(stranger);
}

}  // namespace

namespace {

// Builds a VT_I4 VARIANT naming an accessibility child; CHILDID_SELF is the tab row itself, and
// tabs count from 1 (1 is Home, 2 is Insert here).
VARIANT Child(long id)
{
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

TEST_F(RibbonFrameTest, TheTabRowIsAPageTabListOfPageTabs)
{
    CTKPRibbonControlTab* tabs = m_ribbon->GetControlTab();
    long count = 0;
    ASSERT_EQ(S_OK, tabs->get_accChildCount(&count));
    EXPECT_EQ(2, count);
    VARIANT role;
    ASSERT_EQ(S_OK, tabs->get_accRole(Child(CHILDID_SELF), &role));
    // The tab row reports the page-tab-list role, and each tab the page-tab role.
    EXPECT_EQ(CTKPRibbonControlTab::kRolePageTabList, role.lVal);
    ASSERT_EQ(S_OK, tabs->get_accRole(Child(2), &role));
    EXPECT_EQ(CTKPRibbonControlTab::kRolePageTab, role.lVal);
    BSTR name = nullptr;
    ASSERT_EQ(S_OK, tabs->get_accName(Child(2), &name));
    EXPECT_EQ(CString(L"Insert"), CString(name));
    ::SysFreeString(name);
    struct Case { long child; long state; };
    // The row itself is focusable, the selected Home tab is also selected and focused, and Insert
    // is only selectable.
    const Case cases[] = {
        {CHILDID_SELF, CTKPRibbonControlTab::kStateFocusable},
        {1, CTKPRibbonControlTab::kStateSelectableFocusable | CTKPRibbonControlTab::kStateSelectedFocused},
        {2, CTKPRibbonControlTab::kStateSelectableFocusable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.state, tabs->GetChildState(c.child)) << "child " << c.child;
    // The default action switches to the tab.
    ASSERT_EQ(S_OK, tabs->accDoDefaultAction(Child(2)));
    EXPECT_EQ(m_frame->insert, m_ribbon->GetSelectedTab());
    // Hiding the selected Insert tab moves the selection back to Home and adds the invisible state
    // to child 2.
    m_frame->insert->SetVisible(FALSE);
    EXPECT_EQ(CTKPRibbonControlTab::kStateSelectableFocusable | CTKPRibbonControlTab::kStateInvisible,
              tabs->GetChildState(2));
    EXPECT_EQ(m_frame->home, m_ribbon->GetSelectedTab());
    // Hit test by screen point.
    CRect home = m_frame->home->GetRect();
    // accHitTest takes screen coordinates, so Home's rectangle is converted first; the hit is
    // child 1.
    m_ribbon->ClientToScreen(&home);
    VARIANT hit;
    ASSERT_EQ(S_OK, tabs->accHitTest(home.CenterPoint().x, home.CenterPoint().y, &hit));
    EXPECT_EQ(1, hit.lVal);
}

}  // namespace

namespace {

TEST_F(RibbonFrameTest, DoubleClickOnTheSelectedTabMinimisesAndRestores)
{
    const CPoint home = m_frame->home->GetRect().CenterPoint();
    // A double-click on the selected tab minimises the ribbon, and a second one restores it.
    m_ribbon->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(home.x, home.y));
    testsupport::PumpMessages();
    EXPECT_TRUE(m_ribbon->IsRibbonMinimized());
    m_ribbon->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(home.x, home.y));
    testsupport::PumpMessages();
    EXPECT_FALSE(m_ribbon->IsRibbonMinimized());
    // With minimising disallowed, the same double-click leaves the ribbon as it is.
    m_ribbon->AllowMinimize(FALSE);
    m_ribbon->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(home.x, home.y));
    EXPECT_FALSE(m_ribbon->IsRibbonMinimized());
}

TEST_F(RibbonFrameTest, WithoutACaptionTheQuickAccessBarJoinsTheTabRow)
{
    m_ribbon->SetShowCaption(FALSE);
    m_frame->RecalcLayout();
    testsupport::PumpMessages();
    // Without a caption, the caption row has zero height and an empty rectangle.
    EXPECT_EQ(0, m_ribbon->GetCaptionHeight());
    EXPECT_TRUE(m_ribbon->GetCaptionRect().IsRectEmpty());
    const CRect tabs = m_ribbon->GetTabControlRect();
    const CRect system = m_frame->systemButton->GetRect();
    // The system button at the left of the tab row, the quick-access entries after it, then the tabs.
    EXPECT_EQ(0, system.left);
    EXPECT_EQ(tabs.CenterPoint().y, system.CenterPoint().y);
    const CRect save = m_frame->save->GetRect();
    // The first quick-access entry starts 5 pixels right of the system button, centred on the tab
    // row like it.
    EXPECT_EQ(system.right + 5, save.left);
    EXPECT_EQ(tabs.CenterPoint().y, save.CenterPoint().y);
    // The customize button ends at or before the tabs' left edge.
    EXPECT_LE(m_ribbon->GetQuickAccessCustomizeButton()->GetRect().right, tabs.left);
    RibbonScreenshot(m_frame, L"ribbon_no_caption.bmp");
}

}  // namespace

namespace {

TEST_F(RibbonFrameTest, AGroupButtonOnTheQuickAccessBarOpensItsGroup)
{
    auto* groupButton = static_cast<CTKPRibbonGroupControlPopup*>(HomeGroup(1)->GetControlGroupPopup());
    // The group's popup button carries ID 12, which lets it join the bar.
    ASSERT_EQ(12, groupButton->GetID());
    EXPECT_TRUE(m_ribbon->IsAllowQuickAccessControl(groupButton));
    ASSERT_TRUE(m_ribbon->OnQuickAccessCommand(CTKPRibbonBar::kIdQuickAccessAdd, groupButton));
    CTKPRibbonQuickAccessControls* list = m_ribbon->GetQuickAccessControls();
    // The appended entry is itself a group popup button showing the same group.
    auto* copy = dynamic_cast<CTKPRibbonGroupControlPopup*>(list->GetControlAt(list->GetCount() - 1));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(HomeGroup(1), copy->GetShownGroup());
    EXPECT_TRUE(copy->IsVisible());
    // A group button without an id cannot join.
    CTKPRibbonGroupControlPopup anonymous;
    EXPECT_FALSE(m_ribbon->IsAllowQuickAccessControl(&anonymous));
    // Nor can a control marked as not movable, nor nothing.
    CTKPControl* fixed = HomeGroup(2)->GetLayoutItems()[0].control;
    // tkpFlagNoMovable keeps a control off the bar, and a null control is refused too.
    fixed->SetFlags(fixed->GetFlags() | tkpFlagNoMovable);
    EXPECT_FALSE(m_ribbon->IsAllowQuickAccessControl(fixed));
    EXPECT_FALSE(m_ribbon->IsAllowQuickAccessControl(nullptr));
    // With duplicates allowed the same command may be added twice.
    CTKPControl* save = m_frame->save;
    // Save is already on the bar, so a second copy is refused until duplicates are allowed.
    EXPECT_FALSE(m_ribbon->IsAllowQuickAccessControl(save));
    m_ribbon->AllowQuickAccessDuplicates(TRUE);
    EXPECT_TRUE(m_ribbon->IsAllowQuickAccessControl(save));
}

}  // namespace
