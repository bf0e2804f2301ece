/*
 * Gives only selected or highlighted tabs the property-page shape; any other tab shows icon and
 * caption alone.
 */
#include "CAppearanceSetPropertyPageSelected.h"

#include "CTKPTabManager.h"

void CTKPTabPaintManager::CAppearanceSetPropertyPageSelected::DrawSingleButton(CDC* dc, CTKPTabManagerItem* item)
{
    if (item->IsSelected() || item->IsHighlighted())
        CAppearanceSetPropertyPage::DrawSingleButton(dc, item);
    else
        m_paintManager->DrawSingleButtonIconAndText(dc, item, item->GetRect(), TRUE);
}
