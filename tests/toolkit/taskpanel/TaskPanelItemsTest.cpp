/*
 * Tests the task panel's item model, mostly on panels that are never created as windows. It covers
 * id strings that fill caption and tooltip, the chain that decides drag permission, which items
 * accept focus, and insertion, moving and removal in item collections. The fixture tests use a
 * filled panel and let the owner act inside notifications. They check that removal sends code 10
 * before the item's OnRemoved and before its deletion. They also check that removing objects
 * leaves no hot, focused, pressed, active-group or scroll-button pointer to them. Renaming goes
 * through the owner, who may rewrite or refuse the text, and a panel whose creation fails must
 * leave OLE initialisation on its thread as it found it.
 */
#include "TaskPanelTestSupport.h"
#include <thread>

using namespace taskpaneltest;

namespace {

// ---- SetID: caption and tooltip from the string of the id ----

struct IdCase {
    UINT id;
    const wchar_t* caption;
    const wchar_t* tooltip;
};

// Three kinds of id: caption and tooltip, caption alone, which gives an empty tooltip, and an id
// with no string, which leaves both empty.
const IdCase kIdCases[] = {
    {kIdCreate, L"Create partition", L"Make a new partition in the free space"},
    {kIdDelete, L"Delete partition", L""},
    {kIdMissing, L"", L""},
};

TEST(TaskPanelItem, SetIdSplitsCaptionAndTooltip)
{
    for (const IdCase& c : kIdCases) {
        // Created with new and ended with InternalRelease rather than delete, as MFC
        // reference-counted command targets are.
        CTKPTaskPanelGroupItem* item = new CTKPTaskPanelGroupItem();
        item->SetID(c.id);
        EXPECT_EQ(c.id, item->GetID());
        EXPECT_STREQ(c.caption, item->GetCaption().GetString()) << c.id;
        EXPECT_STREQ(c.tooltip, item->GetTooltip().GetString()) << c.id;
        item->InternalRelease();
    }
}

// ---- effective drag permission ----

struct DragCase {
    int item, group, panel;
    int expected;
};

// Each row gives the item, group and panel values and the expected result. The item's own value
// wins, then the group's, then the panel's. An all-inherit chain gives tkpDragAllWhenAllInherit,
// and an explicit 0 on the item forbids the drag even when the group allows it.
const DragCase kDragCases[] = {
    {tkpDragInherit, tkpDragInherit, 0, 0}, // the panel's default: nothing draggable
    {tkpDragInherit, tkpDragInherit, tkpDragInherit, tkpDragAllWhenAllInherit},
    {0x22, tkpDragInherit, 0x04, 0x22},           // the item's own value wins
    {tkpDragInherit, 0x40, 0x04, 0x40},           // then the group's
    {tkpDragInherit, tkpDragInherit, 0x84, 0x84}, // then the panel's
    {0, 0x40, 0x04, 0},                           // an explicit 0 on the item forbids
};

TEST(TaskPanelItem, DragPermissionChain)
{
    for (const DragCase& c : kDragCases) {
        CTKPTaskPanel panel;
        panel.AllowDrag(c.panel);
        CTKPTaskPanelGroup* group = panel.AddPanelGroup(kIdTasks);
        group->AllowDrag(c.group);
        CTKPTaskPanelGroupItem* item = group->AddLinkItem(kIdCreate);
        item->AllowDrag(c.item);
        EXPECT_EQ(c.expected, item->GetDragPermission()) << c.item << "/" << c.group << "/" << c.panel;
    }
}

// ---- focusability ----

TEST(TaskPanelItem, FocusabilityTable)
{
    // Groups accept focus only while expandable: the fixed group refuses it, and so does any group
    // once the panel itself is not expandable. Among the items, only the enabled, visible link
    // accepts focus.
    CTKPTaskPanel panel;
    CTKPTaskPanelGroup* group = panel.AddPanelGroup(kIdTasks);
    CTKPTaskPanelGroup* fixed = panel.AddPanelGroup(kIdDetails);
    fixed->SetExpandable(FALSE);
    CTKPTaskPanelGroupItem* link = group->AddLinkItem(kIdCreate);
    CTKPTaskPanelGroupItem* text = group->AddTextItem(L"text");
    // A control item with a null window is enough for the focus check.
    CTKPTaskPanelGroupItem* hosted = group->AddControlItem(nullptr);
    CTKPTaskPanelGroupItem* disabled = group->AddLinkItem(kIdFormat);
    disabled->SetEnabled(FALSE);
    CTKPTaskPanelGroupItem* hidden = group->AddLinkItem(kIdDelete);
    hidden->SetVisible(FALSE);
    const struct {
        CTKPTaskPanelItem* item;
        BOOL focusable;
    } cases[] = {{group, TRUE},   {fixed, FALSE},    {link, TRUE},   {text, FALSE},
                 {hosted, FALSE}, {disabled, FALSE}, {hidden, FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.focusable, c.item->IsAcceptFocus()) << c.item->GetCaption().ToAnsi().GetString();
    panel.SetExpandable(FALSE);
    EXPECT_FALSE(group->IsAcceptFocus());
}

// ---- collections ----

struct InsertCase {
    int index;
    int expectedPosition;
};

// Index -1 and any index past the end append at position 3; indexes 0 to 3 insert at that
// position.
const InsertCase kInsertCases[] = {{-1, 3}, {0, 0}, {2, 2}, {3, 3}, {99, 3}};

TEST(TaskPanelItems, InsertIndexTable)
{
    for (const InsertCase& c : kInsertCases) {
        CTKPTaskPanel panel;
        CTKPTaskPanelGroup* group = panel.AddPanelGroup(kIdTasks);
        for (int i = 0; i < 3; ++i)
            group->AddTextItem(L"x");
        CTKPTaskPanelGroupItem* item = new CTKPTaskPanelGroupItem();
        group->GetItems()->InsertAt(c.index, item);
        EXPECT_EQ(4, group->GetItemCount());
        // InsertAt also sets the item's parent collection and panel, as the last two checks show.
        EXPECT_EQ(c.expectedPosition, group->GetItems()->IndexOf(item)) << "insert at " << c.index;
        EXPECT_EQ(group->GetItems(), item->GetParentItems());
        EXPECT_EQ(&panel, item->GetPanel());
    }
}

// A group item that reports its removal into a shared log, to check the order of callbacks.
class LoggingItem : public CTKPTaskPanelGroupItem {
public:
    // The log is not owned and must outlive the item, because the destructor writes to it too.
    explicit LoggingItem(std::vector<std::string>* log) : m_log(log) {}
    ~LoggingItem() override { m_log->push_back("deleted"); }
    // Writes its entry, then runs the base OnRemoved, so the log records when the collection calls
    // it.
    void OnRemoved() override
    {
        m_log->push_back("removed");
        CTKPTaskPanelGroupItem::OnRemoved();
    }

private:
    std::vector<std::string>* m_log;
};

class CollectionFixture : public PanelFixture {};

// The expected order is code 10 to the owner first, then OnRemoved, then the destructor. The
// action compares lParam with the pointer captured earlier and never uses the item.
TEST_F(CollectionFixture, RemovalTellsPanelThenItemThenReleases)
{
    FillPanel();
    std::vector<std::string> log;
    LoggingItem* item = new LoggingItem(&log);
    tasks->GetItems()->InsertAt(-1, item);
    recorder.action = [&](WPARAM code, LPARAM lParam) {
        if (code == TKPTPN_ITEMREMOVED && lParam == reinterpret_cast<LPARAM>(item))
            log.push_back("code 10");
    };
    tasks->GetItems()->Remove(item);
    const std::vector<std::string> expected = {"code 10", "removed", "deleted"};
    EXPECT_EQ(expected, log);
}

TEST_F(CollectionFixture, RemoveAllSendsCode10PerItem)
{
    FillPanel();
    recorder.Clear();
    // One removed notification is sent for each of details' three items, and the group ends empty.
    details->GetItems()->RemoveAll(TRUE);
    EXPECT_EQ(3, recorder.Count(TKPTPN_ITEMREMOVED));
    EXPECT_EQ(0, details->GetItemCount());
}

TEST_F(CollectionFixture, OwnerRemovingItemsInsideCode10LeavesNoDanglingReference)
{
    FillPanel();
    // Make every kind of panel reference point at items that are about to go.
    panel->SetHotItem(link2);
    panel->SetFocusedItem(link1);
    CTKPTaskPanelGroupItem* second = link2;
    // Lets the nested Remove run once: the notification for link1 removes link2 while RemoveAll is
    // still working through the collection.
    bool removedSecond = false;
    recorder.action = [&](WPARAM code, LPARAM lParam) {
        if (code == TKPTPN_ITEMREMOVED && lParam == reinterpret_cast<LPARAM>(link1) && !removedSecond) {
            removedSecond = true;
            tasks->GetItems()->Remove(second); // removal from inside the notification
        }
    };
    tasks->GetItems()->RemoveAll(TRUE);
    EXPECT_TRUE(removedSecond);
    EXPECT_EQ(0, tasks->GetItemCount());
    EXPECT_EQ(nullptr, panel->GetHotItem());
    EXPECT_EQ(nullptr, panel->GetFocusedItem());
    EXPECT_EQ(nullptr, panel->GetPressedItem());
    // The panel still lays out and paints with what is left.
    panel->RepositionPanel(FALSE);
    panel->UpdateWindow();
    EXPECT_EQ(2, panel->GetGroupCount());
}

// Removing the pressed item in the middle of a click clears it, so the later button-up at the same
// point sends no click.
TEST_F(CollectionFixture, RemovingThePressedItemClearsIt)
{
    FillPanel();
    const CPoint point = Centre(link1);
    Send(WM_MOUSEMOVE, 0, point);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, point);
    ASSERT_EQ(link1, panel->GetPressedItem());
    tasks->GetItems()->Remove(link1);
    EXPECT_EQ(nullptr, panel->GetPressedItem());
    Send(WM_LBUTTONUP, 0, point);
    EXPECT_EQ(0, recorder.Count(TKPTPN_ITEMCLICK));
}

// In the list behaviour, expanding details makes it the active group, and the scroll buttons point
// at it; removing the group must clear all three.
TEST_F(CollectionFixture, RemovingTheActiveGroupClearsScrollButtons)
{
    FillPanel();
    panel->SetBehaviour(tkpBehaviourList);
    details->SetExpanded(TRUE);
    ASSERT_EQ(details, panel->GetActiveGroup());
    panel->GetGroups()->Remove(details);
    EXPECT_EQ(nullptr, panel->GetActiveGroup());
    EXPECT_EQ(nullptr, panel->GetScrollButton(TRUE)->pGroupScroll);
    EXPECT_EQ(nullptr, panel->GetScrollButton(FALSE)->pGroupScroll);
}

// GetNextVisibleIndex steps from an index in a direction and skips hidden items. From 0 forward it
// reaches 2, from 2 back it reaches 0, and from 2 forward it returns -1 at the end.
TEST(TaskPanelItems, NextVisibleIndexSkipsHiddenItems)
{
    CTKPTaskPanel panel;
    CTKPTaskPanelGroup* group = panel.AddPanelGroup(kIdTasks);
    CTKPTaskPanelGroupItem* a = group->AddTextItem(L"a");
    CTKPTaskPanelGroupItem* b = group->AddTextItem(L"b");
    CTKPTaskPanelGroupItem* c = group->AddTextItem(L"c");
    b->SetVisible(FALSE);
    CTKPTaskPanelItems* items = group->GetItems();
    EXPECT_EQ(2, items->GetNextVisibleIndex(0, +1));
    EXPECT_EQ(0, items->GetNextVisibleIndex(2, -1));
    EXPECT_EQ(-1, items->GetNextVisibleIndex(2, +1));
    EXPECT_EQ(a, items->GetFirstVisibleItem());
    EXPECT_EQ(c, items->GetLastVisibleItem());
    // Moving c to index 0 puts it first.
    items->Move(c, 0);
    EXPECT_EQ(c, items->GetAt(0));
}

TEST(TaskPanelItems, AddControlItemTakesTheWindowHeight)
{
    CTKPTaskPanel panel;
    // The item's height is taken from this window's 37-pixel height, and a control item has id 0.
    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 80, 37, nullptr, nullptr, nullptr, nullptr);
    CTKPTaskPanelGroup* group = panel.AddPanelGroup(kIdTasks);
    CTKPTaskPanelGroupItem* item = group->AddControlItem(window);
    EXPECT_EQ(tkpItemTypeControl, item->GetType());
    EXPECT_EQ(37, item->GetSize().cy);
    EXPECT_EQ(0u, item->GetID());
    ::DestroyWindow(window);
}

} // namespace

