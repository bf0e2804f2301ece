/*
 * Links window handles to CWnd objects through the calling thread's handle map, and creates
 * windows either through a CBT hook or by attaching at the first AfxWndProc message of a class
 * that runs it. It routes messages through the message maps, reflecting owner-draw, command,
 * notify and colour messages to the child's own object first. CreateEx records the object in
 * thread state before CreateWindowEx so that creation attaches it. AfxWndProc finds the object by
 * handle, and AfxCallWndProc records the current message for Default, runs WindowProc and turns
 * exceptions into fixed failure results. The file also holds pre-translation walks, idle-update
 * broadcasts, the modal loop and owner, frame and descendant lookups.
 */
#include "CWnd.h"
#include "CFrameworkTrace.h"
#include "CCmdUI.h"
#include "CTestCmdUI.h"
#include "CDC.h"
#include "CException.h"
#include "CModalInputLink.h"
#include "CScrollBar.h"
#include "CWinApp.h"
#include "CWinThread.h"
#include "CWndThreadState.h"
#include "FrameworkResources.h"
#include <exception>
#include <htmlhelp.h>
#undef HtmlHelp

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

HWND AFXAPI AfxGetSafeHwnd(const CWnd* pWnd);

void AfxForgetWndHandle(CWnd* pWnd)
{
    // Given to the handle map type of m_windows. It clears the object's handle and leaves the
    // object itself alone.
    pWnd->m_hWnd = nullptr;
}

CWnd* AFXAPI AfxWndFromHandle(HWND hWnd)
{
    return CWnd::FromHandle(hWnd);
}

CScrollBar* AFXAPI AfxScrollBarFromHandle(HWND hWnd)
{
    // Only a scroll-bar control with an object of its own is a CScrollBar; window scroll bars
    // (lParam 0) and unwrapped controls give null.
    return dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent(hWnd));
}

// ---------------------------------------------------------------------------------------------
// construction, handle maps

CWnd::CWnd() : m_hWnd(nullptr), m_hWndOwner(nullptr), m_nFlags(0), m_nModalResult(0), m_pfnSuper(nullptr)
{
}

CWnd::CWnd(HWND hWnd) : CWnd()
{
    // A null handle leaves the new object detached.
    Attach(hWnd);
}

CWnd::~CWnd()
{
    // A window that outlives its object would send messages to freed memory: destroy it (its
    // messages now reach only CWnd's own handlers), or forget it when it is gone already.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
    {
        // DestroyWindow works only on a live window of this thread. Its messages may already
        // detach the object, hence the second check of m_hWnd.
        if (::IsWindow(m_hWnd) && ::GetWindowThreadProcessId(m_hWnd, nullptr) == ::GetCurrentThreadId())
            ::DestroyWindow(m_hWnd);
        if (m_hWnd != nullptr)
            Detach();
    }
}

HWND CWnd::GetSafeHwnd() const
{
    return AfxGetSafeHwnd(this);
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    // A handle with no object gets a plain CWnd made here and handed to the map, so callers never
    // get null for a non-null handle.
    return AfxGetWndThreadState()->m_windows.FromHandle(hWnd, [](HWND h) {
        CWnd* pWnd = new CWnd;
        pWnd->m_hWnd = h;
        return pWnd;
    });
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    // A null handle answers null without a map lookup.
    if (hWnd == nullptr)
        return nullptr;
    return AfxGetWndThreadState()->m_windows.LookupPermanent(hWnd);
}

