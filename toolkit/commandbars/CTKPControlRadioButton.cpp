/*
 * Registers the radio-button control class for dynamic creation and serialisation.
 */
#include "CTKPControlRadioButton.h"

IMPLEMENT_SERIAL(CTKPControlRadioButton, CTKPControlButton, VERSIONABLE_SCHEMA | 0x15)
