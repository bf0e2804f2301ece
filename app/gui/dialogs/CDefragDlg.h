// CDefragDlg: advises defragmenting a volume before it is resized or joins a new volume. The
// resize dialog and the create-volume wizard open it from their defragment link and read only
// DoModal's answer: IDOK means the user asked for defragmentation. Its background bitmap is
// drawn at its own size. Used on the thread that runs it.
#pragma once

#include "CDialogSkin.h"
#include "DialogsFramework.h"
#include "QuonrsIds.h"

class CDefragDlg : public CDialog
{
public:
    enum { IDD = IDD_DEFRAGMENT };
    CDefragDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    CDialogSkin m_skin{IDB_DEFRAGMENT_BACK};
    CStatic m_title;
    CStatic m_advice;
};