void PASCAL CWnd::DeleteTempMap()
{
    AfxGetWndThreadState()->m_windows.DeleteTemp();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr)
        return FALSE;
    m_hWnd = hWndNew;
    // Registered in the calling thread's map only, so FromHandlePermanent on another thread does
    // not find this object.
    AfxGetWndThreadState()->m_windows.SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr)
    {
        CHandleMap<HWND, CWnd, &AfxForgetWndHandle>& map = AfxGetWndThreadState()->m_windows;
        // Removes the entry only when it names this object, so detaching a second object that
        // shares the handle leaves the mapped one in place.
        if (map.LookupPermanent(hWnd) == this)
            map.RemoveHandle(hWnd);
    }
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    // The old procedure is kept for DefWindowProc. When it already was AfxWndProc (the class runs
    // it), nothing is saved, so DefWindowProc cannot call back into AfxWndProc.
    WNDPROC* lplpfn = GetSuperWndProcAddr();
    WNDPROC oldWndProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (oldWndProc != &AfxWndProc)
        *lplpfn = oldWndProc;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    // A missing control fails without attaching anything.
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    WNDPROC* lplpfn = GetSuperWndProcAddr();
    // Restores only a saved procedure; a window whose class runs AfxWndProc keeps it.
    if (*lplpfn != nullptr)
    {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*lplpfn));
        *lplpfn = nullptr;
    }
    return Detach();
}

// ---------------------------------------------------------------------------------------------
// creation

namespace {

LRESULT CALLBACK CbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    CWndThreadState* pState = AfxGetWndThreadState();
    // The hook sees every window this thread creates while it is installed. Only the first
    // HCBT_CREATEWND after arming takes the object, because m_pWndInit is cleared before
    // PreSubclassWindow can start another creation.
    if (nCode == HCBT_CREATEWND && pState->m_pWndInit != nullptr)
    {
        CWnd* pWndInit = pState->m_pWndInit;
        pState->m_pWndInit = nullptr;
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        // Exceptions must not leave the hook procedure. They are traced, and the window is created
        // anyway.
        try
        {
            pWndInit->Attach(hWnd);
            pWndInit->PreSubclassWindow();
            WNDPROC* lplpfn = pWndInit->GetSuperWndProcAddr();
            WNDPROC oldWndProc = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
            if (oldWndProc != &AfxWndProc)
                *lplpfn = oldWndProc;
        }
        catch (...)
        {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
    }
    // Always chained, so other CBT hooks of the thread still see the event.
    return ::CallNextHookEx(pState->m_hHookCbt, nCode, wParam, lParam);
}

} // namespace

void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    CWndThreadState* pState = AfxGetWndThreadState();
    // Installed by the outermost creation; a creation nested in it finds it there.
    if (pState->m_hHookCbt == nullptr)
    {
        pState->m_hHookCbt = ::SetWindowsHookExW(WH_CBT, &CbtFilterHook, nullptr, ::GetCurrentThreadId());
        if (pState->m_hHookCbt == nullptr)
            AfxThrowMemoryException();
    }
    // The count pairs with the decrement in AfxUnhookWindowCreate.
    ++pState->m_nHookNesting;
    pState->m_pWndInit = pWnd;
}

