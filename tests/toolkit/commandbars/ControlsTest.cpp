/*
 * Tests for a control collection: inserting, moving, removing, searching, changing a control's
 * type, hit testing, tracking changes and loading controls from a Windows menu. Ids and AddButtons
 * let a test build a collection from a list of ids and compare its whole order in one assertion.
 * MenuOwner receives the notifications sent while menu items are loaded, records the ids it sees
 * and can change the caption of one item. Each test builds its own collection.
 */
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CTKPCommandBar.h"
#include "CTKPControlAction.h"
#include "CTKPControlPopup.h"
#include "CTKPControls.h"
#include "CTKPPopupBar.h"
#include "ModelFixtures.h"
#include <vector>

namespace {

// Reads ids in collection order, so one EXPECT_EQ checks the full ordering.
std::vector<int> Ids(const CTKPControls& controls)
{
    std::vector<int> ids;
    for (int i = 0; i < controls.GetCount(); ++i)
        ids.push_back(controls.GetControlAt(i)->GetID());
    return ids;
}

// Appends plain controls, each carrying one of the given ids.
void AddButtons(CTKPControls& controls, std::initializer_list<int> ids)
{
    for (int id : ids)
        controls.AddControl(new CTKPControl(), id);
}

TEST(ControlsTest, InsertAtIndexOrAppend)
{
    // Before-positions of -1, 3 (equal to the count) and 7 (past the end) all append; 0 puts the
    // new control first; 2 puts it ahead of id 3.
    struct Case { int before; std::vector<int> expected; } cases[] = {
        {-1, {1, 2, 3, 9}}, {3, {1, 2, 3, 9}}, {7, {1, 2, 3, 9}}, {0, {9, 1, 2, 3}}, {2, {1, 2, 9, 3}},
    };
    for (const Case& c : cases) {
        CTKPControls controls;
        AddButtons(controls, {1, 2, 3});
        CTKPControl* inserted = controls.InsertControl(new CTKPControl(), c.before);
        inserted->SetID(9);
        EXPECT_EQ(c.expected, Ids(controls)) << c.before;
        // Inserting renumbers every control, so each index must match its position, and each
        // control must point back to this collection.
        for (int i = 0; i < controls.GetCount(); ++i) {
            EXPECT_EQ(i, controls.GetControlAt(i)->GetIndex());
            EXPECT_EQ(&controls, controls.GetControlAt(i)->GetControls());
        }
    }
}

TEST(ControlsTest, MoveControlForwardLandsBeforeTheGivenIndex)
{
    // The target index counts positions before the move: moving id 1 from 0 to before index 3
    // (which held id 4) gives 2, 3, 1, 4. A target of 1 is the control's own next slot, so nothing
    // changes, and -1 or the count appends.
    struct Case { int from; int before; std::vector<int> expected; } cases[] = {
        {0, 3, {2, 3, 1, 4}}, {0, 1, {1, 2, 3, 4}}, {3, 0, {4, 1, 2, 3}}, {1, -1, {1, 3, 4, 2}}, {0, 4, {2, 3, 4, 1}},
    };
    for (const Case& c : cases) {
        CTKPControls controls;
        AddButtons(controls, {1, 2, 3, 4});
        controls.MoveControl(controls.GetControlAt(c.from), c.before);
        EXPECT_EQ(c.expected, Ids(controls)) << c.from << "->" << c.before;
    }
}

TEST(ControlsTest, RemoveDetachesAndRenumbers)
{
    ModelCommandBars bars;
    // With actions on, the test can check that removal unlinks the control from action 202.
    bars.EnableActions(TRUE);
    CTKPControls controls;
    controls.SetCommandBars(&bars);
    AddButtons(controls, {201, 202, 203});
    CTKPControl* removed = controls.GetControlAt(1);
    // The extra reference keeps the removed control alive for the checks below and is dropped at
    // the end.
    removed->InternalAddRef();
    controls.Remove(removed);
    EXPECT_EQ((std::vector<int>{201, 203}), Ids(controls));
    EXPECT_EQ(1, controls.GetControlAt(1)->GetIndex());
    EXPECT_EQ(nullptr, removed->GetControls());
    EXPECT_EQ(nullptr, removed->GetAction());
    EXPECT_EQ(0, bars.FindAction(202)->GetControlCount());
    removed->InternalRelease();
}

TEST(ControlsTest, FindNextIndexWrapsOnce)
{
    // Controls: 0 visible, 1 hidden, 2 flagged 0x02, 3 begins a group, 4 rarely used (0x20).
    CTKPControls controls;
    AddButtons(controls, {1, 2, 3, 4, 5});
    controls.GetControlAt(1)->SetVisible(FALSE);
    controls.GetControlAt(2)->SetFlags(tkpFlagSkipFocus);
    controls.GetControlAt(3)->SetBeginGroup(TRUE);
    controls.GetControlAt(4)->SetHideFlags(tkpHideExpand);
    // From 0 going forward, 1 is hidden and 2 is flagged, so 3 is found. When group starts are
    // also skipped, 4 is excluded as rarely used, the walk wraps back to 0, the start, and -1
    // comes back. Setting rarelyUsed lets 4 qualify.
    struct Case { int start; int step; BOOL skipFlagged; BOOL skipGroup; BOOL rarelyUsed; int expected; } cases[] = {
        {-1, 1, TRUE, FALSE, FALSE, 0},
        {-1, -1, TRUE, FALSE, FALSE, 3},
        {-1, -1, TRUE, FALSE, TRUE, 4},
        {0, 1, TRUE, FALSE, FALSE, 3},
        {0, 1, FALSE, FALSE, FALSE, 2},
        {0, 1, TRUE, TRUE, FALSE, -1},   // only the start itself qualifies: back at the start
        {3, 1, TRUE, FALSE, FALSE, 0},   // wraps past the end
        {0, -1, TRUE, FALSE, FALSE, 3},  // wraps past the beginning
        {3, 1, TRUE, FALSE, TRUE, 4},
        {9, 1, TRUE, FALSE, FALSE, 0},   // a start outside the collection walks from the edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, controls.FindNextIndex(c.start, c.step, c.skipFlagged, c.skipGroup, c.rarelyUsed))
            << c.start << "," << c.step;
    // An empty collection gives -1 whatever the start or direction.
    CTKPControls empty;
    EXPECT_EQ(-1, empty.FindNextIndex(-1, 1));
    EXPECT_EQ(-1, empty.FindNextIndex(0, -1));
}

TEST(ControlsTest, FindControlSearchesPopupBarsRecursively)
{
    CTKPControls controls;
    AddButtons(controls, {1});
    // The popup holds the bar after SetCommandBar; bar is still used below after the local
    // reference is dropped.
    CTKPControlPopup* popup = CTKPControlPopup::CreateControlPopup(tkpControlPopup);
    controls.AddControl(popup, 2);
    CTKPPopupBar* bar = CTKPPopupBar::CreatePopupBar(nullptr);
    bar->GetControls()->AddControl(new CTKPControl(), 77);
    popup->SetCommandBar(bar);
    bar->InternalRelease();
    // A second id 77 at top level, index 2, after the popup at index 1. A flat search finds this
    // one; a recursive search reaches the popup's bar first and returns its control.
    AddButtons(controls, {77});
    EXPECT_EQ(controls.GetControlAt(2), controls.FindControl(0, 77, FALSE, FALSE));
    EXPECT_EQ(bar->GetControls()->GetControlAt(0), controls.FindControl(0, 77, FALSE, TRUE));
    // An id of -1 matches by type alone.
    EXPECT_EQ(popup, controls.FindControl(tkpControlPopup, -1, FALSE, FALSE));
    controls.GetControlAt(0)->SetVisible(FALSE);
    // The third argument TRUE skips hidden controls, so the hidden id 1 is not found.
    EXPECT_EQ(nullptr, controls.FindControl(0, 1, TRUE, FALSE));
}

TEST(ControlsTest, SetControlTypeKeepsPopupsAndReplacesOtherKinds)
{
    CTKPControls controls;
    // Switching between popup kinds keeps the same object.
    CTKPControl* popup = controls.Add(tkpControlPopup, 0, L"&View");
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(popup, controls.SetControlType(popup, tkpControlSplitButtonPopup));
    EXPECT_EQ(tkpControlSplitButtonPopup, popup->GetType());

    CTKPControl* button = controls.Add(tkpControlButton, 55, L"&Refresh");
    button->SetBeginGroup(TRUE);
    // Any other change replaces the button in place at index 1, carrying over its caption and
    // group start.
    CTKPControl* replacement = controls.SetControlType(button, tkpControlButtonPopup);
    ASSERT_NE(nullptr, replacement);
    EXPECT_EQ(2, controls.GetCount());
    EXPECT_EQ(replacement, controls.GetControlAt(1));
    EXPECT_EQ(tkpControlButtonPopup, replacement->GetType());
    EXPECT_EQ(CString(L"&Refresh"), replacement->GetCaption());
    EXPECT_TRUE(replacement->GetBeginGroup());
    // An unknown type gives null and adds nothing.
    EXPECT_EQ(nullptr, controls.Add(99, 1));
}

TEST(ControlsTest, HitTestTakesTheFirstVisibleControl)
{
    CTKPControls controls;
    AddButtons(controls, {1, 2});
    controls.GetControlAt(0)->SetRect(CRect(0, 0, 20, 20));
    controls.GetControlAt(1)->SetRect(CRect(10, 0, 40, 20));
    // Both rectangles contain x = 15; the earlier control wins until it is hidden, and x = 45 hits
    // neither.
    EXPECT_EQ(controls.GetControlAt(0), controls.HitTest(CPoint(15, 5)));
    controls.GetControlAt(0)->SetVisible(FALSE);
    EXPECT_EQ(controls.GetControlAt(1), controls.HitTest(CPoint(15, 5)));
    EXPECT_EQ(nullptr, controls.HitTest(CPoint(45, 5)));
}

TEST(ControlsTest, IsChangedSkipsTemporaryControls)
{
    CTKPControls controls;
    // A collection with no original copy counts as changed.
    EXPECT_TRUE(controls.IsChanged());  // no original copy
    AddButtons(controls, {1, 2});
    controls.CreateOriginalControls();
    EXPECT_FALSE(controls.IsChanged());
    // The final TRUE adds a temporary control, which neither marks the collection changed nor is
    // copied by Duplicate.
    controls.AddControl(new CTKPControl(), 3, L"", -1, TRUE);
    EXPECT_FALSE(controls.IsChanged());
    controls.GetControlAt(0)->SetCaption(L"Renamed");
    EXPECT_TRUE(controls.IsChanged());
    // The caption is restored, but the new group start alone still counts as a change.
    controls.GetControlAt(0)->SetCaption(L"");
    controls.GetControlAt(1)->SetBeginGroup(TRUE);
    EXPECT_TRUE(controls.IsChanged());
    CTKPControls* copy = controls.Duplicate();
    EXPECT_EQ(2, copy->GetCount());  // the temporary control is not copied
    copy->InternalRelease();
}

// ---- controls from a Windows menu ----

class MenuOwner : public testsupport::CFrameworkTestHost {
public:
    // Records every id offered for creation; for kRenamedId it sets a new caption and returns 1,
    // all others get 0. Created notifications record the new control's id.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == TKP_CBN_CREATECONTROL) {
            auto* request = reinterpret_cast<TKPCREATECONTROLSTRUCT*>(lParam);
            offered.push_back(request->nId);
            if (request->nId == kRenamedId) {
                request->strCaption = L"Renamed by owner";
                return 1;
            }
            return 0;
        }
        if (message == TKP_CBN_CONTROLCREATED) {
            created.push_back(reinterpret_cast<TKPCREATECONTROLSTRUCT*>(lParam)->pControl->GetID());
            return 0;
        }
        return CFrameworkTestHost::WindowProc(message, wParam, lParam);
    }
    static const int kRenamedId = 105;
    std::vector<int> offered, created;
};

