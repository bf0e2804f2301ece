/*
 * Registers CStatic's run-time class information, with CWnd as its base.
 */
#include "CStatic.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
