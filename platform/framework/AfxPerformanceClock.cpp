/*
 * Reads the high-resolution performance counter as milliseconds.
 */
#include "AfxPerformanceClock.h"

double AFXAPI AfxPerformanceMilliseconds()
{
    // The counter's frequency is fixed at boot, so it is queried once.
    static const double frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / frequency;
}
