// The disk-service warning asked for by operations on several threads at once.
#include <gtest/gtest.h>

#include "CDiskServiceWarningGate.h"

#include <atomic>
#include <thread>

namespace {

const DWORD kLatchTimeoutMs = 10000;
// How long a second caller is given to open a second warning while the first is open.
const DWORD kSecondWarningWindowMs = 300;

struct Latch {
    HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ~Latch() { ::CloseHandle(event); }
    void Set() { ::SetEvent(event); }
    bool Wait(DWORD timeoutMs = kLatchTimeoutMs) { return ::WaitForSingleObject(event, timeoutMs) == WAIT_OBJECT_0; }
};

// A warning that stays open until released, counting how many are open at once.
struct OpenWarnings {
    std::atomic<int> open{0};
    std::atomic<int> most{0};
    std::atomic<int> shown{0};
    Latch firstOpen, secondOpen, release;

    CDiskServiceWarningGate::Answer Show(CDiskServiceWarningGate::Answer answer)
    {
        const int now = ++open;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        (++shown == 1 ? firstOpen : secondOpen).Set();
        release.Wait();
        --open;
        return answer;
    }
};

} // namespace

TEST(DiskServiceWarningGate, TwoThreadsNeverShowTwoWarningsAtOnce)
{
    struct Row {
        const char* name;
        CDiskServiceWarningGate::Answer firstAnswer;
        int warnings;        // shown in all
        BOOL secondStops;    // the second caller's result
    };
    static const Row rows[] = {
        {"went on, ask again", {IDOK, FALSE}, 2, TRUE},
        {"went on, do not show again", {IDOK, TRUE}, 1, FALSE},
        {"cancelled", {IDCANCEL, TRUE}, 2, TRUE},
    };
    for (const Row& row : rows) {
        CDiskServiceWarningGate gate;
        OpenWarnings warnings;
        BOOL suppressed = FALSE;
        BOOL firstStops = FALSE, secondStops = FALSE;
        std::thread first([&] {
            firstStops = gate.ShowOnce(TRUE, suppressed, [&] { return warnings.Show(row.firstAnswer); });
        });
        ASSERT_TRUE(warnings.firstOpen.Wait()) << row.name;
        std::thread second([&] {
            secondStops = gate.ShowOnce(TRUE, suppressed, [&] {
                return warnings.Show(CDiskServiceWarningGate::Answer{IDCANCEL, FALSE});
            });
        });
        // While the first warning is open the second caller shows nothing.
        EXPECT_FALSE(warnings.secondOpen.Wait(kSecondWarningWindowMs)) << row.name;
        warnings.release.Set();
        first.join();
        second.join();
        EXPECT_EQ(1, warnings.most.load()) << row.name;
        EXPECT_EQ(row.warnings, warnings.shown.load()) << row.name;
        EXPECT_EQ(row.firstAnswer.result == IDCANCEL ? TRUE : FALSE, firstStops) << row.name;
        EXPECT_EQ(row.secondStops, secondStops) << row.name;
    }
}

TEST(DiskServiceWarningGate, OutsideTheRescueSystemNothingIsShown)
{
    CDiskServiceWarningGate gate;
    BOOL suppressed = FALSE;
    int shown = 0;
    EXPECT_FALSE(gate.ShowOnce(FALSE, suppressed, [&] {
        ++shown;
        return CDiskServiceWarningGate::Answer{IDCANCEL, FALSE};
    }));
    EXPECT_EQ(0, shown);
}

// Only the warning's OK lets the operation go on: Cancel, the close box, a warning that could not
// be shown (-1) or any other end stops it, and the do-not-show choice of such an answer is not
// kept, so the next operation is warned again.
TEST(DiskServiceWarningGate, OnlyOkGoesOn)
{
    struct Row {
        const char* name;
        CDiskServiceWarningGate::Answer answer;
        BOOL stops;
        BOOL suppressedAfter;
    };
    static const Row rows[] = {
        {"OK", {IDOK, FALSE}, FALSE, FALSE},
        {"OK, do not show again", {IDOK, TRUE}, FALSE, TRUE},
        {"Cancel", {IDCANCEL, FALSE}, TRUE, FALSE},
        {"not shown", {-1, FALSE}, TRUE, FALSE},
        {"not shown, box ticked", {-1, TRUE}, TRUE, FALSE},
        {"ended with 0", {0, FALSE}, TRUE, FALSE},
        {"ended with Abort", {IDABORT, TRUE}, TRUE, FALSE},
        {"ended with Close", {IDCLOSE, FALSE}, TRUE, FALSE},
    };
    for (const Row& row : rows) {
        CDiskServiceWarningGate gate;
        BOOL suppressed = FALSE;
        int shown = 0;
        EXPECT_EQ(row.stops, gate.ShowOnce(TRUE, suppressed, [&] {
            ++shown;
            return row.answer;
        })) << row.name;
        EXPECT_EQ(1, shown) << row.name;
        EXPECT_EQ(row.suppressedAfter, suppressed) << row.name;
    }
}
