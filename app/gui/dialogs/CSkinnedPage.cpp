#include "CSkinnedPage.h"

#include "ResourceLoader.h"

namespace {

// Posted after the page's wizard buttons, so it comes once the sheet has applied them.
const UINT kSettleFocusMessage = WM_APP + 0x2F1;

bool TakesFocus(HWND window)
{
    return window != nullptr && ::IsWindowVisible(window) && ::IsWindowEnabled(window);
}

} // namespace

BEGIN_MESSAGE_MAP(CSkinnedPage, CPropertyPage)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_MESSAGE(kSettleFocusMessage, OnSettleFocus)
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
    PostMessage(kSettleFocusMessage);
    return CPropertyPage::OnSetActive();
}

LRESULT CSkinnedPage::OnSettleFocus(WPARAM, LPARAM)
{
    // Disabling the button that has the focus (Next on a page that offers no choice, Back on the
    // first page after Alt+B) leaves no window with the focus: Escape, Enter and Tab would then
    // reach no dialog. The page's first control takes it, else the default button, else Cancel.
    HWND sheet = ::GetParent(GetSafeHwnd());
    HWND focus = ::GetFocus();
    // A sheet in the background keeps the focus where the user left it.
    if (sheet == nullptr || ::GetActiveWindow() != sheet || !::IsWindowVisible(GetSafeHwnd()) ||
        (TakesFocus(focus) && ::IsChild(sheet, focus)))
        return 0;
    HWND target = ::GetNextDlgTabItem(GetSafeHwnd(), nullptr, FALSE);
    if (!TakesFocus(target) || !::IsChild(GetSafeHwnd(), target)) {
        const LRESULT defaultId = ::SendMessageW(sheet, DM_GETDEFID, 0, 0);
        target = HIWORD(defaultId) == DC_HASDEFID ? ::GetDlgItem(sheet, LOWORD(defaultId)) : nullptr;
    }
    if (!TakesFocus(target))
        target = ::GetDlgItem(sheet, IDCANCEL);
    if (TakesFocus(target))
        ::SendMessageW(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
    return 0;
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
