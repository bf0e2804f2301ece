/*
 * Shows the command bars' toolbars in a checkbox list on a customize page. Each item's data holds
 * the toolbar's index among the command bars, so selections and checks map back to toolbars.
 * Checking an item shows or hides a closeable toolbar, and the New, Rename, Delete and Reset
 * buttons act on the selected toolbar: toolbars made by the user can be renamed and deleted, while
 * built-in ones can be reset. After most changes the list is rebuilt from the command bars,
 * keeping the selection and scroll position, and the buttons are enabled to match the selection.
 */
#include "CTKPCustomizeToolbarsPage.h"
#include "CTKPCommandBars.h"
#include "CTKPCustomizeSheet.h"
#include "CTKPNewToolbarDlg.h"
#include "CTKPResourceManager.h"
#include "CTKPToolBar.h"

CTKPCustomizeToolbarsPage::CTKPCustomizeToolbarsPage(CTKPCustomizeSheet* sheet)
    : CPropertyPage(kTemplateId), m_pSheet(sheet)
{
}

CTKPCommandBars* CTKPCustomizeToolbarsPage::GetCommandBars() const
{
    return m_pSheet != nullptr ? m_pSheet->GetCommandBars() : nullptr;
}

BOOL CTKPCustomizeToolbarsPage::IsListed(const CTKPToolBar* toolBar)
{
    // A hidden toolbar that cannot be closed is left out of the list.
    return toolBar != nullptr && toolBar->IsCustomizeDialogPresent() && (toolBar->IsCloseable() || toolBar->IsVisible());
}

CTKPCustomizeToolbarsPage::ButtonStates CTKPCustomizeToolbarsPage::GetButtonStates(const CTKPToolBar* selected)
{
    if (selected == nullptr)
        return { FALSE, FALSE, FALSE };
    // A built-in toolbar allows only Reset; a user-made toolbar allows Rename and Delete but not
    // Reset.
    const BOOL builtIn = selected->IsBuiltIn();
    return { builtIn, !builtIn, !builtIn };
}

CTKPToolBar* CTKPCustomizeToolbarsPage::ToolBarAt(DWORD_PTR index) const
{
    CTKPCommandBars* bars = GetCommandBars();
    // An index out of range gives null, as does a bar that is not a toolbar.
    if (bars == nullptr || index >= static_cast<DWORD_PTR>(bars->GetCount()))
        return nullptr;
    CTKPCommandBar* bar = bars->GetAt(static_cast<int>(index));
    return bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CTKPToolBar)) ? static_cast<CTKPToolBar*>(bar) : nullptr;
}

CTKPToolBar* CTKPCustomizeToolbarsPage::GetSelectedToolBar() const
{
    const int selected = m_list.GetSafeHwnd() != nullptr ? m_list.GetCurSel() : LB_ERR;
    return selected == LB_ERR ? nullptr : ToolBarAt(m_list.GetItemData(selected));
}

BOOL CTKPCustomizeToolbarsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_list.SubclassWindow(::GetDlgItem(m_hWnd, kIdList));
    m_list.SetCheckStyle(BS_AUTOCHECKBOX);
    if (GetCommandBars() != nullptr && GetCommandBars()->IsLayoutRTL())
        m_list.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    RefreshList();
    return TRUE;
}

void CTKPCustomizeToolbarsPage::RefreshList()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    const int selected = m_list.GetCurSel();
    // The selection is remembered by toolbar index rather than list position, because the rebuilt
    // list may hold different items. An index of -1 matches none.
    const DWORD_PTR selectedIndex = selected != LB_ERR ? m_list.GetItemData(selected) : static_cast<DWORD_PTR>(-1);
    const int top = m_list.GetTopIndex();
    m_list.ResetContent();
    CTKPCommandBars* bars = GetCommandBars();
    for (int i = 0; bars != nullptr && i < bars->GetCount(); ++i) {
        CTKPToolBar* toolBar = ToolBarAt(i);
        if (!IsListed(toolBar))
            continue;
        const int item = m_list.AddString(toolBar->GetTitle());
        m_list.SetCheck(item, toolBar->IsVisible() ? 1 : 0);
        m_list.SetItemData(item, static_cast<DWORD_PTR>(i));
        if (static_cast<DWORD_PTR>(i) == selectedIndex)
            m_list.SetCurSel(item);
    }
    // The scroll position is put back after the rebuild.
    m_list.SetTopIndex(top);
    UpdateButtons();
}

void CTKPCustomizeToolbarsPage::UpdateButtons()
{
    const ButtonStates states = GetButtonStates(GetSelectedToolBar());
    const std::pair<UINT, BOOL> buttons[] = { { kIdReset, states.reset }, { kIdRename, states.rename },
                                              { kIdDelete, states.remove } };
    for (const auto& button : buttons)
        if (HWND window = ::GetDlgItem(m_hWnd, button.first))
            ::EnableWindow(window, button.second);
}

