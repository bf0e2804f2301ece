/*
 * Drives a filled task panel with mouse, keyboard, scroll and accessibility messages and calls,
 * and checks which notifications reach the fixture's recorder and how the hot, pressed and focused
 * items change. InputFixture and SelectionFixture build on PanelFixture. After FillPanel, the
 * tests use the groups tasks and details and the items link1 to link3 and text. The recorder
 * counts notifications by code, and a test can give it fixed answers or an action to run inside a
 * notification. Several tests make the owner remove an item from inside a notification and then
 * check that the panel keeps no pointer to it. Shift and Control are pressed through the thread's
 * keyboard state, so tests put them back up afterwards.
 */
#include "TaskPanelTestSupport.h"
#include "CScopeExit.h"
#include "CTKPImageManager.h"
#include "CTKPMouseManager.h"
#include "CTKPToolTipContext.h"
#include "CTKPTrackedBar.h"

using namespace taskpaneltest;

namespace {

// Adds one helper to PanelFixture, for pressing or releasing Shift before a Tab key.
class InputFixture : public PanelFixture {
protected:
    // Sets or clears the high bit of Shift in the thread's keyboard state array, so code that
    // reads key state during the next Key call sees Shift down or up; no key message is sent.
    void SetShift(bool down)
    {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
};

// A press and release over link2 must give exactly one item click, whose lParam is the item
// pointer itself, and must also move focus to link2.
TEST_F(InputFixture, ClickOnALinkSendsCode1WithTheItem)
{
    FillPanel();
    Click(Centre(link2));
    ASSERT_EQ(1, recorder.Count(TKPTPN_ITEMCLICK));
    for (const Notification& n : recorder.notes) {
        if (n.code == TKPTPN_ITEMCLICK) {
            EXPECT_EQ(reinterpret_cast<LPARAM>(link2), n.lParam);
        }
    }
    EXPECT_EQ(static_cast<UINT>(kIdFormat), link2->GetID());
    EXPECT_EQ(link2, panel->GetFocusedItem());
}

TEST_F(InputFixture, ClickNeedsTheButtonToGoUpOnTheSameItem)
{
    FillPanel();
    Send(WM_MOUSEMOVE, 0, Centre(link1));
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Centre(link1));
    // Moving to another item and releasing there is no click (the pressed item is not hot).
    Send(WM_MOUSEMOVE, MK_LBUTTON, Centre(link3));
    Send(WM_LBUTTONUP, 0, Centre(link3));
    EXPECT_EQ(0, recorder.Count(TKPTPN_ITEMCLICK));
}

// Text items are not interactive: a full click leaves nothing pressed, sends no click and does not
// take focus.
TEST_F(InputFixture, TextItemsAreNeitherPressedNorClicked)
{
    FillPanel();
    Click(Centre(text));
    EXPECT_EQ(nullptr, panel->GetPressedItem());
    EXPECT_EQ(0, recorder.Count(TKPTPN_ITEMCLICK));
    EXPECT_NE(text, panel->GetFocusedItem());
}

// Mouse offset from the press point to the release point, and whether that movement must start a
// drag.
struct MoveCase {
    int dx, dy;
    bool drag;
};

// Pairs on each side of the drag threshold. 4 pixels along one axis, or 2 along each, stays a
// click. 5 along one axis, or 3 and 2, starts a drag, in either direction.
const MoveCase kMoveCases[] = {{4, 0, false}, {2, 2, false}, {0, -4, false},
                               {5, 0, true},  {3, 2, true},  {-2, -3, true}};

TEST_F(InputFixture, ClickVersusDragThreshold)
{
    FillPanel();
    panel->AllowDrag(tkpDragInherit);                       // everything draggable (0xCC)
    recorder.answers[TKPTPN_STARTDRAG] = TKP_NOTIFY_REFUSE; // the owner cancels every drag
    for (const MoveCase& c : kMoveCases) {
        // Cleared for each case, so the counts refer only to this press, move and release.
        recorder.Clear();
        const CPoint start = Centre(link1);
        Send(WM_MOUSEMOVE, 0, start);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, start);
        Send(WM_MOUSEMOVE, MK_LBUTTON, start + CPoint(c.dx, c.dy));
        Send(WM_LBUTTONUP, 0, start + CPoint(c.dx, c.dy));
        // Because the owner refuses the drag, a drag case gets one start-drag notification and no
        // click, and a click case gets the reverse.
        EXPECT_EQ(c.drag ? 1 : 0, recorder.Count(TKPTPN_STARTDRAG)) << c.dx << "," << c.dy;
        EXPECT_EQ(c.drag ? 0 : 1, recorder.Count(TKPTPN_ITEMCLICK)) << c.dx << "," << c.dy;
    }
}

