/*
 * Supplies CScrollBar's run-time class record, with CWnd as its base.
 */
#include "CScrollBar.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
