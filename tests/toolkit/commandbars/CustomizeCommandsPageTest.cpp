/*
 * Tests the Commands page of the customize sheet: how menu text becomes a category name, how a
 * menu fills the categories, and how commands are dragged onto a bar. Each fixture test builds a
 * menu bar with two popups that map to one category, one other popup and a plain item, and
 * destroys it afterwards. The page is filled before the sheet runs; a ModalScript then acts on the
 * live page while DoModal runs, and the results are checked once the sheet has closed.
 */
#include <gtest/gtest.h>
#include "BarsFrameFixture.h"
#include "CTKPControls.h"
#include "CTKPCustomizeCommandsPage.h"
#include "CTKPCustomizeSheet.h"
#include "FakePaintManager.h"
#include "CTKPMouseManager.h"
#include "CTKPPopupBar.h"
#include "MessagePump.h"
#include <vector>
#include "ModalScript.h"
#include "InputMessages.h"

namespace {

const UINT kNewMenuString = 9162;
const UINT kAllCommandsString = 9169;

// Each case is menu text and the category name the page should make from it: every ampersand
// marker is dropped, and the text is cut at a tab, but not when that tab is the first character
// left.
TEST(CustomizeCategoryNameTest, MarkersGoAndTheTextEndsAtATabThatIsNotFirst)
{
    const struct {
        const wchar_t* text;
        const wchar_t* name;
    } cases[] = {
        { L"&File\tAlt+F", L"File" },
        { L"&File", L"File" },
        { L"Save &As", L"Save As" },
        { L"\tTabbed", L"\tTabbed" },
        { L"&\tX", L"\tX" },     // the tab is the first character once the marker is gone
        { L"", L"" },
    };
    // The failing text is printed as narrow text so the case can be found in the output.
    for (const auto& c : cases)
        EXPECT_STREQ(c.name, CTKPCustomizeCommandsPage::CategoryNameFromMenuText(c.text).GetString()) << CStringA(c.text).GetString();
}

// A menu bar of two popups whose names differ only in case and markers, and a third.
HMENU MakeMenu()
{
    // The FILE popup is added last, so categories built from this bar end up as File with Open,
    // Close and Exit, and View with Refresh.
    HMENU bar = ::CreateMenu();
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, 101, L"&Open");
    ::AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(file, MF_STRING, 102, L"&Close");
    HMENU file2 = ::CreatePopupMenu();
    ::AppendMenuW(file2, MF_STRING, 103, L"E&xit");
    HMENU view = ::CreatePopupMenu();
    ::AppendMenuW(view, MF_STRING, 201, L"&Refresh");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File\tAlt+F");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"&View");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file2), L"FILE");
    ::AppendMenuW(bar, MF_STRING, 300, L"&Plain");   // not a popup: no category
    // The caller owns the bar; DestroyMenu on it also frees the three popups attached to it.
    return bar;
}

class CustomizeCommandsPageTest : public BarsFrameFixture {
protected:
    void SetUp() override
    {
        BarsFrameFixture::SetUp();
        // Built after the base SetUp so each test starts from a fresh, unchanged menu.
        m_menu = MakeMenu();
    }
    void TearDown() override
    {
        ::DestroyMenu(m_menu);
        BarsFrameFixture::TearDown();
    }
    HMENU m_menu = nullptr;
};

