/*
 * Passes the dialog's colour, erase, size, show, paint and print-client messages to CDialogSkin,
 * so a derived dialog gets the shared look by inheriting.
 */
#include "CSkinnedDialog.h"

BEGIN_MESSAGE_MAP(CSkinnedDialog, CDialog)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
END_MESSAGE_MAP()

CSkinnedDialog::CSkinnedDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

HBRUSH CSkinnedDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = nullptr;
    // The skin returns true when it chose a brush; otherwise CDialog's default colours apply.
    if (m_skin.CtlColorStandard(*this, *pDC, pWnd, nCtlColor, m_title.GetSafeHwnd(), brush))
        return brush;
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CSkinnedDialog::OnEraseBkgnd(CDC* pDC)
{
    return m_skin.EraseStretched(*this, *pDC);
}

void CSkinnedDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Rebuilt after each size change, so the stretched background fits the new size.
    m_skin.UpdateBackgroundBrush();
}

void CSkinnedDialog::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (bShow)
        m_skin.ApplyTitleFont(m_title);
}

void CSkinnedDialog::OnPaint()
{
    CDialogSkin::PaintFrame(*this);
}

void CSkinnedDialog::OnPrintClient(CDC* pDC, UINT nFlags)
{
    m_skin.PrintClient(*this, pDC, nFlags);
}
