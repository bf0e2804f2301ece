/*
 * Drives the common property-sheet control from a CPropertySheet object. StartSheet turns the page
 * list into page handles, copies m_psh into a modeless header and starts the control.
 * SheetCallback is reached through a per-thread slot that StartSheet fills, and it rewrites the
 * sheet template's style before the window exists. DoModal and Create both go through StartSheet;
 * DoModal then disables the owner and loops until ContinueModal sees no current page.
 * m_nLastButton, set by button clicks, the close command, PressButton and EndDialog, becomes the
 * DoModal result, and m_pages is kept in the control's page order by adding and removing on both
 * sides.
 */
#include "CPropertySheet.h"
#include "CFrameworkTrace.h"

#include "CException.h"
#include "CModalInputLink.h"
#include "CWinApp.h"
#include "FrameworkResources.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

namespace {
// The sheet whose control is starting on this thread, for the creation callback. A plain TLS slot:
// compiler thread-locals are avoided in the frame work (their clean-up order at thread exit is
// not reliable with this tool chain).
DWORD SheetSlot()
{
    // A function-local static, so the slot is allocated once per process on first use, and the
    // language makes that first initialisation thread-safe.
    static const DWORD s_slot = ::TlsAlloc();
    return s_slot;
}
} // namespace

CPropertySheet::CPropertySheet()
{
    // No caption, no parent, and page 0 opens first.
    CommonConstruct(nullptr, 0);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption.LoadString(nIDCaption);
    CommonConstruct(pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption = pszCaption;
    CommonConstruct(pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    // A modeless sheet can still be open here, so its window is destroyed before the object goes.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    ZeroMemory(&m_psh, sizeof(m_psh));
    m_psh.dwSize = sizeof(m_psh);
    // PSH_USECALLBACK is what makes the control call SheetCallback with PSCB_PRECREATE; StartSheet
    // sets it again in case a caller cleared it from m_psh.
    m_psh.dwFlags = PSH_USECALLBACK | PSH_HASHELP;
    m_psh.nStartPage = iSelectPage;
    m_psh.pfnCallback = SheetCallback;
    m_pParentWnd = pParentWnd;
}

int CALLBACK CPropertySheet::SheetCallback(HWND hWnd, UINT message, LPARAM lParam)
{
    if (message == PSCB_PRECREATE && lParam != 0)
    {
        // The style asked by Create replaces the template's (plain and extended templates alike).
        auto* pTemplate = reinterpret_cast<DLGTEMPLATE*>(lParam);
        // An extended template starts with a version word and a 0xFFFF signature word, while a
        // plain one starts with its style DWORD.
        const bool extended = reinterpret_cast<const WORD*>(pTemplate)[1] == 0xFFFF;
        // In the extended layout the help id, extended style and style follow those two words,
        // which puts the extended style at byte 8 and the style at byte 12.
        DWORD* pStyle = extended ? reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(pTemplate) + 12) : &pTemplate->style;
        DWORD* pExStyle = extended ? reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(pTemplate) + 8) : &pTemplate->dwExtendedStyle;
        // Null unless a StartSheet call on this thread is in progress.
        const auto* pSheet = static_cast<const CPropertySheet*>(::TlsGetValue(SheetSlot()));
        // The value -1 means the template keeps its own style: DoModal always passes it, and
        // Create passes it by default.
        if (pSheet != nullptr && pSheet->m_dwCreateStyle != static_cast<DWORD>(-1))
            *pStyle = pSheet->m_dwCreateStyle;
        // Extended styles are added to the template's, never put in their place.
        if (pSheet != nullptr)
            *pExStyle |= pSheet->m_dwCreateExStyle;
    }
    (void)hWnd;
    return 0;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // Pushed first so that GetPageCount already counts the page; before the sheet runs that is
    // all, and StartSheet makes the handle later.
    m_pages.push_back(pPage);
    if (m_hWnd == nullptr)
        return;
    HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW(&pPage->m_psp);
    if (hPage == nullptr)
    {
        // Undoing the push keeps m_pages matching the pages the control actually holds.
        m_pages.pop_back();
        AfxThrowMemoryException();
    }
    ::SendMessageW(m_hWnd, PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(hPage));
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    const int nPage = GetPageIndex(pPage);
    if (nPage >= 0)
        RemovePage(nPage);
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    // The control is told before the erase so both sides use the same index; a sheet that has not
    // started only loses the list entry.
    if (m_hWnd != nullptr)
        ::SendMessageW(m_hWnd, PSM_REMOVEPAGE, static_cast<WPARAM>(nPage), 0);
    m_pages.erase(m_pages.begin() + nPage);
}

