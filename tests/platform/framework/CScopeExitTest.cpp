// The scope guard: its clean-up runs on every way out of the scope, and only a dismissed guard
// leaves it undone.
#include "Framework.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

enum class Leave { Normally, ByException };

// Leaves a scope holding a guard; answers how often its clean-up ran.
int CleanupsWhenLeaving(Leave how, bool dismiss)
{
    int cleanups = 0;
    try {
        CScopeExit guard([&cleanups] { ++cleanups; });
        if (how == Leave::ByException)
            throw std::runtime_error("half-way");
        if (dismiss)
            guard.Dismiss();
    } catch (const std::runtime_error&) {
    }
    return cleanups;
}

} // namespace

TEST(CScopeExit, CleanUpRunsOnEveryWayOutUnlessDismissed)
{
    struct Case
    {
        const char* name;
        Leave how;
        bool dismiss;
        int cleanups;
    } const cases[] = {
        {"normal exit", Leave::Normally, false, 1},
        {"exception half-way", Leave::ByException, false, 1},
        {"dismissed after success", Leave::Normally, true, 0},
        {"exception before the dismissal", Leave::ByException, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cleanups, CleanupsWhenLeaving(c.how, c.dismiss)) << c.name;
}
