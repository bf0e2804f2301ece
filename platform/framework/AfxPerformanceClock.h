// Milliseconds on the performance counter: one clock for every process of the machine, so that
// times taken in two processes (a program's phases and the benchmark that starts it) can be set
// beside each other. Any thread.
#pragma once

#include "FrameworkDefs.h"

double AFXAPI AfxPerformanceMilliseconds();