int CPropertySheet::GetPageCount() const
{
    return static_cast<int>(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

int CPropertySheet::GetActiveIndex() const
{
    // Before the sheet runs this is the page it will open on, as SetActivePage stored it, even
    // when that is out of range.
    if (m_hWnd == nullptr)
        return static_cast<int>(m_psh.nStartPage);
    // The control's current page window is mapped back to an index in m_pages; -1 comes back once
    // the control has ended and has no current page, or when no page object owns that window.
    HWND hPage = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (hPage != nullptr && m_pages[i]->GetSafeHwnd() == hPage)
            return static_cast<int>(i);
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (m_hWnd == nullptr)
    {
        // Stored unchecked; StartSheet falls back to page 0 when it is past the last page.
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return ::SendMessageW(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0) != 0;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    const int nPage = GetPageIndex(pPage);
    // A page that is not in the list answers FALSE without touching the control.
    return nPage >= 0 && SetActivePage(nPage);
}

CWnd* CPropertySheet::GetTabControl() const
{
    HWND hTab = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, PSM_GETTABCONTROL, 0, 0));
    return hTab != nullptr ? CWnd::FromHandle(hTab) : nullptr;
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText;
    // Only the PSH_PROPTITLE bit of nStyle is kept in m_psh, so a later start shows the title the
    // same way.
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd != nullptr)
        ::SendMessageW(m_hWnd, PSM_SETTITLEW, nStyle, reinterpret_cast<LPARAM>(lpszText));
}

void CPropertySheet::SetWizardMode()
{
    m_psh.dwFlags |= PSH_WIZARD;
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    ::SendMessageW(m_hWnd, PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(dwFlags));
}

