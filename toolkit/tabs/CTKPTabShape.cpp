/*
 * Maps a tab outline written in one frame to the real position and draws it. The constructor keeps
 * the real rectangle and a frame rectangle with its axes swapped for positions 1 and 3. Map
 * converts pixels, MapRect converts half-open rectangles, and the drawing methods use both and
 * skip the colour kNone.
 */
#include "CTKPTabShape.h"

#include <algorithm>

namespace {
const COLORREF kNone = static_cast<COLORREF>(-1);
}

CTKPTabShape::CTKPTabShape(const CRect& rect, int position) : m_rect(rect), m_position(position)
{
    const BOOL vertical = position == 1 || position == 3;
    m_top = vertical ? CRect(rect.top, rect.left, rect.bottom, rect.right) : rect;
}

CPoint CTKPTabShape::Map(int x, int y) const
{
    switch (m_position) {
    case 1: return CPoint(y, x);
    case 2: return CPoint(x, m_rect.top + m_rect.bottom - 1 - y);
    case 3: return CPoint(m_rect.left + m_rect.right - 1 - y, x);
    default: return CPoint(x, y);
    }
}

CRect CTKPTabShape::MapRect(int x0, int y0, int x1, int y1) const
{
    switch (m_position) {
    case 1: return CRect(y0, x0, y1, x1);
    // Mirroring a half-open rectangle uses top + bottom without the -1 that Map uses for pixels.
    // For example, with top 0 and bottom 20, pixel y 0 maps to 19, and the rectangle from y 0 to 1
    // maps to 19 to 20.
    case 2: return CRect(x0, m_rect.top + m_rect.bottom - y1, x1, m_rect.top + m_rect.bottom - y0);
    case 3: return CRect(m_rect.left + m_rect.right - y1, x0, m_rect.left + m_rect.right - y0, x1);
    default: return CRect(x0, y0, x1, y1);
    }
}

void CTKPTabShape::Fill(CDC* dc, int x0, int y0, int x1, int y1, COLORREF colour) const
{
    if (colour == kNone || x1 <= x0 || y1 <= y0)
        return;
    dc->FillSolidRect(MapRect(x0, y0, x1, y1), colour);
}

std::vector<POINT> CTKPTabShape::MapPoints(std::initializer_list<POINT> points) const
{
    std::vector<POINT> mapped;
    for (const POINT& p : points) {
        const CPoint m = Map(p.x, p.y);
        mapped.push_back(POINT{m.x, m.y});
    }
    return mapped;
}

void CTKPTabShape::Polyline(CDC* dc, std::initializer_list<POINT> points, COLORREF colour) const
{
    if (colour == kNone || points.size() < 2)
        return;
    const std::vector<POINT> mapped = MapPoints(points);
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    dc->Polyline(mapped.data(), static_cast<int>(mapped.size()));
    // Polyline leaves out the last pixel; the outlines are closed shapes of pixels.
    dc->SetPixel(mapped.back().x, mapped.back().y, colour);
    dc->SelectObject(old);
}

void CTKPTabShape::Line(CDC* dc, int x0, int y0, int x1, int y1, COLORREF colour) const
{
    Polyline(dc, {POINT{x0, y0}, POINT{x1, y1}}, colour);
}

HRGN CTKPTabShape::PolygonRegion(std::initializer_list<POINT> points) const
{
    const std::vector<POINT> mapped = MapPoints(points);
    return ::CreatePolygonRgn(mapped.data(), static_cast<int>(mapped.size()), WINDING);
}
