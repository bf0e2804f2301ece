#pragma once
#include "CTKPControl.h"

// CTKPControlLabel: a caption row in a menu or bar (type 8). A click does nothing unless the
// command bars are being customised, when the bar selects it like any control.
class CTKPControlLabel : public CTKPControl {
    DECLARE_DYNCREATE(CTKPControlLabel)
public:
    CTKPControlLabel();
    void OnClick(BOOL keyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    static const DWORD kLabelFlags = 0x1A;
};
