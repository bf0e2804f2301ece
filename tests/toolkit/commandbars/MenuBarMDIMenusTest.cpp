/*
 * Tests a menu bar that keeps a separate control set for each kind of MDI document, and the system
 * menu it shows for a maximised child. The MDIMenusTest fixture loads menu 128 from a resource
 * library into a windowless bar and builds a second menu in code for document kind 300. SwitchTo
 * passes the bar one menu or the other, as the frame does when the active document changes. The
 * tests check which set the bar shows, what its MDI menu map holds, when the bar counts as
 * customised, and what the state archive saves and loads back. SysMenuTest builds a real MDI frame
 * with one maximised child to check the system-menu popup and the buttons.
 */
#include <gtest/gtest.h>
#include "CTKPCommandBarList.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBarsStateArchive.h"
#include "CTKPControls.h"
#include "CTKPMenuBar.h"
#include "CTKPMenuBarMDIMenuInfo.h"
#include "CTKPMenuBarMDIMenus.h"
#include "CTKPPopupBar.h"
#include "CTKPPropExchangeArchive.h"
#include "MessagePump.h"
#include "ModelFixtures.h"

#include <vector>

namespace {

// Menu keys: the default frame menu's resource id, and a document kind whose menu comes from
// m_diskMenu.
const UINT kDefaultMenu = 128;
const UINT kDiskDocument = 300;

// A windowless menu bar loaded from menu 128 of the resource library.
class MDIMenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_resources = ::LoadLibraryW(L"quonrs.dll");
        ASSERT_NE(nullptr, m_resources);
        // The resource handle is swapped only around LoadMenuBar and restored before the
        // assertion, because ASSERT_TRUE leaves SetUp at once and would otherwise leave the global
        // handle pointing at the library.
        HINSTANCE previous = AfxGetResourceHandle();
        AfxSetResourceHandle(m_resources);
        m_bar = new CTKPMenuBar();
        m_bar->SetCommandBars(&m_bars);
        const BOOL loaded = m_bar->LoadMenuBar(kDefaultMenu);
        AfxSetResourceHandle(previous);
        ASSERT_TRUE(loaded);
        // The control count of the default set; later tests compare against it after switching or
        // resetting.
        m_defaultCount = m_bar->GetControlCount();
        // Two top-level items, the "&Disk" popup and "&Scan", so the bar shows exactly 2 controls
        // for this document kind.
        m_diskMenu = ::CreateMenu();
        HMENU sub = ::CreatePopupMenu();
        ::AppendMenuW(sub, MF_STRING, 501, L"&Check");
        ::AppendMenuW(m_diskMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&Disk");
        ::AppendMenuW(m_diskMenu, MF_STRING, 502, L"&Scan");
    }
    void TearDown() override
    {
        // A test that has already released the bar sets m_bar to null so it is not released twice.
        if (m_bar != nullptr)
            m_bar->InternalRelease();
        ::DestroyMenu(m_diskMenu);
        ::FreeLibrary(m_resources);
    }
    void SwitchTo(UINT key)
    {
        CMenu menu;
        // The CMenu only wraps the HMENU for the call; Detach stops its destructor from destroying
        // a menu that the fixture or the bar still owns.
        menu.Attach(key == kDiskDocument ? m_diskMenu : m_bar->GetFrameMenu());
        // Only the document kind gets a menu object, and switching back to the default key passes
        // nullptr.
        m_bar->SwitchMDIMenu(key, key == kDiskDocument ? &menu : nullptr);
        menu.Detach();
    }
    // The raw caption keeps the ampersand, so the tests compare with "&Disk".
    CString FirstCaption() const { return m_bar->GetControlAt(0)->GetCaptionRaw(); }

    ModelCommandBars m_bars;
    HMODULE m_resources = nullptr;
    CTKPMenuBar* m_bar = nullptr;
    HMENU m_diskMenu = nullptr;
    int m_defaultCount = 0;
};