void CPropertySheet::SetFinishText(LPCTSTR lpszText)
{
    ::SendMessageW(m_hWnd, PSM_SETFINISHTEXTW, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CPropertySheet::PressButton(int nButton)
{
    switch (nButton)
    {
    // Recorded before the press, because pressing Finish, OK or Cancel can end the control and
    // ContinueModal then answers m_nLastButton; Next, Back and other buttons leave the earlier
    // value.
    case PSBTN_FINISH: m_nLastButton = ID_WIZFINISH; break;
    case PSBTN_OK: m_nLastButton = IDOK; break;
    case PSBTN_CANCEL: m_nLastButton = IDCANCEL; break;
    default: break;
    }
    ::SendMessageW(m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
}

HWND CPropertySheet::StartSheet(HWND hWndOwner)
{
    m_pageHandles.clear();
    for (CPropertyPage* pPage : m_pages)
    {
        // Each page gets a fresh handle from its m_psp on every start, so changes made to m_psp
        // before the start take effect.
        HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW(&pPage->m_psp);
        if (hPage == nullptr)
        {
            // Handles not yet given to the control are still this object's to free, so the ones
            // made so far are destroyed before failing.
            for (HPROPSHEETPAGE h : m_pageHandles)
                ::DestroyPropertySheetPage(h);
            m_pageHandles.clear();
            return nullptr;
        }
        m_pageHandles.push_back(hPage);
    }
    PROPSHEETHEADERW psh = m_psh;
    // phpage carries handles, not PROPSHEETPAGE structures, so that flag must be off.
    psh.dwFlags &= ~PSH_PROPSHEETPAGE;
    // Always modeless, DoModal included: DoModal runs its own loop so that ContinueModal and
    // EndDialog can end it.
    psh.dwFlags |= PSH_MODELESS | PSH_USECALLBACK;
    psh.pfnCallback = SheetCallback;
    psh.hwndParent = hWndOwner;
    psh.hInstance = AfxGetResourceHandle();
    psh.pszCaption = m_strCaption;
    psh.nPages = static_cast<UINT>(m_pageHandles.size());
    psh.phpage = m_pageHandles.data();
    // Example: a start page of 5 with 3 pages opens on page 0.
    if (psh.nStartPage >= psh.nPages)
        psh.nStartPage = 0;

    // Until a button says otherwise, a sheet that ends answers cancel.
    m_nLastButton = IDCANCEL;
    m_nModalResult = IDCANCEL;
    // The previous slot value is kept and put back below, so a sheet started while another sheet
    // on this thread is being created does not take over that sheet's callback.
    void* pOuter = ::TlsGetValue(SheetSlot());
    ::TlsSetValue(SheetSlot(), this);
    // The sheet is the first window the control creates: attached from its creation on, below
    // any subclass the control itself adds later (the reverse order breaks its clean-up).
    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(::PropertySheetW(&psh));
    AfxUnhookWindowCreate();
    ::TlsSetValue(SheetSlot(), pOuter);
    m_pageHandles.clear(); // owned by the control from here on
    // With PSH_MODELESS the control answers its window; null or -1 means it did not start.
    if (hWnd == nullptr || hWnd == reinterpret_cast<HWND>(-1))
        return nullptr;
    if (m_hWnd == nullptr)
        SubclassWindow(hWnd); // the control made another window first
    return hWnd;
}

INT_PTR CPropertySheet::DoModal()
{
    HWND hWndOwner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (hWndOwner == nullptr)
    {
        CWnd* pMainWnd = AfxGetMainWnd();
        hWndOwner = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    }
    // Only a top-level window can own the sheet and be disabled for it, so a child owner is
    // replaced by its nearest top-level ancestor.
    while (hWndOwner != nullptr && (::GetWindowLongW(hWndOwner, GWL_STYLE) & WS_CHILD))
        hWndOwner = ::GetParent(hWndOwner);
    CModalInputLink inputLink(hWndOwner);
    bool bEnableOwner = false;
    // An owner that was already disabled is left alone and is not enabled again afterwards.
    if (hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner))
    {
        ::EnableWindow(hWndOwner, FALSE);
        bEnableOwner = true;
    }
    m_bModeless = FALSE;
    // A modal sheet keeps the template's own style and adds no extended style.
    m_dwCreateStyle = static_cast<DWORD>(-1);
    m_dwCreateExStyle = 0;
    try
    {
        if (StartSheet(hWndOwner) != nullptr)
        {
            // ContinueModal is checked once before the loop: a sheet that already ended while
            // starting takes its result from m_nLastButton without entering the loop.
            m_nFlags |= WF_CONTINUEMODAL;
            if (ContinueModal())
                RunModalLoop(MLF_SHOWONIDLE);
            else
                m_nModalResult = m_nLastButton;
        }
        else
            m_nModalResult = -1;
    }
    catch (...)
    {
        // The modal loop is a window procedure's caller: the failure ends the dialog.
        AfxTraceCaughtException(AFX_TRACE_WHERE);
        m_nModalResult = -1;
    }
    // As a dialog: the owner is enabled and active again before the sheet hides.
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    if (hWndOwner != nullptr && m_hWnd != nullptr)
        AfxReactivateModalOwner(hWndOwner, m_hWnd);
    if (m_hWnd != nullptr)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (m_hWnd != nullptr)
        DestroyWindow();
    // -1 when the sheet did not start or an exception was caught; otherwise the last button or the
    // EndDialog value, as ContinueModal or EndDialog stored it.
    return m_nModalResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    // A null parent keeps the one given to the constructor.
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    m_bModeless = TRUE;
    // Kept for SheetCallback, which applies them to the template while the control creates the
    // window; -1 keeps the template's style.
    m_dwCreateStyle = dwStyle;
    m_dwCreateExStyle = dwExStyle;
    HWND hWndOwner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    return StartSheet(hWndOwner) != nullptr;
}

void CPropertySheet::EndDialog(int nEndID)
{
    // m_nLastButton is set too because ContinueModal copies it into the result if it runs once
    // more after this.
    m_nModalResult = nEndID;
    m_nLastButton = nEndID;
    // Either flag means DoModal is running the sheet, and WF_CONTINUEMODAL alone covers the moment
    // before the loop starts; otherwise a modeless sheet simply closes.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nEndID);
    else if (m_bModeless && m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CPropertySheet::ContinueModal()
{
    if (!CWnd::ContinueModal())
        return FALSE;
    // The control has ended (Finish, OK, Cancel): it no longer has a current page.
    if (m_hWnd != nullptr && ::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0)
        return TRUE;
    // Example: OK is clicked, so OnCommand stored IDOK; once the control drops its current page,
    // this answers IDOK as the modal result.
    m_nModalResult = m_nLastButton;
    return FALSE;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only the buttons that can end the sheet count; any other press forgets an earlier one that
    // a page refused (a refused Finish followed by the close box is a cancel).
    const UINT nID = LOWORD(wParam);
    // The parent test keeps only the sheet's own buttons, because controls on a page have the page
    // as their parent.
    if (HIWORD(wParam) == BN_CLICKED && lParam != 0 && ::GetParent(reinterpret_cast<HWND>(lParam)) == m_hWnd)
        m_nLastButton = (nID == IDOK || nID == ID_WIZFINISH) ? static_cast<int>(nID) : IDCANCEL;
    return CWnd::OnCommand(wParam, lParam);
}

void CPropertySheet::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The low four bits of a system command id are used by the system, so they are masked off
    // before comparing.
    if ((nID & 0xFFF0) == SC_CLOSE)
        m_nLastButton = IDCANCEL;
    CWnd::OnSysCommand(nID, lParam);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Only keyboard messages for the sheet or its descendants go to the control's dialog-key
    // handling; any other message is left to normal dispatch.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::SendMessageW(m_hWnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)) != 0;
}

void CPropertySheet::PostNcDestroy()
{
    CWnd::PostNcDestroy();
}
