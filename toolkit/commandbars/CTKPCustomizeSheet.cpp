/*
 * Runs the customize property sheet as a modal loop of its own while the command bars are in
 * customize mode. DoModal records the open sheet in one static record and installs thread hooks
 * for mouse, keyboard and window messages. The hooks swallow input aimed at the application
 * beneath the sheet but let through input for the sheet and its command bars. A scope guard calls
 * Close on every exit. Close hides the sheet, removes the hooks, destroys the window, leaves
 * customize mode and deletes the record, after which IsOpen is false again.
 */
#include "CTKPCustomizeSheet.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPCustomizeCommandsPage.h"
#include "CTKPCustomizeToolbarsPage.h"
#include "CTKPImageManager.h"
#include "CTKPMouseManager.h"
#include "CTKPPopupBar.h"
#include "CTKPResourceManager.h"
#include "CModalInputLink.h"
#include "CScopeExit.h"

// The open sheet's thread hooks; at most one exists in the process.
struct CTKPCustomizeSheet::CustomizeRecord {
    CTKPCustomizeSheet* sheet = nullptr;
    HHOOK mouse = nullptr;
    HHOOK keyboard = nullptr;
    HHOOK callWndProc = nullptr;
};

// Non-null exactly while a DoModal call is running; the hook procedures reach the sheet only
// through this record.
CTKPCustomizeSheet::CustomizeRecord* CTKPCustomizeSheet::s_pRecord = nullptr;
// Counts only hooks that were really installed and then really removed.
int CTKPCustomizeSheet::s_nInstalledHooks = 0;

CTKPCustomizeSheet::CTKPCustomizeSheet(CTKPCommandBars* commandBars)
    : m_pCommandBars(commandBars), m_pSite(commandBars != nullptr ? commandBars->GetSite() : nullptr),
      m_pToolbarsPage(new CTKPCustomizeToolbarsPage(this)), m_pCommandsPage(new CTKPCustomizeCommandsPage(this))
{
    GetThreadResourceManager()->LoadString(&m_strCaption, kCaptionString);
    // PSH_NOAPPLYNOW drops the Apply button, since options take effect as they are clicked.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_pParentWnd = m_pSite;
    AddPage(m_pToolbarsPage);
    AddPage(m_pCommandsPage);
    LoadGlyphs();
    BuildContextPopup();
}

CTKPCustomizeSheet::~CTKPCustomizeSheet()
{
    // The popup is destroyed before its reference is released. The two built-in pages are deleted
    // here because the constructor allocated them.
    if (m_pContextPopup != nullptr) {
        m_pContextPopup->DestroyBar();
        m_pContextPopup->InternalRelease();
    }
    if (m_pGlyphs != nullptr)
        m_pGlyphs->InternalRelease();
    delete m_pToolbarsPage;
    delete m_pCommandsPage;
}

BOOL CTKPCustomizeSheet::IsOpen()
{
    return s_pRecord != nullptr;
}

void CTKPCustomizeSheet::AddPage(CPropertyPage* page)
{
    const UINT templateId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(page->m_psp.pszTemplate));
    // Only an integer template id is looked up in the thread's resource manager. When a template
    // is found, PSP_DLGINDIRECT makes the sheet build the page from that in-memory template;
    // otherwise the page keeps its own template.
    LPCDLGTEMPLATE dialogTemplate = IS_INTRESOURCE(page->m_psp.pszTemplate)
        ? GetThreadResourceManager()->LoadDialogTemplate(templateId) : nullptr;
    if (dialogTemplate != nullptr) {
        page->m_psp.dwFlags |= PSP_DLGINDIRECT;
        page->m_psp.pResource = dialogTemplate;
    }
    CPropertySheet::AddPage(page);
}

// ---- running ----

