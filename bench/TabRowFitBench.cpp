// tabrowfit_bench.exe: how long the multi-row tab fit takes as the tabs grow, each figure beside
// a floor measured in the same run over the same lengths: one greedy pass (counting the rows and
// filling them without balance), which is the least any row fit has to do. Medians of repeated
// runs; the last column is the median of the runs' own ratios.
#include "AfxPerformanceClock.h"
#include "CTKPTabRowFitter.h"

#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kRowLength = 182; // a narrow tab row, where many rows are needed
const int kRuns = 9;
const int kRepeats = 20; // fits per timed run, so that small cases rise above the timer

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Tab lengths as captions give them: 40 to 120 pixels in an uneven, repeatable pattern.
std::vector<int> TabLengths(int count)
{
    const int kShortest = 40, kSpread = 81, kStep = 37;
    std::vector<int> lengths;
    for (int i = 0; i < count; ++i)
        lengths.push_back(kShortest + (i * kStep) % kSpread);
    return lengths;
}

volatile int g_sink = 0;

double TimeBalancedFit(const std::vector<int>& lengths)
{
    const double start = AfxPerformanceMilliseconds();
    for (int r = 0; r < kRepeats; ++r) {
        const int rows = CTKPTabRowFitter::CountRows(lengths, kRowLength);
        g_sink = g_sink + CTKPTabRowFitter::FillRows(lengths, kRowLength, rows, true).back();
    }
    return AfxPerformanceMilliseconds() - start;
}

double TimeGreedyFloor(const std::vector<int>& lengths)
{
    const double start = AfxPerformanceMilliseconds();
    for (int r = 0; r < kRepeats; ++r) {
        const int rows = CTKPTabRowFitter::CountRows(lengths, kRowLength);
        g_sink = g_sink + CTKPTabRowFitter::FillRows(lengths, kRowLength, rows, false).back();
    }
    return AfxPerformanceMilliseconds() - start;
}

} // namespace

int main()
{
    std::printf("multi-row tab fit, row of %d px, %d fits per run, medians of %d runs\n", kRowLength, kRepeats, kRuns);
    std::printf("%6s %6s %14s %14s %8s\n", "tabs", "rows", "balanced ms", "floor ms", "x");
    for (int count : {10, 50, 100, 200}) {
        const std::vector<int> lengths = TabLengths(count);
        std::vector<double> fits, floors, ratios;
        for (int run = 0; run < kRuns; ++run) {
            const double fit = TimeBalancedFit(lengths);
            const double floor = TimeGreedyFloor(lengths);
            fits.push_back(fit);
            floors.push_back(floor);
            ratios.push_back(floor > 0.0 ? fit / floor : 0.0);
        }
        std::printf("%6d %6d %14.3f %14.3f %8.1f\n", count, CTKPTabRowFitter::CountRows(lengths, kRowLength),
                    Median(fits) / kRepeats, Median(floors) / kRepeats, Median(ratios));
    }
    return 0;
}