// With customisation available each document kind keeps its own set: switching away and back
// shows the same set again, with the user's changes.
TEST_F(MDIMenusTest, EachDocumentKindKeepsItsOwnMenuSet)
{
    // Separate sets per document kind are kept only while customisation is available; the next
    // test shows the bar without it.
    m_bars.SetCustomizeAvail(TRUE);
    CTKPControls* defaults = m_bar->GetControls();
    SwitchTo(kDiskDocument);
    EXPECT_EQ(kDiskDocument, m_bar->GetCurrentMenuKey());
    ASSERT_EQ(2, m_bar->GetControlCount());
    EXPECT_EQ(CString(L"&Disk"), FirstCaption());
    EXPECT_NE(nullptr, m_bar->GetMDIMenus()->Lookup(kDefaultMenu)) << "the default set is kept aside";
    // Only the disk set gets the extra control, which is why it later shows 3 controls while the
    // default set keeps its original count.
    m_bar->GetControls()->Add(tkpControlButton, 503, L"&Mine");
    CTKPControls* disk = m_bar->GetControls();

    SwitchTo(kDefaultMenu);
    EXPECT_EQ(defaults, m_bar->GetControls());
    EXPECT_EQ(m_defaultCount, m_bar->GetControlCount());
    EXPECT_EQ(nullptr, m_bar->GetMDIMenus()->Lookup(kDefaultMenu)) << "the default set lives in the bar";

    SwitchTo(kDiskDocument);
    EXPECT_EQ(disk, m_bar->GetControls());
    EXPECT_EQ(3, m_bar->GetControlCount());
    // Switching to the shown key changes nothing.
    SwitchTo(kDiskDocument);
    EXPECT_EQ(disk, m_bar->GetControls());
}

TEST_F(MDIMenusTest, WithoutCustomisationTheMenuIsLoadedIntoTheBar)
{
    CTKPControls* defaults = m_bar->GetControls();
    SwitchTo(kDiskDocument);
    EXPECT_EQ(defaults, m_bar->GetControls());
    EXPECT_EQ(CString(L"&Disk"), FirstCaption());
    // Without customisation the disk menu is loaded into the same controls object and no set is
    // stored aside.
    EXPECT_TRUE(m_bar->GetMDIMenus()->IsEmpty());
}

// A menu bar counts as customised when its own set or the set of any other document kind was
// changed.
TEST_F(MDIMenusTest, ChangedSetOfAnotherKindMakesTheBarCustomised)
{
    m_bars.SetCustomizeAvail(TRUE);
    EXPECT_FALSE(m_bar->IsCustomized());
    SwitchTo(kDiskDocument);
    SwitchTo(kDefaultMenu);
    EXPECT_FALSE(m_bar->IsCustomized()) << "a set loaded from its menu is not a change";
    // The disk set stored in the map is changed without being shown, and that alone makes the bar
    // customised.
    m_bar->GetMDIMenus()->Lookup(kDiskDocument)->GetControls()->Add(tkpControlButton, 503, L"&Mine");
    EXPECT_TRUE(m_bar->IsCustomized());
}

