/*
 * Implements template lookup, modeless and modal creation, and data exchange for the dialog. Every
 * creation path ends in CreateDlgIndirect, which attaches the object while the window is built, so
 * WM_SETFONT, WM_INITDIALOG, IDOK and IDCANCEL reach the message map and from there OnSetFont,
 * OnInitDialog, OnOK and OnCancel. DoModal disables the owner, runs RunModalLoop until EndDialog
 * calls EndModalLoop, and returns m_nModalResult, which each creation first resets to -1.
 * UpdateData runs DoDataExchange with a fresh CDataExchange and turns any exception it throws into
 * FALSE.
 */
#include "CDialog.h"
#include "CFrameworkTrace.h"

#include "CException.h"
#include "CFont.h"
#include "FrameworkResources.h"
#include "CWinApp.h"
#include "CModalInputLink.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(WM_SETFONT, HandleSetFont)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

CDialog::CDialog() = default;

// The numeric template id also serves as the help id.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    // An integer resource id is kept as the pointer value itself; only a real name needs a copy.
    if (IS_INTRESOURCE(lpszTemplateName))
        m_lpszTemplateName = lpszTemplateName;
    else
    {
        // The name is copied so that the template pointer does not depend on the caller's buffer
        // staying alive.
        m_strTemplateName = lpszTemplateName;
        // The pointer now points into m_strTemplateName, so that string must not change while the
        // template is still needed.
        m_lpszTemplateName = m_strTemplateName;
    }
}