namespace {

// Removing the group inside the expanding notification acts as a veto: details is gone, tasks is
// left alone at index 0, and no expanded notification follows.
TEST_F(CollectionFixture, OwnerRemovingTheGroupInsideCode6IsAVeto)
{
    FillPanel();
    recorder.action = [&](WPARAM code, LPARAM lParam) {
        if (code == TKPTPN_GROUPEXPANDING) {
            // For this code, lParam points to a record that names the group being expanded.
            auto* record = reinterpret_cast<TKP_TASKPANEL_GROUPEXPANDING*>(lParam);
            panel->GetGroups()->Remove(record->pGroup);
        }
    };
    Click(Centre(details));
    EXPECT_EQ(1, panel->GetGroupCount());
    EXPECT_EQ(tasks, panel->GetAt(0));
    EXPECT_EQ(0, recorder.Count(TKPTPN_GROUPEXPANDED));
}

// The owner removes link2 while the focus-change notification for it is being sent, and the panel
// ends with no focused item.
TEST_F(CollectionFixture, OwnerRemovingTheFocusedItemInsideCode9)
{
    FillPanel();
    recorder.action = [&](WPARAM code, LPARAM) {
        if (code == TKPTPN_FOCUSEDITEMCHANGED && panel->GetFocusedItem() == link2)
            tasks->GetItems()->Remove(link2);
    };
    panel->SetFocusedItem(link2, TRUE);
    EXPECT_EQ(nullptr, panel->GetFocusedItem());
    EXPECT_EQ(1, tasks->GetItemCount());
}

// The end-label-edit record carries the new text, which the owner may overwrite; answering
// TKP_NOTIFY_REFUSE keeps the old caption.
TEST_F(CollectionFixture, RenameAsksTheOwnerWhoMayChangeOrKeepTheText)
{
    FillPanel();
    recorder.action = [&](WPARAM code, LPARAM lParam) {
        if (code == TKPTPN_ENDLABELEDIT)
            reinterpret_cast<TKP_TASKPANEL_RENAME*>(lParam)->strText = L"Changed by the owner";
    };
    panel->RenameItem(link1, L"New name");
    EXPECT_STREQ(L"Changed by the owner", link1->GetCaption().GetString());
    recorder.action = nullptr;
    recorder.answers[TKPTPN_ENDLABELEDIT] = TKP_NOTIFY_REFUSE;
    panel->RenameItem(link1, L"Refused");
    EXPECT_STREQ(L"Changed by the owner", link1->GetCaption().GetString());
}

TEST(TaskPanelItems, OleInitialisationIsBalancedWhenCreateFails)
{
    // On a fresh thread OLE starts uninitialised, so a leaked initialisation shows as S_FALSE.
    HRESULT before = E_FAIL, after = E_FAIL;
    // Starts as TRUE, so the check fails unless Create really runs and returns FALSE.
    BOOL created = TRUE;
    // The parent is the handle of a window that is gone: a made-up small handle names a live
    // window once the process has made enough of them (Wine takes a handle without its upper
    // word as any window in that slot).
    HWND gone = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, gone);
    ::DestroyWindow(gone);
    ASSERT_FALSE(::IsWindow(gone));
    // The worker first confirms that OLE starts uninitialised on this thread, then fails to create
    // the panel under the dead parent, then checks again.
    std::thread worker([&] {
        before = ::OleInitialize(nullptr);
        ::OleUninitialize();
        {
            CTKPTaskPanel panel;
            // Borrows the dead handle only for the Create call and is emptied again before its
            // destructor runs, so it never acts on that handle afterwards.
            CWnd notAWindow;
            notAWindow.m_hWnd = gone;
            created = panel.Create(WS_CHILD, CRect(0, 0, 10, 10), &notAWindow, 1);
            notAWindow.m_hWnd = nullptr;
        }
        after = ::OleInitialize(nullptr);
        ::OleUninitialize();
    });
    worker.join();
    EXPECT_FALSE(created);
    EXPECT_EQ(S_OK, before);
    EXPECT_EQ(S_OK, after);
}

} // namespace
