#pragma once
#include "CTKPPaintManager.h"
#include "DibCanvas.h"

// Gives every colour-table entry of a paint manager a colour no other entry has, so a pixel read
// back names the entry that painted it.
class UniqueColours {
public:
    static const COLORREF kBackground = RGB(1, 2, 3);

    static COLORREF Of(int index) { return RGB(index + 100, 0x5A, 0xA5); }
    static void Apply(CTKPPaintManager& pm)
    {
        for (int i = 0; i <= CTKPPaintManager::kLastColorIndex; ++i)
            pm.SetColorOverride(i, Of(i));
    }
    // The entry of a pixel; -1 for the background or a colour of no entry.
    static int IndexOf(COLORREF pixel)
    {
        const int index = GetRValue(pixel) - 100;
        return index >= 0 && index <= CTKPPaintManager::kLastColorIndex && pixel == Of(index) ? index : -1;
    }
};
