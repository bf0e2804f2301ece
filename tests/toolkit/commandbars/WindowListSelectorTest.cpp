/*
 * Tests the command-bar controls that generate their own entries: the MDI window list, the
 * recent-file list and the grid selector, plus where such controls may be dropped while
 * customising. MdiFrame builds a real frame with an MDI client and titled children, and WindowMenu
 * or RecentFileMenu builds a windowless popup bar with a placeholder control. Calling
 * OnCalcDynamicSize on the placeholder, as opening the menu does, inserts the entries after it and
 * hides it. The selector tests cover its static geometry helpers, its mouse handling, and the
 * bounds checked when its sizes are loaded from an archive.
 */
#include <gtest/gtest.h>
#include "CTKPCommandBar.h"
#include "CTKPControlSelector.h"
#include "CTKPControlRecentFileList.h"
#include "CTKPControlToolbars.h"
#include "CTKPControlWindowList.h"
#include "CTKPRecentFileSource.h"
#include "CTKPControls.h"
#include "CTKPPropExchangeArchive.h"
#include "MessagePump.h"

#include <vector>

namespace {

// MDI children must pass their unhandled messages to DefMDIChildProcW rather than DefWindowProcW,
// or the MDI client cannot size, activate or close them.
LRESULT CALLBACK ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefMDIChildProcW(hwnd, message, wParam, lParam);
}

// A frame window with an MDI client and `count` children "Doc 1", "Doc 2", ...; the third one
// is active.
class MdiFrame {
public:
    explicit MdiFrame(int count)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &ChildProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        // The class is registered again for every frame; once it exists the call fails and the
        // existing class keeps being used.
        wc.lpszClassName = L"WindowListTestChild";
        ::RegisterClassW(&wc);
        // A plain STATIC top-level window is enough to host the MDI client; the frame needs no
        // behaviour of its own.
        frame = ::CreateWindowExW(0, L"STATIC", L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                                  nullptr, nullptr);
        ::ShowWindow(frame, SW_SHOWNA);
        // No window menu is given, and the client numbers its children from kDefaultFirstChildId,
        // which is the id the test later expects on the first list entry.
        CLIENTCREATESTRUCT create = {nullptr, CTKPControlWindowList::kDefaultFirstChildId};
        client = ::CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600, 400,
                                   frame, nullptr, nullptr, &create);
        for (int i = 0; i < count; ++i) {
            CString title;
            title.Format(L"Doc %d", i + 1);
            // Fields in order: class, title, owner, x, y, width, height, style, extra data.
            // WS_VISIBLE matters because the list leaves hidden children out.
            MDICREATESTRUCTW child = {L"WindowListTestChild", title, nullptr, 0, 0, 200, 150, WS_VISIBLE, 0};
            children.push_back(reinterpret_cast<HWND>(::SendMessageW(client, WM_MDICREATE, 0,
                                                                     reinterpret_cast<LPARAM>(&child))));
        }
        // Activating children[2] ("Doc 3") makes index 2 the entry the test expects to be checked.
        if (count >= 3)
            ::SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(children[2]), 0);
    }
    ~MdiFrame()
    {
        ::DestroyWindow(frame);
        // Pumps so the messages sent while the windows are destroyed are handled before the next
        // test starts.
        testsupport::PumpMessages();
    }
    MdiFrame(const MdiFrame&) = delete;
    MdiFrame& operator=(const MdiFrame&) = delete;

    HWND frame = nullptr;
    HWND client = nullptr;
    std::vector<HWND> children;
};

// A windowless menu whose site is the frame, holding "Close All" and the window list.
class WindowMenu {
public:
    explicit WindowMenu(HWND site)
    {
        bar = new CTKPCommandBar();
        bar->SetType(CTKPCommandBar::kTypePopup);
        // The bar has no window of its own, so the frame given here is the site under which the
        // MDI client is found.
        bar->SetSiteOverride(site);
        bar->GetControls()->Add(tkpControlButton, 100, L"Close All");
        // Added as a plain button with the window-list id; the test requires Add to have produced
        // a CTKPControlWindowList for that id.
        list = bar->GetControls()->Add(tkpControlButton, CTKPControls::kIdWindowList, L"Windows");
    }
    ~WindowMenu() { bar->InternalRelease(); }
    WindowMenu(const WindowMenu&) = delete;
    WindowMenu& operator=(const WindowMenu&) = delete;

    // Captions in control order and in raw form, so the "&" mnemonic markers stay in the strings.
    std::vector<CString> Captions() const
    {
        std::vector<CString> captions;
        for (int i = 0; i < bar->GetControlCount(); ++i)
            captions.push_back(bar->GetControlAt(i)->GetCaptionRaw());
        return captions;
    }

