/*
 * Implements the back scroll arrow. While held, it scrolls the row toward its start through
 * OnScroll(FALSE), and it is enabled only while the row's scroll offset is below zero.
 */
#include "CNavigateButtonArrowLeft.h"

namespace {
const UINT kTooltipScrollLeft = 9800;
}

CTKPTabManager::CNavigateButtonArrowLeft::CNavigateButtonArrowLeft(CTKPTabManager* manager)
    : CNavigateButtonArrow(manager, CTKPTabManager::kButtonLeft, kTooltipScrollLeft)
{
}

void CTKPTabManager::CNavigateButtonArrowLeft::OnExecute(BOOL repeat)
{
    // Arrows act while held; the final release adds no step.
    if (repeat)
        GetTabManager()->OnScroll(FALSE);
}

void CTKPTabManager::CNavigateButtonArrowLeft::GetTriangle(CPoint c, BOOL horizontal, POINT points[3]) const
{
    // The horizontal triangle points left: its apex is at (c.x-2, c.y-1) and its base runs along x
    // = c.x+2 from c.y-5 to c.y+3. The vertical one points up.
    if (horizontal) {
        points[0] = {c.x + 2, c.y - 5};
        points[1] = {c.x - 2, c.y - 1};
        points[2] = {c.x + 2, c.y + 3};
    } else {
        points[0] = {c.x - 5, c.y + 2};
        points[1] = {c.x - 1, c.y - 2};
        points[2] = {c.x + 3, c.y + 2};
    }
}

BOOL CTKPTabManager::CNavigateButtonArrowLeft::ComputeEnabled(const CRect&) const
{
    // Zero is the unscrolled start; any negative offset leaves tabs to bring back into view.
    return GetTabManager()->GetScrollOffset() < 0;
}
