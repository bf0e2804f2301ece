#pragma once
#include "Framework.h"

// A window that shows the colour manager's table 0-62 as labelled swatches and the scheme and
// fixed gradients as bars; the demo program and the tests look at it. Paints through one Draw
// used by WM_PAINT (on a CTKMemDC) and WM_PRINTCLIENT.
class ColourTableView {
public:
    static const int kColumns = 9, kSwatchWidth = 70, kSwatchHeight = 34, kBarHeight = 22;

    static HWND Create(HWND parent, int x, int y);
    static CSize Extent();
    // Where swatch `index` and gradient bar `row` (0-6 G1-G7, 7-9 F1-F3) lie in the client area.
    static CRect SwatchRect(int index);
    static CRect BarRect(int row);
    static void Draw(CDC& dc);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};
