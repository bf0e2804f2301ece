/*
 * Draws the fixed glyphs of the toolkit's own buttons at pixel offsets inside the given rectangle,
 * keeping no state between calls; the pen-based ones put the DC's previous pen back before
 * returning.
 */
#include "CTKPSpecialControlGlyphs.h"
#include "CTKPDrawHelpers.h"
#include "CTKPFontDC.h"
#include "CTKPPaintManager.h"
#include <algorithm>

namespace {

// LineTo leaves out its end point, so each stroke covers (x0, y0) up to but not including (x1,
// y1).
void Stroke(CDC* dc, int x0, int y0, int x1, int y1)
{
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
}

}  // namespace

void CTKPSpecialControlGlyphs::DrawExpand(CDC* dc, CRect rc, int position, BOOL hidden, COLORREF colour)
{
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    if (position == CTKPPaintManager::barLeft || position == CTKPPaintManager::barRight ||
        position == CTKPPaintManager::barPopup) {
        // With rc at (0, 0) the points are (6, 3), (6, 7) and (4, 5): a five-row triangle whose
        // tip points left.
        DrawFilledTriangle(dc, CPoint(rc.left + 6, rc.top + 3), CPoint(rc.left + 6, rc.top + 7),
                           CPoint(rc.left + 4, rc.top + 5), colour);
        if (hidden) {
            for (int i = 0; i < 2; ++i) {
                // The two passes start at bottom-9 and bottom-5, so the second chevron sits four
                // rows below the first.
                const int y = rc.bottom - 9 + 4 * i;
                Stroke(dc, rc.right - 9, y, rc.right - 6, y + 3);
                Stroke(dc, rc.right - 6, y + 3, rc.right - 2, y - 1);
            }
        }
    } else {
        const int m = rc.CenterPoint().x;
        DrawFilledTriangle(dc, CPoint(m - 2, rc.bottom - 7), CPoint(m + 2, rc.bottom - 7), CPoint(m, rc.bottom - 5),
                           colour);
        if (hidden) {
            // Two double chevrons pointing right at the top left.
            for (int i = 0; i < 2; ++i) {
                // x is left+1, then left+5; each pass draws two chevrons one pixel apart, which
                // read as one double chevron.
                const int x = rc.left + 1 + 4 * i;
                Stroke(dc, x, rc.top + 4, x + 2, rc.top + 6);
                Stroke(dc, x + 2, rc.top + 6, x - 1, rc.top + 9);
                Stroke(dc, x + 1, rc.top + 4, x + 3, rc.top + 6);
                Stroke(dc, x + 3, rc.top + 6, x, rc.top + 9);
            }
        }
    }
    dc->SelectObject(old);
}

void CTKPSpecialControlGlyphs::DrawHiddenItemsChevrons(CDC* dc, CRect rc)
{
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    const int m = rc.CenterPoint().x;
    for (int pair = 0; pair < 2; ++pair) {
        const int y = rc.top + 2 + 4 * pair;
        for (int k = 0; k < 2; ++k) {
            // The k pass repeats each stroke one row lower, giving chevrons two pixels thick; the
            // pairs start at rows top+2 and top+6.
            Stroke(dc, m - 3, y + k, m, y + 3 + k);
            Stroke(dc, m, y + 3 + k, m + 4, y - 1 + k);
        }
    }
    dc->SelectObject(old);
}

void CTKPSpecialControlGlyphs::DrawClose(CDC* dc, CRect rc, COLORREF colour)
{
    constexpr int kPointTenths = 80, kDesignDpi = 96;
    const int dpi = std::max(1, dc->GetDeviceCaps(LOGPIXELSX));
    CFont marlett;
    // Dividing by the DC's DPI cancels the point-to-pixel scaling and keeps the 96-DPI pixel size:
    // at 192 DPI, 80*96/192 = 40 tenths, 4 points, the same height in pixels as 8 points at 96.
    marlett.CreatePointFont(kPointTenths * kDesignDpi / dpi, L"Marlett", dc);
    CTKPFontDC font(dc, &marlett);
    dc->SetTextColor(colour);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(L"r", rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