// Without AllowDrag, a 10-pixel move with the button down neither starts a drag nor survives as a
// click, so both counts stay at zero.
TEST_F(InputFixture, NothingIsDraggableByDefault)
{
    FillPanel();
    const CPoint start = Centre(link1);
    Send(WM_MOUSEMOVE, 0, start);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, start);
    Send(WM_MOUSEMOVE, MK_LBUTTON, start + CPoint(10, 0));
    Send(WM_LBUTTONUP, 0, start + CPoint(10, 0));
    EXPECT_EQ(0, recorder.Count(TKPTPN_STARTDRAG));
    EXPECT_EQ(0, recorder.Count(TKPTPN_ITEMCLICK));
}

TEST_F(InputFixture, OwnerRemovingTheItemInsideTheDragNotification)
{
    FillPanel();
    panel->AllowDrag(tkpDragInherit);
    // Removes the dragged item from its group while the start-drag notification is still being
    // sent; afterwards the panel must hold no drag source or pressed item that points at it.
    recorder.action = [&](WPARAM code, LPARAM lParam) {
        if (code == TKPTPN_STARTDRAG)
            tasks->GetItems()->Remove(reinterpret_cast<CTKPTaskPanelGroupItem*>(lParam));
    };
    const CPoint start = Centre(link1);
    Send(WM_MOUSEMOVE, 0, start);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, start);
    Send(WM_MOUSEMOVE, MK_LBUTTON, start + CPoint(10, 0));
    EXPECT_EQ(1, recorder.Count(TKPTPN_STARTDRAG));
    EXPECT_EQ(1, tasks->GetItemCount());
    EXPECT_EQ(nullptr, panel->GetDragSource());
    EXPECT_EQ(nullptr, panel->GetPressedItem());
}

// A double-click on a link sends one code 8; the same on the tasks header sends none, so the count
// stays at 1. Each button is released so no press is left over.
TEST_F(InputFixture, DoubleClickSendsCode8ForItemsOnly)
{
    FillPanel();
    const CPoint point = Centre(link1);
    Send(WM_MOUSEMOVE, 0, point);
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    EXPECT_EQ(1, recorder.Count(TKPTPN_DBLCLICK));
    Send(WM_LBUTTONUP, 0, point);
    Send(WM_MOUSEMOVE, 0, Centre(tasks));
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, Centre(tasks));
    EXPECT_EQ(1, recorder.Count(TKPTPN_DBLCLICK));
    Send(WM_LBUTTONUP, 0, Centre(tasks));
}

// A right press alone focuses the item and sends both the right-click and the focus-change
// notifications.
TEST_F(InputFixture, RightButtonFocusesAndSendsCode2)
{
    FillPanel();
    Send(WM_RBUTTONDOWN, MK_RBUTTON, Centre(link3));
    EXPECT_EQ(link3, panel->GetFocusedItem());
    EXPECT_EQ(1, recorder.Count(TKPTPN_RCLICK));
    EXPECT_EQ(1, recorder.Count(TKPTPN_FOCUSEDITEMCHANGED));
}

// Two hot-item changes are expected: from none to link1, then from link1 to none over the text
// item. WM_MOUSELEAVE must clear the hot item too.
TEST_F(InputFixture, HotItemFollowsTheMouseAndCode11)
{
    FillPanel();
    Send(WM_MOUSEMOVE, 0, Centre(link1));
    EXPECT_EQ(link1, panel->GetHotItem());
    Send(WM_MOUSEMOVE, 0, Centre(text)); // a text item never gets hot
    EXPECT_EQ(nullptr, panel->GetHotItem());
    EXPECT_EQ(2, recorder.Count(TKPTPN_HOTITEMCHANGED));
    Send(WM_MOUSEMOVE, 0, Centre(link1));
    panel->SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(nullptr, panel->GetHotItem());
}

// An open command-bar menu, as the command bars register it with the thread's mouse manager.
class OpenMenuStandIn : public CTKPTrackedBar {
public:
    // Registering here and unregistering in EndTracking, which the destructor calls, ties
    // IsMenuTracking to this object's scope; the other overrides do nothing.
    OpenMenuStandIn() { GetThreadMouseManager()->AddTrackedBar(this); }
    ~OpenMenuStandIn() override { EndTracking(); }
    HWND GetTrackedWindow() const override { return nullptr; }
    void EndTracking() override { GetThreadMouseManager()->RemoveTrackedBar(this); }
    void ClearSelection() override {}
    void OnMouseMove(UINT, CPoint) override {}
    int HitTestScreenPoint(int, int) override { return 0; }
};