BOOL AFXAPI AfxUnhookWindowCreate()
{
    CWndThreadState* pState = AfxGetWndThreadState();
    // Kept from going negative by an unpaired unhook.
    if (pState->m_nHookNesting > 0)
        --pState->m_nHookNesting;
    pState->ReleaseCreationHook();
    // Disarmed either way: an object that never got its window (the creation failed before the
    // window existed) must not catch the next window this thread creates.
    if (pState->m_pWndInit != nullptr)
    {
        pState->m_pWndInit = nullptr;
        return FALSE;
    }
    // TRUE means the hook took the object for the new window.
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // A plain CWnd is always a child window.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Converts the rectangle to position and size: {10, 20, 110, 70} gives x 10, y 20, width 100
    // and height 50. The control id travels in the menu slot.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCT cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;

    // PostNcDestroy runs as it would after a window's end, so the object's end-of-life step
    // happens even though no window was made.
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }

    // A child of a class that already runs AfxWndProc is attached by it at its first message;
    // any other window is subclassed by the creation hook.
    WNDCLASSEXW wc = {sizeof(wc)};
    // All four conditions must hold: a child with a parent whose registered class procedure is
    // AfxWndProc. A top-level window of such a class still uses the hook.
    const bool bOwnClass = (cs.style & WS_CHILD) && cs.hwndParent != nullptr &&
                           ::GetClassInfoExW(cs.hInstance, cs.lpszClass, &wc) && wc.lpfnWndProc == &AfxWndProc;
    CWndThreadState* pState = AfxGetWndThreadState();
    // Saved and restored so that a creation nested inside another creation's messages does not
    // lose the outer pending attach.
    CWnd* pOuterClassInit = pState->m_pWndClassInit;
    const CREATESTRUCT outerCreate = pState->m_classInitCreate;
    if (bOwnClass)
    {
        pState->m_pWndClassInit = this;
        pState->m_classInitCreate = cs;
    }
    else
        AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    bool bReached = true;
    if (bOwnClass)
    {
        // AttachCreatingWindow clears m_pWndClassInit when it takes this object, so a value that
        // still points here means no message reached it.
        bReached = pState->m_pWndClassInit != this;
        pState->m_pWndClassInit = pOuterClassInit;
        pState->m_classInitCreate = outerCreate;
    }
    else
        bReached = AfxUnhookWindowCreate() != FALSE;
    // When the window never reached this object, nothing else will end the object's life.
    if (!bReached)
        PostNcDestroy();
    // Whether the window exists, apart from whether the object was attached.
    return hWnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxDefaultChildWndClass();
    return TRUE;
}

void CWnd::PreSubclassWindow()
{
}

void CWnd::PostNcDestroy()
{
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // Only the system call; the object is detached while the window's destruction messages are
    // handled.
    return ::DestroyWindow(m_hWnd);
}

// ---------------------------------------------------------------------------------------------
// window procedure

namespace {

void ReportHandlerFailure(UINT message, LPCWSTR lpszWhat)
{
    WCHAR szText[160];
    // At most 159 characters, terminated by hand because _snwprintf writes no terminator when the
    // text fills the count.
    _snwprintf(szText, 159, L"Window message 0x%04X: handler failed: %ls", message, lpszWhat);
    szText[159] = 0;
    CFrameworkTrace::Current().Write(szText);
}

// What a message answers when its handler failed: creation fails, painting stops asking.
LRESULT FailedMessageResult(HWND hWnd, UINT message)
{
    switch (message)
    {
    case WM_CREATE:
        // -1 from WM_CREATE, or FALSE from WM_NCCREATE, makes CreateWindowEx fail. Validating the
        // window stops the system from sending WM_PAINT again for the same region.
        return -1;
    case WM_NCCREATE:
        return FALSE;
    case WM_PAINT:
        ::ValidateRect(hWnd, nullptr);
        return 0;
    default:
        return 0;
    }
}

} // namespace

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWndThreadState* pState = AfxGetWndThreadState();
    // Saved and restored so that Default and GetCurrentMessage see the message of the innermost
    // handler during nested sends.
    const MSG oldMsg = pState->m_lastSentMsg;
    pState->m_lastSentMsg.hwnd = hWnd;
    pState->m_lastSentMsg.message = message;
    pState->m_lastSentMsg.wParam = wParam;
    pState->m_lastSentMsg.lParam = lParam;

    LRESULT lResult = 0;
    try
    {
        lResult = pWnd->WindowProc(message, wParam, lParam);
    }
    catch (CException* e)
    {
        // The initial text stays when GetErrorMessage writes nothing.
        WCHAR szError[128] = L"frame-work exception";
        e->GetErrorMessage(szError, 128);
        ReportHandlerFailure(message, szError);
        // Releases the exception object after its text was copied.
        e->Delete();
        lResult = FailedMessageResult(hWnd, message);
    }
    catch (const std::exception& e)
    {
        WCHAR szError[128];
        ::MultiByteToWideChar(CP_ACP, 0, e.what(), -1, szError, 128);
        szError[127] = 0;
        ReportHandlerFailure(message, szError);
        lResult = FailedMessageResult(hWnd, message);
    }
    catch (...)
    {
        ReportHandlerFailure(message, L"unknown exception");
        lResult = FailedMessageResult(hWnd, message);
    }

    // A WM_NCDESTROY handler that did not reach CWnd's (or failed) must not leave a dead window
    // in the map.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
        pWnd->OnNcDestroy();

    // Restored on every path, because every exception is caught above.
    pState->m_lastSentMsg = oldMsg;
    return lResult;
}

