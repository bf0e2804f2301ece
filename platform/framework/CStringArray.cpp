/*
 * Registers CStringArray's serialisable runtime class, with CObject as its base and schema 1.
 */
#include "CStringArray.h"

IMPLEMENT_SERIAL(CStringArray, CObject, 1)
