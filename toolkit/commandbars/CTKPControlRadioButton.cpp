#include "CTKPControlRadioButton.h"

IMPLEMENT_DYNCREATE(CTKPControlRadioButton, CTKPControlButton)
