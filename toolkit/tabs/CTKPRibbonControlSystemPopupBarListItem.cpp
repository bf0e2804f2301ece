/*
 * Paints one line of a system-popup list as a popup-bar item: its background and its text colour
 * both follow the item's selected, pressed and enabled state.
 */
#include "CTKPRibbonControlSystemPopupBarListItem.h"
#include "CTKPPaintManager.h"

IMPLEMENT_SERIAL(CTKPRibbonControlSystemPopupBarListItem, CTKPControlButton, VERSIONABLE_SCHEMA | 0x15)

namespace {
const UINT kItemFormat = 0x24;   // single line, vertically centred
}

CTKPRibbonControlSystemPopupBarListItem::CTKPRibbonControlSystemPopupBarListItem() = default;

void CTKPRibbonControlSystemPopupBarListItem::Draw(CDC* dc)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    const CRect rect = GetRect();
    paintManager->DrawRectangle(dc, rect, GetSelected(), GetPressed(), GetEnabled(), FALSE, FALSE,
                                CTKPPaintManager::barTypePopup, CTKPPaintManager::barPopup);
    // The text colour is asked with the same state and bar type as the background, so the two
    // match.
    dc->SetTextColor(paintManager->GetRectangleTextColor(GetSelected(), GetPressed(), GetEnabled(), FALSE, FALSE,
                                                         CTKPPaintManager::barTypePopup, CTKPPaintManager::barPopup));
    dc->SetBkMode(TRANSPARENT);
    // The caption starts 7 pixels in and keeps the full height of the line.
    CRect text(rect.left + kTextInset, rect.top, rect.right, rect.bottom);
    dc->DrawText(GetCaption(), text, kItemFormat);
}