namespace {

// The object CreateEx creates this window for, when this is the creation message of the child
// it named (its own class runs AfxWndProc, so no hook attached it): attached now, before its
// handlers run. Null for any other window.
CWnd* AttachCreatingWindow(HWND hWnd, UINT message, LPARAM lParam)
{
    CWndThreadState* pState = AfxGetWndThreadState();
    CWnd* pWnd = pState->m_pWndClassInit;
    // Only WM_NCCREATE attaches, since its lParam carries the CREATESTRUCT to compare.
    if (pWnd == nullptr || message != WM_NCCREATE)
        return nullptr;
    const CREATESTRUCT& expected = pState->m_classInitCreate;
    const CREATESTRUCT* pcs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // Parent, id and create parameters must match the pending CreateEx, so another window created
    // in between is not taken for this object.
    if (pcs == nullptr || pcs->hwndParent != expected.hwndParent || pcs->hMenu != expected.hMenu ||
        pcs->lpCreateParams != expected.lpCreateParams || ::GetParent(hWnd) != expected.hwndParent)
        return nullptr;
    // Cleared before Attach; CreateEx takes the cleared value as proof that the window reached its
    // object.
    pState->m_pWndClassInit = nullptr;
    pWnd->Attach(hWnd);
    pWnd->PreSubclassWindow();
    return pWnd;
}

} // namespace

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answers 1 so a caller can tell that this window runs AfxWndProc.
    if (message == WM_QUERYAFXWNDPROC)
        return 1;
    // Handled before the object lookup, so windows without objects take it too.
    if (message == AfxModalEndedMessage())
    {
        AfxTakeForegroundAfterModal(hWnd, reinterpret_cast<HWND>(wParam), static_cast<DWORD>(lParam));
        return 0;
    }
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
    {
        try
        {
            pWnd = AttachCreatingWindow(hWnd, message, lParam);
        }
        catch (...)
        {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
            pWnd = nullptr;
        }
        // A window with no object and no pending creation gets the system default.
        if (pWnd == nullptr)
            return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    return AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // FALSE from OnWndMsg means no handler, and the subclassed or default procedure then answers.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND)
    {
        // An unhandled command goes on to DefWindowProc; a handled one answers 1.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY)
    {
        const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        LRESULT lResult = 0;
        // A missing header or sender leaves the notification unhandled.
        if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    }

    if (message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_COMPAREITEM
        || message == WM_DELETEITEM)
    {
        // The control draws and measures its own items when it has an object of its own; the
        // parent's handler sees only what the control leaves alone.
        if (ReflectOwnerDrawMsg(message, wParam, lParam, pResult))
            return TRUE;
    }

    // The seven colour messages share the one map entry WM_CTLCOLOR. WM_CTLCOLOREDIT is one past
    // WM_CTLCOLORMSGBOX, so OnCtlColor gets 1.
    const bool bCtlColor = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    const AFX_MSGMAP_ENTRY* lpEntry = FindMessageEntry(bCtlColor ? WM_CTLCOLOR : message, 0, 0);
    if (lpEntry == nullptr)
    {
        if (!bCtlColor)
            return FALSE;
        // Colours reach the child's reflected handler only through the base OnCtlColor.
        *pResult = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                                        FromHandle(reinterpret_cast<HWND>(lParam)),
                                                        message - WM_CTLCOLORMSGBOX));
        return TRUE;
    }
    // The handler writes its answer into call.lResult.
    AFX_DISPATCH call = {message, wParam, lParam, 0, nullptr, 0};
    lpEntry->pfn(this, call);
    *pResult = call.lResult;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window's old procedure runs; otherwise the system default does.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Replays the message AfxCallWndProc recorded, so it only means something inside a handler.
    const MSG& msg = AfxGetWndThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* PASCAL CWnd::GetCurrentMessage()
{
    return &AfxGetWndThreadState()->m_lastSentMsg;
}

