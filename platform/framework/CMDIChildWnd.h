// Multiple-document child frame type, for the toolkit's type tests only.
#pragma once

#include "CFrameWnd.h"

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(CMDIChildWnd)
public:
    CMDIChildWnd() = default;
};
