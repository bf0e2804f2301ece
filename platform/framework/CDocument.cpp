/*
 * Registers CDocument's run-time class information, with CCmdTarget as its base.
 */
#include "CDocument.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