// Fills categories from the menu, then adds the all-commands, built-in and new-menu categories in
// turn, so each check depends on the categories made before it.
TEST_F(CustomizeCommandsPageTest, CategoriesComeFromMenusWithDuplicatesReusedAndAllCommandsCopiesEveryControl)
{
    CTKPCustomizeSheet sheet(m_frame->Bars());
    CTKPCustomizeCommandsPage& page = *sheet.GetCommandsPage();
    // A null menu gives false; the next check shows the real menu is still taken afterwards.
    EXPECT_FALSE(page.InsertCategoriesFromMenu(static_cast<HMENU>(nullptr)));
    ASSERT_TRUE(page.InsertCategoriesFromMenu(m_menu));
    // "&File\tAlt+F" and "FILE" both name File, so only two categories exist, and the plain
    // "&Plain" item makes none.
    ASSERT_EQ(2, page.GetCategoryCount());
    EXPECT_STREQ(L"File", page.GetCategoryName(0).GetString());
    EXPECT_STREQ(L"View", page.GetCategoryName(1).GetString());
    // Exit (103) is third because the FILE popup's items are appended to the File category that
    // already exists.
    ASSERT_EQ(3, page.GetCategoryControls(0)->GetCount());   // Open, Close and Exit; no separator
    EXPECT_EQ(103, page.GetCategoryControls(0)->GetControlAt(2)->GetID());
    // The lookup by "view" finds the category named "View", so names are matched without regard to
    // case.
    EXPECT_EQ(page.GetCategoryControls(1), page.GetControls(L"view"));

    page.AddAllCommandsCategory(kAllCommandsString);
    ASSERT_EQ(3, page.GetCategoryCount());
    CTKPControls* all = page.GetCategoryControls(2);
    // Open, Close, Exit and Refresh, in category order, which is why Refresh (201) is at index 3.
    ASSERT_EQ(4, all->GetCount());
    EXPECT_NE(page.GetCategoryControls(0)->GetControlAt(0), all->GetControlAt(0));   // copies
    EXPECT_EQ(201, all->GetControlAt(3)->GetID());

    // The last argument places the new category first, pushing File and View down by one.
    EXPECT_TRUE(page.AddCategoryFromMenu(m_menu, L"Built-in", 0));
    EXPECT_STREQ(L"Built-in", page.GetCategoryName(0).GetString());
    EXPECT_EQ(4, page.GetCategoryControls(0)->GetCount());   // every top-level item, popup or not
    EXPECT_FALSE(page.AddCategoryFromMenu(static_cast<HMENU>(nullptr), L"None"));

    // The new-menu category is added last, so its index is the count minus one.
    page.AddNewMenuCategory(kNewMenuString);
    CTKPControls* newMenu = page.GetCategoryControls(page.GetCategoryCount() - 1);
    ASSERT_EQ(1, newMenu->GetCount());
    EXPECT_EQ(tkpControlPopup, newMenu->GetControlAt(0)->GetType());
    // The one popup control in that category carries the category's own name as its caption.
    EXPECT_EQ(page.GetCategoryName(page.GetCategoryCount() - 1), newMenu->GetControlAt(0)->GetCaption());
}

TEST_F(CustomizeCommandsPageTest, PageListsCategoriesAndTheCommandsOfTheSelectedOne)
{
    CTKPCustomizeSheet sheet(m_frame->Bars());
    CTKPCustomizeCommandsPage& page = *sheet.GetCommandsPage();
    page.InsertCategoriesFromMenu(m_menu);
    page.AddAllCommandsCategory(kAllCommandsString);

    // The categories are filled before DoModal, so the page's lists show them as soon as the page
    // has a window.
    testsupport::ModalScript script;
    script.OnAbort([&] { ::PostMessageW(sheet.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0); });
    int categories = 0, firstCommands = 0, allCommands = 0;
    script.Then("commands page", [&] {
            if (sheet.GetSafeHwnd() == nullptr)
                return false;
            // The page's window exists only once the sheet has made it active, so the step returns
            // false until the sheet is up.
            sheet.SetActivePage(&page);
            return page.GetSafeHwnd() != nullptr;
        })
        .Then("lists", [&] {
            HWND categoryList = ::GetDlgItem(page.GetSafeHwnd(), CTKPCustomizeCommandsPage::kIdCategories);
            HWND commandList = ::GetDlgItem(page.GetSafeHwnd(), CTKPCustomizeCommandsPage::kIdCommands);
            categories = static_cast<int>(::SendMessageW(categoryList, LB_GETCOUNT, 0, 0));
            firstCommands = static_cast<int>(::SendMessageW(commandList, LB_GETCOUNT, 0, 0));
            ::SendMessageW(categoryList, LB_SETCURSEL, 2, 0);
            ::SendMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(CTKPCustomizeCommandsPage::kIdCategories, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(categoryList));
            // The command count is read after the LBN_SELCHANGE sent above, because LB_SETCURSEL
            // on its own sends the page no notification.
            allCommands = static_cast<int>(::SendMessageW(commandList, LB_GETCOUNT, 0, 0));
            return true;
        })
        .Then("close", [&] {
            ::SendMessageW(::GetDlgItem(sheet.GetSafeHwnd(), IDCANCEL), BM_CLICK, 0, 0);
            return true;
        });
    script.Start();
    sheet.DoModal();
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    // File, View and all commands; File shows 3 commands and all commands shows 4.
    EXPECT_EQ(3, categories);
    EXPECT_EQ(3, firstCommands);
    EXPECT_EQ(4, allCommands);
}

