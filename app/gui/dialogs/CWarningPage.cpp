#include "CWarningPage.h"

#include "ResourceLoader.h"

CWarningPage::CWarningPage()
    : CSkinnedPage(IDD, 1145, FORM_PLAIN), m_strFirstText(MAKECSTRRESOURCE(492)),
      m_strSecondText(MAKECSTRRESOURCE(493))
{
}

void CWarningPage::DoDataExchange(CDataExchange* pDX)
{
    CSkinnedPage::DoDataExchange(pDX);
    DDX_Text(pDX, 1144, m_strFirstText);
    DDX_Text(pDX, 1143, m_strSecondText);
}
