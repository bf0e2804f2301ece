/*
 * Draws flat tabs with their corner pixels cut out, on the flat header of CAppearanceSetFlat. The
 * selected tab is framed when m_frame is set. Unselected tabs draw the page line along their base
 * when a client frame is shown and, with m_separators, a separator at their far edge unless they
 * are the last item.
 */
#include "CAppearanceSetPropertyPageFlat.h"

#include "CColorSet.h"
#include "CTKPTabManager.h"
#include "CTKPTabShape.h"

namespace {
const int kSeparatorInset = 3;
}

CTKPTabPaintManager::CAppearanceSetPropertyPageFlat::CAppearanceSetPropertyPageFlat()
{
    m_headerMargin.SetRect(2, 2, 4, 0);
}

int CTKPTabPaintManager::CAppearanceSetPropertyPageFlat::GetDefaultColorSet()
{
    return kColorDefault;
}

void CTKPTabPaintManager::CAppearanceSetPropertyPageFlat::DrawSingleButton(CDC* dc, CTKPTabManagerItem* item)
{
    CTKPTabManager* manager = item->GetTabManager();
    const int position = manager->GetPosition();
    const CRect rect = GetFlatTabRect(item);
    CColorSet* colours = GetColorSet();
    const COLORREF frame = CColorSet::Resolve(colours->m_frameBorder);

    // The four corner pixels stay out, for a rounded look.
    const int saved = dc->SaveDC();
    dc->ExcludeClipRect(rect.left, rect.top, rect.left + 1, rect.top + 1);
    dc->ExcludeClipRect(rect.right - 1, rect.top, rect.right, rect.top + 1);
    dc->ExcludeClipRect(rect.left, rect.bottom - 1, rect.left + 1, rect.bottom);
    dc->ExcludeClipRect(rect.right - 1, rect.bottom - 1, rect.right, rect.bottom);
    colours->FillPropertyButton(dc, rect, item);
    if (m_frame && item->IsSelected())
        CColorSet::Draw3dFrame(dc, rect, frame, frame);
    dc->RestoreDC(saved);

    const CTKPTabShape shape(rect, position);
    const CRect t = shape.TopRect();
    // Only unselected tabs draw this base line; the selected one shows none.
    if (!item->IsSelected() && m_paintManager->GetOptions().clientFrame != kClientFrameNone)
        shape.Fill(dc, t.left, t.bottom - 1, t.right, t.bottom, frame);
    const BOOL last = item->GetIndex() == manager->GetItemCount() - 1;
    // Separators stop 3 pixels short of top and bottom; the last item by index gets none.
    if (m_separators && !item->IsSelected() && !last)
        shape.Fill(dc, t.right - 1, t.top + kSeparatorInset, t.right, t.bottom - kSeparatorInset, frame);
    m_paintManager->DrawSingleButtonIconAndText(dc, item, item->GetRect(), TRUE);
}