// The bar's own controls in order, without the ones its layout adds for itself (the expand button).
std::vector<CTKPControl*> OwnControls(CTKPCommandBar* bar)
{
    std::vector<CTKPControl*> own;
    // Temporary controls are skipped, so counts and indexes here do not change when the layout
    // adds or drops its expand button.
    for (int i = 0; i < bar->GetControlCount(); ++i)
        if (!bar->GetControlAt(i)->IsTemporary())
            own.push_back(bar->GetControlAt(i));
    return own;
}

// Presses the left button on an item of the command list and lets it go over the bar, just after
// its last control.
void DragItem(HWND list, int item, CTKPCommandBar* bar, WPARAM keys)
{
    // LB_GETITEMRECT gives the item's rectangle in the list's client coordinates, which are the
    // coordinates PostMouse is given for the list.
    CRect rect;
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
    const CRect last = OwnControls(bar).back()->GetRect();
    // Two pixels inside the right edge of the last own control, at its middle height, so the drop
    // lands after that control on the same row.
    const CPoint drop(last.right - 2, last.CenterPoint().y);
    testsupport::PostMouse(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, rect.CenterPoint());
    testsupport::PostMouse(bar->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON | keys, drop);
    // The posted messages are handled by the sheet's loop later, so the bar changes only after
    // this step has returned.
    testsupport::PostMouse(bar->GetSafeHwnd(), WM_LBUTTONUP, keys, drop);
}

