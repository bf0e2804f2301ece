// Small-caption frame type; the toolkit tests windows for it when they are activated by the mouse.
#pragma once

#include "CFrameWnd.h"

class CMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd() = default;
};
