#include "CSkinnedPage.h"

#include "ResourceLoader.h"

BEGIN_MESSAGE_MAP(CSkinnedPage, CPropertyPage)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
END_MESSAGE_MAP()

CSkinnedPage::CSkinnedPage(UINT nIDTemplate, UINT nTitleId, EForm form)
    : CPropertyPage(nIDTemplate), m_nTitleId(nTitleId), m_form(form)
{
}

void CSkinnedPage::SetWording(UINT captionId, const std::vector<std::pair<int, UINT>>& texts)
{
    m_wording = texts;
    m_strWordingCaption = MAKECSTRRESOURCE(captionId);
    m_psp.pszTitle = m_strWordingCaption;
    m_psp.dwFlags |= PSP_USETITLE;
}

BOOL CSkinnedPage::OnInitDialog()
{
    const BOOL result = CPropertyPage::OnInitDialog();
    for (const std::pair<int, UINT>& text : m_wording)
        SetDlgItemText(text.first, MAKECSTRRESOURCE(text.second));
    return result;
}

void CSkinnedPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(m_nTitleId), m_title);
}

BOOL CSkinnedPage::OnSetActive()
{
    // The wizard opens over the window that owns it; once shown it stays where the user puts it.
    if (CWnd* sheet = GetParent(); sheet && !sheet->IsWindowVisible())
        sheet->CenterWindow();
    m_skin.ApplyTitleFont(m_title);
    const int buttons = WizardButtons();
    if (buttons != kNoButtons) {
        if (CWnd* sheet = GetParent())
            sheet->PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(buttons));
    }
    return CPropertyPage::OnSetActive();
}

HBRUSH CSkinnedPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = nullptr;
    const BOOL handled = m_form == FORM_STANDARD
                             ? m_skin.CtlColorStandard(*this, *pDC, pWnd, nCtlColor, m_title.GetSafeHwnd(), brush)
                             : m_skin.CtlColorPlain(*pDC, pWnd, nCtlColor, m_title.GetSafeHwnd(), brush);
    return handled ? brush : CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CSkinnedPage::OnEraseBkgnd(CDC* pDC)
{
    return m_skin.EraseStretched(*this, *pDC);
}

void CSkinnedPage::OnSize(UINT nType, int cx, int cy)
{
    CPropertyPage::OnSize(nType, cx, cy);
    if (m_form == FORM_STANDARD)
        m_skin.UpdateBackgroundBrush();
}

void CSkinnedPage::OnPaint()
{
    CDialogSkin::PaintFrame(*this);
}

void CSkinnedPage::OnPrintClient(CDC* pDC, UINT nFlags)
{
    m_skin.PrintClient(*this, pDC, nFlags);
}