INT_PTR CTKPCustomizeSheet::DoModal()
{
    // A second sheet is refused while one is open, because the record and hooks are process-wide.
    if (s_pRecord != nullptr)
        return kAlreadyOpen;
    if (m_pCommandBars != nullptr) {
        m_pCommandBars->SetCustomizeMode(TRUE);
        m_pCommandBars->SetCustomizeSheet(this);
    }
    // Made before the sheet and ended after it: the frame's focused window has the focus again.
    const CModalInputLink focusKeeper(m_pSite != nullptr ? m_pSite->GetSafeHwnd() : nullptr);
    // Locals are destroyed in reverse order, so the scope guard's Close runs before focusKeeper
    // lets go.
    s_pRecord = new CustomizeRecord();
    s_pRecord->sheet = this;
    // Whatever ends the loop (a normal close, a failed creation, an exception) closes the sheet and
    // takes the hooks away before anything else is undone.
    const CScopeExit closeOnExit([this] { Close(); });
    // The hook procedures use the site window, so hooks are installed only when there is a site.
    if (m_pSite != nullptr)
        InstallHooks();
    // WM_CANCELMODE ends any capture or tracking that is in progress before the sheet appears.
    if (HWND capture = ::GetCapture())
        ::SendMessageW(capture, WM_CANCELMODE, 0, 0);

    m_nModalResult = -1;
    const BOOL rightToLeft = m_pCommandBars != nullptr && m_pCommandBars->IsLayoutRTL();
    // A style of -1 asks for the default modeless sheet style. When creation fails, the loop never
    // runs and DoModal returns -1.
    if (Create(m_pSite, static_cast<DWORD>(-1), rightToLeft ? WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT : 0)) {
        if (rightToLeft && GetTabControl() != nullptr)
            GetTabControl()->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        // Over the frame that opened it, as the program's other dialogs open over their owner.
        CenterWindow(m_pSite);
        if (HWND ok = ::GetDlgItem(m_hWnd, IDOK))
            ::ShowWindow(ok, SW_HIDE);
        CString closeText;
        if (GetThreadResourceManager()->LoadString(&closeText, kCloseString))
            ::SetDlgItemTextW(m_hWnd, IDCANCEL, closeText);
        // RunModalLoop runs only while WF_CONTINUEMODAL is set; the ContinueModal check allows for
        // a sheet that has already ended.
        m_nFlags |= WF_CONTINUEMODAL;
        if (ContinueModal())
            RunModalLoop(MLF_SHOWONIDLE);
        m_nModalResult = m_nLastButton;
    }
    return m_nModalResult;
}

// Every exit of DoModal comes here: the hooks go before anything else is undone.
void CTKPCustomizeSheet::Close()
{
    // Activation is read before hiding, because hiding can move it away from the sheet.
    const BOOL wasActive = m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd;
    if (m_hWnd != nullptr)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    // The hooks go after hiding and before destruction, so they never see a half-destroyed sheet.
    RemoveHooks();
    if (m_hWnd != nullptr)
        DestroyWindow();
    if (wasActive && m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr)
        ::SetActiveWindow(m_pSite->GetSafeHwnd());
    // Customize mode ends before the record is deleted, and the frame is laid out again to drop
    // customize-time changes.
    if (m_pCommandBars != nullptr) {
        m_pCommandBars->SetCustomizeMode(FALSE);
        m_pCommandBars->SetCustomizeSheet(nullptr);
        m_pCommandBars->RecalcFrameLayout();
    }
    delete s_pRecord;
    s_pRecord = nullptr;
}

void CTKPCustomizeSheet::InstallHooks()
{
    const DWORD thread = ::GetCurrentThreadId();
    // All three hooks are thread-local, on the user-interface thread only. A hook that fails to
    // install stays null and is not counted.
    s_pRecord->mouse = ::SetWindowsHookExW(WH_MOUSE, MouseHookProc, nullptr, thread);
    s_pRecord->keyboard = ::SetWindowsHookExW(WH_KEYBOARD, KeyboardHookProc, nullptr, thread);
    s_pRecord->callWndProc = ::SetWindowsHookExW(WH_CALLWNDPROC, CallWndProcHookProc, nullptr, thread);
    for (HHOOK hook : { s_pRecord->mouse, s_pRecord->keyboard, s_pRecord->callWndProc })
        s_nInstalledHooks += hook != nullptr ? 1 : 0;
}

void CTKPCustomizeSheet::RemoveHooks()
{
    if (s_pRecord == nullptr)
        return;
    for (HHOOK* hook : { &s_pRecord->mouse, &s_pRecord->keyboard, &s_pRecord->callWndProc }) {
        // The count drops only when unhooking succeeds. Each handle is cleared either way, so a
        // second call changes nothing.
        if (*hook != nullptr && ::UnhookWindowsHookEx(*hook))
            --s_nInstalledHooks;
        *hook = nullptr;
    }
}

// ---- hooks ----

BOOL CTKPCustomizeSheet::IsInside(HWND parent, HWND window) const
{
    return parent != nullptr && window != nullptr && (parent == window || ::IsChild(parent, window));
}

CTKPCommandBar* CTKPCustomizeSheet::FindBarOf(HWND window)
{
    // Only windows with a permanent framework object are recognised. The walk climbs parents until
    // it finds the nearest command bar or runs out of parents.
    for (HWND walk = window; walk != nullptr; walk = ::GetParent(walk)) {
        CWnd* wnd = CWnd::FromHandlePermanent(walk);
        if (wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CTKPCommandBar)))
            return static_cast<CTKPCommandBar*>(wnd);
    }
    return nullptr;
}

BOOL CTKPCustomizeSheet::IsCommandBarWindow(HWND window) const
{
    const CTKPCommandBar* bar = FindBarOf(window);
    return bar != nullptr && bar->GetCommandBars() == m_pCommandBars;
}

