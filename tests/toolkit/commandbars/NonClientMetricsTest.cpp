#include <gtest/gtest.h>
#include "CTKPPaintManager.h"

// Older systems refuse the record with the padded-border field; the size stays 500.
TEST(NonClientMetrics, RecordIsTheShortFormAndFilled)
{
    const NONCLIENTMETRICSW metrics = LoadNonClientMetrics();
    EXPECT_EQ(500u, metrics.cbSize);
    EXPECT_NE(L'\0', metrics.lfMenuFont.lfFaceName[0]);
    EXPECT_NE(0, metrics.lfMenuFont.lfHeight);
}
