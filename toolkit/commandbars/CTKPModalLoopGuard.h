#pragma once
// CTKPModalLoopGuard: the rules every modal loop of the command bars follows (press tracking,
// popups, tear-off and toolbar drags, resizing, scroll tracking). While it lives the keyboard
// manager's hook counter is raised by one (and lowered again however the loop ends). Pump fetches
// the next message for the loop: it answers false when the loop must end because the capture
// window lost the capture, the watched window died or WM_QUIT arrived; a WM_QUIT taken from the
// queue is posted again so that the outer loop still ends. User-interface thread only.
#include <windows.h>

class CTKPModalLoopGuard {
public:
    // captureWindow: the window that holds (and must keep) the capture, or null when the loop
    // does not capture. watchWindow: the loop ends when it is destroyed (null: none).
    explicit CTKPModalLoopGuard(HWND captureWindow, HWND watchWindow = nullptr);
    ~CTKPModalLoopGuard();
    CTKPModalLoopGuard(const CTKPModalLoopGuard&) = delete;
    CTKPModalLoopGuard& operator=(const CTKPModalLoopGuard&) = delete;

    // Waits for the next message (WM_PAINT of other windows is dispatched first, as the queue
    // gives it) and stores it in msg; false ends the loop (the message is not to be handled).
    bool Pump(MSG& msg);
    // Whether the loop may go on: capture kept, window alive, no WM_QUIT seen.
    bool IsAlive() const;
    bool QuitSeen() const { return m_quitSeen; }
    // Releases the capture when the loop still holds it.
    void ReleaseCapture();

private:
    HWND m_hCapture;
    HWND m_hWatch;
    bool m_quitSeen = false;
    int m_quitCode = 0;
};
