#include "CModalInputLink.h"

CModalInputLink::CModalInputLink(HWND hWndOwner)
{
    if (hWndOwner == nullptr || !::IsWindow(hWndOwner))
        return;
    const DWORD dwOwnerThread = ::GetWindowThreadProcessId(hWndOwner, nullptr);
    const DWORD dwThread = ::GetCurrentThreadId();
    if (dwOwnerThread == 0 || dwOwnerThread == dwThread)
        return;
    // Joining needs a message queue on both sides; a raw worker may not have made its own yet.
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    if (::AttachThreadInput(dwThread, dwOwnerThread, TRUE))
        m_dwOwnerThread = dwOwnerThread;
}

CModalInputLink::~CModalInputLink()
{
    if (m_dwOwnerThread != 0)
        ::AttachThreadInput(::GetCurrentThreadId(), m_dwOwnerThread, FALSE);
}

void AfxReactivateModalOwner(HWND hWndOwner, HWND hWndModal)
{
    const HWND hWndActive = ::GetActiveWindow();
    const HWND hWndFront = ::GetForegroundWindow();
    if (hWndActive == hWndModal || hWndActive == nullptr)
        ::SetActiveWindow(hWndOwner);
    if (hWndFront == hWndModal || hWndFront == nullptr || hWndFront == ::GetDesktopWindow())
        ::SetForegroundWindow(hWndOwner);
}