// While a document kind's set is shown, the comparison first brings back the default set, so a
// change to the default set counts and the sets are stored under their own keys; the shown set
// comes back afterwards.
TEST_F(MDIMenusTest, ComparisonWithADocumentSetShownUsesTheDefaultSet)
{
    m_bars.SetCustomizeAvail(TRUE);
    CTKPControls* defaults = m_bar->GetControls();
    SwitchTo(kDiskDocument);
    CTKPControls* disk = m_bar->GetControls();
    EXPECT_FALSE(m_bar->IsCustomized());
    // Asking IsCustomized has left the default set on show, with IsShowingDefaultForSave set,
    // until RestoreFrameMenu puts the document's set back.
    EXPECT_EQ(kDefaultMenu, m_bar->GetCurrentMenuKey()) << "the default set is shown for the comparison";
    EXPECT_EQ(defaults, m_bar->GetControls());
    EXPECT_TRUE(m_bar->IsShowingDefaultForSave());
    m_bar->RestoreFrameMenu();
    EXPECT_EQ(kDiskDocument, m_bar->GetCurrentMenuKey());
    EXPECT_EQ(disk, m_bar->GetControls());
    EXPECT_FALSE(m_bar->IsShowingDefaultForSave());

    // A change of the default set while the document's set is shown.
    m_bar->GetMDIMenus()->Lookup(kDefaultMenu)->GetControls()->Add(tkpControlButton, 503, L"&Mine");
    EXPECT_TRUE(m_bar->IsCustomized());
    // Stored now, the default set is the bar's own and the document's set is stored by its key.
    CMemFile file;
    {
        // The archive lives in its own block so it is closed and flushed into the memory file
        // before the file is rewound and read.
        CArchive archive(&file, CArchive::store);
        CTKPPropExchangeArchive exchange(archive);
        exchange.ExchangeSchema();
        CTKPCommandBarsStateArchive::SaveBarList(&exchange, std::vector<CTKPCommandBar*>{m_bar});
    }
    m_bar->RestoreFrameMenu();
    EXPECT_EQ(disk, m_bar->GetControls());
    // The disk set is changed only after saving, so the archive still holds it unchanged and the
    // loaded bar has no entry for it.
    disk->Add(tkpControlButton, 504, L"&Other");
    EXPECT_TRUE(m_bar->IsCustomized());
    m_bar->RestoreFrameMenu();
    file.SeekToBegin();
    CArchive archive(&file, CArchive::load);
    CTKPPropExchangeArchive exchange(archive);
    exchange.ExchangeSchema();
    CTKPCommandBarList bars;
    ASSERT_TRUE(CTKPCommandBarsStateArchive::LoadBarList(&exchange, bars, &m_bars));
    CTKPMenuBar* loaded = dynamic_cast<CTKPMenuBar*>(bars.GetAt(0));
    ASSERT_NE(nullptr, loaded);
    // The loaded bar's own controls are the default set plus the "&Mine" control added while the
    // disk set was shown.
    EXPECT_EQ(m_defaultCount + 1, loaded->GetControlCount()) << "the bar's own controls are the default set";
    EXPECT_EQ(nullptr, loaded->GetMDIMenus()->Lookup(kDiskDocument)) << "the unchanged document set is not stored";
}

// A copy of the menu bar shares the menu sets of the document kinds: a change made through one
// shows in the other, and each keeps its own reference.
TEST_F(MDIMenusTest, ACopySharesTheMenuSetsOfTheDocumentKinds)
{
    m_bars.SetCustomizeAvail(TRUE);
    SwitchTo(kDiskDocument);
    SwitchTo(kDefaultMenu);
    CTKPMenuBarMDIMenuInfo* disk = m_bar->GetMDIMenus()->Lookup(kDiskDocument);
    ASSERT_NE(nullptr, disk);
    // The copy holds the same map entry as the original, not a copy of the set.
    CTKPMenuBar* copy = static_cast<CTKPMenuBar*>(m_bar->Clone(TRUE));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(m_bar->GetMenuResourceId(), copy->GetMenuResourceId());
    ASSERT_EQ(1, copy->GetMDIMenus()->GetCount());
    EXPECT_EQ(disk, copy->GetMDIMenus()->Lookup(kDiskDocument));
    m_bar->InternalRelease();
    // Set to null so that TearDown does not release the bar a second time.
    m_bar = nullptr;
    // The set outlives the bar it came from.
    copy->GetMDIMenus()->Lookup(kDiskDocument)->GetControls()->Add(tkpControlButton, 503, L"&Mine");
    // The set is still usable through the copy after the original bar is released: 2 menu items
    // plus the added control.
    EXPECT_EQ(3, copy->GetMDIMenus()->Lookup(kDiskDocument)->GetControls()->GetCount());
    copy->InternalRelease();
}

// A menu bar without initial controls (a loaded state that had none) resets from its menu.
TEST_F(MDIMenusTest, ResetWithoutInitialControlsLoadsTheMenuAgain)
{
    // With no initial controls left, Reset has to rebuild the bar from the menu, so the resource
    // library is made current around the call.
    m_bar->GetControls()->ClearOriginalControls();
    m_bar->GetControls()->Remove(m_bar->GetControlAt(0));
    ASSERT_EQ(m_defaultCount - 1, m_bar->GetControlCount());
    HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(m_resources);
    EXPECT_TRUE(m_bar->Reset(FALSE));
    AfxSetResourceHandle(previous);
    EXPECT_EQ(m_defaultCount, m_bar->GetControlCount());
}

