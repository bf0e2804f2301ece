/*
 * Registers CButton's run-time class information, with CWnd as its base.
 */
#include "CButton.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
