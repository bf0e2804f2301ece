/*
 * Runs the disk-service warning. The constructor loads both texts from string resources,
 * DoDataExchange moves them and the don't-show-again check between members and controls, and the
 * warning static is drawn with no background of its own.
 */
#include "CVdsWarningDlg.h"

#include "ResourceLoader.h"

BEGIN_MESSAGE_MAP(CVdsWarningDlg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CVdsWarningDlg::CVdsWarningDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_strFirstText(MAKECSTRRESOURCE(IDS_RESCUE_NO_DISK_SERVICE)),
      m_strSecondText(MAKECSTRRESOURCE(IDS_RESCUE_DISK_SERVICE_SILENT))
{
}

void CVdsWarningDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NOTE, m_warning);
    DDX_Text(pDX, IDC_DISK_SERVICE_FIRST_TEXT, m_strFirstText);
    DDX_Text(pDX, IDC_DISK_SERVICE_SECOND_TEXT, m_strSecondText);
    DDX_Check(pDX, IDC_DONT_ASK_AGAIN, m_nDoNotShowAgain);
}

BOOL CVdsWarningDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();   // over the window that owns it
    return TRUE;
}

HBRUSH CVdsWarningDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Only the warning static gets the null brush. Testing its own handle too keeps a match from
    // happening before DDX_Control has attached it.
    if (pWnd && pWnd->GetSafeHwnd() == m_warning.GetSafeHwnd() && m_warning.GetSafeHwnd()) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
