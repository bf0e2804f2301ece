/*
 * Implements the tab row's close button. It is created with kShowNever, reports a completed click
 * to the manager as kButtonClose, and draws an X two pixels wide in the DC's text colour.
 */
#include "CNavigateButtonClose.h"

namespace {
const UINT kTooltipClose = 9802;
}

CTKPTabManager::CNavigateButtonClose::CNavigateButtonClose(CTKPTabManager* manager)
    : CTKPTabManagerNavigateButton(manager, CTKPTabManager::kButtonClose, kShowNever, kTooltipClose)
{
}

void CTKPTabManager::CNavigateButtonClose::OnExecute(BOOL repeat)
{
    // Repeated calls while held are ignored; only the single completed click asks the manager.
    if (!repeat)
        GetTabManager()->OnNavigateButtonClick(CTKPTabManager::kButtonClose);
}

void CTKPTabManager::CNavigateButtonClose::DrawEntry(CDC* dc, CRect r)
{
    CPen pen(PS_SOLID, 1, dc->GetTextColor());
    CPen* oldPen = dc->SelectObject(&pen);
    // Each diagonal is two one-pixel lines offset by one in x, giving a stroke two pixels wide.
    // LineTo leaves out each end point.
    dc->MoveTo(r.left + 3, r.top + 3);
    dc->LineTo(r.right - 4, r.bottom - 5);
    dc->MoveTo(r.left + 4, r.top + 3);
    dc->LineTo(r.right - 3, r.bottom - 5);
    dc->MoveTo(r.left + 3, r.bottom - 6);
    dc->LineTo(r.right - 4, r.top + 2);
    dc->MoveTo(r.left + 4, r.bottom - 6);
    dc->LineTo(r.right - 3, r.top + 2);
    dc->SelectObject(oldPen);
}
