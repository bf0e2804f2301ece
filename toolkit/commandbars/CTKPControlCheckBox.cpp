#include "CTKPControlCheckBox.h"

IMPLEMENT_DYNCREATE(CTKPControlCheckBox, CTKPControlButton)