// While a menu of the command bars is open the panel leaves the mouse to it: no hot item, no tip.
TEST_F(InputFixture, AnOpenCommandBarMenuFreezesTheHotItem)
{
    FillPanel();
    EXPECT_FALSE(CTKPTaskPanel::IsMenuTracking());
    {
        OpenMenuStandIn menu;
        EXPECT_TRUE(CTKPTaskPanel::IsMenuTracking());
        Send(WM_MOUSEMOVE, 0, Centre(link1));
        EXPECT_EQ(nullptr, panel->GetHotItem());
        EXPECT_EQ(0, recorder.Count(TKPTPN_HOTITEMCHANGED));
    }
    EXPECT_FALSE(CTKPTaskPanel::IsMenuTracking());
    Send(WM_MOUSEMOVE, 0, Centre(link1));
    EXPECT_EQ(link1, panel->GetHotItem());
    {
        OpenMenuStandIn menu;
        // With a menu tracked, OnToolHitTest must return -1, meaning no tool, even with a null
        // TOOLINFO.
        EXPECT_EQ(-1, panel->OnToolHitTest(Centre(link1), nullptr)) << "no tip under an open menu";
    }
}

// Icons given to one panel stay with it: the process-wide store (the command bars') and other
// panels never see them, and the panel shares the process-wide sets only when asked.
TEST_F(InputFixture, ThePanelKeepsItsOwnImageManager)
{
    const UINT kLinkIcon = 7;
    // An id that the assert below requires the process-wide manager not to hold before the test.
    const UINT kSharedIcon = 0x7E01;
    ASSERT_FALSE(ImageManagerInstance().HasImage(kSharedIcon));
    {
        // The process-wide manager is the other tests' too: it loses the set again however
        // this block ends.
        const CScopeExit restore([] { ImageManagerInstance().RemoveIconSet(kSharedIcon); });
        // The panel's manager must be a different object from ImageManagerInstance, and a second,
        // uncreated panel gets yet another.
        CTKPImageManager* images = panel->GetImageManager();
        ASSERT_NE(&ImageManagerInstance(), images);
        CTKPTaskPanel other;
        EXPECT_NE(images, other.GetImageManager());
        // One 16 by 16 bitmap serves as a one-icon strip for both managers. It is deleted after
        // both SetIconsFromBitmap calls, and later checks still find the icons.
        HBITMAP strip = ::CreateBitmap(16, 16, 1, 32, nullptr);
        ASSERT_TRUE(images->SetIconsFromBitmap(strip, &kLinkIcon, 1, 16, 16));
        EXPECT_TRUE(images->HasImage(kLinkIcon));
        EXPECT_FALSE(ImageManagerInstance().HasImage(kLinkIcon));
        EXPECT_FALSE(other.GetImageManager()->HasImage(kLinkIcon));
        ASSERT_TRUE(ImageManagerInstance().SetIconsFromBitmap(strip, &kSharedIcon, 1, 16, 16));
        EXPECT_FALSE(images->HasImage(kSharedIcon));
        // Only this explicit call brings the process-wide set into the panel's manager; before it,
        // HasImage on the panel's manager was false.
        images->AddIconSetsFrom(&ImageManagerInstance());
        EXPECT_TRUE(images->HasImage(kSharedIcon));
        ::DeleteObject(strip);
        // Handing the panel the manager it has already keeps it alive.
        panel->SetImageManager(images);
        EXPECT_TRUE(panel->GetImageManager()->HasImage(kLinkIcon));
    }
    EXPECT_FALSE(ImageManagerInstance().HasImage(kSharedIcon)) << "the process-wide manager is back as it was";
    // The panel's manager shared the set and keeps it.
    EXPECT_TRUE(panel->GetImageManager()->HasImage(kSharedIcon));
}

// Starting on the tasks header, Down visits link1, link2, the details header and link3, passing
// over the text item. Up steps back to details, Home returns to tasks, and End goes to details.
TEST_F(InputFixture, KeyboardWalksFocusableItemsInPanelOrder)
{
    FillPanel();
    panel->SetFocus();
    panel->SetFocusedItem(tasks, TRUE);
    const CTKPTaskPanelItem* expected[] = {link1, link2, details, link3};
    for (const CTKPTaskPanelItem* item : expected) {
        Key(VK_DOWN);
        EXPECT_EQ(item, panel->GetFocusedItem());
    }
    Key(VK_UP);
    EXPECT_EQ(details, panel->GetFocusedItem());
    Key(VK_HOME);
    EXPECT_EQ(tasks, panel->GetFocusedItem());
    Key(VK_END);
    EXPECT_EQ(details, panel->GetFocusedItem());
    EXPECT_TRUE(panel->HasFocusCues());
}