    CTKPCommandBar* bar = nullptr;
    CTKPControl* list = nullptr;
};

TEST(WindowListTest, ElevenChildrenListNineNumberedWithTheActiveOneChecked)
{
    MdiFrame mdi(11);
    WindowMenu menu(mdi.frame);
    ASSERT_TRUE(menu.list->IsKindOf(RUNTIME_CLASS(CTKPControlWindowList)));
    menu.list->OnCalcDynamicSize(0);
    menu.list->OnCalcDynamicSize(0);   // opening again replaces the entries
    // 2 is "Close All" plus the hidden placeholder. Only 9 entries are made for 11 children, so
    // "Doc 10" and "Doc 11" get none.
    ASSERT_EQ(2 + 9, menu.bar->GetControlCount());
    EXPECT_FALSE(menu.list->IsVisible());
    const std::vector<CString> captions = menu.Captions();
    EXPECT_EQ(CString(L"&1 Doc 1"), captions[2]);
    EXPECT_EQ(CString(L"&9 Doc 9"), captions[10]);
    for (int i = 0; i < 9; ++i) {
        CTKPControl* entry = menu.bar->GetControlAt(2 + i);
        EXPECT_EQ(static_cast<int>(CTKPControlWindowList::kDefaultFirstChildId) + i, entry->GetID());
        // Entry 2 is "Doc 3", the child activated in MdiFrame's constructor.
        EXPECT_EQ(i == 2 ? 1 : 0, entry->GetChecked()) << i;
        // Only the first entry starts a group, which separates the list from the controls above
        // it.
        EXPECT_EQ(i == 0, entry->GetBeginGroup() != FALSE) << i;
        EXPECT_EQ(static_cast<int>(CTKPControlWindowList::kActivateWindowString), entry->GetHelpId());
    }
    // A hidden child is left out and the numbers stay consecutive.
    ::ShowWindow(mdi.children[0], SW_HIDE);
    menu.list->OnCalcDynamicSize(0);
    // With "Doc 1" hidden, "Doc 2" moves up to number 1 in slot 2.
    EXPECT_EQ(CString(L"&1 Doc 2"), menu.Captions()[2]);
}

TEST(WindowListTest, WithoutAnMdiClientTheListStaysItself)
{
    HWND plain = ::CreateWindowExW(0, L"STATIC", L"plain", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                   nullptr, nullptr);
    WindowMenu menu(plain);
    menu.list->OnCalcDynamicSize(0);
    // Without an MDI client no entries are inserted, so the placeholder stays as the visible
    // second control.
    EXPECT_EQ(2, menu.bar->GetControlCount());
    EXPECT_TRUE(menu.list->IsVisible());
    ::DestroyWindow(plain);
}

TEST(WindowListTest, FirstChildIdFollowsTheActiveChildsNumbering)
{
    // Each row pairs an active child id with the expected first id, given the default 0xFF00. An
    // active id from 0 to 46 above the base 1 or 0x8000 yields that base (0x802E is 46 above
    // 0x8000). At 47 above (0x802F, 47), at 0, or inside the default's own range (0xFF03), the
    // result is the default.
    const struct { int activeId; UINT first; } cases[] = {
        {0xFF03, 0xFF00}, {0x8000, 0x8000}, {0x802E, 0x8000}, {0x802F, 0xFF00},
        {1, 1}, {46, 1}, {47, 0xFF00}, {0, 0xFF00},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.first, CTKPControlWindowList::FirstChildIdFor(c.activeId, 0xFF00)) << c.activeId;
}

TEST(SelectorTest, ExtentAndGrowthFollowThePointer)
{
    // Cells of 28 by 28 pixels, a 5-by-4 grid (140 by 112 pixels), and at most 12 by 12 cells
    // after growing.
    const CSize cell(28, 28), grid(5, 4), maximum(12, 12);
    // The expected extents round each offset up to whole cells and clamp the result to the grid.
    // So (29, 57) covers 2 by 3 cells, (28, 28) exactly one cell, (500, 500) the full 5 by 4, and
    // a negative x covers no column.
    const struct { CPoint offset; CSize extent; } extents[] = {
        {CPoint(0, 0), CSize(0, 0)},     {CPoint(1, 1), CSize(1, 1)},     {CPoint(28, 28), CSize(1, 1)},
        {CPoint(29, 57), CSize(2, 3)},   {CPoint(500, 500), CSize(5, 4)}, {CPoint(-5, 10), CSize(0, 1)},
    };
    for (const auto& e : extents)
        EXPECT_EQ(e.extent, CTKPControlSelector::ExtentAt(e.offset, cell, grid)) << e.offset.x << "," << e.offset.y;
    // The expected sizes fit offset / cell + 1 on each axis, never below the current grid and
    // never above the maximum. For (200, 200) that is 200 / 28 + 1 = 8 both ways; for (140, 50),
    // 140 / 28 + 1 = 6 columns while the rows stay at 4.
    const struct { CPoint offset; CSize grown; } growths[] = {
        {CPoint(100, 100), CSize(5, 4)},   // inside: unchanged
        {CPoint(140, 50), CSize(6, 4)},    // just past the right edge
        {CPoint(200, 200), CSize(8, 8)},
        {CPoint(5000, 5000), CSize(12, 12)},
    };
    for (const auto& g : growths)
        EXPECT_EQ(g.grown, CTKPControlSelector::GrownGrid(g.offset, cell, grid, maximum)) << g.offset.x;
}

