/*
 * Holds the customize sheet's command categories, each a name with a CTKPControls collection that
 * the page creates and releases. The Add and Insert methods are called before the dialog exists
 * and fill the categories from menu resources, menu handles or strings. OnInitDialog lists the
 * category names and stores each category's vector index as item data. ListCommands fills the
 * command list from the selected category, and OnCommand calls it again each time the category
 * selection changes.
 */
#include "CTKPCustomizeCommandsPage.h"
#include "CTKPMouseManager.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPCustomizeSheet.h"
#include "CTKPResourceManager.h"

CTKPCustomizeCommandsPage::CTKPCustomizeCommandsPage(CTKPCustomizeSheet* sheet)
    : CPropertyPage(kTemplateId), m_pSheet(sheet)
{
}

CTKPCustomizeCommandsPage::~CTKPCustomizeCommandsPage()
{
    // Each collection was made with new in InsertCategory; this releases the page's reference to
    // it.
    for (Category& category : m_categories)
        category.controls->InternalRelease();
}

CTKPCommandBars* CTKPCustomizeCommandsPage::GetCommandBars() const
{
    return m_pSheet != nullptr ? m_pSheet->GetCommandBars() : nullptr;
}

CString CTKPCustomizeCommandsPage::LoadName(UINT id) const
{
    CString name;
    GetThreadResourceManager()->LoadString(&name, id);
    return name;
}

// For example, "&Edit\tAlt+E" gives "Edit". A tab that comes first is kept as part of the name,
// because name is still empty when it is reached.
CString CTKPCustomizeCommandsPage::CategoryNameFromMenuText(const CString& text)
{
    CString name;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == L'&')
            continue;
        if (text[i] == L'\t' && !name.IsEmpty())
            break;
        name += text[i];
    }
    return name;
}

CTKPControls* CTKPCustomizeCommandsPage::InsertCategory(const CString& name, int index)
{
    CTKPControls* controls = new CTKPControls();
    controls->SetCommandBars(GetCommandBars());
    const Category category = { name, controls };
    // A negative index, or one at or past the end, appends the category.
    if (index < 0 || index >= GetCategoryCount())
        m_categories.push_back(category);
    else
        m_categories.insert(m_categories.begin() + index, category);
    return controls;
}

CTKPControls* CTKPCustomizeCommandsPage::GetControls(const CString& name, int index)
{
    // The first category whose name matches, ignoring case, is returned. Otherwise a new category
    // is made, and index is used only in that case.
    for (Category& category : m_categories)
        if (category.name.CompareNoCase(name) == 0)
            return category.controls;
    return InsertCategory(name, index);
}

BOOL CTKPCustomizeCommandsPage::AddCategoryFromMenu(UINT menuId, UINT nameId, int index)
{
    CMenu menu;
    if (!GetThreadResourceManager()->LoadMenu(&menu, menuId))
        return FALSE;
    return AddCategoryFromMenu(menu.GetSafeHmenu(), LoadName(nameId), index);
}

BOOL CTKPCustomizeCommandsPage::AddCategoryFromMenu(HMENU menu, const CString& name, int index)
{
    if (menu == nullptr)
        return FALSE;
    // A new category is always inserted, even when one of that name exists, unlike the lookup in
    // GetControls.
    CTKPControls* controls = InsertCategory(name, index);
    const int count = ::GetMenuItemCount(menu);
    // Every position goes in, separators and popups included, and AddMenuItem decides what each
    // becomes.
    for (int i = 0; i < count; ++i)
        controls->AddMenuItem(menu, i);
    return TRUE;
}

void CTKPCustomizeCommandsPage::AddNewMenuCategory(UINT nameId, int index)
{
    const CString name = LoadName(nameId);
    InsertCategory(name, index)->Add(tkpControlPopup, 0, name);
}

void CTKPCustomizeCommandsPage::AddAllCommandsCategory(UINT nameId, int index)
{
    // Pointers are gathered before InsertCategory changes m_categories, so the loop never runs
    // over a vector being grown, and the new category is not counted among its own sources.
    std::vector<CTKPControl*> every;
    for (const Category& category : m_categories)
        for (int i = 0; i < category.controls->GetCount(); ++i)
            every.push_back(category.controls->GetControlAt(i));
    CTKPControls* all = InsertCategory(LoadName(nameId), index);
    for (CTKPControl* control : every)
        all->AddClone(control);
}