// With link2 disabled, Down from link1 lands on the details header. With tasks collapsed, Right
// from its header also lands on details. With link3 hidden, Down from details leaves focus where
// it is.
TEST_F(InputFixture, NavigationSkipsCollapsedDisabledAndHiddenItems)
{
    FillPanel();
    link2->SetEnabled(FALSE);
    panel->SetFocus();
    panel->SetFocusedItem(link1, TRUE);
    Key(VK_DOWN);
    EXPECT_EQ(details, panel->GetFocusedItem());
    tasks->SetExpanded(FALSE);
    panel->SetFocusedItem(tasks, TRUE);
    Key(VK_RIGHT);
    EXPECT_EQ(details, panel->GetFocusedItem());
    link3->SetVisible(FALSE);
    Key(VK_DOWN);
    EXPECT_EQ(details, panel->GetFocusedItem());
}

// Enter on a link clicks it. Space on a group header toggles its expansion without a click, so the
// click count stays at one.
TEST_F(InputFixture, EnterAndSpaceActOnTheFocusedItem)
{
    FillPanel();
    panel->SetFocus();
    panel->SetFocusedItem(link1, TRUE);
    Key(VK_RETURN);
    EXPECT_EQ(1, recorder.Count(TKPTPN_ITEMCLICK));
    panel->SetFocusedItem(tasks, TRUE);
    Key(VK_SPACE);
    EXPECT_FALSE(tasks->IsExpanded());
    Key(VK_SPACE);
    EXPECT_TRUE(tasks->IsExpanded());
    EXPECT_EQ(1, recorder.Count(TKPTPN_ITEMCLICK));
}

TEST_F(InputFixture, TabPastTheLastItemLeavesThePanel)
{
    FillPanel();
    // Shift is released first, so Tab reads as forward whatever an earlier test left in the key
    // state.
    SetShift(false);
    panel->SetFocus();
    panel->SetFocusedItem(details, TRUE);
    // Tab moves focus item by item while the panel window keeps focus; the second Tab, from the
    // last focusable item, moves window focus on to the fixture's button.
    Key(VK_TAB);
    EXPECT_EQ(link3, panel->GetFocusedItem());
    EXPECT_EQ(panel->m_hWnd, ::GetFocus());
    Key(VK_TAB);
    EXPECT_EQ(button.m_hWnd, ::GetFocus());
}

TEST_F(InputFixture, ShiftTabBeforeTheFirstItemLeavesThePanelBackwards)
{
    FillPanel();
    panel->SetFocus();
    panel->SetFocusedItem(tasks, TRUE);
    SetShift(true);
    Key(VK_TAB);
    // Released straight after the key so that later tests see Shift up; the test only checks that
    // focus left the panel, not where it went.
    SetShift(false);
    EXPECT_NE(panel->m_hWnd, ::GetFocus());
}

// Gaining window focus picks the first focusable item, the tasks header, and turns focus cues on;
// losing focus to the button turns them off.
TEST_F(InputFixture, TabIntoThePanelFocusesTheFirstItemWithCues)
{
    FillPanel();
    SetShift(false);
    button.SetFocus();
    panel->SetFocus();
    EXPECT_EQ(tasks, panel->GetFocusedItem());
    EXPECT_TRUE(panel->HasFocusCues());
    button.SetFocus();
    EXPECT_FALSE(panel->HasFocusCues());
}

TEST_F(InputFixture, DialogCodeAsksForArrowsTabAndCharacters)
{
    // The whole dialog code is compared, so any extra bit in the panel's answer fails the test.
    EXPECT_EQ(0x83, panel->SendMessage(WM_GETDLGCODE, 0, 0));
}

