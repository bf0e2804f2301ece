/*
 * Drives the drive-letter page of the create-volume wizard. Each activation rebuilds the combo box
 * from the letters given through SetFreeLetters, preselects the sheet's stored letter and forces
 * the no-letter choice when none is free. The two radio buttons only toggle m_nNoLetter and the
 * combo's enabled state. OnWizardNext writes the chosen letter to the sheet and derives the
 * sheet's no-letter flag from it.
 */
#include "CCreateVolumePage3.h"

#include "CCreateVolumeSheet.h"
#include "DialogHelpers.h"
#include "ResourceLoader.h"
#include "SystemHelpers.h"

BEGIN_MESSAGE_MAP(CCreateVolumePage3, CSkinnedPage)
    ON_BN_CLICKED(IDC_ASSIGN_DRIVE_LETTER, OnAssignLetter)
    ON_BN_CLICKED(IDC_NO_DRIVE_LETTER, OnNoLetter)
END_MESSAGE_MAP()

CCreateVolumePage3::CCreateVolumePage3() : CSkinnedPage(IDD, IDC_VOLUME_DRIVE_LETTER_TITLE, FORM_STANDARD) {}

void CCreateVolumePage3::DoDataExchange(CDataExchange* pDX)
{
    CSkinnedPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DRIVE_LETTER, m_letters);
}

BOOL CCreateVolumePage3::OnInitDialog()
{
    const BOOL result = CSkinnedPage::OnInitDialog();
    const OSVERSIONINFOEXW* version = GetOsVersionInfo();
    // On an NT-platform system that reports version 5.2, the no-letter radio button is hidden.
    if (version && version->dwPlatformId == VER_PLATFORM_WIN32_NT && version->dwMajorVersion == 5 &&
        version->dwMinorVersion == 2) {
        if (CWnd* noLetter = GetDlgItem(IDC_NO_DRIVE_LETTER))
            noLetter->ShowWindow(SW_HIDE);
    }
    return result;
}

BOOL CCreateVolumePage3::OnSetActive()
{
    CCreateVolumeSheet* sheet = dynamic_cast<CCreateVolumeSheet*>(GetParentSheet());
    m_letters.ResetContent();
    for (wchar_t letter : m_freeLetters) {
        CString text;
        text.Format(L"%c", letter);
        m_letters.AddString(text);
    }
    int selection = 0;
    if (sheet && sheet->m_cLetter != 0) {
        CString text;
        text.Format(L"%c", sheet->m_cLetter);
        // When the stored letter is no longer in the list, FindStringExact returns CB_ERR (-1), so
        // SetCurSel below clears the selection rather than picking some other letter.
        selection = m_letters.FindStringExact(-1, text);
    }
    m_letters.SetCurSel(selection);
    // With every letter taken only "no letter" can be chosen; the page says why.
    const bool noneFree = m_freeLetters.empty();
    if (noneFree)
        m_nNoLetter = 1;
    if (CWnd* assign = GetDlgItem(IDC_ASSIGN_DRIVE_LETTER))
        assign->EnableWindow(!noneFree);
    SetDlgItemText(IDC_NO_FREE_LETTER_NOTE, noneFree ? MAKECSTRRESOURCE(IDS_NO_FREE_DRIVE_LETTER_VOLUME) : CString());
    m_letters.EnableWindow(!m_nNoLetter);
    CheckDlgButton(IDC_ASSIGN_DRIVE_LETTER, m_nNoLetter ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_NO_DRIVE_LETTER, m_nNoLetter ? BST_CHECKED : BST_UNCHECKED);
    // The sheet's flag follows the page's choice as soon as the page is shown, including a
    // no-letter choice forced because no letter is free.
    if (sheet)
        sheet->m_nNoLetter = m_nNoLetter;
    return CSkinnedPage::OnSetActive();
}

void CCreateVolumePage3::OnAssignLetter()
{
    m_letters.EnableWindow(TRUE);
    m_nNoLetter = 0;
}

void CCreateVolumePage3::OnNoLetter()
{
    m_letters.EnableWindow(FALSE);
    m_nNoLetter = 1;
}

LRESULT CCreateVolumePage3::OnWizardNext()
{
    if (CCreateVolumeSheet* sheet = dynamic_cast<CCreateVolumeSheet*>(GetParentSheet())) {
        sheet->m_cLetter = SelectedDriveLetter(m_letters, m_nNoLetter);
        // The flag is derived from the letter rather than copied from m_nNoLetter, so a letter of
        // 0, for whatever reason SelectedDriveLetter returns it, always means no letter.
        sheet->m_nNoLetter = sheet->m_cLetter == 0 ? 1 : 0;
    }
    return CSkinnedPage::OnWizardNext();
}