BOOL CTKPCustomizeCommandsPage::InsertCategoriesFromMenu(UINT menuId, BOOL listSubmenus)
{
    CMenu menu;
    if (!GetThreadResourceManager()->LoadMenu(&menu, menuId))
        return FALSE;
    return InsertCategoriesFromMenu(menu.GetSafeHmenu(), listSubmenus);
}

BOOL CTKPCustomizeCommandsPage::InsertCategoriesFromMenu(HMENU menu, BOOL listSubmenus)
{
    if (menu == nullptr)
        return FALSE;
    const int kMaxText = 256;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU popup = ::GetSubMenu(menu, i);
        // Text longer than 255 characters is cut short to fit the buffer.
        WCHAR text[kMaxText] = {};
        // Only top-level items that open a popup and have non-empty text become categories.
        if (popup == nullptr || ::GetMenuStringW(menu, i, text, kMaxText, MF_BYPOSITION) <= 0)
            continue;
        // GetControls merges popups whose cleaned names match into one category.
        CTKPControls* controls = GetControls(CategoryNameFromMenuText(text));
        const int items = ::GetMenuItemCount(popup);
        for (int item = 0; item < items; ++item) {
            const HMENU submenu = ::GetSubMenu(popup, item);
            // An item with no submenu and an ID of 0 is treated as a separator and skipped.
            if (submenu == nullptr && ::GetMenuItemID(popup, item) == 0)
                continue;   // separators
            CTKPControl* control = controls->AddMenuItem(popup, item);
            CTKPCommandBar* bar = control != nullptr && listSubmenus && submenu != nullptr ? control->GetCommandBar() : nullptr;
            // Only the submenu's direct controls are copied into the category, right after the
            // submenu's own control; deeper levels are not walked.
            for (int nested = 0; bar != nullptr && nested < bar->GetControlCount(); ++nested)
                controls->AddClone(bar->GetControlAt(nested));
        }
    }
    return TRUE;
}

BOOL CTKPCustomizeCommandsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_categoryList.SubclassWindow(::GetDlgItem(m_hWnd, kIdCategories));
    // The command list needs the command bars before it measures or draws any item.
    m_commandList.SetCommandBars(GetCommandBars());
    m_commandList.SubclassWindow(::GetDlgItem(m_hWnd, kIdCommands));
    m_commandList.EnableDragging(TRUE);
    for (int i = 0; i < GetCategoryCount(); ++i) {
        const int item = m_categoryList.AddString(m_categories[static_cast<size_t>(i)].name);
        // The category's vector index is stored because the item's position can differ from that
        // index if the list sorts its strings.
        m_categoryList.SetItemData(item, static_cast<DWORD_PTR>(i));
    }
    // On an empty list this selects nothing, and ListCommands then leaves the command list empty.
    m_categoryList.SetCurSel(0);
    if (GetCommandBars() != nullptr && GetCommandBars()->IsLayoutRTL()) {
        m_commandList.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        m_categoryList.ModifyStyleEx(0, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR);
    }
    // Clicks on the page (starting a drag) must not close the popups open on the bars.
    GetThreadMouseManager()->AddTrustedWindow(m_hWnd);
    ListCommands();
    return TRUE;
}

LRESULT CTKPCustomizeCommandsPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        GetThreadMouseManager()->RemoveTrustedWindow(m_hWnd);
    return CPropertyPage::WindowProc(message, wParam, lParam);
}

void CTKPCustomizeCommandsPage::ListCommands()
{
    // Clearing comes first, so the list is left empty on every early return.
    m_commandList.ResetContent();
    const int selected = m_categoryList.GetCurSel();
    if (selected == LB_ERR)
        return;
    const DWORD_PTR index = m_categoryList.GetItemData(selected);
    // Item data that does not name an existing category lists nothing rather than indexing past
    // the vector.
    if (index >= m_categories.size())
        return;
    CTKPControls* controls = m_categories[index].controls;
    for (int i = 0; i < controls->GetCount(); ++i)
        m_commandList.AddControl(controls->GetControlAt(i));
}

BOOL CTKPCustomizeCommandsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only the category list's selection change is handled here; the LBN_SELCHANGE that the
    // command list posts for a drag goes to the base class.
    if (LOWORD(wParam) == kIdCategories && HIWORD(wParam) == LBN_SELCHANGE) {
        ListCommands();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}