TEST(SelectorTest, ClickChoosesTheSelectionAndOpeningResetsTheGrid)
{
    CTKPControlSelector selector;
    // A 140-by-112 rectangle is exactly the 5-by-4 grid of 28-pixel cells, which GetSize reports
    // back.
    selector.SetRect(CRect(10, 10, 150, 122));
    EXPECT_EQ(CSize(140, 112), selector.GetSize(nullptr));
    // A click before any mouse move has no selection to choose.
    selector.OnLButtonUp(CPoint(12, 12));
    EXPECT_EQ(CSize(0, 0), selector.GetChosenExtent()) << "nothing selected, nothing chosen";
    // The offset (60, 30) inside the control rounds up to 3 columns (60 / 28) and 2 rows (30 /
    // 28).
    selector.OnMouseMove(CPoint(10 + 60, 10 + 30));
    EXPECT_EQ(CSize(3, 2), selector.GetSelectedExtent());
    selector.OnLButtonUp(CPoint(10 + 60, 10 + 30));
    EXPECT_EQ(CSize(3, 2), selector.GetChosenExtent());
    // Opening the control again clears the selection and puts the grid back to its initial 5 by 4.
    selector.OnCalcDynamicSize(0);
    EXPECT_EQ(CSize(0, 0), selector.GetSelectedExtent());
    EXPECT_EQ(CSize(5, 4), selector.GetGridSize());
}

// Stored grid sizes size the control and its drawing: only plausible ones load.
TEST(SelectorTest, StoredGridSizesAreBounded)
{
    // Each case stores a selector with these sizes and loads it into a new one; `loads` says
    // whether the load should finish without a CArchiveException.
    const struct { const char* name; CSize count, maximum, cell; bool loads; } cases[] = {
        {"defaults", {5, 4}, {12, 12}, {28, 28}, true},
        {"huge grid", {100000, 4}, {12, 12}, {28, 28}, false},
        {"negative maximum", {5, 4}, {-1, 12}, {28, 28}, false},
        {"zero cell", {5, 4}, {12, 12}, {0, 28}, false},
        {"huge cell", {5, 4}, {12, 12}, {28, 100000}, false},
    };
    for (const auto& c : cases) {
        // The memory file carries the stored bytes from the storing archive to the loading one.
        CMemFile file;
        {
            CTKPControlSelector stored;
            stored.SetInitialSize(c.count);
            stored.SetMaxSize(c.maximum);
            stored.SetCellSize(c.cell);
            // This archive is destroyed at the end of the inner block, which flushes its buffer
            // into the file before the file is rewound and read.
            CArchive archive(&file, CArchive::store);
            CTKPPropExchangeArchive exchange(archive);
            stored.ExchangeProperties(&exchange);
        }
        file.SeekToBegin();
        CArchive archive(&file, CArchive::load);
        CTKPPropExchangeArchive exchange(archive);
        CTKPControlSelector loaded;
        bool threw = false;
        try {
            loaded.ExchangeProperties(&exchange);
        } catch (CArchiveException* e) {
            threw = true;
            e->Delete();
        }
        EXPECT_EQ(c.loads, !threw) << c.name;
        // The grid is only compared when the load succeeded, since a rejected object has no loaded
        // size to check.
        if (c.loads)
            EXPECT_EQ(c.count, loaded.GetGridSize()) << c.name;
    }
}


