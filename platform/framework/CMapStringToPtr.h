// Hash map from string (case-sensitive) to an untyped pointer, which is not owned.
#pragma once

#include "CMap.h"

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    CMapStringToPtr() = default;
    ~CMapStringToPtr() override = default;
};
