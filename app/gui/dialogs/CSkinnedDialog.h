// CSkinnedDialog: a dialog with the dialogs' shared look (CDialogSkin): the stretched
// background, the title static in bold, the thin frame and the standard control colours.
// The derived dialog binds m_title to its own title control in DoDataExchange; a dialog that
// does more when it is shown overrides OnShowWindow and calls this one first. Used on the
// thread that runs the dialog.
#pragma once

#include "CDialogSkin.h"
#include "DialogsFramework.h"

class CSkinnedDialog : public CDialog
{
public:
    CSkinnedDialog(UINT nIDTemplate, CWnd* pParent);

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    CStatic m_title;
    CDialogSkin m_skin;
};
