/*
 * Answers monitor and work-area rectangles through user32's multi-monitor calls when all of them
 * were found, and for the primary screen otherwise. The constructor looks up the entries. Each
 * query turns a point, rectangle or window into a monitor, and the two OfMonitor methods read that
 * monitor's rectangles through MonitorInfo, falling back when the monitor is null or the call
 * fails.
 */
#include "CTKPMonitorHelper.h"
#include "CCursorSource.h"
#include "OsVersionInfo.h"

CTKPMonitorHelper::CTKPMonitorHelper(bool withMonitorCalls)
{
    if (!withMonitorCalls || !m_user32.AttachOrLoad(L"User32.dll"))
        return;
    // The chain stops at the first missing entry; clearing all of them below keeps a partial set
    // from ever being used.
    const bool all = m_user32.GetProcAddress(&m_getSystemMetrics, "GetSystemMetrics") &&
                     m_user32.GetProcAddress(&m_monitorFromWindow, "MonitorFromWindow") &&
                     m_user32.GetProcAddress(&m_monitorFromRect, "MonitorFromRect") &&
                     m_user32.GetProcAddress(&m_monitorFromPoint, "MonitorFromPoint") &&
                     m_user32.GetProcAddress(&m_getMonitorInfo, tkp::GetOsVersionInfo().IsNT4OrLater()
                                                                    ? "GetMonitorInfoW"
                                                                    : "GetMonitorInfoA");
    if (!all) {
        m_getSystemMetrics = nullptr;
        m_monitorFromWindow = nullptr;
        m_monitorFromRect = nullptr;
        m_monitorFromPoint = nullptr;
        m_getMonitorInfo = nullptr;
    }
}

bool CTKPMonitorHelper::MonitorInfo(HMONITOR monitor, MONITORINFO* info) const
{
    if (m_getMonitorInfo == nullptr || monitor == nullptr)
        return false;
    // MONITORINFO must carry its size in cbSize before the call.
    ZeroMemory(info, sizeof(*info));
    info->cbSize = sizeof(MONITORINFO);
    return m_getMonitorInfo(monitor, info) != FALSE;
}

RECT CTKPMonitorHelper::GetMonitorRectOfMonitor(HMONITOR monitor) const
{
    MONITORINFO info;
    if (MonitorInfo(monitor, &info))
        return info.rcMonitor;
    // Fallback: the primary screen's size from system metrics, with its top-left corner at the
    // origin.
    RECT rc = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return rc;
}

RECT CTKPMonitorHelper::GetWorkAreaOfMonitor(HMONITOR monitor) const
{
    MONITORINFO info;
    if (MonitorInfo(monitor, &info))
        return info.rcWork;
    // Stays all zero if SPI_GETWORKAREA fails; on success it holds the primary monitor's work
    // area.
    RECT rc = {0, 0, 0, 0};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

RECT CTKPMonitorHelper::GetMonitorRectFromPoint(POINT pt) const
{
    // With no lookup entry, the null monitor falls through to the primary-screen fallback.
    return GetMonitorRectOfMonitor(m_monitorFromPoint ? m_monitorFromPoint(pt, 0) : nullptr);
}

RECT CTKPMonitorHelper::GetMonitorRectFromRect(const RECT& rc) const
{
    return GetMonitorRectOfMonitor(m_monitorFromRect ? m_monitorFromRect(&rc, 0) : nullptr);
}

RECT CTKPMonitorHelper::GetWorkAreaFromPoint(POINT pt) const
{
    return GetWorkAreaOfMonitor(m_monitorFromPoint ? m_monitorFromPoint(pt, 0) : nullptr);
}

RECT CTKPMonitorHelper::GetWorkAreaFromRect(const RECT& rc) const
{
    return GetWorkAreaOfMonitor(m_monitorFromRect ? m_monitorFromRect(&rc, 0) : nullptr);
}

RECT CTKPMonitorHelper::GetWorkAreaFromWindow(HWND hwnd) const
{
    return GetWorkAreaOfMonitor(m_monitorFromWindow ? m_monitorFromWindow(hwnd, 0) : nullptr);
}

RECT CTKPMonitorHelper::GetWorkAreaOfWindow(CWnd* wnd) const
{
    return GetWorkAreaFromWindow(wnd != nullptr ? wnd->GetSafeHwnd() : nullptr);
}

RECT CTKPMonitorHelper::GetWorkAreaAtCursor() const
{
    POINT pt = CCursorSource::Current().Position();
    return GetWorkAreaFromPoint(pt);
}

CTKPMonitorHelper& GetMonitorHelper()
{
    static CTKPMonitorHelper s_helper;
    return s_helper;
}
