#pragma once
#include "Framework.h"
#include "CTKPPaintManager.h"

class CTKPControl;

// CTKPToolBarControlPainter: measures and draws one control on a docked or floating bar for a
// paint manager (its DrawControlToolBarParent, which no look replaces): check boxes and radio
// buttons with their glyph, buttons and popups with icon and caption as their style says, drop
// arrows and split parts, vertical bars with the vertical font. Custom sizes of the control win.
// Made for one call on the user-interface thread; the paint manager supplies colours, fonts and
// the look's own parts (state rectangle, split frame, icons).
class CTKPToolBarControlPainter {
public:
    explicit CTKPToolBarControlPainter(CTKPPaintManager& paintManager) : m_pm(paintManager) {}

    CSize Draw(CDC* dc, CTKPControl* control, BOOL draw);

private:
    CSize DrawCheckControl(CDC* dc, CTKPControl* control, CRect rect, BOOL draw, BOOL vertical);
    CSize DrawCaptionWithArrow(CDC* dc, CTKPControl* control, CRect rect, BOOL draw, BOOL arrow, BOOL vertical);
    CSize Measure(CDC* dc, CTKPControl* control, CRect rect, BOOL draw, BOOL vertical);

    CTKPPaintManager& m_pm;
};
