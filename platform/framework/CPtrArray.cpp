/*
 * Supplies CPtrArray's run-time class record, naming CObject as its base.
 */
#include "CPtrArray.h"

IMPLEMENT_DYNAMIC(CPtrArray, CObject)
