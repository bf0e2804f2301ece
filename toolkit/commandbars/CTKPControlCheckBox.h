#pragma once
#include "CTKPControlButton.h"

// CTKPControlCheckBox: a button the paint manager draws as a check box (type 9).
class CTKPControlCheckBox : public CTKPControlButton {
    DECLARE_DYNCREATE(CTKPControlCheckBox)
public:
    CTKPControlCheckBox() { SetType(tkpControlCheckBox); }
};
