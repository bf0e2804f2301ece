/*
 * Flat button tabs: the constructor sets the header margin and a zero row gap, and each tab is
 * filled by the colour set's state-button fill before its icon and text are drawn.
 */
#include "CAppearanceSetStateButtons.h"

#include "CColorSet.h"
#include "CTKPTabManager.h"

CTKPTabPaintManager::CAppearanceSetStateButtons::CAppearanceSetStateButtons()
{
    m_headerMargin.SetRect(2, 2, 4, 2);
    m_rowGap = 0;
}

int CTKPTabPaintManager::CAppearanceSetStateButtons::GetDefaultColorSet()
{
    return kColorVisualStudio;
}

void CTKPTabPaintManager::CAppearanceSetStateButtons::DrawSingleButton(CDC* dc, CTKPTabManagerItem* item)
{
    GetColorSet()->FillStateButton(dc, item->GetRect(), item);
    m_paintManager->DrawSingleButtonIconAndText(dc, item, item->GetRect(), TRUE);
}
