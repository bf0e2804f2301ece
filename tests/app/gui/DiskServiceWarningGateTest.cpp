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
