#pragma once
// CTKPCustomizeDropPlace: where a control dragged in customise mode lands on a bar, as a pure
// function of the visible customisable controls: the insertion index and the 6-pixel marker band
// at the near edge of the nearest control (moved to the start of the next control when that one
// begins a group). The bar feeds it its controls' rectangles; tests feed chosen ones.
#include <windows.h>
#include <vector>

class CTKPCustomizeDropPlace {
public:
    static const int kMarkerBand = 6;
    static const int kEmptyInset = 2;

    struct CSlot {
        int index;          // index of the control in its bar
        RECT rect;
        RECT row;
        bool beginGroup;
    };
    struct CResult {
        int index;          // insertion index
        RECT marker;
        bool trailing;      // the point lies on the trailing side of the nearest control
        int nearest;        // the bar index of that control, -1 on an empty bar
    };

    // verticalBar: controls stacked top to bottom (left/right docked bars and popups).
    static CResult Find(const std::vector<CSlot>& slots, POINT point, bool verticalBar, bool wrapped,
                        const RECT& client);
};