// Twenty-five long text lines make the panel tall enough to scroll. Thumb position 120 must set
// both the panel's offset and the window's scroll position, and one wheel notch down then adds 10
// to the offset.
TEST_F(InputFixture, ScrollBarDragsScrollThePanel)
{
    FillPanel();
    for (int i = 0; i < 25; ++i)
        details->AddTextItem(L"A line of text that is long enough");
    // Puts the window's scroll position at 0 directly, so the thumb message starts from a known
    // place.
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    info.nPos = 0;
    ::SetScrollInfo(panel->m_hWnd, SB_VERT, &info, FALSE);
    panel->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 120), 0);
    EXPECT_EQ(120, panel->GetScrollOffset());
    EXPECT_EQ(120, ::GetScrollPos(panel->m_hWnd, SB_VERT));
    const int before = panel->GetScrollOffset();
    panel->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(10, 10));
    EXPECT_EQ(before + 10, panel->GetScrollOffset());
}

// Seven children: two group headers and five items, numbered from 1 in panel order, so 2 is link1,
// 4 is details and 8 is past the end.
TEST_F(InputFixture, AccessibilityNumbersChildrenInPanelOrder)
{
    FillPanel();
    long count = 0;
    panel->get_accChildCount(&count);
    EXPECT_EQ(7, count);
    EXPECT_EQ(tasks, panel->GetAccessibleItem(1));
    EXPECT_EQ(link1, panel->GetAccessibleItem(2));
    EXPECT_EQ(details, panel->GetAccessibleItem(4));
    EXPECT_EQ(nullptr, panel->GetAccessibleItem(8));
    // CHILDID_SELF is 0, so a zeroed VT_I4 variant asks each object about itself.
    VARIANT self = {};
    self.vt = VT_I4;
    VARIANT role = {};
    panel->get_accRole(self, &role);
    EXPECT_EQ(ROLE_SYSTEM_OUTLINE, role.lVal);
    VARIANT state = {};
    tasks->get_accState(self, &state);
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_EXPANDED);
    // The default action collapses an expanded group; on a link it clicks the link and focuses it.
    tasks->accDoDefaultAction(self);
    EXPECT_FALSE(tasks->IsExpanded());
    tasks->get_accState(self, &state);
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_COLLAPSED);
    link3->accDoDefaultAction(self);
    EXPECT_EQ(1, recorder.Count(TKPTPN_ITEMCLICK));
    EXPECT_EQ(link3, panel->GetFocusedItem());
}

// Once link1 is hot, the tool hit test returns the item's id as the tool id and fills the text
// with the tooltip part of its id string; ReleaseToolInfo is called on the filled structure
// afterwards.
TEST_F(InputFixture, ToolHitTestGivesTheHotItemsTooltip)
{
    FillPanel();
    Send(WM_MOUSEMOVE, 0, Centre(link1));
    TOOLINFOW info = {};
    info.cbSize = sizeof(info);
    const INT_PTR id = panel->OnToolHitTest(Centre(link1), &info);
    EXPECT_EQ(static_cast<INT_PTR>(kIdCreate), id);
    ASSERT_NE(nullptr, info.lpszText);
    EXPECT_STREQ(L"Make a new partition in the free space", info.lpszText);
    ReleaseToolInfo(&info);
}

} // namespace

namespace {

class SelectionFixture : public PanelFixture {};

// In the list behaviour, Control+Down moves focus to the next group header, makes that group
// active and collapses tasks.
TEST_F(SelectionFixture, ControlArrowsOpenTheNextGroupInOneGroupBehaviours)
{
    FillPanel();
    panel->SetBehaviour(tkpBehaviourList);
    tasks->SetExpanded(TRUE);
    panel->SetFocus();
    panel->SetFocusedItem(link1, TRUE);
    // Control is down in the keyboard state only around the one key, then released so later tests
    // are not affected.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    Key(VK_DOWN);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ(details, panel->GetFocusedItem());
    EXPECT_EQ(details, panel->GetActiveGroup());
    EXPECT_FALSE(tasks->IsExpanded());
}

// With select-on-focus, each focus change selects the new link and clears the one before it. Under
// single selection, selecting link3 focuses it and clears link2.
TEST_F(SelectionFixture, SelectOnFocusKeepsOneSelectedLinkPerGroup)
{
    FillPanel();
    panel->SetSelectItemOnFocus(TRUE);
    panel->SetFocusedItem(link1);
    EXPECT_TRUE(link1->IsItemSelected());
    panel->SetFocusedItem(link2);
    EXPECT_TRUE(link2->IsItemSelected());
    EXPECT_FALSE(link1->IsItemSelected());
    panel->SetSingleSelection(TRUE);
    EXPECT_TRUE(link2->IsItemSelected());
    link3->SetItemSelected(TRUE); // selecting means focusing in this mode
    EXPECT_EQ(link3, panel->GetFocusedItem());
    EXPECT_FALSE(link2->IsItemSelected());
}

} // namespace