// Four drags onto the toolbar, each step waiting for the previous drop, then a check of how a page
// click and an outside click treat an open popup.
TEST_F(CustomizeCommandsPageTest, CommandsAreDraggedAsCopiesAndEachNewMenuDragMakesAMenuOfItsOwn)
{
    CTKPCustomizeSheet sheet(m_frame->Bars());
    CTKPCustomizeCommandsPage& page = *sheet.GetCommandsPage();
    page.InsertCategoriesFromMenu(m_menu);
    page.AddNewMenuCategory(kNewMenuString);
    CTKPToolBar* toolBar = m_frame->toolBar;
    // The count before any drop; every later check is an offset from it, so the test does not
    // depend on how many buttons the fixture's toolbar has.
    const int before = static_cast<int>(OwnControls(toolBar).size());
    // A separate popup bar, used only for the click checks, and released at the end of the test.
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(m_frame->Bars());
    popup->GetControls()->Add(tkpControlButton, 4242, L"Open");

    testsupport::ModalScript script;
    script.OnAbort([&] { ::PostMessageW(sheet.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0); });
    HWND commandList = nullptr;
    int firstCategoryCount = 0;
    BOOL keptByPageClick = FALSE, closedByOtherClick = FALSE;
    script.Then("commands page", [&] {
            if (sheet.GetSafeHwnd() == nullptr)
                return false;
            sheet.SetActivePage(&page);
            commandList = ::GetDlgItem(page.GetSafeHwnd(), CTKPCustomizeCommandsPage::kIdCommands);
            return commandList != nullptr && ::IsWindowVisible(commandList);
        })
        .Then("a command dragged with Ctrl held", [&] {
            // Taken before any drag, so the final check can show that dragging took nothing out of
            // the category.
            firstCategoryCount = page.GetCategoryControls(0)->GetCount();
            DragItem(commandList, 0, toolBar, MK_CONTROL);
            return true;
        })
        .Then("then without", [&] {
            // Returns false until the Ctrl drop has landed, so the second drag cannot overtake the
            // first.
            if (static_cast<int>(OwnControls(toolBar).size()) != before + 1)
                return false;
            DragItem(commandList, 1, toolBar, 0);
            return true;
        })
        .Then("new menu category", [&] {
            if (static_cast<int>(OwnControls(toolBar).size()) != before + 2)
                return false;
            // The new-menu category is last; the selection is sent to the page by hand, just as in
            // the listing test.
            HWND categories = ::GetDlgItem(page.GetSafeHwnd(), CTKPCustomizeCommandsPage::kIdCategories);
            ::SendMessageW(categories, LB_SETCURSEL, static_cast<WPARAM>(page.GetCategoryCount() - 1), 0);
            ::SendMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(CTKPCustomizeCommandsPage::kIdCategories, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(categories));
            DragItem(commandList, 0, toolBar, 0);
            return true;
        })
        .Then("and again", [&] {
            if (static_cast<int>(OwnControls(toolBar).size()) != before + 3)
                return false;
            DragItem(commandList, 0, toolBar, 0);
            return true;
        })
        .Then("a click on the page leaves an open popup open", [&] {
            if (static_cast<int>(OwnControls(toolBar).size()) != before + 4)
                return false;
            // The popup must actually open and be tracked before the clicks can show whether it is
            // kept or closed.
            if (!popup->Popup(5, 5, nullptr))
                return false;
            CRect pageRect;
            page.GetWindowRect(&pageRect);
            // The clicks go straight to the mouse manager with screen points, without any real
            // input.
            GetThreadMouseManager()->ProcessMouseClick(WM_LBUTTONDOWN, pageRect.CenterPoint());
            keptByPageClick = GetThreadMouseManager()->IsTracked(popup);
            CRect frameRect;
            ::GetWindowRect(m_hwnd, &frameRect);
            // Twenty pixels past the frame's bottom-right corner lies outside both the frame and
            // the page.
            const CPoint outside(frameRect.right + 20, frameRect.bottom + 20);
            GetThreadMouseManager()->ProcessMouseClick(WM_LBUTTONDOWN, outside);
            closedByOtherClick = !GetThreadMouseManager()->IsTracked(popup);
            return true;
        })
        .Then("close", [&] {
            ::SendMessageW(::GetDlgItem(sheet.GetSafeHwnd(), IDCANCEL), BM_CLICK, 0, 0);
            return true;
        });
    script.Start();
    sheet.DoModal();
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    // The dragged commands are copies: the category still holds them.
    EXPECT_EQ(firstCategoryCount, page.GetCategoryControls(0)->GetCount());
    const std::vector<CTKPControl*> own = OwnControls(toolBar);
    // Exactly four new controls: two commands and two menus, each drop adding one control.
    ASSERT_EQ(static_cast<size_t>(before + 4), own.size());
    // The first two drops copied the first two commands of the File category, Open then Close, in
    // the order they were dropped.
    EXPECT_EQ(page.GetCategoryControls(0)->GetControlAt(0)->GetID(), own[before]->GetID());
    EXPECT_EQ(page.GetCategoryControls(0)->GetControlAt(1)->GetID(), own[before + 1]->GetID());
    // Two new menus, each with a popup of its own.
    CTKPControl* firstMenu = own[before + 2];
    CTKPControl* secondMenu = own[before + 3];
    EXPECT_EQ(tkpControlPopup, firstMenu->GetType());
    EXPECT_EQ(tkpControlPopup, secondMenu->GetType());
    ASSERT_NE(nullptr, firstMenu->GetCommandBar());
    EXPECT_NE(firstMenu->GetCommandBar(), secondMenu->GetCommandBar());
    // A control added to the first menu's bar does not show up in the second menu's bar, so the
    // two menus do not share a popup.
    firstMenu->GetCommandBar()->GetControls()->Add(tkpControlButton, 4343, L"Only in the first");
    EXPECT_EQ(0, secondMenu->GetCommandBar()->GetControlCount());
    EXPECT_TRUE(keptByPageClick);
    EXPECT_TRUE(closedByOtherClick);
    // Releases the popup bar made by CreatePopupBar.
    popup->InternalRelease();
}

} // namespace
