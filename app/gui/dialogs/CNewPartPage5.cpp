/*
 * Fills a list box with CNewPartitionSheet::SummaryLines each time the page is shown and empties
 * it on Back. Without that, coming back to the page would append a second copy of the lines.
 */
#include "CNewPartPage5.h"

#include "CNewPartitionSheet.h"

CNewPartPage5::CNewPartPage5() : CSkinnedPage(IDD, IDC_PARTITION_SUMMARY_TITLE, FORM_PLAIN) {}

void CNewPartPage5::DoDataExchange(CDataExchange* pDX)
{
    CSkinnedPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SUMMARY, m_summary);
}

BOOL CNewPartPage5::OnSetActive()
{
    if (const CNewPartitionSheet* sheet = dynamic_cast<const CNewPartitionSheet*>(GetParentSheet())) {
        for (const CString& line : CNewPartitionSheet::SummaryLines(*sheet))
            m_summary.AddString(line);
    }
    return CSkinnedPage::OnSetActive();
}

LRESULT CNewPartPage5::OnWizardBack()
{
    m_summary.ResetContent();
    return CSkinnedPage::OnWizardBack();
}
