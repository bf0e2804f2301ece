/*
 * Registers the check-box control for serialization, reusing the plain button's behaviour.
 */
#include "CTKPControlCheckBox.h"

IMPLEMENT_SERIAL(CTKPControlCheckBox, CTKPControlButton, VERSIONABLE_SCHEMA | 0x15)
