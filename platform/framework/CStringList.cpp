/*
 * Registers CStringList's serialisable runtime class, with CObject as its base and schema 1.
 */
#include "CStringList.h"

IMPLEMENT_SERIAL(CStringList, CObject, 1)
