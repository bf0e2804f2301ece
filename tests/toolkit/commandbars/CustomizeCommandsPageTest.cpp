#include <gtest/gtest.h>
#include "BarsTestFrame.h"
#include "CTKPControls.h"
#include "CTKPCustomizeCommandsPage.h"
#include "CTKPCustomizeSheet.h"
#include "FakePaintManager.h"
#include "MessagePump.h"
#include "ModalScript.h"

namespace {

const UINT kNewMenuString = 9162;
const UINT kAllCommandsString = 9169;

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
    for (const auto& c : cases)
        EXPECT_STREQ(c.name, CTKPCustomizeCommandsPage::CategoryNameFromMenuText(c.text).GetString()) << CStringA(c.text).GetString();
}

// A menu bar of two popups whose names differ only in case and markers, and a third.
HMENU MakeMenu()
{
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
    return bar;
}

class CustomizeCommandsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new BarsTestFrame();
        FakePaintManager* look = new FakePaintManager();
        look->RefreshMetrics();
        ASSERT_TRUE(m_frame->CreateWithBars(look));
        m_hwnd = m_frame->GetSafeHwnd();
        m_menu = MakeMenu();
    }
    void TearDown() override
    {
        ::DestroyMenu(m_menu);
        if (::IsWindow(m_hwnd))
            ::DestroyWindow(m_hwnd);
        testsupport::PumpMessages();
    }
    BarsTestFrame* m_frame = nullptr;
    HWND m_hwnd = nullptr;
    HMENU m_menu = nullptr;
};

TEST_F(CustomizeCommandsPageTest, CategoriesComeFromMenusWithDuplicatesReusedAndAllCommandsCopiesEveryControl)
{
    CTKPCustomizeSheet sheet(m_frame->Bars());
    CTKPCustomizeCommandsPage& page = *sheet.GetCommandsPage();
    EXPECT_FALSE(page.InsertCategoriesFromMenu(static_cast<HMENU>(nullptr)));
    ASSERT_TRUE(page.InsertCategoriesFromMenu(m_menu));
    ASSERT_EQ(2, page.GetCategoryCount());
    EXPECT_STREQ(L"File", page.GetCategoryName(0).GetString());
    EXPECT_STREQ(L"View", page.GetCategoryName(1).GetString());
    ASSERT_EQ(3, page.GetCategoryControls(0)->GetCount());   // Open, Close and Exit; no separator
    EXPECT_EQ(103, page.GetCategoryControls(0)->GetControlAt(2)->GetID());
    EXPECT_EQ(page.GetCategoryControls(1), page.GetControls(L"view"));

    page.AddAllCommandsCategory(kAllCommandsString);
    ASSERT_EQ(3, page.GetCategoryCount());
    CTKPControls* all = page.GetCategoryControls(2);
    ASSERT_EQ(4, all->GetCount());
    EXPECT_NE(page.GetCategoryControls(0)->GetControlAt(0), all->GetControlAt(0));   // copies
    EXPECT_EQ(201, all->GetControlAt(3)->GetID());

    EXPECT_TRUE(page.AddCategoryFromMenu(m_menu, L"Built-in", 0));
    EXPECT_STREQ(L"Built-in", page.GetCategoryName(0).GetString());
    EXPECT_EQ(4, page.GetCategoryControls(0)->GetCount());   // every top-level item, popup or not
    EXPECT_FALSE(page.AddCategoryFromMenu(static_cast<HMENU>(nullptr), L"None"));

    page.AddNewMenuCategory(kNewMenuString);
    CTKPControls* newMenu = page.GetCategoryControls(page.GetCategoryCount() - 1);
    ASSERT_EQ(1, newMenu->GetCount());
    EXPECT_EQ(tkpControlPopup, newMenu->GetControlAt(0)->GetType());
    EXPECT_EQ(page.GetCategoryName(page.GetCategoryCount() - 1), newMenu->GetControlAt(0)->GetCaption());
}

TEST_F(CustomizeCommandsPageTest, PageListsCategoriesAndTheCommandsOfTheSelectedOne)
{
    CTKPCustomizeSheet sheet(m_frame->Bars());
    CTKPCustomizeCommandsPage& page = *sheet.GetCommandsPage();
    page.InsertCategoriesFromMenu(m_menu);
    page.AddAllCommandsCategory(kAllCommandsString);

    testsupport::ModalScript script;
    script.OnAbort([&] { ::PostMessageW(sheet.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0); });
    int categories = 0, firstCommands = 0, allCommands = 0;
    script.Then("commands page", [&] {
            if (sheet.GetSafeHwnd() == nullptr)
                return false;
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
    EXPECT_EQ(3, categories);
    EXPECT_EQ(3, firstCommands);
    EXPECT_EQ(4, allCommands);
}

} // namespace
