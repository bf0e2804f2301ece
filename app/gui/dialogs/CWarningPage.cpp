/*
 * Builds the disk-service warning page with its two texts loaded from string resources, and copies
 * them into the page's two text controls during data exchange.
 */
#include "CWarningPage.h"

#include "ResourceLoader.h"

CWarningPage::CWarningPage()
    : CSkinnedPage(IDD, IDC_DISK_SERVICE_TITLE, FORM_PLAIN),
      m_strFirstText(MAKECSTRRESOURCE(IDS_RESCUE_NO_DISK_SERVICE)),
      m_strSecondText(MAKECSTRRESOURCE(IDS_RESCUE_DISK_SERVICE_SILENT))
{
}

void CWarningPage::DoDataExchange(CDataExchange* pDX)
{
    CSkinnedPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DISK_SERVICE_FIRST_TEXT, m_strFirstText);
    DDX_Text(pDX, IDC_DISK_SERVICE_SECOND_TEXT, m_strSecondText);
}
