#pragma once
#include "Framework.h"

#include <initializer_list>
#include <vector>

// CTKPTabShape: draws a tab outline written for the top position (x along the row, y growing
// towards the page) at any position: left transposes, bottom mirrors across, right does both.
// Coordinates are pixels of the tab rectangle turned into the top frame (TopRect). Lines and
// pixels of colour -1 are skipped. Stateless apart from the frame; the caller's DC and thread.
class CTKPTabShape {
public:
    CTKPTabShape(const CRect& rect, int position);

    // The tab rectangle in the top frame.
    CRect TopRect() const { return m_top; }
    CPoint Map(int x, int y) const;
    // The rectangle [x0, x1) x [y0, y1) of the top frame at the real position.
    CRect MapRect(int x0, int y0, int x1, int y1) const;
    CRect MapRect(const CRect& rect) const { return MapRect(rect.left, rect.top, rect.right, rect.bottom); }

    void Fill(CDC* dc, int x0, int y0, int x1, int y1, COLORREF colour) const;
    void Pixel(CDC* dc, int x, int y, COLORREF colour) const { Fill(dc, x, y, x + 1, y + 1, colour); }
    void Polyline(CDC* dc, std::initializer_list<POINT> points, COLORREF colour) const;
    void Line(CDC* dc, int x0, int y0, int x1, int y1, COLORREF colour) const;
    std::vector<POINT> MapPoints(std::initializer_list<POINT> points) const;
    // The polygon's region at the real position (the caller deletes it).
    HRGN PolygonRegion(std::initializer_list<POINT> points) const;

private:
    CRect m_rect;
    CRect m_top;
    int m_position;
};
