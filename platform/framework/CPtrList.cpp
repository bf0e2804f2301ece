/*
 * Supplies CPtrList's run-time class record, naming CObject as its base.
 */
#include "CPtrList.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)