CDialog::~CDialog()
{
    // A window still open when the object dies is destroyed first, so the window never outlives
    // the object it is attached to.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

LPCDLGTEMPLATE CDialog::FindTemplate(HINSTANCE& hInst) const
{
    hInst = AfxGetResourceHandle();
    // A null name means an in-memory template set by InitModalIndirect; hInst then stays the
    // default resource handle.
    if (m_lpszTemplateName == nullptr)
        return m_lpDialogTemplate;
    // The module is chosen by AfxFindResourceHandle, so it may differ from the default resource
    // handle set above.
    hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResourceW(hInst, m_lpszTemplateName, RT_DIALOG);
    if (hResource == nullptr)
        return nullptr;
    HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
    return hTemplate != nullptr ? static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate)) : nullptr;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, HWND hWndParent, HINSTANCE hInst)
{
    if (lpDialogTemplate == nullptr)
        return FALSE;
    // A run that ends without EndDialog, or whose creation fails, therefore reports -1.
    m_nModalResult = -1;
    // Set before creation so that EndDialog, called from OnInitDialog, can clear it and DoModal
    // then skips the modal loop.
    m_nFlags |= WF_CONTINUEMODAL;
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, lpDialogTemplate, hWndParent, AfxDlgProc, 0);
    // Unhooked whether or not creation worked, so the hook never catches a later, unrelated
    // window.
    AfxUnhookWindowCreate();
    if (hWnd == nullptr)
    {
        // A failed creation leaves no modal state behind.
        m_nFlags &= ~WF_CONTINUEMODAL;
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (!IS_INTRESOURCE(lpszTemplateName))
    {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName;
    }
    // A null parent keeps the parent given to the constructor.
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE lpTemplate = FindTemplate(hInst);
    HWND hWndParent = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    return CreateDlgIndirect(lpTemplate, hWndParent, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    // A help id set earlier, for example by the constructor, is kept.
    if (m_nIDHelp == 0)
        m_nIDHelp = nIDTemplate;
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    HWND hWndParent = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    return CreateDlgIndirect(lpDialogTemplate, hWndParent, AfxGetResourceHandle());
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    // Clearing the name makes FindTemplate return this template; only the pointer is stored, so
    // the memory must stay valid until DoModal returns.
    m_lpszTemplateName = nullptr;
    m_lpDialogTemplate = lpDialogTemplate;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

HWND CDialog::FindModalOwner() const
{
    const HWND hWndParent = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    // With no parent window, the main window is the starting point of the owner search.
    HWND hWnd = hWndParent;
    if (hWnd == nullptr)
    {
        CWnd* pMainWnd = AfxGetMainWnd();
        hWnd = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    }
    // Handles only: the owner may belong to another thread, whose objects are not ours to touch.
    while (hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    // Without a parent of its own, a dialog opened from another dialog belongs to that one, so
    // that the outer dialog is disabled under it and gets the activation back when it ends.
    if (hWndParent == nullptr && hWnd != nullptr)
        hWnd = ::GetLastActivePopup(hWnd);
    return hWnd;
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE lpTemplate = FindTemplate(hInst);
    // With no template the owner is left untouched and the run reports -1.
    if (lpTemplate == nullptr)
        return -1;
    HWND hWndOwner = FindModalOwner();
    // Before the dialog exists, so that it is activated and focused in the owner's state.
    CModalInputLink inputLink(hWndOwner);
    bool bEnableOwner = false;
    // Only an enabled owner other than the desktop is disabled. An owner that is already disabled,
    // such as one under an outer modal dialog, is left alone and is not enabled again afterwards.
    if (hWndOwner != nullptr && hWndOwner != ::GetDesktopWindow() && ::IsWindowEnabled(hWndOwner))
    {
        ::EnableWindow(hWndOwner, FALSE);
        bEnableOwner = true;
    }
    try
    {
        // If OnInitDialog already called EndDialog, WF_CONTINUEMODAL is clear and the loop is
        // skipped, while the result set by that call is kept.
        if (CreateDlgIndirect(lpTemplate, hWndOwner, hInst))
        {
            if (m_nFlags & WF_CONTINUEMODAL)
            {
                DWORD dwFlags = MLF_SHOWONIDLE;
                // A template style of DS_NOIDLEMSG adds MLF_NOIDLEMSG to the loop flags.
                if (GetStyle() & DS_NOIDLEMSG)
                    dwFlags |= MLF_NOIDLEMSG;
                RunModalLoop(dwFlags);
            }
        }
    }
    catch (...)
    {
        // The modal loop is a window procedure's caller: the failure ends the dialog.
        AfxTraceCaughtException(AFX_TRACE_WHERE);
        m_nModalResult = -1;
    }
    // The owner is enabled and given the activation before the dialog hides: hidden while it is
    // active over a disabled owner, the dialog hands the activation to no window, and on a busy
    // machine the owner's thread may then never get the foreground back.
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    // Reactivation needs the dialog window, which is still alive at this point.
    if (hWndOwner != nullptr && m_hWnd != nullptr)
        AfxReactivateModalOwner(hWndOwner, m_hWnd);
    if (m_hWnd != nullptr)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    // The window is destroyed here in every case, so a second DoModal on the same object starts
    // from a new window.
    if (m_hWnd != nullptr)
        DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // Ends the modal loop only when one is running or about to run; a modeless dialog just gets
    // ::EndDialog.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM)
{
    // The font object is passed on first, and Default then lets the dialog manager finish setting
    // the font.
    OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
    return Default();
}

BOOL CDialog::OnInitDialog()
{
    // Loads the members into the controls; returning TRUE lets the dialog manager set the focus.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnSetFont(CFont*)
{
}

void CDialog::OnOK()
{
    // A failed validation keeps the dialog open, with the focus on the offending control.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    // Each call gets its own exchange object, which records the last control prepared so that a
    // failure can focus it.
    CDataExchange dx(this, bSaveAndValidate);
    try
    {
        DoDataExchange(&dx);
        return TRUE;
    }
    catch (CUserException* e)
    {
        e->Delete(); // the user has been told already
    }
    catch (CException* e)
    {
        // Other exceptions, such as a missing control, are shown only while saving; a failed load
        // just returns FALSE.
        if (bSaveAndValidate)
            e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
    }
    return FALSE;
}

// WM_NEXTDLGCTL with wParam 0 and lParam 0 moves the focus forward; 1 moves it backward.
void CDialog::NextDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

// lParam 1 tells the dialog manager that wParam is a window handle rather than a direction.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), 1);
}

void CDialog::SetDefID(UINT nID)
{
    ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const
{
    // The low word is the default button's id; for a dialog the high word is DC_HASDEFID when a
    // default button exists.
    return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0));
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    ::MapDialogRect(m_hWnd, lpRect);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Base pre-translation comes first, so it can consume a key before dialog navigation sees it.
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Keyboard navigation for the dialog's own controls only.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST
        && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return ::IsDialogMessageW(m_hWnd, pMsg);
    return FALSE;
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The dialog's own handlers come first; only ids left unhandled are considered for the
    // application.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Program commands (not control ids, not system commands) go on to the application.
    if ((nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI) || nID < 0x8000 || nID >= 0xF000)
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
