/*
 * Registers CDocTemplate's run-time class information, with CCmdTarget as its base.
 */
#include "CDocTemplate.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
