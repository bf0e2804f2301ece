#include "TaskPanelTestSupport.h"
#include "COleDataObject.h"
#include "COleDataSource.h"
#include "InputMessages.h"

using namespace taskpaneltest;

namespace {

// Data as another window would offer it: the item form, optionally the text form.
class OfferedData {
public:
    OfferedData(CTKPTaskPanelItem* item, bool withItem, bool withText)
    {
        m_source = new COleDataSource();
        if (withItem)
            m_source->CacheGlobalData(CTKPTaskPanel::GetClipboardFormat(), CTKPTaskPanel::CopyItemToGlobal(item));
        if (withText) {
            HGLOBAL text = ::GlobalAlloc(GMEM_MOVEABLE, 5);
            memcpy(::GlobalLock(text), "text", 5);
            ::GlobalUnlock(text);
            m_source->CacheGlobalData(CF_TEXT, text);
        }
        data.Attach(m_source->GetIDataObject(FALSE), FALSE);
    }
    ~OfferedData()
    {
        data.Release();
        m_source->InternalRelease();
    }
    OfferedData(const OfferedData&) = delete;
    OfferedData& operator=(const OfferedData&) = delete;
    COleDataObject data;

private:
    COleDataSource* m_source;
};

// Data offered under the panel's clipboard form as they stand, however damaged.
class OfferedBytes {
public:
    explicit OfferedBytes(const std::vector<BYTE>& bytes)
    {
        m_source = new COleDataSource();
        HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        memcpy(::GlobalLock(global), bytes.data(), bytes.size());
        ::GlobalUnlock(global);
        m_source->CacheGlobalData(CTKPTaskPanel::GetClipboardFormat(), global);
        HGLOBAL text = ::GlobalAlloc(GMEM_MOVEABLE, 5);
        memcpy(::GlobalLock(text), "text", 5);
        ::GlobalUnlock(text);
        m_source->CacheGlobalData(CF_TEXT, text);
        data.Attach(m_source->GetIDataObject(FALSE), FALSE);
    }
    ~OfferedBytes()
    {
        data.Release();
        m_source->InternalRelease();
    }
    OfferedBytes(const OfferedBytes&) = delete;
    OfferedBytes& operator=(const OfferedBytes&) = delete;
    COleDataObject data;

private:
    COleDataSource* m_source;
};

class DragDropFixture : public PanelFixture {};

TEST_F(DragDropFixture, DamagedDropFreesTheReceivedBlockOnce)
{
    FillPanel();
    HGLOBAL good = CTKPTaskPanel::CopyItemToGlobal(link1);
    const BYTE* p = static_cast<const BYTE*>(::GlobalLock(good));
    std::vector<BYTE> whole(p, p + ::GlobalSize(good));
    ::GlobalUnlock(good);
    ::GlobalFree(good);
    const size_t kHeaderAndSomeProperties = 40;
    ASSERT_GT(whole.size(), kHeaderAndSomeProperties);
    // A class header the panel accepts, then the properties cut short: the read throws.
    OfferedBytes offered(std::vector<BYTE>(whole.begin(), whole.begin() + kHeaderAndSomeProperties));
    ASSERT_EQ(DROPEFFECT_MOVE, panel->OnDragOver(&offered.data, 0, Centre(link3) + CPoint(0, -2)));
    // Freeing a block twice fails the second time with an invalid handle.
    ::SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(panel->OnDrop(&offered.data, DROPEFFECT_MOVE));
    EXPECT_NE(static_cast<DWORD>(ERROR_INVALID_HANDLE), ::GetLastError());
    EXPECT_EQ(3, details->GetItemCount());
    EXPECT_EQ(0, recorder.Count(TKPTPN_ITEMDROP));
}

// Real mouse input at a client point of the panel (absolute screen coordinates): the system's
// drag loop reads the real pointer and buttons, not posted messages, so the test runs serially.
void MouseInput(CWnd* window, CPoint point, DWORD flags)
{
    window->ClientToScreen(&point);
    const int kAbsoluteRange = 65535;
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = ::MulDiv(point.x, kAbsoluteRange, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = ::MulDiv(point.y, kAbsoluteRange, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(INPUT));
}

// A real drag through the system's drag loop, driven by mouse input queued before it starts.
TEST_F(DragDropFixture, MovingAnItemDownItsGroupLandsAfterTheTargetInTheInvertingThemes)
{
    // The pointer ends off every window: left over the panel, it would be under the next test's
    // menus when the whole executable runs.
    struct ParkedPointerAtEnd {
        ~ParkedPointerAtEnd()
        {
            ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        }
    } parked;
    for (int theme : {tkpThemeToolbox, tkpThemeListView, tkpThemeListViewOfficeXP, tkpThemeListViewOffice2003,
                      tkpThemeShortcutBarOffice2003}) {
        panel->GetGroups()->RemoveAll();
        panel->SetTheme(theme);
        panel->AllowDrag(tkpDragMoveWithinGroup);
        FillPanel();
        tasks->SetExpanded(TRUE);
        CTKPTaskPanelGroupItem* link4 = tasks->AddLinkItem(kIdDelete, 2);
        panel->RepositionPanel(FALSE);
        testsupport::PumpMessages();
        ASSERT_TRUE(panel->GetPaintManager()->m_bInvertDragRect) << theme;
        const CPoint start = Centre(link1);
        const CPoint target = Centre(link2);
        MouseInput(panel.get(), start, 0);
        MouseInput(panel.get(), start, MOUSEEVENTF_LEFTDOWN);
        testsupport::PumpUntil([&] { return (::GetKeyState(VK_LBUTTON) & 0x8000) != 0; }, 5000);
        // Read by the drag loop: over the target, again over it (the drag-over event), release.
        MouseInput(panel.get(), target, 0);
        MouseInput(panel.get(), target + CPoint(1, 0), 0);
        MouseInput(panel.get(), target + CPoint(1, 0), MOUSEEVENTF_LEFTUP);
        Send(WM_MOUSEMOVE, MK_LBUTTON, start + CPoint(0, CTKPTaskPanel::kDragThreshold + 2));
        testsupport::PumpMessages();
        ASSERT_EQ(1, recorder.Count(TKPTPN_ITEMDROP)) << theme;
        ASSERT_EQ(3, tasks->GetItemCount()) << theme;
        EXPECT_EQ(link2, tasks->GetAt(0)) << theme;
        EXPECT_STREQ(L"Create partition", tasks->GetAt(1)->GetCaption().GetString()) << theme;
        EXPECT_EQ(link4, tasks->GetAt(2)) << theme;
        recorder.Clear();
    }
}

TEST_F(DragDropFixture, DragOverAnswerTable)
{
    FillPanel();
    const struct {
        bool item, text, external;
        DWORD keys;
        DROPEFFECT expected;
    } cases[] = {
        {true, true, false, 0, DROPEFFECT_MOVE},  {true, true, false, MK_CONTROL, DROPEFFECT_COPY},
        {true, false, false, 0, DROPEFFECT_NONE}, // from another window the text form is needed too
        {false, true, false, 0, DROPEFFECT_NONE}, // no item form, no target
        {true, false, true, 0, DROPEFFECT_MOVE},  // external drop mode: any target shows move
    };
    for (const auto& c : cases) {
        panel->SetExternalDropMode(c.external);
        OfferedData offered(link1, c.item, c.text);
        EXPECT_EQ(c.expected, panel->OnDragOver(&offered.data, c.keys, Centre(link3) + CPoint(0, -2)))
            << c.item << c.text << c.external << c.keys;
        EXPECT_EQ(c.expected != DROPEFFECT_NONE, panel->GetDropTarget() != nullptr);
        panel->OnDragOver(nullptr, 0, CPoint(-1, -1)); // drag leave
        EXPECT_EQ(nullptr, panel->GetDropTarget());
    }
}

TEST_F(DragDropFixture, DropTargetsRespectAllowDrop)
{
    FillPanel();
    OfferedData offered(link1, true, true);
    link3->AllowDrop(FALSE);
    EXPECT_EQ(DROPEFFECT_NONE, panel->OnDragOver(&offered.data, 0, Centre(link3) + CPoint(0, -2)));
    link3->AllowDrop(TRUE);
    details->AllowDrop(FALSE);
    EXPECT_EQ(DROPEFFECT_NONE, panel->OnDragOver(&offered.data, 0, Centre(link3) + CPoint(0, -2)));
    details->AllowDrop(TRUE);
    panel->AllowDrop(FALSE);
    EXPECT_EQ(DROPEFFECT_NONE, panel->OnDragOver(&offered.data, 0, Centre(link3) + CPoint(0, -2)));
}

TEST_F(DragDropFixture, DropInsertsACopyBeforeTheTargetAndSendsCode5)
{
    FillPanel();
    OfferedData offered(link1, true, true);
    ASSERT_EQ(DROPEFFECT_MOVE, panel->OnDragOver(&offered.data, 0, Centre(link3) + CPoint(0, -2)));
    EXPECT_EQ(link3, panel->GetDropTarget());
    ASSERT_TRUE(panel->OnDrop(&offered.data, DROPEFFECT_MOVE));
    ASSERT_EQ(4, details->GetItemCount());
    CTKPTaskPanelGroupItem* dropped = details->GetAt(2);
    EXPECT_STREQ(L"Create partition", dropped->GetCaption().GetString());
    EXPECT_EQ(link3, details->GetAt(3));
    EXPECT_EQ(dropped, panel->GetFocusedItem());
    ASSERT_EQ(1, recorder.Count(TKPTPN_ITEMDROP));
    EXPECT_EQ(nullptr, panel->GetDropTarget());
}

TEST_F(DragDropFixture, DropOnTheLowerHalfGoesBeforeTheNextItemAndOnAGroupAtItsEnd)
{
    FillPanel();
    OfferedData offered(link1, true, true);
    panel->OnDragOver(&offered.data, 0, Centre(title) + CPoint(0, 2));
    EXPECT_EQ(text, panel->GetDropTarget());
    panel->OnDragOver(&offered.data, 0, Centre(details));
    EXPECT_EQ(details, panel->GetDropTarget());
    ASSERT_TRUE(panel->OnDrop(&offered.data, DROPEFFECT_COPY));
    EXPECT_STREQ(L"Create partition", details->GetAt(3)->GetCaption().GetString());
}

TEST_F(DragDropFixture, DropWithoutTargetOrWithDamagedDataInsertsNothing)
{
    FillPanel();
    OfferedData offered(link1, true, true);
    EXPECT_FALSE(panel->OnDrop(&offered.data, DROPEFFECT_MOVE)); // no drag over before
    OfferedData textOnly(link1, false, true);
    panel->SetExternalDropMode(TRUE);
    panel->OnDragOver(&textOnly.data, 0, Centre(link3));
    panel->SetExternalDropMode(FALSE);
    EXPECT_FALSE(panel->OnDrop(&textOnly.data, DROPEFFECT_MOVE));
    EXPECT_EQ(3, details->GetItemCount());
    EXPECT_EQ(0, recorder.Count(TKPTPN_ITEMDROP));
}

TEST_F(DragDropFixture, ExternalDropModeOnlyReports)
{
    FillPanel();
    panel->SetExternalDropMode(TRUE);
    OfferedData offered(link1, true, false);
    ASSERT_EQ(DROPEFFECT_MOVE, panel->OnDragOver(&offered.data, 0, Centre(link3)));
    EXPECT_TRUE(panel->OnDrop(&offered.data, DROPEFFECT_MOVE));
    EXPECT_EQ(3, details->GetItemCount());
}

TEST_F(DragDropFixture, HoveringACollapsedGroupOpensItOnTheTimer)
{
    FillPanel();
    details->SetExpanded(FALSE);
    OfferedData offered(link1, true, true);
    panel->OnDragOver(&offered.data, 0, Centre(details));
    ASSERT_EQ(details, panel->GetDropTarget());
    panel->SendMessage(WM_TIMER, CTKPTaskPanel::kAutoExpandTimer, 0);
    EXPECT_TRUE(details->IsExpanded());
    panel->OnDragOver(nullptr, 0, CPoint(-1, -1));
}

TEST_F(DragDropFixture, GroupDragMovesTheGroupToTheIndexUnderTheMouse)
{
    FillPanel();
    panel->AllowDrag(tkpDragInherit);
    const CPoint start = Centre(tasks);
    const CPoint over = Centre(details);
    Send(WM_MOUSEMOVE, 0, start);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, start);
    // The nested loop of the group drag reads these from the queue.
    testsupport::PostMouse(panel->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, over);
    testsupport::PostMouse(panel->GetSafeHwnd(), WM_LBUTTONUP, 0, over);
    Send(WM_MOUSEMOVE, MK_LBUTTON, start + CPoint(0, 6));
    EXPECT_EQ(details, panel->GetAt(0));
    EXPECT_EQ(tasks, panel->GetAt(1));
    EXPECT_EQ(nullptr, panel->GetDragSource());
    EXPECT_NE(panel->m_hWnd, ::GetCapture());
    EXPECT_EQ(0, recorder.Count(TKPTPN_GROUPEXPANDING));
}

TEST_F(DragDropFixture, ScrollButtonLoopScrollsTheOpenGroupsItems)
{
    panel->SetAnimation(tkpAnimationOff);
    panel->SetBehaviour(tkpBehaviourToolbox);
    panel->SetTheme(tkpThemeToolbox);
    CTKPTaskPanelGroup* first = panel->AddPanelGroup(kIdTasks);
    for (int i = 0; i < 40; ++i)
        first->AddLinkItem(kIdDelete);
    CTKPTaskPanelGroup* second = panel->AddPanelGroup(kIdDetails);
    first->SetExpanded(TRUE);
    CTKPTaskPanelScrollButton* down = panel->GetScrollButton(FALSE);
    ASSERT_TRUE(down->IsVisible());
    ASSERT_TRUE(down->bEnabled);
    // With buttons in captions, the down button stands in the next group's caption.
    EXPECT_EQ(second, down->pGroupCaption);
    EXPECT_EQ(second->GetTargetCaptionRect().top, down->rcButton.top);
    EXPECT_LT(second->GetCaptionRect().right, down->rcButton.left);
    const CPoint point = down->rcButton.CenterPoint();
    EXPECT_EQ(nullptr, panel->HitTestItem(point));
    testsupport::PostMouse(panel->GetSafeHwnd(), WM_LBUTTONUP, 0, point);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, point);
    EXPECT_EQ(1, first->GetOffsetItem());
    EXPECT_FALSE(down->bPressed);
    EXPECT_NE(panel->m_hWnd, ::GetCapture());
    EXPECT_TRUE(panel->GetScrollButton(TRUE)->bEnabled);
}

