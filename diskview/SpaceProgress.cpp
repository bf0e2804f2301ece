#include "SpaceProgress.h"
#include "QuonrsIds.h"

namespace hvdv {

bool ContinueRule(bool workerRunning, bool busy, bool cancelRequested)
{
    return (workerRunning || busy) && !cancelRequested;
}

bool CRepaintThrottle::Due(DWORD now)
{
    DWORD last = m_last.load();
    while (now - last > m_interval) {
        if (m_last.compare_exchange_weak(last, now))
            return true;
    }
    return false;
}

namespace {

int Percent(double part, double whole)
{
    if (whole <= 0.0 || part <= 0.0)
        return 0;
    const double p = 100.0 * part / whole;
    return p >= 100.0 ? 100 : static_cast<int>(p);
}

} // namespace

int WipeSpacePercent(int previous, long long a, long long b, long long c, long long d, DWORD e,
                     DWORD f, bool* stop)
{
    *stop = false;
    if (b + d + static_cast<long long>(f) == 0) {
        *stop = true;
        return previous;
    }
    int percent = previous;
    // The engine counts a and b over all the passes: the percent moves through every pass.
    // Computed in floating point: b or f may be 0 on their own, and 100 x a x e overflows
    // 64 bits on large disks.
    (void)c;
    if (b > 0 && f > 0)
        percent = Percent(static_cast<double>(a) * e, static_cast<double>(b) * f);
    return percent == 0 ? 1 : percent;
}

int WipeDiskPercent(long long a, long long b, long long c, long long d, DWORD e, DWORD f, int last,
                    bool* stop)
{
    *stop = false;
    const long long whole = b + d + static_cast<long long>(f);
    if (whole == 0) {
        *stop = true;
        return 0;
    }
    if (last)
        return 100;
    return Percent(static_cast<double>(a) + c + e, static_cast<double>(whole));
}

int EditorPercent(long long done, long long total)
{
    if (done <= 0 || total <= 0)
        return 0;
    return Percent(static_cast<double>(done), static_cast<double>(total));
}

PromptBox PromptBoxFor(int reason)
{
    switch (reason) {
    case 0: return {IDS_SECTOR_UNREADABLE, MB_ICONINFORMATION | MB_ABORTRETRYIGNORE};
    case 1: return {IDS_VOLUME_IN_USE_RETRY, MB_ICONINFORMATION | MB_CANCELTRYCONTINUE};
    default: return {0, 0};
    }
}

int StoppingAnswer(UINT buttons)
{
    switch (buttons & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
    case MB_CANCELTRYCONTINUE: return IDCANCEL;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
    }
}

int PromptAnswer(int reason, int button)
{
    switch (reason) {
    case 0:
        // Abort and Ignore answer 0, on which the engine stops as well.
        if (button == IDCANCEL)
            return 3;
        return button == IDRETRY ? 1 : 0;
    case 1:
        if (button == IDCANCEL)
            return 3;
        if (button == IDTRYAGAIN)
            return 1;
        return button == IDCONTINUE ? 2 : 0;
    default:
        return 0;
    }
}

} // namespace hvdv
