/*
 * Registers the string-to-pointer map's runtime class, with CObject as its base.
 */
#include "CMapStringToPtr.h"

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
