/*
 * Registers the child frame's runtime class under CFrameWnd, so IsKindOf tests can recognise it.
 */
#include "CMDIChildWnd.h"

IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)
