/*
 * Connects a dialog object to one page of a property sheet control. CommonConstruct fills the
 * PROPSHEETPAGE with this object as lParam and PageCallback as its callback. When the control
 * creates the page, PageCallback hooks window creation so the new window is attached to this
 * object, and the hook is removed at WM_INITDIALOG. OnNotify turns PSN_* notifications from the
 * sheet into virtual calls and writes their answers to DWLP_MSGRESULT.
 */
#include "CPropertyPage.h"

#include "CPropertySheet.h"
#include "FrameworkResources.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
    ON_MESSAGE(WM_INITDIALOG, HandlePageInitDialog)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate)
{
    CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName)
{
    CommonConstruct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    // Zeroing leaves every field not set below at its empty value.
    ZeroMemory(&m_psp, sizeof(m_psp));
    m_psp.dwSize = sizeof(m_psp);
    m_psp.dwFlags = PSP_USECALLBACK | PSP_HASHELP;
    // A named template's string is copied into m_strTemplate so pszTemplate points at storage the
    // page owns; an integer ID is stored as it is.
    if (!IS_INTRESOURCE(lpszTemplateName))
    {
        m_strTemplate = lpszTemplateName;
        lpszTemplateName = m_strTemplate;
    }
    m_psp.pszTemplate = lpszTemplateName;
    // The module that holds the dialog template supplies hInstance.
    m_psp.hInstance = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    m_psp.pfnDlgProc = AfxDlgProc;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    m_psp.pfnCallback = PageCallback;
    // The title is used only if the caption string loads; otherwise PSP_USETITLE stays off and the
    // template's caption is used.
    if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption))
    {
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
}

// The page's window is attached to its object while the control creates it.
UINT CALLBACK CPropertyPage::PageCallback(HWND, UINT message, LPPROPSHEETPAGEW ppsp)
{
    if (message == PSPCB_CREATE && ppsp != nullptr)
    {
        auto* pPage = reinterpret_cast<CPropertyPage*>(ppsp->lParam);
        // A page that already has a window is not hooked again.
        if (pPage != nullptr && pPage->m_hWnd == nullptr)
            AfxHookWindowCreate(pPage);
    }
    // A nonzero answer lets the control go on creating the page.
    return TRUE;
}

LRESULT CPropertyPage::HandlePageInitDialog(WPARAM, LPARAM)
{
    // Creation is done by WM_INITDIALOG, so the hook is removed before the page's own OnInitDialog
    // runs.
    AfxUnhookWindowCreate();
    return OnInitDialog();
}

CPropertySheet* CPropertyPage::GetParentSheet() const
{
    // Only a parent with a permanent framework object is found; any other parent yields null.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    return pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CPropertySheet)) ? static_cast<CPropertySheet*>(pParent)
                                                                                  : nullptr;
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation leaves the controls as they are; later activations reload them from the
    // members with UpdateData(FALSE).
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // A failed UpdateData(TRUE) keeps the page active through PSN_KILLACTIVE.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    // By default, Apply runs OnOK and reports success.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

void CPropertyPage::CancelToClose()
{
    ::SendMessageW(::GetParent(m_hWnd), PSM_CANCELTOCLOSE, 0, 0);
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    ::SendMessageW(::GetParent(m_hWnd), bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::EndDialog(int nEndID)
{
    // Without a sheet as parent, the call does nothing.
    CPropertySheet* pSheet = GetParentSheet();
    if (pSheet != nullptr)
        pSheet->EndDialog(nEndID);
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // Keyboard navigation belongs to the sheet, one level up the pre-translation walk.
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    // Only notifications sent by the parent sheet are handled here; those from child controls go
    // to the dialog.
    if (pNMHDR == nullptr || pNMHDR->hwndFrom != ::GetParent(m_hWnd))
        return CDialog::OnNotify(wParam, lParam, pResult);
    LRESULT result = 0;
    switch (pNMHDR->code)
    {
    case PSN_SETACTIVE:
        // 0 accepts the activation, and -1 refuses it.
        result = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        // The answer is inverted: TRUE tells the sheet to keep this page active.
        result = OnKillActive() ? FALSE : TRUE;
        break;
    case PSN_APPLY:
        // A failed apply keeps the page shown and active.
        result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        break;
    case PSN_QUERYCANCEL:
        result = OnQueryCancel() ? FALSE : TRUE;
        break;
    case PSN_WIZNEXT:
        // The wizard handler's result is passed through unchanged; the default 0 moves to the
        // adjacent page.
        result = OnWizardNext();
        break;
    case PSN_WIZBACK:
        result = OnWizardBack();
        break;
    case PSN_WIZFINISH:
        result = OnWizardFinish() ? FALSE : TRUE;
        break;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // The sheet reads the answer from the message result; the dialog-manager slot is kept in step.
    ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
    *pResult = result;
    return TRUE;
}