// ---------------------------------------------------------------------------------------------
// commands, notifications, reflection

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);

    // A null lParam means the command came from a menu or an accelerator rather than from a
    // control.
    if (hWndCtrl == nullptr)
    {
        // A menu item or an accelerator: its update handler may have disabled the command since
        // the menu or the toolbar was drawn, so ask again before running it.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        // A disabled command is answered as handled, so it goes nowhere else.
        if (!state.m_bEnabled)
            return TRUE;
        nCode = CN_COMMAND;
    }
    else
    {
        LRESULT lResult = 0;
        // The control's own object sees its notification first, and when it handles it the parent
        // does not.
        if (ReflectChildMsg(hWndCtrl, WM_COMMAND, wParam, lParam, &lResult))
            return TRUE;
    }
    // Menus and accelerators route with CN_COMMAND, controls with their notification code.
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // Routed by the sender's id, with the notification code in the low word and WM_NOTIFY in the
    // high word.
    if (ReflectChildMsg(pNMHDR->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify = {pResult, pNMHDR};
    return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::ReflectOwnerDrawMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    HWND hWndCtrl = nullptr;
    switch (message)
    {
    case WM_DRAWITEM:
    {
        const DRAWITEMSTRUCT* pDraw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Menu items have no control to reflect to.
        if (pDraw == nullptr || pDraw->CtlType == ODT_MENU)
            return FALSE;
        hWndCtrl = pDraw->hwndItem;
        break;
    }
    case WM_MEASUREITEM:
    {
        // The control may not know its window handle yet (measured while being created), so it is
        // found by its id among the children.
        const MEASUREITEMSTRUCT* pMeasure = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        if (pMeasure == nullptr || pMeasure->CtlType == ODT_MENU)
            return FALSE;
        hWndCtrl = ::GetDlgItem(m_hWnd, static_cast<int>(pMeasure->CtlID));
        break;
    }
    case WM_COMPAREITEM:
    {
        const COMPAREITEMSTRUCT* pCompare = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        if (pCompare == nullptr)
            return FALSE;
        hWndCtrl = pCompare->hwndItem;
        break;
    }
    case WM_DELETEITEM:
    {
        const DELETEITEMSTRUCT* pDelete = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
        if (pDelete == nullptr)
            return FALSE;
        hWndCtrl = pDelete->hwndItem;
        break;
    }
    default:
        return FALSE;
    }
    // A window named as its own item would reflect to itself.
    if (hWndCtrl == nullptr || hWndCtrl == m_hWnd)
        return FALSE;
    LRESULT lResult = 0;
    if (!ReflectChildMsg(hWndCtrl, message, wParam, lParam, &lResult))
        return FALSE;
    *pResult = lResult;
    return TRUE;
}

BOOL PASCAL CWnd::ReflectChildMsg(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(hWndChild);
    return pChild != nullptr && pChild->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_COMMAND:
        // Reflected entries are keyed by id 0 and by the notification code plus WM_REFLECT_BASE +
        // WM_COMMAND.
        return OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr);

    case WM_NOTIFY:
    {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify = {pResult, pNMHDR};
        return OnCmdMsg(0, MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }

    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    {
        const AFX_MSGMAP_ENTRY* lpEntry = FindMessageEntry(WM_CTLCOLOR + WM_REFLECT_BASE, 0, 0);
        if (lpEntry == nullptr)
            return FALSE;
        AFX_DISPATCH call = {message, wParam, lParam, 0, nullptr, 0};
        lpEntry->pfn(this, call);
        if (call.lResult == 0)
            return FALSE;   // a null brush asks for the parent's colours
        if (pResult != nullptr)
            *pResult = call.lResult;
        return TRUE;
    }

    default:
    {
        // Other child messages (WM_DRAWITEM, WM_HSCROLL, ...) reflect to a plain map entry.
        const AFX_MSGMAP_ENTRY* lpEntry = FindMessageEntry(message + WM_REFLECT_BASE, 0, 0);
        if (lpEntry == nullptr)
            return FALSE;
        AFX_DISPATCH call = {message, wParam, lParam, 0, nullptr, 0};
        // A reflected plain entry always counts as handled, whatever it answers.
        lpEntry->pfn(this, call);
        if (pResult != nullptr)
            *pResult = call.lResult;
        return TRUE;
    }
    }
}