struct MenuItem {
    UINT flags;
    UINT id;
    LPCWSTR text;
};

// Every popup entry uses the same submenu handle as its item id, so a menu built here can hold
// only one distinct submenu.
HMENU BuildMenu(std::initializer_list<MenuItem> items, HMENU sub = nullptr)
{
    HMENU menu = CreatePopupMenu();
    for (const MenuItem& item : items) {
        if ((item.flags & MF_POPUP) != 0)
            AppendMenuW(menu, item.flags, reinterpret_cast<UINT_PTR>(sub), item.text);
        else
            AppendMenuW(menu, item.flags, item.id, item.text);
    }
    return menu;
}

TEST(ControlsTest, AddMenuItemsFromABuiltMenu)
{
    HMENU sub = BuildMenu({{MF_STRING, 301, L"&Inner"}});
    // Two separators in a row give one group start, on Grid. Id 65280 is left out. The menu-bar
    // break adds a forced row break and a group start. The popup has no command id, so the number
    // after its tab becomes its id, and Ctrl+O on Open becomes shortcut text.
    HMENU menu = BuildMenu({
                               {MF_STRING, 101, L"&Open\tCtrl+O"},
                               {MF_SEPARATOR, 0, nullptr},
                               {MF_SEPARATOR, 0, nullptr},
                               {MF_STRING | MF_CHECKED, 102, L"&Grid"},
                               {MF_STRING | MF_GRAYED, 103, L"&Delete"},
                               {MF_STRING, 65280, L"Skipped"},
                               {MF_STRING | MF_MENUBARBREAK, 104, L"Next &column"},
                               {MF_STRING, MenuOwner::kRenamedId, L"Original"},
                               {MF_POPUP, 0, L"&Tools\t32771"},
                           },
                           sub);
    // FALSE means 101 is read as a command id, not a position.
    SetMenuDefaultItem(menu, 101, FALSE);
    MenuOwner owner;
    CTKPPopupBar* bar = CTKPPopupBar::CreatePopupBar(nullptr);
    bar->SetOwner(&owner);
    CTKPControls* controls = bar->GetControls();
    ASSERT_TRUE(controls->AddMenuItems(menu));

    EXPECT_EQ((std::vector<int>{101, 102, 103, 104, 105, 32771}), Ids(*controls));
    struct Expect { int index; LPCWSTR caption; BOOL group; int checked; BOOL enabled; DWORD flags; int type; } expects[] = {
        {0, L"&Open", FALSE, 0, TRUE, 0, tkpControlButton},
        {1, L"&Grid", TRUE, 1, TRUE, 0, tkpControlButton},
        {2, L"&Delete", FALSE, 0, FALSE, 0, tkpControlButton},
        {3, L"Next &column", TRUE, 0, TRUE, tkpFlagWrapRow, tkpControlButton},
        {4, L"Renamed by owner", FALSE, 0, TRUE, 0, tkpControlButton},
        {5, L"&Tools", FALSE, 0, TRUE, 0, tkpControlPopup},
    };
    for (const Expect& e : expects) {
        CTKPControl* control = controls->GetControlAt(e.index);
        EXPECT_EQ(CString(e.caption), control->GetCaption()) << e.index;
        EXPECT_EQ(e.group, control->GetBeginGroup()) << e.index;
        EXPECT_EQ(e.checked, control->GetChecked()) << e.index;
        EXPECT_EQ(e.enabled, control->GetEnabled()) << e.index;
        EXPECT_EQ(e.flags, control->GetFlags()) << e.index;
        EXPECT_EQ(e.type, control->GetType()) << e.index;
    }
    EXPECT_EQ(CString(L"Ctrl+O"), controls->GetControlAt(0)->GetShortcutText());
    EXPECT_TRUE(controls->GetControlAt(0)->IsDefaultItem());
    CTKPCommandBar* inner = controls->GetControlAt(5)->GetCommandBar();
    ASSERT_NE(nullptr, inner);
    ASSERT_EQ(1, inner->GetControlCount());
    EXPECT_EQ(301, inner->GetControlAt(0)->GetID());
    // The inner bar's title is the popup caption without its ampersand.
    EXPECT_EQ(CString(L"Tools"), inner->GetTitle());
    // The owner hears of the items of its own bar (the submenu is loaded before the popup is
    // linked into a bar, so it has no owner yet).
    EXPECT_EQ((std::vector<int>{101, 102, 103, 104, 105, 32771}), owner.created);
    EXPECT_EQ((std::vector<int>{101, 102, 103, 104, 105, 32771}), owner.offered);
    bar->InternalRelease();
    // Destroying the menu also destroys the submenu attached to it.
    DestroyMenu(menu);
}

TEST(ControlsTest, SubmenuShortcutTextIsNotTakenForAnId)
{
    HMENU sub = BuildMenu({{MF_STRING, 401, L"Inner"}});
    // The text after the tab is not a number, so the popup keeps id 0 and only the part before the
    // tab becomes its caption.
    HMENU menu = BuildMenu({{MF_POPUP, 0, L"&Edit\tAlt+E"}}, sub);
    CTKPControls controls;
    ASSERT_TRUE(controls.AddMenuItems(menu));
    ASSERT_EQ(1, controls.GetCount());
    EXPECT_EQ(0, controls.GetControlAt(0)->GetID());
    EXPECT_EQ(CString(L"&Edit"), controls.GetControlAt(0)->GetCaption());
    DestroyMenu(menu);
}

} // namespace