// A dropped item whose data say "Selected": in selection-is-focus mode selecting focuses, and
// the owner hears of it only once the item is in its group; an owner that removes the drop
// target in that answer leaves the drop whole.
TEST_F(DragDropFixture, DroppedSelectedItemIsFocusedOnlyOnceInPlace)
{
    const struct {
        const char* name;
        bool removeTarget;
        int itemsAfter;
    } cases[] = {
        {"owner only looks", false, 4},
        {"owner removes the target", true, 3},
    };
    for (const auto& c : cases) {
        panel->GetGroups()->RemoveAll();
        recorder.Clear();
        FillPanel();
        panel->SetSingleSelection(TRUE);
        link1->SetSelectedFlag(TRUE);
        OfferedData offered(link1, true, true);
        link1->SetSelectedFlag(FALSE);
        ASSERT_EQ(DROPEFFECT_MOVE, panel->OnDragOver(&offered.data, 0, Centre(link3) + CPoint(0, -2))) << c.name;
        ASSERT_EQ(link3, panel->GetDropTarget()) << c.name;
        int focusNotes = 0;
        bool focusedInPlace = true;
        CTKPTaskPanelGroupItem* target = link3;
        recorder.action = [&](WPARAM code, LPARAM) {
            if (code != TKPTPN_FOCUSEDITEMCHANGED)
                return;
            ++focusNotes;
            CTKPTaskPanelItem* focused = panel->GetFocusedItem();
            focusedInPlace = focusedInPlace && focused != nullptr && focused->GetParentItems() != nullptr;
            if (c.removeTarget && target != nullptr) {
                CTKPTaskPanelGroupItem* removed = target;
                target = nullptr;
                details->GetItems()->Remove(removed);
            }
        };
        EXPECT_TRUE(panel->OnDrop(&offered.data, DROPEFFECT_MOVE)) << c.name;
        recorder.action = nullptr;
        EXPECT_EQ(1, focusNotes) << c.name;
        EXPECT_TRUE(focusedInPlace) << c.name << ": the owner was told before the item was in place";
        ASSERT_EQ(c.itemsAfter, details->GetItemCount()) << c.name;
        EXPECT_STREQ(L"Create partition", details->GetAt(2)->GetCaption().GetString()) << c.name;
        EXPECT_EQ(details->GetAt(2), panel->GetFocusedItem()) << c.name;
        EXPECT_EQ(1, recorder.Count(TKPTPN_ITEMDROP)) << c.name;
    }
}