// A recent-file list of four slots with the given names (empty: unused slot).
class FakeRecentFiles : public CTKPRecentFileSource {
public:
    // One name per slot; an empty name marks an unused slot.
    explicit FakeRecentFiles(std::vector<CString> names) : m_names(std::move(names)) {}
    int GetSize() const override { return static_cast<int>(m_names.size()); }
    // Returns FALSE for an unused slot and records the folder it was asked with, so the test can
    // check that folder.
    BOOL GetDisplayName(int index, CString& name, const CString& folder) const override
    {
        // The member is mutable because GetDisplayName is const.
        lastFolder = folder;
        name = m_names[static_cast<size_t>(index)];
        return !name.IsEmpty();
    }
    mutable CString lastFolder;

private:
    std::vector<CString> m_names;
};

class RecentFileMenu {
public:
    RecentFileMenu()
    {
        bar = new CTKPCommandBar();
        bar->SetType(CTKPCommandBar::kTypePopup);
        bar->GetControls()->Add(tkpControlButton, 57601, L"&Open...");
        list = bar->GetControls()->Add(tkpControlButton, CTKPControls::kIdRecentFileList, L"Recent File");
        bar->GetControls()->Add(tkpControlButton, 57665, L"E&xit");
    }
    ~RecentFileMenu() { bar->InternalRelease(); }
    RecentFileMenu(const RecentFileMenu&) = delete;
    RecentFileMenu& operator=(const RecentFileMenu&) = delete;

    CTKPCommandBar* bar = nullptr;
    CTKPControl* list = nullptr;
};

TEST(RecentFileListTest, ExpandsIntoNumberedEntriesAndReplacesThem)
{
    FakeRecentFiles files({L"a&b.txt", L"report.log", L"", L""});
    // Installs `files` as the recent-file source for as long as `installed` lives.
    CTKPRecentFileSource::Scoped installed(files);
    RecentFileMenu menu;
    ASSERT_TRUE(menu.list->IsKindOf(RUNTIME_CLASS(CTKPControlRecentFileList)));
    menu.list->OnCalcDynamicSize(0);
    menu.list->OnCalcDynamicSize(0);
    // The three original controls plus two entries for the two named files; the empty slots add
    // nothing.
    ASSERT_EQ(5, menu.bar->GetControlCount());
    EXPECT_FALSE(menu.list->IsVisible());
    CTKPControl* first = menu.bar->GetControlAt(2);
    EXPECT_EQ(+CTKPControlRecentFileList::kFirstFileCommand, first->GetID());
    // The "&" in the file name is doubled so it shows as a letter, while "&1" is the entry's
    // mnemonic.
    EXPECT_EQ(CString(L"&1 a&&b.txt"), first->GetCaptionRaw());
    EXPECT_TRUE(first->GetBeginGroup());
    // Entries take consecutive command ids counted from kFirstFileCommand.
    EXPECT_EQ(CTKPControlRecentFileList::kFirstFileCommand + 1, menu.bar->GetControlAt(3)->GetID());
    EXPECT_EQ(57665, menu.bar->GetControlAt(4)->GetID());
    EXPECT_EQ(L'\\', files.lastFolder.Right(1)[0]) << "names are made relative to the current folder";
}

TEST(RecentFileListTest, EmptyListShowsItsOwnCaptionDisabled)
{
    FakeRecentFiles files({L"", L"", L"", L""});
    CTKPRecentFileSource::Scoped installed(files);
    RecentFileMenu menu;
    menu.list->OnCalcDynamicSize(0);
    // With every slot empty no entries are inserted; the placeholder stays visible but disabled.
    EXPECT_EQ(3, menu.bar->GetControlCount());
    EXPECT_TRUE(menu.list->IsVisible());
    EXPECT_FALSE(menu.list->GetEnabled());
}


// While customising, the generated-list controls may be dropped on menus only.
TEST(SpecialListsTest, ListsDropOnlyOnMenus)
{
    CTKPCommandBar menu, toolbar;
    menu.SetType(CTKPCommandBar::kTypePopup);
    toolbar.SetType(CTKPCommandBar::kTypeNormal);
    CTKPControlWindowList windows;
    CTKPControlRecentFileList files;
    CTKPControlToolbars toolbars;
    CTKPControl* lists[] = {&windows, &files, &toolbars};
    for (CTKPControl* list : lists) {
        // The same `effect` variable carries MOVE into the toolbar check, so the refusal must
        // itself set it to NONE.
        DROPEFFECT effect = DROPEFFECT_MOVE;
        EXPECT_TRUE(list->IsCustomizeDragOverAvail(&menu, CPoint(1, 1), effect));
        EXPECT_EQ(static_cast<DROPEFFECT>(DROPEFFECT_MOVE), effect);
        EXPECT_FALSE(list->IsCustomizeDragOverAvail(&toolbar, CPoint(1, 1), effect));
        EXPECT_EQ(static_cast<DROPEFFECT>(DROPEFFECT_NONE), effect);
    }
}

}  // namespace
