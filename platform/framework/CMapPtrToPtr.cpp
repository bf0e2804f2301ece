/*
 * Registers the pointer-to-pointer map's runtime class, with CObject as its base.
 */
#include "CMapPtrToPtr.h"

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
