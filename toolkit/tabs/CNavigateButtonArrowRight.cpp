/*
 * Implements the forward scroll arrow. While held, it scrolls the row onward through
 * OnScroll(TRUE), and it is enabled while the tabs past the current offset are longer than the
 * room the header leaves beside both arrows.
 */
#include "CNavigateButtonArrowRight.h"

namespace {
const UINT kTooltipScrollRight = 9801;
// The room of both arrows, taken off the header before comparing.
const int kBothArrowsWidth = 2 * CTKPTabManagerNavigateButton::kWidth;
}

CTKPTabManager::CNavigateButtonArrowRight::CNavigateButtonArrowRight(CTKPTabManager* manager)
    : CNavigateButtonArrow(manager, CTKPTabManager::kButtonRight, kTooltipScrollRight)
{
}

void CTKPTabManager::CNavigateButtonArrowRight::OnExecute(BOOL repeat)
{
    // Only repeated calls while held scroll; the release call adds no step.
    if (repeat)
        GetTabManager()->OnScroll(TRUE);
}

void CTKPTabManager::CNavigateButtonArrowRight::GetTriangle(CPoint c, BOOL horizontal, POINT points[3]) const
{
    // Mirror of the back arrow: the horizontal apex is at c.x+2 pointing right, and the vertical
    // apex is at c.y+2 pointing down.
    if (horizontal) {
        points[0] = {c.x - 2, c.y - 5};
        points[1] = {c.x + 2, c.y - 1};
        points[2] = {c.x - 2, c.y + 3};
    } else {
        points[0] = {c.x - 5, c.y - 2};
        points[1] = {c.x - 1, c.y + 2};
        points[2] = {c.x + 3, c.y - 2};
    }
}

BOOL CTKPTabManager::CNavigateButtonArrowRight::ComputeEnabled(const CRect& fullHeader) const
{
    CTKPTabManager* manager = GetTabManager();
    const CRect margin = manager->GetHeaderMargin();
    // Example with the two arrows taking 28 together: header 300 with margins 4 and 4 leaves 264.
    // Items 300 long at offset -20 give 280, so the arrow is enabled; at offset -40 they give 260,
    // and it is disabled.
    const int headerLength = IsHorizontal() ? fullHeader.Width() : fullHeader.Height();
    return headerLength - margin.left - margin.right - kBothArrowsWidth <
           manager->GetItemsLength() + manager->GetScrollOffset();
}
