/*
 * Supplies CRgn's run-time class record, with CGdiObject as its base.
 */
#include "CRgn.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
