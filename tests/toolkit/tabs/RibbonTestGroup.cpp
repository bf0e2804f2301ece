/*
 * Lets RibbonTestGroup be created at run time through its class.
 */
#include "RibbonTestGroup.h"

IMPLEMENT_DYNCREATE(RibbonTestGroup, CTKPRibbonGroup)
