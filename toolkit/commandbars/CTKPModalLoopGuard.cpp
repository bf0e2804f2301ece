#include "CTKPModalLoopGuard.h"
#include "CTKPKeyboardManager.h"

CTKPModalLoopGuard::CTKPModalLoopGuard(HWND captureWindow, HWND watchWindow)
    : m_hCapture(captureWindow), m_hWatch(watchWindow)
{
    GetThreadKeyboardManager()->IncrementHookCounter();
}

CTKPModalLoopGuard::~CTKPModalLoopGuard()
{
    GetThreadKeyboardManager()->DecrementHookCounter();
    if (m_quitSeen)
        PostQuitMessage(m_quitCode);
}

bool CTKPModalLoopGuard::IsAlive() const
{
    if (m_quitSeen)
        return false;
    if (m_hWatch && !IsWindow(m_hWatch))
        return false;
    if (m_hCapture && GetCapture() != m_hCapture)
        return false;
    return true;
}

bool CTKPModalLoopGuard::Pump(MSG& msg)
{
    if (!IsAlive())
        return false;
    // Pending paints first, so that the loop's own drawing shows at once.
    if (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Some systems hand a posted quit to any filtered peek.
            m_quitSeen = true;
            m_quitCode = static_cast<int>(msg.wParam);
            return false;
        }
        DispatchMessageW(&msg);
        if (!IsAlive())
            return false;
    }
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
        // The quit is posted again when the guard goes, so the outer loop still ends.
        m_quitSeen = true;
        m_quitCode = static_cast<int>(msg.wParam);
        return false;
    }
    if (got == -1)
        return false;
    if (m_hCapture && GetCapture() != m_hCapture) {
        // Capture went elsewhere while waiting: the message belongs to the outer loop.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        return false;
    }
    return true;
}

void CTKPModalLoopGuard::ReleaseCapture()
{
    if (m_hCapture && GetCapture() == m_hCapture)
        ::ReleaseCapture();
}
