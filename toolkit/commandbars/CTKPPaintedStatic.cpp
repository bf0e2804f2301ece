/*
 * Sends both WM_PAINT and WM_PRINTCLIENT to the derived class's Paint, so the screen and printed
 * copies come from one routine. All other messages go to CStatic.
 */
#include "CTKPPaintedStatic.h"

LRESULT CTKPPaintedStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint = {};
        HDC dc = ::BeginPaint(m_hWnd, &paint);
        Paint(CDC::FromHandle(dc));
        ::EndPaint(m_hWnd, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return 0;
    default:
        return CStatic::WindowProc(message, wParam, lParam);
    }
}
