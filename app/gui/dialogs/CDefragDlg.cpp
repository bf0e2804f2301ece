#include "CDefragDlg.h"

BEGIN_MESSAGE_MAP(CDefragDlg, CDialog)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
END_MESSAGE_MAP()

CDefragDlg::CDefragDlg() : CDialog(IDD, nullptr) {}

void CDefragDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_title);
    DDX_Control(pDX, IDC_NOTE, m_advice);
}

BOOL CDefragDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();   // over the window that owns it
    m_skin.ApplyTitleFont(m_title);
    // The advice text: a missing string leaves it empty rather than showing the loader's blank.
    CString advice;
    HINSTANCE hInst = AfxFindStringResourceHandle(IDS_DEFRAGMENT_ADVICE);
    if (hInst)
        advice.LoadString(hInst, IDS_DEFRAGMENT_ADVICE);
    m_advice.SetWindowText(advice);
    return TRUE;
}

HBRUSH CDefragDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd && m_title.GetSafeHwnd() && pWnd->GetSafeHwnd() == m_title.GetSafeHwnd())
        pDC->SetTextColor(RGB(0, 0, 0));
    if (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CDefragDlg::OnEraseBkgnd(CDC* pDC)
{
    return m_skin.EraseUnscaled(*this, *pDC);
}

void CDefragDlg::OnPaint()
{
    // Nothing of its own to draw: the background is painted on erase, the texts by the controls.
    // The paint is begun and ended all the same, which settles this window's own update region
    // only: validating the client area would settle its controls' too (the dialog does not clip
    // them), and they would never draw until something else made them.
    CPaintDC paint(this);
}

void CDefragDlg::OnPrintClient(CDC* pDC, UINT nFlags)
{
    if (pDC && (nFlags & PRF_ERASEBKGND))
        m_skin.EraseUnscaled(*this, *pDC);
}
