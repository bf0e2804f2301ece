#pragma once
#include "Framework.h"

// CTKPToolBarResourceTarget: a toolbar as the resource manager sees it: something that loads its
// buttons and images from a toolbar resource (the command bars' toolbar implements it).
class CTKPToolBarResourceTarget {
public:
    virtual ~CTKPToolBarResourceTarget() = default;
    virtual BOOL LoadToolBarResource(UINT id) = 0;
};
