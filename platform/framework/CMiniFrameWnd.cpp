/*
 * Registers the small-caption frame's runtime class under CFrameWnd, so the frame can be created
 * dynamically.
 */
#include "CMiniFrameWnd.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)