// Changed menu sets of other document kinds are saved with the menu bar ("MDIMenu%i" sections);
// the stored kinds are outside input and bounded.
TEST_F(MDIMenusTest, ChangedMenuSetsTravelWithTheMenuBar)
{
    // Key 300 is saved and loaded back, while a key beyond the 16-bit resource-id range makes the
    // whole load fail.
    const struct { const char* name; UINT key; bool loads; } cases[] = {
        {"document kind 300", kDiskDocument, true},
        {"kind beyond the resource ids", 0x10000, false},
    };
    for (const auto& c : cases) {
        m_bars.SetCustomizeAvail(TRUE);
        CTKPMenuBarMDIMenuInfo* info = new CTKPMenuBarMDIMenuInfo(&m_bars, c.key);
        info->GetControls()->Add(tkpControlButton, 501, L"&Check");
        // The set is put straight into the map so the save sees a changed set of another document
        // kind.
        m_bar->GetMDIMenus()->SetAt(c.key, info);
        CMemFile file;
        {
            CArchive archive(&file, CArchive::store);
            CTKPPropExchangeArchive exchange(archive);
            exchange.ExchangeSchema();
            CTKPCommandBarsStateArchive::SaveBarList(&exchange, std::vector<CTKPCommandBar*>{m_bar});
        }
        // The map is emptied after saving so that any set found after loading can only have come
        // from the archive.
        m_bar->GetMDIMenus()->RemoveAll();
        file.SeekToBegin();
        CArchive archive(&file, CArchive::load);
        CTKPPropExchangeArchive exchange(archive);
        exchange.ExchangeSchema();
        CTKPCommandBarList bars;
        ASSERT_EQ(c.loads, CTKPCommandBarsStateArchive::LoadBarList(&exchange, bars, &m_bars) != FALSE) << c.name;
        if (!c.loads)
            continue;
        CTKPMenuBar* loaded = dynamic_cast<CTKPMenuBar*>(bars.GetAt(0));
        ASSERT_NE(nullptr, loaded);
        CTKPMenuBarMDIMenuInfo* back = loaded->GetMDIMenus()->Lookup(c.key);
        ASSERT_NE(nullptr, back) << c.name;
        ASSERT_EQ(1, back->GetControls()->GetCount());
        EXPECT_EQ(501, back->GetControls()->GetControlAt(0)->GetID());
    }
}


LRESULT CALLBACK IconChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answers the bar's icon query with the handle stored in the window's "TestIcon" property;
    // with no property set it answers null, and FindChildIcon then looks further.
    if (message == CTKPMenuBar::CControlMDISysMenuPopup::kMsgQueryIcon)
        return reinterpret_cast<LRESULT>(::GetPropW(hwnd, L"TestIcon"));
    return ::DefMDIChildProcW(hwnd, message, wParam, lParam);
}

class MdiTestFrame : public CMDIFrameWnd {};

