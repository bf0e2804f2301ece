/*
 * Renders the pie chart into an off-screen GDI+ bitmap sized to the client area on every size
 * change, and paints by copying that bitmap. ComputeLayout fits a two-to-one ellipse and a depth
 * of about a fifth of its height into the area. ComputeSlices turns item values into angles, and
 * RenderPie stacks the ellipse from the deepest layer upwards to form the sides. The bitmap is
 * owned, replaced on every render and freed on destroy.
 */
#include "CGraphControl.h"

#include <gdiplus.h>

namespace {

void StartGdiplusOnce()
{
    // The compare-exchange lets only the first caller start GDI+, even when several threads
    // construct controls at once.
    static LONG started = 0;
    if (InterlockedCompareExchange(&started, 1, 0) != 0)
        return;
    Gdiplus::GdiplusStartupInput input;   // version 1, no callbacks
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

} // namespace

BEGIN_MESSAGE_MAP(CGraphControl, CWnd)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CGraphControl::CGraphControl()
{
    StartGdiplusOnce();
}

CGraphControl::~CGraphControl()
{
    delete m_bitmap;
}

CGraphControl::PieLayout CGraphControl::ComputeLayout(int cx, int cy)
{
    // For example, 101 by 71 keeps width 100, ellipse 50 and depth 10, since 61 < 70. At 101 by 41
    // it is too low, so depth becomes 8, ellipse 32 and width 64.
    int w = cx - 1;
    const int h = cy - 1;
    int e = static_cast<int>(w * 0.5);
    int d = static_cast<int>(e * 0.2);
    if (d + e + 1 >= h) {
        d = static_cast<int>(h * 0.2);
        e = h - d;
        w = static_cast<int>(e * 2.0);
    }
    return {w, e, d};
}

std::vector<CGraphControl::PieSlice> CGraphControl::ComputeSlices(const CGraphItemList& items, float minimum,
                                                                  float maximum, float startAngle, BYTE closeCircle)
{
    std::vector<PieSlice> slices;
    float angle = startAngle;
    const int count = items.GetCount();
    for (int i = 0; i < count; ++i) {
        const CGraphItem* item = items.GetAt(i);
        if (item->m_value == 0.0f)
            continue;
        // With closeCircle, the last drawn item takes whatever remains of the full turn, absorbing
        // rounding. Other items sweep value/(maximum-minimum) of 360 degrees, so 25 on a 0..100
        // scale gives 90.
        const float sweep = (closeCircle && i == count - 1)
                                ? startAngle + 360.0f - angle
                                : item->m_value * 100.0f / (maximum - minimum) * 3.6f;
        slices.push_back({i, angle, sweep});
        angle += sweep;
    }
    return slices;
}

void CGraphControl::PrepareBitmap()
{
    CRect client;
    GetClientRect(&client);
    m_width = client.Width();
    m_height = client.Height();
    delete m_bitmap;
    m_bitmap = nullptr;
    if (m_width <= 0 || m_height <= 0)
        return;
    // An empty client area leaves no bitmap, so Draw paints nothing.
    m_bitmap = new Gdiplus::Bitmap(m_width, m_height, PixelFormat32bppARGB);
}

void CGraphControl::RenderPie()
{
    PrepareBitmap();
    if (m_bitmap) {
        Gdiplus::Graphics graphics(m_bitmap);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.Clear(Gdiplus::Color(m_backColor));
        const PieLayout layout = ComputeLayout(m_width, m_height);
        const Gdiplus::Rect gradientRect(0, 0, layout.width + 1, layout.depth + layout.ellipseHeight + 1);
        const std::vector<PieSlice> slices = ComputeSlices(m_items, m_minimum, m_maximum, m_startAngle, m_closeCircle);
        // Bottom layer first, so each layer above covers all but the lowest pixel row of the
        // one beneath it: the uncovered rows are the chart's sides.
        for (int layer = layout.depth; layer >= 1; --layer) {
            for (const PieSlice& slice : slices) {
                const CGraphItem* item = m_items.GetAt(slice.item);
                const Gdiplus::Color top(item->m_topColor);
                const Gdiplus::Color side(item->m_sideColor);
                Gdiplus::Brush* brush = nullptr;
                if (m_gradient)
                    brush = new Gdiplus::LinearGradientBrush(gradientRect, top, side, layer == 1 ? 90.0f : 0.0f);
                else
                    brush = new Gdiplus::SolidBrush(layer == 1 ? top : side);
                graphics.FillPie(brush, 0, layer, layout.width, layout.ellipseHeight, slice.start, slice.sweep);
                delete brush;
            }
        }
    }
    // Rendering may run before the window exists; only a live window is repainted.
    if (GetSafeHwnd()) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CGraphControl::Draw(CDC& dc)
{
    if (!m_bitmap)
        return;
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    graphics.DrawImage(m_bitmap, 0, 0, m_width, m_height);
}

void CGraphControl::OnPaint()
{
    CPaintDC dc(this);
    Draw(dc);
}

void CGraphControl::OnPrintClient(CDC* pDC, UINT)
{
    if (pDC)
        Draw(*pDC);
}

void CGraphControl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RenderPie();
}

void CGraphControl::OnDestroy()
{
    // Freed here so a destroyed window holds no bitmap; the destructor's later delete then sees
    // null.
    delete m_bitmap;
    m_bitmap = nullptr;
    CWnd::OnDestroy();
}
