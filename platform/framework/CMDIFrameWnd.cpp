/*
 * Asks the frame's client window for its active child and returns it only when it is a wrapped
 * window of the child frame type, otherwise null.
 */
#include "CMDIFrameWnd.h"

#include "CMDIChildWnd.h"

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // The flag is cleared first, so every null return also leaves it FALSE.
    if (pbMaximized != nullptr)
        *pbMaximized = FALSE;
    if (m_hWndMDIClient == nullptr)
        return nullptr;
    HWND hChild = reinterpret_cast<HWND>(::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0,
                                                        reinterpret_cast<LPARAM>(pbMaximized)));
    CWnd* pWnd = CWnd::FromHandlePermanent(hChild);
    // FromHandlePermanent only finds windows that already have a permanent wrapper, so an
    // unwrapped child gives null here.
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(pWnd) : nullptr;
}