// A panel whose storage outlives it: once deleted, every word of it points at a zeroed block (so
// that reads through it find nothing) and its window handle is the sentinel's (so that window
// calls on it land there). Writes to the freed panel change the pattern.
class MarkedPanel : public CTKPTaskPanel {
public:
    static void* operator new(size_t size)
    {
        s_block = ::operator new(size);
        s_size = size;
        return s_block;
    }
    static void operator delete(void* block, size_t size)
    {
        void** words = static_cast<void**>(block);
        for (size_t i = 0; i < size / sizeof(void*); ++i)
            words[i] = s_zeros;
        words[s_hwndWord] = s_sentinel;
    }
    // Where the window handle lies in the block, and the window that stands in for it.
    static void Watch(MarkedPanel* panel, HWND sentinel)
    {
        s_hwndWord = static_cast<size_t>(reinterpret_cast<BYTE*>(&panel->m_hWnd) - static_cast<BYTE*>(s_block))
            / sizeof(void*);
        s_sentinel = sentinel;
    }
    static bool FreedPanelUntouched()
    {
        void* const* words = static_cast<void* const*>(s_block);
        for (size_t i = 0; i < s_size / sizeof(void*); ++i) {
            if (words[i] != (i == s_hwndWord ? static_cast<void*>(s_sentinel) : static_cast<void*>(s_zeros)))
                return false;
        }
        for (size_t i = 0; i < sizeof(s_zeros); ++i) {
            if (s_zeros[i] != 0)
                return false;
        }
        return true;
    }
    static void ReleaseBlock()
    {
        ::operator delete(s_block);
        s_block = nullptr;
    }

private:
    static inline void* s_block = nullptr;
    static inline size_t s_size = 0;
    static inline size_t s_hwndWord = 0;
    static inline HWND s_sentinel = nullptr;
    alignas(void*) static inline BYTE s_zeros[4096] = {};
};