// An MDI frame whose only child is maximised, with a windowless menu bar hooked to it.
class SysMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &IconChildProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"SysMenuTestChild";
        ::RegisterClassW(&wc);
        m_frame = new MdiTestFrame();
        ASSERT_TRUE(m_frame->Create(nullptr, L"MDI frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        m_frame->ShowWindow(SW_SHOWNA);
        // No window menu is given, and 0xFF00 is passed as the first child id.
        CLIENTCREATESTRUCT create = {nullptr, 0xFF00};
        m_frame->m_hWndMDIClient = ::CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 600, 400,
                                                     m_frame->GetSafeHwnd(), nullptr, nullptr, &create);
        MDICREATESTRUCTW child = {L"SysMenuTestChild", L"Disk 0", nullptr, 0, 0, 200, 150,
                                  WS_VISIBLE | WS_MAXIMIZE | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0};
        m_child = reinterpret_cast<HWND>(::SendMessageW(m_frame->m_hWndMDIClient, WM_MDICREATE, 0,
                                                        reinterpret_cast<LPARAM>(&child)));
        ASSERT_NE(nullptr, m_child);
        m_bars.SetSite(m_frame);
        m_bar = new CTKPMenuBar();
        m_bar->SetCommandBars(&m_bars);
        // The bar is hooked only after the site is set to the frame, so it finds the frame's MDI
        // windows.
        m_bar->HookFrameWindows();
    }
    void TearDown() override
    {
        if (m_bar != nullptr)
            m_bar->InternalRelease();
        // The site is cleared before the frame is destroyed, and the pending destruction messages
        // are pumped before the next test.
        m_bars.SetSite(nullptr);
        ::DestroyWindow(m_frame->GetSafeHwnd());
        testsupport::PumpMessages();
    }
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (int i = 0; i < m_bar->GetControlCount(); ++i)
            ids.push_back(m_bar->GetControlAt(i)->GetID());
        return ids;
    }

    ModelCommandBars m_bars;
    MdiTestFrame* m_frame = nullptr;
    HWND m_child = nullptr;
    CTKPMenuBar* m_bar = nullptr;
};

TEST_F(SysMenuTest, MaximisedChildGetsItsSystemMenuFirstAndItsButtonsLast)
{
    m_bar->SetFlags(CTKPMenuBar::kFlagShowSysMenu);
    m_bar->UpdateMDIButtons();
    // With the system-menu flag set, the popup comes first and the three child buttons follow, in
    // the order of the listed ids.
    EXPECT_EQ((std::vector<int>{9154, 9153, 9152, 9151}), Ids());
    CTKPControl* sysMenu = m_bar->GetControlAt(0);
    CTKPCommandBar* popup = sysMenu->GetCommandBar();
    ASSERT_NE(nullptr, popup);
    CTKPControl* close = popup->GetControls()->FindControlById(SC_CLOSE);
    ASSERT_NE(nullptr, close);
    EXPECT_NE(nullptr, dynamic_cast<CTKPMenuBar::CControlMDISysMenuEntry*>(close));
    // The Close entry begins a group, so a separator is drawn before it.
    EXPECT_TRUE(close->GetBeginGroup()) << "a separator stands before Close";
    EXPECT_EQ(0xEF06u, CTKPMenuBar::CControlMDISysMenuPopup::DescriptionId(SC_CLOSE));
    // Restoring the child takes the system menu and the buttons away.
    ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_child), 0);
    m_bar->UpdateMDIButtons();
    // Once the child is restored, UpdateMDIButtons removes the popup and the buttons together.
    EXPECT_TRUE(Ids().empty());
}

TEST_F(SysMenuTest, SystemMenuIconIsShownOnlyWhenTheBarAsksForIt)
{
    m_bar->UpdateMDIButtons();
    // Without kFlagShowSysMenu only the three buttons are added.
    EXPECT_EQ((std::vector<int>{9153, 9152, 9151}), Ids());
}

TEST_F(SysMenuTest, ChildIconComesFromItsAnswerFirst)
{
    HICON own = ::LoadIconW(nullptr, IDI_QUESTION);
    ::SetPropW(m_child, L"TestIcon", own);
    // The icon the child returns for the query message wins over any other icon.
    EXPECT_EQ(own, CTKPMenuBar::CControlMDISysMenuPopup::FindChildIcon(m_child));
    ::RemovePropW(m_child, L"TestIcon");
    HICON small = ::LoadIconW(nullptr, IDI_WARNING);
    ::SendMessageW(m_child, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    // With no answer to the query, the child's small icon set through WM_SETICON is used.
    EXPECT_EQ(small, CTKPMenuBar::CControlMDISysMenuPopup::FindChildIcon(m_child));
    // For a null window the stock IDI_WINLOGO icon is returned.
    EXPECT_EQ(::LoadIconW(nullptr, IDI_WINLOGO), CTKPMenuBar::CControlMDISysMenuPopup::FindChildIcon(nullptr));
}

}  // namespace
