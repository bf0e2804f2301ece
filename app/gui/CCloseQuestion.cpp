#include "CCloseQuestion.h"

#include "CMessageBoxes.h"
#include "CModalInputLink.h"

namespace {

// The question being asked on this thread: the hook that notes its box and the box's window
// procedure find it here.
thread_local CCloseQuestion* t_asking = nullptr;

bool IsDialogClass(LPCWSTR className)
{
    const ATOM kDialogAtom = 32770;
    if (IS_INTRESOURCE(className))
        return LOWORD(reinterpret_cast<ULONG_PTR>(className)) == kDialogAtom;
    return className != nullptr && lstrcmpiW(className, L"#32770") == 0;
}

} // namespace

int CCloseQuestion::Ask(HWND frame, LPCWSTR text, LPCWSTR caption, UINT type)
{
    m_hWndFrame = frame;
    m_hWndBox = nullptr;
    CCloseQuestion* const outer = t_asking;
    t_asking = this;
    m_hHook = ::SetWindowsHookExW(WH_CBT, &CCloseQuestion::NoteBox, nullptr, ::GetCurrentThreadId());
    const int answer = CMessageBoxes::Current().WindowBox(frame, text, caption, type);
    if (m_hHook != nullptr)
        ::UnhookWindowsHookEx(m_hHook);
    m_hHook = nullptr;
    m_hWndBox = nullptr;
    m_pBoxProc = nullptr;
    t_asking = outer;
    return answer;
}

bool CCloseQuestion::TakesAnAnswer() const
{
    return m_hWndBox != nullptr && ::IsWindow(m_hWndBox) && ::IsWindowVisible(m_hWndBox) &&
        ::IsWindowEnabled(m_hWndBox);
}

void CCloseQuestion::Renew()
{
    if (TakesAnAnswer())
        ::EndDialog(m_hWndBox, kOutOfDate);
}

LRESULT CALLBACK CCloseQuestion::NoteBox(int code, WPARAM wParam, LPARAM lParam)
{
    CCloseQuestion* const self = t_asking;
    if (self == nullptr)
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    const HHOOK hook = self->m_hHook;
    if (code == HCBT_CREATEWND && self->m_hWndBox == nullptr) {
        const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
        const HWND window = reinterpret_cast<HWND>(wParam);
        // The box is the first dialog made on this thread owned by the frame; its buttons and
        // text come after it.
        if (create != nullptr && create->lpcs != nullptr && create->lpcs->hwndParent == self->m_hWndFrame &&
            IsDialogClass(create->lpcs->lpszClass)) {
            self->m_hWndBox = window;
            self->m_pBoxProc = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CCloseQuestion::BoxProc)));
        }
    }
    return ::CallNextHookEx(hook, code, wParam, lParam);
}

LRESULT CALLBACK CCloseQuestion::BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    CCloseQuestion* const self = t_asking;
    const WNDPROC boxProc = self != nullptr && self->m_hWndBox == box ? self->m_pBoxProc : nullptr;
    // A worker's box over the question has ended: the question takes the foreground and its
    // focus back as a framework window does, or no window of the program would have the keys.
    if (message == AfxModalEndedMessage())
        AfxTakeForegroundAfterModal(box, reinterpret_cast<HWND>(wParam), static_cast<DWORD>(lParam));
    if (boxProc == nullptr)
        return ::DefDlgProcW(box, message, wParam, lParam);
    return ::CallWindowProcW(boxProc, box, message, wParam, lParam);
}
