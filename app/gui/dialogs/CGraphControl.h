// CGraphControl: a child window that shows a three-dimensional pie chart: a flat ellipse of
// slices extruded downwards by a few pixels, the sides in each slice's second colour. The
// chart is rendered once with GDI+ into an off-screen 32-bit bitmap (RenderPie, and again on
// every size change); painting only copies that bitmap, through one Draw used by WM_PAINT and
// WM_PRINTCLIENT. The layout and the slice angles are computed by the static functions below,
// so they can be checked without a window.
//
// The owner creates the window itself (the property dialogs: WS_CHILD, id 1). The first
// construction in the process starts GDI+, which then stays up. Used on the thread of its window.
#pragma once

#include "CGraphItemList.h"
#include "DialogsFramework.h"

#include <vector>

namespace Gdiplus {
class Bitmap;
}

class CGraphControl : public CWnd
{
public:
    CGraphControl();
    ~CGraphControl() override;
    CGraphControl(const CGraphControl&) = delete;
    CGraphControl& operator=(const CGraphControl&) = delete;

    void SetBackColor(DWORD argb) { m_backColor = argb; }
    void SetMinimum(float value) { m_minimum = value; }
    void SetMaximum(float value) { m_maximum = value; }
    void SetCloseCircle(BYTE closeCircle) { m_closeCircle = closeCircle; }
    CGraphItemList& Items() { return m_items; }

    // Renders the items into a fresh bitmap of the client size and paints it.
    void RenderPie();
    void Draw(CDC& dc);

    // Width, ellipse height and depth of a chart in a client area of cx by cy pixels.
    struct PieLayout
    {
        int width;
        int ellipseHeight;
        int depth;
    };
    static PieLayout ComputeLayout(int cx, int cy);

    // Start and sweep (degrees) of every item that draws (value not 0), in item order.
    struct PieSlice
    {
        int item;
        float start;
        float sweep;
    };
    static std::vector<PieSlice> ComputeSlices(const CGraphItemList& items, float minimum, float maximum,
                                               float startAngle, BYTE closeCircle);

protected:
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void PrepareBitmap();

    CGraphItemList m_items;
    Gdiplus::Bitmap* m_bitmap = nullptr;
    float m_maximum = 100.0f;
    float m_minimum = 0.0f;
    DWORD m_backColor = 0xFFFFFFFF;
    int m_width = 0;
    int m_height = 0;
    float m_startAngle = 0.0f;
    BYTE m_closeCircle = 0;
    BYTE m_gradient = 1;
};