// A visible window that runs an action when it gets kRunAction; it also stands in for the
// window handle of a freed panel.
class ActionWindow : public CWnd {
public:
    static constexpr UINT kRunAction = WM_APP + 17;
    ActionWindow()
    {
        CreateEx(0, AfxRegisterWndClass(0), L"action", WS_POPUP | WS_VISIBLE, 400, 10, 20, 20, nullptr, nullptr);
        ValidateRect(nullptr);
    }
    ~ActionWindow() override { DestroyWindow(); }
    std::function<void()> action;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kRunAction && action) {
            action();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The group-drag and scroll-button loops, each started from a fresh panel.
class NestedLoopFixture : public PanelFixture {
protected:
    void TearDown() override
    {
        PanelFixture::TearDown();
        if (m_marked)
            MarkedPanel::ReleaseBlock();
    }

    void NewPanel(bool marked)
    {
        panel.reset();
        CTKPTaskPanel* fresh = marked ? new MarkedPanel() : new CTKPTaskPanel();
        panel.reset(fresh);
        ASSERT_TRUE(panel->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, kWidth, kHeight), host.get(), 1));
        panel->SetOwner(&recorder);
        if (marked) {
            MarkedPanel::Watch(static_cast<MarkedPanel*>(fresh), sentinel.m_hWnd);
            m_marked = true;
        }
        testsupport::PumpMessages();
    }

    // Pressed on the first group's caption; the next move past the threshold starts the loop.
    void PrepareGroupDrag()
    {
        FillPanel();
        panel->AllowDrag(tkpDragInherit);
        m_press = Centre(tasks);
        Send(WM_MOUSEMOVE, 0, m_press);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, m_press);
    }
    void RunGroupDrag() { Send(WM_MOUSEMOVE, MK_LBUTTON, m_press + CPoint(0, CTKPTaskPanel::kDragThreshold + 2)); }

    // A toolbox panel whose open group scrolls; a press on the down button starts the loop.
    void PrepareScrollButton()
    {
        panel->SetAnimation(tkpAnimationOff);
        panel->SetBehaviour(tkpBehaviourToolbox);
        panel->SetTheme(tkpThemeToolbox);
        CTKPTaskPanelGroup* first = panel->AddPanelGroup(kIdTasks);
        for (int i = 0; i < 40; ++i)
            first->AddLinkItem(kIdDelete);
        panel->AddPanelGroup(kIdDetails);
        first->SetExpanded(TRUE);
        ASSERT_TRUE(panel->GetScrollButton(FALSE)->bEnabled);
        m_press = panel->GetScrollButton(FALSE)->rcButton.CenterPoint();
    }
    void RunScrollButton() { Send(WM_LBUTTONDOWN, MK_LBUTTON, m_press); }

    struct Loop {
        const char* name;
        void (NestedLoopFixture::*prepare)();
        void (NestedLoopFixture::*run)();
    };
    static std::vector<Loop> Loops()
    {
        return {
            {"group drag", &NestedLoopFixture::PrepareGroupDrag, &NestedLoopFixture::RunGroupDrag},
            {"scroll button", &NestedLoopFixture::PrepareScrollButton, &NestedLoopFixture::RunScrollButton},
        };
    }

    ActionWindow sentinel;
    CPoint m_press;
    bool m_marked = false;
};

