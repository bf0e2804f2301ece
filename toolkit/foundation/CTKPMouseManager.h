#pragma once
#include "Framework.h"
#include <vector>

class CTKPTrackedBar;

// CTKPMouseManager: one per thread (GetThreadMouseManager), holding a thread mouse hook for its
// whole life. It keeps the tracked command bars (open menus and popups, newest last) and the
// trusted windows, closes the tracked bars on a click outside all of them, swallows the one
// button-up the command bars ask it to ignore and the repeated mouse moves at one point, and
// emulates WM_MOUSELEAVE for one watched window with a 50 ms timer. The lists may change while
// bars are being closed: every walk works on a snapshot and skips bars that left the list.
// Every call is made on the owning thread; the last hook point is shared by the process.
class CTKPMouseManager : public CNoTrackObject {
public:
    typedef std::vector<CTKPTrackedBar*> CTrackArray;
    typedef std::vector<HWND> CTrustedArray;
    static const UINT_PTR kMouseLeaveTimerId = 113341;
    static const UINT kMouseLeaveInterval = 50;

    CTKPMouseManager();
    ~CTKPMouseManager() override;

    void AddTrackedBar(CTKPTrackedBar* bar);
    void RemoveTrackedBar(CTKPTrackedBar* bar);
    void CloseTrackedBars();
    void LockTrackedBars(BOOL lock);
    void CloseUnheldTrackedBars();
    BOOL IsInputLockedFor(const CTKPTrackedBar* bar) const;
    BOOL IsTracked(const CTKPTrackedBar* bar) const;
    const CTrackArray& GetTrackedBars() const { return m_trackedBars; }

    void AddTrustedWindow(HWND hwnd);
    void RemoveTrustedWindow(HWND hwnd);

    void TrackMouseLeave(HWND hwnd);
    HWND GetWatchedWindow() const { return m_hWatchedWindow; }

    // The click test: a click outside every tracked bar and visible trusted window closes them.
    void ProcessMouseClick(UINT message, POINT screenPoint);

    // Set by the command bars.
    void SetLockCount(int count) { m_nLockCount = count; }
    int GetLockCount() const { return m_nLockCount; }
    void SetCurrentBar(CTKPTrackedBar* bar) { m_pCurrentBar = bar; }
    CTKPTrackedBar* GetCurrentBar() const { return m_pCurrentBar; }
    void SetIgnoreNextButtonUp(BOOL ignore) { m_bIgnoreNextButtonUp = ignore; }
    BOOL IsIgnoringNextButtonUp() const { return m_bIgnoreNextButtonUp; }

    static POINT GetLastHookPoint();
    static void SetLastHookPoint(POINT point);

    // The hook and timer procedures (public so that tests can drive them with chosen records).
    static LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK MouseLeaveTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);

private:
    // True when the hook swallows the message.
    bool OnMouseHook(UINT message, POINT point);
    void OnMouseLeaveTimer(HWND hwnd);
    void EndTrackingOf(CTKPTrackedBar* bar);

    int m_nLockCount = 0;
    CTrackArray m_trackedBars;
    HHOOK m_hMouseHook = nullptr;
    CTKPTrackedBar* m_pCurrentBar = nullptr;
    HWND m_hWatchedWindow = nullptr;
    CTrustedArray m_trustedWindows;
    BOOL m_bIgnoreNextButtonUp = FALSE;
};

// The calling thread's mouse manager, made on first use.
CTKPMouseManager* GetThreadMouseManager();

// Whether the foreground window is the last active popup of the window's top-level owner.
BOOL IsTopOwnerForeground(HWND hwnd);