void CTKPCustomizeToolbarsPage::OnCheckChanged()
{
    const int kCount = m_list.GetCount();
    for (int item = 0; item < kCount; ++item) {
        CTKPToolBar* toolBar = ToolBarAt(m_list.GetItemData(item));
        if (toolBar == nullptr)
            continue;
        const BOOL checked = m_list.GetCheck(item) == 1;
        // Only closeable toolbars change. A toolbar that cannot be closed stays visible even when
        // its check is cleared.
        if (checked != toolBar->IsVisible() && toolBar->IsCloseable())
            toolBar->SetVisible(checked);
    }
    if (GetCommandBars() != nullptr)
        GetCommandBars()->RecalcFrameLayout();
    RefreshList();   // a toolbar that cannot be closed shows checked again
}

void CTKPCustomizeToolbarsPage::OnNew()
{
    CTKPCommandBars* bars = GetCommandBars();
    CTKPNewToolbarDlg dialog(this, bars, nullptr);
    if (bars == nullptr || dialog.DoModal() != IDOK)
        return;
    // The new bar is docked at the top and marked as not built-in, so it can later be renamed and
    // deleted.
    CTKPCommandBar* bar = bars->Add(dialog.GetName(), static_cast<int>(dialog.GetNewBarId()), tkpBarTop);
    if (bar == nullptr)
        return;
    if (bar->IsKindOf(RUNTIME_CLASS(CTKPToolBar)))
        static_cast<CTKPToolBar*>(bar)->SetBuiltIn(FALSE);
    bars->RecalcFrameLayout();
    RefreshList();
    // The site is told of the new bar only after the list has been refreshed.
    if (CWnd* site = bars->GetSite())
        site->SendMessage(kToolbarCreatedMessage, 0, reinterpret_cast<LPARAM>(bar));
}

void CTKPCustomizeToolbarsPage::OnRename()
{
    CTKPToolBar* toolBar = GetSelectedToolBar();
    if (toolBar == nullptr || toolBar->IsBuiltIn())
        return;
    CTKPNewToolbarDlg dialog(this, GetCommandBars(), toolBar);
    if (dialog.DoModal() != IDOK)
        return;
    toolBar->SetTitle(dialog.GetName());
    // The renamed item is replaced in place, keeping its check, data and selection, instead of
    // rebuilding the whole list.
    const int item = m_list.GetCurSel();
    const int check = m_list.GetCheck(item);
    const DWORD_PTR data = m_list.GetItemData(item);
    m_list.DeleteString(item);
    m_list.InsertString(item, dialog.GetName());
    m_list.SetCheck(item, check);
    m_list.SetItemData(item, data);
    m_list.SetCurSel(item);
}

void CTKPCustomizeToolbarsPage::OnDelete()
{
    CTKPToolBar* toolBar = GetSelectedToolBar();
    CTKPCommandBars* bars = GetCommandBars();
    if (toolBar == nullptr || toolBar->IsBuiltIn() || bars == nullptr)
        return;
    CString question, text;
    GetThreadResourceManager()->LoadString(&question, kDeleteQuestionString);
    // When no question text loads, the toolbar's title alone is shown.
    text.Format(question.IsEmpty() ? L"%s" : static_cast<LPCWSTR>(question), static_cast<LPCWSTR>(toolBar->GetTitle()));
    if (::MessageBoxW(m_hWnd, text, nullptr, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return;
    // The site is told before Remove, while the toolbar still exists.
    if (CWnd* site = bars->GetSite())
        site->SendMessage(kToolbarDeletingMessage, 0, reinterpret_cast<LPARAM>(toolBar));
    bars->Remove(toolBar);
    bars->RecalcFrameLayout();
    RefreshList();
}

void CTKPCustomizeToolbarsPage::OnResetButton()
{
    CTKPToolBar* toolBar = GetSelectedToolBar();
    if (toolBar == nullptr || !toolBar->IsBuiltIn())
        return;
    toolBar->Reset(TRUE);
    RefreshList();
}

BOOL CTKPCustomizeToolbarsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // CLBN_CHKCHANGE comes from the check list when an item's checkbox changes.
    if (id == kIdList && code == CLBN_CHKCHANGE) {
        OnCheckChanged();
        return TRUE;
    }
    if (id == kIdList && code == LBN_SELCHANGE) {
        UpdateButtons();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case kIdNew: OnNew(); return TRUE;
        case kIdRename: OnRename(); return TRUE;
        case kIdDelete: OnDelete(); return TRUE;
        case kIdReset: OnResetButton(); return TRUE;
        default: break;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}
