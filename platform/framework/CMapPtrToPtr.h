// Hash map from pointer to pointer; neither is owned.
#pragma once

#include "CMap.h"

class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    CMapPtrToPtr() = default;
    ~CMapPtrToPtr() override = default;
};
