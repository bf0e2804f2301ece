/*
 * Draws sloped tabs whose outline reaches half the tab height beyond each side of the item
 * rectangle. The header margin and the button draw rectangle widen by that same half so the slopes
 * have room.
 */
#include "CAppearanceSetVisualStudio2005.h"

#include "CTKPTabManager.h"
#include "CTKPTabShape.h"

CTKPTabPaintManager::CAppearanceSetVisualStudio2005::CAppearanceSetVisualStudio2005()
{
    m_headerMargin.SetRect(2, 3, 6, 0);
    m_leftToRight = TRUE;
}

CRect CTKPTabPaintManager::CAppearanceSetVisualStudio2005::GetHeaderMargin()
{
    CRect margin = m_headerMargin;
    // The first tab's left slope reaches half a row height past its rectangle, so the left margin
    // grows by that much: a row height of 18 adds 9.
    margin.left += m_rowHeight / 2;
    return margin;
}

CRect CTKPTabPaintManager::CAppearanceSetVisualStudio2005::GetButtonDrawRect(const CTKPTabManagerItem* item)
{
    CRect rect = item->GetRect();
    const int half = rect.Height() / 2;
    // Example: an 18-pixel-high tab is drawn 9 pixels wider on each side.
    rect.InflateRect(half, 0);
    return rect;
}

void CTKPTabPaintManager::CAppearanceSetVisualStudio2005::DrawSingleButton(CDC* dc, CTKPTabManagerItem* item)
{
    const CTKPTabShape shape(item->GetRect(), item->GetTabManager()->GetPosition());
    const CRect rect = shape.TopRect();
    const int l = rect.left, t0 = rect.top, r = rect.right, b = rect.bottom, t = rect.Height() / 2;
    // The outline is in the shape's TopRect coordinates, and t is half the height. It rises from
    // half a height past the right edge, rounds the top corners 8 pixels in, and falls to half a
    // height past the left edge.
    const std::initializer_list<POINT> outline = {
        POINT{r + t - 4, b - 1}, POINT{r - 1, t0 + 5}, POINT{r - 5, t0 + 1}, POINT{r - 8, t0},
        POINT{l + 8, t0},        POINT{l + 5, t0 + 1}, POINT{l + 2, t0 + 4}, POINT{l + 4 - t, b}};
    FillPolygon(dc, item, shape, outline);
    const OutlineColors colours = GetOutlineColors(item, FALSE);
    shape.Polyline(dc, outline, colours.outline);
    // The two highlights trace one pixel inside the outline: the first follows the right slope and
    // corner, the second the top edge and left slope.
    shape.Polyline(dc, {POINT{r + t - 5, b - 1}, POINT{r - 2, t0 + 5}, POINT{r - 5, t0 + 2}, POINT{r - 8, t0 + 1}},
                   colours.highlight);
    shape.Polyline(dc, {POINT{r - 7, t0 + 1}, POINT{l + 8, t0 + 1}, POINT{l + 5, t0 + 2}, POINT{l + 3, t0 + 4},
                        POINT{l + 5 - t, b}},
                   colours.secondHighlight);
    m_paintManager->DrawSingleButtonIconAndText(dc, item, item->GetRect(), TRUE);
}
