// Linked list of untyped pointers; the pointers are not owned.
#pragma once

#include "CList.h"

class CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
public:
    CPtrList() = default;
    ~CPtrList() override = default;
};
