/*
 * Offers the three partition types as radio buttons indexed 0 primary, 1 extended, 2 logical; the
 * allowed flags, the description lookup and the sheet's type all use that same index.
 * SetAllowedTypes and SetGptDisk must come before the page is shown. OnSetActive then enables the
 * allowed radios and checks the first of them, the radio handlers move the check and the
 * description, and OnWizardNext writes the checked type to the sheet.
 */
#include "CNewPartPage2.h"

#include "CNewPartPage4.h"
#include "CNewPartitionSheet.h"
#include "ResourceLoader.h"

namespace {

// Order matters: position i is the radio of type i.
const int kRadios[3] = {IDC_PRIMARY_PARTITION, IDC_EXTENDED_PARTITION, IDC_LOGICAL_DRIVE};

} // namespace

BEGIN_MESSAGE_MAP(CNewPartPage2, CSkinnedPage)
    ON_BN_CLICKED(IDC_PRIMARY_PARTITION, OnPrimary)
    ON_BN_CLICKED(IDC_EXTENDED_PARTITION, OnExtended)
    ON_BN_CLICKED(IDC_LOGICAL_DRIVE, OnLogical)
END_MESSAGE_MAP()

CNewPartPage2::CNewPartPage2() : CSkinnedPage(IDD, IDC_PARTITION_TYPE_TITLE, FORM_STANDARD) {}

void CNewPartPage2::SetAllowedTypes(int nPrimary, int nExtended, int nLogical)
{
    m_allowed[0] = nPrimary;
    m_allowed[1] = nExtended;
    m_allowed[2] = nLogical;
}

UINT CNewPartPage2::DescriptionOf(int nType, bool gpt)
{
    switch (nType) {
    case 0: return gpt ? IDS_GPT_PARTITION_DESCRIPTION : IDS_PRIMARY_DESCRIPTION;
    case 1:
        return IDS_EXTENDED_DESCRIPTION;
    case 2:
        return IDS_LOGICAL_DESCRIPTION;
    default:
        // Reached with -1 when OnSetActive finds no type allowed.
        return IDS_PARTITION_TABLE_FULL;
    }
}

int CNewPartPage2::WizardButtons() const
{
    const bool any = m_allowed[0] || m_allowed[1] || m_allowed[2];
    // With no type allowed there is nothing to create, so only Back is offered.
    return any ? (PSWIZB_BACK | PSWIZB_NEXT) : PSWIZB_BACK;
}

void CNewPartPage2::DoDataExchange(CDataExchange* pDX)
{
    CSkinnedPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PARTITION_TYPE_DESCRIPTION, m_strDescription);
}

void CNewPartPage2::Choose(int nType, bool repaintDescription)
{
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(kRadios[i], i == nType ? BST_CHECKED : BST_UNCHECKED);
    m_strDescription = MAKECSTRRESOURCE(DescriptionOf(nType, m_bGpt));
    CWnd* description = GetDlgItem(IDC_PARTITION_TYPE_DESCRIPTION);
    if (!description)
        return;
    description->SetWindowText(m_strDescription);
    if (repaintDescription) {
        // Hiding the description and showing it again forces it to redraw with its new text.
        description->ShowWindow(SW_HIDE);
        description->ShowWindow(SW_SHOW);
    }
}

BOOL CNewPartPage2::OnSetActive()
{
    int first = -1;
    for (int i = 0; i < 3; ++i) {
        if (CWnd* radio = GetDlgItem(kRadios[i]))
            radio->EnableWindow(m_allowed[i]);
        if (first < 0 && m_allowed[i])
            first = i;
    }
    // Allowed {0, 1, 1} gives first = 1, so extended is checked; with none allowed first stays -1.
    Choose(first, false);
    return CSkinnedPage::OnSetActive();
}

void CNewPartPage2::OnPrimary() { Choose(0, true); }
void CNewPartPage2::OnExtended() { Choose(1, true); }
void CNewPartPage2::OnLogical() { Choose(2, false); }

LRESULT CNewPartPage2::OnWizardNext()
{
    CNewPartitionSheet* sheet = dynamic_cast<CNewPartitionSheet*>(GetParentSheet());
    if (sheet) {
        // With no radio checked, the sheet's type is left as it was.
        if (IsDlgButtonChecked(IDC_PRIMARY_PARTITION) == BST_CHECKED) {
            sheet->m_nType = 0;
        } else if (IsDlgButtonChecked(IDC_EXTENDED_PARTITION) == BST_CHECKED) {
            sheet->m_nType = 1;
            // An extended partition is not formatted: its format page goes, and stays gone, so
            // a partition chosen after going back is created unformatted.
            sheet->m_nFormat = 0;
            sheet->m_strFileSystem.Empty();
            for (int i = 0; i < sheet->GetPageCount(); ++i) {
                if (CPropertyPage* page = dynamic_cast<CNewPartPage4*>(sheet->GetPage(i))) {
                    sheet->RemovePage(page);
                    break;
                }
            }
        } else if (IsDlgButtonChecked(IDC_LOGICAL_DRIVE) == BST_CHECKED) {
            sheet->m_nType = 2;
        }
    }
    return CSkinnedPage::OnWizardNext();
}