// The quit is for the thread's own loop: a nested loop ends on it and leaves it in the queue.
TEST_F(NestedLoopFixture, QuitEndsTheLoopAndStaysQueued)
{
    const int kExitCode = 41;
    for (const Loop& loop : Loops()) {
        NewPanel(false);
        (this->*loop.prepare)();
        ::PostQuitMessage(kExitCode);
        (this->*loop.run)();
        MSG quit = {};
        const BOOL queued = ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_TRUE(queued) << loop.name;
        EXPECT_EQ(static_cast<WPARAM>(queued ? kExitCode : 0), quit.wParam) << loop.name;
        EXPECT_NE(panel->m_hWnd, ::GetCapture()) << loop.name;
        EXPECT_EQ(nullptr, panel->GetDragSource()) << loop.name;
        EXPECT_FALSE(panel->GetScrollButton(FALSE)->bPressed) << loop.name;
    }
}

// A message dispatched inside the loop deletes the panel: the loop ends and touches nothing of
// the freed panel (no write to it, no call on its window handle).
TEST_F(NestedLoopFixture, PanelDeletedInsideTheLoopIsLeftAlone)
{
    for (const Loop& loop : Loops()) {
        NewPanel(true);
        (this->*loop.prepare)();
        ::SetTimer(sentinel.m_hWnd, CTKPTaskPanel::kScrollTimer, 3600 * 1000, nullptr);
        sentinel.ValidateRect(nullptr);
        sentinel.action = [this] { delete panel.release(); };
        sentinel.PostMessage(ActionWindow::kRunAction);
        (this->*loop.run)();
        sentinel.action = nullptr;
        ASSERT_EQ(nullptr, panel.get()) << loop.name << ": the loop ended before the message came";
        EXPECT_TRUE(MarkedPanel::FreedPanelUntouched()) << loop.name;
        EXPECT_FALSE(::GetUpdateRect(sentinel.m_hWnd, nullptr, FALSE)) << loop.name;
        EXPECT_TRUE(::KillTimer(sentinel.m_hWnd, CTKPTaskPanel::kScrollTimer)) << loop.name;
        MarkedPanel::ReleaseBlock();
        m_marked = false;
    }
}

