/*
 * Holds the behaviour shared by the row's scroll arrows. Visibility comes from the base show rule,
 * the layout and the overflow of the tabs. Before every reposition, the enabled state comes from
 * the subclass's ComputeEnabled. The glyph is the subclass's triangle drawn in the DC's current
 * text colour, filled when enabled and hollow when disabled.
 */
#include "CNavigateButtonArrow.h"

#include "CTKPTabPaintManager.h"
#include "CAppearanceSet.h"

CTKPTabManager::CNavigateButtonArrow::CNavigateButtonArrow(CTKPTabManager* manager, UINT id, UINT tooltipId)
    : CTKPTabManagerNavigateButton(manager, id, kShowWhenNeeded, tooltipId)
{
}

BOOL CTKPTabManager::CNavigateButtonArrow::IsNeeded(const CRect& fullHeader) const
{
    CTKPTabManager* manager = GetTabManager();
    // The base visibility test comes first; the layout and overflow checks below can only narrow
    // it.
    if (!CTKPTabManagerNavigateButton::IsNeeded(fullHeader))
        return FALSE;
    const int layout = manager->GetLayout();
    if (layout == CTKPTabPaintManager::kLayoutMultiRow || layout == CTKPTabPaintManager::kLayoutShrink)
        return FALSE;
    // A row already scrolled forward keeps its arrows, so the user can scroll back even when the
    // tabs would now fit.
    if (manager->GetScrollOffset() < 0)
        return TRUE;
    const CRect margin = manager->GetHeaderMargin();
    // Example: header 200 long, margins 4 and 4, items 250 long, offset 0. Then 192 < 245, so the
    // arrows show.
    const int headerLength = IsHorizontal() ? fullHeader.Width() : fullHeader.Height();
    // The left margin is taken off both sides of the comparison, as the row has always done.
    return headerLength - (margin.left + margin.right) <
           manager->GetItemsLength() + manager->GetScrollOffset() - margin.left - 1;
}

void CTKPTabManager::CNavigateButtonArrow::Reposition(CRect& header, const CRect& fullHeader)
{
    // The enabled state is set before the base reposition, so the following layout and paint see
    // the current value.
    SetEnabled(ComputeEnabled(fullHeader));
    CTKPTabManagerNavigateButton::Reposition(header, fullHeader);
}

void CTKPTabManager::CNavigateButtonArrow::DrawEntry(CDC* dc, CRect rect)
{
    POINT points[3];
    GetTriangle(rect.CenterPoint(), IsHorizontal(), points);
    const COLORREF colour = dc->GetTextColor();
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(colour);
    CPen* oldPen = dc->SelectObject(&pen);
    // A disabled arrow is only outlined: the hollow stock brush replaces the filled one. Both
    // objects are restored before the pen and brush go out of scope.
    CBrush* oldBrush = IsEnabled() ? dc->SelectObject(&brush)
                                   : static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
    dc->Polygon(points, 3);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}
