#pragma once
// Timing helpers shared by the benchmark programs.
#include "AfxPerformanceClock.h"

#include <windows.h>
#include <algorithm>
#include <vector>

namespace bench {

// Milliseconds on the performance counter, the clock the program records its phases on.
inline double Now()
{
    return AfxPerformanceMilliseconds();
}

// The middle value (the upper one of an even count); 0 for none. Medians keep a burst of load
// on a shared machine from deciding a figure.
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace bench
