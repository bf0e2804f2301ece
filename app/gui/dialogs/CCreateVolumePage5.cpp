/*
 * Shows the sheet's summary lines in a list box. The list is rebuilt on each activation, so it
 * reflects choices changed on earlier pages.
 */
#include "CCreateVolumePage5.h"

#include "CCreateVolumeSheet.h"

CCreateVolumePage5::CCreateVolumePage5() : CSkinnedPage(IDD, IDC_VOLUME_SUMMARY_TITLE, FORM_PLAIN) {}

void CCreateVolumePage5::DoDataExchange(CDataExchange* pDX)
{
    CSkinnedPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SUMMARY, m_summary);
}

BOOL CCreateVolumePage5::OnSetActive()
{
    m_summary.ResetContent();
    if (const CCreateVolumeSheet* sheet = dynamic_cast<const CCreateVolumeSheet*>(GetParentSheet())) {
        for (const CString& line : CCreateVolumeSheet::SummaryLines(*sheet))
            m_summary.AddString(line);
    }
    return CSkinnedPage::OnSetActive();
}

LRESULT CCreateVolumePage5::OnWizardBack()
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_NEXT);
    return CSkinnedPage::OnWizardBack();
}
