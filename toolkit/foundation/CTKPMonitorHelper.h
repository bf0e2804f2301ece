#pragma once
#include "Framework.h"
#include "CTKPModuleHandle.h"

// CTKPMonitorHelper: monitor and work-area geometry for placing popups and tooltips.
// The multi-monitor calls of user32 are looked up at run time; when any of the five is missing
// all are dropped and every query answers for the single primary screen. Lookups pass flag 0
// (MONITOR_DEFAULTTONULL), so a point or rectangle on no monitor takes the same fallback.
// The process-wide instance (GetMonitorHelper) is built on first use; queries are read-only.
class CTKPMonitorHelper {
public:
    // withMonitorCalls false builds the helper as on a system without multi-monitor support.
    explicit CTKPMonitorHelper(bool withMonitorCalls = true);
    CTKPMonitorHelper(const CTKPMonitorHelper&) = delete;
    CTKPMonitorHelper& operator=(const CTKPMonitorHelper&) = delete;

    bool HasMonitorCalls() const { return m_monitorFromPoint != nullptr; }

    RECT GetMonitorRectOfMonitor(HMONITOR monitor) const;
    RECT GetWorkAreaOfMonitor(HMONITOR monitor) const;
    RECT GetMonitorRectFromPoint(POINT pt) const;
    RECT GetMonitorRectFromRect(const RECT& rc) const;
    RECT GetWorkAreaFromPoint(POINT pt) const;
    RECT GetWorkAreaFromRect(const RECT& rc) const;
    RECT GetWorkAreaFromWindow(HWND hwnd) const;
    RECT GetWorkAreaOfWindow(CWnd* wnd) const;   // null object: as for no window
    RECT GetWorkAreaAtCursor() const;

private:
    typedef int(WINAPI* GetSystemMetricsFn)(int);
    typedef HMONITOR(WINAPI* MonitorFromWindowFn)(HWND, DWORD);
    typedef HMONITOR(WINAPI* MonitorFromRectFn)(LPCRECT, DWORD);
    typedef HMONITOR(WINAPI* MonitorFromPointFn)(POINT, DWORD);
    typedef BOOL(WINAPI* GetMonitorInfoFn)(HMONITOR, LPMONITORINFO);

    bool MonitorInfo(HMONITOR monitor, MONITORINFO* info) const;

    GetSystemMetricsFn m_getSystemMetrics = nullptr;
    MonitorFromWindowFn m_monitorFromWindow = nullptr;
    MonitorFromRectFn m_monitorFromRect = nullptr;
    MonitorFromPointFn m_monitorFromPoint = nullptr;
    GetMonitorInfoFn m_getMonitorInfo = nullptr;
    CTKPModuleHandle m_user32;
};

CTKPMonitorHelper& GetMonitorHelper();
