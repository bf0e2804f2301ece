/*
 * Draws flat tabs: each is filled with the colour set's property-tab fill, framed in the
 * frame-border colour and handed to the paint manager for icon and caption. Header and page go
 * through FillHeaderFlat in that same frame colour.
 */
#include "CAppearanceSetFlat.h"

#include "CColorSet.h"
#include "CTKPTabManager.h"

namespace {
const int kSupportedLayouts = 7;
}

CTKPTabPaintManager::CAppearanceSetFlat::CAppearanceSetFlat()
{
    m_headerMargin.SetRect(2, 2, 4, 0);
}

int CTKPTabPaintManager::CAppearanceSetFlat::GetSupportedLayouts()
{
    return kSupportedLayouts;
}

int CTKPTabPaintManager::CAppearanceSetFlat::GetDefaultColorSet()
{
    return kColorVisualStudio;
}

CRect CTKPTabPaintManager::CAppearanceSetFlat::FillHeader(CTKPTabManager* manager, CDC* dc, CRect rect)
{
    return FillHeaderFlat(manager, dc, rect, CColorSet::Resolve(GetColorSet()->m_frameBorder));
}

CRect CTKPTabPaintManager::CAppearanceSetFlat::GetFlatTabRect(CTKPTabManagerItem* item) const
{
    CRect rect = item->GetRect();
    const int position = item->GetTabManager()->GetPosition();
    InflateRectByPosition(rect, 0, 0, 1, item->IsSelected() ? 1 : 0, position);
    return rect;
}

void CTKPTabPaintManager::CAppearanceSetFlat::DrawSingleButton(CDC* dc, CTKPTabManagerItem* item)
{
    const CRect rect = GetFlatTabRect(item);
    CColorSet* colours = GetColorSet();
    // Fill and frame use the grown rectangle, while icon and caption use the item's own rectangle.
    colours->FillPropertyButton(dc, rect, item);
    const COLORREF frame = CColorSet::Resolve(colours->m_frameBorder);
    CColorSet::Draw3dFrame(dc, rect, frame, frame);
    m_paintManager->DrawSingleButtonIconAndText(dc, item, item->GetRect(), TRUE);
}
