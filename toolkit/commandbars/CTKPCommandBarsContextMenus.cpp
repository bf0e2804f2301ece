/*
 * Marks the popup as a context menu of these command bars, then keeps it in the list.
 */
#include "CTKPCommandBarsContextMenus.h"
#include "CTKPPopupBar.h"

void CTKPCommandBarsContextMenus::Add(CTKPPopupBar* popup)
{
    // A null popup is ignored and nothing is added.
    if (!popup)
        return;
    popup->SetContextMenu(TRUE);
    popup->SetCommandBars(m_pCommandBars);
    CTKPCommandBarList::Add(popup);
}
