#pragma once
// CTKPImageEditorPicker: one colour cell of the button-image editor (a palette cell, the
// transparent cell or the custom cell). It paints its colour (the transparent colour as a white
// cell with two grey quarters) with a frame that shows whether it is the selected cell, and tells
// its dialog of a click with NM_CLICK. User-interface thread only.
#include "Framework.h"
#include "CTKPPaintedStatic.h"

class CTKPImageEditorPicker : public CTKPPaintedStatic {
public:
    CTKPImageEditorPicker() = default;

    void SetColor(COLORREF colour);
    COLORREF GetColor() const { return m_colour; }
    void SetSelected(BOOL selected);
    BOOL IsSelected() const { return m_bSelected; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(CDC* dc) override;

private:
    COLORREF m_colour = 0;
    BOOL m_bSelected = FALSE;
};
