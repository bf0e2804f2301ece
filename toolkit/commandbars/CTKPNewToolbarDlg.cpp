/*
 * Runs the dialog that names a new toolbar or gives an existing one a new title. OnInitDialog
 * fills the edit with the current title or a suggested numbered name. OnOK reads the edit back and
 * passes it to CheckName, which works on the plain list built by CollectToolbars. On acceptance
 * the name, and for a new toolbar the chosen bar id, stay in m_strName and m_nNewBarId for the
 * caller to read after the dialog ends. An error shows a message box and keeps the dialog open,
 * except when the ids have run out.
 */
#include "CTKPNewToolbarDlg.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBar.h"
#include "CTKPToolBar.h"
#include "CTKPResourceManager.h"

CTKPNewToolbarDlg::CTKPNewToolbarDlg(CWnd* parent, CTKPCommandBars* commandBars, CTKPCommandBar* edited)
    : m_pParentWindow(parent), m_pCommandBars(commandBars), m_pEdited(edited)
{
}

std::vector<CTKPNewToolbarDlg::ToolbarEntry> CTKPNewToolbarDlg::CollectToolbars(const CTKPCommandBars* commandBars)
{
    std::vector<ToolbarEntry> toolbars;
    // A null command-bars pointer gives an empty list.
    for (int i = 0; commandBars != nullptr && i < commandBars->GetCount(); ++i) {
        const CTKPCommandBar* bar = commandBars->GetAt(i);
        if (bar != nullptr)
            toolbars.push_back({ bar->GetTitle(), bar->GetBarID(), bar });
    }
    return toolbars;
}

static bool HasTitle(const std::vector<CTKPNewToolbarDlg::ToolbarEntry>& toolbars, const CString& title,
                     const CTKPCommandBar* except)
{
    // except leaves out the toolbar being renamed, so that it may keep its own title.
    for (const auto& entry : toolbars)
        if ((except == nullptr || entry.bar != except) && entry.title.CompareNoCase(title) == 0)
            return true;
    return false;
}

CString CTKPNewToolbarDlg::SuggestName(const std::vector<ToolbarEntry>& toolbars, const CString& format)
{
    CString name;
    // If the format gives names that already belong to titles for 1 and 2, the name for 3 is
    // returned.
    for (int number = 1;; ++number) {
        name.Format(format, number);
        if (!HasTitle(toolbars, name, nullptr))
            return name;
    }
}

CTKPNewToolbarDlg::CheckResult CTKPNewToolbarDlg::CheckName(const std::vector<ToolbarEntry>& toolbars,
                                                            const CString& name, const CTKPCommandBar* edited,
                                                            UINT& newBarId)
{
    if (name.IsEmpty())
        return kEmptyName;
    UINT candidate = kFirstBarId;
    if (edited == nullptr) {
        // The scan restarts after each bump, so ids in any order are found. With bars 0xE801 and
        // 0xE800 in that order, 0xE800 matches second and the candidate becomes 0xE801. The rescan
        // then matches the first entry, and the result is 0xE802.
        for (size_t i = 0; i < toolbars.size(); ++i) {
            if (toolbars[i].barId != candidate)
                continue;
            // A taken id that is already the last one means that no id is free.
            if (candidate >= kLastBarId)
                return kIdsExhausted;
            ++candidate;
            // The loop's ++i wraps the largest size_t to 0.
            i = static_cast<size_t>(-1);  // the walk starts again with the next candidate
        }
    }
    // The id search runs first, so a full id range is reported ahead of a duplicate name.
    if (HasTitle(toolbars, name, edited))
        return kDuplicateName;
    newBarId = candidate;
    return kAccepted;
}

INT_PTR CTKPNewToolbarDlg::DoModal()
{
    // A missing template or a failed init returns -1 without showing anything.
    LPCDLGTEMPLATE dialogTemplate = GetThreadResourceManager()->LoadDialogTemplate(kTemplateId);
    if (dialogTemplate == nullptr || !InitModalIndirect(dialogTemplate, m_pParentWindow))
        return -1;
    return CDialog::DoModal();
}

BOOL CTKPNewToolbarDlg::CreateModeless(CWnd* parent)
{
    LPCDLGTEMPLATE dialogTemplate = GetThreadResourceManager()->LoadDialogTemplate(kTemplateId);
    return dialogTemplate != nullptr && CreateIndirect(dialogTemplate, parent);
}

BOOL CTKPNewToolbarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();   // over the window that owns it (the customize sheet)
    if (m_pEdited != nullptr) {
        m_strName = m_pEdited->GetTitle();
        CString caption;
        if (GetThreadResourceManager()->LoadString(&caption, kRenameCaptionString))
            SetWindowText(caption);
    } else {
        CString format;
        GetThreadResourceManager()->LoadString(&format, kNameFormatString);
        // The suggestion is checked against the toolbar titles as they are each time the dialog
        // opens.
        m_strName = SuggestName(CollectToolbars(m_pCommandBars), format);
    }
    ::SetDlgItemTextW(m_hWnd, kIdName, m_strName);
    return TRUE;
}

void CTKPNewToolbarDlg::ShowError(UINT stringId, const CString& argument)
{
    CString text;
    GetThreadResourceManager()->LoadString(&text, stringId);
    // Only a non-empty argument is formatted into the text as a wide string; the duplicate-name
    // message gets the typed name this way.
    if (!argument.IsEmpty()) {
        CString formatted;
        formatted.Format(text, static_cast<LPCWSTR>(argument));
        text = formatted;
    }
    ::MessageBoxW(m_hWnd, text, nullptr, MB_ICONERROR);
}

void CTKPNewToolbarDlg::OnOK()
{
    const int kMaxName = 256;
    // GetDlgItemTextW cuts longer names to 255 characters plus the terminator.
    WCHAR buffer[kMaxName] = {};
    ::GetDlgItemTextW(m_hWnd, kIdName, buffer, kMaxName);
    m_strName = buffer;
    UINT barId = 0;
    switch (CheckName(CollectToolbars(m_pCommandBars), m_strName, m_pEdited, barId)) {
    case kEmptyName:
        ShowError(kEmptyNameString, CString());
        return;
    case kIdsExhausted:
        ShowError(kNoIdString, CString());
        // No other name could succeed once the ids are exhausted, so the dialog ends as cancelled.
        EndDialog(IDCANCEL);
        return;
    case kDuplicateName:
        ShowError(kDuplicateNameString, m_strName);
        return;
    case kAccepted:
        break;
    }
    // For a rename this is kFirstBarId, because CheckName skips the id search when edited is set.
    m_nNewBarId = barId;
    EndDialog(IDOK);
}
