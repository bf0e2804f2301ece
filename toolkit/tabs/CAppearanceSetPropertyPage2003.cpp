/*
 * Draws a tab whose near side slopes across a width equal to its height, overlapping the previous
 * tab. The header margin grows by the row height and GetButtonDrawRect extends left by the tab
 * height to leave room for that slope. DrawSingleButton fills the polygon through FillPolygon,
 * picks outline colours by state and draws three polylines, then lets the paint manager add icon
 * and caption.
 */
#include "CAppearanceSetPropertyPage2003.h"

#include "CColorSet.h"
#include "CTKPTabManager.h"
#include "CTKPTabShape.h"

namespace {
const int kSupportedLayouts = 21;
const COLORREF kWhite = RGB(255, 255, 255);
} // namespace

CTKPTabPaintManager::CAppearanceSetPropertyPage2003::CAppearanceSetPropertyPage2003()
{
    m_headerMargin.SetRect(2, 3, 6, 0);
}

int CTKPTabPaintManager::CAppearanceSetPropertyPage2003::GetSupportedLayouts()
{
    return kSupportedLayouts;
}

int CTKPTabPaintManager::CAppearanceSetPropertyPage2003::GetDefaultColorSet()
{
    return kColorOffice2003;
}

CRect CTKPTabPaintManager::CAppearanceSetPropertyPage2003::GetHeaderMargin()
{
    CRect margin = m_headerMargin;
    // Example: a row height of 18 turns the left margin of 2 into 20.
    margin.left += m_rowHeight;
    return margin;
}

CRect CTKPTabPaintManager::CAppearanceSetPropertyPage2003::GetButtonDrawRect(const CTKPTabManagerItem* item)
{
    CRect rect = item->GetRect();
    const int height = rect.Height();
    rect.left -= height;
    // Example: a tab 20 high spanning 100 to 160 draws from 80 to 162.
    rect.right += 2;
    return rect;
}

CRect CTKPTabPaintManager::CAppearanceSetPropertyPage2003::FillHeader(CTKPTabManager* manager, CDC* dc, CRect rect)
{
    return FillHeaderFlat(manager, dc, rect, CColorSet::Resolve(GetColorSet()->m_frame2003));
}

CTKPTabPaintManager::CAppearanceSetPropertyPage2003::OutlineColors
CTKPTabPaintManager::CAppearanceSetPropertyPage2003::GetOutlineColors(CTKPTabManagerItem* item, BOOL hotVariant) const
{
    CColorSet* colours = GetColorSet();
    // Selected tabs use the frame colour with white highlights; a highlighted tab, only when the
    // hot variant is asked, uses one hot colour for all three; others use the border colours.
    if (item->IsSelected())
        return {CColorSet::Resolve(colours->m_frame2003), kWhite, kWhite};
    if (hotVariant && item->IsHighlighted()) {
        const COLORREF hot = CColorSet::Resolve(colours->m_stateSelectedBorder.End());
        return {hot, hot, hot};
    }
    return {CColorSet::Resolve(colours->m_border2003), CColorSet::Resolve(colours->m_highlight2003),
            CColorSet::Resolve(colours->m_secondHighlight2003)};
}

COLORREF CTKPTabPaintManager::CAppearanceSetPropertyPage2003::FillPolygon(CDC* dc, CTKPTabManagerItem* item,
                                                                          const CTKPTabShape& shape,
                                                                          std::initializer_list<POINT> points)
{
    HRGN region = shape.PolygonRegion(points);
    CRect box;
    ::GetRgnBox(region, &box);
    // The clip is ANDed with the polygon region, so filling its bounding box paints only the
    // polygon; the region is freed after the DC is restored.
    const int saved = dc->SaveDC();
    ::ExtSelectClipRgn(dc->GetSafeHdc(), region, RGN_AND);
    const COLORREF colour = GetColorSet()->FillPropertyButton(dc, box, item);
    dc->RestoreDC(saved);
    ::DeleteObject(region);
    return colour;
}

void CTKPTabPaintManager::CAppearanceSetPropertyPage2003::DrawSingleButton(CDC* dc, CTKPTabManagerItem* item)
{
    const CTKPTabShape shape(item->GetRect(), item->GetTabManager()->GetPosition());
    const CRect t = shape.TopRect();
    const int l = t.left, top = t.top, r = t.right, b = t.bottom, h = t.Height();
    // The bottom-left fill point lies h - 8 left of t.left, so the slope spans about the tab's
    // height.
    const COLORREF fill = FillPolygon(dc, item, shape,
                                      {POINT{r - 1, b - 1}, POINT{r - 1, top + 2}, POINT{l + 4, top + 2},
                                       POINT{l + 8 - h, b - 2}});
    const OutlineColors colours = GetOutlineColors(item, m_hotHighlight);
    shape.Polyline(dc, {POINT{r, b - 2}, POINT{r, top + 2}, POINT{r - 2, top}, POINT{l + 7, top},
                        POINT{l + 2, top + 2}, POINT{l + 6 - h, b - 2}, POINT{l + 4 - h, b - 2}},
                   colours.outline);
    shape.Polyline(dc, {POINT{r - 1, b - 2}, POINT{r - 1, top + 2}, POINT{r - 3, top}}, colours.highlight);
    shape.Polyline(dc, {POINT{r - 3, top + 1}, POINT{l + 6, top + 1}, POINT{l + 1, top + 4}, POINT{l + 6 - h, b - 1}},
                   colours.secondHighlight);
    // Example: l 100, r 160, h 20 fills the base row from 85 to 161.
    if (item->IsSelected())
        shape.Fill(dc, l + 5 - h, b - 1, l + 5 - h + (r - l + h - 4), b, fill);
    m_paintManager->DrawSingleButtonIconAndText(dc, item, item->GetRect(), TRUE);
}
