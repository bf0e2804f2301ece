// The program's process-wide objects exist before anything of default order is built, so the
// first gadget or logger user finds them.
#include <gtest/gtest.h>
#include "CDiskViewConfig.h"
#include "CLog.h"

namespace {

// Built with the default order, after every object the program orders explicitly.
struct ConstructionProbe {
    bool configurationCurrent;
    ConstructionProbe() : configurationCurrent(hvdv::CLibConfig::Current() == &g_diskViewConfig) {}
};
ConstructionProbe g_probe;

} // namespace

TEST(StaticOrder, DiskMapConfigurationIsCurrentBeforeMain)
{
    EXPECT_TRUE(g_probe.configurationCurrent);
}
