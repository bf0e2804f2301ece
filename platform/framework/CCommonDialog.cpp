/*
 * Registers the common dialog base for run-time class checks.
 */
#include "CCommonDialog.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
