// CVdsWarningDlg: the warning shown inside the rescue environment before an operation that goes
// through the disk service: two texts, a warning line and a check box that stops the warning
// for the rest of the run. The application shell builds it, runs it modally and reads the
// flag; IDCANCEL means the user does not want to go on. Used on the thread that runs it.
#pragma once

#include "DialogsFramework.h"
#include "QuonrsIds.h"

class CVdsWarningDlg : public CDialog
{
public:
    enum { IDD = IDD_DISK_SERVICE_WARNING };
    explicit CVdsWarningDlg(CWnd* pParent = nullptr);

    CString m_strFirstText;
    CString m_strSecondText;
    int m_nDoNotShowAgain = 0;     // check box IDC_DONT_ASK_AGAIN

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CStatic m_warning;
};
