#pragma once
#include "Framework.h"

// CTKPSpecialControlGlyphs: the glyphs of the toolkit's own buttons that the paint manager draws
// (DrawSpecialControl): the expand button at the end of a toolbar with its chevrons, the chevrons
// of a popup's hidden-items row and the close button's Marlett cross. Stateless; any thread may
// draw with them on its own DC.
class CTKPSpecialControlGlyphs {
public:
    // A left-pointing triangle on vertical and popup-position bars, else a downward one; hidden
    // controls add two double chevrons.
    static void DrawExpand(CDC* dc, CRect rc, int barPosition, BOOL hidden, COLORREF colour);
    // Two stacked pairs of downward chevrons around the middle of the row's top, in black.
    static void DrawHiddenItemsChevrons(CDC* dc, CRect rc);
    // The "r" of Marlett at 8 points, centred.
    static void DrawClose(CDC* dc, CRect rc, COLORREF colour);
};