// TRUE lets the message through. Mouse moves always pass, so hover feedback keeps working.
BOOL CTKPCustomizeSheet::FilterMouseMessage(UINT message, HWND window, POINT screenPoint)
{
    if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE)
        return TRUE;
    CTKPCommandBar* bar = FindBarOf(window);
    CTKPMouseManager* mouse = GetThreadMouseManager();
    if (mouse->IsInputLockedFor(bar)) {
        // A locked bar that has no command bars passes untouched.
        if (bar != nullptr && bar->GetCommandBars() == nullptr)
            return TRUE;
        // The click may have to close the open popups even when it is swallowed below.
        mouse->ProcessMouseClick(message, screenPoint);
    }
    const HWND site = m_pSite->GetSafeHwnd();
    const HWND foreground = ::GetForegroundWindow();
    // When the site is a popup window and the foreground lies outside it, the focus returns to the
    // sheet.
    if ((::GetWindowLongW(site, GWL_STYLE) & WS_POPUP) != 0 && !IsInside(site, foreground) && m_hWnd != nullptr)
        ::SetFocus(m_hWnd);
    // A click on the application beneath the sheet, away from its command bars, has no effect.
    return !IsInside(site, window) || IsInside(m_hWnd, window) || (foreground != site && IsInside(foreground, window))
        || (bar != nullptr && bar->GetCommandBars() == m_pCommandBars);
}

LRESULT CALLBACK CTKPCustomizeSheet::MouseHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    CustomizeRecord* record = s_pRecord;
    if (record == nullptr)
        return 0;
    if (code == HC_ACTION) {
        const MOUSEHOOKSTRUCT* message = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        // A nonzero return from a mouse hook discards the message.
        if (!record->sheet->FilterMouseMessage(static_cast<UINT>(wParam), message->hwnd, message->pt))
            return 1;
    }
    return ::CallNextHookEx(record->mouse, code, wParam, lParam);
}

LRESULT CALLBACK CTKPCustomizeSheet::KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    CustomizeRecord* record = s_pRecord;
    if (record == nullptr)
        return 0;
    if (code != HC_ACTION)
        return ::CallNextHookEx(record->keyboard, code, wParam, lParam);
    const CTKPCustomizeSheet* sheet = record->sheet;
    const HWND focus = ::GetFocus();
    const HWND focusParent = focus != nullptr ? ::GetParent(focus) : nullptr;
    // Keys reach windows only when the focus is in the sheet, in a child of one of these bars, in
    // another foreground window, or while any window holds the capture. All other keys are eaten.
    const BOOL passes = sheet->IsInside(sheet->m_hWnd, focus) || (focusParent != nullptr && sheet->IsCommandBarWindow(focusParent))
        || ::GetCapture() != nullptr
        || (::GetForegroundWindow() != sheet->m_pSite->GetSafeHwnd() && sheet->IsInside(::GetForegroundWindow(), focus));
    if (!passes)
        return 1;
    return ::CallNextHookEx(record->keyboard, code, wParam, lParam);
}

LRESULT CALLBACK CTKPCustomizeSheet::CallWndProcHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    CustomizeRecord* record = s_pRecord;
    if (record == nullptr)
        return 0;
    const CWPSTRUCT* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    const CTKPCustomizeSheet* sheet = record->sheet;
    // When the site window is activated, a focus request is posted rather than acted on at once,
    // so the sheet takes the focus after the activation has finished.
    if (code == HC_ACTION && message->message == WM_NCACTIVATE && message->wParam != 0
        && message->hwnd == sheet->m_pSite->GetSafeHwnd() && sheet->m_hWnd != nullptr)
        ::PostMessageW(sheet->m_hWnd, kTakeFocusMessage, 0, 0);
    return ::CallNextHookEx(record->callWndProc, code, wParam, lParam);
}

LRESULT CTKPCustomizeSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kTakeFocusMessage) {
        ::SetFocus(m_hWnd);
        return 0;
    }
    // Alt+letter switches tabs; other system keys go on to the property sheet.
    if (message == WM_SYSKEYDOWN && ActivatePageByMnemonic(static_cast<WCHAR>(wParam)))
        return 0;
    if (message == TKP_CBN_NOTIFY)
        return OnControlNotify(wParam, lParam);
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

BOOL CTKPCustomizeSheet::ActivatePageByMnemonic(WCHAR letter)
{
    CWnd* tabs = GetTabControl();
    if (tabs == nullptr)
        return FALSE;
    // Each tab's text is read into a buffer of up to 127 characters.
    const int count = static_cast<int>(::SendMessageW(tabs->GetSafeHwnd(), TCM_GETITEMCOUNT, 0, 0));
    const int kMaxTabText = 128;
    for (int i = 0; i < count; ++i) {
        WCHAR text[kMaxTabText] = {};
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = kMaxTabText;
        ::SendMessageW(tabs->GetSafeHwnd(), TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        // Stopping at p[1] == 0 keeps a trailing '&' from reading past the text. Passing a
        // character in the low word makes CharUpperW convert that character. Example: "&Commands"
        // with Alt+c compares C with C and activates that tab.
        for (const WCHAR* p = text; *p != 0 && p[1] != 0; ++p)
            if (*p == L'&' && ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(p[1])))
                                  == ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(letter))))
                return SetActivePage(i);
    }
    return FALSE;
}
