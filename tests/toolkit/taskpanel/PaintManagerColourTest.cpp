/*
 * Checks CTKPTaskPanelPaintManager::BlendColor against a table of colour pairs, weights and
 * expected colours, and names the weight of any row that fails.
 */
#include <gtest/gtest.h>
#include "CTKPTaskPanelPaintManager.h"

namespace {

struct BlendCase {
    COLORREF a, b;
    int alpha;
    COLORREF expected;
};

// The weight on a is alpha/255 and the rest goes to b. So red and blue at 51 give red 51 and blue
// 204, and swapping white and black at 128 gives 128 against 127.
const BlendCase kBlendCases[] = {
    {RGB(200, 100, 50), RGB(10, 20, 30), 0, RGB(10, 20, 30)},
    {RGB(200, 100, 50), RGB(10, 20, 30), 255, RGB(200, 100, 50)},
    {RGB(255, 255, 255), RGB(0, 0, 0), 128, RGB(128, 128, 128)},
    {RGB(0, 0, 0), RGB(255, 255, 255), 128, RGB(127, 127, 127)},
    {RGB(255, 0, 0), RGB(0, 0, 255), 51, RGB(51, 0, 204)},
    // Out-of-range weights are clamped per channel, never wrapped.
    {RGB(255, 255, 255), RGB(0, 0, 0), 300, RGB(255, 255, 255)},
    {RGB(255, 255, 255), RGB(0, 0, 0), -20, RGB(0, 0, 0)},
};

TEST(TaskPanelPaintManagerColour, BlendColorTable)
{
    for (const BlendCase& c : kBlendCases)
        EXPECT_EQ(c.expected, CTKPTaskPanelPaintManager::BlendColor(c.a, c.b, c.alpha)) << "alpha " << c.alpha;
}

} // namespace
