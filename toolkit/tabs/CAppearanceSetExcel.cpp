/*
 * Draws worksheet-style tabs: trapezoids whose base is wider than their top. The header margin and
 * the draw rectangle widen by half the row or tab height to leave room for the slanted sides.
 * DrawSingleButton fills the trapezoid clipped to its region, outlines it in the colour set's
 * button colours and lets the paint manager draw icon and caption.
 */
#include "CAppearanceSetExcel.h"

#include "CColorSet.h"
#include "CTKPTabManager.h"
#include "CTKPTabShape.h"

CTKPTabPaintManager::CAppearanceSetExcel::CAppearanceSetExcel()
{
    m_headerMargin.SetRect(2, 3, 2, 0);
}

CRect CTKPTabPaintManager::CAppearanceSetExcel::GetHeaderMargin()
{
    CRect margin = m_headerMargin;
    // Example: a row height of 18 makes the left and right margins 2 + 9 = 11.
    margin.left += m_rowHeight / 2;
    margin.right += m_rowHeight / 2;
    return margin;
}

CRect CTKPTabPaintManager::CAppearanceSetExcel::GetButtonDrawRect(const CTKPTabManagerItem* item)
{
    CRect rect = item->GetRect();
    const int half = rect.Height() / 2;
    // Example: a tab 20 pixels high grows 10 pixels on each side, covering the slopes.
    rect.InflateRect(half, 0);
    return rect;
}

void CTKPTabPaintManager::CAppearanceSetExcel::DrawSingleButton(CDC* dc, CTKPTabManagerItem* item)
{
    const CTKPTabShape shape(item->GetRect(), item->GetTabManager()->GetPosition());
    CRect t = shape.TopRect();
    t.bottom -= 1;
    // The outline box is one pixel shorter and moved left by a quarter of its height; f is half
    // that height, so each side slopes across f pixels.
    t.OffsetRect(-t.Height() / 4, 0);
    const int f = t.Height() / 2;
    const int left = t.left, top = t.top, right = t.right, bottom = t.bottom;

    CColorSet* colours = GetColorSet();
    const std::initializer_list<POINT> polygon = {POINT{left, bottom}, POINT{left + f, bottom - 2 * f},
                                                  POINT{right, bottom - 2 * f}, POINT{right + f, bottom}};
    HRGN region = shape.PolygonRegion(polygon);
    CRect box;
    ::GetRgnBox(region, &box);
    const int saved = dc->SaveDC();
    ::ExtSelectClipRgn(dc->GetSafeHdc(), region, RGN_AND);
    const COLORREF fill = colours->FillPropertyButton(dc, box, item);
    dc->RestoreDC(saved);
    ::DeleteObject(region);

    const CTKPPaintManagerColor* button = item->IsSelected() ? colours->m_buttonSelected : colours->m_buttonNormal;
    const COLORREF c1 = CColorSet::Resolve(button[0]);
    const COLORREF c3 = CColorSet::Resolve(button[2]);
    const COLORREF c4 = CColorSet::Resolve(button[3]);
    const COLORREF c5 = CColorSet::Resolve(button[4]);
    shape.Polyline(dc, {POINT{left, bottom - 1}, POINT{left + f, top}, POINT{right, top}}, c1);
    shape.Line(dc, right, top, right + f, bottom, c3);
    shape.Polyline(dc, {POINT{left + 1, bottom - 1}, POINT{left + f + 1, top + 1}, POINT{right - 1, top + 1}}, c4);
    shape.Line(dc, right - 1, top + 1, right + f - 1, bottom, c5);
    // A selected tab fills one row below its base in its fill colour, joining it to the page.
    if (item->IsSelected())
        shape.Fill(dc, left, bottom, right + f, bottom + 1, fill);
    m_paintManager->DrawSingleButtonIconAndText(dc, item, item->GetRect(), TRUE);
}