// An item's drag runs the system's drag loop; a message it dispatches deletes the panel: the drag
// ends and touches nothing of the freed panel (no write to it, no call on its window handle).
TEST_F(NestedLoopFixture, PanelDeletedInsideTheSystemDragLoopOfAnItemIsLeftAlone)
{
    NewPanel(true);
    FillPanel();
    panel->AllowDrag(tkpDragMoveWithinGroup);
    tasks->SetExpanded(TRUE);
    panel->RepositionPanel(FALSE);
    testsupport::PumpMessages();
    const CPoint press = Centre(link1);
    Send(WM_MOUSEMOVE, 0, press);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, press);
    sentinel.ValidateRect(nullptr);
    sentinel.action = [this] { delete panel.release(); };
    sentinel.PostMessage(ActionWindow::kRunAction);
    Send(WM_MOUSEMOVE, MK_LBUTTON, press + CPoint(0, CTKPTaskPanel::kDragThreshold + 2));
    sentinel.action = nullptr;
    ASSERT_EQ(nullptr, panel.get()) << "the drag ended before the message came";
    EXPECT_TRUE(MarkedPanel::FreedPanelUntouched());
    EXPECT_FALSE(::GetUpdateRect(sentinel.m_hWnd, nullptr, FALSE));
    MarkedPanel::ReleaseBlock();
    m_marked = false;
}

TEST_F(DragDropFixture, WmGetObjectAnswersTheAccessibleObject)
{
    FillPanel();
    EXPECT_NE(0, panel->SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)));
}

} // namespace
