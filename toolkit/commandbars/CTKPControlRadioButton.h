#pragma once
#include "CTKPControlButton.h"

// CTKPControlRadioButton: a button the paint manager draws as a radio button (type 11).
class CTKPControlRadioButton : public CTKPControlButton {
    DECLARE_DYNCREATE(CTKPControlRadioButton)
public:
    CTKPControlRadioButton() { SetType(tkpControlRadioButton); }
};
