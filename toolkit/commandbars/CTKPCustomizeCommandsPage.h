#pragma once
// CTKPCustomizeCommandsPage: the customize sheet's page of commands (template 9119): command
// categories on the left (list 100), the commands of the selected category on the right (list
// 101, drawn as the bars draw them). The application fills the categories from its menus and
// strings before the sheet opens; the page owns them. User-interface thread only.
#include <vector>
#include "Framework.h"
#include "CPropertyPage.h"
#include "CTKPCustomizeCommandsListBox.h"

class CTKPCommandBars;
class CTKPControls;
class CTKPCustomizeSheet;

class CTKPCustomizeCommandsPage : public CPropertyPage {
public:
    static constexpr UINT kTemplateId = 9119;
    enum : UINT { kIdCategories = 100, kIdCommands = 101 };

    explicit CTKPCustomizeCommandsPage(CTKPCustomizeSheet* sheet);
    ~CTKPCustomizeCommandsPage() override;
    CTKPCustomizeCommandsPage(const CTKPCustomizeCommandsPage&) = delete;
    CTKPCustomizeCommandsPage& operator=(const CTKPCustomizeCommandsPage&) = delete;

    // A category of the menu's top-level items, named by a string.
    BOOL AddCategoryFromMenu(UINT menuId, UINT nameId, int index = -1);
    BOOL AddCategoryFromMenu(HMENU menu, const CString& name, int index = -1);
    // A category holding one new, empty menu captioned with the string.
    void AddNewMenuCategory(UINT nameId, int index = -1);
    // A category with a copy of every control of every category there is now.
    void AddAllCommandsCategory(UINT nameId, int index = -1);
    // One category per top-level popup of the menu, named by its text.
    BOOL InsertCategoriesFromMenu(UINT menuId, BOOL listSubmenus = FALSE);
    BOOL InsertCategoriesFromMenu(HMENU menu, BOOL listSubmenus = FALSE);
    // The controls of the category of that name (any case); a new category when there is none.
    CTKPControls* GetControls(const CString& name, int index = -1);

    CTKPCustomizeCommandsListBox& GetCommandList() { return m_commandList; }
    int GetCategoryCount() const { return static_cast<int>(m_categories.size()); }
    CString GetCategoryName(int index) const { return m_categories[static_cast<size_t>(index)].name; }
    CTKPControls* GetCategoryControls(int index) const { return m_categories[static_cast<size_t>(index)].controls; }

    // A popup's text as a category name: without "&" markers, cut at a tab that is not first.
    static CString CategoryNameFromMenuText(const CString& text);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Category {
        CString name;
        CTKPControls* controls;
    };
    CTKPCommandBars* GetCommandBars() const;
    CTKPControls* InsertCategory(const CString& name, int index);
    CString LoadName(UINT id) const;
    void ListCommands();

    CTKPCustomizeSheet* m_pSheet;
    std::vector<Category> m_categories;
    CListBox m_categoryList;
    CTKPCustomizeCommandsListBox m_commandList;
};