// ---------------------------------------------------------------------------------------------
// pre-translation and broadcasts

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    const DWORD dwThreadId = ::GetCurrentThreadId();
    // The stop window's own PreTranslateMessage runs before the walk ends there; a null stop walks
    // to the top or to the thread edge.
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd))
    {
        // A dialog on a worker thread has the main frame as its owner: stop at the thread edge.
        if (::GetWindowThreadProcessId(hWnd, nullptr) != dwThreadId)
            break;
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void PASCAL CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                           BOOL bOnlyPerm)
{
    const bool bIdleUpdate = message == WM_IDLEUPDATECMDUI;
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        // Objects are looked up only when they are needed: for permanent-only sends, or for the
        // idle flag check.
        CWnd* pWnd = bOnlyPerm || bIdleUpdate ? FromHandlePermanent(hWndChild) : nullptr;
        // Read before the send: the update may destroy the window and its object.
        const bool bStopHere = bIdleUpdate && pWnd != nullptr && (pWnd->m_nFlags & WF_NOIDLECHILDREN) != 0;
        // Permanent-only sends skip windows without objects and go straight through AfxCallWndProc
        // rather than SendMessage.
        if (bOnlyPerm)
        {
            if (pWnd != nullptr)
                AfxCallWndProc(pWnd, hWndChild, message, wParam, lParam);
        }
        else
        {
            ::SendMessageW(hWndChild, message, wParam, lParam);
        }
        // Recursion happens only into windows that have children.
        if (bDeep && !bStopHere && ::GetTopWindow(hWndChild) != nullptr)
            SendMessageToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    CWnd wndTemp;   // stands for children without an object; detached before it goes
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        wndTemp.m_hWnd = hWndChild;
        // The control id selects the update handler.
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
        state.m_pOther = &wndTemp;

        // A control that updates itself (reflected update handler) is done.
        CWnd* pWnd = FromHandlePermanent(hWndChild);
        // The control's own reflected handler, when it answers, ends this control's update.
        if (pWnd != nullptr &&
            pWnd->OnCmdMsg(0, MAKELONG(0xFFFF, WM_REFLECT_BASE + WM_COMMAND), &state, nullptr))
            continue;
        // The qualified call runs CWnd's version even when a derived class overrides OnCmdMsg.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;

        // Only push buttons are disabled for want of a handler: check boxes, radio buttons and
        // group boxes do not send commands that anything has to handle.
        BOOL bDisableTemp = bDisableIfNoHndler;
        if (bDisableTemp)
        {
            if ((::SendMessageW(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0)
                bDisableTemp = FALSE;
            else
            {
                // The low four style bits hold the button type.
                const UINT nStyle = static_cast<UINT>(::GetWindowLongW(hWndChild, GWL_STYLE)) & 0x0F;
                if (nStyle == BS_AUTOCHECKBOX || nStyle == BS_AUTO3STATE || nStyle == BS_GROUPBOX ||
                    nStyle == BS_AUTORADIOBUTTON || nStyle == BS_CHECKBOX || nStyle == BS_3STATE ||
                    nStyle == BS_RADIOBUTTON)
                    bDisableTemp = FALSE;
            }
        }
        // DoUpdate applies the disable only when it is allowed and no handler updated the control.
        state.DoUpdate(pTarget, bDisableTemp);
    }
    // Cleared so the destructor finds no handle.
    wndTemp.m_hWnd = nullptr;
}

// ---------------------------------------------------------------------------------------------
// modal loop

int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // Shown at the first idle only when it starts hidden.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    // WF_CONTINUEMODAL stays set until EndModalLoop clears it.
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    MSG msg;

    for (;;)
    {
        // The dialog gets WM_KICKIDLE; the application's OnIdle never runs in here, because the
        // loop may run on a worker thread while the user-interface thread is busy elsewhere.
        while (bIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (bShowIdle)
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // WM_ENTERIDLE goes to the parent once per idle sequence, at count 0.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != nullptr && lIdleCount == 0)
                ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            // The dialog keeps getting WM_KICKIDLE with counts 0, 1, 2 for as long as it answers
            // nonzero.
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }

        do
        {
            if (!::GetMessageW(&msg, nullptr, 0, 0))
            {
                // Leave the quit for the outer loop.
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                // -1 tells the caller the loop ended through WM_QUIT.
                return -1;
            }
            // Uses the calling thread's pre-translation, so a modal loop on a worker thread does
            // not use the application's.
            if (!AfxPreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            // Checked after every dispatch, so EndModalLoop inside a handler ends the loop at once
            // with m_nModalResult.
            if (!ContinueModal())
            {
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return m_nModalResult;
            }
            if (AfxIsIdleMessage(&msg))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    // The result is stored even when no loop is running.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL)
    {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // Wake the loop if it sits in GetMessage.
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// frames and owners

namespace {

HWND ParentOrOwner(HWND hWnd)
{
    // A child climbs to its parent, a top-level window to its owner.
    if (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

} // namespace

CFrameWnd* CWnd::GetParentFrame() const
{
    // The nearest frame above this window, not counting itself; windows without objects are
    // skipped.
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd != nullptr; hWnd = ::GetParent(hWnd))
    {
        if (CWnd* pWnd = FromHandlePermanent(hWnd))
        {
            if (CFrameWnd* pFrame = pWnd->AsFrameWnd())
                return pFrame;
        }
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    // Starts with this window when it is a frame itself; the outermost frame ancestor found wins.
    CFrameWnd* pTop = const_cast<CWnd*>(this)->AsFrameWnd();
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd != nullptr; hWnd = ::GetParent(hWnd))
    {
        if (CWnd* pWnd = FromHandlePermanent(hWnd))
        {
            if (CFrameWnd* pFrame = pWnd->AsFrameWnd())
                pTop = pFrame;
        }
    }
    return pTop;
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND hWndParent = m_hWnd;
    // Follows parents and owners to the last one; a window with neither returns its own wrapper.
    for (HWND hWndT = ParentOrOwner(hWndParent); hWndT != nullptr; hWndT = ParentOrOwner(hWndT))
        hWndParent = hWndT;
    return FromHandle(hWndParent);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    HWND hWndOwner = m_hWnd;
    for (HWND hWndT = ::GetWindow(hWndOwner, GW_OWNER); hWndT != nullptr; hWndT = ::GetWindow(hWndT, GW_OWNER))
        hWndOwner = hWndT;
    return FromHandle(hWndOwner);
}

CWnd* CWnd::GetParentOwner() const
{
    HWND hWndParent = m_hWnd;
    // Stops at the first window that is not a child, which is this window itself when it is
    // top-level.
    while (hWndParent != nullptr && (::GetWindowLongW(hWndParent, GWL_STYLE) & WS_CHILD))
        hWndParent = ::GetParent(hWndParent);
    return FromHandle(hWndParent);
}

CWnd* CWnd::GetOwner() const
{
    // An explicit owner takes precedence over the parent.
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

namespace {

HWND FindDescendant(HWND hWnd, int nID, BOOL bOnlyPerm)
{
    // Direct children are searched before any grandchild, so a child with id 5 wins over a deeper
    // window with id 5.
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild != nullptr; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        if (::GetDlgCtrlID(hWndChild) == nID && (!bOnlyPerm || CWnd::FromHandlePermanent(hWndChild) != nullptr))
            return hWndChild;
    }
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild != nullptr; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        if (HWND hWndFound = FindDescendant(hWndChild, nID, bOnlyPerm))
            return hWndFound;
    }
    return nullptr;
}

} // namespace

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    return FromHandle(FindDescendant(m_hWnd, nID, bOnlyPerm));
}

CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    HWND hWnd = pParent->GetSafeHwnd();
    // With no parent given, the main window is used.
    if (hWnd == nullptr)
        hWnd = AfxGetMainWnd()->GetSafeHwnd();
    HWND hWndTop = hWnd;
    while (hWndTop != nullptr && (::GetWindowLongW(hWndTop, GWL_STYLE) & WS_CHILD))
        hWndTop = ::GetParent(hWndTop);
    if (pWndTop != nullptr)
        *pWndTop = hWndTop;
    // With no explicit parent, the top window's last active popup becomes the owner, so the box
    // sits over a dialog already open there.
    if (pParent == nullptr && hWndTop != nullptr)
        hWnd = ::GetLastActivePopup(hWndTop);
    return FromHandle(hWnd);
}

// ---------------------------------------------------------------------------------------------
// tooltips

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    const BOOL bOld = (m_nFlags & WF_TOOLTIPS) != 0;
    if (bEnable)
        m_nFlags |= WF_TOOLTIPS;
    else
        m_nFlags &= ~WF_TOOLTIPS;
    // Returns the previous state, so a caller can restore it.
    return bOld;
}

BOOL CWnd::EnableTrackingToolTips(BOOL bEnable)
{
    const BOOL bOld = (m_nFlags & WF_TRACKINGTOOLTIPS) != 0;
    if (bEnable)
        m_nFlags |= WF_TRACKINGTOOLTIPS;
    else
        m_nFlags &= ~WF_TRACKINGTOOLTIPS;
    return bOld;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The default tool is the visible child window under the point, named by its handle.
    HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    // No child under the point means no tool (-1).
    if (hWndChild == nullptr || hWndChild == m_hWnd)
        return -1;
    const INT_PTR nHit = ::GetDlgCtrlID(hWndChild);
    if (pTI != nullptr)
    {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        pTI->uFlags |= TTF_IDISHWND;
        // The text is asked for later through a callback.
        pTI->lpszText = LPSTR_TEXTCALLBACKW;
    }
    return nHit;
}

// ---------------------------------------------------------------------------------------------
// help and boxes

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    // With no application object, the help file path is null.
    CWinApp* pApp = AfxGetApp();
    ::WinHelpW(m_hWnd, pApp != nullptr ? pApp->m_pszHelpFilePath : nullptr, nCmd, dwData);
}

void CWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWinApp* pApp = AfxGetApp();
    ::HtmlHelpW(m_hWnd, pApp != nullptr ? pApp->m_pszHelpFilePath : nullptr, nCmd, dwData);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    if (lpszCaption == nullptr || *lpszCaption == 0)
    {
        CWinApp* pApp = AfxGetApp();
        // An empty caption is replaced as well as a null one.
        lpszCaption = pApp != nullptr ? pApp->m_pszAppName : AfxGetAppName();
    }
    return ::MessageBoxW(m_hWnd, lpszText, lpszCaption, nType);
}
